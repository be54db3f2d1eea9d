// The modal script editor "脚本": one event script of the window being edited
// at a time in a plain edit box, with the help text's functions, the modules
// and the events to insert. Its texts live in the state's windowSections; an
// edit reaches them as it is typed (and again by "保存", a press on the
// section tree, or closing the editor).
#pragma once

#include "project/studio.h"

#include <string>

namespace editing {

class ScriptEditorWindow : public platform::ui::Window {
  public:
    explicit ScriptEditorWindow(platform::ui::Application& app);

    platform::ui::Label 标签1{*this, "标签1", {8, 4, 120, 18}};
    platform::ui::Label 标签2{*this, "标签2", {610, 4, 120, 18}};
    platform::ui::TreeView 列表框1{*this, "列表框1", {8, 24, 140, 380}};
    platform::ui::EditBox 编辑框1{*this, "编辑框1", {156, 24, 440, 380}};
    platform::ui::TreeView 组合框1{*this, "组合框1", {604, 24, 150, 380}};
    platform::ui::TreeView 组合框2{*this, "组合框2", {156, 24, 200, 160}};
    platform::ui::Menu 程序{*this, "程序"};
    platform::ui::Menu 保存{*this, "保存"};
    platform::ui::Menu 退出{*this, "退出"};
    platform::ui::Menu 帮助{*this, "帮助"};
    platform::ui::Menu 帮助文档{*this, "帮助文档"};
};

// Writes the box's text into the section shown (the start-up script when no
// section is selected).
void storeScriptEditorText(ScriptEditorWindow& editor, project::StudioState& state);

// Turns "=" and "+" into the full-width "＝" and "＋", and full-width
// parentheses and commas into ASCII ones, string literals included; the box
// takes the text after each step.
void normaliseScriptText(platform::ui::EditBox& box);

// What a chosen command or event entry adds to the script text.
std::string withCallAppended(const std::string& text, const std::string& entry);
std::string withEventBranchAppended(const std::string& text, const std::string& entry);

// Opens the editor modally. The caller stops the canvas redraw; closing the
// editor restarts it.
void openScriptEditorWindow(project::Studio& studio);

// "脚本事件" of the property panel: adds a press branch for the selected
// object to the event script and opens the scripts in the code IDE; with no
// object selected it opens the script editor instead.
void openObjectEventScript(project::Studio& studio);
// Puts the press branch of `name` before the branch of the nearest preceding
// object that has one; at the end of the script when none has.
std::string withPressBranchInserted(const project::StudioState& state, const std::string& name);

// Binds the property panel's 标签11 and the components pane's edge strip 图片框12.
void bindScriptEditorOpeners(project::Studio& studio);

} // namespace editing
