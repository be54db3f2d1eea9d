// The real backend on Qt 6 Widgets: every control of an open window is a
// widget at its rectangle; user input comes back as model events; timers run
// on the system clock; boxes and dialogs are Qt's. This header holds no Qt
// include, so the programs' own code can make one:
//
//     platform::qt::QtBackend backend(argc, argv);
//     platform::ui::Application app(backend);
//     MainWindow window(app);
//     window.open();
//     return app.run();
//
// It keeps the contract of the form run time that the headless backend keeps
// (the suite in tests/parity runs both): a press reaches the uppermost shown
// control at the point, clipped to its containers, disabled ones passing it
// on; stacking follows Control::bringToFront and sendToBack; every choice of
// the user on a list, tree or combo box is an event, the same item again
// too, and no choice by program or by the focus is; list rows have the
// model's rowHeight; the focus is nobody's until a press or the program
// gives it; "&" in label captions marks a mnemonic and is not shown; boxes
// and modal windows open over the active window; Qt's own texts follow the
// user's locale.
// Where it still differs from the headless backend, by nature:
// - a key typed into an edit box edits its text here; headless, text comes
//   only through typeText and editText;
// - Shift, Ctrl and Alt arrive as key downs of their own (16, 17, 18), as on
//   the desktop; headless, pressKey gives only the key asked for;
// - lists and trees scroll here; headless ones never do, so a row is found
//   from the top of the list;
// - a combo box drops its items down in a pop-up window of its own.
// What it lacks: a menu bar is built once, when its window opens; later
// changes of its items do not show.
// The web browser, the video box and music load their libraries (and the
// browser its shared OpenGL context) when first used: see media_modules.h.
#pragma once

#include "platform/ui/backend.h"

#include <memory>

class QApplication;
class QWidget;

namespace platform::qt {

class QtBackend final : public ui::Backend {
  public:
    // Makes the QApplication unless one exists.
    QtBackend(int& argc, char** argv);
    ~QtBackend() override;
    QtBackend(const QtBackend&) = delete;
    QtBackend& operator=(const QtBackend&) = delete;

    // The widget that shows a control or window while its window is open.
    QWidget* widgetOf(const ui::Control& control) const;

    const base::Clock& clock() const override;
    void attach(ui::Application& application) override;
    void detach(ui::Application& application) override;
    void windowOpened(ui::Window& window) override;
    void windowShown(ui::Window& window) override;
    void windowClosed(ui::Window& window) override;
    void controlAdded(ui::Control& control) override;
    void controlRemoved(ui::Control& control) override;
    void changed(ui::Control& control, ui::Property what) override;
    void runModal(ui::Window& window) override;
    int runMainLoop() override;
    [[noreturn]] void endProgram(int exitCode) override;
    void popupMenu(ui::Menu& menu, ui::Point screenPoint) override;
    void socketConnect(ui::ClientSocket& socket) override;
    bool socketSend(ui::ClientSocket& socket, std::string_view bytes) override;
    void socketClose(ui::ClientSocket& socket) override;
    void dropTargetsChanged(ui::FileDropTarget& target) override;
    void timersChanged() override;
    void wake() override;
    void takeWindowSystemEvents() override;

    int messageBox(std::string_view text, int flags, std::string_view title) override;
    ui::InputBoxAnswer inputBox(std::string_view prompt, std::string_view title,
                                std::string_view initialText) override;
    std::optional<std::string> browseForFolder(std::string_view title) override;
    std::optional<std::string> chooseFile(const ui::FileDialogRequest& request) override;
    ui::Size screenSize() override;
    ui::Point pointerPosition() override;
    void setPointerHidden(bool hidden) override;
    std::vector<std::string> fontNames() override;
    ui::ProgramResult startProgram(const ui::ProgramStart& start) override;
    ui::ProgramResult watchProgram(const ui::ProgramStart& start, ui::ProgramEnded ended) override;
    bool openAddress(std::string_view address) override;
    void beep() override;
    std::string windowPicture(const ui::Window& window) override;
    std::string screenPicture() override;
    void pause(int ms, bool processEvents) override;

    struct Impl;

  private:
    std::unique_ptr<QApplication> application_; // ours unless one existed; outlives impl_
    std::unique_ptr<Impl> impl_;
};

} // namespace platform::qt
