/*
 * Runs PC builds in a studio with real window files, then checks the game folder, the output panel
 * text and the studio state left behind. Tests enter at three levels: buildGameFolder fills a
 * given folder, buildForPc first asks for the folder and afterwards returns to the window being
 * edited, and openBuildTargetWindow starts the build from a label of the chooser. The usual order
 * is to open the project, write its sub-window files, queue the dialog answer and only then run
 * the command, because the answer is consumed during the call.
 */
#include "publish/build_target_window.h"
#include "publish/pc_build.h"
#include "publish/web_export.h"

#include "base/files.h"
#include "folder_listing.h"
#include "pc_build_fixture.h"
#include "project/open_save.h"
#include "project/scene_objects.h"
#include "project/window_list.h"
#include "project/working_copies.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using PcBuild = PcBuildFixture;

constexpr std::string_view player = "player program bytes";

// A path that stat cannot read counts as not executable. Only the owner's run bit is looked at.
bool isExecutable(std::string_view path) {
    struct stat info {};
    return ::stat(base::nativePath(path).c_str(), &info) == 0 && (info.st_mode & 0100) != 0;
}

TEST_F(PcBuild, WritesTheGameFolderOfEveryWindow) {
    for (const char* folder : {"lib", "其他", "资源", "模块"})
        base::createFolder(inRun(folder));
    // The first entry spells out std::pair so that the loop has an element type; the plain brace
    // lists after it convert to that type.
    for (auto [path, bytes] : {std::pair{"lib/初始图片.bmp", "initial"},
                               {"lib/a.bmp", "a"},
                               {"lib/旧.bmp", "old"},
                               {"其他/初始图片.bmp", "other initial"},
                               {"资源/音乐.mp3", "music"},
                               {"资源/说明.txt", "notes"},
                               {"模块/创建进度条.txt", "bar"},
                               {"模块/创建动画", "animation"}})
        write(inRun(path), bytes);
    // The second resource path uses a backslash as its last separator and must still land under
    // the base name 说明.txt.
    openProjectFile(windowWith("主", {"初始图片.bmp"}, {"A", "B"},
                               {inRun("资源/音乐.mp3"), inRun("资源\\说明.txt")}));
    // Two images of one base name: the later window's lands last.
    state.sceneObjects[0].imagePath = inRun("其他/初始图片.bmp");
    // An extension object has no image to copy.
    project::addTextObject(state, "条.png", 0, "微软雅黑", 9, 0, 0);
    // The marker 拓展 stands where other objects hold a picture path, so neither 拓展 nor 条.png is
    // expected in the folder listing below.
    state.sceneObjects.back().imagePath = "拓展";
    state.sceneObjects.back().fontOrCommand = "创建进度条";
    state.sceneObjects.back().name = "条";
    write(inRun("A"), windowWith("A", {"a.bmp"}));
    write(inRun("B"), windowWith("B", {"旧.bmp"}));
    // B has unsaved edits: its working copy is built, not its file.
    ASSERT_TRUE(project::stageWorkingCopy(inRun("B"), windowWith("B改", {"初始图片.bmp"})));
    const std::string folder = inRun("游戏");
    base::createFolder(folder);
    // The folder is not empty before the build: the old data file must be replaced, while a file
    // the build does not produce must survive.
    write(base::joinPath(folder, "数据.date"), "an older build");
    write(base::joinPath(folder, "别的.txt"), "kept");

    publish::buildGameFolder(studio, folder, player);

    // 旧.bmp is absent because only B's file on disk names it; the staged copy names 初始图片.bmp
    // instead. A trailing slash marks a folder.
    EXPECT_EQ(namesIn(folder),
              sortedNames({"A", "B", "GAME.exe", "a.bmp", "初始图片.bmp", "别的.txt", "数据.date",
                           "模块/", "音乐.mp3", "说明.txt"}));
    EXPECT_EQ(engineLineOf(base::joinPath(folder, "数据.date")), "创建引擎(“主”,300,300)");
    // The sprite's name leaves the argument list and becomes the assigned variable, while the
    // other seven fields keep their order. The four empty script sections follow unchanged.
    EXPECT_EQ(read(base::joinPath(folder, "A")),
              "创建引擎(“A”,300,300)\r\n变量 精灵1\r\n精灵1＝创建精灵(“a.bmp”,0,0,1,0,0,0)"
              ".子程序.子程序.子程序.子程序");
    EXPECT_EQ(engineLineOf(base::joinPath(folder, "B")), "创建引擎(“B改”,300,300)");
    EXPECT_EQ(read(base::joinPath(folder, "GAME.exe")), player);
    EXPECT_TRUE(isExecutable(base::joinPath(folder, "GAME.exe")));
    EXPECT_EQ(read(base::joinPath(folder, "a.bmp")), "a");
    // Images land by base name, so the last window's image of that name wins.
    EXPECT_EQ(read(base::joinPath(folder, "初始图片.bmp")), "initial");
    EXPECT_EQ(read(base::joinPath(folder, "说明.txt")), "notes");
    EXPECT_EQ(read(base::joinPath(folder, "别的.txt")), "kept");
    EXPECT_EQ(namesIn(base::joinPath(folder, "模块")), sortedNames({"创建动画", "创建进度条"}));

    EXPECT_EQ(output(),
              "\r\n正在编译组件中..\r\n正在编译子窗口A..\r\n正在编译组件中..\r\n正在编译子窗口B.."
              "\r\n正在编译组件中..");
    // openProjectFile cleared the list after loading the main window, so these are the build's own
    // loads: A from its file, B from its working copy.
    EXPECT_EQ(loads, (std::vector<std::string>{inRun("A"), project::workingCopyPath(inRun("B"))}));
    // buildGameFolder does not go back to the main window. It stays on the last one built, and the
    // path recorded is B's design file, not the working copy that was read.
    EXPECT_EQ(state.currentSubWindowPath, inRun("B"));
    EXPECT_EQ(state.subWindowNames, (std::vector<std::string>{"A", "B"}));
}

TEST_F(PcBuild, AFileWrittenOverByALaterWindowIsCopiedAgain) {
    // The resource "B" lands first, the data file of window B then replaces
    // it, and the resource copied with window B must replace that in turn.
    base::createFolder(inRun("资源"));
    base::createFolder(inRun("lib"));
    write(inRun("资源/B"), "resource");
    write(inRun("lib/a.bmp"), "a");
    // a.bmp is named four times across the two windows, so a picture that needs no second copy is
    // tested next to the resource B, which does need one.
    openProjectFile(windowWith("主", {"a.bmp", "a.bmp", "a.bmp"}, {"B"}, {inRun("资源/B")}));
    write(inRun("B"), windowWith("B", {"a.bmp"}));
    const std::string folder = inRun("游戏");
    base::createFolder(folder);

    // Replacing a file written earlier in the same build counts as success, so the result stays
    // true.
    EXPECT_TRUE(publish::buildGameFolder(studio, folder, player));

    EXPECT_EQ(read(base::joinPath(folder, "B")), "resource");
    EXPECT_EQ(read(base::joinPath(folder, "a.bmp")), "a");
    EXPECT_EQ(namesIn(folder), sortedNames({"B", "GAME.exe", "a.bmp", "数据.date", "模块/"}));
}

TEST_F(PcBuild, ASubWindowBeingEditedIsBuiltAloneAsTheMainDataFile) {
    openProjectFile(windowWith("主", {}, {"A"}));
    write(inRun("A"), windowWith("A", {}));
    // With both paths on A, the build takes the edited window as its main one and makes no
    // sub-window pass: A's script lands in 数据.date, no file "A" appears, and the output holds a
    // single line.
    state.currentSubWindowPath = state.currentWindowPath = inRun("A");
    studio.operations.loadWindowFile(inRun("A"), false);
    const std::string folder = inRun("游戏");
    base::createFolder(folder);

    publish::buildGameFolder(studio, folder, player);

    EXPECT_EQ(namesIn(folder), sortedNames({"GAME.exe", "数据.date", "模块/"}));
    EXPECT_EQ(engineLineOf(base::joinPath(folder, "数据.date")), "创建引擎(“A”,300,300)");
    EXPECT_EQ(output(), "\r\n正在编译组件中..");
}

TEST_F(PcBuild, ASubWindowNameThatWouldLeaveTheFolderIsNotWritten) {
    openProjectFile(windowWith("主", {}, {"A"}));
    write(inRun("A"), windowWith("A", {}));
    // The name goes straight into the state. Joined to the game folder it would resolve to 逃出 in
    // the run directory, which is the path checked below.
    state.subWindowNames.push_back("../逃出");
    const std::string folder = inRun("游戏");
    base::createFolder(folder);

    publish::buildGameFolder(studio, folder, player);

    EXPECT_EQ(namesIn(folder), sortedNames({"A", "GAME.exe", "数据.date", "模块/"}));
    EXPECT_FALSE(base::fileExists(inRun("逃出")));
    // Leaving the window out is not silent: the output has to name it.
    EXPECT_NE(output().find("../逃出"), std::string::npos) << output();
}

TEST_F(PcBuild, FilesThatCannotBeWrittenAreReported) {
    openProjectFile(windowWith("主", {}, {"A"}));
    write(inRun("A"), windowWith("A", {}));
    write(inRun("文件"), "a file where the folder's parent should be");
    // The parent of this path is a regular file, so no file below it can be created and each write
    // fails.
    const std::string folder = inRun("文件/游戏");

    publish::buildGameFolder(studio, folder, player);

    const auto failed = [&](std::string_view name) {
        return "\r\n无法写入文件：" + base::joinPath(folder, name) + "..";
    };
    // A failed write does not stop the build. The order also shows that the main data file and the
    // player are attempted before the first sub-window.
    EXPECT_EQ(output(), "\r\n正在编译组件中.." + failed("数据.date") + failed("GAME.exe") +
                            "\r\n正在编译子窗口A..\r\n正在编译组件中.." + failed("A"));
}

TEST_F(PcBuild, BuildForPcReportsEachWindowAndReturnsToTheWindowBeingEdited) {
    openProjectFile(windowWith("主", {}, {"A", "B"}));
    write(inRun("A"), windowWith("A", {}));
    write(inRun("B"), windowWith("B", {}));
    // Row 0 is the main window and the sub-windows follow in list order, so row 2 is B.
    window.列表框5.setCurrentIndex(2);
    project::switchDesignedWindow(studio);
    // The title exists only in memory. Finding it in the built B below shows that the edits are
    // kept before the build loads other windows over them.
    state.windowSettings.title = "B改"; // an edit not staged yet
    const std::string folder = inRun("游戏");
    base::createFolder(folder);
    ui.answerBrowseFolder(folder);

    publish::buildForPc(studio, player);

    EXPECT_EQ(ui.folderBrowsers(), std::vector<std::string>{"我的电脑"});
    EXPECT_EQ(output(), "准备编译..\r\n正在编译组件中..\r\n正在编译子窗口A..\r\n正在编译组件中.."
                        "\r\n正在编译子窗口B..\r\n正在编译组件中..\r\n编译完毕..");
    // Although B is being edited, 数据.date holds the main window. This differs from calling
    // buildGameFolder directly while a sub-window is open.
    EXPECT_EQ(engineLineOf(base::joinPath(folder, "数据.date")), "创建引擎(“主”,300,300)");
    EXPECT_EQ(engineLineOf(base::joinPath(folder, "B")), "创建引擎(“B改”,300,300)");
    EXPECT_EQ(read(base::joinPath(folder, "GAME.exe")), player);
    // Back in B, with its edits.
    EXPECT_EQ(state.currentSubWindowPath, inRun("B"));
    EXPECT_EQ(state.windowSettings.title, "B改");
    EXPECT_EQ(window.列表框5.currentIndex(), 2);
    EXPECT_EQ(state.outputPanelExpanded, 1);
    EXPECT_EQ(window.标签37.text(), "∨");
    // Unfolding the output panel needs a new layout; how many layouts the whole command makes is
    // left open.
    EXPECT_GE(layouts, 1);
}

TEST_F(PcBuild, TheOutputNamesTheAnimationsWhosePackIsNoResource) {
    openProjectFile(windowWith("主", {}, {}, {inRun("lib/walk")}));
    // walk matches the resource lib/walk by its base name and run matches nothing, so only 动画2 is
    // reported. 无素材或资源 is not treated as a missing pack, so 动画3 must raise no note.
    for (auto [name, pack] : {std::pair{"动画1", "walk"}, {"动画2", "run"}, {"动画3", "无素材或资源"}}) {
        project::SceneObject animation;
        animation.imagePath = "拓展";
        animation.fontOrCommand = "创建动画";
        animation.name = name;
        animation.text = pack;
        state.sceneObjects.push_back(animation);
    }
    const std::string folder = inRun("游戏");
    base::createFolder(folder);
    ui.answerBrowseFolder(folder);
    publish::buildForPc(studio, player);
    EXPECT_NE(output().find("动画动画2的动画包run不在资源中"), std::string::npos) << output();
    EXPECT_EQ(output().find("动画1"), std::string::npos) << output();
    EXPECT_EQ(output().find("动画3"), std::string::npos) << output();
}

TEST_F(PcBuild, ACancelledFolderBrowserBuildsNothing) {
    openProjectFile(windowWith("主", {}, {"A"}));
    write(inRun("A"), windowWith("A", {}));
    window.列表框5.setCurrentIndex(1);
    project::switchDesignedWindow(studio);
    // Taken after the window switch, so that files the switch itself may write are not counted as
    // output of the build.
    const std::vector<std::string> before = namesIn(run_);
    ui.answerBrowseFolder(std::nullopt);

    publish::buildForPc(studio, player);

    // The opening and closing lines appear even when no folder is chosen; the lines of the windows
    // between them are what must be missing.
    EXPECT_EQ(output(), "准备编译..\r\n编译完毕..");
    EXPECT_EQ(namesIn(run_), before);
    EXPECT_EQ(state.currentSubWindowPath, inRun("A"));
}

TEST_F(PcBuild, AWindowListedWhileASubWindowIsEditedOutlivesTheBuild) {
    openProjectFile(windowWith("主", {}, {"A"}, {inRun("音乐.mp3")}));
    write(inRun("A"), windowWith("A", {}));
    window.列表框5.setCurrentIndex(1);
    project::switchDesignedWindow(studio);
    // Only in memory: the main window's working copy does not list C yet.
    state.subWindowNames.push_back("C");
    write(inRun("C"), windowWith("C", {}));
    const std::string folder = inRun("游戏");
    base::createFolder(folder);
    ui.answerBrowseFolder(folder);

    publish::buildForPc(studio, player);

    EXPECT_EQ(engineLineOf(base::joinPath(folder, "C")), "创建引擎(“C”,300,300)");
    // The main window's stored text lists only A, so a list reread from it during the build would
    // lose C. The resource list has to survive in the same way.
    EXPECT_EQ(state.subWindowNames, (std::vector<std::string>{"A", "C"}));
    EXPECT_EQ(state.resourcePaths, std::vector<std::string>{inRun("音乐.mp3")});
    EXPECT_EQ(state.currentSubWindowPath, inRun("A"));
}

TEST_F(PcBuild, AFolderWhereTheBuildWouldReplaceADesignFileIsRefused) {
    openProjectFile(windowWith("主", {}, {"关卡"}));
    write(inRun("关卡"), windowWith("关卡", {"初始图片.bmp"}));
    const std::string design = read(inRun("关卡"));
    // The run directory holds the sub-window files, under the very names the
    // game data files take; the same folder by another spelling too.
    for (const std::string& folder : {run_, inRun("作品/..")}) {
        // The panel is emptied for each folder because the checks search its whole text, and a
        // line left from the previous round could satisfy them.
        window.编辑框5.setText("");
        ui.answerBrowseFolder(folder);

        publish::buildForPc(studio, player);

        EXPECT_EQ(read(inRun("关卡")), design);
        // No player file either: the refusal comes before the first write, not when the build
        // reaches the clashing name.
        EXPECT_FALSE(base::fileExists(inRun("GAME.exe")));
        EXPECT_NE(output().find("编译失败"), std::string::npos) << output();
        EXPECT_NE(output().find(inRun("关卡")), std::string::npos) << output();
        EXPECT_EQ(output().find("编译完毕"), std::string::npos) << output();
    }
}

TEST_F(PcBuild, ABuildThatCouldNotWriteAFileEndsWithAFailure) {
    openProjectFile(windowWith("主", {"初始图片.bmp"}));
    write(inRun("文件"), "a file where the folder's parent should be");
    struct Case {
        const char* what;
        std::string folder;
        std::string unwritten;
    };
    const Case cases[] = {
        {"a folder that cannot be made", inRun("文件/游戏"), inRun("文件/游戏/数据.date")},
        // The data file and the player are written; the sprite's picture is gone.
        {"an image that cannot be copied", inRun("游戏"), inRun("游戏/初始图片.bmp")},
    };
    // Only the second case gets its folder. The first one's cannot exist, because its parent is a
    // regular file.
    base::createFolder(inRun("游戏"));
    for (const Case& c : cases) {
        window.编辑框5.setText("");
        ui.answerBrowseFolder(c.folder);

        publish::buildForPc(studio, player);

        EXPECT_NE(output().find("无法写入文件：" + c.unwritten), std::string::npos)
            << c.what << ": " << output();
        // The failure has to be the last line, so 编译完毕 cannot follow it.
        EXPECT_TRUE(output().ends_with("\r\n编译失败：有文件没有写入..")) << c.what << ": "
                                                                         << output();
    }
}

TEST_F(PcBuild, ACancelledFirstSaveStopsTheCommandAndKeepsTheDesign) {
    struct Command {
        const char* name;
        std::function<void()> run;
    };
    const Command commands[] = {
        {"PC build", [&] { publish::buildForPc(studio, player); }},
        {"web export", [&] { publish::exportWebFolder(studio, inRun("网页")); }},
        {"window switch",
         [&] {
             window.列表框5.setCurrentIndex(1);
             project::switchDesignedWindow(studio);
         }},
    };
    // A exists on disk, so without the cancelled save the window switch would have a window to
    // load.
    write(inRun("A"), windowWith("A", {}));
    for (const Command& c : commands) {
        // With no project path the design has never been saved, so each command must ask for a
        // file name first. The state is rebuilt for each command so that one cannot hide damage
        // done by another.
        state.projectFilePath.clear();
        state.currentWindowPath.clear();
        state.currentSubWindowPath.clear();
        state.sceneObjects.clear();
        state.windowSettings = {"游戏", "没保存", 300, 300};
        state.subWindowNames = {"A"};
        // The sprite at x 5 and the title 没保存 are the witnesses: loading A or clearing the design
        // would change them.
        project::addSpriteObject(state, "a.bmp", 5, 6);
        project::refreshWindowList(studio);
        window.列表框5.setCurrentIndex(0);
        ui.answerFileDialog(std::nullopt);
        // Message boxes add up over the loop, so each command is measured against the count before
        // it ran.
        const std::size_t boxes = ui.messageBoxes().size();

        c.run();

        ASSERT_EQ(state.sceneObjects.size(), 1u) << c.name;
        EXPECT_EQ(state.sceneObjects[0].x, 5) << c.name;
        EXPECT_EQ(state.windowSettings.title, "没保存") << c.name;
        EXPECT_TRUE(state.currentSubWindowPath.empty()) << c.name;
        // The window switch selected row 1 before it was refused, so the selection has to be put
        // back to the main window.
        EXPECT_EQ(window.列表框5.currentIndex(), 0) << c.name;
        ASSERT_EQ(ui.messageBoxes().size(), boxes + 1) << c.name;
        EXPECT_EQ(ui.messageBoxes().back().text, project::cancelledSaveMessage) << c.name;
    }
    // The save question comes before the folder question, so a cancelled save never reaches the
    // folder browser.
    EXPECT_TRUE(ui.folderBrowsers().empty());
    EXPECT_FALSE(base::folderExists(inRun("网页")));
}

TEST_F(PcBuild, TheOutputToggleReturnsToItsStartAfterTwoPresses) {
    publish::bindOutputPanel(studio);
    ASSERT_EQ(window.标签37.text(), "∧");
    ui.press("标签37");
    EXPECT_EQ(state.outputPanelExpanded, 1);
    EXPECT_EQ(window.标签37.text(), "∨");
    ui.press("标签37");
    EXPECT_EQ(state.outputPanelExpanded, 0);
    EXPECT_EQ(window.标签37.text(), "∧");
    // Each press lays the main window out once, whether it unfolds or folds the panel.
    EXPECT_EQ(layouts, 2);
}

TEST_F(PcBuild, ThePcLabelBuildsWithTheCarriedPlayerAndClosesTheChooser) {
    openProjectFile(windowWith("主", {}));
    const std::string folder = inRun("游戏");
    base::createFolder(folder);
    ui.answerBrowseFolder(folder);
    window.时钟1.setPeriod(30);
    // Minus one cannot be mistaken for the expected 0, so a callback that never ran would show up
    // in the check.
    int periodWhileOpen = -1;
    // The chooser is modal and the call that opens it returns only after it closes, so whatever
    // happens inside must be queued beforehand. The period is read before the press because the
    // timer gets its 30 back once the chooser is gone.
    ui.whenWindowOpens("选择编译", [&](platform::headless::HeadlessBackend& d) {
        periodWhileOpen = window.时钟1.period();
        d.press("标签1");
    });

    publish::openBuildTargetWindow(studio);

    EXPECT_EQ(ui.modalWindows(), std::vector<std::string>{"BuildTargetWindow"});
    EXPECT_EQ(periodWhileOpen, 0);
    EXPECT_EQ(window.时钟1.period(), 30);
    EXPECT_EQ(output(), "准备编译..\r\n正在编译组件中..\r\n编译完毕..");
    // No player is passed in here, so the written program has to be the one the studio carries.
    EXPECT_TRUE(read(base::joinPath(folder, "GAME.exe")) == publish::playerProgram());
}

TEST_F(PcBuild, TheWebAndAndroidLabelsRunTheirExportsAndAreInertWithout) {
    openProjectFile(windowWith("主", {}));
    std::vector<std::string> ran;
    // The two callbacks differ: the web export receives only the studio, while the Android export
    // also receives the chooser and closes it itself.
    const publish::OtherBuildTargets others{[&](project::Studio&) { ran.push_back("web"); },
                                          [&](project::Studio&, publish::BuildTargetWindow& chooser) {
                                              ran.push_back("android");
                                              chooser.close();
                                          }};
    ui.whenWindowOpens("选择编译",
                       [](platform::headless::HeadlessBackend& d) { d.press("标签3"); });
    publish::openBuildTargetWindow(studio, others);
    ui.whenWindowOpens("选择编译",
                       [](platform::headless::HeadlessBackend& d) { d.press("标签4"); });
    publish::openBuildTargetWindow(studio, others);
    EXPECT_EQ(ran, (std::vector<std::string>{"web", "android"}));

    bool stayedOpen = false;
    ui.whenWindowOpens("选择编译", [&](platform::headless::HeadlessBackend& d) {
        d.press("标签3");
        d.press("标签4");
        const platform::ui::Window* active = d.app().activeWindow();
        stayedOpen = active != nullptr && active->name() == "BuildTargetWindow" && active->isOpen();
        // With both callbacks null neither press closes the chooser, so the test closes it to let
        // the modal call return.
        d.closeWindow("选择编译");
    });
    publish::openBuildTargetWindow(studio, publish::OtherBuildTargets{nullptr, nullptr});
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(output(), "");
}

} // namespace
