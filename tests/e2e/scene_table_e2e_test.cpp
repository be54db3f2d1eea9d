// A table of scenes designed with the studio's own operations (overlapping
// sprites with key colours, texts, buttons, edit boxes of several colours, a
// progress bar, pictures named only by the scripts), each built for PC and
// exported as web pages. The real player draws the scene in its window and
// takes that window's picture; headless Chromium draws the page; the two
// pictures must agree.
//
// Tolerance: every pixel outside the boxes that hold text must be the same
// in both pictures, exactly. Inside a text box the glyphs come from two
// text engines, so there only the ink is compared: the pixels within 64 of
// the text colour in each channel must be as many in the page as in the
// game within a factor of 1.6, and the box around them must lie within 3
// pixels of the game's on every side. The edges of a turned sprite are
// compared as a text's ink is; a blended sprite's pixels within 2 in each
// channel, since a blend rounds its fractions.
#include "publish/pc_build.h"
#include "publish/web_export.h"
#include "publish/window_script.h"

#include "base/encoding.h"
#include "base/files.h"
#include "base/text.h"
#include "publish/solid_bmp.h"
#include "e2e/chromium_shot.h"
#include "platform/headless/headless.h"
#include "platform/image/image.h"
#include "player/game/program_runner.h"
#include "project/open_save.h"
#include "project/scene_objects.h"
#include "project/project_fixture.h"
#include "project/window_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <sstream>

namespace {

using e2e::Picture;
using e2e::Pixel;

constexpr std::int32_t red = 255, green = 65280, blue = 16711680, white = 16777215,
                       yellow = 65535, magenta = 16711935;
// The key colour that puts an object opaque, stretched, without a key.
constexpr std::int32_t opaqueKey = -16777216;

struct TextBox {
    int x, y, w, h;
    Pixel ink;
    // A box of a blended object instead: every pixel within 2 of the game's
    // in each channel, for the two ways of rounding a blend.
    bool blended = false;
};

struct Scene {
    std::string name;
    // Designs the scene into the window being edited and gives the boxes
    // that hold text.
    std::function<std::vector<TextBox>()> design;
    // The picture files the built game and the pages must hold.
    std::vector<std::string> gameFiles;
    std::vector<std::string> pageFiles;
    // The window file of the sub-window 关卡, when the scene has one.
    std::string subWindow = {};
    // The window's size once the scripts have run, when they set one.
    int width = 0, height = 0;
};

Pixel pixelOf(std::int32_t colour) {
    return {colour & 255, (colour >> 8) & 255, (colour >> 16) & 255};
}

class SceneTable : public ProjectFixture {
  protected:
    void SetUp() override {
        ProjectFixture::SetUp();
        window.open();
        publish::bindScriptOperations(studio);
        const std::filesystem::path assets = std::filesystem::path(QUILKIT_TEST_SOURCE_DIR) / "assets/run";
        std::filesystem::copy(assets / "js", native_ / "js");
        std::filesystem::copy(assets / std::filesystem::path(u8"模块"),
                              native_ / std::filesystem::path(u8"模块"));
        base::createFolder(inRun("lib"));
        const auto rgb = [](int r, int g, int b) { return std::array<unsigned char, 3>{
                                                       static_cast<unsigned char>(r),
                                                       static_cast<unsigned char>(g),
                                                       static_cast<unsigned char>(b)}; };
        write(inRun("lib/红.bmp"), solidBmp(60, 60, 255, 0, 0));
        // Green with a magenta rim and a magenta hole, the key colour's.
        write(inRun("lib/环.bmp"), patternBmp(40, 40, [&](int x, int y) {
                  const bool key = x < 8 || y < 8 || (x >= 16 && x < 24 && y >= 16 && y < 24);
                  return key ? rgb(255, 0, 255) : rgb(0, 255, 0);
              }));
        // Yellow with magenta corners; only a script names it.
        write(inRun("lib/星.bmp"), patternBmp(30, 30, [&](int x, int y) {
                  return x + y < 10 || (29 - x) + (29 - y) < 10 ? rgb(255, 0, 255) : rgb(255, 255, 0);
              }));
        write(inRun("lib/钮.bmp"), solidBmp(80, 30, 0, 0, 255));
        write(inRun("lib/小钮.bmp"), solidBmp(40, 12, 0, 0, 255));
        write(inRun("lib/血条.bmp"), solidBmp(100, 10, 200, 0, 200));
        // A PNG the author put in the library; only a script names it.
        write(inRun("lib/青块.bmp"), solidBmp(20, 20, 0, 255, 255));
        ASSERT_TRUE(platform::image::convertToPng24(inRun("lib/青块.bmp"), inRun("lib/青块.png"), false));
    }

    // Objects as the toolbox and the property panel leave them.
    void sprite(const std::string& name, const std::string& image, int x, int y, int w, int h,
                std::int32_t key) {
        project::addSpriteObject(state, image, x, y);
        finish(name, w, h).keyColour = key;
    }
    void button(const std::string& name, const std::string& image, int x, int y, int w, int h,
                const std::string& caption, std::int32_t colour, int size) {
        project::addSpriteObject(state, image, x, y);
        project::setObjectTextStyle(state, static_cast<int>(state.sceneObjects.size()), caption,
                                    colour, "微软雅黑", size);
        finish(name, w, h);
    }
    void text(const std::string& name, bool editBox, const std::string& words, std::int32_t colour,
              int size, int x, int y, int w, int h) {
        if (editBox)
            project::addEditBoxObject(state, words, colour, "微软雅黑", size, x, y);
        else
            project::addTextObject(state, words, colour, "微软雅黑", size, x, y);
        finish(name, w, h);
    }
    // A progress bar placed from the toolbox whose picture was chosen from
    // the library.
    void progressBar(const std::string& name, const std::string& picture, int x, int y, int w,
                     int h, const std::string& percent) {
        project::addTextObject(state, picture, white, "微软雅黑", 9, x, y);
        project::SceneObject& o = finish(name, w, h);
        o.imagePath = "拓展";
        o.fontOrCommand = "创建进度条";
        o.extraParam = percent;
    }
    project::SceneObject& finish(const std::string& name, int w, int h) {
        project::SceneObject& o = state.sceneObjects.back();
        o.name = name;
        o.width = w;
        o.height = h;
        o.collisionChoice = 1;
        return o;
    }

    // The game window's picture, taken by the game itself once it has drawn
    // some frames; the scene is left as designed.
    Picture gamePicture(const std::string& folder) {
        const std::string dataFile = base::joinPath(folder, "数据.date");
        std::vector<std::string> parts = base::splitGbkText(read(dataFile), ".子程序");
        if (parts.size() < 4)
            return Picture("");
        parts[0] += "\r\n变量 截图次数";
        parts[3] = "截图次数＝加(截图次数,1)\r\n判断(截图次数＝6)\r\n则\r\n截图()\r\n结束()\r\n结束判断\r\n" +
                   parts[3];
        std::string data = parts[0];
        for (std::size_t i = 1; i < parts.size(); ++i)
            data += ".子程序" + parts[i];
        write(dataFile, data);
        const std::string native = base::nativePath(folder);
        player::game::testing::RunningProgram game(native + "/GAME.exe", {}, native,
                                                   {{"QT_QPA_PLATFORM", "offscreen"}});
        if (game.waitFor(30) != 0)
            return Picture("");
        for (const auto& entry : std::filesystem::directory_iterator(native)) {
            const std::string file = entry.path().filename().string();
            if (file.size() > 8 && file.ends_with("game.png")) {
                const std::string bmp = base::joinPath(folder, "游戏画面.bmp");
                platform::image::convertToBmp(base::systemPathFromNative(entry.path().string()), bmp);
                return Picture(read(bmp));
            }
        }
        return Picture("");
    }
};

std::string describe(const Pixel& p) {
    std::ostringstream out;
    out << "rgb(" << p.red << "," << p.green << "," << p.blue << ")";
    return out.str();
}

struct Ink {
    int count = 0;
    int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
};

Ink inkIn(const std::function<Pixel(int, int)>& at, const TextBox& box) {
    Ink ink;
    for (int y = box.y; y < box.y + box.h; ++y)
        for (int x = box.x; x < box.x + box.w; ++x) {
            const Pixel p = at(x, y);
            if (std::abs(p.red - box.ink.red) > 64 || std::abs(p.green - box.ink.green) > 64 ||
                std::abs(p.blue - box.ink.blue) > 64)
                continue;
            ++ink.count;
            ink.left = std::min(ink.left, x);
            ink.top = std::min(ink.top, y);
            ink.right = std::max(ink.right, x);
            ink.bottom = std::max(ink.bottom, y);
        }
    return ink;
}

TEST_F(SceneTable, ThePageDrawsEverySceneAsTheGameDoesAndBothCarryItsPictures) {
    ASSERT_FALSE(e2e::chromiumProgram().empty()) << "chromium is not installed (scripts/deps.sh)";
    const std::vector<Scene> scenes = {
        {"精灵",
         [&] {
             sprite("精灵1", "红.bmp", 20, 20, 60, 60, magenta);
             // The rim and the hole show 精灵1 through them.
             sprite("精灵2", "环.bmp", 50, 50, 40, 40, magenta);
             sprite("精灵3", "环.bmp", 120, 20, 80, 60, magenta); // stretched
             sprite("精灵4", "环.bmp", 120, 100, 40, 40, 0);      // no key
             sprite("精灵5", "环.bmp", 20, 120, 50, 30, opaqueKey);
             sprite("精灵6", "红.bmp", 180, 120, 40, 40, magenta);
             // Turned about its centre and scaled to its width: its edges
             // are compared as a text's are.
             sprite("精灵7", "红.bmp", 150, 170, 40, 40, magenta);
             // Blended at its picture's size, over 精灵5 and the black.
             sprite("精灵8", "红.bmp", 30, 140, 40, 40, magenta);
             // A sprite the script makes over 精灵3, its corners keyed.
             state.windowSections[1] =
                 "变量 星星\r\n星星＝创建精灵(“星.bmp”,150,40,1,16711935,30,30)\r\n"
                 "置精灵图片(精灵6,“青块.png”)\r\n置精灵旋转(精灵7,45)\r\n置精灵透明度(精灵8,100)";
             return std::vector<TextBox>{{134, 156, 72, 64, pixelOf(red)},
                                         {30, 140, 60, 60, pixelOf(red), true}};
         },
         {"红.bmp", "环.bmp", "星.bmp", "青块.bmp", "青块.png"},
         {"红.png", "环.png", "星.png", "青块.png"}},
        {"文字",
         [&] {
             text("文字1", false, "你好世界", red, 12, 20, 20, 120, 30);
             text("编辑框1", true, "黑字看不见", 0, 9, 20, 70, 100, 24);
             text("编辑框2", true, "白字", white, 9, 20, 110, 100, 24);
             text("编辑框3", true, "绿字", green, 9, 20, 150, 100, 24);
             // Cut to its box.
             text("文字2", false, "很长很长的一行文字被截断", yellow, 9, 150, 20, 60, 20);
             // An edit box over a sprite lets the sprite show around its text.
             sprite("精灵1", "红.bmp", 150, 70, 60, 60, magenta);
             text("编辑框4", true, "红上", white, 9, 150, 80, 60, 24);
             // An empty text with the opaque key is a black box.
             text("文字3", false, "", red, 9, 155, 108, 30, 16);
             state.sceneObjects.back().keyColour = opaqueKey;
             // Texts the script makes are drawn in the boxes they are given.
             state.windowSections[1] =
                 "变量 分数\r\n分数＝创建文字(“分数100”,16777215,“微软雅黑”,9,20,190,0,0,80,20)\r\n"
                 "变量 框\r\n框＝创建编辑框(“框字”,65535,“微软雅黑”,9,120,190,0,0,80,24)";
             return std::vector<TextBox>{{20, 190, 80, 20, pixelOf(white)},
                                         {120, 190, 80, 24, pixelOf(yellow)},
                                         {20, 20, 120, 30, pixelOf(red)},
                                         {20, 70, 100, 24, pixelOf(0)},
                                         {20, 110, 100, 24, pixelOf(white)},
                                         {20, 150, 100, 24, pixelOf(green)},
                                         {150, 20, 60, 20, pixelOf(yellow)},
                                         {150, 80, 60, 24, pixelOf(white)}};
         },
         {"红.bmp"},
         {"红.png"}},
        {"按钮",
         [&] {
             button("按钮1", "钮.bmp", 20, 20, 80, 30, "开始游戏", white, 9);
             // The caption is placed on the small picture, then stretched
             // with it: its rows beyond the picture are cut.
             button("按钮2", "小钮.bmp", 20, 70, 80, 40, "开始", white, 9);
             button("按钮3", "钮.bmp", 120, 20, 80, 30, "确定", yellow, 12);
             progressBar("进度条1", "血条.bmp", 20, 140, 100, 10, "50");
             return std::vector<TextBox>{{20, 20, 80, 30, pixelOf(white)},
                                         {20, 70, 80, 40, pixelOf(white)},
                                         {120, 20, 80, 30, pixelOf(yellow)}};
         },
         {"钮.bmp", "小钮.bmp", "血条.bmp"},
         {"钮.png", "小钮.png", "血条.png"}},
        {"窗口",
         [&] {
             sprite("精灵1", "红.bmp", 20, 20, 60, 60, magenta);
             // The loaded window's sprite lies over 精灵1, its rim keyed.
             // The objects the scripts make are drawn in the order the game
             // made them, whatever the order of their lines: 星 over the
             // window's sprite, 后 over 先. 转 turns about its centre, at
             // the width it had when it was turned.
             state.windowSections[1] =
                 "变量 窗1\r\n窗1＝载入窗口(“关卡”,100,80)\r\n"
                 "变量 星\r\n星＝创建精灵(“星.bmp”,60,60,1,16711935,30,30)\r\n"
                 "变量 后\r\n变量 先\r\n判断(1＝2)\r\n则\r\n"
                 "后＝创建精灵(“星.bmp”,30,150,1,16711935,30,30)\r\n结束判断\r\n"
                 "先＝创建精灵(“红.bmp”,20,140,1,16711935,40,40)\r\n"
                 "后＝创建精灵(“星.bmp”,30,150,1,16711935,30,30)\r\n"
                 "变量 转\r\n转＝创建精灵(“红.bmp”,150,150,1,16711935,40,40)\r\n置精灵旋转(转,30)\r\n置精灵宽度(转,20)";
             return std::vector<TextBox>{{110, 90, 80, 20, pixelOf(white)},
                                         {134, 134, 72, 72, pixelOf(red)}};
         },
         {"红.bmp", "环.bmp", "星.bmp", "关卡"},
         {"红.png", "环.png", "星.png", "关卡.html"},
         "创建精灵[r-o=o-m]环.bmp[r-o=o-m]-50[r-o=o-m]-30[r-o=o-m]精灵9[r-o=o-m]1[r-o=o-m]16711935"
         "[r-o=o-m]40[r-o=o-m]40\r\n"
         "创建文字[r-o=o-m]关卡字[r-o=o-m]16777215[r-o=o-m]微软雅黑[r-o=o-m]9[r-o=o-m]10[r-o=o-m]10"
         "[r-o=o-m]文字9[r-o=o-m]1[r-o=o-m]0[r-o=o-m]80[r-o=o-m]20.子程序.子程序.子程序.子程序"},
        {"窗口大小",
         [&] {
             // The window shrinks to 160 × 150, the sprite's right part
             // goes out of it. The first scenes tell the game window's frame.
             sprite("精灵1", "红.bmp", 120, 40, 60, 60, magenta);
             state.windowSections[1] = "置窗口宽(160)\r\n置窗口高(150)";
             return std::vector<TextBox>{};
         },
         {"红.bmp"},
         {"红.png"},
         "",
         160,
         150},
    };

    std::optional<platform::ui::Size> frame;
    for (const Scene& scene : scenes) {
        SCOPED_TRACE(base::gbkToUtf8(scene.name));
        state.sceneObjects.clear();
        state.windowSections.assign(4, std::string());
        const std::string projectFolder = inRun(scene.name);
        base::createFolder(projectFolder);
        state.projectFilePath = state.currentWindowPath = base::joinPath(projectFolder, "游戏.txt");
        state.currentSubWindowPath.clear();
        state.subWindowNames.clear();
        if (!scene.subWindow.empty())
            state.subWindowNames = {"关卡"};
        state.windowSettings = {"游戏", "场景", 240, 240};
        const std::vector<TextBox> boxes = scene.design();
        ASSERT_TRUE(project::saveCurrentWindow(studio, true));
        // Written after the save, which commits the listed sub-windows.
        if (!scene.subWindow.empty())
            write(inRun("关卡"), scene.subWindow);

        const std::string game = base::joinPath(projectFolder, "游戏");
        const std::string web = base::joinPath(projectFolder, "网页");
        base::createFolder(game);
        base::createFolder(web);
        publish::buildGameFolder(studio, game);
        publish::exportWebFolder(studio, web);
        for (const std::string& file : scene.gameFiles)
            EXPECT_TRUE(base::fileExists(base::joinPath(game, file)))
                << "the game lacks " << base::gbkToUtf8(file);
        for (const std::string& file : scene.pageFiles)
            EXPECT_TRUE(base::fileExists(base::joinPath(web, file)))
                << "the pages lack " << base::gbkToUtf8(file);

        const Picture played = gamePicture(game);
        // The game's picture is its window's inside, the window's size less
        // its frame; a page has no frame, its canvas is the whole window.
        if (!frame) {
            frame = platform::ui::Size{240 - played.width(), 240 - played.height()};
            ASSERT_GE(frame->width, 0);
            ASSERT_GE(frame->height, 0);
        }
        int width = 220, height = 220;
        if (scene.width) {
            width = scene.width - frame->width;
            height = scene.height - frame->height;
            EXPECT_EQ(played.width(), width) << "the game's window has another width";
            EXPECT_EQ(played.height(), height) << "the game's window has another height";
        }
        ASSERT_GE(played.width(), width) << "the game took no picture of its window";
        ASSERT_GE(played.height(), height);
        const std::string native = base::nativePath(web);
        const std::string log = native + "/console.log";
        const std::optional<std::string> shot =
            e2e::shootPage(native + "/main.html", native + "/shot", native + "/profile", 1500, log);
        ASSERT_TRUE(shot) << "chromium drew no picture of the page";
        const Picture page(*shot);
        const auto inGame = [&](int x, int y) { return played.at(x, y); };
        const auto inPage = [&](int x, int y) { return page.at(8 + x, 8 + y); };

        const auto inTextBox = [&](int x, int y) {
            return std::any_of(boxes.begin(), boxes.end(), [&](const TextBox& b) {
                return x >= b.x && x < b.x + b.w && y >= b.y && y < b.y + b.h;
            });
        };
        int differing = 0;
        std::string firstDifferences;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                if (inTextBox(x, y) || inGame(x, y) == inPage(x, y))
                    continue;
                if (++differing <= 5)
                    firstDifferences += " (" + std::to_string(x) + "," + std::to_string(y) +
                                        "): game " + describe(inGame(x, y)) + ", page " +
                                        describe(inPage(x, y));
            }
        EXPECT_EQ(differing, 0) << "pixels outside the text boxes differ:" << firstDifferences;
        if (scene.width) {
            // The page's canvas ends where the game's window does: beyond
            // it lies the page's margin.
            const Pixel margin = page.at(2, 2);
            EXPECT_NE(inPage(scene.width - 1, 1), margin);
            EXPECT_EQ(inPage(scene.width, 1), margin) << "the canvas is wider than the window";
            EXPECT_NE(inPage(1, scene.height - 1), margin);
            EXPECT_EQ(inPage(1, scene.height), margin) << "the canvas is taller than the window";
        }
        for (const TextBox& box : boxes) {
            SCOPED_TRACE("text box at " + std::to_string(box.x) + "," + std::to_string(box.y));
            if (box.blended) {
                int far = 0;
                for (int y = box.y; y < box.y + box.h; ++y)
                    for (int x = box.x; x < box.x + box.w; ++x) {
                        const Pixel a = inGame(x, y), b = inPage(x, y);
                        far += std::abs(a.red - b.red) > 2 || std::abs(a.green - b.green) > 2 ||
                               std::abs(a.blue - b.blue) > 2;
                    }
                EXPECT_EQ(far, 0) << "blended pixels differ by more than 2";
                continue;
            }
            const Ink expected = inkIn(inGame, box);
            const Ink drawn = inkIn(inPage, box);
            ASSERT_GT(expected.count, 0);
            EXPECT_GE(drawn.count * 1.6, expected.count);
            EXPECT_LE(drawn.count, expected.count * 1.6);
            EXPECT_NEAR(drawn.left, expected.left, 3);
            EXPECT_NEAR(drawn.top, expected.top, 3);
            EXPECT_NEAR(drawn.right, expected.right, 3);
            EXPECT_NEAR(drawn.bottom, expected.bottom, 3);
        }
        std::string consoleLines = read(base::systemPathFromNative(log));
        EXPECT_EQ(consoleLines.find(":CONSOLE"), std::string::npos) << consoleLines;
        // Every page of the export opens as cleanly.
        for (const std::string& name : state.subWindowNames) {
            const std::string subLog = native + "/console-" + base::gbkToUtf8(name) + ".log";
            EXPECT_TRUE(e2e::shootPage(native + "/" + base::gbkToUtf8(name) + ".html",
                                       native + "/shot-sub", native + "/profile", 500, subLog));
            consoleLines = read(base::systemPathFromNative(subLog));
            EXPECT_EQ(consoleLines.find(":CONSOLE"), std::string::npos) << consoleLines;
        }
        // Kept beside the test for a look.
        const std::string here = std::filesystem::current_path().string() + "/scene_" +
                                 base::gbkToUtf8(scene.name);
        base::copyFile(base::joinPath(game, "游戏画面.bmp"), base::systemPathFromNative(here + "_game.bmp"));
        base::copyFile(base::joinPath(web, "shot.png"), base::systemPathFromNative(here + "_page.png"));
        base::copyFile(base::joinPath(web, "main.html"), base::systemPathFromNative(here + "_page.html"));
    }
}

} // namespace
