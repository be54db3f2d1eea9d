// The web export over the studio's real window files: one page per window,
// each from its working copy when it has one, with the images and resources
// beside it, and the author put back into the window they were editing.
#include "publish/web_export.h"

#include "base/encoding.h"
#include "base/files.h"
#include "base/text.h"
#include "publish/build_target_window.h"
#include "publish/folder_listing.h"
#include "publish/solid_bmp.h"
#include "platform/headless/headless.h"
#include "project/open_save.h"
#include "project/scene_objects.h"
#include "project/scratch_run_directory.h"
#include "project/window_file.h"
#include "project/window_list.h"
#include "project/working_copies.h"

#include <gtest/gtest.h>

namespace {

class WebExport : public ScratchRunDirectory {
  protected:
    void SetUp() override {
        ScratchRunDirectory::SetUp();
        window.open();
        project::bindWindowFileOperations(studio);
        for (const char* folder : {"lib", "资源", "作品", "网页"})
            base::createFolder(inRun(folder));
        state.projectFilePath = state.currentWindowPath = inRun("作品/游戏.txt");
        state.windowSettings = {"游戏", "主窗口", 300, 400};
        folder = inRun("网页");
        // The runtime the pages run their scripts with, as installed.
        base::createFolder(inRun("js"));
        write(inRun("js/游戏运行.js"), "var 游戏;");
    }

    void name(std::string objectName) { state.sceneObjects.back().name = std::move(objectName); }
    void edit(int windowListItem) {
        project::refreshWindowList(studio);
        window.列表框5.setCurrentIndex(windowListItem);
        project::switchDesignedWindow(studio);
    }
    std::string page(std::string_view file) { return read(base::joinPath(folder, file)); }

    platform::headless::HeadlessBackend ui;
    platform::ui::Application app{ui};
    project::StudioState state;
    project::MainWindow window{app};
    project::Studio studio{app, state, window, {}};
    std::string folder;
};

TEST_F(WebExport, AProjectWithoutSubWindowsGivesMainHtmlItsImagesAndResources) {
    // The library keeps the PNG the author chose beside the BMP made of it.
    write(inRun("lib/a_b-c.bmp"), solidBmp(2, 2, 0, 0, 255));
    write(inRun("lib/a_b-c.png"), "the author's png");
    write(inRun("lib/蓝.bmp"), solidBmp(3, 2, 0, 0, 255));
    write(inRun("资源/说明.txt"), "notes");
    project::addSpriteObject(state, "a_b-c.bmp", 10, 20);
    name("精灵1");
    project::addSpriteObject(state, "蓝.bmp", 0, 0);
    name("精灵2");
    project::addTextObject(state, "你好", 255, "微软雅黑", 9, 0, 0);
    name("文字1");
    project::addTextObject(state, "飞鸟", 0, "微软雅黑", 9, 5, 6);
    state.sceneObjects.back().imagePath = "拓展";
    state.sceneObjects.back().fontOrCommand = "创建标记";
    name("标记1");
    state.resourcePaths = {inRun("资源\\说明.txt")};
    ASSERT_TRUE(project::saveCurrentWindow(studio, true));

    publish::exportWebFolder(studio, folder);

    EXPECT_EQ(namesIn(folder), sortedNames({"main.html", "abc.png", "蓝.png", "说明.txt", "游戏运行.js"}));
    EXPECT_EQ(page("abc.png"), "the author's png");
    EXPECT_TRUE(page("蓝.png").starts_with("\x89PNG"));
    EXPECT_EQ(page("说明.txt"), "notes");
    const std::string html = page("main.html");
    EXPECT_NE(html.find("<title>主窗口</title>"), std::string::npos);
    EXPECT_NE(html.find("精灵1.src=\"abc.png\"\r\n精灵2.src=\"蓝.png\"\r\n文字1=\"你好\""),
              std::string::npos);
    EXPECT_EQ(state.currentSubWindowPath, "");
    EXPECT_EQ(state.windowSettings.title, "主窗口");
    EXPECT_EQ(state.sceneObjects.size(), 4u);
}

TEST_F(WebExport, EverySubWindowGetsItsOwnPageFromItsWorkingCopy) {
    write(inRun("lib/初始图片.bmp"), solidBmp(2, 2, 255, 0, 0));
    write(inRun("资源/说明.txt"), "notes");
    project::addSpriteObject(state, "初始图片.bmp", 10, 20);
    name("主精灵");
    state.sceneObjects.back().collisionChoice = 0;
    state.resourcePaths = {inRun("资源/说明.txt")};
    for (const char* sub : {"关卡A", "关卡B"}) {
        ASSERT_TRUE(project::createWindowFile(studio, sub));
        state.subWindowNames.push_back(sub);
    }
    ASSERT_TRUE(project::saveCurrentWindow(studio, true));
    // A foreign project file can list a name that would leave the folder.
    state.subWindowNames.push_back("../外面");

    edit(1);
    project::addSpriteObject(state, "初始图片.bmp", 1, 2);
    name("甲精灵");
    state.windowSettings.title = "关卡A改";
    edit(2);
    project::addTextObject(state, "乙", 0, "宋体", 9, 0, 0);
    name("乙文字");
    ASSERT_TRUE(project::saveCurrentWindow(studio, true));
    edit(1); // 关卡A's edits are only in its working copy, and it is being edited

    publish::exportWebFolder(studio, folder);

    EXPECT_EQ(namesIn(folder),
              sortedNames({"main.html", "关卡A.html", "关卡B.html", "初始图片.png", "说明.txt", "游戏运行.js"}));
    EXPECT_FALSE(base::fileExists(inRun("外面.html")));
    EXPECT_EQ(window.编辑框5.text(), "\r\n跳过子窗口../外面：窗口名不能作为文件名..");
    const std::string a = page("关卡A.html");
    EXPECT_NE(a.find("<title>关卡A改</title>"), std::string::npos);
    EXPECT_NE(a.find("甲精灵.src=\"初始图片.png\""), std::string::npos);
    // Nothing of the pages built before it.
    EXPECT_EQ(a.find("主精灵"), std::string::npos);
    EXPECT_NE(page("main.html").find("return \"主精灵\""), std::string::npos);
    EXPECT_NE(page("关卡B.html").find("乙文字=\"乙\""), std::string::npos);
    EXPECT_EQ(page("关卡B.html").find("甲精灵"), std::string::npos);

    // The author is back in 关卡A with its edits and the lists in memory.
    EXPECT_EQ(state.currentSubWindowPath, inRun("关卡A"));
    EXPECT_EQ(state.windowSettings.title, "关卡A改");
    EXPECT_EQ(state.subWindowNames.size(), 3u);
    EXPECT_EQ(state.resourcePaths.size(), 1u);
}

TEST_F(WebExport, TheLastWriterOfAFileStillDecidesWhetherPagesAreWrittenMeanwhileOrNot) {
    // A resource named like a sub-window's page is copied with every page
    // and so ends over it, as does the main page's namesake; into the
    // project's own folder the pages are written one by one.
    write(inRun("资源/main.html"), "main notes");
    write(inRun("资源/关卡A.html"), "A notes");
    state.resourcePaths = {inRun("资源/main.html"), inRun("资源/关卡A.html")};
    ASSERT_TRUE(project::createWindowFile(studio, "关卡A"));
    state.subWindowNames.push_back("关卡A");
    ASSERT_TRUE(project::saveCurrentWindow(studio, true));
    for (const std::string& into : {folder, inRun("作品")}) {
        SCOPED_TRACE(into);
        publish::exportWebFolder(studio, into);
        EXPECT_EQ(read(base::joinPath(into, "main.html")), "main notes");
        EXPECT_EQ(read(base::joinPath(into, "关卡A.html")), "A notes");
    }
    EXPECT_EQ(namesIn(folder), sortedNames({"main.html", "关卡A.html", "游戏运行.js"}));
}

TEST_F(WebExport, AResourceWhoseNameWouldLeaveTheFolderIsSkipped) {
    write(inRun("资源/说明.txt"), "notes");
    state.resourcePaths = {inRun("资源/.."), inRun("资源/说明.txt")};
    ASSERT_TRUE(project::saveCurrentWindow(studio, true));
    publish::exportWebFolder(studio, folder);
    EXPECT_EQ(namesIn(folder), sortedNames({"main.html", "说明.txt", "游戏运行.js"}));
    EXPECT_EQ(window.编辑框5.text(), "\r\n跳过资源..：文件名不能作为文件名..");
}

TEST_F(WebExport, TheChoosersWebLabelAsksForTheFolderAndCloses) {
    ASSERT_TRUE(project::saveCurrentWindow(studio, true));
    ui.whenWindowOpens("选择编译",
                       [](platform::headless::HeadlessBackend& d) { d.press("标签3"); });
    ui.answerBrowseFolder(std::nullopt);
    publish::openBuildTargetWindow(studio);
    EXPECT_EQ(namesIn(folder), std::vector<std::string>{});

    bool stillOpen = true;
    ui.whenWindowOpens("选择编译", [&](platform::headless::HeadlessBackend& d) {
        d.press("标签3");
        const platform::ui::Window* active = d.app().activeWindow();
        stillOpen = active != nullptr && active->name() == "BuildTargetWindow";
    });
    ui.answerBrowseFolder(folder);
    publish::openBuildTargetWindow(studio);
    EXPECT_FALSE(stillOpen);
    EXPECT_EQ(namesIn(folder), sortedNames({"main.html", "游戏运行.js"}));
    EXPECT_EQ(window.时钟1.period(), 30);
}

TEST_F(WebExport, WindowsThatLoadThemselvesAndEachOtherExportAtOnce) {
    write(inRun("lib/初始图片.bmp"), solidBmp(2, 2, 255, 0, 0));
    base::createFolder(inRun("js"));
    write(inRun("js/创建精灵.youdad"), "物品[s]画(物品)");
    const std::string loads = "窗A＝载入窗口(“关卡A”,1,1)\r\n窗B＝载入窗口(“关卡B”,2,2)\r\n"
                              "窗A＝载入窗口(“关卡A”,3,3)\r\n窗B＝载入窗口(“关卡B”,4,4)";
    for (const char* sub : {"关卡A", "关卡B"}) {
        ASSERT_TRUE(project::createWindowFile(studio, sub));
        state.subWindowNames.push_back(sub);
    }
    state.windowSections[1] = state.windowSections[2] = state.windowSections[3] = loads;
    ASSERT_TRUE(project::saveCurrentWindow(studio, true));
    for (int item : {1, 2}) {
        edit(item);
        project::addSpriteObject(state, "初始图片.bmp", 1, 2);
        name(item == 1 ? "甲精灵" : "乙精灵");
        state.windowSections[1] = state.windowSections[2] = state.windowSections[3] = loads;
    }
    // An object of an older project whose name cannot be a variable.
    project::addSpriteObject(state, "初始图片.bmp", 1, 2);
    name("坏 名");
    ASSERT_TRUE(project::saveCurrentWindow(studio, true));

    publish::exportWebFolder(studio, folder);

    const auto declared = [](const std::string& html, const std::string& object) {
        return base::splitText(html, "var " + object + "=new Image();").size() - 1;
    };
    for (const char* file : {"main.html", "关卡A.html", "关卡B.html"})
        for (const char* object : {"甲精灵", "乙精灵"})
            EXPECT_EQ(declared(page(file), object), 1u) << file << " " << object;
    // The runtime's game data names it; no variable of the page does.
    EXPECT_EQ(page("关卡B.html").find("var 坏 名"), std::string::npos);
    EXPECT_NE(window.编辑框5.text().find("关卡B.html：跳过对象“坏 名”：名称不能含有空格或换行"),
              std::string::npos)
        << window.编辑框5.text();
}

TEST_F(WebExport, EachUseOfACommandAPageCannotCarryOutIsNamedAndTheRuntimeLiesBeside) {
    state.windowSections[1] = "变量 甲\r\n写到文件(“a.txt”,“b”)\r\n甲＝读入文本(“a.txt”)＋取运行目录()\r\n"
                              "信息框(“运行(”)";
    state.windowSections[3] = "判断(文件是否存在(“a”)＝“真”)\r\n则\r\n截图()\r\n结束判断";
    ASSERT_TRUE(project::saveCurrentWindow(studio, true));

    publish::exportWebFolder(studio, folder);

    EXPECT_EQ(page("游戏运行.js"), "var 游戏;");
    const std::string output = window.编辑框5.text();
    for (const char* note : {"main.html：启动子程序第2行的写到文件在网页中不起作用..",
                             "main.html：启动子程序第3行的读入文本在网页中不起作用..",
                             "main.html：时钟子程序第1行的文件是否存在在网页中不起作用..",
                             "main.html：时钟子程序第3行的截图在网页中不起作用.."})
        EXPECT_NE(output.find(note), std::string::npos) << base::gbkToUtf8(note);
    // Neither 取运行目录 nor a text that shows the word is a use of 运行.
    EXPECT_EQ(output.find("的运行在网页中"), std::string::npos) << base::gbkToUtf8(output);
    EXPECT_EQ(output.find("游戏运行.js没有写入"), std::string::npos);

    // Without the runtime the pages cannot run their scripts, and the author is told.
    ASSERT_TRUE(base::deleteFile(inRun("js/游戏运行.js")));
    base::createFolder(inRun("网页2"));
    publish::exportWebFolder(studio, inRun("网页2"));
    EXPECT_NE(window.编辑框5.text().find("main.html：游戏运行.js没有写入，网页里的脚本不会运行.."),
              std::string::npos);
}

} // namespace
