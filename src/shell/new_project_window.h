// The new-project dialog "新建项目": a blank game project from the skeleton
// the studio carries, a game project from a template archive in
// "<run dir>/模板", or a code project from a code package in "<run dir>/IDE".
#pragma once

#include "project/studio.h"
#include "project/window_file.h"

#include <string>
#include <string_view>

namespace shell {

// The blank project file, 75 bytes: a settings record without a game name
// and three empty scripts.
inline constexpr std::string_view blankProjectSkeleton = project::blankProjectText;

// The first item of the template list: the blank project.
inline constexpr std::string_view blankProjectItem = "QUILKIT4游戏引擎程序";

class NewProjectWindow : public platform::ui::Window {
  public:
    explicit NewProjectWindow(platform::ui::Application& app);

    // The kinds, in this order: 最近, quils, lua, 已安装, 模板.
    platform::ui::TreeView 树型框1{*this, "树型框1", {0, 0, 176, 344}};
    platform::ui::ListBox 列表框1{*this, "列表框1", {176, 0, 624, 344}};
    platform::ui::Label 标签6{*this, "标签6", {8, 316, 160, 20}};
    platform::ui::PictureBox 图片框1{*this, "图片框1", {0, 336, 800, 151}};
    platform::ui::Label 标签4{*this, "标签4", {72, 28, 56, 20}};
    platform::ui::EditBox 编辑框2{*this, "编辑框2", {128, 24, 528, 24}};
    platform::ui::Button 按钮3{*this, "按钮3", {664, 23, 72, 26}};
    platform::ui::Button 按钮1{*this, "按钮1", {568, 64, 80, 28}};
    platform::ui::Button 按钮2{*this, "按钮2", {656, 64, 80, 28}};
    platform::ui::FileDialog 通用对话框1{*this, "通用对话框1"};
};

// The kinds of 树型框1.
enum NewProjectKind : int {
    recentKind = 0,
    gameEngineKind = 1,
    codePackageKind = 2,
    installedKind = 3,
    templateKind = 4,
};

// "<run dir>/模板".
std::string gameTemplateFolder();

// Shows the dialog modally with the canvas redraw stopped, from the
// quick-command list, the start page and the code IDE. Refused while a
// debug run's game is running.
void openNewProjectWindow(project::Studio& studio);

// Binds the dialog's events; its creation lists the game templates.
void bindNewProjectWindow(project::Studio& studio, NewProjectWindow& dialog);

// "确定": creates the project chosen in the dialog at the location of
// 编辑框2 and closes the dialog. An empty location or no chosen item does
// nothing; a location that cannot be written or a template that cannot be
// used is shown, and the dialog stays open with nothing changed.
void createNewProject(project::Studio& studio, NewProjectWindow& dialog);

} // namespace shell
