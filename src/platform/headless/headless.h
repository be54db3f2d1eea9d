// The deterministic backend of the tests, and their driver. Time is a manual
// clock that only advance() moves, firing the timers in time order; every
// modal window, box and dialog is answered from what the test scripted; the
// driver presses, moves, types and selects on controls found by name.
// Nothing here sleeps or reads real time.
//
//     platform::headless::HeadlessBackend ui;
//     platform::ui::Application app(ui);
//     FontWindow window(app);
//     ui.whenWindowOpens("FontWindow", [](HeadlessBackend& d) {
//         d.typeText("编辑框1", "12");
//         d.press("标签4");
//     });
//     window.openModal();
#pragma once

#include "platform/ui/ui.h"

#include <base/clock.h>

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace platform::headless {

using ui::Application;
using ui::Control;
using ui::Window;

// Thrown by endProgram, so a test sees where the program ended.
struct ProgramEnded {
    int exitCode;
};

// A test asked for something the headless run cannot give (a control that
// does not exist, a modal window without a scripted answer...).
class DriverError : public std::logic_error {
  public:
    using std::logic_error::logic_error;
};

struct MessageBoxCall {
    std::string text;
    int flags = 0;
    std::string title;
    int answer = 0;
};

struct InputBoxCall {
    std::string prompt;
    std::string title;
    std::string initialText;
};

class HeadlessBackend final : public ui::Backend {
  public:
    using Script = std::function<void(HeadlessBackend&)>;

    explicit HeadlessBackend(std::int64_t startMs = 0);

    Application& app() const;
    base::ManualClock& manualClock() { return clock_; }

    // ---- time
    // Moves the clock by `ms`, firing every tick that falls within, in order,
    // and runs work posted from other threads between them.
    void advance(std::int64_t ms);
    void runPosted();

    // ---- finding
    // The control of that name in the active window, else in the other open
    // windows, latest first; a window's own name finds the window.
    Control& find(std::string_view name) const;
    Control& find(std::string_view window, std::string_view name) const;
    template <class T> T& find(std::string_view name) const { return downcast<T>(find(name)); }
    Window& openWindow(std::string_view nameOrCaption) const;

    // ---- input; each takes a control name or a control.
    // A left click: focus, press, release (and the click of a button, check
    // box or menu item). Without a point, the middle of the control.
    void press(std::string_view name);
    void press(Control& control);
    void pressAt(Control& control, int x, int y, int modifiers = 0);
    void leftDown(Control& control, int x, int y, int modifiers = 0);
    void leftUp(Control& control, int x, int y, int modifiers = 0);
    void doubleClick(Control& control, int x, int y);
    void rightClick(Control& control, int x, int y);
    void moveMouse(Control& control, int x, int y, int modifiers = 0);
    void turnWheel(Control& control, int delta);
    void press(std::string_view name, int x, int y) { pressAt(find(name), x, y); }
    void doubleClick(std::string_view name, int x, int y) { doubleClick(find(name), x, y); }
    void rightClick(std::string_view name, int x, int y) { rightClick(find(name), x, y); }
    void moveMouse(std::string_view name, int x, int y) { moveMouse(find(name), x, y); }
    // The same at a point of a window's client area: the control there is
    // found as a press finds it (Window::controlAt), the window itself
    // when none.
    void clickAt(Window& window, ui::Point point);
    void doubleClickAt(Window& window, ui::Point point);
    void rightClickAt(Window& window, ui::Point point);
    void wheelAt(Window& window, ui::Point point, int delta);
    // Focuses the control and types the text at its end, character by
    // character (character input, then content changed).
    void typeText(std::string_view name, std::string_view text);
    void typeText(Control& control, std::string_view text);
    // Replaces the whole text as the user would by editing.
    void editText(std::string_view name, std::string text);
    // A key down and up at the focused control of the active window (the
    // window itself when none has the focus); hot keys take it first.
    void pressKey(int key, int modifiers = 0);
    void keyDown(int key, int modifiers = 0);
    void keyUp(int key, int modifiers = 0);
    // The user chooses an item of a list, combo box, font list, tree or tab
    // control, by index or by its text.
    void select(std::string_view name, int index);
    void select(std::string_view name, std::string_view itemText);
    void focus(Control& control);
    // Files dragged from the desktop and dropped on the control.
    void dropFiles(std::string_view name, const std::vector<std::string>& paths);
    // Data arriving on a client socket.
    void receiveData(std::string_view socketName, std::string bytes);
    // The peer of a connected socket hangs up.
    void disconnectPeer(std::string_view socketName);
    // The user presses the close button of the window's caption.
    void closeWindow(std::string_view nameOrCaption);

    // ---- scripted answers
    // Runs the script when a window of that name (or caption) opens modally;
    // once each, in the order given. The script must close the window.
    void whenWindowOpens(std::string name, Script script);
    // As above, for every opening.
    void wheneverWindowOpens(std::string name, Script script);
    // Answers for the next message box: a button, or a script that may
    // drive the program while the box is open and returns the button.
    // Without one a box answers with its first button.
    void answerMessageBox(int button);
    void whenMessageBox(std::function<int(const MessageBoxCall&, HeadlessBackend&)> script);
    // The next input box: confirmed with the text, or cancelled. Without a
    // scripted answer a box is cancelled.
    void answerInputBox(std::string text);
    void cancelInputBox();
    void
    whenInputBox(std::function<ui::InputBoxAnswer(const InputBoxCall&, HeadlessBackend&)> script);
    // The next file dialog or folder browser: a chosen system path, or
    // nothing (cancelled, also without a scripted answer).
    void answerFileDialog(std::optional<std::string> path);
    void answerBrowseFolder(std::optional<std::string> path);
    // What starting a program does; without one a program starts and, when
    // waited for, ends with code 0.
    void whenProgramStarts(std::function<ui::ProgramResult(const ui::ProgramStart&)> script);
    // A watched program (watchProgram) ends with the next step of the
    // driver, with the code the script answered, unless told to keep
    // running: then it runs until endRunningPrograms ends every one.
    void keepProgramsRunning(bool keep) { keepProgramsRunning_ = keep; }
    void endRunningPrograms();
    std::size_t runningProgramCount() const { return runningPrograms_.size(); }
    // The item a pop-up menu is answered with (its control name); none
    // closes the menu without a choice.
    void answerPopupMenu(std::string itemName);
    // Whether connecting a socket succeeds (it does unless told); the
    // outcome arrives with the next step of the driver, not at once.
    void setSocketsConnect(bool succeed) { socketsConnect_ = succeed; }
    // Runs while the main loop runs; the loop then returns.
    void whileMainLoopRuns(Script script);
    // Runs each time a long handler takes in the window system's events
    // (Application::takeCloseRequests), with the clock moved on by `ms`
    // first: what the user does while a game script loops.
    void whileHandlerTakesEvents(std::int64_t ms, std::function<void()> action) {
        busyStepMs_ = ms;
        whileBusy_ = std::move(action);
    }

    // ---- what happened
    const std::vector<MessageBoxCall>& messageBoxes() const { return messageBoxes_; }
    const std::vector<InputBoxCall>& inputBoxes() const { return inputBoxes_; }
    const std::vector<ui::FileDialogRequest>& fileDialogs() const { return fileDialogs_; }
    const std::vector<std::string>& folderBrowsers() const { return folderBrowsers_; }
    const std::vector<ui::ProgramStart>& startedPrograms() const { return startedPrograms_; }
    const std::vector<std::string>& openedAddresses() const { return openedAddresses_; }
    const std::vector<std::string>& modalWindows() const { return modalWindows_; }
    struct SocketCall {
        std::string socket; // control name
        std::string what;   // "connect host:port", "send", "close"
        std::string bytes;  // what was sent
    };
    const std::vector<SocketCall>& socketCalls() const { return socketCalls_; }
    int beepCount() const { return beeps_; }
    bool pointerHidden() const { return pointerHidden_; }
    std::optional<int> exitCode() const { return exitCode_; }

    // ---- the desktop
    void setScreenSize(ui::Size size) { screen_ = size; }
    void setPointerPosition(ui::Point p) { pointer_ = p; }
    void setFontNames(std::vector<std::string> names) { fonts_ = std::move(names); }

    // ---- Backend
    const base::Clock& clock() const override { return clock_; }
    void attach(Application& application) override { app_ = &application; }
    void windowOpened(Window&) override {}
    void windowShown(Window&) override {}
    void windowClosed(Window&) override {}
    void controlAdded(Control&) override {}
    void controlRemoved(Control&) override {}
    void changed(Control&, ui::Property) override {}
    void runModal(Window& window) override;
    int runMainLoop() override;
    [[noreturn]] void endProgram(int exitCode) override;
    void popupMenu(ui::Menu& menu, ui::Point screenPoint) override;
    void socketConnect(ui::ClientSocket& socket) override;
    bool socketSend(ui::ClientSocket& socket, std::string_view bytes) override;
    void socketClose(ui::ClientSocket& socket) override;
    void dropTargetsChanged(ui::FileDropTarget&) override {}
    void timersChanged() override {}
    void wake() override {}
    void takeWindowSystemEvents() override {
        clock_.set(clock_.nowMs() + busyStepMs_);
        if (whileBusy_)
            whileBusy_();
    }

    // ---- Services
    int messageBox(std::string_view text, int flags, std::string_view title) override;
    ui::InputBoxAnswer inputBox(std::string_view prompt, std::string_view title,
                                std::string_view initialText) override;
    std::optional<std::string> browseForFolder(std::string_view title) override;
    std::optional<std::string> chooseFile(const ui::FileDialogRequest& request) override;
    ui::Size screenSize() override { return screen_; }
    ui::Point pointerPosition() override { return pointer_; }
    void setPointerHidden(bool hidden) override { pointerHidden_ = hidden; }
    std::vector<std::string> fontNames() override { return fonts_; }
    ui::ProgramResult startProgram(const ui::ProgramStart& start) override;
    ui::ProgramResult watchProgram(const ui::ProgramStart& start, ui::ProgramEnded ended) override;
    bool openAddress(std::string_view address) override;
    void beep() override { ++beeps_; }
    std::string windowPicture(const Window& window) override;
    std::string screenPicture() override;
    void pause(int ms, bool processEvents) override;

  private:
    template <class T> static T& downcast(Control& c) {
        T* t = dynamic_cast<T*>(&c);
        if (t == nullptr)
            throw DriverError("control " + c.name() + " is not of the asked kind");
        return *t;
    }
    Control& focusTarget() const;
    void requireUsable(const Control& control) const;

    base::ManualClock clock_;
    std::int64_t busyStepMs_ = 0;
    std::function<void()> whileBusy_;
    Application* app_ = nullptr;
    ui::Size screen_{1920, 1080};
    ui::Point pointer_{};
    std::vector<std::string> fonts_;

    std::map<std::string, std::deque<Script>, std::less<>> onceScripts_;
    std::map<std::string, Script, std::less<>> alwaysScripts_;
    std::deque<std::function<int(const MessageBoxCall&, HeadlessBackend&)>> messageBoxScripts_;
    std::deque<std::function<ui::InputBoxAnswer(const InputBoxCall&, HeadlessBackend&)>>
        inputBoxScripts_;
    std::deque<std::optional<std::string>> fileAnswers_;
    std::deque<std::optional<std::string>> folderAnswers_;
    std::function<ui::ProgramResult(const ui::ProgramStart&)> programScript_;
    bool keepProgramsRunning_ = false;
    std::vector<std::function<void()>> runningPrograms_;
    std::deque<std::string> popupAnswers_;
    Script mainLoopScript_;

    std::vector<MessageBoxCall> messageBoxes_;
    std::vector<InputBoxCall> inputBoxes_;
    std::vector<ui::FileDialogRequest> fileDialogs_;
    std::vector<std::string> folderBrowsers_;
    std::vector<ui::ProgramStart> startedPrograms_;
    std::vector<std::string> openedAddresses_;
    std::vector<std::string> modalWindows_;
    std::vector<SocketCall> socketCalls_;
    bool socketsConnect_ = true;
    int beeps_ = 0;
    bool pointerHidden_ = false;
    std::optional<int> exitCode_;
};

// Draws the model of a window as the headless backend shows it (back
// colours, pictures and frames of the controls) into 32-bit ARGB pixels,
// and encodes pictures as PNG.
std::string renderWindowPng(const Window& window);
std::string renderScreenPng(const Application& app, ui::Size screen);

} // namespace platform::headless
