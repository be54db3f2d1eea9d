// What the frame, animation and fade steps need of the game window and the
// program around them. The player implements it over its game window; tests
// implement it headless.
#pragma once

#include "platform/thread/threads.h"

#include <functional>
#include <string_view>

namespace player::frames {

class FrameHost {
  public:
    virtual ~FrameHost() = default;

    // UI thread: the period of the frame timer 时钟1; 0 stops it.
    virtual void setFrameTimerPeriod(int ms) = 0;
    // Any thread: runs `work` on the UI thread between events.
    virtual void postToUiThread(std::function<void()> work) = 0;
    // UI thread: shows the back buffer in the game window. Called with the
    // drawing lock held, so no frame is being drawn meanwhile.
    virtual void presentScreen() = 0;
    // The frame worker and the fades run here.
    virtual platform::thread::Threads& threads() = 0;
    // A worker thread: waits `ms` milliseconds on the program's clock.
    virtual void wait(int ms) = 0;
    // UI thread: a message box (text, flags, title), and the end of the
    // program with an exit code.
    virtual void messageBox(std::string_view text, int flags, std::string_view title) = 0;
    virtual void endProgram(int exitCode) = 0;
};

} // namespace player::frames
