// GameSettingsWindow "游戏设置": the title, size and game name of the main
// window and the game icon "<project folder>/<project base name>.png",
// which the Android build puts into its package. The settings are written
// only through 确定 (标签5); the icon as soon as one is chosen.
#pragma once

#include "project/studio.h"

namespace designer {

class GameSettingsWindow : public platform::ui::Window {
  public:
    explicit GameSettingsWindow(platform::ui::Application& app);

    platform::ui::Label 标签1{*this, "标签1", {14, 16, 60, 18}};
    platform::ui::EditBox 编辑框1{*this, "编辑框1", {78, 14, 140, 22}};
    platform::ui::Label 标签2{*this, "标签2", {14, 50, 60, 18}};
    platform::ui::EditBox 编辑框3{*this, "编辑框3", {78, 48, 140, 22}};
    platform::ui::Label 标签3{*this, "标签3", {14, 84, 60, 18}};
    platform::ui::EditBox 编辑框2{*this, "编辑框2", {78, 82, 140, 22}};
    platform::ui::Label 标签4{*this, "标签4", {14, 118, 60, 18}};
    platform::ui::EditBox 编辑框4{*this, "编辑框4", {78, 116, 140, 22}};
    platform::ui::PictureBox 图片框1{*this, "图片框1", {234, 14, 100, 100}};
    platform::ui::Label 标签6{*this, "标签6", {234, 120, 100, 20}};
    platform::ui::Label 标签5{*this, "标签5", {234, 162, 100, 28}};
    platform::ui::FileDialog 通用对话框1{*this, "通用对话框1"};
};

// Asks for a square picture and makes it the game icon; a picture that is
// not square is refused with "图片比例不一" and the old icon stays. The
// preview 图片框1 then shows the icon there is.
void chooseGameIcon(project::Studio& studio, GameSettingsWindow& dialog);

// Opens the window modally on the window settings; the redraw of the canvas
// starts again when it closes.
void openGameSettingsWindow(project::Studio& studio);

} // namespace designer
