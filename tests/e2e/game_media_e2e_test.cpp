// GAME.exe on a virtual display showing a web page, playing music and a
// video: the player loads its browser and its players only when a game
// first uses them, so a game that uses them must find them working.
#include "../player/game/silent_wav.h"
#include "e2e/desktop.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

using player::game::testing::silentWav;

// What the player needs beyond the display. In the sanitizer build,
// LeakSanitizer's own tracer of the threads crashes at the exit of a player
// whose browser has drawn with OpenGL on the X server (the runtime's fault,
// not a leak: it ends the program with a failure before it has looked for
// any); that one program goes without the leak check, every other keeps it.
e2e::Environment playerEnvironment() {
#if defined(__SANITIZE_ADDRESS__)
    const char* options = std::getenv("ASAN_OPTIONS");
    return {{"ASAN_OPTIONS", std::string(options ? options : "") + ":detect_leaks=0"}};
#else
    return {};
#endif
}

class GameMediaEndToEnd : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::create_directories(folder);
        fs::copy_file(run.path() / "GAME.exe", folder / "GAME.exe");
    }
    // A game whose start-up routine runs `startUp`, then writes 调试.txt.
    void writeGame(const std::string& startUp) {
        e2e::writeFileBytes(folder / u8"数据.date",
                            "创建引擎(“媒体”,300,400)\r\n.子程序" + startUp +
                                "调试输出(“放了”)\r\n.子程序.子程序.子程序");
    }

    e2e::Display display;
    e2e::RunDirectory run;
    const fs::path folder = run.path() / u8"游戏";
};

TEST_F(GameMediaEndToEnd, APageMusicAndAVideoInTheRealPlayer) {
    e2e::writeFileBytes(folder / "page.html",
                        "<html><body style='margin:0;background:#00ff00'></body></html>");
    e2e::writeFileBytes(folder / "loop.wav", silentWav());
    writeGame("播放音乐(“loop.wav”)\r\n"
              "播放视频(“missing.mp4”,0,150,100,80)\r\n"
              "打开网页(“page.html”,10,10,200,100)\r\n");
    e2e::Program game(display, folder / "GAME.exe", folder, playerEnvironment());
    e2e::Window::find(display, game, "媒体");
    ASSERT_TRUE(e2e::waitForText(folder / u8"调试.txt", "放了", 20));
    // The page shows green over its rectangle once it is drawn. The window
    // is looked for again: Qt makes the game window anew on the X server
    // when the browser's OpenGL drawing first shows in it.
    const platform::ui::Rect page{10, 10, 200, 100};
    int green = 0;
    EXPECT_TRUE(e2e::waitUntil(
        [&] {
            e2e::Picture shot = e2e::Window::find(display, game, "媒体").picture();
            green = shot.count(0x00FF00, page);
            return green > page.width * page.height * 9 / 10;
        },
        20))
        << green << " green pixels";
    e2e::Window window = e2e::Window::find(display, game, "媒体");
    e2e::keepShot(window, "game_media");
    EXPECT_TRUE(game.running());

    // Closed with its players running, the game ends as it should.
    window.close();
    EXPECT_EQ(game.waitForExit(20), 0);
}

} // namespace
