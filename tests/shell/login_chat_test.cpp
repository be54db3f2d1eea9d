/*
 * Drives the login and chat windows through a headless backend, starting from the main window's
 * menu strip. The fixture binds and opens the main window; its helper then opens a dialog, runs a
 * script inside it and closes it again. The scripts check texts, sizes and the answers to clicks,
 * while the helper checks that the main window's timer rests in the meantime. Presses on the
 * opener return after the dialog has closed, so a script has to be registered before the press.
 */
#include "shell/chat_window.h"
#include "shell/login_window.h"
#include "shell/main_window_shell.h"

#include "platform/headless/headless.h"
#include "project/scratch_run_directory.h"

#include <gtest/gtest.h>

namespace {

using namespace shell;
namespace ui = platform::ui;
using platform::headless::HeadlessBackend;

// A bound and open main window on a 1366 by 768 screen, made anew for each test.
class LoginAndChat : public ScratchRunDirectory {
  protected:
    void SetUp() override {
        // An override replaces the base version, so the scratch directory has to be set up by an
        // explicit call, here before the studio is bound.
        ScratchRunDirectory::SetUp();
        ui.setScreenSize({1366, 768});
        // Binding comes before opening, so that the handlers are in place when the window opens.
        bindMainWindow(studio);
        window.open();
    }

    // Opens the window `name` from `opener` of the menu strip, runs `script`
    // in it and closes it with its "×"; checks the canvas redraw is stopped
    // meanwhile and running at 30 ms after.
    void runIn(const char* opener, const char* name, std::function<void(HeadlessBackend&)> script) {
        // Shows that the script ran; if the window did not open, the checks inside the callback
        // would be skipped without a failure.
        bool ran = false;
        ui.whenWindowOpens(name, [&](HeadlessBackend& d) {
            ran = true;
            EXPECT_EQ(window.时钟1.period(), 0);
            EXPECT_TRUE(d.openWindow(name).borderless());
            script(d);
            d.leftDown(d.find(name, "标签3"), 5, 5);
        });
        ui.press(opener);
        EXPECT_TRUE(ran);
        EXPECT_EQ(window.时钟1.period(), 30);
        EXPECT_TRUE(window.时钟1.running());
    }

    // The order of these members matters: the later ones are built from references to the earlier
    // ones and are destroyed before them. In "ui::" the name still means the namespace, because
    // lookup before "::" passes over variables.
    HeadlessBackend ui;
    ui::Application app{ui};
    project::StudioState state;
    project::MainWindow window{app};
    project::Studio studio{app, state, window, {}};
};

TEST_F(LoginAndChat, LoginAnswersEveryLoginThatTheServerCannotBeReached) {
    EXPECT_EQ(window.标签66.text(), "游客");
    runIn("标签66", "LoginWindow", [](HeadlessBackend& d) {
        // openWindow() gives the base type, and the static_cast is not checked at run time, so the
        // name and the class must belong together.
        auto& login = static_cast<LoginWindow&>(d.openWindow("LoginWindow"));
        EXPECT_EQ(login.rect().width, 380);
        EXPECT_EQ(login.rect().height, 250);
        EXPECT_EQ(login.标签1.text(), "  登录");
        EXPECT_EQ(login.标签2.text(), "账号：");
        EXPECT_EQ(login.标签4.text(), "密码：");
        EXPECT_EQ(login.标签5.text(), "登录");
        EXPECT_EQ(login.标签6.text(), "注册账号");
        EXPECT_EQ(login.标签7.text(), "记住密码");
        EXPECT_EQ(login.标签8.text(), "自动登录");
        EXPECT_TRUE(login.编辑框2.password());
        // Empty boxes and filled ones get the same answer.
        d.leftDown(login.标签5, 5, 5);
        d.typeText("编辑框1", "someone");
        d.typeText("编辑框2", "secret");
        d.leftDown(login.标签5, 5, 5);
        // One box for each of the two clicks. A failing ASSERT leaves just this lambda, so the
        // helper still closes the window afterwards.
        ASSERT_EQ(d.messageBoxes().size(), 2u);
        for (const auto& box : d.messageBoxes()) {
            EXPECT_EQ(box.text, "错误003： 连接服务器失败...");
            EXPECT_EQ(box.title, "警告：");
            EXPECT_EQ(box.flags, 48);
        }
        // The check boxes and the register label do nothing.
        d.press("选择框1");
        d.press("选择框2");
        d.press("标签6");
        EXPECT_EQ(d.messageBoxes().size(), 2u);
        EXPECT_TRUE(login.isOpen());
    });
    // Counted once more on the main window's side: closing the dialog adds no further box.
    EXPECT_EQ(ui.messageBoxes().size(), 2u);
}

TEST_F(LoginAndChat, ChatAppendsTheSystemLineOnEverySend) {
    runIn("图片框49", "ChatWindow", [](HeadlessBackend& d) {
        auto& chat = static_cast<ChatWindow&>(d.openWindow("ChatWindow"));
        EXPECT_EQ(chat.rect().width, 600);
        EXPECT_EQ(chat.rect().height, 460);
        EXPECT_EQ(chat.标签1.text(), "  QUIL IM");
        EXPECT_EQ(chat.标签2.text(), "    聊天");
        EXPECT_EQ(chat.标签9.text(), "关闭(&C)");
        EXPECT_EQ(chat.标签5.text(), "发送(&S)");
        d.typeText("编辑框1", "hello");
        // The block that one send appends. Three sends must give it three times in a row, so
        // earlier output is kept.
        const std::string line = "系统：\r\n   无法连接服务器\r\n";
        for (int i = 0; i < 3; ++i)
            d.leftDown(chat.标签5, 5, 5);
        EXPECT_EQ(chat.编辑框2.text(), line + line + line);
        EXPECT_EQ(chat.编辑框1.text(), "hello"); // neither read nor cleared
        // "关闭(&C)" and the divider do nothing.
        d.press("标签9");
        d.press("图片框3");
        EXPECT_TRUE(chat.isOpen());
        EXPECT_EQ(chat.编辑框2.text(), line + line + line);
        EXPECT_TRUE(d.messageBoxes().empty());
    });
}

TEST_F(LoginAndChat, TheCaptionMovesEitherWindowWithThePointerUntilReleased) {
    // The first element spells out std::pair so that the list's type can be deduced; the second,
    // in bare braces, is converted to it.
    for (auto [opener, name] : {std::pair{"标签66", "LoginWindow"}, {"图片框49", "ChatWindow"}}) {
        SCOPED_TRACE(name);
        // The capture makes a copy under the same name, since a structured binding cannot be
        // captured directly before C++20.
        runIn(opener, name, [name = name](HeadlessBackend& d) {
            ui::Window& w = d.openWindow(name);
            ui::Control& caption = d.find(name, "标签1");
            const ui::Rect start = w.rect();
            // The pointer goes down 20, 10 inside the window and then moves to 120, 60 from the
            // same start, so the window must follow by the difference, 100 and 50.
            d.setPointerPosition({start.left + 20, start.top + 10});
            d.leftDown(caption, 20, 10);
            d.setPointerPosition({start.left + 120, start.top + 60});
            d.moveMouse(caption, 120, 60);
            EXPECT_EQ(w.left(), start.left + 100);
            EXPECT_EQ(w.top(), start.top + 50);
            d.leftUp(caption, 120, 60);
            // After the release the same kind of movement must leave the window where the drag put
            // it.
            d.setPointerPosition({start.left + 300, start.top + 300});
            d.moveMouse(caption, 300, 300);
            EXPECT_EQ(w.left(), start.left + 100);
            EXPECT_EQ(w.top(), start.top + 50);
        });
    }
}

} // namespace
