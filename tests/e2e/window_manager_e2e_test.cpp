// The windows of the programs where a window manager places, frames and
// maximises them in its own time, as on a desktop, and where none does: the
// studio's own caption snaps and maximises, the game window's size, the pack
// editor's save dialog.
#include "e2e/desktop.h"
#include "e2e/studio_mirror.h"

#include "animeditor/pack_editor_window.h"
#include "designer/game_settings_window.h"
#include "base/files.h"
#include "project/window_file.h"
#include "platform/headless/headless.h"

#include <gtest/gtest.h>

namespace e2e {
// How the test names show the parameter.
void PrintTo(WindowManager manager, std::ostream* out) {
    *out << (manager == WindowManager::none ? "no window manager" : "openbox");
}
} // namespace e2e

namespace {

namespace fs = std::filesystem;
namespace ui = platform::ui;

constexpr int screenWidth = 1280, screenHeight = 800;

class UnderWindowManager : public ::testing::TestWithParam<e2e::WindowManager> {
  protected:
    e2e::Display display{screenWidth, screenHeight, GetParam()};
    e2e::RunDirectory run;
};

std::string managerName(const ::testing::TestParamInfo<e2e::WindowManager>& info) {
    return info.param == e2e::WindowManager::none ? "Bare" : "Openbox";
}

// "□", left of "×" at the caption's right end whatever the window's width.
void pressMaximise(const e2e::Window& window) {
    window.clickAt(window.geometry().width - 45 - 22, 15);
}

// Waits until the window stands still at the rectangle the test wants.
bool settlesAt(const e2e::Window& window, const std::function<bool(const ui::Rect&)>& wanted) {
    return e2e::waitUntil([&] { return wanted(window.geometry()); }, 10);
}

TEST_P(UnderWindowManager, TheStudioOpensCentredAtItsSizeAndItsDialogsShowWhole) {
    e2e::StudioMirror mirror;
    fs::create_directories(run.path() / "game");
    const fs::path project = run.path() / "game" / "demo.txt";
    e2e::writeFileBytes(project, std::string(project::blankProjectText));
    e2e::writeFileBytes(run.path() / "notes.i",
                        base::systemPathFromNative(project.string()) + "fas[]wfd");
    e2e::Program studio(display, run.path() / "QUILKIT4", run.path());
    const e2e::Window main = e2e::Window::find(display, studio, "Quilmere游戏引擎");
    e2e::settle(1);
    const ui::Rect recent = mirror.window.列表框7.rectInWindow();
    main.doubleClickAt(recent.left + 30, recent.top + 8); // the project, opened
    e2e::settle(1);
    const ui::Rect placed = main.geometry();
    EXPECT_EQ(placed.width, 1000);
    EXPECT_EQ(placed.height, 550);
    EXPECT_EQ(placed.left, (screenWidth - 1000) / 2);
    EXPECT_EQ(placed.top, (screenHeight - 550) / 2);
    // 游戏设置 keeps its designed outer size; its 确定 still shows inside.
    main.click(mirror.window.设置.rectInWindow());
    const e2e::Window settings = e2e::Window::another(display, studio, main);
    e2e::settle(1);
    e2e::keepShot(settings, GetParam() == e2e::WindowManager::none ? "settings-bare"
                                                                   : "settings-openbox");
    designer::GameSettingsWindow form(mirror.app);
    const ui::Rect ok = form.标签5.rectInWindow();
    const ui::Rect client = settings.geometry();
    EXPECT_LE(ok.top + ok.height, client.height);
    EXPECT_LE(ok.left + ok.width, client.width);
    settings.close();
}

TEST_P(UnderWindowManager, TheStudioMaximisesAfterAHalfScreenSnapAndRestoresAgain) {
    e2e::StudioMirror mirror;
    e2e::Program studio(display, run.path() / "QUILKIT4", run.path());
    const e2e::Window main = e2e::Window::find(display, studio, "Quilmere游戏引擎");
    e2e::settle(1);
    const ui::Rect caption = mirror.window.标签1.rectInWindow();
    const ui::Rect start = main.geometry();
    // The caption dragged to the right edge: the right half of the screen.
    main.drag({caption.left + 200, caption.top + 10},
              {screenWidth - 1 - start.left, 300 - start.top});
    e2e::settle(1);
    EXPECT_TRUE(settlesAt(main, [](const ui::Rect& r) {
        return r.left == screenWidth / 2 && r.top == 0 && r.width == screenWidth / 2 &&
               r.height == screenHeight;
    })) << main.geometry().left << "," << main.geometry().top << " " << main.geometry().width
        << "x" << main.geometry().height;
    e2e::keepShot(main, "snapped-right");

    // Maximised: the bottom strip left free of a window as high as the screen.
    const auto expectMaximised = [&] {
        EXPECT_TRUE(settlesAt(main, [](const ui::Rect& r) {
            return r.left == 0 && r.top == 0 && r.width == screenWidth &&
                   r.height == screenHeight - 30;
        })) << main.geometry().left << "," << main.geometry().top << " " << main.geometry().width
            << "x" << main.geometry().height;
    };
    // "□" maximises.
    pressMaximise(main);
    e2e::settle(1);
    expectMaximised();
    e2e::keepShot(main, "maximised");
    if (GetParam() == e2e::WindowManager::openbox) {
        EXPECT_TRUE(main.maximised()) << "the window manager shows it maximised too";
    }

    // "□" once more restores the window; its caption drags it again.
    pressMaximise(main);
    e2e::settle(1);
    const ui::Rect restored = main.geometry();
    EXPECT_LT(restored.width, screenWidth);
    EXPECT_FALSE(main.maximised());
    main.drag({caption.left + 200, caption.top + 10}, {caption.left + 150, caption.top + 60});
    e2e::settle(1);
    const ui::Rect moved = main.geometry();
    EXPECT_EQ(moved.left, restored.left - 50);
    EXPECT_EQ(moved.top, restored.top + 50);

    // A drag to the top edge maximises as well.
    main.drag({caption.left + 200, caption.top + 10}, {caption.left + 200, -moved.top});
    e2e::settle(1);
    expectMaximised();
}

TEST_P(UnderWindowManager, ThePackEditorsSaveDialogOpensCentredOnItsWindow) {
    platform::headless::HeadlessBackend formUi;
    platform::ui::Application formApp{formUi};
    animeditor::PackEditorWindow form(formApp);
    e2e::Program editor(display, run.path() / "Motiloom.exe", run.path());
    const e2e::Window main = e2e::Window::find(display, editor, "动画制作器");
    e2e::settle(1);
    main.click(form.按钮2.rectInWindow()); // 写出
    const e2e::Window save = e2e::Window::another(display, editor, main);
    e2e::settle(0.5);
    const ui::Rect over = main.geometry(), dialog = save.geometry();
    EXPECT_NEAR(dialog.left + dialog.width / 2, over.left + over.width / 2, 16)
        << dialog.left << "," << dialog.top << " over " << over.left << "," << over.top;
    EXPECT_NEAR(dialog.top + dialog.height / 2, over.top + over.height / 2, 16)
        << dialog.left << "," << dialog.top << " over " << over.left << "," << over.top;
    save.key("Escape");
}

TEST_P(UnderWindowManager, TheGameWindowKeepsTheSizeTheScriptGaveIt) {
    const fs::path folder = run.path() / u8"游戏";
    fs::create_directories(folder);
    fs::copy_file(run.path() / "GAME.exe", folder / "GAME.exe");
    // B reads the size, A sets the width anew and reads it again.
    const std::string size = "调试输出(取窗口宽()＋“x”＋取窗口高())\r\n";
    e2e::writeFileBytes(folder / u8"数据.date",
                        "创建引擎(“尺寸”,300,400)\r\n.子程序.子程序"
                        "判断(取参数()＝“放开键代码66”)\r\n则\r\n" + size + "结束判断\r\n"
                        "判断(取参数()＝“放开键代码65”)\r\n则\r\n置窗口宽(500)\r\n" + size +
                        "结束判断\r\n.子程序.子程序");
    e2e::Program game(display, folder / "GAME.exe", folder);
    const e2e::Window window = e2e::Window::find(display, game, "尺寸");
    e2e::settle(1.5); // a window manager frames it in its own time
    window.focus();
    window.key("b");
    ASSERT_TRUE(e2e::waitForText(folder / u8"调试.txt", "x", 10));
    const ui::Rect first = window.geometry();
    window.key("a");
    ASSERT_TRUE(e2e::waitForText(folder / u8"调试.txt", "500x", 10));
    e2e::settle(1);
    const ui::Rect second = window.geometry();
    e2e::keepShot(window, GetParam() == e2e::WindowManager::none ? "game-bare" : "game-openbox");
    const std::string log =
        base::readWholeFile(base::systemPathFromNative((folder / u8"调试.txt").string())).value_or("");
    EXPECT_NE(log.find("*  400x300\r\n*  500x300"), std::string::npos) << log;
    if (GetParam() == e2e::WindowManager::none) {
        EXPECT_EQ(first.width, 400);
        EXPECT_EQ(first.height, 300);
    } else {
        // The frame takes its room from the client area.
        EXPECT_LE(first.width, 400);
        EXPECT_LT(first.height, 300);
    }
    EXPECT_EQ(second.width, first.width + 100);
    EXPECT_EQ(second.height, first.height);
}

// A window wider and higher than the 2D screen's 2000 x 2000 back buffer.
TEST(GameWindowEndToEnd, BeyondTheBackBufferALargeWindowIsBlack) {
    e2e::Display display(2400, 2400, e2e::WindowManager::openbox);
    e2e::RunDirectory run;
    const fs::path folder = run.path() / u8"游戏";
    fs::create_directories(folder);
    fs::copy_file(run.path() / "GAME.exe", folder / "GAME.exe");
    e2e::writeFileBytes(folder / u8"数据.date",
                        "创建引擎(“大”,2100,2100)\r\n.子程序.子程序.子程序.子程序");
    e2e::Program game(display, folder / "GAME.exe", folder);
    const e2e::Window window = e2e::Window::find(display, game, "大");
    e2e::settle(1.5);
    const e2e::Picture shot = window.picture();
    ASSERT_GT(shot.width, 2010);
    ASSERT_GT(shot.height, 2010);
    const int width = shot.width - 2000, height = shot.height - 2000;
    EXPECT_EQ(shot.count(0x000000, {2000, 0, width, 2000}), width * 2000) << "right of it";
    EXPECT_EQ(shot.count(0x000000, {0, 2000, 2000, height}), 2000 * height) << "below it";
}

INSTANTIATE_TEST_SUITE_P(Display, UnderWindowManager,
                         ::testing::Values(e2e::WindowManager::none, e2e::WindowManager::openbox),
                         managerName);

} // namespace
