/*
 * Checks the file-level steps of a PC build on a real scratch directory: copying a module folder
 * with its extensions dropped, and writing a program file that can run. The copy and write tests
 * judge the result by listing the folder and reading the files back. Two tests compare bytes
 * carried inside a binary with the built program they came from, whose path is given by a macro.
 */
#include "publish/pc_build.h"

#include "base/files.h"
#include "embedded_sample.h"
#include "folder_listing.h"
#include "project/scratch_run_directory.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sys/stat.h>
#include <sys/wait.h>

namespace {

using PcBuildFiles = ScratchRunDirectory;

// Keeps the permission bits and drops the file type. If stat fails, the test is marked failed but
// goes on, and the zeroed struct makes the result 0.
mode_t modeOf(std::string_view path) {
    struct stat info {};
    EXPECT_EQ(::stat(base::nativePath(path).c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

TEST_F(PcBuildFiles, ModulesLandUnderTheirBaseNames) {
    const std::string source = inRun("模块");
    ASSERT_TRUE(base::createFolder(base::joinPath(source, "子文件夹")));
    write(base::joinPath(source, "创建进度条.txt"), "进度条代码[mk-125]长度");
    write(base::joinPath(source, "创建动画"), "动画代码");
    // Names are cut at the first dot, not the last: "a.b.c" lands as "a", while ".隐藏" has nothing
    // before its dot and is left out.
    write(base::joinPath(source, "a.b.c"), "abc");
    write(base::joinPath(source, ".隐藏"), "no base name");

    const std::string target = inRun("游戏/模块");
    ASSERT_TRUE(base::createFolder(target));
    write(base::joinPath(target, "创建动画"), "old");
    write(base::joinPath(target, "别的"), "kept");

    publish::copyFolderWithoutExtensions(source, target);

    EXPECT_EQ(namesIn(target), sortedNames({"a", "别的", "创建动画", "创建进度条"}));
    EXPECT_EQ(read(base::joinPath(target, "创建进度条")), "进度条代码[mk-125]长度");
    EXPECT_EQ(read(base::joinPath(target, "创建动画")), "动画代码");
    EXPECT_EQ(read(base::joinPath(target, "a")), "abc");
    EXPECT_EQ(read(base::joinPath(target, "别的")), "kept");
}

TEST_F(PcBuildFiles, AMissingModuleFolderStillCreatesTheTarget) {
    const std::string target = inRun("新游戏\\模块");
    publish::copyFolderWithoutExtensions(inRun("没有"), target);
    EXPECT_TRUE(base::folderExists(target));
    EXPECT_TRUE(namesIn(target).empty());
}

TEST_F(PcBuildFiles, AProgramIsWrittenWithItsRunBitOverAnyOldFile) {
    const std::string path = inRun("GAME.exe");
    write(path, "an old player, not runnable");
    // The old file must start without run bits, otherwise the later check would pass even if
    // overwriting kept the old mode.
    ASSERT_EQ(modeOf(path) & 0111, 0u);

    // The explicit length carries the content past the NUL byte, and splitting the literal keeps
    // the E from being read as part of the hex escape.
    ASSERT_TRUE(publish::writeProgramFile(path, std::string("\x7f"
                                                          "ELF\0bytes",
                                                          9)));
    EXPECT_EQ(read(path), std::string("\x7f"
                                      "ELF\0bytes",
                                      9));
    EXPECT_EQ(modeOf(path) & 0111, 0111u);
    EXPECT_EQ(namesIn(run_), std::vector<std::string>{"GAME.exe"}) << "no temporary file is left";

    EXPECT_FALSE(publish::writeProgramFile(inRun("没有的文件夹/GAME.exe"), "x"));
}

TEST_F(PcBuildFiles, AnEmbeddedProgramIsTheBuiltFileAndRunsWhenWritten) {
    const auto built = base::readWholeFile(base::systemPathFromNative(EMBED_SAMPLE_PROGRAM));
    ASSERT_TRUE(built);
    ASSERT_GT(built->size(), 1000u);
    ASSERT_TRUE(embeddedSample() == *built) << "the embedded bytes differ from the built program";

    const std::string path = inRun("复制的程序.exe");
    ASSERT_TRUE(publish::writeProgramFile(path, embeddedSample()));
    const std::string command = "'" + base::nativePath(path) + "'";
    FILE* output = ::popen(command.c_str(), "r");
    ASSERT_NE(output, nullptr);
    char line[64] = {};
    ASSERT_NE(std::fgets(line, sizeof line, output), nullptr);
    // pclose waits for the child and returns a wait status, so the exit code may be read only
    // after WIFEXITED holds.
    const int status = ::pclose(output);
    EXPECT_STREQ(line, "embedded sample ran\n");
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 7);
}

TEST(PlayerProgram, IsTheBuiltPlayer) {
    const auto built = base::readWholeFile(base::systemPathFromNative(GAME_PROGRAM));
    ASSERT_TRUE(built);
    EXPECT_TRUE(publish::playerProgram() == *built)
        << "the studio carries another player than the one built";
}

} // namespace
