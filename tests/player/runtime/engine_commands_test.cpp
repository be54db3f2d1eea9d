/*
 * Runs script lines through the command fixture and checks three things: the text a command
 * returns, the object records it leaves in the player's state, and the calls it passes on to the
 * picture, scene and window recorders. Objects are numbered from 1 in order of creation, so the
 * numbers in each test depend on the creating lines before them. A line that has nothing to
 * return, or is ignored, gives an empty text, which is why many checks compare with "" and then
 * look at the records or at the recorded calls as well.
 */
#include "command_fixture.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace player::runtime::testing {
namespace {

using Commands = CommandFixture;

// All four kinds of object share one number sequence, so the count at the end is 4. Each creating
// command has its own argument order; every value differs from its neighbours where a swap of two
// arguments has to show.
TEST_F(Commands, CreationNumbersAndStoredFields) {
    EXPECT_EQ(run("创建文字(“你好”,255,“宋体”,12,10,20,1,0,100,30)"), "1");
    EXPECT_EQ(run("创建精灵(“a.bmp”,5,6,0,-16777216,40,20)"), "2");
    EXPECT_EQ(run("创建按钮(“b.bmp”,7,8,“确定”,65280,“黑体”,18,0,16711935,100,40)"), "3");
    EXPECT_EQ(run("创建编辑框(“输入”,0,“宋体”,9,1,2,0,4278190080,80,20)"), "4");
    EXPECT_EQ(run("取精灵数()"), "4");

    GameObject text = object(1);
    EXPECT_EQ(text.imagePath, "");
    EXPECT_EQ(text.text, "你好");
    EXPECT_EQ(text.textColour, 255);
    EXPECT_EQ(text.fontName, "宋体");
    EXPECT_EQ(text.fontSize, 12);
    EXPECT_EQ(std::make_pair(text.left, text.top), std::make_pair(10, 20));
    EXPECT_EQ(text.collisionChoice, 1);
    EXPECT_EQ(std::make_pair(text.width, text.height), std::make_pair(100, 30));
    EXPECT_EQ(text.isEditBox, 0);
    EXPECT_EQ(text.visible, 1);

    GameObject sprite = object(2);
    EXPECT_EQ(sprite.imagePath, inRun("a.bmp"));
    EXPECT_EQ(sprite.text, "");
    // The script gave -16777216; adding 2^32 makes 4278190080, which is 0xFF000000. The edit box
    // gets that positive form directly, beyond the signed 32-bit range, and must store the same
    // key colour.
    EXPECT_EQ(sprite.keyColour, 0xFF000000u);
    EXPECT_EQ(std::make_pair(sprite.width, sprite.height), std::make_pair(40, 20));

    GameObject button = object(3);
    EXPECT_EQ(button.imagePath, inRun("b.bmp"));
    EXPECT_EQ(button.text, "确定");
    EXPECT_EQ(button.textColour, 65280);
    EXPECT_EQ(button.fontName, "黑体");
    EXPECT_EQ(button.fontSize, 18);
    EXPECT_EQ(button.keyColour, 16711935u);
    EXPECT_EQ(std::make_pair(button.width, button.height), std::make_pair(100, 40));

    EXPECT_EQ(object(4).isEditBox, 1);
    EXPECT_EQ(object(4).keyColour, 0xFF000000u); // written either way, the same 32 bits
}

// Creation stores a path to a BMP directly in the run folder and converts the given picture only
// if needed. The stored name drops the folder part and everything from the first dot on:
// pics\d.x.jpg becomes d.bmp.
TEST_F(Commands, PicturesBecomeBmpInTheRunFolder) {
    // Must exist before the loop: it is what makes the c.png case skip its conversion.
    write(inRun("c.bmp"), "already converted");
    struct Case {
        const char* image;
        const char* convertedFrom; // nullptr when nothing is converted
        const char* stored;
    } cases[] = {
        {"a.png", "a.png", "a.bmp"},
        {"a.bmp", nullptr, "a.bmp"},
        {"A.BMP", "A.BMP", "A.bmp"}, // the ".bmp" test minds the case
        {"c.png", nullptr, "c.bmp"}, // its BMP is there already
        {"pics\\d.x.jpg", "pics\\d.x.jpg", "d.bmp"},
    };
    for (const Case& c : cases) {
        // Forget the conversions of earlier cases, so that the comparison below sees this case
        // alone.
        pictures.conversions.clear();
        std::string number = run(std::string("创建精灵(“") + c.image + "”,0,0,0,0,10,10)");
        std::vector<std::string> expected;
        if (c.convertedFrom)
            expected.push_back(inRun(c.convertedFrom) + ">" + inRun(c.stored));
        // For a case without a conversion the expected list is empty, so a needless conversion
        // fails here too.
        EXPECT_EQ(pictures.conversions, expected) << c.image;
        EXPECT_EQ(object(std::stoi(number)).imagePath, inRun(c.stored)) << c.image;
    }
}

// A first argument that is 0, missing or not a number at all counts as object number 0, and the
// command then ends without touching object 1.
TEST_F(Commands, ObjectNumberZeroDoesNothing) {
    run("创建精灵(“a.bmp”,5,6,0,0,40,20)");
    for (const char* line : {"置精灵左边(0,50)", "置精灵左边(,50)", "置精灵左边(“x”,50)", "精灵前进(0,5,1)",
                             "置精灵旋转(0,90)", "停止动画(0,1)"})
        EXPECT_EQ(run(line), "") << line;
    EXPECT_EQ(object(1).left, 5);
    // Moving, turning and stopping an animation go through the scene, so an empty call list shows
    // that they were stopped before it.
    EXPECT_TRUE(scene.calls.empty());
    // The getter gives an empty text here, not "0", which would look like a real position.
    EXPECT_EQ(run("取精灵左边(0)"), "");
    EXPECT_EQ(run("取精灵左边(1)"), "5");
}

// The number is evaluated to test it and again to use it: a command inside
// it runs twice.
TEST_F(Commands, FirstArgumentIsEvaluatedTwice) {
    EXPECT_EQ(run("置精灵左边(创建文字(“t”,0,“宋体”,9,0,0,0,0,10,10),77)"), "");
    // The first evaluation creates object 1 and only tests its number; the second creates object
    // 2, and that one is moved to 77. An assertion, because object 2 is read next.
    ASSERT_EQ(state->objects.size(), 2);
    EXPECT_EQ(object(1).left, 0);
    EXPECT_EQ(object(2).left, 77);
}

// A number whose evaluation asks outside the script is drawn again for use;
// one from variables and arithmetic alone is the same either way, also when
// the line runs again from the prepared form.
TEST_F(Commands, FirstArgumentAskingOutsideIsEvaluatedAgain) {
    // The setter's first draw, 2, only passes the test for zero; the second, 1, names the object.
    // So object 1 gets 11, where a single evaluation would have moved object 2.
    random = base::SequenceRandom({2, 1, 2, 1});
    run("创建文字(“a”,0,“宋体”,9,0,0,0,0,10,10)");
    run("创建文字(“b”,0,“宋体”,9,0,0,0,0,10,10)");
    EXPECT_EQ(run("置精灵左边(取随机数(1,2),11)"), "");
    EXPECT_EQ(object(1).left, 11);
    EXPECT_EQ(object(2).left, 0);
    // The sum gives back i itself: with i at 2 it is 3 - 1 = 2, so object 2 gets 22, and with i at
    // 1 object 1 gets 33.
    script("变量 i\r\ni＝2\r\n置精灵顶边(减(加(i,1),1),22)\r\ni＝1\r\n置精灵顶边(减(加(i,1),1),33)");
    EXPECT_EQ(object(1).top, 33);
    EXPECT_EQ(object(2).top, 22);
}

// Getters read as numbers give what their texts give, and a missing object
// leaves the term to be read as the language reads any other.
TEST_F(Commands, GettersInArithmeticAndComparisonsGiveTheirNumbers) {
    run("创建文字(“a”,0,“宋体”,9,-12,34,0,0,56,78)");
    // The object has left -12, top 34, width 56 and height 78, so v is -12 + 34 = 22 and w is 56 -
    // 78 = -22.
    script("变量 v\r\n变量 w\r\nv＝加(取精灵左边(1),取精灵顶边(1))\r\nw＝减(取精灵宽度(1),取精灵高度(1))");
    EXPECT_EQ(engine->variables().value(engine->findVariable("v")), "22");
    EXPECT_EQ(engine->variables().value(engine->findVariable("w")), "-22");
    // 78 is greater than 77, so v takes the text. There is no object 9, and its getter adds
    // nothing to the sum: w is 1.
    script("判断(取精灵高度(1)＞77)\r\n则\r\nv＝“高”\r\n结束判断\r\nw＝加(取精灵左边(9),1)");
    EXPECT_EQ(engine->variables().value(engine->findVariable("v")), "高");
    EXPECT_EQ(engine->variables().value(engine->findVariable("w")), "1");
}

// Lines of whole numbers may run as prepared steps, which only a trusted
// module folder allows: every routine here gives the same variables, object
// fields and effect count with the folder trusted and with it just changed.
TEST_F(Commands, LinesOfNumbersDoTheSameAsPreparedSteps) {
    const std::vector<std::string> routines{
        // The shape of a game's tick, getters inside the setters' values.
        "变量 i\r\ni＝0\r\n循环\r\ni＝加(i,1)\r\n置精灵左边(i,加(取精灵左边(i),1))\r\n"
        "置精灵顶边(i,减(取精灵顶边(i),2))\r\n判断(i≥3)\r\n则\r\n跳出循环\r\n结束判断\r\n循环尾",
        // Results that are no whole 64-bit number, read as texts and as integers.
        "变量 a\r\n变量 b\r\n变量 c\r\n变量 d\r\na＝加(9223372036854775807,1)\r\nb＝除(7,2)\r\n"
        "c＝乘(除(7,2),b)\r\nd＝减(-9223372036854775807,9)\r\n判断(除(1,3)＜1)\r\n则\r\nd＝加(d,1)\r\n结束判断",
        // Number markers: conditions read them typed, arithmetic does not.
        "变量 t\r\n变量 u\r\nt＝到整数(“”)＋“12”\r\nu＝加(t,1)\r\n判断(t＞4)\r\n则\r\nu＝加(u,10)\r\n"
        "结束判断\r\n判断(“7”≤t)\r\n则\r\nu＝加(u,100)\r\n结束判断",
        // A getter of no object reads as its own text; one as the object
        // number of a setter is read twice; missing arguments read as 0.
        "变量 w\r\n变量 取精灵左边(9)\r\n取精灵左边(9)＝12\r\nw＝加(取精灵左边(9),1)\r\n置精灵左边(取精灵宽度(1),5)\r\n置精灵顶边(1)\r\n"
        "置精灵顶边(“2”,“7”)\r\nw＝加(w,)\r\n置精灵左边(0,9)\r\nw＝加(取精灵顶边(取精灵宽度(1)),w)\r\n置精灵左边(加(1,1),乘(取精灵顶边(2),3))",
        // A name declared while the loop runs, and a target never declared.
        "变量 n\r\n变量 x\r\nn＝0\r\n循环\r\nn＝加(n,1)\r\nx＝加(y,n)\r\nz＝加(x,1)\r\n判断(n＝2)\r\n则\r\n"
        "变量 y\r\ny＝40\r\n结束判断\r\n判断(n＞3)\r\n则\r\n跳出循环\r\n结束判断\r\n循环尾",
    };
    for (const std::string& routine : routines) {
        std::vector<std::string> seen;
        for (const bool trusted : {true, false}) {
            // Both rounds need the same start, so the fixture is taken down and set up by hand.
            // Variables, objects or effects left by the round before would make the two texts
            // differ. The last set-up is matched by the framework's own tear-down.
            TearDown();
            SetUp();
            ASSERT_TRUE(base::createFolder(inRun("模块")));
            struct stat folder {};
            ASSERT_EQ(::stat(base::nativePath(inRun("模块")).c_str(), &folder), 0);
            // The folder's change time in nanoseconds. With the flag set the clock reads 60
            // seconds later; without it the clock reads the very moment of the change. The seconds
            // are widened before the multiplication so that the product fits.
            const std::int64_t wallNs = static_cast<std::int64_t>(folder.st_mtim.tv_sec) * 1'000'000'000 +
                                        folder.st_mtim.tv_nsec + (trusted ? 60'000'000'000 : 0);
            // Captured by value, because the engine keeps the clock after this round's local is
            // gone. It has to be set before the routine runs.
            engine->moduleFolder().setWallClock([wallNs] { return wallNs; });
            // Three objects, since the first routine counts i up to 3: it takes them from 3,4 and
            // 5,6 and 7,8 to 4,2 and 6,4 and 8,6. The width of 2 matters as well: another routine
            // uses it as an object number and so reaches object 2.
            run("创建文字(“a”,0,“宋体”,9,3,4,0,0,2,10)");
            run("创建精灵(“a.bmp”,5,6,0,0,40,20)");
            run("创建精灵(“a.bmp”,7,8,0,0,40,20)");
            script(routine);
            // This local text hides the fixture's member of the same name until the end of the
            // round. It gathers the effect count, every variable with its value and the positions
            // of the three objects.
            std::string state = std::to_string(engine->effectCount());
            const script::VariableTable& variables = engine->variables();
            for (int k = 1; k <= variables.size(); ++k)
                state += " " + variables.name(k) + "=" + variables.value(k);
            for (int n = 1; n <= 3; ++n)
                state += " " + std::to_string(object(n).left) + "," + std::to_string(object(n).top);
            seen.push_back(state);
        }
        // The first entry comes from the round with the later clock, the second from the one with
        // the folder just changed.
        EXPECT_EQ(seen[0], seen[1]) << routine;
    }
}

// Only object 1 exists, and no animation pack or sub-window. Some lines name a missing object,
// others the existing object with a missing pack, and the last ones a missing window.
TEST_F(Commands, NumbersOutsideTheTablesAreIgnored) {
    run("创建精灵(“a.bmp”,5,6,0,0,40,20)");
    for (const char* line :
         {"置精灵左边(2,50)", "置精灵图片(-1,“x”)", "取精灵左边(9)", "取标签文字(9)", "取碰撞(2)", "精灵前进(3,1,1)",
          "销毁精灵(2)", "完全销毁精灵(2)", "淡出(2)", "置精灵动画(1,1)", "停止动画(1,1)", "载入骨骼动画(“1>2”,2)",
          "移动窗口位置(1,10,10)", "销毁窗口(1)", "销毁窗口(0)"})
        EXPECT_EQ(run(line), "") << line;
    EXPECT_EQ(object(1).left, 5);
    EXPECT_FALSE(object(1).isDestroyed());
    EXPECT_EQ(run("取精灵数()"), "1");
    EXPECT_TRUE(scene.calls.empty());
}

TEST_F(Commands, SettersAndGetters) {
    run("创建文字(“a”,0,“宋体”,9,0,0,0,0,10,10)");
    struct Case {
        const char* set;
        const char* get;
        const char* value;
    } cases[] = {
        {"置精灵左边(1,-12)", "取精灵左边(1)", "-12"},   {"置精灵顶边(1,34)", "取精灵顶边(1)", "34"},
        {"置精灵宽度(1,56)", "取精灵宽度(1)", "56"},     {"置精灵高度(1,78)", "取精灵高度(1)", "78"},
        {"置精灵文字(1,“新”)", "取标签文字(1)", "新"}, {"置精灵图片(1,“x.bmp”)", "取精灵图片(1)", "x.bmp"},
    };
    // The image name reads back just as it was set, without the run folder that creation puts in
    // front.
    for (const Case& c : cases) {
        EXPECT_EQ(run(c.set), "") << c.set;
        EXPECT_EQ(run(c.get), c.value) << c.get;
    }
    run("置精灵透明度(1,128)");
    run("置文字大小(1,20)");
    run("置文字颜色(1,16711680)");
    run("置文字字体(1,“黑体”)");
    GameObject o = object(1);
    EXPECT_EQ(o.transparency, 128);
    EXPECT_EQ(o.fontSize, 20);
    EXPECT_EQ(o.textColour, 16711680);
    EXPECT_EQ(o.fontName, "黑体");
    run("显示精灵(1,0)");
    EXPECT_EQ(object(1).visible, 0);
    // Only 0 and 1 change the visibility. The object is hidden at this point, so taking 2 for
    // "show" would be noticed.
    run("显示精灵(1,2)");
    EXPECT_EQ(object(1).visible, 0);
    run("显示精灵(1,1)");
    EXPECT_EQ(object(1).visible, 1);
}

TEST_F(Commands, DestroyAndRemove) {
    for (int i = 0; i < 3; ++i)
        run("创建精灵(“a.bmp”," + std::to_string(i) + ",0,0,0,10,10)");
    // Destroying marks the entry but keeps its place: the count falls to 2, the image reads as the
    // destroyed mark, and sprite 3 keeps its number.
    run("销毁精灵(2)");
    EXPECT_EQ(run("取精灵数()"), "2");
    EXPECT_EQ(run("取精灵图片(2)"), "销毁");
    EXPECT_EQ(run("取精灵左边(3)"), "2");
    // Removing closes the gap, so the former sprite 3, with left 2, answers to number 2. The count
    // stays at 2 because the removed entry had already been taken off it.
    run("完全销毁精灵(2)");
    EXPECT_EQ(run("取精灵左边(2)"), "2");
    EXPECT_EQ(run("取精灵数()"), "2");
    run("销毁所有精灵()");
    EXPECT_EQ(run("取精灵数()"), "0");
}

TEST_F(Commands, ValuesWithoutObjects) {
    // Blue has the weight 65536 and red the weight 1: 255 * 65536 = 16711680.
    EXPECT_EQ(run("取颜色值(0,0,255)"), "16711680");
    EXPECT_EQ(run("取颜色值(255,0,0)"), "255");
    EXPECT_EQ(run("取颜色值(0,0,0)"), "0");
    // Components far beyond any colour are taken in the 32-bit range.
    EXPECT_EQ(run("取颜色值(0,0,99999999999999999999)"), "140737488289792");
    // Each component is limited before it is weighted, but the sum is not: blue stops at
    // 2147483647 and times 65536 gives the large value above, while red stops at the lower end and
    // has weight 1.
    EXPECT_EQ(run("取颜色值(-99999999999999999999,0,0)"), "-2147483648");
    EXPECT_EQ(run("取图片宽(“p.png”)"), "64");
    EXPECT_EQ(run("取图片高(“p.png”)"), "32");
    EXPECT_EQ(run("取图片宽(“missing.png”)"), "0");
    state->input.mouseX = 17;
    state->input.mouseY = 23;
    EXPECT_EQ(run("取鼠标横坐标()"), "17");
    EXPECT_EQ(run("取鼠标纵坐标()"), "23");
    // The name must match exactly, so a space before the bracket or before the name makes the line
    // no command, and no object is created.
    EXPECT_EQ(run("创建精灵 (“a.bmp”,0,0,0,0,10,10)"), "");
    EXPECT_EQ(run(" 取精灵数()"), "");
    EXPECT_EQ(run("不是命令(1)"), "");
    EXPECT_EQ(state->objects.size(), 0);
}

TEST_F(Commands, WindowMusicAndScreenshot) {
    EXPECT_EQ(run("创建引擎(“游戏”,300,400)"), "");
    run("置窗口宽(640)");
    run("置窗口高(480)");
    run("置窗口标题(“新标题”)");
    EXPECT_EQ(run("取窗口宽()"), "640");
    EXPECT_EQ(run("取窗口高()"), "480");
    EXPECT_EQ(run("取窗口标题()"), "新标题");
    run("隐藏鼠标()");
    run("显示鼠标()");
    run("播放音乐(“背景.mp3”)");
    run("停止音乐()");
    EXPECT_EQ(run("截图()"), "20240102030405game.png");
    run("关闭时钟事件()");
    std::vector<std::string> expected = {"创建引擎:游戏,300,400", "隐藏鼠标", "显示鼠标",
                                         "音乐:" + inRun("背景.mp3"), "停止音乐", "截图:20240102030405game.png",
                                         "关闭时钟"};
    // The list is compared whole and in order. The setters and getters for the window's size and
    // title are absent from it, so they must not reach the actions. Music is passed with the run
    // folder in front, the screenshot under the same bare name that the command returned.
    EXPECT_EQ(actions.calls, expected);
}

TEST_F(Commands, SceneCommandsReachTheSceneWithTheirArguments) {
    run("创建精灵(“a.bmp”,0,0,0,0,10,10)");
    EXPECT_EQ(run("加载动画包(“走.gif”)"), "1");
    // Gives the state a pack 1. Without this entry, setting animation 1 would be ignored as a
    // number outside the table.
    state->packs.packs.resize(1);
    run("精灵前进(1,5,1)");
    run("精灵左移(1,-3,0)");
    run("移动精灵(1,7,8)");
    run("置精灵动画(1,1)");
    run("置精灵动画(1,2)"); // no pack 2
    run("停止动画(1,1)");
    run("载入骨骼动画(“10>20>30”,1)");
    // The object number comes second in this command, and 0 is ignored here as well: the expected
    // list holds one skeleton call only.
    run("载入骨骼动画(“10”,0)");
    run("置精灵旋转(1,90)");
    run("淡出(1)");
    run("淡入(1)");
    run("刷新()");
    EXPECT_EQ(run("取碰撞(1)"), "1碰撞到0");
    std::vector<std::string> expected = {"动画包:走.gif", "前进:1,5,1",   "左移:1,-3,0",       "移动:1,7,8",
                                         "置动画:1,1",     "停止动画:1,1", "骨骼:10>20>30:1", "旋转:1,90",
                                         "淡出:1",         "淡入:1",       "刷新"};
    EXPECT_EQ(scene.calls, expected);
    scene.calls.clear();
    run("优化显示(50)");
    // The interval is both kept in the state and passed on to the scene.
    EXPECT_EQ(state->frameInterval.load(), 50);
    EXPECT_EQ(scene.calls, std::vector<std::string>{"优化显示:50"});
}

TEST_F(Commands, SubWindowsAreNumberedAndMoved) {
    for (int i = 0; i < 5; ++i)
        run("创建文字(“m”,0,“宋体”,9,0,0,0,0,10,10)");
    // The offset refers to a variable that the sub-window's own preamble sets:
    // it is evaluated only after the load.
    actions.files["窗口A"] = "变量 偏移\r\n偏移＝100\r\n创建精灵(“a.bmp”,1,2,0,0,10,10)\r\n"
                             "创建精灵(“a.bmp”,3,4,0,0,10,10)\r\n创建精灵(“a.bmp”,5,6,0,0,10,10)";
    EXPECT_EQ(run("载入窗口(“窗口A”,偏移,50)"), "1");
    const SubWindowRecord& r = state->subWindows.record(1);
    // The number of objects that existed before the load, so the sub-window owns the numbers 6 to
    // 8.
    EXPECT_EQ(r.firstObject, 5);
    EXPECT_EQ(r.objectCount, 3);
    // Created at 1,2 and shifted by the offset 100,50.
    EXPECT_EQ(std::make_pair(object(6).left, object(6).top), std::make_pair(101, 52));
    // The new offset replaces the old one instead of adding to it: object 8 stood at 105,56 and
    // moves by 120 - 100 = 20 to 125,56. Object 5 belongs to the main window and stays.
    run("移动窗口位置(1,120,50)");
    EXPECT_EQ(std::make_pair(object(8).left, object(8).top), std::make_pair(125, 56));
    EXPECT_EQ(object(5).left, 0);
    // An offset past the integer range stops at its end instead of wrapping.
    run("移动窗口位置(1,2147483647,50)");
    EXPECT_EQ(object(8).left, 2147483647);
    run("移动窗口位置(1,120,50)");
    // A window that creates no objects still takes the next number.
    EXPECT_EQ(run("载入窗口(“空”,0,0)"), "2");
    run("销毁窗口(1)");
    EXPECT_TRUE(object(7).isDestroyed());
    // Destroying a sub-window marks its three objects but leaves the count at 8, unlike destroying
    // a single sprite, which lowers it.
    EXPECT_EQ(run("取精灵数()"), "8");
}

// A switch drops the old window's objects and restarts their numbers at 1, but keeps variables and
// loaded animation frames.
TEST_F(Commands, SwitchingWindowsKeepsVariablesAndRestartsNumbers) {
    script("变量 分数\r\n分数＝7");
    run("创建精灵(“a.bmp”,0,0,0,0,10,10)");
    run("创建精灵(“a.bmp”,0,0,0,0,10,10)");
    state->packs.packs.resize(1);
    state->packs.packs[0].frames = {"f1"};
    // Ties the pack to object 1 of the old window. After the switch that number belongs to a
    // different sprite, so a tie left behind would animate the wrong one.
    state->packs.packs[0].attachedObjects = {1};
    state->packs.packs[0].frameCounters = {1};
    engine->routineTable().pieces = {"p1", "p2", "事件", "时钟", "p5"};
    actions.files["关卡2"] = "创建精灵(“b.bmp”,0,0,0,0,10,10)";
    run("切换窗口(“关卡2”)");
    // Five filled pieces become four empty ones, so no routine of the old window is left to run.
    EXPECT_EQ(engine->routineTable().pieces, std::vector<std::string>(4, ""));
    EXPECT_EQ(state->objects.size(), 1);
    EXPECT_EQ(object(1).imagePath, inRun("b.bmp"));
    EXPECT_EQ(engine->evaluateExpression("分数"), "7");
    EXPECT_EQ(state->packs.packs[0].frames.size(), 1u);
    EXPECT_TRUE(state->packs.packs[0].attachedObjects.empty());
    EXPECT_TRUE(state->packs.packs[0].frameCounters.empty());
}

} // namespace
} // namespace player::runtime::testing
