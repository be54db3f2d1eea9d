// The modal window list "窗口": the sub-window names with buttons to add,
// remove and open one, or to go back to the main window.
#pragma once

#include "project/studio.h"

namespace project {

class WindowListWindow : public platform::ui::Window {
  public:
    explicit WindowListWindow(platform::ui::Application& app);

    platform::ui::ListBox 列表框1{*this, "列表框1", {8, 8, 204, 214}};
    platform::ui::Button 按钮2{*this, "按钮2", {8, 230, 48, 24}};
    platform::ui::Button 按钮3{*this, "按钮3", {60, 230, 48, 24}};
    platform::ui::Button 按钮1{*this, "按钮1", {112, 230, 48, 24}};
    platform::ui::Button 按钮4{*this, "按钮4", {164, 230, 48, 24}};
};

// Opens the window list modally with the canvas redraw stopped, and
// refreshes the main window's list when it has closed.
void openWindowListWindow(Studio& studio);

} // namespace project
