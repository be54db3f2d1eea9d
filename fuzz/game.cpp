// A game: the bytes as 数据.date, run by the whole player on the headless
// backend (engine commands, modules, sub-windows, frames, packs and timers)
// for a fifth of a second of virtual time, with a press. A line limit ends scripts that loop for ever.
#include "driver.h"
#include "scratch.h"

#include "platform/gfx/text_runtime.h"
#include "platform/headless/headless.h"
#include "player/game/game_main.h"
#include "player/runtime/engine_command_names.h"

#include <memory>

namespace {

constexpr std::int64_t lineLimit = 20000;
// Scripts place objects and size the window within a few hundred pixels
// mostly; a small back buffer keeps emptying and presenting each frame cheap
// while draws beyond it still go through the clipping.
constexpr int backBufferSide = 128;
constexpr int framePeriod = 100;

void run(std::string_view bytes) {
    fuzz::writeInputFile(fuzz::inScratch("数据.date"), bytes);
    platform::headless::HeadlessBackend ui;
    platform::ui::Application app{ui};
    auto globals = std::make_unique<player::game::PlayerGlobals>(
        app, fuzz::scratchFolder(), std::make_unique<platform::thread::InlineThreads>(), [](int) {},
        backBufferSide);
    globals->player.engine().setLineLimit(lineLimit);
    // Frames after the first every 100 ms instead of 30 (as 优化显示(100)
    // sets, which a script may change): two frames in the time played.
    globals->state.frameInterval = framePeriod;
    try {
        globals->player.startPlayer();
        // A frame, the timer section, an animation step and a press.
        ui.advance(210);
        ui.leftDown(globals->player.window(), 20, 30);
        ui.leftUp(globals->player.window(), 20, 30);
    } catch (const platform::headless::ProgramEnded&) {
    } catch (const platform::headless::DriverError&) {
        // A modal the harness does not answer, or a window already gone.
    }
    player::game::releasePlayerGlobals(globals);
}

void setUp() {
    const std::string picture = fuzz::sourceFiles({"assets/run/lib/初始图片.png"})[0];
    fuzz::enterScratchFolder("game");
    platform::gfx::ensureTextRuntime();
    // A picture, a module and a sub-window for the scripts to use.
    base::writeWholeFile(fuzz::inScratch("a.bmp"), picture);
    base::writeWholeFile(fuzz::inScratch("子"), "创建引擎(“子”,100,100)\r\n.子程序.子程序.子程序.子程序");
    base::createFolder(fuzz::inScratch("模块"));
    base::writeWholeFile(fuzz::inScratch("模块/加倍"), "返回(加(参数1,参数1))[mk-125]参数1");
}

std::vector<std::string> dictionary() {
    std::vector<std::string> words = {
        ".子程序", "\r\n", "(", ")", ",", "“", "”", "＝", "＋", "＞", "＜", "≥", "≤", "≠", "变量 ",
        "判断", "则", "否则", "结束判断", "循环", "结束循环", "跳出循环", "取参数()", "按下精灵1",
        "放开精灵1", "按下键代码65", "返回", "调试输出", "延迟", "加", "减", "乘", "除", "到整数",
        "到文本", "取随机数", "寻找文本", "子文本替换", "读入文本", "取变量", "换行", "声明调用",
        "赋值", "a.bmp", "子", "加倍", "精灵1", "[mk-125]", "----------785---------"};
    for (int k = 1; k <= player::runtime::engineCommandCount; ++k)
        words.push_back(player::runtime::engineCommandName(static_cast<player::runtime::EngineCommand>(k)));
    return words;
}

} // namespace

fuzz::Harness fuzz::harness() {
    const std::string game =
        "创建引擎(“游戏”,200,300)\r\n变量 精灵1\r\n变量 包\r\n"
        "精灵1＝创建精灵(“a.bmp”,10,20,0,0,30,40)\r\n创建文字(“你好”,5,5,255,“宋体”,9)\r\n"
        "创建按钮(“a.bmp”,50,50,0,0,40,20,“按”)\r\n创建编辑框(“字”,80,80,0,“宋体”,9,60,20)\r\n"
        ".子程序\r\n调试输出(加倍(21))\r\n置精灵旋转(精灵1,90)\r\n载入骨骼动画(“10>20>30”,精灵1)\r\n"
        "淡出(精灵1)\r\n载入窗口(“子”,0,0)\r\n切换窗口(1)\r\n"
        ".子程序\r\n判断(取参数()＝“按下精灵1”)\r\n则\r\n移动精灵(精灵1,5,5)\r\n"
        "变量 i\r\ni＝0\r\n循环(i＜3)\r\ni＝加(i,1)\r\n结束循环\r\n结束判断\r\n"
        ".子程序\r\n精灵左移(精灵1,1)\r\n取碰撞(精灵1)\r\n.子程序";
    return {"game", run, setUp, dictionary(), {game, "创建引擎(“x”,100000,100000)\r\n.子程序.子程序.子程序.子程序"}};
}
