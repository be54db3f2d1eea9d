/*
 * Drives the studio's window list on a headless backend and checks what reaches the disk. The
 * tests click, type and answer boxes as a user would, then compare the list rows, the studio's
 * state and the files, which have to agree. A window's edits are first staged as a working copy
 * when another window is opened, and reach the window's own file at a save. Many expectations turn
 * on that difference: inRun gives the saved file, inPets the staged one.
 */
#include "project/open_save.h"
#include "project/window_list.h"
#include "project/window_list_window.h"
#include "project/working_copies.h"

#include "project/real_studio_fixture.h"

#include <functional>

namespace {

using namespace project;
using platform::headless::HeadlessBackend;

// Each test starts with sub-windows A and B and with the main window being edited. Row 0 of the
// list is the main window and row n is subWindowNames[n - 1], so B is row 2.
class WindowList : public RealStudioFixture {
  protected:
    void SetUp() override {
        RealStudioFixture::SetUp();
        bindWindowList(studio);
        openProject({"A", "B"});
        refreshWindowList(studio);
        // Setting the row from code loads nothing, so the loads recorded by a test come from its
        // own steps.
        window.列表框5.setCurrentIndex(0);
    }
    // The right click brings up the menu list, and the item then acts on the current row of the
    // window list, which need not be the edited window. Item 0 deletes, 1 copies, 2 exports and 3
    // renames.
    void chooseMenuItem(int item) {
        ui.rightClick("列表框5", 5, 5);
        ui.select("列表框8", item);
    }
};

TEST_F(WindowList, ShowsTheMainWindowAndEverySubWindow) {
    EXPECT_EQ(window.列表框5.items(), (std::vector<std::string>{"  主窗口", "  A", "  B"}));
    // The result counts sub-windows only: two, for three rows.
    EXPECT_EQ(refreshWindowList(studio), 2);
}

// Leaving a window stages it; entering one loads its working copy if it has one and its file
// otherwise. The changed titles show which of the two was read.
TEST_F(WindowList, SelectingAWindowStagesTheEditedOneAndLoadsTheOther) {
    state.windowSettings.title = "主改";
    ui.select("列表框5", 2); // B has no working copy: its file
    EXPECT_EQ(read(workingCopyPath(state.projectFilePath)), windowFile("主改", {"A", "B"}));
    EXPECT_EQ(loads.back(), inRun("B"));
    EXPECT_EQ(state.currentSubWindowPath, inRun("B"));
    EXPECT_EQ(state.windowSettings.title, "B");

    state.windowSettings.title = "B改";
    ui.select("列表框5", 0); // the main window from its working copy, lists kept
    EXPECT_EQ(loads.back(), workingCopyPath(state.projectFilePath));
    // An empty sub-window path is how the state says that the main window is being edited.
    EXPECT_TRUE(state.currentSubWindowPath.empty());
    EXPECT_EQ(state.currentWindowPath, workingCopyPath(state.projectFilePath));
    EXPECT_EQ(state.windowSettings.title, "主改");

    ui.select("列表框5", 2); // B again, now from its working copy
    EXPECT_EQ(loads.back(), inPets("B"));
    EXPECT_EQ(state.windowSettings.title, "B改");
}

TEST_F(WindowList, NewWindowWritesAnEmptyFileAndKeepsTheEditedWindow) {
    ui.answerInputBox("关卡");
    ui.press("标签34");
    EXPECT_EQ(ui.inputBoxes().at(0).prompt, "请输入窗口名");
    // Four marks with nothing between them are the whole text of a new window.
    EXPECT_EQ(read(inRun("关卡")), ".子程序.子程序.子程序.子程序");
    EXPECT_EQ(state.subWindowNames, (std::vector<std::string>{"A", "B", "关卡"}));
    EXPECT_EQ(window.列表框5.itemText(3), "  关卡");
    EXPECT_EQ(window.列表框5.currentIndex(), 0);
    EXPECT_TRUE(loads.empty());
    // The list of names is part of the main window's text, so adding a name stages the main window
    // with three names.
    EXPECT_EQ(read(workingCopyPath(state.projectFilePath)), windowFile("主", {"A", "B", "关卡"}));
}

TEST_F(WindowList, RefusedNamesAreShownAndChangeNothing) {
    write(inRun("别的"), windowFile("another project's window"));
    for (const char* name : {"", "A", "a.b", "x/y", "别的"}) {
        ui.answerInputBox(name);
        ui.press("标签34");
    }
    ui.cancelInputBox();
    ui.press("标签34");
    // Five refused names give five boxes; the cancelled sixth prompt gives none.
    EXPECT_EQ(ui.messageBoxes().size(), 5u);
    EXPECT_EQ(state.subWindowNames, (std::vector<std::string>{"A", "B"}));
    // A refusal has to come before anything is staged, or the folder would exist by now.
    EXPECT_FALSE(base::folderExists(workingCopyFolder()));
}

TEST_F(WindowList, AnotherProjectsWindowFileIsNeverOverwritten) {
    const std::string theirs = windowFile("别的工程的关卡");
    write(inRun("关卡"), theirs);
    // Each command asks for a name by its own route, and each has to refuse one whose file is
    // already there.
    struct Command {
        const char* name;
        std::function<void()> run;
    };
    const Command commands[] = {
        {"new", [&] { ui.press("标签34"); }},
        {"rename A", [&] { ui.select("列表框5", 1); chooseMenuItem(3); }},
        {"copy B", [&] { ui.select("列表框5", 2); chooseMenuItem(1); }},
        {"new in the dialog",
         [&] {
             ui.whenWindowOpens("窗口", [](HeadlessBackend& d) {
                 d.press("按钮2");
                 d.closeWindow("窗口");
             });
             ui.press("标签33");
         }},
    };
    for (const Command& c : commands) {
        const std::size_t boxes = ui.messageBoxes().size();
        ui.answerInputBox("关卡");
        c.run();
        EXPECT_EQ(read(inRun("关卡")), theirs) << c.name;
        EXPECT_EQ(state.subWindowNames, (std::vector<std::string>{"A", "B"})) << c.name;
        // Fatal, because the next line reads the last box and needs one to exist.
        ASSERT_EQ(ui.messageBoxes().size(), boxes + 1) << c.name;
        EXPECT_NE(ui.messageBoxes().back().text.find("别的工程"), std::string::npos) << c.name;
    }
}

TEST_F(WindowList, NoTwoWindowsShareAWorkingCopy) {
    // A sub-window named like the project file it gets later.
    state.projectFilePath.clear();
    // With no paths and no names the project has never been saved, so staging has to ask for a
    // file before it can name a working copy.
    state.currentWindowPath.clear();
    state.subWindowNames.clear();
    state.windowSettings.title = "主";
    ui.answerInputBox("游戏");
    ui.answerFileDialog(inRun("游戏.txt"));
    ui.press("标签34"); // stages the main window, asking for its file
    ASSERT_EQ(state.projectFilePath, inRun("游戏.txt"));
    ui.select("列表框5", 1);
    state.windowSettings.title = "子";
    // Stages the sub-window and loads the main window. Were one copy used for both 游戏 and 游戏.txt,
    // the title would come back as 子.
    ui.select("列表框5", 0);
    EXPECT_EQ(state.windowSettings.title, "主");
    ASSERT_TRUE(saveCurrentWindow(studio, true));
    EXPECT_EQ(read(inRun("游戏")), windowFile("子", {"游戏"}));
    EXPECT_EQ(read(inRun("游戏.txt")), windowFile("主", {"游戏"}));

    // Names read from a file that differ only after a dot.
    openProject({"a.1", "a.2"});
    refreshWindowList(studio);
    // Row 2 stages a.1 and row 0 then stages a.2. Copies named only up to the dot would both be
    // "a", and 二改 would overwrite 一改.
    for (int item : {1, 2}) {
        ui.select("列表框5", item);
        state.windowSettings.title = item == 1 ? "一改" : "二改";
    }
    ui.select("列表框5", 0);
    ASSERT_TRUE(saveCurrentWindow(studio, true));
    EXPECT_EQ(read(inRun("a.1")), windowFile("一改", {"a.1", "a.2"}));
    EXPECT_EQ(read(inRun("a.2")), windowFile("二改", {"a.1", "a.2"}));
}

TEST_F(WindowList, DeleteRemovesTheWorkingCopyKeepsTheFileAndEditsTheMainWindow) {
    ui.select("列表框5", 2);
    state.windowSettings.title = "B改";
    ui.select("列表框5", 1); // B staged, A edited
    state.windowSettings.title = "A改";
    ui.select("列表框5", 2);
    ASSERT_TRUE(base::fileExists(inPets("B")));
    // This title is never staged: the deleted window is the edited one, so its changes go with it.
    state.windowSettings.title = "B再改";

    ui.press("标签35");
    EXPECT_FALSE(base::fileExists(inPets("B")));
    EXPECT_EQ(read(inRun("B")), windowFile("B"));
    EXPECT_EQ(state.subWindowNames, std::vector<std::string>{"A"});
    EXPECT_TRUE(state.currentSubWindowPath.empty());
    EXPECT_EQ(state.windowSettings.title, "主");
    EXPECT_EQ(window.列表框5.currentIndex(), 0);
    // A was staged while B was still listed, and the delete does not rewrite that copy, so it
    // still holds both names.
    EXPECT_EQ(read(inPets("A")), windowFile("A改", {"A", "B"}));
}

TEST_F(WindowList, DeletingAnotherWindowStagesTheEditedOneFirst) {
    ui.select("列表框5", 1); // edit A
    state.windowSettings.title = "A未存";
    // This moves the row without loading B, so the selected window and the edited one differ.
    window.列表框5.setCurrentIndex(2);
    ui.press("标签35"); // delete B while A is edited
    EXPECT_EQ(read(inPets("A")), windowFile("A未存", {"A", "B"}));
    EXPECT_EQ(state.subWindowNames, std::vector<std::string>{"A"});
}

// Unlike the delete label, the menu's delete leaves the working copy of B in place and only takes
// the name off the list.
TEST_F(WindowList, MenuDeleteKeepsFileAndWorkingCopy) {
    ui.select("列表框5", 2);
    ui.select("列表框5", 1); // B staged, A edited
    window.列表框5.setCurrentIndex(2);
    chooseMenuItem(0);
    EXPECT_FALSE(window.列表框8.visible());
    EXPECT_EQ(state.subWindowNames, std::vector<std::string>{"A"});
    EXPECT_TRUE(base::fileExists(inRun("B")));
    EXPECT_TRUE(base::fileExists(inPets("B")));
    EXPECT_TRUE(base::fileExists(inPets("A"))); // the edited window was staged first
    EXPECT_TRUE(state.currentSubWindowPath.empty());
    EXPECT_EQ(window.列表框5.items(), (std::vector<std::string>{"  主窗口", "  A"}));
    EXPECT_EQ(window.列表框5.currentIndex(), 0);
}

// A rename makes a second file and moves the working copy, so the unsaved title A改 has to turn up
// under C and not in C's saved file yet.
TEST_F(WindowList, RenameCopiesTheFileAndCarriesTheWorkingCopyAndPaths) {
    ui.select("列表框5", 1); // edit A
    state.windowSettings.title = "A改";
    ui.answerInputBox("C");
    chooseMenuItem(3);
    EXPECT_EQ(read(inRun("C")), windowFile("A"));
    EXPECT_EQ(read(inRun("A")), windowFile("A")); // the old file stays
    // The new name takes the old one's place, which keeps row 1 the edited window.
    EXPECT_EQ(state.subWindowNames, (std::vector<std::string>{"C", "B"}));
    EXPECT_EQ(state.currentSubWindowPath, inRun("C"));
    EXPECT_EQ(read(inPets("C")), windowFile("A改", {"C", "B"}));
    EXPECT_FALSE(base::fileExists(inPets("A")));
    EXPECT_EQ(window.列表框5.currentIndex(), 1);

    ui.answerMessageBox(platform::ui::message_box::pressedOk);
    EXPECT_TRUE(saveCurrentWindow(studio, true));
    EXPECT_EQ(read(inRun("C")), windowFile("A改", {"C", "B"}));
    // The main window was not opened here, yet its file has to list C, or the project would still
    // point at A.
    EXPECT_EQ(read(state.projectFilePath), windowFile("主", {"C", "B"}));
}

TEST_F(WindowList, CopyOfTheMainWindowSavesTheProjectFirst) {
    state.windowSettings.title = "主改";
    ui.answerInputBox("副本");
    chooseMenuItem(1);
    // The copy is made from the file, so the file has to hold 主改 first. Both are written before
    // the new name is added and list only A and B.
    EXPECT_EQ(read(state.projectFilePath), windowFile("主改", {"A", "B"}));
    EXPECT_EQ(read(inRun("副本")), windowFile("主改", {"A", "B"}));
    EXPECT_EQ(state.subWindowNames, (std::vector<std::string>{"A", "B", "副本"}));
    // The new name is an unsaved change until the next save.
    EXPECT_EQ(read(workingCopyPath(state.projectFilePath)), windowFile("主改", {"A", "B", "副本"}));
}

TEST_F(WindowList, ExportWritesTheSelectedWindowsScript) {
    std::string target = inRun("动画.txt");
    ui.answerFileDialog(target);
    ui.select("列表框5", 2);
    chooseMenuItem(2);
    EXPECT_TRUE(ui.fileDialogs().back().save);
    EXPECT_EQ(read(target), "script of B");
    EXPECT_EQ(state.currentSubWindowPath, inRun("B"));
}

// The four handlers serve four openings in turn. The main window button is off while the main
// window is edited and on otherwise: off at the start, on after opening B, off after going back,
// on after creating 新.
TEST_F(WindowList, TheDialogsMainWindowButtonFollowsWhereTheAuthorWent) {
    state.editingMainWindow = 1;
    std::vector<bool> enabled;
    auto look = [&](HeadlessBackend& d) {
        enabled.push_back(d.find<platform::ui::Button>("按钮4").enabled());
    };
    ui.whenWindowOpens("WindowListWindow", [&](HeadlessBackend& d) {
        look(d);
        // The dialog's list has no row for the main window, so row 1 is B here, while B is row 2
        // in the studio's list.
        d.select("列表框1", 1);
        d.press("按钮1"); // 打开 B
    });
    ui.whenWindowOpens("WindowListWindow", [&](HeadlessBackend& d) {
        look(d);
        d.press("按钮4"); // 主窗口
    });
    ui.whenWindowOpens("WindowListWindow", [&](HeadlessBackend& d) {
        look(d);
        d.answerInputBox("新");
        d.press("按钮2"); // 新建
        d.closeWindow("WindowListWindow");
    });
    ui.whenWindowOpens("WindowListWindow", [&](HeadlessBackend& d) {
        look(d);
        d.select("列表框1", 0);
        d.press("按钮3"); // 删除 A
        d.closeWindow("WindowListWindow");
    });
    for (int i = 0; i < 4; ++i) {
        // The dialog has to leave the timer's period as it found it, however it is closed.
        window.时钟1.setPeriod(30);
        ui.press(i % 2 ? "标签33" : "图片框13");
        EXPECT_EQ(window.时钟1.period(), 30);
    }
    EXPECT_EQ(enabled, (std::vector<bool>{false, true, false, true}));
    EXPECT_EQ(state.subWindowNames, (std::vector<std::string>{"B", "新"}));
    EXPECT_EQ(read(inRun("新")), ".子程序.子程序.子程序.子程序");
    EXPECT_TRUE(base::fileExists(inRun("A")));
    EXPECT_EQ(window.列表框5.items(), (std::vector<std::string>{"  主窗口", "  B", "  新"}));
}

} // namespace
