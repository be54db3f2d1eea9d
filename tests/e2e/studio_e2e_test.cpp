// The studio as a user starts it: from its run directory on an X display,
// driven by the pointer and the keyboard at the rectangles of its form.
#include "e2e/desktop.h"
#include "e2e/studio_mirror.h"

#include "base/files.h"
#include "publish/build_target_window.h"
#include "project/window_file.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;
namespace ui = platform::ui;

class StudioEndToEnd : public ::testing::Test {
  protected:
    void SetUp() override {
        studio = std::make_unique<e2e::Program>(display, run.path() / "QUILKIT4", run.path());
        main = std::make_unique<e2e::Window>(
            e2e::Window::find(display, *studio, "Quilmere游戏引擎"));
    }
    // Pictures for a person to look at, when QUILKIT_E2E_SHOTS names a folder.
    void shot(const std::string& name) { e2e::keepShot(*main, name); }
    std::vector<fs::path> picturesInRun() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(run.path()))
            if (entry.path().extension() == ".png")
                found.push_back(entry.path());
        return found;
    }

    // Opens a project through the menu strip's 打开 and the file dialog, in
    // the real studio and in the mirror.
    void openProject(const fs::path& file) {
        main->click(mirror.window.标签72.rectInWindow());
        e2e::Window dialog = e2e::Window::another(display, *studio, *main);
        ASSERT_TRUE(dialog.enterPath(file.string()));
        mirror.ui.answerFileDialog(base::systemPathFromNative(file.string()));
        mirror.ui.press("标签72");
        e2e::settle();
    }
    // Whether most of a rectangle of the window shows the near white of a list.
    bool showsList(const ui::Rect& r) const {
        const e2e::Picture picture = main->picture();
        int light = 0;
        for (int y = r.top; y < r.top + r.height; ++y)
            for (int x = r.left; x < r.left + r.width; ++x) {
                const std::uint32_t c = picture.at(x, y);
                light += (c & 0xF0F0F0) == 0xF0F0F0;
            }
        return light > r.width * r.height / 2;
    }
    // The objects of a saved window file, as the studio loads them.
    std::vector<project::SceneObject> objectsIn(const fs::path& file) {
        project::loadWindowFile(mirror.studio, base::systemPathFromNative(file.string()), false);
        return mirror.state.sceneObjects;
    }
    // The centre of row `item` of a list box, in the window.
    static ui::Point rowOf(const ui::ListBox& list, int item) {
        const ui::Rect r = list.rectInWindow();
        return {r.left + r.width / 2, r.top + item * list.rowHeight() + list.rowHeight() / 2 + 1};
    }
    void clickRow(const ui::ListBox& list, int item) {
        const ui::Point p = rowOf(list, item);
        main->clickAt(p.x, p.y);
        e2e::settle();
    }

    // The quick list's 编译, a target of the chooser, and the folder the
    // author types into the folder dialog; both open over the studio.
    void chooseBuildTarget(ui::Label publish::BuildTargetWindow::*target, const fs::path& folder) {
        main->click(mirror.window.标签3.rectInWindow());
        ASSERT_TRUE(e2e::waitUntil([&] { return showsList(mirror.window.列表框1.rectInWindow()); }, 10));
        clickRow(mirror.window.列表框1, 2); // V.编译
        e2e::Window chooser = e2e::Window::find(display, *studio, "选择编译");
        const ui::Rect studioRect = main->geometry(), chooserRect = chooser.geometry();
        EXPECT_NEAR(chooserRect.left + chooserRect.width / 2,
                    studioRect.left + studioRect.width / 2, 2);
        EXPECT_NEAR(chooserRect.top + chooserRect.height / 2,
                    studioRect.top + studioRect.height / 2, 40);
        publish::BuildTargetWindow form(mirror.app);
        chooser.click((form.*target).rectInWindow());
        std::optional<e2e::Window> dialog;
        ASSERT_TRUE(e2e::waitUntil(
            [&] {
                for (const e2e::Window& w : e2e::Window::all(display, *studio))
                    if (w.id() != main->id() && w.id() != chooser.id() && w.geometry().width > 1)
                        dialog = w;
                return dialog.has_value();
            },
            20));
        e2e::settle(0.5);
        const ui::Rect dialogRect = dialog->geometry();
        EXPECT_GT(dialogRect.left, studioRect.left) << "the folder dialog opens over the studio";
        EXPECT_GT(dialogRect.top, studioRect.top);
        ASSERT_TRUE(dialog->enterPath(folder.string()));
        ASSERT_TRUE(chooser.waitUntilGone());
    }

    e2e::Display display;
    e2e::RunDirectory run;
    std::unique_ptr<e2e::Program> studio;
    std::unique_ptr<e2e::Window> main;
    e2e::StudioMirror mirror;
};

TEST_F(StudioEndToEnd, OpensCentredAtItsSizeAndDropsTheQuickCommandList) {
    const ui::Rect placed = main->geometry();
    EXPECT_EQ(placed.width, 1000);
    EXPECT_EQ(placed.height, 550);
    EXPECT_EQ(placed.left, (1280 - 1000) / 2);
    EXPECT_EQ(placed.top, (800 - 550) / 2);

    const ui::Rect list = mirror.window.列表框1.rectInWindow();
    e2e::settle(0.5);
    const e2e::Picture before = main->picture();
    main->click(mirror.window.标签3.rectInWindow());
    e2e::settle();
    shot("quick-list");
    const e2e::Picture after = main->picture();
    int changed = 0;
    for (int y = list.top; y < list.top + list.height; ++y)
        for (int x = list.left; x < list.left + list.width; ++x)
            changed += before.at(x, y) != after.at(x, y);
    EXPECT_GT(changed, list.width * list.height / 10) << "the list shows over the panel";
}

TEST_F(StudioEndToEnd, TheSnapshotItemOfTheQuickListWorksEveryTimeItIsChosen) {
    ASSERT_TRUE(picturesInRun().empty());
    for (int time = 1; time <= 2; ++time) {
        main->click(mirror.window.标签3.rectInWindow());
        ASSERT_TRUE(e2e::waitUntil([&] { return showsList(mirror.window.列表框1.rectInWindow()); }, 10));
        if (time == 1)
            shot("quick-list-over-the-panel");
        // Row 5 lies over the game window's boxes of the panel: the list
        // must take the press.
        clickRow(mirror.window.列表框1, 5);
        ASSERT_TRUE(e2e::waitUntil([&] { return picturesInRun().size() == std::size_t(time); }, 10))
            << "snapshot " << time;
        e2e::settle(1.1); // the next snapshot's name has another second
    }
}

TEST_F(StudioEndToEnd, ObjectsPlacedFromTheToolboxAndEditedFromTheCanvasMenuAreSavedAndOpenAgain) {
    const fs::path project = run.path() / "game.txt";
    ASSERT_TRUE(base::writeWholeFile(base::systemPathFromNative(project.string()),
                                     "属性[r-o=o-m]设计[r-o=o-m]300[r-o=o-m]300[r-o=o-m]游戏\r\n"
                                     ".子程序.子程序.子程序.子程序"));
    openProject(project);
    shot("project-opened");

    // A sprite, a text, an edit box and a button from the toolbox, all at the
    // canvas origin.
    for (ui::Label* tool :
         {&mirror.window.标签8, &mirror.window.标签9, &mirror.window.标签16, &mirror.window.标签17}) {
        main->click(tool->rectInWindow());
        e2e::settle();
    }
    shot("placed");
    main->click(mirror.window.标签76.rectInWindow()); // 保存
    ASSERT_TRUE(e2e::waitForText(project, "按钮", 10))
        << base::readWholeFile(base::systemPathFromNative(project.string())).value_or("");
    std::vector<project::SceneObject> saved = objectsIn(project);
    ASSERT_EQ(saved.size(), 4u);
    EXPECT_TRUE(saved[0].name.starts_with("精灵"));
    EXPECT_TRUE(saved[1].name.starts_with("文字"));
    EXPECT_TRUE(saved[2].name.starts_with("编辑框"));
    EXPECT_TRUE(saved[3].name.starts_with("按钮"));

    // Select the button (on top at the origin), then 复制 twice and 删除 once
    // through the canvas menu, which opens at the pointer each time.
    const ui::Rect canvas = mirror.window.图片框4.rectInWindow();
    const ui::Point onObjects{canvas.left + 8, canvas.top + 8};
    main->clickAt(onObjects.x, onObjects.y);
    e2e::settle();
    mirror.ui.rightClick(mirror.window.图片框4, 8, 8);
    const ui::Rect menu = mirror.window.列表框2.rectInWindow();
    EXPECT_EQ(menu.left, onObjects.x) << "at the pointer";
    EXPECT_EQ(menu.top, onObjects.y);
    for (int item : {1, 1, 0}) {
        main->clickAt(onObjects.x, onObjects.y, e2e::rightButton);
        ASSERT_TRUE(e2e::waitUntil([&] { return showsList(menu); }, 10)) << "the menu opens";
        if (item == 1)
            shot("canvas-menu");
        clickRow(mirror.window.列表框2, item);
        ASSERT_TRUE(e2e::waitUntil([&] { return !showsList(menu); }, 10)) << "the menu closes";
    }
    main->click(mirror.window.标签76.rectInWindow());
    ASSERT_TRUE(e2e::waitUntil([&] { return objectsIn(project).size() == 5u; }, 10))
        << objectsIn(project).size() << " objects saved";

    // Quit with the caption's ×, start again, open the project: its objects
    // come back, and one more text is saved beside them.
    main->click(mirror.window.标签2.rectInWindow());
    ASSERT_EQ(studio->waitForExit(10), 0);
    studio = std::make_unique<e2e::Program>(display, run.path() / "QUILKIT4", run.path());
    main = std::make_unique<e2e::Window>(e2e::Window::find(display, *studio, "Quilmere游戏引擎"));
    e2e::settle(0.5);
    openProject(project);
    main->click(mirror.window.标签9.rectInWindow());
    e2e::settle();
    shot("reopened");
    main->click(mirror.window.标签76.rectInWindow());
    ASSERT_TRUE(e2e::waitUntil([&] { return objectsIn(project).size() == 6u; }, 10))
        << objectsIn(project).size() << " objects saved";
}

// A project made beforehand: a sprite, and an edit box whose text the event
// script writes to the debug log with every press.
fs::path writeGameProject(e2e::StudioMirror& mirror, const fs::path& folder) {
    const fs::path project = folder / "game.txt";
    const std::string path = base::systemPathFromNative(project.string());
    base::writeWholeFile(path, "属性[r-o=o-m]设计[r-o=o-m]300[r-o=o-m]300[r-o=o-m]游戏\r\n"
                               ".子程序.子程序.子程序.子程序");
    mirror.ui.answerFileDialog(path);
    mirror.ui.press("标签72");
    // The sprite's picture lies in the real studio's library, as if it had
    // placed it.
    base::setRunDirectory(base::systemPathFromNative(folder.string()));
    mirror.ui.press("标签8");
    base::setRunDirectory(mirror.runDirectory());
    mirror.ui.press("标签16");
    mirror.ui.advance(100); // a canvas redraw gives the objects their pictures' sizes
    mirror.state.sceneObjects[0].x = 10;
    mirror.state.sceneObjects[0].y = 10;
    mirror.state.sceneObjects[1].x = 100;
    mirror.state.sceneObjects[1].y = 100;
    mirror.state.windowSettings.title = "游戏窗口";
    mirror.state.windowSections[2] = "调试输出(取参数()＋“:”＋取标签文字(2))";
    mirror.ui.press("标签76");
    return project;
}

// The PC build from the quick list's 编译, into a folder the author picks;
// the player written there runs the game, and the author types into its
// edit box.
TEST_F(StudioEndToEnd, ThePcBuildRunsFromItsFolderAndTakesTheTyping) {
    using Fixture = StudioEndToEnd;
    const fs::path project = writeGameProject(mirror, run.path());
    const fs::path game = run.path() / "built";
    fs::create_directories(game);
    openProject(project);

    chooseBuildTarget(&publish::BuildTargetWindow::标签1, game); // PC
    ASSERT_TRUE(e2e::waitForFile(game / "GAME.exe", 20));
    ASSERT_TRUE(e2e::waitForText(game / u8"数据.date", "创建编辑框", 20));
    EXPECT_TRUE(e2e::waitForFile(game / u8"初始图片.bmp", 10)) << "the sprite's picture";
    e2e::settle(0.5);
    shot("built");

    e2e::Program player(display, game / "GAME.exe", game);
    e2e::Window window = e2e::Window::find(display, player, "游戏窗口");
    e2e::settle(0.5);
    window.clickAt(110, 105); // the edit box: its overlay opens with the keys
    e2e::settle(0.3);
    window.type("abc");
    e2e::settle(0.3);
    e2e::keepShot(window, "game-typed");
    window.clickAt(20, 20); // the sprite: the typed text is stored first
    ASSERT_TRUE(e2e::waitForText(game / u8"调试.txt", "按下精灵1:编辑框abc", 10))
        << base::readWholeFile(base::systemPathFromNative((game / u8"调试.txt").string()))
               .value_or("no log")
        << base::readWholeFile(base::systemPathFromNative((game / u8"数据.date").string())).value_or("");
    e2e::keepShot(window, "game");
}

// The property panel's boxes edit the object selected on the canvas.
TEST_F(StudioEndToEnd, ThePanelsBoxesEditTheObjectSelectedOnTheCanvas) {
    const fs::path project = writeGameProject(mirror, run.path());
    openProject(project);
    const ui::Rect canvas = mirror.window.图片框4.rectInWindow();
    main->clickAt(canvas.left + 20, canvas.top + 20); // the sprite at 10, 10
    e2e::settle();
    mirror.ui.pressAt(mirror.window.图片框4, 20, 20);
    ASSERT_TRUE(mirror.window.外形框4.visible());

    main->click(mirror.window.编辑框2.rectInWindow()); // 左边
    main->key("ctrl+a");
    main->type("77");
    e2e::settle();
    shot("panel-edited");

    main->click(mirror.window.标签76.rectInWindow()); // 保存
    ASSERT_TRUE(e2e::waitUntil(
        [&] {
            const std::vector<project::SceneObject> saved = objectsIn(project);
            return !saved.empty() && saved[0].x == 77;
        },
        10));
}

// The web export from the chooser's 网页, opened in Chromium on the display.
TEST_F(StudioEndToEnd, TheWebExportOpensInChromium) {
    const fs::path project = writeGameProject(mirror, run.path());
    const fs::path pages = run.path() / "web";
    fs::create_directories(pages);
    openProject(project);
    chooseBuildTarget(&publish::BuildTargetWindow::标签3, pages); // 网页
    ASSERT_TRUE(e2e::waitForFile(pages / "main.html", 20));
    main->click(mirror.window.标签2.rectInWindow()); // the page alone on the screen
    ASSERT_EQ(studio->waitForExit(10), 0);

    e2e::Environment browserEnvironment{{"HOME", run.path().string()}};
    std::vector<std::string> arguments{"--no-first-run", "--no-default-browser-check",
                                       "--disable-gpu", "--user-data-dir=" + (run.path() / "chromium").string(),
                                       "--window-position=0,0", "--window-size=640,480",
                                       "--app=file://" + (pages / "main.html").string()};
    if (::geteuid() == 0)
        arguments.insert(arguments.begin(), "--no-sandbox"); // Chromium's sandbox cannot run as root
    e2e::Program browser(display, "/usr/bin/chromium", run.path(), browserEnvironment, arguments);
    std::optional<e2e::Window> page;
    ASSERT_TRUE(e2e::waitUntil(
        [&] {
            // The browser's own window, not the screen-wide helpers it makes.
            for (const e2e::Window& w : e2e::Window::all(display, browser))
                if (w.geometry().width > 200 && w.geometry().width <= 640)
                    page = w;
            return page.has_value();
        },
        60));
    // The page shows its game canvas, black, on the page's white.
    ASSERT_TRUE(e2e::waitUntil(
        [&] {
            const e2e::Picture picture = page->picture();
            const ui::Rect all{0, 0, picture.width, picture.height};
            return picture.count(0x000000, all) > 10000 && picture.count(0xFFFFFF, all) > 10000;
        },
        30));
    e2e::keepShot(*page, "web-page");
}

} // namespace
