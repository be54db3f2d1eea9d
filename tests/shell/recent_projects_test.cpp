/*
 * Checks the recent-projects list kept in notes.i: the newest entry stands first and each entry is
 * followed by the terminator fas[]wfd. Tests either write the file by hand and read it, or add
 * paths and compare both the raw bytes and the entries read back.
 */
#include "shell/recent_projects.h"

#include "project/scratch_run_directory.h"

namespace {

using namespace shell;
using RecentProjects = ScratchRunDirectory;

TEST_F(RecentProjects, MissingFileGivesNoEntries) {
    EXPECT_TRUE(readRecentProjects().empty());
}

TEST_F(RecentProjects, EmptyEntriesAreSkippedAndDuplicatesKept) {
    write(inRun("notes.i"), "a.levelfas[]wfdfas[]wfdb.levelfas[]wfda.levelfas[]wfd");
    EXPECT_EQ(readRecentProjects(), (std::vector<std::string>{"a.level", "b.level", "a.level"}));
}

TEST_F(RecentProjects, NewEntriesGoInFront) {
    ASSERT_TRUE(addRecentProject("D:\\游戏\\一.txt"));
    ASSERT_TRUE(addRecentProject("/home/作者/二.txt"));
    EXPECT_EQ(read(inRun("notes.i")), "/home/作者/二.txtfas[]wfdD:\\游戏\\一.txtfas[]wfd");
    EXPECT_EQ(readRecentProjects(),
              (std::vector<std::string>{"/home/作者/二.txt", "D:\\游戏\\一.txt"}));
}

// The terminator is not escaped when a path is stored, so reading splits there: "x/" ends at the
// inner one, "/y.txt" at the one added behind the path.
TEST_F(RecentProjects, APathHoldingTheTerminatorComesBackAsTwo) {
    addRecentProject("x/fas[]wfd/y.txt");
    EXPECT_EQ(readRecentProjects(), (std::vector<std::string>{"x/", "/y.txt"}));
}

} // namespace
