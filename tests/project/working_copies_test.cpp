#include "project/window_names.h"
#include "project/working_copies.h"

#include "project/path_text.h"
#include "project/scratch_run_directory.h"

#include <set>

namespace {

using namespace project;

using WorkingCopies = ScratchRunDirectory;

TEST_F(WorkingCopies, EveryWindowFileHasACopyOfItsOwn) {
    EXPECT_EQ(workingCopyPath(subWindowFilePath("关卡")), base::joinPath(workingCopyFolder(), "关卡"));
    // Windows that a base name would mix up: the main window and a
    // sub-window named like it, names that differ after a dot, a name read
    // from a file with separators or dots, a GBK character ending in "\".
    const std::vector<std::string> windows = {
        "D:\\游戏\\game.txt",
        inRun("作品/game.level2.txt"),
        subWindowFilePath("game"),
        subWindowFilePath("a.1"),
        subWindowFilePath("a.2"),
        subWindowFilePath("a/1"),
        subWindowFilePath("a%2F1"),
        subWindowFilePath(".."),
        subWindowFilePath("\xD5\x5C"),
    };
    std::set<std::string> copies;
    for (const std::string& window : windows) {
        const std::string copy = workingCopyPath(window);
        // The copy has to lie directly in the folder: it starts with the folder's path, and the
        // rest is a single path component, even for "..", "a/1" and the GBK name.
        EXPECT_EQ(copy.rfind(base::joinPath(workingCopyFolder(), ""), 0), 0u) << copy;
        EXPECT_EQ(project::lastPathComponent(copy), copy.substr(base::joinPath(workingCopyFolder(), "").size())) << copy;
        copies.insert(copy);
    }
    // The set drops duplicates, so an equal size means that no two windows share a copy. "a/1" and
    // "a%2F1" are both listed so that an escaped separator cannot be taken for a name spelt that
    // way.
    EXPECT_EQ(copies.size(), windows.size());
    // A copy is its own copy, as for a window loaded from it.
    for (const std::string& copy : copies)
        EXPECT_EQ(workingCopyPath(copy), copy);
}

TEST_F(WorkingCopies, LoadFromTheCopyWhenThereIsOne) {
    std::string level = subWindowFilePath("关卡");
    // With nothing staged, the window's own file is the one to load.
    EXPECT_EQ(windowLoadPath(level), level);
    ASSERT_TRUE(stageWorkingCopy(level, "staged"));
    EXPECT_EQ(windowLoadPath(level), base::joinPath(workingCopyFolder(), "关卡"));
    ASSERT_TRUE(stageWorkingCopy(level, "again"));
    EXPECT_EQ(read(base::joinPath(workingCopyFolder(), "关卡")), "again");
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

    // The result lists the files that could not be written, so empty means success. Gone is staged
    // but not listed: its copy is dropped and no file is made for it.
    EXPECT_TRUE(commitWorkingCopies({"A", "B"}, project).empty());
    EXPECT_EQ(read(project), "main staged");
    EXPECT_EQ(read(subWindowFilePath("A")), "A staged");
    EXPECT_EQ(read(subWindowFilePath("B")), "B saved"); // never staged
    EXPECT_FALSE(base::fileExists(subWindowFilePath("Gone")));
    EXPECT_FALSE(base::folderExists(workingCopyFolder()));
}

TEST_F(WorkingCopies, AFailedCommitKeepsTheStagedChanges) {
    // The project's folder does not exist, so the write back fails while staging, which uses
    // another folder, succeeds.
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
        {"新窗口", true},   {"旧窗口", false}, // another project's window file stays
        {"", false},        {"a.b", false},    {"a\\b", false}, {"a/b", false},
        {"商店", false},    {"game", true},    {"lib", false},  {"QUILKIT4", false},
        {"\xD5\x5C", true}, // a GBK character whose trail byte is "\"
        {"a[r-o=o-m]b", false}, {"a\r\nb", false}, // the window file's own marks
        // Folders and files the studio makes only when it needs them, and
        // names of spaces alone or with a byte that is no GBK character
        // before "/".
        {"tep", false}, {"pets", false}, {"anz", false}, {"ew", false}, {"lk", true},
        {"   ", false}, {"\x81/x", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(windowNameProblem(c.name, names, project).empty(), c.accepted) << c.name;
}

} // namespace
