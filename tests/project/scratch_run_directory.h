// A fresh run directory per test under the system's temporary folder, set as
// the run directory of the studio for the test's duration.
#pragma once

#include "base/files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

class ScratchRunDirectory : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        native_ = std::filesystem::temp_directory_path() /
                  ("quilkit-run-" + std::to_string(::getpid()) + "-" + info->test_suite_name() +
                   "-" + info->name());
        std::filesystem::remove_all(native_);
        std::filesystem::create_directories(native_);
        run_ = base::systemPathFromNative(native_.string());
        base::setRunDirectory(run_);
    }
    void TearDown() override {
        base::setRunDirectory("");
        std::filesystem::remove_all(native_);
    }

    // A system path inside the run directory.
    std::string inRun(std::string_view name) const { return base::joinPath(run_, name); }
    std::string read(std::string_view path) const {
        return base::readWholeFile(path).value_or("<missing>");
    }
    void write(std::string_view path, std::string_view bytes) const {
        ASSERT_TRUE(base::writeWholeFile(path, bytes)) << path;
    }

    std::filesystem::path native_;
    std::string run_;
};
