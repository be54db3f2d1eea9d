/*
 * Starts the player from small data files on the headless backend and checks the window, the
 * presented frame, the clock and the debug log. Script statements placed in the sections of a data
 * file append to that log, so its order shows which section ran and when. Time passes through
 * ui.advance, which makes clock ticks countable. The log keeps growing during a test, so clearLog
 * has to separate one phase from the next.
 */
#include "player_fixture.h"

#include <gtest/gtest.h>

namespace player::runtime::testing {
namespace {

using Start = PlayerFixture;
using platform::headless::ProgramEnded;

// The first pass has no data file and the second an empty one. The same player is started in both,
// so the two message boxes counted afterwards are one from each pass.
TEST_F(Start, MissingOrEmptyDataFileEndsAfterTheMessage) {
    for (bool present : {false, true}) {
        if (present)
            writeData("数据.date", "");
        try {
            player->startPlayer();
            FAIL() << "the player went on";
        } catch (const ProgramEnded& ended) {
            EXPECT_EQ(ended.exitCode, 0);
        }
    }
    ASSERT_EQ(ui.messageBoxes().size(), 2u);
    EXPECT_EQ(ui.messageBoxes()[0].text, "对不起数据文件已经被删除无法运行");
    EXPECT_EQ(ui.messageBoxes()[0].title, " 错误:");
    EXPECT_EQ(ui.messageBoxes()[0].flags, 16);
    EXPECT_FALSE(window().isOpen());
}

TEST_F(Start, EngineLineOpensACentredWindowAndTheEmptyClockStops) {
    // The engine line takes the height before the width: 300,400 opens a window 400 wide and 300
    // high.
    start(dataFile("创建引擎(“我的游戏”,300,400)", "调试输出(“启动”)"));
    ASSERT_TRUE(window().isOpen());
    EXPECT_EQ(window().text(), "我的游戏");
    EXPECT_EQ(window().width(), 400);
    EXPECT_EQ(window().height(), 300);
    EXPECT_EQ(window().left(), 960 - 200);
    EXPECT_EQ(window().top(), 540 - 150);
    EXPECT_TRUE(base::folderExists(inRun("tss")));
    EXPECT_EQ(log(), std::vector<std::string>{"启动"});
    EXPECT_EQ(window().时钟3.period(), 100);
    // One tick is enough to find the clock section empty, and the period then drops to 0, which
    // stops the timer.
    ui.advance(100);
    EXPECT_EQ(window().时钟3.period(), 0);
    EXPECT_EQ(engine().routineTable().size(), 4);
}

TEST_F(Start, PresentShowsTheVisiblePartOfTheBackBuffer) {
    start(dataFile("创建引擎(“主”,300,400)"));
    platform::gfx::Surface& back = state->screenDevice.backBuffer();
    EXPECT_EQ(back.width(), 2000);
    EXPECT_EQ(back.pixel(5, 5) & 0xFFFFFF, 0u);
    // (399, 299) is the last pixel a 400 x 300 window shows, so a frame cut one row or column
    // short would miss it.
    back.setPixel(399, 299, 0xFF123456);
    player->presentScreen();
    const platform::ui::PixelFrame& shown = window().frame();
    EXPECT_EQ(shown.width, 400);
    EXPECT_EQ(shown.height, 300);
    EXPECT_EQ(shown.pixel(399, 299), 0xFF123456u);
}

TEST_F(Start, HugeWindowSizesFromTheScriptAreHeldToTheLargestExtent) {
    start(dataFile("创建引擎(“大”,100000,100000)\r\n置窗口宽(2147483647)\r\n置窗口高(-2147483648)"));
    EXPECT_EQ(window().width(), platform::ui::Window::maximumExtent);
    EXPECT_EQ(window().height(), 0);
    player->presentScreen();
    EXPECT_LE(window().frame().width, 2000); // no more than the back buffer holds
    EXPECT_EQ(window().frame().height, 0);
}

// The difference is halved as a whole: (1920 - 301) / 2 is 809, while halving each side first
// would give 960 - 150 = 810. For (200 - 301) / 2 the result is -50, where rounding down would
// give -51.
TEST_F(Start, CentringTruncatesTowardZero) {
    struct Case {
        int screenWidth, width, left;
    } cases[] = {{1920, 300, 810}, {1920, 301, 809}, {1921, 301, 810}, {200, 301, -50}};
    for (const Case& c : cases) {
        ui.setScreenSize({c.screenWidth, 1000});
        // The state is declared before the player so that it is destroyed after it, the same order
        // as in the fixture's TearDown.
        auto s = std::make_unique<PlayerState>(run_);
        auto p = std::make_unique<Player>(app, *s, random);
        p->openGameWindow("t", 100, c.width);
        EXPECT_EQ(p->window().left(), c.left) << c.screenWidth << " " << c.width;
        EXPECT_EQ(p->window().top(), 450);
    }
}

TEST_F(Start, ASecondEngineLineOnlySetsTheValues) {
    start(dataFile("创建引擎(“甲”,300,400)\r\n创建引擎(“乙”,100,100)"));
    EXPECT_EQ(window().text(), "甲");
    EXPECT_EQ(window().width(), 400);
    EXPECT_EQ(state->window.gameTitle, "乙");
}

// Events run the main window's event code, then every sub-window's loaded
// since; a switch leaves only the new file's, keeps the variables and starts
// object numbers again at 1.
TEST_F(Start, SubWindowsJoinTheRoutinesAndASwitchReplacesThem) {
    writeData("窗口A", dataFile("创建引擎(“A”,1,1)\r\n创建精灵(“a.bmp”,1,1,0,0,5,5)", "调试输出(“A启动”)",
                               "调试输出(“A事件”＋取参数())", "调试输出(“A时钟”)"));
    writeData("关卡2", dataFile("创建精灵(“b.bmp”,2,2,0,0,5,5)", "", "调试输出(“关卡2事件”＋分数)"));
    start(dataFile("创建引擎(“主”,300,300)\r\n变量 分数\r\n分数＝9\r\n创建精灵(“m.bmp”,0,0,0,0,5,5)",
                   "调试输出(载入窗口(“窗口A”,10,20))", "调试输出(“主事件”＋取参数())"));
    // The load runs A's start-up section before it returns, so "A启动" precedes the "1", which is
    // the number of the new sub-window.
    EXPECT_EQ(log(), (std::vector<std::string>{"A启动", "1"}));
    // The main window's sprite is number 1, so A's becomes 2, and its left edge of 1 is shifted by
    // the load offset of 10.
    EXPECT_EQ(state->objects.object(2)->left, 11);
    clearLog();

    player->raiseEvent("X");
    EXPECT_EQ(log(), (std::vector<std::string>{"主事件X", "A事件X"}));
    clearLog();
    ui.advance(100);
    EXPECT_EQ(log(), std::vector<std::string>{"A时钟"});
    clearLog();

    engine().runRoutineText("切换窗口(“关卡2”)", "");
    EXPECT_EQ(state->objects.size(), 1);
    EXPECT_EQ(state->objects.object(1)->imagePath, inRun("b.bmp"));
    player->raiseEvent("Y");
    EXPECT_EQ(log(), std::vector<std::string>{"关卡2事件9"});
    // Neither A's engine line nor the switch changes the title of the open window.
    EXPECT_EQ(window().text(), "主");
}

TEST_F(Start, StoppedClockRunsAgainAfterALoad) {
    writeData("空窗口", dataFile(""));
    start(dataFile("创建引擎(“主”,300,300)", "", "", "调试输出(“嘀”)"));
    ui.advance(200);
    EXPECT_EQ(log().size(), 2u);
    engine().runRoutineText("关闭时钟事件()", "");
    ui.advance(300);
    EXPECT_EQ(log().size(), 2u);
    // Loading a window restarts the stopped clock, and the main file's clock section stays in the
    // table: one more tick makes three entries.
    engine().runRoutineText("载入窗口(“空窗口”,0,0)", "");
    ui.advance(100);
    EXPECT_EQ(log().size(), 3u);
    engine().runRoutineText("关闭时钟事件()", "");
    engine().runRoutineText("切换窗口(“空窗口”)", "");
    ui.advance(300);
    // The switched-to file's clock section is empty but stands behind a
    // line break, so the clock keeps running without doing anything.
    EXPECT_EQ(window().时钟3.period(), 100);
    EXPECT_EQ(log().size(), 3u);
}

TEST_F(Start, LoadingTheMainFileAgainReplacesTheRoutines) {
    start(dataFile("创建引擎(“主”,300,300)\r\n调试输出(“序”)", "", "调试输出(“事件”)"));
    engine().runRoutineText("载入窗口(“数据.date”,0,0)", "");
    // The preamble runs again on the second load, hence two entries, but the event below is logged
    // once because the routines were replaced and not added.
    EXPECT_EQ(log(), (std::vector<std::string>{"序", "序"}));
    clearLog();
    player->raiseEvent("e");
    EXPECT_EQ(log(), std::vector<std::string>{"事件"});
}

TEST_F(Start, EndStopsTheProgramWithCodeZero) {
    writeData("数据.date", dataFile("创建引擎(“主”,300,300)", "调试输出(“前”)\r\n结束\r\n调试输出(“后”)"));
    // The headless backend reports the end of the program as an exception, which lets the test go
    // on and see that nothing after 结束 was logged.
    try {
        player->startPlayer();
        FAIL() << "结束 returned";
    } catch (const ProgramEnded& ended) {
        EXPECT_EQ(ended.exitCode, 0);
    }
    EXPECT_EQ(log(), std::vector<std::string>{"前"});
}

TEST_F(Start, ClosingRaisesGameDestroyedAndRemovesTheFrameFolder) {
    start(dataFile("创建引擎(“主”,300,300)", "", logEveryEvent));
    // A file inside the folder makes sure that closing also removes a folder that is not empty.
    ASSERT_TRUE(base::writeWholeFile(inRun("tss/7"), "frame"));
    ui.closeWindow("GameWindow");
    EXPECT_EQ(log(), std::vector<std::string>{"游戏销毁"});
    EXPECT_FALSE(base::folderExists(inRun("tss")));
    EXPECT_FALSE(window().isOpen());
}

TEST_F(Start, WindowCommandsScreenshotAndCursor) {
    start(dataFile("创建引擎(“主”,300,400)"));
    engine().runRoutineText("置窗口宽(500)\r\n置窗口标题(“新”)\r\n隐藏鼠标()", "");
    EXPECT_EQ(engine().evaluateExpression("取窗口宽()＋“,”＋取窗口高()＋取窗口标题()"), "500,300新");
    EXPECT_TRUE(ui.pointerHidden());
    std::string name = engine().evaluateExpression("截图()");
    // The substr below subtracts 8 from the size, which would wrap around for a shorter name.
    ASSERT_GE(name.size(), 8u);
    EXPECT_EQ(name.substr(name.size() - 8), "game.png");
    // A PNG file starts with the byte 0x89, so the letters are at positions 1 to 3.
    EXPECT_EQ(read(name).substr(1, 3), "PNG");
}

} // namespace
} // namespace player::runtime::testing
