// The whole player on the headless backend: data file, frame step, input.
#include "../scratch_game_folder.h"
#include "platform/headless/headless.h"
#include "player/game/game_main.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace player::game {
namespace {

// A 24-bit BMP of one colour.
std::string solidBmp(int width, int height, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    // BMP rows are padded to a multiple of four bytes: 4 pixels take 12 bytes and need none, 5
    // pixels take 15 and are padded to 16.
    const int rowBytes = (width * 3 + 3) / 4 * 4;
    const std::uint32_t pixelBytes = static_cast<std::uint32_t>(rowBytes * height);
    std::string bmp;
    // Appends the lowest `bytes` bytes of the value, lowest first, as BMP headers store numbers.
    auto put = [&](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            bmp.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    };
    bmp += "BM";
    // The pixels start after 54 bytes of headers, 14 for the file and 40 for the picture, so a 4
    // by 4 file has 54 + 48 = 102 bytes.
    put(54 + pixelBytes, 4);
    put(0, 4);
    put(54, 4);
    put(40, 4);
    put(static_cast<std::uint32_t>(width), 4);
    put(static_cast<std::uint32_t>(height), 4);
    put(1, 2);
    put(24, 2);
    put(0, 4);
    put(pixelBytes, 4);
    put(2835, 4);
    put(2835, 4);
    put(0, 4);
    put(0, 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            bmp.push_back(static_cast<char>(blue));
            bmp.push_back(static_cast<char>(green));
            bmp.push_back(static_cast<char>(red));
        }
        bmp.append(static_cast<std::size_t>(rowBytes - width * 3), '\0');
    }
    return bmp;
}

class Assembly : public ScratchGameFolder {
  protected:
    void SetUp() override {
        ScratchGameFolder::SetUp();
        // Waits are only added up in `waited`, so a fade takes no real time.
        globals = std::make_unique<PlayerGlobals>(app, run_, std::make_unique<platform::thread::InlineThreads>(),
                                                  [this](int ms) { waited += ms; });
    }
    void TearDown() override {
        releasePlayerGlobals(globals);
        ScratchGameFolder::TearDown();
    }

    // The order matters: `app` refers to `ui` and the globals refer to `app`, and members are
    // destroyed in reverse.
    platform::headless::HeadlessBackend ui;
    platform::ui::Application app{ui};
    std::unique_ptr<PlayerGlobals> globals;
    int waited = 0;
};

TEST_F(Assembly, SpritesAreDrawnEachFrameAndPressed) {
    write(inRun("红.bmp"), solidBmp(4, 4, 255, 0, 0));
    write("数据.date", "创建引擎(“游戏”,200,300)\r\n变量 精灵1\r\n精灵1＝创建精灵(“红.bmp”,10,20,0,0,30,40)\r\n"
                       ".子程序.子程序判断(取参数()＝“按下精灵”＋精灵1)\r\n则\r\n调试输出(“按到了”)\r\n结束判断.子程序.子程序");
    globals->player.startPlayer();
    ui.advance(100);
    const platform::ui::PixelFrame& shown = globals->player.window().frame();
    ASSERT_EQ(shown.width, 300);
    ASSERT_EQ(shown.height, 200);
    // At 10,20 with a size of 30 by 40 the sprite covers columns 10 to 39 and rows 20 to 59. The
    // points checked are one inside, its last corner and the first column beyond it.
    EXPECT_EQ(shown.pixel(15, 25) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(shown.pixel(39, 59) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(shown.pixel(40, 25) & 0xFFFFFF, 0u);

    ui.leftDown(globals->player.window(), 15, 25);
    EXPECT_EQ(read(inRun("调试.txt")), "\r\n*  按到了");
}

TEST_F(Assembly, FadeOutDestroysOnTheProgramClock) {
    write("数据.date", "创建引擎(“游戏”,200,300)\r\n创建文字(“字”,0,“宋体”,9,0,0,0,0,10,10)\r\n淡出(1)"
                       ".子程序.子程序.子程序.子程序");
    globals->player.startPlayer();
    // The fade has run to its end when startPlayer() returns, with waits of 7800 ms in all.
    EXPECT_EQ(waited, 26 * 300);
    EXPECT_EQ(globals->state.objects.objectCount(), 0);
}

TEST_F(Assembly, AWindowCloseStopsAScriptThatNeverEndsAndCutsALoopingDestroyEventWithinTheSecond) {
    write("数据.date", "创建引擎(“游戏”,200,300)\r\n变量 n"
                       ".子程序调试输出(“开始”)\r\n循环\r\nn＝加(n,1)\r\n循环尾\r\n调试输出(“没到”)"
                       ".子程序判断(取参数()＝“游戏销毁”)\r\n则\r\n调试输出(“销毁”)\r\n循环\r\n循环尾\r\n结束判断"
                       ".子程序.子程序");
    // The user closes the window while the start-up section loops; each look
    // at the window system takes 60 ms of the clock.
    int looks = 0;
    // The third look, after 180 ms of the program's clock, brings the user's close.
    ui.whileHandlerTakesEvents(60, [&] {
        if (++looks == 3)
            ui.closeWindow("游戏");
    });
    globals->player.startPlayer();
    EXPECT_TRUE(globals->player.window().isOpen()) << "it closes once the script has stopped";
    const int looksBefore = looks;
    // The close was only noted while the script ran; this turn of the event loop carries it out,
    // destroy event included.
    ui.advance(0);
    EXPECT_FALSE(globals->player.window().isOpen());
    EXPECT_EQ(read(inRun("调试.txt")), "\r\n*  开始\r\n*  销毁");
    // The looping destroy event was cut so that the close took less than a
    // second from the request on.
    const int closeMs = (looks - looksBefore) * 60;
    // At 60 ms a look, 12 to 14 looks (720 to 840 ms) fit these bounds.
    EXPECT_GE(closeMs, 700);
    EXPECT_LE(closeMs, 800 + 60);
    EXPECT_FALSE(base::folderExists(inRun("tss")));
}

} // namespace
} // namespace player::game
