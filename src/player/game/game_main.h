// The program GAME: its global state, made when it starts and released when
// it ends, and the start that runs 数据.date from the current folder.
#pragma once

#include "base/clock.h"
#include "platform/thread/threads.h"
#include "platform/ui/application.h"
#include "player/game/game_frame_host.h"
#include "player/runtime/player.h"

#include <functional>
#include <memory>
#include <string>

namespace player::game {

// Everything the player keeps for its whole run, in one object.
struct PlayerGlobals {
    // `threads`, `wait` and the back buffer are the real ones unless a test
    // gives others.
    PlayerGlobals(platform::ui::Application& app, std::string runDirectory,
                  std::unique_ptr<platform::thread::Threads> threads = {}, GameFrameHost::Wait wait = {},
                  int backBufferSide = runtime::PlayerState::defaultBackBufferSide);
    ~PlayerGlobals();
    PlayerGlobals(const PlayerGlobals&) = delete;
    PlayerGlobals& operator=(const PlayerGlobals&) = delete;

    runtime::PlayerState state;
    base::SystemRandom random;
    std::unique_ptr<platform::thread::Threads> threads;
    runtime::Player player;
    GameFrameHost frameHost;
    std::unique_ptr<runtime::SceneServices> scene;
};

// The state of a fresh player whose run directory is `runDirectory`.
std::unique_ptr<PlayerGlobals> initPlayerGlobals(platform::ui::Application& app, const std::string& runDirectory);
// Stops the workers and frees the state.
void releasePlayerGlobals(std::unique_ptr<PlayerGlobals>& globals);

// Makes the player's state, starts the game from 数据.date in the current
// folder, runs the message loop until the game window is closed and returns
// the exit code 0.
// A request to end (SIGTERM, as the studio sends when it closes during a
// debug run; SIGINT; SIGHUP) closes the game window as its close box does.
int runGameMain(platform::ui::Application& app);

// Holds the end signals back in the calling thread and every thread it
// starts afterwards; called first in main, before any thread exists, so that
// closeOnEndSignals alone receives them.
void holdEndSignals();
// Watches for the held signals from a thread of its own; the first asks the
// program to end through Application::requestEnd.
void closeOnEndSignals(platform::ui::Application& app);

} // namespace player::game
