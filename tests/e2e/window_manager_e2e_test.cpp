// The windows of the programs where a window manager places, frames and
// maximises them in its own time, as on a desktop, and where none does: the
// studio's own caption snaps and maximises, the game window's size, the pack
// editor's save dialog.
#include "e2e/desktop.h"
#include "e2e/studio_mirror.h"

#include "animeditor/pack_editor_window.h"
#include "platform/headless/headless.h"

#include <gtest/gtest.h>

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

    // "□": maximised, the bottom strip left free of a window as high as the screen.
    pressMaximise(main);
    e2e::settle(1);
    EXPECT_TRUE(settlesAt(main, [](const ui::Rect& r) {
        return r.left == 0 && r.top == 0 && r.width == screenWidth &&
               r.height == screenHeight - 30;
    })) << main.geometry().left << "," << main.geometry().top << " " << main.geometry().width
        << "x" << main.geometry().height;
    e2e::keepShot(main, "maximised");
    if (GetParam() == e2e::WindowManager::openbox)
        EXPECT_TRUE(main.maximised()) << "the window manager shows it maximised too";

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
    EXPECT_TRUE(settlesAt(main, [](const ui::Rect& r) {
        return r.left == 0 && r.top == 0 && r.width == screenWidth &&
               r.height == screenHeight - 30;
    })) << main.geometry().left << "," << main.geometry().top << " " << main.geometry().width
        << "x" << main.geometry().height;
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

INSTANTIATE_TEST_SUITE_P(Display, UnderWindowManager,
                         ::testing::Values(e2e::WindowManager::none, e2e::WindowManager::openbox),
                         managerName);

} // namespace
