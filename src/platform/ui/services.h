// The desktop services the programs call outside any one control: boxes and
// dialogs, programs and addresses, screen and pointer, pictures, pauses. Every
// modal one runs the message loop while it is open, so timers and events go
// on. The headless backend answers them from what a test scripted.
#pragma once

#include "platform/ui/types.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::ui {

class Window;

struct InputBoxAnswer {
    std::string text; // "" unless confirmed
    bool confirmed = false;
    // The typed text held characters that GBK cannot, each "?" in `text`.
    bool lossy = false;
};

struct FileDialogRequest {
    bool save = false; // a save dialog, else an open dialog
    std::string title;
    std::string filter;        // "description|*.a;*.b|description|*.c"
    std::string initialFolder; // a system path; "" for the desktop's choice
    std::string fileName;      // the name proposed
    const Window* owner = nullptr; // the window the dialog opens over, when known
};

// A program to start. `program` is a system path; a name ending in ".bat"
// is a shell script and runs with /bin/sh. Arguments go to the program
// unchanged, without a shell in between.
struct ProgramStart {
    std::string program;
    std::vector<std::string> arguments;
    std::string workingFolder; // "" keeps the current folder
    bool wait = false;         // block until it ends
};

struct ProgramResult {
    bool started = false;
    int exitCode = -1; // only when waited for (or watched) and it ended normally
    int processId = 0; // of a watched program, 0 when unknown
};

// Runs on the UI thread, between events, once a watched program has ended.
using ProgramEnded = std::function<void(const ProgramResult&)>;

class Services {
  public:
    virtual ~Services() = default;

    // Shows a message box; returns the button pressed (message_box::pressed*).
    virtual int messageBox(std::string_view text, int flags, std::string_view title) = 0;
    virtual InputBoxAnswer inputBox(std::string_view prompt, std::string_view title,
                                    std::string_view initialText) = 0;
    // The chosen folder as a system path, or nothing when cancelled.
    virtual std::optional<std::string> browseForFolder(std::string_view title) = 0;
    // The chosen file as a system path, or nothing when cancelled.
    virtual std::optional<std::string> chooseFile(const FileDialogRequest& request) = 0;

    virtual Size screenSize() = 0;
    virtual Point pointerPosition() = 0;
    // Hides the mouse pointer everywhere, or shows it again.
    virtual void setPointerHidden(bool hidden) = 0;
    // The font families installed, for font lists.
    virtual std::vector<std::string> fontNames() = 0;

    virtual ProgramResult startProgram(const ProgramStart& start) = 0;
    // Starts a program without waiting (`wait` is ignored) and watches it:
    // the message loop goes on, and `ended` runs with its exit code once it
    // has ended. When it cannot start, the result says so and `ended` is not
    // called.
    virtual ProgramResult watchProgram(const ProgramStart& start, ProgramEnded ended) = 0;
    // Opens an address or a folder in the desktop's default handler.
    virtual bool openAddress(std::string_view address) = 0;
    virtual void beep() = 0;

    // The window's picture as PNG bytes; "" when it cannot be taken.
    virtual std::string windowPicture(const Window& window) = 0;
    // The whole screen as PNG bytes; "" when it cannot be taken.
    virtual std::string screenPicture() = 0;

    // Waits `ms` milliseconds. With `processEvents` the message loop runs
    // meanwhile (timers and input go on); without, the program stands still.
    virtual void pause(int ms, bool processEvents) = 0;
};

} // namespace platform::ui
