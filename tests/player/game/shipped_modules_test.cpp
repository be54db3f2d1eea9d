// The creation modules that the studio ships, run by the whole player the way
// a built game calls them: one line per designed object, with the resource,
// position, size and extra parameter as arguments.
#include "../../publish/solid_bmp.h"
#include "../scratch_game_folder.h"
#include "base/animation_pack.h"
#include "platform/headless/headless.h"
#include "player/game/game_main.h"

#include <gtest/gtest.h>

namespace {

using player::runtime::GameObject;

class ShippedModules : public ScratchGameFolder {
  protected:
    void SetUp() override {
        ScratchGameFolder::SetUp();
        const std::string shipped =
            base::joinPath(base::systemPathFromNative(QUILKIT_TEST_SOURCE_DIR), "assets/run/模块");
        ASSERT_TRUE(base::createFolder(inRun("模块")));
        for (const char* module : {"创建动画", "创建进度条"})
            write(inRun(std::string("模块/") + module), read(base::joinPath(shipped, module)));
        // A pack of three frames as the build copies it beside the game.
        ASSERT_TRUE(base::writeAnimationPack(inRun("飞鸟"), frames));
        write(inRun("血条.bmp"), solidBmp(8, 4, 200, 0, 0));
        globals = std::make_unique<player::game::PlayerGlobals>(
            app, run_, std::make_unique<platform::thread::InlineThreads>(), [](int) {});
    }
    void TearDown() override {
        player::game::releasePlayerGlobals(globals);
        ScratchGameFolder::TearDown();
    }
    // A data file as the build writes it, with the objects' lines first.
    void startGame(const std::string& objects, const std::string& startUp = "") {
        write("数据.date", "创建引擎(“游戏”,300,300)\r\n" + objects + "\r\n.子程序" + startUp +
                               ".子程序.子程序.子程序");
        globals->player.startPlayer();
    }
    GameObject object(int n) { return *globals->state.objects.object(n); }
    std::string value(const std::string& expression) {
        return globals->player.engine().evaluateExpression(expression);
    }
    std::uint32_t shownAt(int x, int y) {
        return globals->player.window().frame().pixel(x, y) & 0xFFFFFF;
    }

    const std::vector<std::string> frames{solidBmp(4, 4, 255, 0, 0), solidBmp(4, 4, 0, 255, 0),
                                          solidBmp(4, 4, 0, 0, 255)};
    platform::headless::HeadlessBackend ui;
    platform::ui::Application app{ui};
    std::unique_ptr<player::game::PlayerGlobals> globals;
};

TEST_F(ShippedModules, AnAnimationObjectPlaysItsPackFrameByFrame) {
    startGame("变量 动画1\r\n动画1＝创建动画(“飞鸟”,5,6,40,30,0)");
    EXPECT_EQ(value("动画1"), "1");
    const GameObject bird = object(1);
    EXPECT_EQ(std::vector<int>({bird.left, bird.top, bird.width, bird.height}),
              std::vector<int>({5, 6, 40, 30}));
    EXPECT_EQ(bird.keyColour, 0);
    EXPECT_EQ(bird.collisionChoice, 0);
    // Before the first step it shows the pack's first frame.
    ui.advance(100);
    EXPECT_EQ(shownAt(20, 20), 0xFF0000u);
    std::vector<std::uint32_t> shown;
    for (int tick = 0; tick < 4; ++tick) {
        ui.advance(200);
        shown.push_back(shownAt(20, 20));
    }
    EXPECT_EQ(shown, (std::vector<std::uint32_t>{0xFF0000, 0x00FF00, 0x0000FF, 0xFF0000}));
}

TEST_F(ShippedModules, TheExtraParameterOfAnAnimationIsItsTransparentColour) {
    startGame("变量 动画1\r\n动画1＝创建动画(“飞鸟”,5,6,40,30,255)");
    EXPECT_EQ(object(1).keyColour, 255);
}

TEST_F(ShippedModules, AProgressBarIsItsPictureCutToThePercentOfItsWidth) {
    startGame("变量 进度条1\r\n变量 进度条2\r\n进度条1＝创建进度条(“血条”,10,50,120,10,25)\r\n"
              "进度条2＝创建进度条(“血条”,10,70,120,10,0)");
    EXPECT_EQ(value("进度条1＋“|”＋进度条2"), "1|2");
    EXPECT_EQ(object(1).imagePath, inRun("血条.bmp"));
    EXPECT_EQ(std::vector<int>({object(1).left, object(1).top, object(1).width, object(1).height}),
              std::vector<int>({10, 50, 30, 10}));
    EXPECT_EQ(object(2).width, 0);
    EXPECT_EQ(object(1).collisionChoice, 1); // a bar is never hit
    ui.advance(100);
    EXPECT_EQ(shownAt(10, 55), 0xC80000u);
    EXPECT_EQ(shownAt(39, 55), 0xC80000u);
    EXPECT_EQ(shownAt(41, 55), 0u);
    EXPECT_EQ(shownAt(10, 75), 0u); // nothing of an empty bar
    // The game moves it on by its width.
    globals->player.engine().runRoutineText("置精灵宽度(进度条1,除(乘(120,80),100))", "");
    EXPECT_EQ(object(1).width, 96);
}

// The modules hand back the number of the object they made, also when
// objects were destroyed before: a count of the live objects would name
// another one.
TEST_F(ShippedModules, ObjectsMadeAfterDestroyedOnesGetTheirOwnNumbers) {
    write("关卡", "创建引擎(“关卡”,300,300)\r\n变量 动画9\r\n变量 进度条9\r\n"
                  "动画9＝创建动画(“飞鸟”,0,0,4,4,0)\r\n进度条9＝创建进度条(“血条”,0,0,100,4,50)"
                  "\r\n.子程序.子程序.子程序.子程序");
    startGame("创建精灵(“血条.bmp”,0,0,0,0,8,4)\r\n创建精灵(“血条.bmp”,0,0,0,0,8,4)\r\n"
              "销毁精灵(1)\r\n销毁精灵(2)\r\n变量 窗\r\n窗＝载入窗口(“关卡”,0,0)");
    EXPECT_EQ(value("动画9＋“|”＋进度条9"), "3|4");
    EXPECT_EQ(object(4).width, 50);
    EXPECT_EQ(globals->state.packs.packs.at(0).attachedObjects, std::vector<int>{3});
}

} // namespace
