// The studio's shell as a user meets it: a first project made in the
// new-project dialog (blank, and from each game template the studio ships),
// run from the menu strip while the studio goes on drawing, the game played
// with the keyboard and its log shown when it ends.
#include "e2e/desktop.h"
#include "e2e/studio_mirror.h"

#include "shell/new_project_window.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>

namespace {

namespace fs = std::filesystem;
namespace ui = platform::ui;

std::u8string u8path(const std::string& ascii) {
    return std::u8string(ascii.begin(), ascii.end());
}

class ShellEndToEnd : public ::testing::Test {
  protected:
    void SetUp() override {
        studio = std::make_unique<e2e::Program>(display, run.path() / "QUILKIT4", run.path());
        main = std::make_unique<e2e::Window>(
            e2e::Window::find(display, *studio, "Quilmere游戏引擎"));
        e2e::settle(0.5);
    }

    // Opens the dialog from the menu strip, types the location, chooses
    // item `item` of the template list with the keyboard and confirms.
    void createProject(const fs::path& location, int item, const std::string& shotName = "") {
        main->click(mirror.window.标签71.rectInWindow());
        e2e::Window dialog = e2e::Window::find(display, *studio, "新建项目");
        e2e::settle();
        if (!shotName.empty())
            e2e::keepShot(dialog, shotName);
        dialog.click(form.编辑框2.rectInWindow());
        dialog.type(location.string());
        const ui::Rect list = form.列表框1.rectInWindow();
        dialog.clickAt(list.left + 60, list.top + 8); // the first row
        for (int down = 0; down < item; ++down)
            dialog.key("Down");
        dialog.click(form.按钮1.rectInWindow());
        ASSERT_TRUE(e2e::waitForFile(location, 10)) << location;
        ASSERT_TRUE(e2e::waitUntil([&] { return !dialog.visible(); }, 10));
        e2e::settle();
    }

    fs::path debugFolder() const {
        return run.path() / "tep" / (std::u8string(u8"调试") + u8path(std::to_string(studio->pid())));
    }

    // The game the debug run started: the player whose folder is the run's.
    int gamePid() const {
        for (const auto& entry : fs::directory_iterator("/proc")) {
            std::error_code error;
            const fs::path cwd = fs::read_symlink(entry.path() / "cwd", error);
            if (!error && cwd == debugFolder())
                return std::stoi(entry.path().filename().string());
        }
        return -1;
    }

    static int changedPixels(const e2e::Picture& a, const e2e::Picture& b) {
        int changed = 0;
        for (int y = 0; y < std::min(a.height, b.height); ++y)
            for (int x = 0; x < std::min(a.width, b.width); ++x)
                changed += (a.at(x, y) & 0xFFFFFF) != (b.at(x, y) & 0xFFFFFF);
        return changed;
    }

    e2e::Display display;
    e2e::RunDirectory run;
    std::unique_ptr<e2e::Program> studio;
    std::unique_ptr<e2e::Window> main;
    e2e::StudioMirror mirror;
    shell::NewProjectWindow form{mirror.app};
};

TEST_F(ShellEndToEnd, ABlankProjectFromTheStartPageIsTheSkeleton) {
    e2e::keepShot(*main, "start-page");
    main->click(mirror.window.标签80.rectInWindow());
    e2e::Window dialog = e2e::Window::find(display, *studio, "新建项目");
    e2e::settle();
    e2e::keepShot(dialog, "new-project-dialog");
    const fs::path location = run.path() / "blank.level";
    dialog.click(form.编辑框2.rectInWindow());
    dialog.type(location.string());
    const ui::Rect list = form.列表框1.rectInWindow();
    dialog.clickAt(list.left + 60, list.top + 8);
    dialog.click(form.按钮1.rectInWindow());
    ASSERT_TRUE(e2e::waitForFile(location, 10));
    std::ifstream file(location, std::ios::binary);
    const std::string written((std::istreambuf_iterator<char>(file)), {});
    EXPECT_EQ(written, shell::blankProjectSkeleton);
    EXPECT_TRUE(e2e::waitUntil([&] { return !dialog.visible(); }, 10));
}

TEST_F(ShellEndToEnd, EachShippedTemplateMakesAGameThatRunsWhileTheStudioDraws) {
    struct Case {
        const char* name;
        int item; // in the list: the blank project, 射击.zip, 跳跃.zip
        const char* title;
        const char* started;
        const char* played; // what the game logs once it has been played
        const char* key;
        double held; // seconds
    };
    for (const Case& c : {Case{"jump", 2, "跳跃", "跳跃游戏开始", nullptr, "Right", 0.8},
                          Case{"shoot", 1, "射击", "射击游戏开始", "击中敌机，得分1", "space", 0.05}}) {
        SCOPED_TRACE(c.name);
        const fs::path location = run.path() / (std::string(c.name) + ".level");
        createProject(location, c.item, std::string("new-project-") + c.name);
        // The template's pictures went into the resource library.
        EXPECT_TRUE(fs::exists(run.path() / "lib" / (std::string(c.title) == "跳跃"
                                                         ? u8"跳跃玩家.bmp"
                                                         : u8"射击飞船.bmp")));

        main->click(mirror.window.标签73.rectInWindow()); // 运行
        const fs::path log = debugFolder() / u8"调试.txt";
        ASSERT_TRUE(e2e::waitForText(log, c.started, 30));
        const int pid = gamePid();
        ASSERT_GT(pid, 0);
        e2e::Window game = e2e::Window::find(display, pid, c.title, 20);
        e2e::settle(0.5);
        e2e::keepShot(game, std::string("game-") + c.name);

        // Played with the keyboard, the game moves.
        const e2e::Picture before = game.picture();
        game.focus();
        display.xdotool({"keydown", c.key});
        e2e::settle(c.held);
        display.xdotool({"keyup", c.key});
        e2e::settle(0.8);
        EXPECT_GT(changedPixels(before, game.picture()), 50);
        if (c.played != nullptr) {
            EXPECT_TRUE(e2e::waitForText(log, c.played, 20));
        }

        // The studio answers and repaints while the game is open: the output
        // pane folds up when its toggle is pressed.
        const e2e::Picture studioBefore = main->picture();
        main->click(mirror.window.标签37.rectInWindow());
        e2e::settle(0.5);
        e2e::keepShot(*main, std::string("studio-during-") + c.name);
        EXPECT_GT(changedPixels(studioBefore, main->picture()), 1000);
        main->click(mirror.window.标签37.rectInWindow());
        e2e::settle(0.3);

        // The game ends; the studio shows its log and clears its folder.
        ::kill(pid, SIGTERM);
        EXPECT_TRUE(e2e::waitUntil([&] { return !fs::exists(debugFolder()); }, 20));
        e2e::settle(0.5);
        e2e::keepShot(*main, std::string("studio-after-") + c.name);
        EXPECT_TRUE(studio->running());
    }
}

TEST_F(ShellEndToEnd, ACodeProjectFromTheShippedPackageReplacesTheStudioByTheCodeIde) {
    main->click(mirror.window.标签71.rectInWindow());
    e2e::Window dialog = e2e::Window::find(display, *studio, "新建项目");
    e2e::settle();
    const ui::Rect kinds = form.树型框1.rectInWindow();
    dialog.clickAt(kinds.left + 40, kinds.top + 8); // 最近
    dialog.key("Down");
    dialog.key("Down"); // lua
    e2e::settle();
    const ui::Rect list = form.列表框1.rectInWindow();
    dialog.clickAt(list.left + 60, list.top + 8); // the shipped package
    e2e::keepShot(dialog, "new-project-lua");
    const fs::path location = run.path() / "game.lua";
    dialog.click(form.编辑框2.rectInWindow());
    dialog.type(location.string());
    dialog.click(form.按钮1.rectInWindow());
    ASSERT_TRUE(e2e::waitForFile(location, 10));
    e2e::Window ide = e2e::Window::find(display, *studio, "代码编辑器");
    EXPECT_TRUE(e2e::waitUntil([&] { return !main->visible(); }, 10));
    e2e::settle(0.5);
    e2e::keepShot(ide, "code-ide");
    std::ifstream file(location, std::ios::binary);
    const std::string written((std::istreambuf_iterator<char>(file)), {});
    EXPECT_TRUE(written.ends_with("|opl|Lua程序")) << written;
    EXPECT_TRUE(studio->running());
}

} // namespace
