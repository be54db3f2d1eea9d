#include "player_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace player::runtime::testing {
namespace {

class Input : public PlayerFixture {
  protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        // 1: a sprite at (10, 10) 20 x 20; 2: a later one overlapping it;
        // 3: a hidden one; 4: a destroyed one; 5: an edit box.
        start(dataFile("创建引擎(“主”,300,400)\r\n"
                       "创建精灵(“a.bmp”,10,10,0,0,20,20)\r\n"
                       "创建精灵(“a.bmp”,20,20,0,0,20,20)\r\n"
                       "创建精灵(“a.bmp”,100,100,0,0,20,20)\r\n"
                       "创建精灵(“a.bmp”,150,100,0,0,20,20)\r\n"
                       "创建编辑框(“原文”,0,“宋体”,12,200,50,0,0,80,24)\r\n"
                       "显示精灵(3,0)\r\n销毁精灵(4)",
                       "", logEveryEvent));
    }
    void pressAt(int x, int y) {
        ui.leftDown(window(), x, y);
        ui.leftUp(window(), x, y);
    }
};

TEST_F(Input, HitTestsEdgesOverlapsHiddenAndDestroyed) {
    struct Case {
        int x, y;
        const char* hit; // "" when nothing is hit
    } cases[] = {
        {10, 15, ""},   {11, 15, "1"}, {15, 10, ""},    {15, 11, "1"}, {29, 15, "1"}, {30, 15, ""},
        {25, 25, "2"},  // both lie there: the later one is on top
        {39, 39, "2"},  {40, 39, ""},  {110, 110, ""}, // hidden
        {160, 110, ""}, // destroyed
        {300, 200, ""}, // empty space
    };
    for (const Case& c : cases) {
        clearLog();
        ui.leftDown(window(), c.x, c.y);
        std::vector<std::string> expected;
        if (*c.hit)
            expected.push_back(std::string("按下精灵") + c.hit);
        EXPECT_EQ(log(), expected) << c.x << "," << c.y;
    }
}

TEST_F(Input, PressReleaseDoubleClickAndMouseMove) {
    ui.leftDown(window(), 12, 12);
    ui.leftUp(window(), 12, 12);
    EXPECT_EQ(log(), (std::vector<std::string>{"按下精灵1", "放开精灵1"}));
    // A double click comes in the desktop's sequence of presses and releases.
    ui.doubleClick(window(), 12, 12);
    std::vector<std::string> entries = log();
    EXPECT_EQ(std::count(entries.begin(), entries.end(), "双击精灵1"), 1);
    EXPECT_EQ(engine().evaluateExpression("取鼠标横坐标()"), "0");
    ui.moveMouse(window(), 33, 44);
    EXPECT_EQ(engine().evaluateExpression("取鼠标横坐标()＋“,”＋取鼠标纵坐标()"), "33,44");
}

// The overlay opens over the edit box with its text and font; what the
// player types reaches the object when the next press on the window comes,
// before that press is tested.
TEST_F(Input, EditOverlayCommitsBeforeTheNextPress) {
    engine().routineTable().pieces[2] = "调试输出(取参数()＋“:”＋取标签文字(5))";
    ui.leftDown(window(), 210, 60);
    platform::ui::EditBox& overlay = window().编辑框1;
    ASSERT_TRUE(overlay.visible());
    EXPECT_EQ(overlay.rect(), (platform::ui::Rect{200, 50, 80, 24}));
    EXPECT_EQ(overlay.text(), "原文");
    EXPECT_EQ(overlay.fontName(), "宋体");
    EXPECT_EQ(overlay.fontSize(), 12);
    EXPECT_EQ(overlay.tag(), "5");
    // Typing goes into the overlay: its keys are no game keys.
    EXPECT_TRUE(overlay.hasFocus());
    ui.pressKey(65);
    ui.editText("编辑框1", "新的文字");
    EXPECT_EQ(state->objects.object(5)->text, "原文");
    ui.leftDown(window(), 12, 12);
    EXPECT_FALSE(overlay.visible());
    EXPECT_EQ(log(), (std::vector<std::string>{"按下精灵5:原文", "按下精灵1:新的文字"}));
}

TEST_F(Input, OverlayWhoseObjectIsGoneCommitsNothing) {
    ui.leftDown(window(), 210, 60);
    ui.editText("编辑框1", "丢失");
    engine().runRoutineText("完全销毁精灵(5)\r\n完全销毁精灵(1)", "");
    ui.leftDown(window(), 300, 200);
    EXPECT_FALSE(window().编辑框1.visible());
    for (int n = 1; n <= state->objects.size(); ++n)
        EXPECT_NE(state->objects.object(n)->text, "丢失");
}

// The typed text belongs to the box it was typed into: when numbers shift it
// follows the box, and no object that later takes the number receives it.
TEST_F(Input, OverlayTextReachesOnlyItsOwnObject) {
    ui.leftDown(window(), 210, 60);
    ui.editText("编辑框1", "新的");
    engine().runRoutineText("创建精灵(“a.bmp”,0,0,0,0,5,5)\r\n完全销毁精灵(1)", "");
    ui.leftDown(window(), 300, 200);
    EXPECT_EQ(state->objects.object(4)->text, "新的");
    EXPECT_EQ(state->objects.object(5)->text, "");

    writeData("关卡2", dataFile("", "创建精灵(“a.bmp”,0,0,0,0,5,5)\r\n创建精灵(“a.bmp”,0,0,0,0,5,5)\r\n"
                                    "创建精灵(“a.bmp”,0,0,0,0,5,5)\r\n创建精灵(“a.bmp”,0,0,0,0,5,5)"));
    ui.leftDown(window(), 210, 60); // the box, number 4 now
    ui.editText("编辑框1", "丢失");
    engine().runRoutineText("切换窗口(“关卡2”)", "");
    ui.leftDown(window(), 300, 200);
    EXPECT_EQ(state->objects.object(4)->text, "");
}

// A size that runs past the integer range still covers the points after the
// object's left edge.
TEST_F(Input, HugeSizesDoNotWrapAround) {
    engine().runRoutineText("置精灵宽度(1,2147483647)\r\n置精灵高度(1,2147483647)", "");
    clearLog();
    ui.leftDown(window(), 300, 200);
    EXPECT_EQ(log(), std::vector<std::string>{"按下精灵1"});
}

TEST_F(Input, HeldKeyRepeatsUntilReleased) {
    ui.keyDown(65);
    EXPECT_EQ(log(), std::vector<std::string>{"按下键代码65"});
    ui.advance(5);
    EXPECT_EQ(log().size(), 6u);
    ui.keyDown(65); // the desktop's own repeat is ignored
    EXPECT_EQ(log().size(), 6u);
    ui.keyUp(65);
    EXPECT_EQ(log().back(), "放开键代码65");
    ui.advance(50);
    EXPECT_EQ(log().size(), 7u);
    EXPECT_EQ(log()[5], "按下键代码65");
}

TEST_F(Input, ASecondKeyIsIgnoredAndItsReleaseStopsTheRepeat) {
    ui.keyDown(65);
    ui.advance(2);
    ui.keyDown(66);
    ui.keyUp(66);
    ui.advance(20);
    EXPECT_EQ(log(), (std::vector<std::string>{"按下键代码65", "按下键代码65", "按下键代码65", "放开键代码66"}));
    ui.keyDown(37); // after the stop, a new press raises again
    EXPECT_EQ(log().back(), "按下键代码37");
}

TEST_F(Input, ReceivedDataReplacesTheLastBeforeTheEventRuns) {
    engine().routineTable().pieces[2] = "调试输出(取参数()＋取回数据())";
    engine().runRoutineText("连接服务器(“127.0.0.1”,5000)\r\n发送数据(“你好”)", "");
    const auto& calls = ui.socketCalls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].what, "connect 127.0.0.1:5000");
    EXPECT_EQ(calls[1].what + " " + calls[1].bytes, "send 你好") << "sent while connecting";
    ui.advance(0); // the connection stands
    ui.receiveData("客户1", "第一");
    ui.receiveData("客户1", std::string("第二\0尾巴", 9));
    EXPECT_EQ(log(), (std::vector<std::string>{"收到数据第一", "收到数据第二"}));
    player->shutdown();
    EXPECT_EQ(ui.socketCalls().back().what, "close");
}

TEST_F(Input, WindowStatementsReachTheMediaControls) {
    GameWindow& w = window();
    EXPECT_FALSE(w.超文本浏览框1.visible());
    EXPECT_FALSE(w.高级影像框1.visible());
    engine().runRoutineText("打开网页(“http://localhost/”,1,2,300,200)", "");
    EXPECT_EQ(w.超文本浏览框1.address(), "http://localhost/");
    EXPECT_EQ(w.超文本浏览框1.rect(), (platform::ui::Rect{1, 2, 300, 200}));
    EXPECT_TRUE(w.超文本浏览框1.visible());
    engine().runRoutineText("销毁网页\r\n播放视频(“片头.mp4”,0,0,320,240)\r\n播放音乐(“歌.mp3”)", "");
    EXPECT_FALSE(w.超文本浏览框1.visible());
    EXPECT_EQ(w.高级影像框1.file(), inRun("片头.mp4"));
    EXPECT_EQ(w.高级影像框1.rect(), (platform::ui::Rect{0, 0, 320, 240}));
    EXPECT_TRUE(w.高级影像框1.visible() && w.高级影像框1.playing());
    EXPECT_EQ(w.音乐1.file(), inRun("歌.mp3"));
    EXPECT_TRUE(w.音乐1.playing() && w.音乐1.repeating());
    engine().runRoutineText("停止音乐()", "");
    EXPECT_FALSE(w.音乐1.playing());
}

TEST_F(Input, BoxesDialogsAndPrograms) {
    engine().runRoutineText("变量 名字\r\n变量 文件", "");
    ui.answerInputBox("小明");
    ui.answerFileDialog(std::string("/games/a.txt"));
    engine().runRoutineText("信息框(“你好”,64,“标题”)\r\n输入框(“名字?”,“问”,“无名”,名字)\r\n"
                            "打开文件对话框(“打开”,“文本|*.txt”,“c:\\”,文件)\r\n"
                            "运行(“\"/bin/my prog\" -a  b”)\r\n鸣叫",
                            "");
    ASSERT_EQ(ui.messageBoxes().size(), 1u);
    EXPECT_EQ(ui.messageBoxes()[0].text, "你好");
    EXPECT_EQ(ui.messageBoxes()[0].flags, 64);
    EXPECT_EQ(ui.messageBoxes()[0].title, "标题");
    ASSERT_EQ(ui.inputBoxes().size(), 1u);
    EXPECT_EQ(ui.inputBoxes()[0].initialText, "无名");
    EXPECT_EQ(engine().evaluateExpression("名字"), "小明");
    ASSERT_EQ(ui.fileDialogs().size(), 1u);
    EXPECT_EQ(ui.fileDialogs()[0].filter, "文本|*.txt");
    EXPECT_EQ(ui.fileDialogs()[0].initialFolder, "c:\\");
    EXPECT_FALSE(ui.fileDialogs()[0].save);
    EXPECT_EQ(engine().evaluateExpression("文件"), "/games/a.txt");
    ASSERT_EQ(ui.startedPrograms().size(), 1u);
    EXPECT_EQ(ui.startedPrograms()[0].program, "/bin/my prog");
    EXPECT_EQ(ui.startedPrograms()[0].arguments, (std::vector<std::string>{"-a", "b"}));
    EXPECT_FALSE(ui.startedPrograms()[0].wait);
    EXPECT_EQ(ui.beepCount(), 1);
}

} // namespace
} // namespace player::runtime::testing
