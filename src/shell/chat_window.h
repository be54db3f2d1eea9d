// The chat window of the menu strip's picture box 图片框49. It talks to no
// server: every send appends a system line saying so, and the message box is
// never read.
#pragma once

#include "project/studio.h"

namespace shell {

class ChatWindow : public platform::ui::Window {
  public:
    explicit ChatWindow(platform::ui::Application& app);

    platform::ui::PictureBox 图片框1{*this, "图片框1", {0, 0, 600, 460}};
    platform::ui::Label 标签1{*this, "标签1", {0, 0, 599, 31}};
    platform::ui::Label 标签3{*this, "标签3", {552, 0, 45, 31}};
    platform::ui::Label 标签2{*this, "标签2", {0, 32, 599, 31}};
    platform::ui::EditBox 编辑框2{*this, "编辑框2", {0, 63, 441, 256}};
    platform::ui::EditBox 编辑框1{*this, "编辑框1", {13, 327, 434, 88}};
    platform::ui::PictureBox 图片框3{*this, "图片框3", {441, 31, 1, 999}};
    platform::ui::PictureBox 图片框4{*this, "图片框4", {440, 64, 441, 1}};
    platform::ui::PictureBox 图片框2{*this, "图片框2", {0, 318, 441, 1}};
    platform::ui::Label 标签9{*this, "标签9", {272, 424, 72, 23}};
    platform::ui::Label 标签5{*this, "标签5", {359, 424, 72, 23}};
};

// What every send appends to the conversation box 编辑框2.
inline constexpr const char* chatSystemLine = "系统：\r\n   无法连接服务器\r\n";

// Shows the chat window modally with the canvas redraw stopped, and sets the
// redraw going again at 30 ms when it has closed.
void openChatWindow(project::Studio& studio);

} // namespace shell
