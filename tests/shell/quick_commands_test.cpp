#include "shell/debug_run.h"
#include "shell/quick_commands.h"
#include "shell/start_page.h"
#include "shell/window_chrome.h"

#include "base/files.h"
#include "designer/canvas_render.h"
#include "editing/code_ide.h"
#include "platform/thread/threads.h"
#include "platform/gfx/screen.h"
#include "platform/gfx/surface.h"
#include "platform/image/image.h"
#include "project/change_mark.h"
#include "project/open_save.h"
#include "project/real_studio_fixture.h"
#include "project/scene_objects.h"
#include "project/window_list.h"
#include "project/working_copies.h"

#include <gtest/gtest.h>

namespace {

using namespace shell;
namespace ui = platform::ui;

// Shared by the tests of this suite and, through inheritance, by the debug run and start page
// tests.
class QuickCommands : public RealStudioFixture {
  protected:
    void SetUp() override {
        RealStudioFixture::SetUp();
        bindQuickCommands(studio);
        bindStartPage(studio);
    }

    // Collects the texts of the message boxes shown since the test began, oldest first, so that
    // back() is the latest one.
    std::vector<std::string> messages() const {
        std::vector<std::string> texts;
        for (const auto& call : ui.messageBoxes())
            texts.push_back(call.text);
        return texts;
    }

    // A sub-window 关卡 of the opened project, being edited with an edit
    // not yet staged.
    void editSubWindowWithChange() {
        // The order matters: the list has to be filled before row 1, the first sub-window, can be
        // selected, and the switch acts on that selection. The title is set last and directly in
        // the state, so the change exists only in memory.
        openProject({"关卡"});
        project::refreshWindowList(studio);
        window.列表框5.setCurrentIndex(1);
        project::switchDesignedWindow(studio);
        state.windowSettings.title = "关卡改";
    }
};

TEST_F(QuickCommands, LabelsAndTheListRunTheirItems) {
    // The menu strip's and the start page's 新建 open the new-project dialog
    // with the canvas redraw stopped meanwhile.
    for (const char* label : {"标签71", "标签80"}) {
        SCOPED_TRACE(label);
        // The handler runs while the dialog is open, the only time at which the stopped timer,
        // period 0, can be seen. It has to cancel with 按钮2 so that the press below can return.
        ui.whenWindowOpens("NewProjectWindow", [&](platform::headless::HeadlessBackend& d) {
            EXPECT_EQ(window.时钟1.period(), 0);
            d.press("按钮2");
        });
        ui.press(label);
        // Both labels go through item 7 of the command list, but the list itself stays folded.
        EXPECT_EQ(window.列表框1.currentIndex(), 7);
        EXPECT_FALSE(window.列表框1.visible());
        EXPECT_EQ(window.时钟1.period(), 30);
    }
    EXPECT_TRUE(ui.messageBoxes().empty());

    // The header drops the list down and folds it up again.
    ui.press("标签3");
    EXPECT_TRUE(window.列表框1.visible());
    ui.press("标签3");
    EXPECT_FALSE(window.列表框1.visible());
    ui.press("标签3");
    // A click elsewhere folds the list as well, and so does moving the focus from the list to
    // another control.
    ui.press("图片框1");
    EXPECT_FALSE(window.列表框1.visible());
    ui.press("标签3");
    ui.focus(window.列表框1);
    ui.focus(window.编辑框15);
    EXPECT_FALSE(window.列表框1.visible());

    // Choosing an item runs it and folds the list up: the module editor,
    // after which the toolbox shows the module made in it.
    ui.press("标签3");
    // The name is queued before 按钮1 asks for it. The handler closes the editor itself, after which
    // the command goes on to rebuild the toolbox.
    ui.whenWindowOpens("模块编辑器", [this](platform::headless::HeadlessBackend& d) {
        EXPECT_EQ(window.时钟1.period(), 0);
        d.answerInputBox("创建星星");
        d.press("按钮1");
        d.closeWindow("模块编辑器");
    });
    ui.select("列表框1", 6);
    EXPECT_FALSE(window.列表框1.visible());
    ASSERT_EQ(state.moduleButtons.size(), 1u);
    // The module was named 创建星星; its button drops the leading 创建.
    EXPECT_EQ(state.moduleButtons[0]->text(), "星星");

    // The help label opens the help window.
    ui.whenWindowOpens("帮助", [this](platform::headless::HeadlessBackend& d) {
        EXPECT_EQ(window.时钟1.period(), 0);
        d.closeWindow("帮助");
    });
    ui.press("标签75");
    // Like the labels above, the help label selects its own row of the command list, here 4.
    EXPECT_EQ(window.列表框1.currentIndex(), 4);

    // The build item opens the chooser with the canvas redraw stopped.
    ui.whenWindowOpens("选择编译", [this](platform::headless::HeadlessBackend&) {
        EXPECT_EQ(window.时钟1.period(), 0);
        ui.closeWindow("选择编译");
    });
    ui.press("标签74");
    // The record covers the whole test in order of opening: two new-project dialogs, one for each
    // label, then the editor, the help and the build chooser.
    EXPECT_EQ(ui.modalWindows(),
              (std::vector<std::string>{"NewProjectWindow", "NewProjectWindow",
                                        "ModuleEditorWindow", "HelpWindow", "BuildTargetWindow"}));
    EXPECT_EQ(window.时钟1.period(), 30);
}

// The change starts out only in memory, so one press must take it through to the sub-window's own
// file and then remove the working copies.
TEST_F(QuickCommands, SaveItemCommitsTheWorkingCopies) {
    editSubWindowWithChange();
    ui.press("标签76");
    EXPECT_FALSE(base::folderExists(project::workingCopyFolder()));
    EXPECT_TRUE(read(inRun("关卡")).find("关卡改") != std::string::npos);
}

TEST_F(QuickCommands, OpeningReplacesTheProjectAndCancellingChangesNothing) {
    editSubWindowWithChange();
    state.resourcePaths = {inRun("旧.txt")};
    // Leaves a working copy of 关卡, which the cancelled opening below must not remove.
    project::saveCurrentWindow(studio, false);
    write(inRun("notes.i"), "old.levelfas[]wfd");

    // No answers the question about unsaved changes, and the empty file answer stands for a
    // cancelled dialog. Project, resources, working copy, start page and recent list must then be
    // as before.
    ui.answerMessageBox(platform::ui::message_box::pressedNo);
    ui.answerFileDialog(std::nullopt);
    ui.press("标签81");
    EXPECT_EQ(state.subWindowNames, std::vector<std::string>{"关卡"});
    EXPECT_EQ(state.resourcePaths, std::vector<std::string>{inRun("旧.txt")});
    EXPECT_TRUE(base::fileExists(project::workingCopyPath(inRun("关卡"))));
    EXPECT_TRUE(window.图片框48.visible());
    EXPECT_EQ(read(inRun("notes.i")), "old.levelfas[]wfd");

    const std::string other = inRun("另一个.level");
    std::string file = windowFile("另", {"乙"});
    // The replaced piece is 15 bytes long: 3 for the height, 9 for the separator and 3 for the
    // width. Two different numbers show that height and width are not swapped. If the text were
    // not found, replace would throw, because npos lies beyond the end of the string.
    file.replace(file.find("300[r-o=o-m]300"), 15, "240[r-o=o-m]320");
    write(other, file);
    write(inRun("乙"), windowFile("乙"));
    ui.answerMessageBox(platform::ui::message_box::pressedNo);
    ui.answerFileDialog(other);
    // A different label from the one in the cancelled attempt, leading to the same command.
    ui.press("标签72");
    EXPECT_EQ(state.projectFilePath, other);
    EXPECT_TRUE(state.currentSubWindowPath.empty());
    EXPECT_EQ(state.windowSettings.title, "另");
    EXPECT_EQ(state.subWindowNames, std::vector<std::string>{"乙"});
    EXPECT_TRUE(state.resourcePaths.empty());
    EXPECT_FALSE(base::folderExists(project::workingCopyFolder()));
    EXPECT_EQ(window.图片框14.height(), 240);
    EXPECT_EQ(window.图片框14.width(), 320);
    // The main window takes row 0 and the sub-windows follow; each name is indented by two spaces.
    EXPECT_EQ(window.列表框5.items(), (std::vector<std::string>{"  主窗口", "  乙"}));
    EXPECT_EQ(window.列表框5.currentIndex(), 0);
    EXPECT_FALSE(window.图片框48.visible());
    EXPECT_EQ(window.标签1.text(), project::projectCaption(other));
    // The opened path goes in front of the older entries, and each entry ends with the separator
    // fas[]wfd.
    EXPECT_EQ(read(inRun("notes.i")), other + "fas[]wfdold.levelfas[]wfd");
}

TEST_F(QuickCommands, OpeningAnotherProjectAsksAboutUnsavedChangesFirst) {
    namespace box = platform::ui::message_box;
    const std::string other = inRun("另一个.level");
    write(other, windowFile("另"));
    // Each route is one way to open a project. Both must pass the same sequence of Cancel, Yes and
    // an opening without changes.
    struct Route {
        const char* name;
        std::function<void()> open;
    };
    const Route routes[] = {
        {"quick command", [&] { ui.press("标签72"); }},
        {"recent list",
         [&] {
             window.图片框48.setVisible(true); // the start page, hidden once a project opened
             window.列表框7.setItems({other});
             window.列表框7.setCurrentIndex(0);
             ui.doubleClick("列表框7", 5, 5);
         }},
    };
    for (const Route& route : routes) {
        SCOPED_TRACE(route.name);
        openProject({});
        // Clears the mark left from before, so that the sprite added next is the only reason for
        // the question.
        project::clearProjectChanged(studio);
        project::addSpriteObject(state, "a.bmp", 3, 4);
        // The text on disk and the number of dialogs are taken before the attempt, to show that
        // Cancel neither saves nor gets as far as choosing a file.
        const std::string saved = read(state.projectFilePath);
        const std::size_t dialogs = ui.fileDialogs().size();

        // 取消 keeps everything: no dialog, the sprite still there.
        ui.answerMessageBox(box::pressedCancel);
        route.open();
        ASSERT_FALSE(messages().empty());
        ASSERT_EQ(messages().back(), "当前项目已改变是否保存");
        EXPECT_EQ(ui.fileDialogs().size(), dialogs);
        EXPECT_EQ(state.projectFilePath, inRun("作品/game.level.txt"));
        EXPECT_EQ(state.sceneObjects.size(), 1u);
        EXPECT_EQ(read(state.projectFilePath), saved);

        // 是 saves the sprite into its project, then opens the other one.
        const std::string project = state.projectFilePath;
        ui.answerMessageBox(box::pressedYes);
        // The quick command takes its path from this answer; the recent list has it in the
        // selected row.
        ui.answerFileDialog(other);
        route.open();
        EXPECT_NE(read(project).find("创建精灵"), std::string::npos);
        EXPECT_EQ(state.projectFilePath, other);
        EXPECT_FALSE(state.projectChanged);

        // Nothing changed since: opening asks nothing.
        const std::size_t boxes = ui.messageBoxes().size();
        ui.answerFileDialog(other);
        route.open();
        EXPECT_EQ(ui.messageBoxes().size(), boxes);
    }
}

TEST_F(QuickCommands, OpeningAnotherProjectPutsTheCodeIdesScriptsIntoTheirWindowFirst) {
    namespace box = platform::ui::message_box;
    platform::thread::InlineThreads workers;
    editing::CodeIde ide(studio, workers);
    editing::bindCodeIdeOperations(studio, ide);
    const std::string other = inRun("另一个.level");
    write(other, windowFile("另"));
    openProject({});
    project::clearProjectChanged(studio);
    const std::string project = state.projectFilePath;
    editing::openEventScriptsInCodeIde(ide);
    platform::ui::CodeStyleEdit& editor = ide.window()->代码编辑框1;
    editor.setCaret(editor.lineEnd(1));
    ui.typeText(editor, "调试输出(1)");

    ui.answerMessageBox(box::pressedYes);
    ui.answerFileDialog(other);
    ui.press(window.标签72);
    EXPECT_FALSE(ide.isOpen());
    ASSERT_FALSE(messages().empty());
    EXPECT_EQ(messages().back(), "当前项目已改变是否保存") << "the scripts are a change";
    EXPECT_NE(read(project).find("调试输出(1)"), std::string::npos) << read(project);
    EXPECT_EQ(state.projectFilePath, other);
}

TEST_F(QuickCommands, ARecentEntryThatIsNoProjectIsRefusedAndChangesNothing) {
    openProject({});
    project::addSpriteObject(state, "a.bmp", 3, 4);
    const std::string plain = inRun("说明.txt");
    write(plain, "plain words, no project");
    bool codeIdeOpened = false;
    studio.operations.openCodeFile = [&](const std::string&, const std::string&) {
        codeIdeOpened = true;
    };
    const std::string project = state.projectFilePath;
    const std::size_t boxes = ui.messageBoxes().size();
    window.列表框7.setItems({plain});
    window.列表框7.setCurrentIndex(0);
    ui.doubleClick("列表框7", 5, 5);
    ASSERT_EQ(ui.messageBoxes().size(), boxes + 1); // the word, no save question
    EXPECT_EQ(messages().back(), "不是项目文件：" + plain);
    EXPECT_FALSE(codeIdeOpened);
    EXPECT_TRUE(window.isOpen());
    EXPECT_EQ(state.projectFilePath, project);
    EXPECT_EQ(state.sceneObjects.size(), 1u);
}

class DebugRun : public QuickCommands {
  protected:
    // The player the runs write: any bytes do, the program start is scripted.
    const std::string player = "player program";
};

TEST_F(DebugRun, BuildsIntoTheScratchFolderRunsThePlayerThereAndShowsItsLog) {
    // The run has to stage this unsaved title itself, or the script built for 关卡 would not contain
    // it.
    editSubWindowWithChange();
    // Old text in the output box shows that a run starts its output afresh instead of appending.
    window.编辑框5.setText("old output");
    const std::string folder = debugRunFolder();
    std::vector<std::string> seen;
    // The handler plays the part of the game: it checks how the program is started, reads the
    // built files and leaves a log. The files have to be read here because the folder is gone
    // after the run.
    ui.whenProgramStarts([&](const ui::ProgramStart& start) {
        EXPECT_EQ(start.program, base::joinPath(folder, "GAME.exe"));
        EXPECT_EQ(start.workingFolder, folder);
        EXPECT_TRUE(start.arguments.empty());
        // Watched, not waited for: the studio goes on while the game runs.
        EXPECT_FALSE(start.wait);
        seen = {read(base::joinPath(folder, "GAME.exe")), read(base::joinPath(folder, "数据.date")),
                read(base::joinPath(folder, "关卡"))};
        // The length is given because the log contains a null byte, at which the plain constructor
        // would stop. In GBK the text is 19 bytes, and the literal's closing null makes 20. The
        // output box must show the log only up to the first null.
        write(base::joinPath(folder, "调试.txt"), std::string("\r\n*  第一\r\n*  二\0后", 20));
        return ui::ProgramResult{true, 0};
    });
    debugRun(studio, player);
    // The end of the game arrives as a posted call; the log is shown and the folder removed only
    // when that call has run.
    ui.runPosted(); // the game ends

    ASSERT_EQ(ui.startedPrograms().size(), 1u);
    // The sub-window's edit was staged and built; the main window was built
    // from its file.
    EXPECT_EQ(seen, (std::vector<std::string>{player, "script of 主", "script of 关卡改"}));
    // The empty line comes from two breaks in a row: one that ends the start message and one with
    // which the log itself begins.
    EXPECT_EQ(window.编辑框5.text(), "准备运行..\r\n正在编译子窗口关卡..\r\n开始运行被调试程序..."
                                     "\r\n\r\n*  第一\r\n*  二\r\n运行完毕..");
    EXPECT_EQ(state.outputPanelExpanded, 1);
    EXPECT_EQ(window.标签37.text(), "∨");
    EXPECT_FALSE(base::folderExists(folder));
    // The designer shows the main window again.
    EXPECT_TRUE(state.currentSubWindowPath.empty());
    // The sub-window was being designed when the run began, so this proves a real switch back and
    // not merely an unchanged state.
    EXPECT_EQ(state.windowSettings.title, "主");
    EXPECT_EQ(window.列表框5.currentIndex(), 0);
    EXPECT_EQ(state.subWindowNames, std::vector<std::string>{"关卡"});
}

TEST_F(DebugRun, AGameWithoutLogAddsNothingAndEachRunStartsFromAnEmptyFolder) {
    openProject({});
    const std::string folder = debugRunFolder();
    base::createFolder(folder);
    // A leftover file planted ahead of the first run, to be looked for in the listings of both
    // runs.
    write(base::joinPath(folder, "别人的.txt"), "x");
    std::vector<std::vector<std::string>> listings;
    ui.whenProgramStarts([&](const ui::ProgramStart&) {
        // The names are gathered while the player counts as running, since the folder no longer
        // exists once debugRun has finished its clean-up.
        std::vector<std::string> names;
        for (const base::FolderEntry& entry : base::listFolder(folder))
            names.push_back(entry.name);
        listings.push_back(names);
        return ui::ProgramResult{true, 0};
    });
    for (int run = 0; run < 2; ++run) {
        debugRun(studio, player);
        ui.runPosted();
        // Without a log neither its text nor the closing line 运行完毕.. is added.
        EXPECT_EQ(window.编辑框5.text(), "准备运行..\r\n开始运行被调试程序...");
        EXPECT_FALSE(base::folderExists(folder));
    }
    ASSERT_EQ(listings.size(), 2u);
    EXPECT_EQ(listings[0].front(), "GAME.exe");
    // The first run keeps the planted file in place; its clean-up then removes the whole folder,
    // so the second run no longer finds it.
    EXPECT_NE(std::find(listings[0].begin(), listings[0].end(), "别人的.txt"), listings[0].end());
    EXPECT_EQ(std::find(listings[1].begin(), listings[1].end(), "别人的.txt"), listings[1].end());
}

TEST_F(DebugRun, AProjectWithoutFileWhoseSaveIsCancelledRunsNothingAndKeepsTheDesign) {
    // With both paths empty there is no file to save to, so the run has to ask for one, and the
    // empty answer below cancels that.
    state.projectFilePath.clear();
    state.currentWindowPath.clear();
    project::addTextObject(state, "没保存", 0, "宋体", 9, 0, 0);
    ui.answerFileDialog(std::nullopt);
    int starts = 0;
    ui.whenProgramStarts([&](const ui::ProgramStart&) {
        ++starts;
        return ui::ProgramResult{true, 0};
    });
    debugRun(studio, player);
    // Anything the run might have posted is carried out first, so that the count of 0 also covers
    // a delayed start.
    ui.runPosted();
    EXPECT_EQ(starts, 0);
    ASSERT_EQ(state.sceneObjects.size(), 1u);
    EXPECT_EQ(state.sceneObjects[0].text, "没保存");
    ASSERT_FALSE(ui.messageBoxes().empty());
    EXPECT_EQ(ui.messageBoxes().back().text, project::cancelledSaveMessage);
    EXPECT_FALSE(base::folderExists(debugRunFolder()));
}

TEST_F(DebugRun, WhileTheGameRunsTheStudioAnswersAndRefusesWhatWouldDisturbIt) {
    openProject({"关卡"});
    bindWindowChrome(studio);
    ui.keepProgramsRunning(true);
    const std::string folder = debugRunFolder();
    ui.whenProgramStarts([&](const ui::ProgramStart&) {
        write(base::joinPath(folder, "调试.txt"), "\r\n*  玩过");
        return ui::ProgramResult{true, 0};
    });
    ui.press("标签73");
    ASSERT_EQ(ui.runningProgramCount(), 1u);
    EXPECT_TRUE(state.debugRunning);
    EXPECT_EQ(window.编辑框5.text(), "准备运行..\r\n正在编译子窗口关卡..\r\n开始运行被调试程序...");
    EXPECT_TRUE(base::fileExists(base::joinPath(folder, "数据.date")));

    // The designer goes on: the canvas timer ticks and a sub-window can be
    // edited meanwhile.
    project::refreshWindowList(studio);
    window.列表框5.setCurrentIndex(1);
    project::switchDesignedWindow(studio);
    EXPECT_EQ(state.currentSubWindowPath, inRun("关卡"));

    // Commands that would rebuild or replace the project are refused, and the
    // scratch folder stays. (Closing the studio ends the game.)
    const std::string refused = "正在调试运行游戏，请先关闭游戏窗口再进行此操作";
    for (const char* label : {"标签73", "标签72", "标签74", "标签71"}) {
        SCOPED_TRACE(label);
        const std::size_t before = ui.messageBoxes().size();
        ui.press(label);
        ASSERT_EQ(ui.messageBoxes().size(), before + 1);
        EXPECT_EQ(ui.messageBoxes().back().text, refused);
    }
    EXPECT_TRUE(ui.modalWindows().empty());
    EXPECT_EQ(ui.startedPrograms().size(), 1u);
    EXPECT_FALSE(ui.exitCode());
    EXPECT_TRUE(base::fileExists(base::joinPath(folder, "数据.date")));

    ui.endRunningPrograms();
    EXPECT_FALSE(state.debugRunning);
    EXPECT_TRUE(window.编辑框5.text().ends_with("\r\n\r\n*  玩过\r\n运行完毕.."));
    EXPECT_FALSE(base::folderExists(folder));
    EXPECT_TRUE(state.currentSubWindowPath.empty());
    EXPECT_EQ(window.列表框5.currentIndex(), 0);
}

TEST_F(DebugRun, APlayerThatCannotStartEndsTheRunAtOnce) {
    openProject({});
    // The first member says whether the program started; false makes the run clean up at once.
    ui.whenProgramStarts([](const ui::ProgramStart&) { return ui::ProgramResult{false, -1}; });
    debugRun(studio, player);
    // No posted calls are run here: the flag must already be cleared and the folder gone when
    // debugRun returns.
    EXPECT_FALSE(state.debugRunning);
    EXPECT_EQ(window.编辑框5.text(), "准备运行..\r\n开始运行被调试程序...");
    EXPECT_FALSE(base::folderExists(debugRunFolder()));
}

TEST_F(QuickCommands, SnapshotWritesTheCanvasPictureReplacingAnEarlierOne) {
    std::vector<std::uint32_t> pixels(4 * 3, 0xFF0000FFu);
    // Index 5 is row 1, column 1 in a picture 4 pixels wide: 1 * 4 + 1. One differing pixel shows
    // that neither the rows nor the colour channels get mixed up.
    pixels[5] = 0xFF00FF00u; // (1, 1)
    // The stride is in bytes: 4 pixels of 4 bytes each make 16.
    window.图片框4.showFrame(ui::PixelFrame::copyOf(4, 3, 16, pixels.data()));
    const std::string file = inRun("20240102030405.png");
    // The old content is no picture, so the size and pixel checks can pass only if the file was
    // replaced.
    write(file, "older");
    snapshotCanvas(studio, "20240102030405");

    auto size = platform::image::pictureSize(file);
    ASSERT_TRUE(size);
    EXPECT_EQ(size->width, 4);
    EXPECT_EQ(size->height, 3);
    platform::gfx::Surface picture;
    ASSERT_TRUE(picture.load(file));
    EXPECT_EQ(picture.pixel(1, 1), 0xFF00FF00u);
    EXPECT_EQ(picture.pixel(0, 0), 0xFF0000FFu);
    EXPECT_TRUE(ui.messageBoxes().empty());

    // A name fit for a file: the date and time as digits.
    const std::string name = snapshotTimeText();
    // Four digits for the year and two each for month, day, hour, minute and second make 14, the
    // form of the name used above.
    EXPECT_EQ(name.size(), 14u);
    EXPECT_EQ(name.find_first_not_of("0123456789"), std::string::npos);
}

// The redraw shows only the part of the canvas in view; the snapshot is of
// the whole canvas.
TEST_F(QuickCommands, SnapshotOfTheCanvasScreenHoldsTheWholeCanvas) {
    state.canvasScreen = std::make_shared<platform::gfx::Screen>(60, 50);
    // Connects the screen to the picture box, so that what the redraw presents becomes the frame
    // checked below.
    state.canvasScreen->setPresenter([this](const platform::gfx::FrameView& f) {
        window.图片框4.showFrame(ui::PixelFrame{f.width, f.height, f.stride, f.pixels, f.owner});
    });
    // The view is made smaller than the canvas of 60 by 50, so the shown frame can hold only a
    // part of it.
    window.图片框14.resize(20, 10);
    designer::canvasRedrawTick(studio);
    designer::canvasRedrawTick(studio);
    // Secures the premise: the box shows a frame 20 wide. A snapshot taken from that frame would
    // be 20 wide too, not the 60 expected below.
    ASSERT_EQ(window.图片框4.frame().width, 20);
    snapshotCanvas(studio, "20240102030405");
    platform::gfx::Surface picture;
    ASSERT_TRUE(picture.load(inRun("20240102030405.png")));
    EXPECT_EQ(picture.width(), 60);
    EXPECT_EQ(picture.height(), 50);
}

// Adds nothing to the fixture; it only gives the start page tests a suite name of their own.
class StartPage : public QuickCommands {};

TEST_F(StartPage, DoubleClickOpensTheSelectedWindowFileWithoutTouchingTheList) {
    editSubWindowWithChange();
    project::saveCurrentWindow(studio, false);
    const std::string recent = inRun("最近.level");
    write(recent, windowFile("最近", {"丙"}));
    write(inRun("notes.i"), recent + "fas[]wfd");
    window.列表框7.setItems({recent, inRun("没有.level")});

    // The click hits the same point as the one further down, yet nothing opens: the selected row
    // decides, not the position of the mouse.
    ui.doubleClick("列表框7", 5, 5); // nothing selected
    EXPECT_EQ(state.projectFilePath, inRun("作品/game.level.txt"));

    window.列表框7.setCurrentIndex(0);
    ui.doubleClick("列表框7", 5, 5);
    EXPECT_EQ(state.projectFilePath, recent);
    EXPECT_EQ(state.currentWindowPath, recent);
    EXPECT_TRUE(state.currentSubWindowPath.empty());
    EXPECT_EQ(state.windowSettings.title, "最近");
    EXPECT_EQ(state.subWindowNames, std::vector<std::string>{"丙"});
    // The working copy saved above belonged to the replaced project and must be gone with it.
    EXPECT_FALSE(base::folderExists(project::workingCopyFolder()));
    EXPECT_EQ(window.列表框5.currentIndex(), 0);
    EXPECT_FALSE(window.图片框48.visible());
    EXPECT_EQ(window.标签1.text(), project::projectCaption(recent));
    // An entry opened from the list is not put in front again, unlike a file opened by the quick
    // command.
    EXPECT_EQ(read(inRun("notes.i")), recent + "fas[]wfd");
}

TEST_F(StartPage, AnEntryThatCannotBeReadIsShownAndChangesNothing) {
    openProject({});
    window.列表框7.setItems({inRun("没有.level")});
    window.列表框7.setCurrentIndex(0);
    ui.doubleClick("列表框7", 5, 5);
    // The whole record is compared, so the message must name the missing path and be the only one
    // shown.
    EXPECT_EQ(messages(), (std::vector<std::string>{"无法读取文件：" + inRun("没有.level")}));
    EXPECT_EQ(state.projectFilePath, inRun("作品/game.level.txt"));
    // The start page stays in view, which leaves the user free to choose another entry.
    EXPECT_TRUE(window.图片框48.visible());
}

TEST_F(StartPage, ACodeFileEntryOpensInTheCodeIdeAndLeavesNotesAlone) {
    openProject({});
    write(inRun("代码.txt"), "代码|opl|包");
    std::string shown;
    // Takes the place of the code editor and records the path and the text, which shows that the
    // file's content is handed over as it was read.
    studio.operations.openCodeFile = [&](const std::string& path, const std::string& text) {
        shown = path + "=" + text;
    };
    window.列表框7.setItems({inRun("代码.txt")});
    window.列表框7.setCurrentIndex(0);
    ui.doubleClick("列表框7", 5, 5);
    EXPECT_EQ(shown, inRun("代码.txt") + "=代码|opl|包");
    // The code editor takes over from the main window, which closes just as it does for a new code
    // project.
    EXPECT_FALSE(window.isOpen());
    EXPECT_TRUE(messages().empty());
    EXPECT_FALSE(base::fileExists(inRun("notes.i")));
}

} // namespace

namespace {

TEST_F(StartPage, TilesAndTheWebsiteLabelOpenTheirAddressesFromTheSettings) {
    // Bound again so that the settings of this test are read.
    // The environment holds UTF-8; the studio's texts are GBK.
    ::setenv("QUILKIT_COLLISION_TUTORIAL_LINK",
             reinterpret_cast<const char*>(u8"https://视频.example/碰撞 检测.mp4"), 1);
    ::setenv("QUILKIT_OFFICIAL_SITE_LINK", "", 1); // empty: the default
    // The variables are removed right after this call and the labels pressed later, so the links
    // must have been read during the binding. The fixture has bound the page once already; a
    // second binding must replace the first, or presses would open addresses twice.
    bindStartPage(studio);
    ::unsetenv("QUILKIT_COLLISION_TUTORIAL_LINK");
    ::unsetenv("QUILKIT_OFFICIAL_SITE_LINK");
    // Read after the variables are gone, so these are the built-in links to compare with.
    const StartPageLinks defaults = startPageLinks();
    for (const char* control : {"图片框60", "标签87", "图片框59", "标签86", "标签77", "标签78"})
        ui.press(control);
    // Six controls are pressed but five addresses expected. The first two open the movement
    // tutorial, the next two the collision tutorial from the setting, and of the last two labels
    // just one opens an address.
    EXPECT_EQ(ui.openedAddresses(), (std::vector<std::string>{defaults.movementTutorialLink,
                                                              defaults.movementTutorialLink,
                                                              "https://视频.example/碰撞 检测.mp4",
                                                              "https://视频.example/碰撞 检测.mp4",
                                                              defaults.officialSiteLink}));
    EXPECT_TRUE(defaults.officialSiteLink.starts_with("https://"));
    EXPECT_TRUE(ui.messageBoxes().empty());
}

} // namespace
