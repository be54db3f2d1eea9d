// The animation pack editor as a user starts it from the run directory: two
// frames added through its open dialog, the pack written through its save
// dialog, driven at the rectangles of its form.
#include "e2e/desktop.h"

#include "animeditor/pack_editor_window.h"
#include "base/files.h"
#include "publish/solid_bmp.h"
#include "platform/headless/headless.h"

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

std::string systemPath(const fs::path& native) {
    return base::systemPathFromNative(native.string());
}

// Types a path into the file name box of the dialog that opens and confirms it.
void answerDialog(const e2e::Display& display, const e2e::Program& editor,
                  const e2e::Window& main, const fs::path& file) {
    ASSERT_TRUE(e2e::Window::another(display, editor, main).enterPath(file.string()));
}

TEST(PackEditorEndToEnd, FramesAddedThroughTheDialogAreWrittenAsOnePack) {
    e2e::Display display;
    e2e::RunDirectory run;
    const std::string red = solidBmp(4, 3, 255, 0, 0), blue = solidBmp(2, 2, 0, 0, 255);
    ASSERT_TRUE(base::writeWholeFile(systemPath(run.path() / "red.bmp"), red));
    ASSERT_TRUE(base::writeWholeFile(systemPath(run.path() / "blue.bmp"), blue));

    platform::headless::HeadlessBackend formUi;
    platform::ui::Application formApp{formUi};
    animeditor::PackEditorWindow form(formApp);

    e2e::Program editor(display, run.path() / "Motiloom.exe", run.path());
    e2e::Window main = e2e::Window::find(display, editor, "动画制作器");
    e2e::settle(0.5);
    for (const char* frame : {"red.bmp", "blue.bmp"}) {
        main.click(form.按钮1.rectInWindow()); // 加入
        answerDialog(display, editor, main, run.path() / frame);
    }
    main.click(form.按钮2.rectInWindow()); // 写出
    const fs::path pack = run.path() / "lib" / "walk";
    {
        // The save dialog opens centred on the editor's window.
        const e2e::Window save = e2e::Window::another(display, editor, main);
        e2e::settle(0.3);
        const platform::ui::Rect over = main.geometry(), dialog = save.geometry();
        EXPECT_NEAR(dialog.left + dialog.width / 2, over.left + over.width / 2, 16);
        EXPECT_NEAR(dialog.top + dialog.height / 2, over.top + over.height / 2, 16);
    }
    answerDialog(display, editor, main, pack);
    ASSERT_TRUE(e2e::waitForFile(pack, 10));
    EXPECT_EQ(base::readWholeFile(systemPath(pack)).value_or(""),
              red + "----------785---------" + blue);
    e2e::keepShot(main, "pack-editor");
}

} // namespace
