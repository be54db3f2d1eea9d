/*
 * Passes the frame step's message boxes on to the application's services, and ends the program by
 * shutting the player down before the application is told to end.
 */
#include "player/game/game_frame_host.h"

namespace player::game {

GameFrameHost::GameFrameHost(platform::ui::Application& app, runtime::Player& player,
                             platform::thread::Threads& threads, Wait wait)
    : app_(app), player_(player), threads_(threads), wait_(std::move(wait)) {}

void GameFrameHost::messageBox(std::string_view text, int flags, std::string_view title) {
    app_.services().messageBox(text, flags, title);
}

void GameFrameHost::endProgram(int exitCode) {
    player_.shutdown();
    app_.endProgram(exitCode);
}

} // namespace player::game
