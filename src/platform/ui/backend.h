// What a backend does for the model: shows it, runs its loops and serves it.
// The model calls these; a backend calls back into the model only through
// the input functions of Control and Window and through Application.
#pragma once

#include "platform/ui/services.h"

#include <base/clock.h>

namespace platform::ui {

class Application;
class ClientSocket;
class Control;
class FileDropTarget;
class Menu;
class Window;

// Which part of a control changed, so a view updates only that.
enum class Property {
    geometry,
    visible,
    enabled,
    text,
    colours,
    font,
    picture,
    frame,
    pointer,
    items,   // item list of a list, combo box, tree, tab control or menu
    current, // current item, page or selection
    checked,
    style, // control-specific settings (multi-line, read-only, borderless...)
    state, // window state (normal, minimised, maximised)
    focus,
    stacking, // the control moved to the top or the bottom of its container
    content, // control-specific content (code styles, address, media...)
};

class Backend : public Services {
  public:
    virtual const base::Clock& clock() const = 0;
    virtual void attach(Application& application) = 0;
    // The application ends; the backend must not call it any more.
    virtual void detach(Application&) {}

    // Views: a window is opened with all its controls; controls made later
    // (clones, run-time controls) are added one by one.
    virtual void windowOpened(Window& window) = 0;
    virtual void windowShown(Window& window) = 0;
    virtual void windowClosed(Window& window) = 0;
    virtual void controlAdded(Control& control) = 0;
    // The control is being destroyed: only its address may be used.
    virtual void controlRemoved(Control& control) = 0;
    virtual void changed(Control& control, Property what) = 0;

    // Loops. runModal returns once the window is closed; runMainLoop once no
    // window that keeps the program alive is open, with the exit code.
    virtual void runModal(Window& window) = 0;
    virtual int runMainLoop() = 0;
    // Ends the program at once with the code.
    [[noreturn]] virtual void endProgram(int exitCode) = 0;
    // Shows a menu's items as a pop-up at a point of the screen; a choice
    // arrives through Menu::inputClick of the item.
    virtual void popupMenu(Menu& menu, Point screenPoint) = 0;
    // Client sockets: connecting does not wait (the outcome arrives through
    // ClientSocket::inputConnected); sending returns false when it fails.
    virtual void socketConnect(ClientSocket& socket) = 0;
    virtual bool socketSend(ClientSocket& socket, std::string_view bytes) = 0;
    virtual void socketClose(ClientSocket& socket) = 0;
    // A drop target was registered on another control.
    virtual void dropTargetsChanged(FileDropTarget& target) = 0;
    // A timer started, stopped or changed its period.
    virtual void timersChanged() = 0;
    // Work was posted from another thread (called on that thread).
    virtual void wake() = 0;
    // Delivers the window system's events that are no user input (a request
    // to close a window, repaints), for a handler that runs long; see
    // Application::takeCloseRequests.
    virtual void takeWindowSystemEvents() {}
};

} // namespace platform::ui
