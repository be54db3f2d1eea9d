// Files and games from elsewhere through the real programs: a template that
// is an archive bomb, a game whose script never ends, two studios on one
// project.
#include "e2e/desktop.h"
#include "e2e/studio_mirror.h"
#include "zip/bomb_archive.h"

#include "base/files.h"
#include "shell/new_project_window.h"

#include <gtest/gtest.h>

#include <fstream>
#include <time.h>
#include <set>

namespace {

namespace fs = std::filesystem;
namespace ui = platform::ui;

// The most memory a process has held, in MiB.
long peakResidentMiB(int pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6)) / 1024;
    return -1;
}

// Every path below a folder, relative to it.
std::set<std::string> contentsOf(const fs::path& folder) {
    std::set<std::string> names;
    std::error_code error;
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        names.insert(fs::relative(it->path(), folder).string());
    return names;
}

class TemplateBombEndToEnd : public ::testing::Test {
  protected:
    e2e::Display display;
    e2e::RunDirectory run;
    e2e::StudioMirror mirror;
    shell::NewProjectWindow form{mirror.app};
};

TEST_F(TemplateBombEndToEnd, ABombTemplateIsRefusedWithAMessageAndWritesNothing) {
    const fs::path templates = run.path() / u8"模板";
    bomb::writeDeepArchive((templates / u8"炸弹.zip").string(), "炸弹/assets/big.bmp", 6144, 6144ull << 20);
    bomb::writeCrowdedArchive((templates / u8"众多.zip").string(), 1000000);
    // The dialog lists the templates by name, after the blank project.
    std::vector<std::string> listed;
    for (const base::FolderEntry& entry : base::listFolder(base::systemPathFromNative(templates.string())))
        if (!entry.isFolder)
            listed.push_back(entry.name);
    const std::set<std::string> libraryBefore = contentsOf(run.path() / "lib");

    e2e::Program studio(display, run.path() / "QUILKIT4", run.path());
    e2e::Window main = e2e::Window::find(display, studio, "Quilmere游戏引擎");
    e2e::settle(0.5);
    const long started = peakResidentMiB(studio.pid());
    for (const char* name : {"炸弹.zip", "众多.zip"}) {
        SCOPED_TRACE(name);
        const auto at = std::find(listed.begin(), listed.end(), name);
        ASSERT_NE(at, listed.end());
        const int item = 1 + static_cast<int>(at - listed.begin());
        const fs::path location = run.path() / "bomb.level";
        main.click(mirror.window.标签71.rectInWindow());
        e2e::Window dialog = e2e::Window::find(display, studio, "新建项目");
        e2e::settle();
        dialog.click(form.编辑框2.rectInWindow());
        dialog.type(location.string());
        const ui::Rect list = form.列表框1.rectInWindow();
        dialog.clickAt(list.left + 60, list.top + 8);
        for (int down = 0; down < item; ++down)
            dialog.key("Down");
        dialog.click(form.按钮1.rectInWindow());
        e2e::Window message = e2e::Window::find(display, studio, "提示", 20);
        e2e::settle(0.3);
        e2e::keepShot(message, std::string("template-bomb-") + std::to_string(item));
        message.key("Return");
        ASSERT_TRUE(message.waitUntilGone(10));
        // The dialog stays for another choice; nothing was made.
        EXPECT_TRUE(dialog.visible());
        EXPECT_FALSE(fs::exists(location));
        EXPECT_TRUE(contentsOf(run.path() / "tep").empty());
        EXPECT_EQ(contentsOf(run.path() / "lib"), libraryBefore);
        dialog.close();
        ASSERT_TRUE(dialog.waitUntilGone(10));
    }
    // The bombs cost the studio next to nothing (a sanitizer build starts
    // larger: only the growth is held there).
    const long peak = peakResidentMiB(studio.pid());
    EXPECT_LT(peak - started, 100);
#if !defined(__SANITIZE_ADDRESS__)
    EXPECT_LT(peak, 300);
#endif
    EXPECT_TRUE(studio.running());
}

// The game's data file: preamble, start-up, events and clock sections.
std::string dataFile(const std::string& preamble, const std::string& startUp, const std::string& events,
                     const std::string& clock) {
    return preamble + "\r\n.子程序" + startUp + ".子程序" + events + ".子程序" + clock + ".子程序";
}

// The game's debug log, entry by entry.
std::vector<std::string> logOf(const fs::path& file) {
    std::vector<std::string> entries;
    const std::string log = e2e::fileBytes(file);
    for (std::size_t at = log.find("*  "); at != std::string::npos;) {
        const std::size_t next = log.find("\r\n*  ", at);
        entries.push_back(log.substr(at + 3, next == std::string::npos ? std::string::npos : next - at - 3));
        at = next == std::string::npos ? next : next + 2;
    }
    return entries;
}

double seconds() {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// A sanitizer build takes longer to end a program (the leak check).
#if defined(__SANITIZE_ADDRESS__)
constexpr double exitWithinSeconds = 4.0;
#else
constexpr double exitWithinSeconds = 1.0;
#endif

class LoopingGameEndToEnd : public ::testing::Test {
  protected:
    e2e::Display display;
    e2e::RunDirectory run;
};

TEST_F(LoopingGameEndToEnd, AWindowCloseEndsAGameWhoseScriptNeverEnds) {
    struct Case {
        const char* name;
        const char* startUp;
        const char* clock;
        const char* destroy; // what 游戏销毁 does after it logs
    };
    const char* forever = "循环\r\nn＝加(n,1)\r\n循环尾\r\n";
    const Case cases[] = {
        {"start-up", forever, "", ""},
        {"clock", "", forever, ""},
        {"module", "自己叫()\r\n", "", ""},
        // Game loops that wait between rounds, with and without events.
        {"pause", "循环\r\n延时(0,0,20)\r\n循环尾\r\n", "", ""},
        {"delay", "循环\r\n延迟(0,0,20)\r\n循环尾\r\n", "", ""},
        // The destroy event loops as well: it is cut within the second.
        {"destroy", "", forever, forever},
    };
    // A module that calls itself twice: its calls double with every level.
    e2e::writeFileBytes(run.path() / u8"模块" / u8"自己叫", "n＝加(n,1)\r\n自己叫()\r\n自己叫()");
    const fs::path log = run.path() / u8"调试.txt";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(log);
        e2e::writeFileBytes(run.path() / u8"数据.date",
                            dataFile("创建引擎(“转圈”,200,300)\r\n变量 n", std::string("调试输出(“开始”)\r\n") + c.startUp,
                                     std::string("判断(取参数()＝“游戏销毁”)\r\n则\r\n调试输出(“销毁”)\r\n") +
                                         c.destroy + "结束判断",
                                     c.clock));
        e2e::Program game(display, run.path() / "GAME.exe", run.path());
        e2e::Window window = e2e::Window::find(display, game, "转圈");
        ASSERT_TRUE(e2e::waitForText(log, "开始", 10));
        ASSERT_TRUE(fs::exists(run.path() / "tss"));
        e2e::settle(0.5); // the loop is well under way
        const double asked = seconds();
        window.close();
        // The game has done with its close (destroy event, frame files) within
        // the second; the program's own teardown comes after.
        EXPECT_TRUE(e2e::waitUntil([&] { return !fs::exists(run.path() / "tss"); }, 5));
        EXPECT_LT(seconds() - asked, 1.0);
        const std::optional<int> code = game.waitForExit(5);
        EXPECT_EQ(code, 0);
        EXPECT_LT(seconds() - asked, exitWithinSeconds);
        EXPECT_EQ(logOf(log), (std::vector<std::string>{"开始", "销毁"}));
    }
}

// The player that runs in `folder` (its working folder), or -1.
int programIn(const fs::path& folder) {
    for (const auto& entry : fs::directory_iterator("/proc")) {
        std::error_code error;
        if (fs::read_symlink(entry.path() / "cwd", error) == folder && !error)
            return std::stoi(entry.path().filename().string());
    }
    return -1;
}

bool processRuns(int pid) {
    const std::string stat = e2e::fileBytes("/proc/" + std::to_string(pid) + "/stat");
    // A process that has ended but is not yet reaped shows as Z.
    const std::size_t state = stat.rfind(')');
    return state != std::string::npos && state + 2 < stat.size() && stat[state + 2] != 'Z';
}

TEST_F(LoopingGameEndToEnd, ClosingTheStudioDuringADebugRunEndsTheGameAsAWindowCloseDoes) {
    e2e::StudioMirror mirror;
    const fs::path project = run.path() / "loop.level";
    e2e::writeFileBytes(project, "属性[r-o=o-m]转圈[r-o=o-m]200[r-o=o-m]300[r-o=o-m]转圈\r\n.子程序"
                                 "调试输出(“开始”)\r\n.子程序"
                                 "判断(取参数()＝“游戏销毁”)\r\n则\r\n调试输出(“销毁”)\r\n结束判断\r\n.子程序"
                                 "循环\r\n循环尾\r\n.子程序");
    e2e::Program studio(display, run.path() / "QUILKIT4", run.path());
    e2e::Window main = e2e::Window::find(display, studio, "Quilmere游戏引擎");
    e2e::settle(0.5);
    main.click(mirror.window.标签72.rectInWindow()); // 打开
    ASSERT_TRUE(e2e::Window::another(display, studio, main).enterPath(project.string()));
    e2e::settle(0.5);
    main.click(mirror.window.标签73.rectInWindow()); // 运行
    const fs::path folder = run.path() / "tep" / (std::u8string(u8"调试") + [&] {
                                const std::string id = std::to_string(studio.pid());
                                return std::u8string(id.begin(), id.end());
                            }());
    ASSERT_TRUE(e2e::waitForText(folder / u8"调试.txt", "开始", 30));
    const int game = programIn(folder);
    ASSERT_GT(game, 0);
    e2e::Window::find(display, game, "转圈", 20);
    e2e::settle(0.5); // the clock section is looping
    ASSERT_TRUE(processRuns(game));
    ASSERT_TRUE(fs::exists(folder / "tss"));
    // The caption's close button: the studio had no changes, so it ends.
    const double asked = seconds();
    main.click(mirror.window.标签2.rectInWindow());
    EXPECT_EQ(studio.waitForExit(10), 0);
    // Well before the studio would kill it: the game ended by itself.
    EXPECT_LT(seconds() - asked, exitWithinSeconds + 1.5);
    EXPECT_FALSE(processRuns(game));
    // The game raised its destroy event and the studio took its folder away.
    EXPECT_FALSE(fs::exists(folder));
}

TEST(TwoStudiosEndToEnd, TheSecondStudioIsToldAndALockOfAStudioThatEndedIsTakenOver) {
    e2e::Display display;
    e2e::RunDirectory run;
    e2e::StudioMirror mirror;
    const fs::path folder = run.path() / "work";
    const fs::path project = folder / "shared.level";
    const fs::path lock = folder / ".shared.level.lock";
    e2e::writeFileBytes(project, "属性[r-o=o-m]共用[r-o=o-m]200[r-o=o-m]300[r-o=o-m]共用\r\n.子程序.子程序.子程序.子程序");
    auto open = [&](const e2e::Program& studio, const e2e::Window& main) {
        main.click(mirror.window.标签72.rectInWindow()); // 打开
        ASSERT_TRUE(e2e::Window::another(display, studio, main).enterPath(project.string()));
    };
    auto lockNames = [&](const e2e::Program& studio) {
        return e2e::fileBytes(lock).rfind(std::to_string(studio.pid()) + "-", 0) == 0;
    };

    // One after the other: the two main windows lie one over the other.
    auto first = std::make_unique<e2e::Program>(display, run.path() / "QUILKIT4", run.path());
    e2e::Window firstMain = e2e::Window::find(display, *first, "Quilmere游戏引擎");
    e2e::settle(0.5);
    open(*first, firstMain);
    ASSERT_TRUE(e2e::waitUntil([&] { return lockNames(*first); }, 10));
    e2e::Program second(display, run.path() / "QUILKIT4", run.path());
    e2e::Window secondMain = e2e::Window::find(display, second, "Quilmere游戏引擎");
    e2e::settle(0.5);

    // The second studio is asked, and a no leaves it as it was.
    open(second, secondMain);
    e2e::Window question = e2e::Window::find(display, second, "询问：", 20);
    e2e::settle(0.3);
    e2e::keepShot(question, "second-studio-asked");
    question.key("Escape");
    ASSERT_TRUE(question.waitUntilGone(10));
    e2e::settle(0.5);
    EXPECT_TRUE(lockNames(*first));
    EXPECT_TRUE(second.running());

    // The first studio is killed: its lock is stale, and the second opens
    // the project without a question.
    const int firstPid = first->pid();
    first.reset();
    ASSERT_TRUE(e2e::waitUntil([&] { return !fs::exists("/proc/" + std::to_string(firstPid)); }, 10));
    EXPECT_TRUE(fs::exists(lock));
    open(second, secondMain);
    ASSERT_TRUE(e2e::waitUntil([&] { return lockNames(second); }, 10));
    e2e::settle(0.5);
    for (const e2e::Window& w : e2e::Window::all(display, second))
        EXPECT_NE(w.title(), "询问：");
    e2e::keepShot(secondMain, "second-studio-opened");
}

TEST(LeftoversEndToEnd, TheTemporariesAKilledStudioLeftGoAtTheNextStart) {
    e2e::Display display;
    e2e::RunDirectory run;
    // What a studio killed during a PC build and a save leaves: its register
    // of the folders it wrote in, and a temporary in each.
    const fs::path build = run.path() / "mygame";
    const fs::path work = run.path() / "work";
    e2e::writeFileBytes(build / "GAME.exe.tmp999999999-3", std::string(8 << 20, 'x'));
    e2e::writeFileBytes(work / "game.level.tmp999999999-s0", "half saved");
    e2e::writeFileBytes(work / "game.level", "the project");
    e2e::writeFileBytes(run.path() / "tmp999999999-12345.folders", build.string() + "\n" + work.string() + "\n");

    e2e::Program studio(display, run.path() / "QUILKIT4", run.path());
    e2e::Window::find(display, studio, "Quilmere游戏引擎");
    EXPECT_TRUE(e2e::waitUntil(
        [&] {
            return !fs::exists(build / "GAME.exe.tmp999999999-3") &&
                   !fs::exists(work / "game.level.tmp999999999-s0") &&
                   !fs::exists(run.path() / "tmp999999999-12345.folders");
        },
        10));
    EXPECT_EQ(e2e::fileBytes(work / "game.level"), "the project");
}

} // namespace
