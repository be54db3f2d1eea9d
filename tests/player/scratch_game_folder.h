// A scratch run directory that is also the current folder, as the game
// folder is for a player started there.
#pragma once

#include "../project/scratch_run_directory.h"

#include <cstdlib>
#include <string>
#include <unistd.h>

class ScratchGameFolder : public ScratchRunDirectory {
  protected:
    void SetUp() override {
        ScratchRunDirectory::SetUp();
        char* old = ::getcwd(nullptr, 0);
        oldFolder_ = old;
        std::free(old);
        ASSERT_EQ(::chdir(native_.c_str()), 0);
    }
    void TearDown() override {
        ASSERT_EQ(::chdir(oldFolder_.c_str()), 0);
        ScratchRunDirectory::TearDown();
    }

  private:
    std::string oldFolder_;
};
