// A project designed with the studio's own operations and saved by its
// serializer is exported as web pages with the installed command templates
// and modules; headless Chromium loads main.html and its screenshot shows
// what the page's canvas drew, and Chromium under an X server is pressed on
// with xdotool as a player would, its console log read for errors.
#include "publish/web_export.h"

#include "base/animation_pack.h"
#include "base/encoding.h"
#include "base/files.h"
#include "base/text.h"
#include "publish/solid_bmp.h"
#include "e2e/chromium_shot.h"
#include "platform/headless/headless.h"
#include "platform/image/image.h"
#include "player/game/program_runner.h"
#include "player/game/x_server.h"
#include "project/open_save.h"
#include "project/scene_objects.h"
#include "project/scratch_run_directory.h"
#include "project/window_file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <unistd.h>

namespace {

using e2e::Picture;
using e2e::Pixel;
using e2e::chromiumProgram;

class WebExportEndToEnd : public ScratchRunDirectory {
  protected:
    void SetUp() override {
        ScratchRunDirectory::SetUp();
        window.open();
        project::bindWindowFileOperations(studio);
        // The installed templates, as the studio finds them in its run directory.
        std::filesystem::copy(std::filesystem::path(QUILKIT_TEST_SOURCE_DIR) / "assets/run/js",
                              native_ / "js");
    }
    void name(std::string objectName) { state.sceneObjects.back().name = std::move(objectName); }
    // The size the canvas gives a new object once it has drawn its picture.
    void size(int width, int height) {
        state.sceneObjects.back().width = width;
        state.sceneObjects.back().height = height;
    }

    platform::headless::HeadlessBackend ui;
    platform::ui::Application app{ui};
    project::StudioState state;
    project::MainWindow window{app};
    project::Studio studio{app, state, window, {}};
};

TEST_F(WebExportEndToEnd, ChromiumDrawsTheExportedObjectsOnTheCanvas) {
    ASSERT_FALSE(e2e::chromiumProgram().empty()) << "chromium is not installed (scripts/deps.sh)";
    for (const char* folder : {"lib", "作品", "web"})
        base::createFolder(inRun(folder));
    write(inRun("lib/红块.bmp"), solidBmp(30, 40, 255, 0, 0));
    write(inRun("lib/绿_块.bmp"), solidBmp(20, 20, 0, 255, 0));
    write(inRun("lib/按钮.bmp"), solidBmp(50, 24, 0, 0, 255));

    state.projectFilePath = state.currentWindowPath = inRun("作品/游戏.txt");
    state.windowSettings = {"游戏", "网页游戏", 300, 300};
    project::addSpriteObject(state, "红块.bmp", 10, 20);
    name("精灵1");
    size(30, 40);
    project::addSpriteObject(state, "绿_块.bmp", 100, 30);
    name("精灵2");
    size(20, 20);
    project::addSpriteObject(state, "按钮.bmp", 150, 150);
    project::setObjectTextStyle(state, 3, "开始", 16777215, "宋体", 9);
    name("按钮1");
    size(50, 24);
    project::addTextObject(state, "你好", 255, "宋体", 30, 20, 200);
    name("文字1");
    state.sceneObjects.back().width = 120;
    state.sceneObjects.back().height = 50;
    // The start-up script runs in the page as in the player: 精灵2 moves
    // right by a sum (＋ would join the texts "10" and "190"), the text
    // changes colour.
    state.windowSections[1] =
        "移动精灵(精灵2,加(取精灵左边(精灵1),190),30)\r\n置文字颜色(文字1,16711680)\r\n"
        "变量 新规则\r\n新规则＝创建精灵(“绿_块.bmp”,250,250,0,0,20,20)";
    ASSERT_TRUE(project::saveCurrentWindow(studio, true));

    const std::string folder = inRun("web");
    publish::exportWebFolder(studio, folder);
    ASSERT_TRUE(base::fileExists(base::joinPath(folder, "main.html")));
    ASSERT_TRUE(base::fileExists(base::joinPath(folder, "绿块.png")));

    const std::string native = base::nativePath(folder);
    const std::optional<std::string> bmp =
        e2e::shootPage(native + "/main.html", native + "/shot", native_.string() + "/profile");
    ASSERT_TRUE(bmp) << "chromium drew no picture of the page";
    const Picture picture(*bmp);
    ASSERT_GE(picture.width(), 320);
    ASSERT_GE(picture.height(), 320);

    // The canvas sits in the body's 8-pixel margin.
    const auto canvas = [&](int x, int y) { return picture.at(8 + x, 8 + y); };
    EXPECT_EQ(canvas(5, 5), (Pixel{0, 0, 0})) << "the canvas is filled black";
    EXPECT_EQ(canvas(25, 40), (Pixel{255, 0, 0})) << "精灵1";
    EXPECT_EQ(canvas(39, 59), (Pixel{255, 0, 0})) << "精灵1's last pixel";
    EXPECT_EQ(canvas(41, 40), (Pixel{0, 0, 0})) << "right of 精灵1";
    EXPECT_EQ(canvas(210, 40), (Pixel{0, 255, 0})) << "精灵2, from its cleaned image name";
    EXPECT_EQ(canvas(110, 40), (Pixel{0, 0, 0})) << "精灵2 moved away by the start-up script";
    EXPECT_EQ(canvas(152, 152), (Pixel{0, 0, 255})) << "按钮1's picture";
    EXPECT_EQ(canvas(260, 260), (Pixel{0, 255, 0})) << "the sprite the script made, 则 in its name";
    // 文字1 is drawn in blue (16711680 is blue in the studio's colour order).
    int blueTextPixels = 0;
    for (int y = 200; y < 250; ++y)
        for (int x = 20; x < 140; ++x) {
            const Pixel p = canvas(x, y);
            blueTextPixels += p.blue > 128 && p.red < 64 && p.green < 64;
        }
    EXPECT_GT(blueTextPixels, 20) << "文字1";
}

// Texts with quotes, backslashes, "</script>" and Chinese in every field an
// author fills: the pages must still run and show them as typed.
class PressedPage : public WebExportEndToEnd {
  protected:
    void SetUp() override {
        WebExportEndToEnd::SetUp();
        std::filesystem::copy(std::filesystem::path(QUILKIT_TEST_SOURCE_DIR) / "assets/run" /
                                  std::filesystem::path(u8"模块"),
                              native_ / std::filesystem::path(u8"模块"));
        for (const char* folder : {"lib", "作品", "web"})
            base::createFolder(inRun(folder));
        write(inRun("lib/红\"块.bmp"), solidBmp(30, 40, 255, 0, 0));
        write(inRun("lib/绿_块.bmp"), solidBmp(20, 20, 0, 255, 0));
        write(inRun("lib/按钮.bmp"), solidBmp(50, 24, 0, 0, 255));
        write(inRun("lib/黄块.bmp"), solidBmp(10, 10, 255, 255, 0));
        write(inRun("lib/血条.bmp"), solidBmp(8, 4, 200, 0, 200));
        write(inRun("lib/白块.bmp"), solidBmp(10, 10, 255, 255, 255));
        state.subWindowNames = {"关卡"};
        // An animation object's pack and its preview frame, as the designer
        // keeps them in the library.
        const std::vector<std::string> frames = {solidBmp(4, 4, 0, 255, 255),
                                                 solidBmp(4, 4, 255, 128, 0)};
        ASSERT_TRUE(base::writeAnimationPack(inRun("lib/飞鸟"), frames));
        write(inRun("lib/飞鸟.bmp"), frames[0]);

        state.projectFilePath = state.currentWindowPath = inRun("作品/游戏.txt");
        state.windowSettings = {"游戏", title, 300, 300};
        // Sized as the designer sizes a sprite from its picture: the player
        // presses an object inside its size.
        project::addSpriteObject(state, "红\"块.bmp", 10, 20);
        name("精灵1");
        size(30, 40);
        project::addSpriteObject(state, "绿_块.bmp", 100, 30);
        name("精灵2");
        size(20, 20);
        project::addSpriteObject(state, "按钮.bmp", 150, 150);
        project::setObjectTextStyle(state, 3, "开\"始\\", 16777215, "宋\"体\\", 9);
        state.sceneObjects.back().width = 50;
        state.sceneObjects.back().height = 24;
        name("按钮1");
        project::addTextObject(state, "你好\"\\</script>", 255, "宋体", 30, 20, 200);
        state.sceneObjects.back().width = 120;
        state.sceneObjects.back().height = 50;
        name("文字1");
        project::addSpriteObject(state, "黄块.bmp", 10, 100);
        name("精灵3");
        size(10, 10);
        extension("动画1", "创建动画", "飞鸟", 220, 20, 40, 30, "0");
        extension("进度条1", "创建进度条", "血条.bmp", 10, 270, 120, 10, "25");
        // Green with a magenta rim, keyed by magenta, over 精灵1.
        write(inRun("lib/环.bmp"), patternBmp(12, 12, [](int x, int y) {
                  const bool rim = x < 3 || y < 3 || x >= 9 || y >= 9;
                  return rim ? std::array<unsigned char, 3>{255, 0, 255}
                             : std::array<unsigned char, 3>{0, 255, 0};
              }));
        project::addSpriteObject(state, "环.bmp", 15, 25);
        name("精灵4");
        size(12, 12);
        state.sceneObjects.back().keyColour = 16711935;
        state.windowSections[1] =
            "移动精灵(精灵2,加(取精灵左边(精灵1),190),30)\r\n窗1＝载入窗口(“关卡”,200,200)";
        // The event script as the script editor writes press branches.
        state.windowSections[2] =
            "判断(取参数()＝“按下精灵”＋精灵1)\r\n则\r\n移动精灵(精灵2,200,100)\r\n否则\r\n结束判断\r\n"
            "判断(取参数()＝“按下精灵”＋按钮1)\r\n则\r\n置文字颜色(文字1,16711680)\r\n"
            "置精灵文字(文字1,“按下了\"好\"\\</script>”)\r\n否则\r\n结束判断";
        // The timer section walks 精灵3 to the right until it reaches 100.
        state.windowSections[3] = "判断(取精灵左边(精灵3)＜100)\r\n则\r\n精灵左移(精灵3,5,0)\r\n结束判断";
        ASSERT_TRUE(project::saveCurrentWindow(studio, true));
        // Written after the save, which commits the listed sub-windows. A
        // sub-window loaded into the page: a press on its sprite hides 精灵1
        // and moves it, and it is drawn at its new place as the player draws
        // hidden objects.
        write(inRun("关卡"),
              "创建精灵[r-o=o-m]白块.bmp[r-o=o-m]10[r-o=o-m]10[r-o=o-m]精灵9[r-o=o-m]0[r-o=o-m]0"
              "[r-o=o-m]10[r-o=o-m]10.子程序.子程序判断(取参数()＝“按下精灵”＋精灵9)\r\n则\r\n"
              "显示精灵(精灵1,0)\r\n移动精灵(精灵1,10,60)\r\n否则\r\n结束判断.子程序.子程序");
        publish::exportWebFolder(studio, inRun("web"));
    }
    void size(int width, int height) {
        state.sceneObjects.back().width = width;
        state.sceneObjects.back().height = height;
    }
    void extension(const std::string& objectName, const std::string& command,
                   const std::string& resource, int x, int y, int w, int h, const std::string& extra) {
        project::addTextObject(state, resource, 0, "宋体", 9, x, y);
        project::SceneObject& o = state.sceneObjects.back();
        o.imagePath = "拓展";
        o.fontOrCommand = command;
        o.extraParam = extra;
        o.width = w;
        o.height = h;
        name(objectName);
    }

    const std::string title = "他说\"好\"\\ </script><b>";
};

TEST_F(PressedPage, PressesRunTheEventScriptAndTheTimerSectionRunsWithoutAConsoleError) {
    const std::string chromium = chromiumProgram();
    ASSERT_FALSE(chromium.empty()) << "chromium is not installed (scripts/deps.sh)";
    if (::access("/usr/bin/Xvfb", X_OK) != 0 || ::access("/usr/bin/xdotool", X_OK) != 0 ||
        ::access("/usr/bin/import", X_OK) != 0)
        GTEST_SKIP() << "Xvfb, xdotool and imagemagick are needed";
    using player::game::testing::outputOf;
    using player::game::testing::waitUntil;
    player::game::testing::XServer x;
    ASSERT_TRUE(x.ready());
    const std::string web = base::nativePath(inRun("web"));
    const std::string log = native_.string() + "/chromium.log";
    std::vector<std::string> arguments = {
        "--test-type", "--no-first-run", "--disable-gpu", "--disable-background-networking",
        "--disable-component-update", "--disable-sync", "--enable-logging", "--log-file=" + log,
        "--user-data-dir=" + native_.string() + "/profile", "--window-position=0,0",
        "--window-size=420,420", "--app=file://" + web + "/main.html"};
    if (::geteuid() == 0)
        arguments.insert(arguments.begin(), "--no-sandbox");
    player::game::testing::RunningProgram browser(chromium, arguments, web,
                                                  {{"DISPLAY", x.display()}});

    // The app window has no bar above the page: the canvas sits in the
    // body's 8-pixel margin at the window's corner, and the window at the
    // screen's.
    const std::string shotPath = base::joinPath(inRun("web"), "shot.png");
    const std::string bmpPath = base::joinPath(inRun("web"), "shot.bmp");
    Picture shot("");
    std::string window = "root";
    const auto screenshot = [&] {
        outputOf({"env", "DISPLAY=" + x.display(), "import", "-window", window,
                  base::nativePath(shotPath)});
        platform::image::convertToBmp(shotPath, bmpPath);
        shot = Picture(read(bmpPath));
        return shot.width() > 0;
    };
    const auto canvas = [&](int cx, int cy) { return shot.at(8 + cx, 8 + cy); };
    const auto shows = [&](int cx, int cy, Pixel p) {
        return waitUntil([&] { return screenshot() && canvas(cx, cy) == p; }, 30);
    };
    ASSERT_TRUE(shows(25, 40, {255, 0, 0})) << "the page did not draw 精灵1";
    EXPECT_EQ(canvas(16, 26), (Pixel{255, 0, 0})) << "精灵4's keyed rim shows 精灵1";
    EXPECT_EQ(canvas(21, 31), (Pixel{0, 255, 0})) << "精灵4's middle";
    const std::optional<std::string> found =
        x.xdotool({"search", "--sync", "--onlyvisible", "--name", base::gbkToUtf8("他说")});
    ASSERT_TRUE(found && !found->empty());
    const std::string id = base::splitText(*found, "\n")[0];
    window = id;
    // The title as typed: the page's <title> took it as text.
    const std::optional<std::string> windowName = x.xdotool({"getwindowname", id});
    ASSERT_TRUE(windowName);
    EXPECT_EQ(base::utf8ToGbk(base::replaceAll(*windowName, "\n", "")), title);

    EXPECT_TRUE(shows(210, 40, {0, 255, 0})) << "the start-up script moved 精灵2";
    // The timer section walked 精灵3 to 100 and stopped it there.
    EXPECT_TRUE(shows(105, 105, {255, 255, 0})) << "精灵3 after the timer section";
    EXPECT_EQ(canvas(15, 105), (Pixel{0, 0, 0}));
    EXPECT_EQ(canvas(115, 105), (Pixel{0, 0, 0}));
    // The progress bar is its picture cut to 25% of 120 pixels.
    EXPECT_EQ(canvas(12, 275), (Pixel{200, 0, 200}));
    EXPECT_EQ(canvas(38, 275), (Pixel{200, 0, 200}));
    EXPECT_EQ(canvas(42, 275), (Pixel{0, 0, 0}));
    // The animation steps through its pack's frames.
    bool cyan = false, orange = false;
    waitUntil(
        [&] {
            screenshot();
            cyan = cyan || canvas(240, 35) == Pixel{0, 255, 255};
            orange = orange || canvas(240, 35) == Pixel{255, 128, 0};
            return cyan && orange;
        },
        30);
    EXPECT_TRUE(cyan && orange) << "动画1 showed both frames";

    // A first press only gives the window the focus; on empty canvas it
    // runs the event script without a hit.
    ASSERT_TRUE(x.xdotool({"mousemove", "--sync", "290", "60", "click", "1"}));
    ASSERT_TRUE(x.xdotool({"windowfocus", "--sync", id}));
    // A press on 精灵1 moves 精灵2 through the event script.
    ASSERT_TRUE(x.xdotool({"mousemove", "--sync", "33", "48", "click", "1"}));
    EXPECT_TRUE(shows(210, 110, {0, 255, 0})) << "the press on 精灵1 moved 精灵2";
    EXPECT_EQ(canvas(210, 40), (Pixel{0, 0, 0}));
    // A press on the loaded window's sprite, at its place in the page, runs
    // that window's event script.
    EXPECT_EQ(canvas(215, 215), (Pixel{255, 255, 255})) << "精灵9 of the loaded window";
    ASSERT_TRUE(x.xdotool({"mousemove", "--sync", "223", "223", "click", "1"}));
    EXPECT_TRUE(shows(25, 80, {255, 0, 0})) << "the press on 精灵9 moved the hidden 精灵1";
    EXPECT_EQ(canvas(25, 40), (Pixel{0, 0, 0}));
    // A press on the button turns the text blue and changes it.
    const auto blueTextPixels = [&] {
        int count = 0;
        for (int cy = 200; cy < 250; ++cy)
            for (int cx = 20; cx < 300; ++cx) {
                const Pixel p = canvas(cx, cy);
                count += p.blue > 128 && p.red < 64 && p.green < 64;
            }
        return count;
    };
    screenshot();
    EXPECT_EQ(blueTextPixels(), 0);
    ASSERT_TRUE(x.xdotool({"mousemove", "--sync", "183", "170", "click", "1"}));
    EXPECT_TRUE(waitUntil([&] { return screenshot() && blueTextPixels() > 20; }, 30))
        << "the press on 按钮1 turned 文字1 blue";
    // Kept beside the test for a look.
    const std::string here = std::filesystem::current_path().string();
    base::copyFile(shotPath, base::systemPathFromNative(here + "/web_export_pressed.png"));
    base::copyFile(base::joinPath(inRun("web"), "main.html"),
                   base::systemPathFromNative(here + "/web_export_pressed.html"));

    const std::string consoleLines = read(base::systemPathFromNative(log));
    EXPECT_EQ(consoleLines.find(":CONSOLE"), std::string::npos) << consoleLines;
}

} // namespace
