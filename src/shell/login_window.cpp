/*
 * Builds the login window and supplies the caption dragging and the centred modal opening it uses.
 * A press on 标签66 runs openLoginWindow, which creates the window as a local, binds its labels and
 * stays in openModalOverMainWindow until the window has closed.
 */
#include "shell/login_window.h"

#include "shell/chat_window.h"

#include <memory>

namespace shell {

namespace ui = platform::ui;
using project::Studio;

LoginWindow::LoginWindow(ui::Application& app) : Window(app, "LoginWindow", {0, 0, 380, 250}) {
    setBorderless(true);
    // 图片框1 sits at 0,0 with the window's own size, so the other controls keep their window
    // coordinates when they become its children.
    for (ui::Control* c : controls())
        if (c != &图片框1)
            c->setParent(&图片框1);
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

void bindCaptionMove(ui::Window& window, ui::Label& caption) {
    struct Drag {
        bool active = false;
        ui::Point grab; // pointer minus window position at the press
    };
    // The three handlers share this state, which lives as long as any of them does.
    auto drag = std::make_shared<Drag>();
    ui::Services& services = window.application().services();
    caption.onLeftPress = [&window, &services, drag] {
        const ui::Point p = services.pointerPosition();
        drag->active = true;
        // With the pointer at 500,300 and the window at 420,290 the grab is 80,10; a move to
        // 510,305 then puts the window at 430,295.
        drag->grab = {p.x - window.left(), p.y - window.top()};
    };
    caption.onMouseMove = [&window, &services, drag] {
        if (!drag->active)
            return;
        const ui::Point p = services.pointerPosition();
        window.move(p.x - drag->grab.x, p.y - drag->grab.y);
    };
    caption.onLeftRelease = [drag] { drag->active = false; };
}

void openModalOverMainWindow(Studio& studio, ui::Window& window) {
    const project::MainWindow& w = studio.window;
    window.setOwner(&studio.window);
    window.move(w.left() + (w.width() - window.width()) / 2,
                w.top() + (w.height() - window.height()) / 2);
    studio.window.时钟1.setPeriod(0);
    window.openModal();
    studio.window.时钟1.setPeriod(30);
}

void openLoginWindow(Studio& studio) {
    LoginWindow login(studio.app);
    bindCaptionMove(login, login.标签1);
    // Capturing the local by reference holds because openModal returns only after the window has
    // closed.
    login.标签3.onLeftPress = [&login] { login.close(); };
    login.标签5.onLeftPress = [&studio] {
        studio.app.services().messageBox(
            loginFailureText, ui::message_box::ok | ui::message_box::iconWarning, "警告：");
    };
    openModalOverMainWindow(studio, login);
}

void bindLoginAndChatOpeners(Studio& studio) {
    project::MainWindow& w = studio.window;
    w.标签66.onLeftPress = [&studio] { openLoginWindow(studio); };
    w.图片框49.onLeftPress = [&studio] { openChatWindow(studio); };
}

} // namespace shell
