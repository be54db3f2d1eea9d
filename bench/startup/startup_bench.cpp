// Start-up to the window mapped: the player (GAME.exe in a game folder) and
// the studio (QUILKIT4 in a copy of the run directory) beside a Qt Widgets
// hello world, round by round on one Xvfb display. A start is timed from the
// fork to the MapNotify of the program's first window (_NET_WM_PID), which
// the root window reports to us as it happens: no polling.
// Then the peak memory (wait4's ru_maxrss) of the player drawing 1,000
// sprites in a 640 x 480 window for three seconds beside the hello world
// shown as long, and the size of GAME.exe as a PC build writes it into a
// game folder (the player the studio carries).
// Usage: startup_bench [rounds [run directory]]  (the installed one by default)
#include "../bench_timing.h"
#include "base/encoding.h"
#include "publish/player_program.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <optional>
#include <poll.h>
#include <string>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int shownMs = 3000; // how long the memory runs show their window

struct Child {
    pid_t pid = -1;
};

// Starts `program` in `folder` on the display, its output thrown away.
Child start(const std::string& display, const fs::path& program, const fs::path& folder,
            const std::vector<std::string>& arguments = {}) {
    std::vector<std::string> words{program.string()};
    words.insert(words.end(), arguments.begin(), arguments.end());
    Child child;
    child.pid = ::fork();
    if (child.pid == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::chdir(folder.c_str()) != 0)
            ::_exit(126);
        ::setenv("DISPLAY", display.c_str(), 1);
        ::setenv("QT_QPA_PLATFORM", "xcb", 1);
        int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 1);
        ::dup2(null, 2);
        std::vector<char*> argv;
        for (std::string& word : words)
            argv.push_back(word.data());
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    return child;
}

// Waits for the child's end at most `seconds`; its peak memory in KiB, or
// nothing when it did not end (it is then killed) or failed.
std::optional<long> reap(Child child, double seconds) {
    const double deadline = bench::nowMs() + seconds * 1000;
    rusage usage{};
    int status = 0;
    while (true) {
        pid_t done = ::wait4(child.pid, &status, WNOHANG, &usage);
        if (done == child.pid)
            break;
        if (done < 0)
            return std::nullopt;
        if (bench::nowMs() > deadline) {
            ::kill(child.pid, SIGKILL);
            ::wait4(child.pid, &status, 0, &usage);
            return std::nullopt;
        }
        ::usleep(2000);
    }
    return usage.ru_maxrss;
}

int ignoreXErrors(Display*, XErrorEvent*) { return 0; }

class Xvfb {
  public:
    Xvfb() {
        int ends[2];
        if (::pipe(ends) != 0)
            return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGTERM);
            ::close(ends[0]);
            int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, 1);
            ::dup2(null, 2);
            std::string fd = std::to_string(ends[1]);
            ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x800x24",
                     "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(ends[1]);
        std::string number;
        pollfd wait{ends[0], POLLIN, 0};
        char c = 0;
        while (::poll(&wait, 1, 30000) == 1 && ::read(ends[0], &c, 1) == 1 && c != '\n')
            number.push_back(c);
        ::close(ends[0]);
        if (c == '\n' && !number.empty())
            name_ = ":" + number;
    }
    ~Xvfb() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    const std::string& name() const { return name_; }

  private:
    pid_t pid_ = -1;
    std::string name_;
};

// The root window of the display, telling us of every window mapped on it.
class MapWatch {
  public:
    explicit MapWatch(const std::string& name) : display_(XOpenDisplay(name.c_str())) {
        if (display_ == nullptr)
            return;
        XSetErrorHandler(ignoreXErrors);
        pidAtom_ = XInternAtom(display_, "_NET_WM_PID", False);
        XSelectInput(display_, DefaultRootWindow(display_), SubstructureNotifyMask);
        XSync(display_, False);
    }
    ~MapWatch() {
        if (display_ != nullptr)
            XCloseDisplay(display_);
    }
    bool ready() const { return display_ != nullptr; }

    // The time (bench::nowMs) when a window of the process was mapped, or
    // nothing when none was within `seconds`.
    std::optional<double> waitForMap(pid_t pid, double seconds) {
        const double deadline = bench::nowMs() + seconds * 1000;
        while (true) {
            while (XPending(display_) > 0) {
                XEvent event;
                XNextEvent(display_, &event);
                if (event.type == MapNotify) {
                    const double at = bench::nowMs();
                    if (pidOf(event.xmap.window) == pid)
                        return at;
                }
            }
            const double left = deadline - bench::nowMs();
            if (left <= 0)
                return std::nullopt;
            pollfd wait{ConnectionNumber(display_), POLLIN, 0};
            ::poll(&wait, 1, static_cast<int>(left) + 1);
        }
    }
    // Throws away what came for programs that are gone.
    void drain() {
        XSync(display_, False);
        while (XPending(display_) > 0) {
            XEvent event;
            XNextEvent(display_, &event);
        }
    }

  private:
    long pidOf(Window window) {
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        long pid = -1;
        if (XGetWindowProperty(display_, window, pidAtom_, 0, 1, False, XA_CARDINAL, &type, &format,
                               &count, &after, &data) == Success &&
            data != nullptr) {
            if (type == XA_CARDINAL && format == 32 && count == 1)
                pid = *reinterpret_cast<unsigned long*>(data);
            XFree(data);
        }
        return pid;
    }

    Display* display_;
    Atom pidAtom_ = None;
};

void writeFile(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary);
    out << bytes;
}

std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A 32 x 32 picture, 24 bits: a square on a magenta ground (the colour key).
std::string spriteBmp() {
    const int side = 32, rowBytes = side * 3;
    const std::uint32_t pixelBytes = rowBytes * side, fileBytes = 54 + pixelBytes;
    std::string bmp;
    auto put = [&](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            bmp.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    };
    bmp += "BM";
    put(fileBytes, 4);
    put(0, 4);
    put(54, 4);
    put(40, 4);
    put(side, 4);
    put(side, 4);
    put(1, 2);
    put(24, 2);
    put(0, 4);
    put(pixelBytes, 4);
    put(2835, 4);
    put(2835, 4);
    put(0, 4);
    put(0, 4);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const bool inside = x >= 6 && x < 26 && y >= 6 && y < 26;
            put(inside ? 0x20A0E0 : 0xFF00FF, 3); // blue, green, red in the file
        }
    return bmp;
}

// A game's data file: the preamble, then the start-up, event and clock routines.
std::string dataFile(const std::string& preamble, const std::string& startUp) {
    return base::utf8ToGbk(preamble + "\r\n.子程序" + startUp + ".子程序.子程序.子程序");
}

const char* const spriteStartUp =
    "x＝0\r\ny＝0\r\nn＝0\r\n"
    "循环\r\n"
    "创建精灵(“精灵.bmp”,x,y,0,取颜色值(255,0,255),32,32)\r\n"
    "n＝加(n,1)\r\nx＝加(x,20)\r\n"
    "判断(x＞620)\r\n则\r\nx＝0\r\ny＝加(y,15)\r\n结束判断\r\n"
    "判断(n＝1000)\r\n则\r\n跳出循环\r\n结束判断\r\n"
    "循环尾\r\n"
    "刷新\r\n"
    "延迟(0,0,3000)\r\n"
    "调试输出(取精灵数())\r\n"
    "结束\r\n";

double mib(long kib) { return kib / 1024.0; }

} // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 11;
    const fs::path runDirectory = argc > 2 ? fs::path(argv[2]) : fs::path(QUILKIT_BENCH_RUN_DIR);
    const fs::path hello = QUILKIT_BENCH_HELLO;
    if (!fs::exists(runDirectory / "GAME.exe") || !fs::exists(runDirectory / "QUILKIT4")) {
        std::printf("no GAME.exe and QUILKIT4 in the run directory: install first\n");
        return 1;
    }
    Xvfb xvfb;
    if (xvfb.name().empty()) {
        std::printf("Xvfb did not start: start-up benchmark left out\n");
        return 0;
    }
    MapWatch watch(xvfb.name());
    if (!watch.ready()) {
        std::printf("cannot open the Xvfb display\n");
        return 1;
    }

    const std::string temp = fs::temp_directory_path().string() + "/startup-bench-XXXXXX";
    std::vector<char> pattern(temp.begin(), temp.end());
    pattern.push_back('\0');
    if (::mkdtemp(pattern.data()) == nullptr) {
        std::printf("no scratch folder\n");
        return 1;
    }
    const fs::path scratch = pattern.data();
    const fs::path runtimeFolder = scratch / "xdg";
    fs::create_directories(runtimeFolder);
    fs::permissions(runtimeFolder, fs::perms::owner_all);
    ::setenv("XDG_RUNTIME_DIR", runtimeFolder.c_str(), 1);

    // A game that opens its window and waits, and one with 1,000 sprites that
    // draws them for three seconds and ends.
    const fs::path plainGame = scratch / "plain", spriteGame = scratch / "sprites";
    // GAME.exe as a PC build writes it.
    const std::string_view player = publish::playerProgram();
    for (const fs::path& folder : {plainGame, spriteGame}) {
        fs::create_directories(folder);
        writeFile(folder / "GAME.exe", std::string(player));
        fs::permissions(folder / "GAME.exe", fs::perms::owner_all | fs::perms::group_read |
                                                 fs::perms::group_exec | fs::perms::others_read |
                                                 fs::perms::others_exec);
    }
    writeFile(plainGame / "数据.date",
              dataFile("创建引擎(“游戏”,480,640)", ""));
    writeFile(spriteGame / "数据.date", dataFile("创建引擎(“精灵”,480,640)\r\n变量 x\r\n变量 y\r\n变量 n",
                                                 spriteStartUp));
    writeFile(spriteGame / "精灵.bmp", spriteBmp());
    // The studio writes into its run directory: a copy of its own.
    const fs::path studioRun = scratch / "run";
    fs::copy(runDirectory, studioRun, fs::copy_options::recursive | fs::copy_options::copy_symlinks);

    struct Subject {
        const char* name;
        fs::path program;
        fs::path folder;
        std::vector<double> ms;
    };
    std::vector<Subject> subjects{{"Qt Widgets hello world", hello, scratch, {}},
                                  {"player (GAME)", plainGame / "GAME.exe", plainGame, {}},
                                  {"studio (QUILKIT4)", studioRun / "QUILKIT4", studioRun, {}}};
    int failures = 0;
    for (int round = 0; round < rounds + 1; ++round) { // the first round warms the caches
        for (Subject& subject : subjects) {
            watch.drain();
            const double begun = bench::nowMs();
            Child child = start(xvfb.name(), subject.program, subject.folder);
            std::optional<double> mapped = watch.waitForMap(child.pid, 30);
            ::kill(child.pid, SIGKILL);
            reap(child, 10);
            if (!mapped) {
                ++failures;
                std::fprintf(stderr, "%s: no window mapped\n", subject.name);
                continue;
            }
            if (round > 0)
                subject.ms.push_back(*mapped - begun);
        }
    }

    std::vector<double> helloKib, gameKib;
    bool spritesShown = true;
    const int memoryRounds = std::max(3, rounds / 2);
    for (int round = 0; round < memoryRounds; ++round) {
        watch.drain();
        Child helloChild = start(xvfb.name(), hello, scratch, {"--quit-after-ms", std::to_string(shownMs)});
        if (std::optional<long> kib = reap(helloChild, 30))
            helloKib.push_back(static_cast<double>(*kib));
        fs::remove(spriteGame / "调试.txt");
        Child game = start(xvfb.name(), spriteGame / "GAME.exe", spriteGame);
        if (std::optional<long> kib = reap(game, 60))
            gameKib.push_back(static_cast<double>(*kib));
        spritesShown = spritesShown &&
                       readFile(spriteGame / "调试.txt").find("1000") != std::string::npos;
    }
    fs::remove_all(scratch);

    std::printf("start-up to the window mapped (X MapNotify), median of %d interleaved rounds\n", rounds);
    const Subject& peer = subjects[0];
    if (peer.ms.empty()) {
        std::printf("the hello world showed no window\n");
        return 1;
    }
    const double peerMs = bench::median(peer.ms);
    std::printf("%-34s %8.1f ms\n", peer.name, peerMs);
    const double goals[] = {0, 100, 150};
    for (std::size_t i = 1; i < subjects.size(); ++i) {
        if (subjects[i].ms.empty()) {
            std::printf("%-34s no window mapped\n", subjects[i].name);
            continue;
        }
        const double ms = bench::median(subjects[i].ms);
        std::printf("%-34s %8.1f ms  %5.2f x hello world  (goal %.0f ms)\n", subjects[i].name, ms,
                    ms / peerMs, goals[i]);
    }
    std::printf("peak memory (ru_maxrss), median of %d interleaved runs of %d ms shown\n",
                memoryRounds, shownMs);
    if (helloKib.empty() || gameKib.empty()) {
        std::printf("a memory run did not end\n");
        return 1;
    }
    const double helloMib = mib(static_cast<long>(bench::median(helloKib)));
    const double gameMib = mib(static_cast<long>(bench::median(gameKib)));
    std::printf("%-34s %8.1f MiB\n", "Qt Widgets hello world", helloMib);
    std::printf("%-34s %8.1f MiB  %5.2f x hello world  (goal: under 45 MiB)%s\n",
                "player, 1000 sprites, 640 x 480", gameMib, gameMib / helloMib,
                spritesShown ? "" : "  [the sprites were not all made]");
    std::printf("%-34s %8.2f MB  (goal: under 1.5 MB)\n", "GAME.exe in a game folder",
                static_cast<double>(player.size()) / 1e6);
    return failures == 0 && spritesShown ? 0 : 1;
}
