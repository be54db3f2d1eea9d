// A player on the headless backend, in a scratch game folder that is also the
// current folder, with helpers to write data files and read the debug log.
#pragma once

#include "../scratch_game_folder.h"
#include "base/clock.h"
#include "base/text.h"
#include "platform/headless/headless.h"
#include "player/runtime/player.h"

#include <memory>
#include <string>
#include <vector>

namespace player::runtime::testing {

class PlayerFixture : public ScratchGameFolder {
  protected:
    void SetUp() override {
        ScratchGameFolder::SetUp();
        ui.setScreenSize({1920, 1080});
        state = std::make_unique<PlayerState>(run_);
        player = std::make_unique<Player>(app, *state, random);
    }
    void TearDown() override {
        player.reset();
        state.reset();
        ScratchGameFolder::TearDown();
    }

    // A data file as the studio writes it: four sections, each followed by a
    // mark, without line breaks around the marks.
    static std::string dataFile(const std::string& preamble, const std::string& startUp = "",
                                const std::string& events = "", const std::string& clock = "") {
        const std::string mark = ".子程序";
        return preamble + "\r\n" + mark + startUp + mark + events + mark + clock + mark;
    }
    void writeData(const std::string& name, const std::string& text) { write(name, text); }
    // Writes 数据.date and starts the player.
    void start(const std::string& text) {
        writeData("数据.date", text);
        player->startPlayer();
    }

    // The values that 调试输出 appended, in order.
    std::vector<std::string> log() const {
        std::vector<std::string> entries = base::splitText(read(inRun("调试.txt")), "\r\n*  ");
        if (!entries.empty() && (entries.front().empty() || entries.front() == "<missing>"))
            entries.erase(entries.begin());
        return entries;
    }
    void clearLog() const { base::deleteFile(inRun("调试.txt")); }

    GameWindow& window() { return player->window(); }
    script::ScriptEngine& engine() { return player->engine(); }

    platform::headless::HeadlessBackend ui;
    platform::ui::Application app{ui};
    base::SequenceRandom random{{1}};
    std::unique_ptr<PlayerState> state;
    std::unique_ptr<Player> player;
};

// An event routine that logs every event text it is raised with.
inline const char* logEveryEvent = "调试输出(取参数())";

} // namespace player::runtime::testing
