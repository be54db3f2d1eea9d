// The login window of the menu strip's "游客" label. It talks to no server:
// every login answers that the server cannot be reached, and nothing typed
// into it is read or kept.
#pragma once

#include "project/studio.h"

namespace shell {

class LoginWindow : public platform::ui::Window {
  public:
    explicit LoginWindow(platform::ui::Application& app);

    platform::ui::PictureBox 图片框1{*this, "图片框1", {0, 0, 380, 250}};
    platform::ui::Label 标签1{*this, "标签1", {0, 0, 471, 31}};
    platform::ui::Label 标签3{*this, "标签3", {336, 0, 45, 31}};
    platform::ui::Label 标签2{*this, "标签2", {47, 63, 40, 16}};
    platform::ui::EditBox 编辑框1{*this, "编辑框1", {87, 63, 248, 24}};
    platform::ui::Label 标签4{*this, "标签4", {48, 112, 40, 16}};
    platform::ui::EditBox 编辑框2{*this, "编辑框2", {88, 112, 247, 24}};
    platform::ui::CheckBox 选择框2{*this, "选择框2", {72, 152, 16, 16}};
    platform::ui::Label 标签7{*this, "标签7", {89, 142, 56, 16}};
    platform::ui::CheckBox 选择框1{*this, "选择框1", {231, 151, 16, 16}};
    platform::ui::Label 标签8{*this, "标签8", {250, 143, 56, 16}};
    platform::ui::Label 标签6{*this, "标签6", {17, 175, 56, 16}};
    platform::ui::Label 标签5{*this, "标签5", {13, 200, 352, 32}};
};

// The message of every login.
inline constexpr const char* loginFailureText = "错误003： 连接服务器失败...";

// Shows the login window modally with the canvas redraw stopped, and sets
// the redraw going again at 30 ms when it has closed.
void openLoginWindow(project::Studio& studio);

// Binds the menu strip's openers: 标签66 "游客" the login window, 图片框49
// the chat window.
void bindLoginAndChatOpeners(project::Studio& studio);

} // namespace shell
