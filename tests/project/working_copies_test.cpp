#include "project/window_names.h"
#include "project/working_copies.h"

#include "project/scratch_run_directory.h"

namespace {

using namespace project;

using WorkingCopies = ScratchRunDirectory;

TEST_F(WorkingCopies, AreNamedByTheBaseNameOfTheWindowFile) {
    EXPECT_EQ(workingCopyPath(inRun("工程/game.level2.txt")), inRun("pets/game"));
    EXPECT_EQ(workingCopyPath("D:\\游戏\\主.txt"), inRun("pets/主"));
    EXPECT_EQ(workingCopyPath(subWindowFilePath("关卡")), inRun("pets/关卡"));
    EXPECT_EQ(workingCopyPath("关卡"), inRun("pets/关卡"));
}

TEST_F(WorkingCopies, LoadFromTheCopyWhenThereIsOne) {
    std::string level = subWindowFilePath("关卡");
    EXPECT_EQ(windowLoadPath(level), level);
    ASSERT_TRUE(stageWorkingCopy(level, "staged"));
    EXPECT_EQ(windowLoadPath(level), inRun("pets/关卡"));
    ASSERT_TRUE(stageWorkingCopy(level, "again"));
    EXPECT_EQ(read(inRun("pets/关卡")), "again");
}

TEST_F(WorkingCopies, CommitCopiesListedWindowsAndDropsTheFolder) {
    std::string project = inRun("作品/game.level2.txt");
    base::createFolder(inRun("作品"));
    write(project, "main saved");
    write(subWindowFilePath("A"), "A saved");
    write(subWindowFilePath("B"), "B saved");
    stageWorkingCopy(project, "main staged");
    stageWorkingCopy(subWindowFilePath("A"), "A staged");
    stageWorkingCopy(subWindowFilePath("Gone"), "deleted window");

    EXPECT_TRUE(commitWorkingCopies({"A", "B"}, project).empty());
    EXPECT_EQ(read(project), "main staged");
    EXPECT_EQ(read(subWindowFilePath("A")), "A staged");
    EXPECT_EQ(read(subWindowFilePath("B")), "B saved"); // never staged
    EXPECT_FALSE(base::fileExists(subWindowFilePath("Gone")));
    EXPECT_FALSE(base::folderExists(workingCopyFolder()));
}

TEST_F(WorkingCopies, AFailedCommitKeepsTheStagedChanges) {
    std::string project = inRun("missing folder/game.txt");
    stageWorkingCopy(project, "main staged");
    std::vector<std::string> failed = commitWorkingCopies({}, project);
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_EQ(failed[0], project);
    EXPECT_EQ(read(workingCopyPath(project)), "main staged");
}

TEST_F(WorkingCopies, WindowNamesThatWouldClashAreRefused) {
    write(subWindowFilePath("旧窗口"), ".子程序.子程序.子程序.子程序");
    write(subWindowFilePath("QUILKIT4"), "\x7f"
                                         "ELF program");
    base::createFolder(inRun("lib"));
    std::vector<std::string> names = {"关卡", "商店"};
    std::string project = inRun("作品/game.level.txt");
    struct Case {
        const char* name;
        bool accepted;
    } cases[] = {
        {"新窗口", true},   {"旧窗口", true}, // an earlier window's file may be reused
        {"", false},        {"a.b", false},   {"a\\b", false}, {"a/b", false},
        {"商店", false},    {"game", false},  {"lib", false},  {"QUILKIT4", false},
        {"\xD5\x5C", true}, // a GBK character whose trail byte is "\"
    };
    for (const Case& c : cases)
        EXPECT_EQ(windowNameProblem(c.name, names, project).empty(), c.accepted) << c.name;
}

} // namespace
