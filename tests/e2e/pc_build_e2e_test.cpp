// A project of a main window and two sub-windows, one of them with unsaved
// edits, built into a game folder; the player written there runs it
// without a display and logs what its scripts saw.
#include "build/pc_build.h"

#include "base/files.h"
#include "base/text.h"
#include "build/folder_listing.h"
#include "build/pc_build_fixture.h"
#include "player/game/program_runner.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// A 24-bit BMP of `width` x `height` grey pixels.
std::string bmp(int width, int height) {
    const int row = (width * 3 + 3) / 4 * 4;
    const int size = 54 + row * height;
    std::string b(static_cast<std::size_t>(size), '\0');
    auto put = [&b](int at, int value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            b[static_cast<std::size_t>(at + i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    b[0] = 'B';
    b[1] = 'M';
    put(2, size, 4);
    put(10, 54, 4);
    put(14, 40, 4);
    put(18, width, 4);
    put(22, height, 4);
    put(26, 1, 2);
    put(28, 24, 2);
    put(34, row * height, 4);
    for (int i = 54; i < size; ++i)
        b[static_cast<std::size_t>(i)] = static_cast<char>(0x80);
    return b;
}

class PcBuildEndToEnd : public PcBuildFixture {
  protected:
    void SetUp() override {
        PcBuildFixture::SetUp();
        // The engine script of each window, by the title its file gives it.
        studio.operations.buildWindowScript = [this](bool withEngineLine) {
            window.编辑框5.appendText("\r\n正在编译组件中..");
            const project::WindowSettings& w = state.windowSettings;
            std::string engineLine = "创建引擎(“" + w.title + "”," + std::to_string(w.height) +
                                     "," + std::to_string(w.width) + ")\r\n";
            return (withEngineLine ? engineLine : "") + scripts.at(w.title);
        };
    }

    std::map<std::string, std::string> scripts;
};

TEST_F(PcBuildEndToEnd, TheBuiltGameRunsItsWindowsStartUpScriptsOverTheDesignedObjects) {
    for (const char* folder : {"lib", "资源", "模块"})
        base::createFolder(inRun(folder));
    write(inRun("lib/初始图片.bmp"), bmp(4, 3));
    write(inRun("lib/按钮.bmp"), bmp(6, 2));
    write(inRun("资源/说明.txt"), "游戏说明");
    // An extension object's creation command: a module that names the object.
    write(inRun("模块/创建标记.txt"),
          "返回(名＋“@”＋横)[mk-125]名[mk-125]横[mk-125]纵[mk-125]宽[mk-125]高[mk-125]参");

    scripts["主窗口"] = "变量 精灵1\r\n变量 文字1\r\n变量 按钮1\r\n变量 标记1\r\n"
                        "精灵1＝创建精灵(“初始图片.bmp”,10,20,1,0,0,0)\r\n"
                        "文字1＝创建文字(“你好”,255,“微软雅黑”,9,0,0,0,0,0,0)\r\n"
                        "按钮1＝创建按钮(“按钮.bmp”,30,40,“开始”,0,“微软雅黑”,9,0,0,0,0)\r\n"
                        "标记1＝创建标记(“飞鸟”,5,6,0,0,0)"
                        ".子程序调试输出(“主窗口”＋取精灵数())\r\n"
                        "调试输出(取标签文字(文字1)＋取图片宽(“初始图片.bmp”)＋标记1)\r\n"
                        "变量 子\r\n子＝载入窗口(“关卡A”,0,0)\r\n"
                        "调试输出(“载入”＋子＋“后”＋取精灵数()＋取精灵左边(4))\r\n结束"
                        ".子程序.子程序.子程序";
    scripts["关卡A"] = "\r\n.子程序调试输出(“没有保存的修改不见了”).子程序.子程序.子程序";
    scripts["关卡A改"] =
        "变量 按钮2\r\n按钮2＝创建按钮(“按钮.bmp”,1,2,“关卡”,0,“宋体”,9,0,0,0,0)"
        ".子程序调试输出(“关卡A改”＋取标签文字(按钮2)＋取精灵数()＋取图片宽(“按钮.bmp”))"
        ".子程序.子程序.子程序";
    scripts["关卡B"] = "\r\n.子程序调试输出(“关卡B不该运行”).子程序.子程序.子程序";

    state.windowSettings.height = 300;
    state.windowSettings.width = 400;
    openProjectFile(windowWith("主窗口", {inRun("lib/初始图片.bmp"), "拓展", inRun("lib/按钮.bmp")},
                               {"关卡A", "关卡B"}, {inRun("资源/说明.txt")}));
    write(inRun("关卡A"), windowWith("关卡A", {inRun("lib/按钮.bmp")}));
    write(inRun("关卡B"), windowWith("关卡B", {}));
    // 关卡A is edited and left unsaved: its edits are only in its working copy.
    window.列表框5.setCurrentIndex(1);
    project::switchDesignedWindow(studio);
    state.windowSettings.title = "关卡A改";
    window.列表框5.setCurrentIndex(0);
    project::switchDesignedWindow(studio);
    ASSERT_EQ(state.windowSettings.title, "主窗口");

    const std::string folder = inRun("游戏");
    base::createFolder(folder);
    build::buildGameFolder(studio, folder);

    EXPECT_EQ(namesIn(folder), sortedNames({"GAME.exe", "关卡A", "关卡B", "初始图片.bmp",
                                            "按钮.bmp", "数据.date", "模块/", "说明.txt"}));
    EXPECT_EQ(namesIn(base::joinPath(folder, "模块")), std::vector<std::string>{"创建标记"});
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
