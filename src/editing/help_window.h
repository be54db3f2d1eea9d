// The modal help window "帮助": the whole help text "<run dir>/帮助文档.txt"
// in one box, to read while writing scripts.
#pragma once

#include "platform/ui/ui.h"

namespace editing {

class HelpWindow : public platform::ui::Window {
  public:
    explicit HelpWindow(platform::ui::Application& app);

    platform::ui::EditBox 编辑框1{*this, "编辑框1", {0, 0, 380, 250}};
};

// What the box shows: the help text, or a line that says where it is missing.
std::string helpWindowText();

// Opens the help window modally, centred on `owner`. The caller looks after
// the canvas redraw of the main window.
void openHelpWindow(platform::ui::Application& app, platform::ui::Window& owner);

} // namespace editing
