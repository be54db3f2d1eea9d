// SpriteWindow "精灵": the key colour and the collision choice of the
// selected object, written only through 确定 (按钮1).
#pragma once

#include "project/studio.h"

namespace designer {

class SpriteWindow : public platform::ui::Window {
  public:
    explicit SpriteWindow(platform::ui::Application& app);

    platform::ui::Label 标签1{*this, "标签1", {10, 14, 48, 18}};
    platform::ui::ColourPicker 颜色选择器1{*this, "颜色选择器1", {60, 12, 118, 22}};
    platform::ui::Label 标签2{*this, "标签2", {10, 44, 48, 18}};
    platform::ui::ComboBox 组合框1{*this, "组合框1", {60, 42, 118, 22}};
    platform::ui::Button 按钮1{*this, "按钮1", {98, 74, 80, 26}};
};

// Stops the canvas redraw, opens the window modally and restarts the redraw;
// then the panel shows the object's key colour and collision choice.
void openSpriteWindow(project::Studio& studio);

} // namespace designer
