// GAME.exe itself, copied into a game folder as a build does and started
// there: offscreen, against a loopback server of the test, and under a real
// X server driven by xdotool.
#include "../../project/scratch_run_directory.h"
#include "base/encoding.h"
#include "base/text.h"
#include "program_runner.h"
#include "x_server.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <arpa/inet.h>
#include <cstdlib>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace player::game::testing {
namespace {

class GameProgram : public ScratchRunDirectory {
  protected:
    void SetUp() override {
        ScratchRunDirectory::SetUp();
        const std::string installed =
            base::systemPathFromNative(std::string(QUILKIT_TEST_RUN_DIR) + "/GAME.exe");
        // A skip raised in SetUp also keeps the test body from running, so the tests need no check
        // of their own.
        if (!base::fileExists(installed))
            GTEST_SKIP() << "GAME.exe is not installed in the run directory";
        ASSERT_TRUE(base::copyFile(installed, inRun("GAME.exe")));
    }

    // Starts the game in its folder.
    std::unique_ptr<RunningProgram> startGame(std::vector<std::pair<std::string, std::string>> environment) {
        // The returned object owns the process and kills it on destruction if it has not been
        // waited for, so a failing test leaves no game behind.
        return std::make_unique<RunningProgram>(native_.string() + "/GAME.exe", std::vector<std::string>{},
                                                native_.string(), environment);
    }
    std::vector<std::string> log() const {
        // Each log entry begins with the separator, so splitting gives an empty first piece, which
        // is dropped. A log of two entries splits into three pieces.
        std::vector<std::string> entries = base::splitText(read(inRun("调试.txt")), "\r\n*  ");
        entries.erase(entries.begin());
        return entries;
    }
    // Joins the parts of a data file in their fixed order. Parts left out stay as empty pieces
    // between the four separators, so the parts after them keep their position.
    static std::string dataFile(const std::string& preamble, const std::string& startUp,
                                const std::string& events = "", const std::string& clock = "") {
        return preamble + "\r\n.子程序" + startUp + ".子程序" + events + ".子程序" + clock + ".子程序";
    }
};

const std::vector<std::pair<std::string, std::string>> offscreen = {{"QT_QPA_PLATFORM", "offscreen"}};

TEST_F(GameProgram, RunsTheDataFileOfItsFolderAndEndsWithCodeZero) {
    write(inRun("子窗口"), dataFile("创建引擎(“子”,10,10)\r\n调试输出(“子窗口”＋取窗口标题())", ""));
    write(inRun("数据.date"),
          dataFile("创建引擎(“主窗口”,300,400)\r\n变量 窗口", "调试输出(“开始”)\r\n窗口＝载入窗口(“子窗口”,0,0)\r\n"
                                                            "调试输出(窗口＋“x”＋取窗口宽())\r\n结束\r\n调试输出(“没到”)"));
    auto game = startGame(offscreen);
    // A timeout or a death by signal gives no value, which also differs from 0 and fails here.
    EXPECT_EQ(game->waitFor(30), 0);
    // The loaded window file runs before the call returns, and it sees the title of the main
    // window. The call then gives 1, and the width is 400 because the script names the height
    // first. The entry after the end command must be absent.
    EXPECT_EQ(log(), (std::vector<std::string>{"开始", "子窗口主窗口", "1x400"}));
}

TEST_F(GameProgram, StartsAProgramBesideTheGameByItsBareName) {
    // Started from the game folder, whose programs the search path does not hold.
    write(inRun("hello.exe"), "#!/bin/sh\nprintf '%s' \"$1\" > \"$(dirname \"$0\")/made.txt\"\n");
    // A file just written is not executable, and the game could not start it without this.
    ASSERT_EQ(::chmod((native_.string() + "/hello.exe").c_str(), 0755), 0);
    write(inRun("数据.date"), dataFile("创建引擎(“主窗口”,100,100)", "运行(“hello.exe 你好”)\r\n"));
    // The script has no end command. The game runs on until the destructor of this object kills
    // it.
    auto game = startGame(offscreen);
    // The shell makes the file before it writes into it.
    EXPECT_TRUE(waitUntil([&] { return read(inRun("made.txt")).size() == 6; }, 20));
    // The literal is GBK in this source, so it is converted before comparing. Two characters of
    // three UTF-8 bytes each make the 6 bytes waited for above.
    EXPECT_EQ(read(inRun("made.txt")), base::gbkToUtf8("你好")); // arguments reach it as UTF-8
}

TEST_F(GameProgram, AHugeWindowFromTheScriptIsHeldToTheLargestExtent) {
    // The script asks for 100000 by 100000 and then for the largest 32-bit int as width. Reading
    // the width back gives 8192 instead of either.
    write(inRun("数据.date"), dataFile("创建引擎(“大”,100000,100000)",
                                       "置窗口宽(2147483647)\r\n延迟(300)\r\n调试输出(取窗口宽())\r\n结束"));
    auto game = startGame(offscreen);
    EXPECT_EQ(game->waitFor(30), 0);
    EXPECT_EQ(log(), std::vector<std::string>{"8192"});
}

// A server of the test: listens on a free loopback port.
class LoopbackServer {
  public:
    LoopbackServer() {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        // The port stays 0, which makes bind choose a free one; getsockname then tells which. The
        // socket listens as soon as the constructor is done, so a game started later can connect
        // before accept is called.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listener_, 1);
        socklen_t length = sizeof address;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
    }
    ~LoopbackServer() {
        if (peer_ >= 0)
            ::close(peer_);
        ::close(listener_);
    }
    int port() const { return port_; }
    // Polls before accepting, so a game that never connects fails the test after the timeout
    // instead of hanging it. receive and send use the peer set here and need a successful accept
    // first.
    bool accept(int timeoutMs) {
        pollfd p{listener_, POLLIN, 0};
        if (::poll(&p, 1, timeoutMs) != 1)
            return false;
        peer_ = ::accept(listener_, nullptr, nullptr);
        return peer_ >= 0;
    }
    // Reads until `count` bytes came or the time is up.
    std::string receive(std::size_t count, int timeoutMs) {
        std::string bytes;
        // The timeout starts anew for each wait. The result can be shorter than count after a
        // timeout or a closed connection, and longer when one read brings more than was missing.
        while (bytes.size() < count) {
            pollfd p{peer_, POLLIN, 0};
            if (::poll(&p, 1, timeoutMs) != 1)
                break;
            char buffer[256];
            ssize_t n = ::read(peer_, buffer, sizeof buffer);
            // Zero means that the game closed the connection, so nothing more will come.
            if (n <= 0)
                break;
            bytes.append(buffer, static_cast<std::size_t>(n));
        }
        return bytes;
    }
    // The odd cast drops the result of write without a compiler warning.
    void send(const std::string& bytes) { (void)!::write(peer_, bytes.data(), bytes.size()); }

  private:
    int listener_ = -1;
    int peer_ = -1;
    int port_ = 0;
};

TEST_F(GameProgram, TalksToAServerOverTheClientSocket) {
    // The server comes before the data file because its port is written into the script.
    LoopbackServer server;
    write(inRun("数据.date"),
          dataFile("创建引擎(“网络”,200,200)",
                   "连接服务器(“127.0.0.1”," + std::to_string(server.port()) + ")\r\n发送数据(“你好”)",
                   "判断(取参数()＝“收到数据”)\r\n则\r\n调试输出(取回数据())\r\n结束\r\n结束判断"));
    auto game = startGame(offscreen);
    ASSERT_TRUE(server.accept(20000));
    // Two GBK characters of two bytes each make the 4 bytes. The reply is sent only after they
    // came; it triggers the event part of the script, which logs the data and ends the game.
    EXPECT_EQ(server.receive(4, 10000), "你好"); // the GBK bytes, as the script holds them
    server.send("世界");
    EXPECT_EQ(game->waitFor(30), 0);
    EXPECT_EQ(log(), std::vector<std::string>{"世界"});
}

TEST_F(GameProgram, RealClicksAndHeldKeysUnderX) {
    if (::access("/usr/bin/Xvfb", X_OK) != 0 || ::access("/usr/bin/xdotool", X_OK) != 0)
        GTEST_SKIP() << "Xvfb and xdotool are needed";
    XServer x;
    ASSERT_TRUE(x.ready());
    write(inRun("数据.date"),
          dataFile("创建引擎(“clicktest”,300,400)\r\n变量 精灵1\r\n精灵1＝创建精灵(“a.bmp”,10,10,0,0,50,50)", "",
                   "调试输出(取参数())\r\n判断(取参数()＝“放开键代码65”)\r\n则\r\n结束\r\n结束判断"));
    // Declared after the X server, so the game is destroyed before the display it draws on.
    auto game = startGame({{"QT_QPA_PLATFORM", "xcb"}, {"DISPLAY", x.display()}});
    std::optional<std::string> found = x.xdotool({"search", "--sync", "--onlyvisible", "--name", "clicktest"});
    ASSERT_TRUE(found && !found->empty());
    // The search prints one window id per line, and the first is used.
    const std::string window = found->substr(0, found->find('\n'));
    // The position counts from the window's corner. The sprite covers 10 to 59 in both directions,
    // so (30, 30) hits it.
    ASSERT_TRUE(x.xdotool({"mousemove", "--window", window, "30", "30", "click", "1"}));
    // The mouse release has to be logged before the key goes down, or the order checked below
    // would depend on timing.
    ASSERT_TRUE(waitUntil([&] { return read(inRun("调试.txt")).find("放开精灵1") != std::string::npos; }, 10));
    ASSERT_TRUE(x.xdotool({"windowfocus", "--sync", window}));
    // The key is held without a release, so the further presses come from key repeat. The key a
    // arrives as code 65.
    ASSERT_TRUE(x.xdotool({"keydown", "a"}));
    ASSERT_TRUE(waitUntil(
        [&] {
            std::vector<std::string> entries = log();
            return std::count(entries.begin(), entries.end(), "按下键代码65") >= 3;
        },
        10));
    // The release is what the script waits for to end the game, so it has to be the last entry.
    ASSERT_TRUE(x.xdotool({"keyup", "a"}));
    EXPECT_EQ(game->waitFor(20), 0);
    std::vector<std::string> entries = log();
    ASSERT_GE(entries.size(), 5u);
    EXPECT_EQ(entries[0], "按下精灵1");
    EXPECT_EQ(entries[1], "放开精灵1");
    EXPECT_EQ(entries.back(), "放开键代码65");
    // Between the press and the release only the repeated press.
    for (std::size_t i = 2; i + 1 < entries.size(); ++i)
        EXPECT_EQ(entries[i], "按下键代码65") << i;
}

} // namespace
} // namespace player::game::testing
