// The frame step's view of the game window: the player's frame timer and
// screen, the program's UI thread, its worker threads and its clock.
#pragma once

#include "platform/thread/threads.h"
#include "platform/ui/application.h"
#include "player/frames/frame_host.h"
#include "player/runtime/player.h"

#include <functional>

namespace player::game {

class GameFrameHost final : public frames::FrameHost {
  public:
    // `wait` blocks the calling worker for the given milliseconds.
    using Wait = std::function<void(int ms)>;

    GameFrameHost(platform::ui::Application& app, runtime::Player& player, platform::thread::Threads& threads,
                  Wait wait);

    void setFrameTimerPeriod(int ms) override { player_.setFrameTimerPeriod(ms); }
    void postToUiThread(std::function<void()> work) override { app_.post(std::move(work)); }
    void presentScreen() override { player_.presentScreen(); }
    platform::thread::Threads& threads() override { return threads_; }
    void wait(int ms) override { wait_(ms); }
    void messageBox(std::string_view text, int flags, std::string_view title) override;
    void endProgram(int exitCode) override;

  private:
    platform::ui::Application& app_;
    runtime::Player& player_;
    platform::thread::Threads& threads_;
    Wait wait_;
};

// Waits on the system's clock.
void sleepMilliseconds(int ms);

} // namespace player::game
