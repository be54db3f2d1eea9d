/*
 * Runs the file functions of base against real folders on disk. Paths go in as GBK system paths,
 * and results are read back through the same functions or through std::filesystem, which sees the
 * native names. The fixture hands each of its tests an empty folder of its own, so the exact entry
 * counts hold. The run directory and confinement tests do without it, as they change settings that
 * outlast a single call.
 */
#include "base/files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class FilesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and the test name keep tests that run at the same time out of each
        // other's folders.
        root_ = std::filesystem::temp_directory_path() /
                ("quilkit-files-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids come round again, so an earlier run that ended before TearDown may have left
        // files here that would upset the counts.
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_);
        rootGbk_ = base::systemPathFromNative(root_.string());
    }
    void TearDown() override { std::filesystem::remove_all(root_); }

    std::filesystem::path root_;
    std::string rootGbk_;
};

TEST_F(FilesTest, ChinesePathWithEitherSeparatorReachesTheNativeFile) {
    // The root is empty, so this one call has to make both levels.
    ASSERT_TRUE(base::createFolder(rootGbk_ + "\\游戏\\图片"));
    ASSERT_TRUE(base::writeWholeFile(rootGbk_ + "\\游戏\\图片\\数据.date", "abc"));

    // The native name is UTF-8 with "/".
    // Native names are UTF-8 whatever the literals of this file are.
    std::ifstream native(root_ / u8"游戏" / u8"图片" / u8"数据.date");
    std::string content((std::istreambuf_iterator<char>(native)), {});
    EXPECT_EQ(content, "abc");

    // Written with "\", read with "/", then looked up with both in one path: all three name the
    // same file.
    EXPECT_EQ(base::readWholeFile(rootGbk_ + "/游戏/图片/数据.date").value_or(""), "abc");
    EXPECT_TRUE(base::fileExists(rootGbk_ + "\\游戏/图片\\数据.date"));
    EXPECT_TRUE(base::folderExists(rootGbk_ + "\\游戏"));
    EXPECT_FALSE(base::fileExists(rootGbk_ + "\\游戏"));
}

TEST_F(FilesTest, TrailByteBackslashIsNoSeparator) {
    // 琝 (0xAC 0x5C) ends in "\"; the file keeps its one-component name.
    const std::string name = "\xAC\x5C.txt";
    // A split byte by byte would look for ".txt" in a folder named by the lone byte 0xAC.
    ASSERT_TRUE(base::writeWholeFile(rootGbk_ + "\\" + name, "x"));
    EXPECT_TRUE(std::filesystem::exists(root_ / u8"琝.txt"));
    auto entries = base::listFolder(rootGbk_);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].name, name);
}

TEST_F(FilesTest, WriteStoppedBeforeItsRenameLeavesTheOldFile) {
    const std::string path = rootGbk_ + "\\窗口";
    ASSERT_TRUE(base::writeWholeFile(path, "old content"));
    // A whole write in two halves: this one returns the temporary's path, and commitTemporaryFile
    // below moves it over the target.
    auto temporary = base::writeTemporaryFile(path, "new");
    ASSERT_TRUE(temporary.has_value());
    // The program "crashes" here: no rename.
    EXPECT_EQ(base::readWholeFile(path).value_or(""), "old content");
    ASSERT_TRUE(base::commitTemporaryFile(*temporary, path));
    EXPECT_EQ(base::readWholeFile(path).value_or(""), "new");
    EXPECT_EQ(base::listFolder(rootGbk_).size(), 1u); // no temporary left behind

    // Scratch files are replaced the same way.
    ASSERT_TRUE(base::writeScratchFile(path, std::string("\0frame", 6)));
    // The length 6 is needed because the content begins with a zero byte; without it the string
    // would be empty.
    EXPECT_EQ(base::readWholeFile(path).value_or(""), std::string("\0frame", 6));
    EXPECT_EQ(base::listFolder(rootGbk_).size(), 1u);
    // The folder 无 does not exist, and a scratch write fails rather than creating it.
    EXPECT_FALSE(base::writeScratchFile(rootGbk_ + "\\无\\x", "a"));
}

TEST_F(FilesTest, FoldersCopiesAndAppends) {
    ASSERT_TRUE(base::createFolder(rootGbk_ + "/a/b"));
    ASSERT_TRUE(base::writeWholeFile(rootGbk_ + "/a/b/x", std::string("\0\x01\xFF", 3)));
    // Set on the source before the copy, so that the check on y shows the permission travelling
    // with the content.
    ASSERT_TRUE(base::setExecutable(rootGbk_ + "/a/b/x"));
    ASSERT_TRUE(base::copyFile(rootGbk_ + "/a/b/x", rootGbk_ + "/y"));
    EXPECT_EQ(base::readWholeFile(rootGbk_ + "/y").value_or(""), std::string("\0\x01\xFF", 3));
    EXPECT_NE(std::filesystem::status(root_ / "y").permissions() & std::filesystem::perms::owner_exec,
              std::filesystem::perms::none);

    // The first append also creates the file.
    ASSERT_TRUE(base::appendToFile(rootGbk_ + "/log", "1"));
    ASSERT_TRUE(base::appendToFile(rootGbk_ + "/log", "2"));
    EXPECT_EQ(base::readWholeFile(rootGbk_ + "/log").value_or(""), "12");

    auto entries = base::listFolder(rootGbk_);
    // The three are a, log and y; x lies deeper, in a/b, and is not listed.
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].name, "a");
    EXPECT_TRUE(entries[0].isFolder);

    EXPECT_TRUE(base::deleteFolder(rootGbk_ + "/a"));
    EXPECT_FALSE(base::folderExists(rootGbk_ + "/a"));
    // Deleting a folder that is not there succeeds, whereas reading or copying a missing file
    // fails.
    EXPECT_TRUE(base::deleteFolder(rootGbk_ + "/never-there"));
    EXPECT_FALSE(base::readWholeFile(rootGbk_ + "/missing").has_value());
    EXPECT_FALSE(base::copyFile(rootGbk_ + "/missing", rootGbk_ + "/z"));
}

TEST_F(FilesTest, TemporariesOfAKilledProgramAreRemovedWhereverItWroteThem) {
    const std::string run = rootGbk_ + "/run";
    const std::string build = rootGbk_ + "/游戏文件夹";
    const std::string project = rootGbk_ + "/作品";
    for (const std::string& folder : {run, build, project})
        ASSERT_TRUE(base::createFolder(folder));
    // A child keeps a register, writes into two folders and is killed with a
    // temporary of each left (as a write stopped before its rename leaves it).
    const pid_t child = ::fork();
    // The child makes no assertions, since a failure would be recorded only in its own copy of the
    // test state. SIGKILL cannot be caught, so no destructor or exit handler tidies up after it.
    if (child == 0) {
        base::keepTemporaryRegister(run);
        base::writeWholeFile(build + "/数据.date", "built");
        const std::string me = std::to_string(::getpid());
        // The next write targets a name already shaped like a temporary (process 4321 gives
        // GAME.exe.tmp4321-7), so its folder is noted by hand, through the path of the file it
        // stands for.
        base::noteTemporaryFolder(build + "/GAME.exe");
        base::writeWholeFile(build + "/GAME.exe.tmp" + me + "-7", std::string(1 << 20, 'x'));
        base::noteTemporaryFolder(project + "/主.txt");
        base::writeWholeFile(project + "/主.txt.tmp" + me + "-s0", "saving");
        ::raise(SIGKILL);
    }
    int status = 0;
    // Waiting also reaps the child; until then its id would still belong to a process.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    const std::string killed = std::to_string(child);
    ASSERT_TRUE(base::fileExists(build + "/GAME.exe.tmp" + killed + "-7"));
    // Beside them: a temporary of this process, which runs, and a file of
    // the author's that only looks like one.
    const std::string mine = build + "/a.tmp" + std::to_string(::getpid()) + "-1";
    ASSERT_TRUE(base::writeWholeFile(mine, "going on"));
    // Folder and process id match the child's; only the ending "-x" differs from the "-7" and
    // "-s0" of the real temporaries.
    ASSERT_TRUE(base::writeWholeFile(project + "/notes.tmp" + killed + "-x", "the author's"));

    // Only the run folder is passed, so the build and project folders have to be found through the
    // register the child kept there.
    base::removeLeftoversOfEndedPrograms(run);
    EXPECT_FALSE(base::fileExists(build + "/GAME.exe.tmp" + killed + "-7"));
    EXPECT_FALSE(base::fileExists(project + "/主.txt.tmp" + killed + "-s0"));
    EXPECT_TRUE(base::fileExists(mine));
    EXPECT_TRUE(base::fileExists(project + "/notes.tmp" + killed + "-x"));
    EXPECT_EQ(base::readWholeFile(build + "/数据.date").value_or(""), "built");
    EXPECT_TRUE(base::listFolder(run).empty()) << "the register goes too";
}

TEST(RunDirectory, IsTheProgramFolderUnlessReplaced) {
    std::string program = std::filesystem::read_symlink("/proc/self/exe").parent_path().string();
    EXPECT_EQ(base::runDirectory(), base::systemPathFromNative(program));
    base::setRunDirectory("/somewhere");
    EXPECT_EQ(base::runDirectory(), "/somewhere");
    base::setRunDirectory("");
    // Exactly one "/" joins the parts, whether the first ends in a separator or the second begins
    // with one.
    EXPECT_EQ(base::joinPath("/a/", "b"), "/a/b");
    EXPECT_EQ(base::joinPath("/a", "\\b"), "/a/b");
}

} // namespace

TEST(FileConfinement, PathsOutsideTheFolderOpenNothing) {
    const std::string inside = std::filesystem::temp_directory_path().string() + "/quilkit-confined-" +
                               std::to_string(::getpid());
    std::filesystem::create_directories(inside);
    // The limit is given as a native path, while the calls below take system paths.
    base::confineFilesTo(inside);
    EXPECT_TRUE(base::writeWholeFile(base::systemPathFromNative(inside + "/a.txt"), "ok"));
    // A refused path comes back empty. The ".." counts: this name lies beside the folder although
    // its text begins with it.
    EXPECT_EQ(base::nativePath(base::systemPathFromNative(inside + "/../escape.txt")), "");
    EXPECT_FALSE(base::writeWholeFile(base::systemPathFromNative(inside + "/../escape.txt"), "no"));
    // The sibling shares every character of the folder's name, so a bare prefix comparison would
    // let it in.
    EXPECT_EQ(base::nativePath(base::systemPathFromNative(inside + "x/a.txt")), "") << "a sibling";
    // The folder b was never created, and an accepted path comes back as written, with its dots.
    EXPECT_EQ(base::nativePath(base::systemPathFromNative(inside + "/./b/../a.txt")), inside + "/./b/../a.txt");
    EXPECT_FALSE(base::createFolder("/quilkit-confined-outside"));
    base::confineFilesTo("");
    EXPECT_FALSE(std::filesystem::exists(inside + "/../escape.txt"));
    EXPECT_EQ(base::readWholeFile(base::systemPathFromNative(inside + "/a.txt")).value_or(""), "ok");
    std::filesystem::remove_all(inside);
}
