#include "shell/login_window.h"

#include "project/dialog_frame.h"
#include "shell/chat_window.h"

namespace shell {

namespace ui = platform::ui;
using project::Studio;

LoginWindow::LoginWindow(ui::Application& app) : Window(app, "LoginWindow", {0, 0, 380, 250}) {
    project::frameOnBackground(*this, 图片框1);
    标签1.setText("  登录");
    标签3.setText("×");
    标签2.setText("账号：");
    标签4.setText("密码：");
    // Masked as any password box is; its text is never read.
    编辑框2.setPassword(true);
    选择框2.setText("记住密码");
    标签7.setText("记住密码");
    选择框1.setText("自动登录");
    标签8.setText("自动登录");
    标签6.setText("注册账号");
    标签5.setText("登录");
}

void openLoginWindow(Studio& studio) {
    LoginWindow login(studio.app);
    project::bindCaptionMove(login, login.标签1);
    login.标签3.onLeftPress = [&login] { login.close(); };
    login.标签5.onLeftPress = [&studio] {
        studio.app.services().messageBox(
            loginFailureText, ui::message_box::ok | ui::message_box::iconWarning, "警告：");
    };
    project::openModalOverMainWindow(studio, login);
}

void bindLoginAndChatOpeners(Studio& studio) {
    project::MainWindow& w = studio.window;
    w.标签66.onLeftPress = [&studio] { openLoginWindow(studio); };
    w.图片框49.onLeftPress = [&studio] { openChatWindow(studio); };
}

} // namespace shell
