// FontWindow "字体": the caption, size, colour and font of the selected text,
// edit box or button. It writes the object only through 确定 (标签4);
// closing it otherwise changes nothing.
#pragma once

#include "project/studio.h"

namespace designer {

class FontWindow : public platform::ui::Window {
  public:
    explicit FontWindow(platform::ui::Application& app);

    platform::ui::Label 标签1{*this, "标签1", {10, 12, 40, 18}};
    platform::ui::FontList 字体列表框1{*this, "字体列表框1", {52, 10, 140, 22}};
    platform::ui::Label 标签2{*this, "标签2", {10, 42, 40, 18}};
    platform::ui::ColourPicker 颜色选择器1{*this, "颜色选择器1", {52, 40, 140, 22}};
    platform::ui::Label 标签3{*this, "标签3", {10, 72, 40, 18}};
    platform::ui::EditBox 编辑框1{*this, "编辑框1", {52, 70, 140, 22}};
    platform::ui::Label 标签5{*this, "标签5", {10, 102, 40, 18}};
    platform::ui::EditBox 编辑框2{*this, "编辑框2", {52, 100, 140, 22}};
    platform::ui::Label 标签4{*this, "标签4", {118, 134, 74, 26}};
};

// The font name a font list's text holds: up to the first " (" or " [",
// which begin further words about the face.
std::string fontNameOfListText(std::string_view text);

// Opens the window modally on the selected object; nothing without one.
void openFontWindow(project::Studio& studio);

} // namespace designer
