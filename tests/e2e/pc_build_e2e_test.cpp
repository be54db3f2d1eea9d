// A project of a main window and two sub-windows, designed through the
// studio's own operations and saved by its serializer, with one sub-window
// left unsaved, built into a game folder; the player written there runs it
// without a display and logs what its scripts saw.
#include "publish/pc_build.h"

#include "base/files.h"
#include "base/text.h"
#include "publish/folder_listing.h"
#include "publish/solid_bmp.h"
#include "publish/window_script.h"
#include "platform/headless/headless.h"
#include "player/game/program_runner.h"
#include "project/open_save.h"
#include "project/scene_objects.h"
#include "project/scratch_run_directory.h"
#include "project/window_file.h"
#include "project/window_list.h"
#include "project/working_copies.h"

#include <gtest/gtest.h>

namespace {

// A 24-bit BMP of `width` x `height` grey pixels.
std::string bmp(int width, int height) { return solidBmp(width, height, 0x80, 0x80, 0x80); }

class PcBuildEndToEnd : public ScratchRunDirectory {
  protected:
    void SetUp() override {
        ScratchRunDirectory::SetUp();
        window.open();
        project::bindWindowFileOperations(studio);
        publish::bindScriptOperations(studio);
    }

    void name(std::string objectName) { state.sceneObjects.back().name = std::move(objectName); }
    void edit(int windowListItem) {
        project::refreshWindowList(studio);
        window.列表框5.setCurrentIndex(windowListItem);
        project::switchDesignedWindow(studio);
    }

    platform::headless::HeadlessBackend ui;
    platform::ui::Application app{ui};
    project::StudioState state;
    project::MainWindow window{app};
    project::Studio studio{app, state, window, {}};
};

TEST_F(PcBuildEndToEnd, TheBuiltGameRunsItsWindowsStartUpScriptsOverTheDesignedObjects) {
    for (const char* folder : {"lib", "资源", "模块", "作品"})
        base::createFolder(inRun(folder));
    write(inRun("lib/初始图片.bmp"), bmp(4, 3));
    write(inRun("lib/按钮.bmp"), bmp(6, 2));
    write(inRun("资源/说明.txt"), "游戏说明");
    // The extension object's creation command: a module that names the object.
    write(inRun("模块/创建标记.txt"),
          "返回(名＋“@”＋横)[mk-125]名[mk-125]横[mk-125]纵[mk-125]宽[mk-125]高[mk-125]参");

    // The main window: a sprite, a text, a button and an extension object.
    state.projectFilePath = state.currentWindowPath = inRun("作品/游戏.txt");
    state.windowSettings = {"游戏", "主窗口", 300, 400};
    project::addSpriteObject(state, "初始图片.bmp", 10, 20);
    name("精灵1");
    project::addTextObject(state, "你好", 255, "微软雅黑", 9, 0, 0);
    name("文字1");
    project::addSpriteObject(state, "按钮.bmp", 30, 40);
    project::setObjectTextStyle(state, 3, "开始", 0, "微软雅黑", 9);
    name("按钮1");
    project::addTextObject(state, "飞鸟.bmp", 16777215, "微软雅黑", 9, 5, 6);
    state.sceneObjects.back().imagePath = "拓展";
    state.sceneObjects.back().fontOrCommand = "创建标记";
    state.sceneObjects.back().extraParam = "0";
    name("标记1");
    state.windowSections[1] = "调试输出(“主窗口”＋取精灵数())\r\n"
                              "调试输出(取标签文字(文字1)＋取图片宽(“初始图片.bmp”)＋标记1)\r\n"
                              "变量 子\r\n子＝载入窗口(“关卡A”,0,0)\r\n"
                              "调试输出(“载入”＋子＋“后”＋取精灵数()＋取精灵左边(4))\r\n结束";
    state.resourcePaths = {inRun("资源\\说明.txt")};
    for (const char* sub : {"关卡A", "关卡B"}) {
        ASSERT_TRUE(project::createWindowFile(studio, sub));
        state.subWindowNames.push_back(sub);
    }
    ASSERT_TRUE(project::saveCurrentWindow(studio, true));

    // 关卡A: a button, saved with one start-up script, then edited again and
    // left unsaved; 关卡B: a text, saved.
    edit(1);
    project::addSpriteObject(state, "按钮.bmp", 1, 2);
    project::setObjectTextStyle(state, 1, "关卡", 0, "宋体", 9);
    name("按钮2");
    state.windowSections[1] = "调试输出(“没有保存的修改不见了”)";
    ASSERT_TRUE(project::saveCurrentWindow(studio, true));
    state.windowSections[1] =
        "调试输出(“关卡A改”＋取标签文字(按钮2)＋取精灵数()＋取图片宽(“按钮.bmp”))";
    edit(2);
    project::addTextObject(state, "乙", 0, "宋体", 9, 0, 0);
    name("文字2");
    state.windowSections[1] = "调试输出(“关卡B不该运行”)";
    ASSERT_TRUE(project::saveCurrentWindow(studio, true));
    edit(1);
    edit(0); // 关卡A's edits are now only in its working copy
    ASSERT_EQ(state.windowSettings.title, "主窗口");
    ASSERT_TRUE(base::fileExists(project::workingCopyPath(inRun("关卡A"))));

    const std::string folder = inRun("游戏");
    base::createFolder(folder);
    publish::buildGameFolder(studio, folder);

    EXPECT_EQ(namesIn(folder), sortedNames({"GAME.exe", "关卡A", "关卡B", "初始图片.bmp",
                                            "按钮.bmp", "数据.date", "模块/", "说明.txt"}));
    EXPECT_EQ(namesIn(base::joinPath(folder, "模块")), std::vector<std::string>{"创建标记"});
    EXPECT_TRUE(read(base::joinPath(folder, "数据.date"))
                    .starts_with("创建引擎(“主窗口”,300,400)\r\n变量 精灵1\r\n"));
    const auto built = base::readWholeFile(base::systemPathFromNative(GAME_PROGRAM));
    ASSERT_TRUE(built);
    ASSERT_TRUE(read(base::joinPath(folder, "GAME.exe")) == *built)
        << "GAME.exe is not the built player";

    const std::string native = base::nativePath(folder);
    player::game::testing::RunningProgram game(native + "/GAME.exe", {}, native,
                                               {{"QT_QPA_PLATFORM", "offscreen"}});
    ASSERT_EQ(game.waitFor(60), 0);
    std::vector<std::string> log =
        base::splitText(read(base::joinPath(folder, "调试.txt")), "\r\n*  ");
    ASSERT_FALSE(log.empty());
    log.erase(log.begin());
    EXPECT_EQ(log,
              (std::vector<std::string>{"主窗口3", "你好4飞鸟@5", "关卡A改关卡46", "载入1后41"}));
}

} // namespace
