// The frame, pack and rotation steps inside the whole player, on the
// headless backend's virtual clock: games written as data files.
#include "../scratch_game_folder.h"
#include "base/animation_pack.h"
#include "picture_files.h"
#include "platform/headless/headless.h"
#include "player/game/game_main.h"

#include <gtest/gtest.h>

namespace {

using player::game::PlayerGlobals;

// Starts a whole player for each test from a written data file and steps it with the headless
// clock. The backend is declared before the application, and the globals last, so that each exists
// before, and is destroyed after, what refers to it.
class GameFrames : public ScratchGameFolder {
  protected:
    void SetUp() override {
        ScratchGameFolder::SetUp();
        globals = std::make_unique<PlayerGlobals>(app, run_,
                                                  std::make_unique<platform::thread::InlineThreads>(),
                                                  [](int) {});
    }
    void TearDown() override {
        // The player is released before the base class clears away the folder it runs in.
        player::game::releasePlayerGlobals(globals);
        ScratchGameFolder::TearDown();
    }

    // The bytes of a 4 x 4 BMP of one colour.
    std::string solidBmp(std::uint32_t argb) {
        const std::string native = native_.string() + "/solid.bmp";
        testpictures::writePicture(native, {4, 4, std::vector<std::uint32_t>(16, argb)}, "bmp");
        return read(inRun("solid.bmp"));
    }
    void startGame(const std::string& preamble, const std::string& events = "") {
        // The separators divide the data file into sections: the preamble runs at the start,
        // events go into the third section, and the timer code used further down sits in the
        // fourth.
        write("数据.date",
              "创建引擎(“游戏”,200,300)\r\n" + preamble + ".子程序.子程序" + events + ".子程序.子程序");
        globals->player.startPlayer();
    }
    // Drops the alpha byte, so the tests compare plain red-green-blue values.
    std::uint32_t shownAt(int x, int y) { return globals->player.window().frame().pixel(x, y) & 0xFFFFFF; }

    platform::headless::HeadlessBackend ui;
    platform::ui::Application app{ui};
    std::unique_ptr<PlayerGlobals> globals;
};

TEST_F(GameFrames, APackShowsItsFramesOneEvery200Milliseconds) {
    write(inRun("灰.bmp"), solidBmp(0xFF808080));
    ASSERT_TRUE(base::writeAnimationPack(
        inRun("走.pack"), {solidBmp(0xFFFF0000), solidBmp(0xFF00FF00), solidBmp(0xFF0000FF)}));
    startGame("变量 精灵1\r\n变量 包\r\n精灵1＝创建精灵(“灰.bmp”,10,20,0,0,30,40)\r\n"
              "包＝加载动画包(“走.pack”)\r\n置精灵动画(精灵1,包)\r\n");

    // The first pack step comes at 200 ms, so the sprite still shows its own grey picture.
    ui.advance(100);
    EXPECT_EQ(shownAt(20, 30), 0x808080u);
    std::vector<std::uint32_t> shown;
    for (int tick = 0; tick < 4; ++tick) {
        // The checks fall at 300, 500, 700 and 900 ms, after the steps at 200, 400, 600 and 800,
        // so the fourth one sees the first frame again.
        ui.advance(200); // each check 100 ms after a pack step, frames drawn since
        shown.push_back(shownAt(20, 30));
    }
    EXPECT_EQ(shown, (std::vector<std::uint32_t>{0xFF0000, 0x00FF00, 0x0000FF, 0xFF0000}));
}

TEST_F(GameFrames, FrameIntervalAndFixedRotationFromScripts) {
    write(inRun("灰.bmp"), solidBmp(0xFF808080));
    startGame("变量 精灵1\r\n精灵1＝创建精灵(“灰.bmp”,100,100,0,0,40,20)\r\n"
              "置精灵旋转(精灵1,90)\r\n置精灵旋转(精灵1,90)\r\n优化显示(50)\r\n");
    const auto turned = globals->state.objects.object(1);
    EXPECT_EQ(turned->left, 140);
    EXPECT_EQ(turned->top, 120);
    // The sprite is 40 wide and its picture 4, which gives 40 / 4 = 10.
    EXPECT_FLOAT_EQ(turned->scale, 10.0f);

    auto& frameTimer = globals->player.window().时钟1;
    EXPECT_EQ(frameTimer.period(), 30); // until the next frame re-arms it
    ui.advance(30);
    EXPECT_EQ(frameTimer.period(), 50);
    // The 4 x 4 picture scaled by 10 and turned a quarter about (140, 120).
    ui.advance(50);
    EXPECT_EQ(shownAt(140, 120), 0x808080u);
    // The turned picture is a 40 pixel square around (140, 120). This point is 20 above the centre
    // and still on it, while x 160 in the next check is just past its right edge.
    EXPECT_EQ(shownAt(140, 100), 0x808080u);
    EXPECT_EQ(shownAt(160, 120), 0u);
}

TEST_F(GameFrames, AFrameIntervalBelowTheSmallestPeriodKeepsTheFramesComing) {
    write(inRun("灰.bmp"), solidBmp(0xFF808080));
    // The timer section makes a sprite once the frames run at the new period.
    write("数据.date", "创建引擎(“游戏”,200,300)\r\n优化显示(-5)\r\n.子程序.子程序.子程序"
                       "创建精灵(“灰.bmp”,10,20,0,0,30,40)\r\n.子程序");
    globals->player.startPlayer();
    ui.advance(30);
    EXPECT_EQ(globals->player.window().时钟1.period(), 1);
    EXPECT_EQ(shownAt(20, 30), 0u);
    ui.advance(110);
    EXPECT_EQ(shownAt(20, 30), 0x808080u);
}

TEST_F(GameFrames, AnObjectTooTransparentToDrawIsStillPressedAndCollided) {
    write(inRun("灰.bmp"), solidBmp(0xFF808080));
    // Object 1 spans 10 to 40 across and 20 to 60 down, and object 2 starts at (35, 55), so their
    // corners overlap. The press at (20, 30) falls on object 1 alone.
    startGame("变量 精灵1\r\n精灵1＝创建精灵(“灰.bmp”,10,20,0,0,30,40)\r\n"
              "创建精灵(“灰.bmp”,35,55,0,0,30,40)\r\n置精灵透明度(精灵1,300)\r\n",
              "判断(取参数()＝“按下精灵1”)\r\n则\r\n调试输出(取碰撞(1))\r\n结束判断");
    ui.advance(100);
    EXPECT_EQ(shownAt(20, 30), 0u);          // object 1 is not drawn
    EXPECT_EQ(shownAt(50, 70), 0x808080u);   // object 2 is
    ui.leftDown(globals->player.window(), 20, 30);
    EXPECT_EQ(read(inRun("调试.txt")), "\r\n*  1碰撞到2");
}

TEST_F(GameFrames, AMissingPackEndsTheGameAfterItsMessage) {
    // The headless backend ends the program by throwing, so control leaves the script at the
    // failed load. The message box was recorded before that and can still be read.
    EXPECT_THROW(startGame("加载动画包(“没有.pack”)\r\n"), platform::headless::ProgramEnded);
    ASSERT_EQ(ui.messageBoxes().size(), 1u);
    EXPECT_EQ(ui.messageBoxes()[0].text, "加载动画包失败因为动画包不存在或未放入资源库");
    EXPECT_EQ(ui.messageBoxes()[0].title, "错误");
    EXPECT_EQ(ui.messageBoxes()[0].flags, 48);
    EXPECT_EQ(ui.exitCode(), 0);
}

} // namespace
