/*
 * Builds the player's global state, runs the message loop on it and tears it down. Construction
 * links the player and its scene services; on the way out the player is shut down before any
 * member is destroyed.
 */
#include "player/game/game_main.h"

#include "base/files.h"
#include "player/frames/frame_services.h"

namespace player::game {

PlayerGlobals::PlayerGlobals(platform::ui::Application& app, std::string runDirectory,
                             std::unique_ptr<platform::thread::Threads> givenThreads, GameFrameHost::Wait wait,
                             int backBufferSide)
    : state(std::move(runDirectory), backBufferSide),
      threads(givenThreads ? std::move(givenThreads) : std::make_unique<platform::thread::SystemThreads>()),
      player(app, state, random), frameHost(app, player, *threads, wait ? std::move(wait) : sleepMilliseconds),
      scene(frames::makeSceneServices(state, frameHost)) {
    // The scene needs the frame host, which needs the player, so the player gets its scene only
    // once all three exist.
    player.setSceneServices(*scene);
}

PlayerGlobals::~PlayerGlobals() {
    // The workers must be done before the tables and surfaces they use go.
    player.shutdown();
}

std::unique_ptr<PlayerGlobals> initPlayerGlobals(platform::ui::Application& app, const std::string& runDirectory) {
    return std::make_unique<PlayerGlobals>(app, runDirectory);
}

void releasePlayerGlobals(std::unique_ptr<PlayerGlobals>& globals) {
    // Shutdown runs here and again in the destructor that reset calls; a null pointer skips both.
    if (globals)
        globals->player.shutdown();
    globals.reset();
}

int runGameMain(platform::ui::Application& app) {
    std::unique_ptr<PlayerGlobals> globals = initPlayerGlobals(app, base::runDirectory());
    closeOnEndSignals(app);
    globals->player.startPlayer();
    app.run();
    releasePlayerGlobals(globals);
    return 0;
}

} // namespace player::game
