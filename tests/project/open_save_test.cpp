/*
 * Runs saving, opening and locking of a project against real files, with a headless user interface
 * standing in for the author. Dialog and message box answers are queued before the call that uses
 * them, and the boxes shown are checked afterwards. saveCurrentWindow with false only stages the
 * window's text as a working copy; with true it also commits the staged windows to their own
 * files, after which the working-copy folder is gone. The later tests cover the lock file beside a
 * project, which names the studio holding it by process id and start time.
 */
#include "project/open_save.h"
#include "project/project_lock.h"
#include "project/working_copies.h"

#include "project/real_studio_fixture.h"

namespace {

using namespace project;
using SaveAndOpen = RealStudioFixture;

TEST_F(SaveAndOpen, FirstSaveAsksOnceForTheProjectFile) {
    state.windowSettings.title = "新作";
    // The extra dot in the name checks that the chosen path is kept whole, with nothing cut off or
    // added at ".level2".
    std::string chosen = inRun("作品.level2.txt");
    ui.answerFileDialog(chosen);
    EXPECT_TRUE(saveCurrentWindow(studio, false));
    ASSERT_EQ(ui.fileDialogs().size(), 1u);
    EXPECT_TRUE(ui.fileDialogs()[0].save);
    // The save borrows the dialog that opening uses, so its mode has to be back at open
    // afterwards, also when the author cancels.
    EXPECT_EQ(window.通用对话框1.mode(), platform::ui::FileDialog::Mode::open);
    EXPECT_EQ(state.projectFilePath, chosen);
    EXPECT_EQ(state.currentWindowPath, chosen);
    EXPECT_EQ(read(workingCopyPath(chosen)), windowFile("新作"));
    EXPECT_FALSE(base::fileExists(chosen)); // staged only

    state.windowSettings.title = "改过";
    EXPECT_TRUE(saveCurrentWindow(studio, true));
    // Still one dialog in total: the path kept by the first save answers the second.
    EXPECT_EQ(ui.fileDialogs().size(), 1u);
    EXPECT_EQ(read(chosen), windowFile("改过"));
    EXPECT_FALSE(base::folderExists(workingCopyFolder()));
}

TEST_F(SaveAndOpen, CancellingTheFirstSaveWritesNothing) {
    ui.answerFileDialog(std::nullopt);
    EXPECT_FALSE(saveCurrentWindow(studio, true));
    EXPECT_TRUE(state.projectFilePath.empty());
    EXPECT_FALSE(base::folderExists(workingCopyFolder()));
    EXPECT_EQ(window.通用对话框1.mode(), platform::ui::FileDialog::Mode::open);
}

TEST_F(SaveAndOpen, CommitWhileASubWindowIsEditedSavesBothAndTheListsInMemory) {
    openProject({"关卡", "商店"});
    std::string project = state.projectFilePath;
    state.windowSettings.title = "主改";
    // The text staged here lists only 关卡 and 商店. The commit further down must still write 新关 into
    // the main window's file, so the list has to come from memory and not from this copy.
    saveCurrentWindow(studio, false); // main staged
    // Both paths move to the sub-window before the load, because the loader clears the project
    // lists when the window being replaced is the project file itself.
    state.currentWindowPath = state.currentSubWindowPath = inRun("关卡");
    load(inRun("关卡"), false);
    state.windowSettings.title = "关卡改";
    state.subWindowNames.push_back("新关"); // added while the sub-window is edited
    write(inRun("新关"), windowFile("新关"));

    EXPECT_TRUE(saveCurrentWindow(studio, true));
    EXPECT_EQ(read(inRun("关卡")), windowFile("关卡改", {"关卡", "商店", "新关"}));
    EXPECT_EQ(read(project), windowFile("主改", {"关卡", "商店", "新关"}));
    EXPECT_EQ(read(inRun("商店")), windowFile("商店")); // never staged: untouched
    EXPECT_FALSE(base::folderExists(workingCopyFolder()));
    // The sub-window is still the one being edited.
    EXPECT_EQ(state.currentSubWindowPath, inRun("关卡"));
    EXPECT_EQ(state.windowSettings.title, "关卡改");
}

TEST_F(SaveAndOpen, EditsOfTheMainWindowLoadedFromItsWorkingCopyAreSaved) {
    openProject({"关卡"});
    std::string project = state.projectFilePath;
    state.windowSettings.title = "主改";
    ASSERT_TRUE(saveCurrentWindow(studio, false));
    // Back to the main window, as a window switch or a build loads it.
    state.currentSubWindowPath.clear();
    state.currentWindowPath = project;
    // With a copy staged, windowLoadPath gives the working copy, so the current path is no longer
    // the project's own. The save must still recognise the main window and write to the project
    // file. Keep is true so that 关卡 stays in the list.
    load(windowLoadPath(project), true);
    ASSERT_EQ(state.currentWindowPath, workingCopyPath(project));
    state.windowSettings.title = "再改";

    EXPECT_TRUE(saveCurrentWindow(studio, true));
    EXPECT_EQ(read(project), windowFile("再改", {"关卡"}));
    EXPECT_FALSE(base::folderExists(workingCopyFolder()));
}

TEST_F(SaveAndOpen, AFailedCommitIsShownAndKeepsTheWorkingCopies) {
    openProject({});
    // The project file lies in this folder, so the commit has nowhere to write, while the working
    // copies are kept elsewhere and survive.
    std::filesystem::remove_all(native_ / u8"作品");
    state.windowSettings.title = "未存";
    EXPECT_FALSE(saveCurrentWindow(studio, true));
    ASSERT_EQ(ui.messageBoxes().size(), 1u);
    EXPECT_NE(ui.messageBoxes()[0].text.find("保存失败"), std::string::npos);
    EXPECT_EQ(read(workingCopyPath(state.projectFilePath)), windowFile("未存"));
}

TEST_F(SaveAndOpen, OpeningAWindowFileReplacesTheProject) {
    openProject({"旧"});
    std::string other = inRun("别的.txt");
    write(other, windowFile("别的主", {"甲", "乙"}));
    ui.answerFileDialog(other);
    EXPECT_TRUE(openProjectFile(studio));
    EXPECT_EQ(state.projectFilePath, other);
    EXPECT_EQ(state.currentWindowPath, other);
    EXPECT_TRUE(state.currentSubWindowPath.empty());
    // The names are replaced, not appended: 旧 from the earlier project is gone.
    EXPECT_EQ(state.subWindowNames, (std::vector<std::string>{"甲", "乙"}));
    EXPECT_EQ(state.windowSettings.title, "别的主");
    EXPECT_EQ(window.标签1.text(), "     Quilmere游戏引擎 - " + other);
}

TEST_F(SaveAndOpen, CancelledOrUnreadableFilesChangeNothing) {
    openProject({"旧"});
    std::string before = state.projectFilePath;
    // Answers are used in order: the first pass cancels, the second names a missing file. Only the
    // second shows a message, hence one box after two refusals.
    ui.answerFileDialog(std::nullopt);
    ui.answerFileDialog(inRun("不存在.txt"));
    for (int i = 0; i < 2; ++i)
        EXPECT_FALSE(openProjectFile(studio));
    EXPECT_EQ(state.projectFilePath, before);
    EXPECT_EQ(state.subWindowNames, std::vector<std::string>{"旧"});
    // openProject loads directly and not through the recording operation, so an entry here could
    // only come from openProjectFile.
    EXPECT_TRUE(loads.empty());
    ASSERT_EQ(ui.messageBoxes().size(), 1u);
    EXPECT_NE(ui.messageBoxes()[0].text.find("无法读取"), std::string::npos);
}

TEST_F(SaveAndOpen, ACodeFileGoesToTheCodeIdeAndIsStillTheProjectOpened) {
    openProject({"旧"});
    std::string code = inRun("代码.txt");
    // Unlike the text windowFile makes, this has no .子程序 parts.
    write(code, "输出(1)|opl|包");
    std::vector<std::string> shown;
    studio.operations.openCodeFile = [&](const std::string& path, const std::string& text) {
        shown = {path, text};
    };
    ui.answerFileDialog(code);
    EXPECT_TRUE(openProjectFile(studio));
    EXPECT_EQ(shown, (std::vector<std::string>{code, "输出(1)|opl|包"}));
    EXPECT_FALSE(window.isOpen()) << "the code IDE takes over from the main window";
    EXPECT_EQ(state.currentWindowPath, code);
    EXPECT_TRUE(state.subWindowNames.empty());
    EXPECT_EQ(read(code), "输出(1)|opl|包") << "opening writes nothing";
}

} // namespace

namespace {

using namespace project;
using ProjectLock = RealStudioFixture;

// Another studio's lock, as it writes one.
std::string lockOf(std::int64_t pid, std::uint64_t startTime) {
    // The same form as processIdentity plus a line end. The start time tells a running studio from
    // a later process that was given the same id.
    return std::to_string(pid) + "-" + std::to_string(startTime) + "\n";
}

TEST_F(ProjectLock, AProjectOpenInAnotherRunningStudioIsOpenedOnlyWhenTheAuthorSaysSo) {
    const std::string file = inRun("作品/共用.txt");
    base::createFolder(inRun("作品"));
    write(file, windowFile("共用"));
    const std::string lock = inRun("作品/.共用.txt.lock");
    EXPECT_EQ(projectLockPath(file), lock);
    // The parent process runs: it stands for the other studio.
    const std::string other = lockOf(::getppid(), *base::processStartTime(::getppid()));
    write(lock, other);
    namespace box = platform::ui::message_box;

    ui.answerFileDialog(file);
    // No leaves everything as it was: no project, no load, and the lock unchanged.
    ui.answerMessageBox(box::pressedNo);
    EXPECT_FALSE(openProjectFile(studio));
    ASSERT_EQ(ui.messageBoxes().size(), 1u);
    EXPECT_NE(ui.messageBoxes()[0].text.find("已在另一个正在运行的工作室中打开"), std::string::npos);
    EXPECT_NE(ui.messageBoxes()[0].text.find("覆盖"), std::string::npos);
    EXPECT_TRUE(state.projectFilePath.empty());
    EXPECT_TRUE(loads.empty());
    EXPECT_EQ(read(lock), other);

    ui.answerFileDialog(file);
    ui.answerMessageBox(box::pressedYes);
    EXPECT_TRUE(openProjectFile(studio));
    EXPECT_EQ(state.projectFilePath, file);
    EXPECT_EQ(read(lock), other) << "the other studio keeps its lock";
    // Releasing must remove only a lock this studio wrote. Here the project was opened beside the
    // other's lock, so the file stays.
    releaseProjectLock(state);
    EXPECT_EQ(read(lock), other);
}

TEST_F(ProjectLock, ALockOfAStudioThatEndedIsTakenOverWithoutAWord) {
    const std::string file = inRun("作品/旧.txt");
    base::createFolder(inRun("作品"));
    write(file, windowFile("旧"));
    const std::string lock = inRun("作品/.旧.txt.lock");
    const std::string mine = base::processIdentity() + "\n";
    // Three stale locks: an id that no process has, process 1 with a start time one off its real
    // one, and text that is no lock at all. Each is overwritten with this studio's identity.
    for (const std::string& left : {lockOf(999999999, 7),                                 // no such process
                                    lockOf(1, *base::processStartTime(1) + 1),             // its id taken again
                                    std::string("不是锁")}) {
        SCOPED_TRACE(left);
        write(lock, left);
        ui.answerFileDialog(file);
        EXPECT_TRUE(openProjectFile(studio));
        EXPECT_TRUE(ui.messageBoxes().empty());
        EXPECT_EQ(read(lock), mine);
        // Gives the lock up so that the next pass starts without one held.
        releaseProjectLock(state);
        EXPECT_FALSE(base::fileExists(lock));
    }
    // Opening another project gives up the lock of the first.
    const std::string second = inRun("第二.txt");
    write(second, windowFile("第二"));
    ui.answerFileDialog(file);
    ASSERT_TRUE(openProjectFile(studio));
    ui.answerFileDialog(second);
    ASSERT_TRUE(openProjectFile(studio));
    EXPECT_FALSE(base::fileExists(lock));
    EXPECT_EQ(read(inRun(".第二.txt.lock")), mine);
    releaseProjectLock(state);
}

} // namespace
