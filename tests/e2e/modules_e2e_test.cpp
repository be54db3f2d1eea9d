// The help window, the module editor and the shipped modules through the real
// studio on an X display, and the game built from what was placed there run
// by the real player.
#include "e2e/desktop.h"
#include "e2e/studio_mirror.h"

#include "base/animation_pack.h"
#include "base/text.h"
#include "publish/pc_build.h"
#include "publish/solid_bmp.h"
#include "designer/image_picker_window.h"
#include "editing/module_editor_window.h"
#include "editing/script_editor_window.h"
#include "shell/quick_commands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <set>
#include <stdexcept>

namespace {

namespace fs = std::filesystem;
namespace ui = platform::ui;

class ModulesEndToEnd : public ::testing::Test {
  protected:
    void startStudio() {
        studio = std::make_unique<e2e::Program>(display, run.path() / "QUILKIT4", run.path());
        main = std::make_unique<e2e::Window>(
            e2e::Window::find(display, *studio, "Quilmere游戏引擎"));
        e2e::settle(0.5);
    }
    // The centre of item `index` of a list or tree in `area` of `window`,
    // once at least `shown` items show.
    ui::Point lineOf(const e2e::Window& window, ui::Rect area, int index, int shown) {
        std::vector<int> lines;
        e2e::waitUntil(
            [&] {
                lines = textLines(window.picture(), area);
                return static_cast<int>(lines.size()) >= shown;
            },
            10);
        EXPECT_GT(static_cast<int>(lines.size()), index);
        return {area.left + 30, index < static_cast<int>(lines.size()) ? lines[index] : area.top};
    }
    // The window that opens over the others, an input box say.
    e2e::Window newWindow(const std::vector<const e2e::Window*>& known) {
        std::optional<e2e::Window> found;
        e2e::waitUntil(
            [&] {
                for (const e2e::Window& w : e2e::Window::all(display, *studio)) {
                    bool old = false;
                    for (const e2e::Window* k : known)
                        old = old || k->id() == w.id();
                    if (!old && w.visible())
                        found = w;
                }
                return found.has_value();
            },
            10);
        if (!found)
            throw std::runtime_error("no new window showed");
        return *found;
    }
    // Answers a box that has just opened with `text` and Enter. A box still
    // settling in a busy desktop may drop the first keys, and a file name's
    // completion list takes the first Enter, so Enter comes again and then
    // the whole answer while the box stays open.
    bool answer(const e2e::Window& box, const std::string& text) {
        for (int attempt = 0; attempt < 4; ++attempt) {
            e2e::settle(0.5);
            box.focus();
            box.key("ctrl+a");
            box.type(text);
            e2e::settle(0.3);
            for (int enter = 0; enter < 2; ++enter) {
                box.key("Return");
                if (gone(box, 2))
                    return true;
            }
        }
        return false;
    }
    // A closed window no longer exists, so it is looked for among the
    // program's windows rather than asked about.
    bool gone(const e2e::Window& window, double seconds = 10) {
        return e2e::waitUntil(
            [&] {
                for (const e2e::Window& shown : e2e::Window::all(display, *studio))
                    if (shown.id() == window.id())
                        return false;
                return true;
            },
            seconds);
    }

    e2e::Display display;
    e2e::RunDirectory run;
    e2e::StudioMirror mirror;
    std::unique_ptr<e2e::Program> studio;
    std::unique_ptr<e2e::Window> main;
};

TEST_F(ModulesEndToEnd, HelpAndModuleEditorFromTheMenuStripAndTheQuickCommands) {
    startStudio();
    main->click(mirror.window.标签75.rectInWindow());
    e2e::Window help = e2e::Window::find(display, *studio, "帮助");
    EXPECT_TRUE(e2e::waitUntil([&] { return textLines(help.picture(), {4, 4, 300, 200}).size() > 5; },
                               10))
        << "the help text shows";
    e2e::keepShot(help, "help-window");
    help.close();
    ASSERT_TRUE(gone(help));

    // J.模块 of the quick-command list: a new module, its code edited and saved.
    main->click(mirror.window.标签3.rectInWindow());
    e2e::settle();
    e2e::keepShot(*main, "quick-command-list");
    const ui::Point modulesItem = lineOf(*main, mirror.window.列表框1.rectInWindow(), 6, 8);
    main->clickAt(modulesItem.x, modulesItem.y);
    e2e::Window editor = e2e::Window::find(display, *studio, "模块编辑器");
    e2e::settle(0.5);
    platform::headless::HeadlessBackend formUi;
    ui::Application formApp{formUi};
    editing::ModuleEditorWindow form(formApp);
    editor.click(form.按钮1.rectInWindow());
    ASSERT_TRUE(answer(newWindow({main.get(), &editor}), "创建星星"));
    const fs::path star = run.path() / u8"模块" / u8"创建星星";
    ASSERT_TRUE(e2e::waitForText(star, "信息框(参数1)[mk-125]参数1", 10));

    const ui::Rect modules = form.列表框1.rectInWindow();
    const ui::Point third = lineOf(editor, modules, 2, 3);
    EXPECT_EQ(textLines(editor.picture(), modules).size(), 3u) << "创建动画, 创建进度条, 创建星星";
    editor.clickAt(third.x, third.y);
    e2e::settle();
    EXPECT_TRUE(e2e::waitUntil([&] { return !textLines(editor.picture(), form.编辑框1.rectInWindow()).empty(); }, 10))
        << "the new module's code shows";
    editor.click(form.编辑框1.rectInWindow());
    editor.key("ctrl+a");
    editor.type("x=1+2");
    e2e::settle();
    // Leaving the box for 保存 turns the marks into the script's own.
    editor.click(form.按钮3.rectInWindow());
    ASSERT_TRUE(e2e::waitForText(star, "x＝1＋2[mk-125]参数1", 10));
    e2e::keepShot(editor, "module-editor");
    // An edit left unsaved is asked about when the editor closes; Enter
    // takes the first answer, 是, which saves it.
    editor.click(form.编辑框1.rectInWindow());
    editor.key("ctrl+End");
    editor.type("z");
    e2e::settle();
    editor.close();
    const e2e::Window question = newWindow({main.get(), &editor});
    e2e::settle(0.5);
    question.focus();
    question.key("Return");
    ASSERT_TRUE(gone(editor));
    EXPECT_TRUE(e2e::waitForText(star, "x＝1＋2z[mk-125]参数1", 10)) << e2e::fileBytes(star);

    // The toolbox offers the new module beside the shipped ones.
    e2e::settle(0.5);
    e2e::writeFileBytes(fs::path(base::nativePath(base::runDirectory())) / u8"模块" / u8"创建星星", "");
    shell::rebuildModuleToolbox(mirror.studio);
    ASSERT_EQ(mirror.state.moduleButtons.size(), 3u);
    const ui::Rect starTool = mirror.state.moduleButtons[2]->rectInWindow();
    e2e::keepShot(*main, "toolbox-after-editor");
    EXPECT_TRUE(e2e::waitUntil([&] { return textLines(main->picture(), starTool).size() == 1u; }, 10))
        << "the 星星 button shows";
}

// A project opened from the recent list: an animation and a progress bar
// placed from the toolbox, a command inserted from the script editor's tree,
// the project saved; the game built from the saved project animates in the
// real player and runs the inserted command.
TEST_F(ModulesEndToEnd, PlacedModuleObjectsWorkInTheBuiltGame) {
    const fs::path lib = run.path() / "lib";
    const std::vector<std::string> frames{solidBmp(8, 8, 255, 0, 0), solidBmp(8, 8, 0, 255, 0),
                                          solidBmp(8, 8, 0, 0, 255)};
    // A pack beside the studio, to be chosen for the animation, and a picture
    // in the library for the bar.
    ASSERT_TRUE(base::writeAnimationPack(base::joinPath(run.systemPath(), "bird"), frames));
    e2e::writeFileBytes(lib / u8"血条.bmp", solidBmp(8, 4, 0, 200, 0));
    const std::string project = base::joinPath(run.systemPath(), "作品/游戏.txt");
    const std::string projectText =
        "属性[r-o=o-m]模块游戏[r-o=o-m]300[r-o=o-m]300[r-o=o-m]模块游戏.子程序.子程序.子程序.子程序";
    e2e::writeFileBytes(run.path() / u8"作品" / u8"游戏.txt", projectText);
    e2e::writeFileBytes(run.path() / "notes.i", project + "fas[]wfd");
    startStudio();

    main->doubleClickAt(mirror.window.列表框7.rectInWindow().left + 40,
                        mirror.window.列表框7.rectInWindow().top + 9);
    e2e::settle(1);
    // The mirror opens the same project and gets the same input on its
    // canvas and toolbox, so that it lays out its panel as the studio does.
    const std::string mirrorProject = base::joinPath(base::runDirectory(), "游戏.txt");
    base::writeWholeFile(mirrorProject, projectText);
    mirror.state.projectFilePath = mirror.state.currentWindowPath = mirrorProject;
    project::loadWindowFile(mirror.studio, mirrorProject, false);
    shell::showOpenedProject(mirror.studio);
    const ui::Rect canvas = mirror.window.图片框14.rectInWindow();
    const auto pressCanvas = [&](int x, int y) {
        main->clickAt(canvas.left + x, canvas.top + y);
        mirror.ui.leftDown(mirror.window.图片框4, x, y);
        mirror.ui.leftUp(mirror.window.图片框4, x, y);
        mirror.ui.advance(60);
        e2e::settle();
    };
    const auto pressTool = [&](int module) {
        main->click(mirror.state.moduleButtons.at(module)->rectInWindow());
        mirror.ui.press(*mirror.state.moduleButtons.at(module));
        mirror.ui.advance(60);
        e2e::settle(0.3);
    };

    // The animation: placed, selected, its pack chosen in the file dialog
    // that a double click on the special property opens.
    pressCanvas(20, 20);
    pressTool(0);
    pressCanvas(25, 25);
    main->doubleClick(mirror.window.编辑框4.rectInWindow());
    // The file dialog by its title: a slow studio may show an untitled helper
    // window of the screen's size first.
    ASSERT_TRUE(e2e::Window::another(display, *studio, *main).enterPath("bird"));
    ASSERT_TRUE(e2e::waitForFile(lib / "bird.bmp", 10)) << "the pack's first frame previews";

    // The progress bar: its picture picked from the library, half full.
    pressCanvas(20, 150);
    pressTool(1);
    pressCanvas(25, 155);
    main->doubleClick(mirror.window.编辑框4.rectInWindow());
    e2e::Window picker = e2e::Window::find(display, *studio, "图片");
    {
        const std::string mirrorRun = base::runDirectory();
        base::setRunDirectory(run.systemPath());
        const std::vector<std::string> pictures = designer::libraryFileNames();
        base::setRunDirectory(mirrorRun);
        const auto at = std::find(pictures.begin(), pictures.end(), "血条.bmp");
        ASSERT_NE(at, pictures.end());
        platform::headless::HeadlessBackend pickerUi;
        ui::Application pickerApp{pickerUi};
        designer::ImagePickerWindow pickerForm(pickerApp);
        const ui::Point item = lineOf(picker, pickerForm.列表框1.rectInWindow(),
                                      static_cast<int>(at - pictures.begin()),
                                      static_cast<int>(pictures.size()));
        picker.doubleClickAt(item.x, item.y);
    }
    ASSERT_TRUE(gone(picker));
    main->click(mirror.window.编辑框12.rectInWindow());
    main->key("ctrl+a");
    main->type("50");
    e2e::settle(0.5);
    e2e::keepShot(*main, "placed-module-objects");

    // 调试输出 from the command tree, its argument typed in, stored by a
    // press on the section tree.
    main->click(mirror.window.图片框12.rectInWindow());
    e2e::Window scripts = e2e::Window::find(display, *studio, "脚本");
    e2e::settle(0.5);
    platform::headless::HeadlessBackend formUi;
    ui::Application formApp{formUi};
    editing::ScriptEditorWindow form(formApp);
    const e2e::Picture opened = scripts.picture();
    // Left of the tree's scroll bar, whose handle would read as a line.
    ui::Rect commands = shownAt(opened, form.组合框1.rectInWindow());
    commands.width -= 20;
    const ui::Point debugOutput = lineOf(scripts, commands, 14, 20);
    scripts.clickAt(debugOutput.x, debugOutput.y);
    e2e::settle();
    scripts.click(shownAt(opened, form.编辑框1.rectInWindow()));
    scripts.key("ctrl+End");
    scripts.key("Left");
    scripts.type("动画1");
    const ui::Point startUp = lineOf(scripts, shownAt(opened, form.列表框1.rectInWindow()), 1, 4);
    scripts.clickAt(startUp.x, startUp.y);
    e2e::settle();
    e2e::keepShot(scripts, "script-editor-command");
    scripts.close();
    ASSERT_TRUE(gone(scripts));

    main->click(mirror.window.标签76.rectInWindow());
    const fs::path saved = run.path() / u8"作品" / u8"游戏.txt";
    ASSERT_TRUE(e2e::waitForText(saved, "创建进度条", 10));
    const std::string file = e2e::fileBytes(saved);
    EXPECT_NE(file.find("[r-o=o-m]创建动画[r-o=o-m]动画1"), std::string::npos) << file;
    EXPECT_NE(file.find("[r-o=o-m]创建进度条[r-o=o-m]进度条2"), std::string::npos) << file;
    EXPECT_NE(file.find(".子程序调试输出(动画1).子程序"), std::string::npos) << file;

    EXPECT_NE(file.find("拓展[r-o=o-m]bird[r-o=o-m]"), std::string::npos) << file;
    EXPECT_NE(file.find("拓展[r-o=o-m]血条.bmp[r-o=o-m]"), std::string::npos) << file;

    // The saved project built as the PC build writes it.
    project::StudioState state;
    project::MainWindow window{mirror.app};
    project::Studio builder{mirror.app, state, window, {}};
    project::bindWindowFileOperations(builder);
    publish::bindScriptOperations(builder);
    base::setRunDirectory(run.systemPath());
    state.projectFilePath = state.currentWindowPath = project;
    project::loadWindowFile(builder, project, false);
    ASSERT_EQ(state.sceneObjects.size(), 2u);
    EXPECT_EQ(state.sceneObjects[1].extraParam, "50");
    const fs::path gameFolder = run.path() / u8"游戏";
    fs::create_directories(gameFolder);
    publish::buildGameFolder(builder, base::systemPathFromNative(gameFolder.string()));
    base::setRunDirectory("");
    ASSERT_TRUE(fs::exists(gameFolder / "GAME.exe"));

    e2e::Program game(display, gameFolder / "GAME.exe", gameFolder);
    e2e::Window gameWindow = e2e::Window::find(display, game, "模块游戏");
    const project::SceneObject bird = state.sceneObjects[0];
    const project::SceneObject bar = state.sceneObjects[1];
    const auto birdAt = [&] {
        return gameWindow.picture().at(bird.x + bird.width / 2, bird.y + bird.height / 2) & 0xFFFFFF;
    };
    ASSERT_TRUE(e2e::waitUntil([&] { return birdAt() != 0; }, 10)) << "the game draws";
    std::set<std::uint32_t> birdColours;
    for (int look = 0; look < 12; ++look) {
        e2e::settle(0.1);
        birdColours.insert(birdAt());
    }
    e2e::keepShot(gameWindow, "game-with-module-objects");
    EXPECT_GE(birdColours.size(), 2u) << "the animation steps through its frames";
    for (std::uint32_t colour : birdColours)
        EXPECT_TRUE(colour == 0xFF0000 || colour == 0x00FF00 || colour == 0x0000FF) << colour;
    const e2e::Picture last = gameWindow.picture();
    const int half = bar.width / 2;
    EXPECT_EQ(last.count(0x00C800, {bar.x, bar.y, bar.width, bar.height}), half * bar.height)
        << "the bar is drawn over half its width";
    gameWindow.close();
    ASSERT_TRUE(game.waitForExit(10).has_value());
    EXPECT_NE(e2e::fileBytes(gameFolder / u8"调试.txt").find("*  1"), std::string::npos)
        << "the inserted command ran";
}

} // namespace
