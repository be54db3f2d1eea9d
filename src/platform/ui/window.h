// A window of a form. A program's window is a class derived from Window with
// its controls as members, named as the form names them:
//
//     class FontWindow : public platform::ui::Window {
//       public:
//         explicit FontWindow(platform::ui::Application& app) : Window(app, "FontWindow") {}
//         platform::ui::EditBox 编辑框1{*this, "编辑框1", {10, 10, 80, 20}};
//         platform::ui::Label 标签4{*this, "标签4", {100, 10, 40, 20}};
//     };
//
// Its left, top, width and height are the outer rectangle on the screen.
#pragma once

#include "platform/ui/control.h"

#include <functional>
#include <memory>
#include <vector>

namespace platform::ui {

enum class WindowState { normal = 1, minimised = 2, maximised = 3 };

class Window : public Control {
  public:
    Window(Application& app, std::string name, Rect rect = {0, 0, 380, 250});
    ~Window() override;
    Window(const Window&) = delete;

    ControlKind kind() const override { return ControlKind::window; }
    bool isContainer() const override { return true; }
    std::unique_ptr<Control> cloneControl() const override { return nullptr; }

    Application& application() const { return app_; }

    // Opens the window without waiting: the created event runs before it is
    // first shown; the timers start. Opening an open window does nothing.
    void open();
    // Opens the window and runs the message loop until it is closed. It
    // belongs to the active window, and opens centred over it.
    void openModal();
    // Raises about-to-be-destroyed, stops the timers and closes the window.
    void close();
    bool isOpen() const { return open_; }
    bool isModal() const { return modal_; }
    bool isActive() const;
    // The window this one belongs to (a modal window's caller).
    Window* owner() const { return owner_; }
    void setOwner(Window* owner) { owner_ = owner; }
    // The message loop runs while a window that keeps the program alive is
    // open; tool windows of another window may opt out.
    bool keepsProgramAlive() const { return keepsProgramAlive_; }
    void setKeepsProgramAlive(bool keeps) { keepsProgramAlive_ = keeps; }

    bool borderless() const { return borderless_; }
    void setBorderless(bool borderless);
    WindowState windowState() const { return state_; }
    void setWindowState(WindowState state);
    // The largest width and height a window takes: sizes a program sets are
    // held in 0..maximumExtent (wider than any screen and the 2D back buffer),
    // so that a script's 100000 x 100000 window never asks for gigabytes.
    static constexpr int maximumExtent = 8192;
    void setRect(Rect rect) override;
    // The size of the client area; the backend tells the frame around it
    // (none when borderless or headless).
    Size clientSize() const;
    void setFrameExtent(Size extent) { frameExtent_ = extent; }
    Size frameExtent() const { return borderless_ ? Size{} : frameExtent_; }

    // Shows 32-bit ARGB pixels over the client area (the 2D screen).
    void showFrame(PixelFrame frame);
    const PixelFrame& frame() const { return frame_; }

    // Controls, in the order they were made (clones at the end).
    const std::vector<Control*>& controls() const { return controls_; }
    // The first control of that name, nullptr if none.
    Control* control(std::string_view name) const;
    // The controls whose container is `container` (nullptr: the window), in
    // the order they were made.
    std::vector<Control*> childrenOf(const Control* container) const;
    // The same, bottom first in their stacking order (Control::bringToFront).
    std::vector<Control*> stackedChildrenOf(const Control* container) const;
    // The control that a press at this point of the client area reaches:
    // the uppermost shown control there, looked for inside its containers,
    // each of which clips its children to its own rectangle. A disabled
    // control passes the press to its container; nullptr: the window.
    Control* controlAt(Point point) const;

    // Makes a copy of a control at run time, owned by this window: same
    // properties, same handlers; a handler asks Application::eventSource
    // which of them raised its event.
    template <class T> T& clone(const T& original) {
        return static_cast<T&>(adopt(original.cloneControl()));
    }
    // Destroys a clone made by clone(); other controls stay.
    void destroyClone(Control& clone);

    Control* focusedControl() const { return focused_; }

    Event<> onCreated;
    Event<> onActivated;
    Event<> onDeactivated;
    Event<int, int> onSizeChanged; // new width, height
    Event<> onDestroying;

    // Input from the desktop, as a backend reports it.
    void inputMoved(int left, int top);
    void inputResized(int width, int height);
    void inputStateChanged(WindowState state);
    // Asked when the user closes the window by its caption's close button:
    // false keeps it open. Unset, the window closes.
    std::function<bool()> mayClose;
    // The user asks to close (the caption's close button). While a handler
    // that runs long takes in events (Application::takeCloseRequests), the
    // window closes once that handler has returned.
    void inputCloseRequest();

  private:
    friend class Control;
    friend class Application;
    Control& adopt(std::unique_ptr<Control> clone);
    void add(Control* control) { controls_.push_back(control); }
    void forget(Control* control);
    void setFocused(Control* control);

    Application& app_;
    std::vector<Control*> controls_;
    std::vector<std::unique_ptr<Control>> clones_;
    Control* focused_ = nullptr;
    std::int64_t topStacking_ = 1;
    std::int64_t bottomStacking_ = 0;
    Window* owner_ = nullptr;
    bool open_ = false;
    bool modal_ = false;
    bool keepsProgramAlive_ = true;
    bool borderless_ = false;
    WindowState state_ = WindowState::normal;
    Size frameExtent_;
    PixelFrame frame_;
};

} // namespace platform::ui
