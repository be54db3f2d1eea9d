/*
 * Checks how command lines are split and how real child processes are started, both waiting for
 * the end and with a callback. The process tests write small shell scripts into a folder of their
 * own, start them there and read the outcome from exit codes and files. The folder is deleted
 * before use, so remains of an interrupted run cannot affect the result, and again at the end.
 */
#include "platform/ui/process.h"

#include <base/encoding.h>
#include <base/files.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <unistd.h>

using namespace platform;

TEST(ProcessTest, CommandLinesSplitAtBlanksOutsideQuotes) {
    struct Case {
        const char* line;
        std::vector<std::string> parts;
    };
    // Runs of blanks count as one separator and make no empty parts, while a quoted empty text
    // does make one. Inside quotes a doubled quote stands for a single one, so "he said ""hi"""
    // gives he said "hi". Backslashes are kept as ordinary characters.
    for (const Case& c : std::vector<Case>{
             {"GAME.exe", {"GAME.exe"}},
             {"  a   b ", {"a", "b"}},
             {"\"C:\\游戏 目录\\GAME.exe\" -x", {"C:\\游戏 目录\\GAME.exe", "-x"}},
             {"say \"he said \"\"hi\"\"\" \"\"", {"say", "he said \"hi\"", ""}},
             {"\"琝 x\" 琝", {"琝 x", "琝"}}, // 琝 ends in the byte of a backslash
         })
        EXPECT_EQ(ui::splitCommandLine(c.line), c.parts) << c.line;
}

TEST(ProcessTest, ScriptRunsInItsWorkingFolderAndReportsItsExitCode) {
    std::string folder = "process_test_目录";
    base::deleteFolder(folder);
    ASSERT_TRUE(base::createFolder(folder));
    ASSERT_TRUE(base::writeWholeFile(folder + "/lk.bat",
                                     "pwd > where.txt\necho \"$1\" >> where.txt\nexit 7\n"));

    // The script exists only in the working folder, so its bare name has to be looked up there and
    // not in the folder of the test itself.
    ui::ProgramResult result = ui::startProcess({"lk.bat", {"参数 一"}, folder, true});
    EXPECT_TRUE(result.started);
    EXPECT_EQ(result.exitCode, 7);
    std::optional<std::string> written = base::readWholeFile(folder + "/where.txt");
    ASSERT_TRUE(written);
    // The script sees native UTF-8 texts.
    std::string seen = base::utf8ToGbk(*written);
    EXPECT_NE(seen.find("process_test_目录\n"), std::string::npos) << seen;
    EXPECT_NE(seen.find("\n参数 一\n"), std::string::npos) << "the argument arrives whole";

    EXPECT_FALSE(ui::startProcess({"no-such-program-here", {}, "", true}).started);
    base::deleteFolder(folder);
}

TEST(ProcessTest, AWatchedProgramReportsItsEndWithoutBlockingTheCaller) {
    std::string folder = "process_test_watched";
    base::deleteFolder(folder);
    ASSERT_TRUE(base::createFolder(folder));
    // The script waits for a file the caller writes after the start returned.
    ASSERT_TRUE(base::writeWholeFile(folder + "/wait.bat",
                                     "while [ ! -f go ]; do sleep 0.01; done\nexit 5\n"));
    // Atomic because the callback may run on another thread while this one polls.
    std::atomic<bool> ended = false;
    std::atomic<int> code = -2;
    ui::ProgramResult started =
        ui::startWatchedProcess({"wait.bat", {}, folder, true}, [&](const ui::ProgramResult& r) {
            // The code is stored before the flag. The loop below reads the flag first, so once it
            // is true the code is sure to be there. The start values -2 and -3 tell a callback
            // that never came from a start that failed.
            code = r.started ? r.exitCode : -3;
            ended = true;
        });
    EXPECT_TRUE(started.started);
    ::usleep(50 * 1000);
    // Gives the script time to run; an end reported now would mean that it had not waited.
    EXPECT_FALSE(ended) << "the script waits for its file";
    ASSERT_TRUE(base::writeWholeFile(folder + "/go", ""));
    // Waits at most 2000 * 10 ms = 20 seconds, so a lost callback fails the test instead of
    // hanging it.
    for (int i = 0; i < 2000 && !ended; ++i)
        ::usleep(10 * 1000);
    ASSERT_TRUE(ended);
    EXPECT_EQ(code, 5);

    // A failed start is already visible in the returned result, without waiting for the callback.
    EXPECT_FALSE(ui::startWatchedProcess({"/no/such/program", {}, "", false},
                                         [](const ui::ProgramResult&) {})
                     .started);
    base::deleteFolder(folder);
}
