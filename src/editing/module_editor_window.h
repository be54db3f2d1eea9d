// The modal module editor "模块编辑器": the module files of "<run dir>/模块"
// listed, created, deleted, and the selected one edited as its code and its
// parameter names, with the help text's functions, the modules and the
// events to insert into the code.
#pragma once

#include "project/studio.h"

#include <string>

namespace editing {

class ModuleEditorWindow : public platform::ui::Window {
  public:
    explicit ModuleEditorWindow(platform::ui::Application& app);

    platform::ui::ListBox 列表框1{*this, "列表框1", {8, 8, 110, 296}};
    platform::ui::EditBox 编辑框1{*this, "编辑框1", {126, 8, 240, 262}};
    platform::ui::ListBox 列表框2{*this, "列表框2", {374, 8, 115, 262}};
    platform::ui::ComboBox 组合框1{*this, "组合框1", {126, 278, 117, 24}};
    platform::ui::ComboBox 组合框2{*this, "组合框2", {249, 278, 117, 24}};
    platform::ui::Button 按钮4{*this, "按钮4", {374, 278, 55, 24}};
    platform::ui::Button 按钮5{*this, "按钮5", {434, 278, 55, 24}};
    platform::ui::Button 按钮1{*this, "按钮1", {8, 310, 52, 26}};
    platform::ui::Button 按钮6{*this, "按钮6", {66, 310, 52, 26}};
    platform::ui::Button 按钮3{*this, "按钮3", {126, 310, 74, 26}};
    platform::ui::Button 按钮7{*this, "按钮7", {206, 310, 80, 26}};
    platform::ui::Button 按钮2{*this, "按钮2", {292, 310, 74, 26}};

    // The module shown in the boxes ("" for none) and its file's text as it
    // was read or last saved, to tell unsaved edits.
    std::string shownModule;
    std::string savedText;
};

// The file text of the edited module: the code, then "[mk-125]" and each
// parameter name in list order.
std::string buildModuleText(const ModuleEditorWindow& editor);

// Why a name typed for a new module cannot be its file name, or "" when it
// can: the name must not be empty, hold a path separator or "..", or be
// taken by a module already there.
std::string moduleNameProblem(std::string_view name);

// Opens the editor modally, centred on the main window. The caller looks
// after the canvas redraw and the toolbox.
void openModuleEditorWindow(project::Studio& studio);

} // namespace editing
