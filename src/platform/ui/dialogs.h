// The common file dialog control and the menus.
#pragma once

#include "platform/ui/control.h"
#include "platform/ui/services.h"

namespace platform::ui {

class FileDialog : public ControlOf<FileDialog, ControlKind::fileDialog> {
  public:
    enum class Mode { open = 0, save = 1 };
    using ControlOf::ControlOf;
    bool isVisual() const override { return false; }

    Mode mode() const { return mode_; }
    void setMode(Mode m) { mode_ = m; }
    const std::string& title() const { return title_; }
    void setTitle(std::string t) { title_ = std::move(t); }
    const std::string& filter() const { return filter_; }
    void setFilter(std::string f) { filter_ = std::move(f); }
    const std::string& initialFolder() const { return initialFolder_; }
    void setInitialFolder(std::string f) { initialFolder_ = std::move(f); }
    // The name proposed before the dialog and chosen after it.
    const std::string& fileName() const { return fileName_; }
    void setFileName(std::string f) { fileName_ = std::move(f); }

    // Shows the dialog (modal); true when a file was chosen, now fileName().
    bool open();

  private:
    Mode mode_ = Mode::open;
    std::string title_;
    std::string filter_;
    std::string initialFolder_;
    std::string fileName_;
};

// A menu item. Items of the menu bar have the window as parent; sub-items
// have their menu as parent (Control::setParent). The common text is the
// caption, "-" a separator.
class Menu : public ControlOf<Menu, ControlKind::menu> {
  public:
    using ControlOf::ControlOf;
    bool isContainer() const override { return true; }
    bool checked() const { return checked_; }
    void setChecked(bool c);
    Event<> onClicked;
    void inputClick();
    // Shows the menu's sub-items as a pop-up at a point of the screen.
    void popup(Point screenPoint);

  private:
    bool checked_ = false;
};

} // namespace platform::ui
