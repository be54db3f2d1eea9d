/*
 * Presses, drags and turns the wheel on the canvas box 图片框4 and checks what follows in the
 * selection, the property panel and the view. A press is settled in steps: pan mode comes first,
 * then the corner handles of the current selection, then the topmost object under the pointer, and
 * on empty canvas the view is panned. The selection is kept as a number in 编辑框1, counted from 1
 * with 0 for none. Panning and resizing run on timers that start at the press and stop at the
 * release, so their period shows what a press has begun.
 */
#include "designer/canvas_mouse.h"

#include "canvas_fixture.h"
#include "project/scene_objects.h"

#include <gtest/gtest.h>

namespace {

namespace ui = platform::ui;

// The kind labels of the panel carry this padding and star behind the word, so comparisons need it
// too.
const std::string kindTail = std::string(28, ' ') + "*";

class CanvasMouse : public CanvasFixture {
  protected:
    // The counter is put in after the base set-up has bound the canvas, so that binding cannot
    // replace it.
    void SetUp() override {
        CanvasFixture::SetUp();
        state.windowSettings = {"测试工程", "我的游戏", 300, 400};
        studio.operations.refreshObjectTree = [this] { ++treeRefreshes; };
    }
    // Down and up at one point, so no drag, pan or handle timer is left running for the next step.
    void press(int x, int y) {
        ui.leftDown(window.图片框4, x, y);
        ui.leftUp(window.图片框4, x, y);
    }
    int selection() const { return base::textToInt(window.编辑框1.text()); }

    int treeRefreshes = 0;
};

TEST_F(CanvasMouse, APressSelectsTheTopMostObjectStrictlyInsideItsBox) {
    addSprite(inRun("lib/a.bmp"), 10, 10, 40, 30); // 1
    addSprite(inRun("lib/b.bmp"), 30, 20, 40, 30); // 2, over 1
    addText("", 100, 10, 40, 30);                  // 3, no text: never hit
    addText("文字", 100, 50, 40, 30);              // 4
    addSprite(inRun("lib/c.bmp"), 150, 10, 0, 30); // 5, no width: never hit
    // The rows below walk along the borders. Object 1 covers x 10 to 50, so x=49 hits while x=10
    // and x=50, on the edges, do not. At 40,25 objects 1 and 2 overlap and the later one wins. An
    // object of width 0 has no inside at all.
    const struct {
        int x, y, selected;
    } cases[] = {
        {40, 25, 2},  {20, 15, 1},  {11, 25, 1},  {10, 25, 0}, {30, 10, 0},
        {49, 15, 1},  {50, 15, 0},  {69, 49, 2},  {70, 30, 0}, {120, 20, 0},
        {120, 60, 4}, {150, 20, 0}, {151, 20, 0},
    };
    for (const auto& c : cases) {
        // From no selection, so that no handle is in the way.
        project::setSelectedObjectIndex(window, 0);
        press(c.x, c.y);
        EXPECT_EQ(selection(), c.selected) << c.x << "," << c.y;
    }
}

TEST_F(CanvasMouse, SelectingAnImageFillsThePanelAndTheStatusLine) {
    write(inRun("lib/a.bmp"), "picture bytes");
    project::SceneObject& button = addSprite(inRun("lib/a.bmp"), 10, 20, 40, 30);
    // The text turns the image into a button, which is the kind the panel must show.
    button.text = "开始";
    button.keyColour = 0x00FF00;
    // No file is written for this image, so selecting it must also empty the preview that the
    // first object filled.
    addSprite(inRun("lib/b.bmp"), 100, 100, 8, 8).collisionChoice = 0;

    press(15, 25);
    EXPECT_EQ(window.编辑框1.text(), "1");
    EXPECT_EQ(window.标签7.text(), "按钮" + kindTail);
    EXPECT_EQ(window.标签22.text(), "◢ 按钮");
    EXPECT_EQ(window.编辑框6.text(), "精灵1");
    EXPECT_EQ(window.编辑框2.text(), "10");
    EXPECT_EQ(window.编辑框3.text(), "20");
    EXPECT_EQ(window.编辑框9.text(), "40");
    EXPECT_EQ(window.编辑框10.text(), "30");
    EXPECT_EQ(window.编辑框7.text(), "1.否");
    EXPECT_EQ(window.编辑框8.backColour(), 0x00FF00);
    EXPECT_EQ(window.图片框10.picture(), "picture bytes");
    // Height first, then width, the reverse of the status line, which has the width of 40 behind
    // L.
    EXPECT_EQ(window.标签28.text(), "预览 30×40");
    EXPECT_EQ(window.列表框6.items(), std::vector<std::string>{"帧:1"});
    EXPECT_EQ(window.标签50.text(), "1帧");
    EXPECT_TRUE(window.外形框4.visible() && window.外形框5.visible() && window.外形框6.visible());
    EXPECT_FALSE(window.窗口框.visible() || window.特殊框.visible());
    EXPECT_EQ(window.标签38.text(),
              "精灵1       位置 X:10  Y:20       旋转 0.00       缩放 L:40  W:30");
    EXPECT_EQ(treeRefreshes, 1);

    press(104, 104);
    EXPECT_EQ(window.标签7.text(), "图片" + kindTail);
    EXPECT_EQ(window.标签22.text(), "◢ 图片");
    EXPECT_EQ(window.编辑框7.text(), "0.是");
    EXPECT_EQ(window.图片框10.picture(), "");
}

TEST_F(CanvasMouse, APressOnEmptyCanvasShowsTheGameWindowAndPansWhileHeld) {
    addText("文字", 10, 10, 40, 20);
    press(20, 20);
    ASSERT_EQ(selection(), 1);
    EXPECT_EQ(window.标签7.text(), "字体" + kindTail);
    EXPECT_EQ(window.标签22.text(), "◢ 文字");
    const std::string status = window.标签38.text();

    // Window and canvas are moved to known places, because the pan position is worked out from
    // both.
    window.move(100, 50);
    window.图片框14.move(239, 32);
    ui.leftDown(window.图片框4, 200, 150);
    EXPECT_EQ(window.编辑框1.text(), "0");
    EXPECT_TRUE(window.窗口框.visible());
    EXPECT_FALSE(window.外形框4.visible() || window.外形框5.visible() || window.外形框6.visible());
    EXPECT_EQ(window.编辑框6.text(), "");
    for (ui::EditBox* box : {&window.编辑框2, &window.编辑框3, &window.编辑框9, &window.编辑框10})
        EXPECT_EQ(box->text(), "0");
    EXPECT_EQ(window.编辑框15.text(), "我的游戏");
    EXPECT_EQ(window.编辑框14.text(), "300");
    EXPECT_EQ(window.编辑框13.text(), "400");
    EXPECT_EQ(window.标签22.text(), "◢ 窗口");
    // The status line still describes the object selected before; a press on empty canvas does not
    // rewrite it.
    EXPECT_EQ(window.标签38.text(), status);
    EXPECT_EQ(state.canvasPressX, 200);
    EXPECT_EQ(state.canvasPressY, 150);
    EXPECT_EQ(window.时钟7.period(), 10);

    // The pressed canvas point follows the pointer on the screen.
    ui.setPointerPosition({700, 400});
    ui.advance(10);
    // Pointer less window position less pressed point less the place of the workspace in the
    // window: 700-100-200-1 = 399 across and 400-50-150-62 = 138 down.
    EXPECT_EQ(window.图片框14.left(), 700 - 100 - 200 - 1);
    EXPECT_EQ(window.图片框14.top(), 400 - 50 - 150 - 62);
    ui.leftUp(window.图片框4, 200, 150);
    EXPECT_EQ(window.时钟7.period(), 0);
}

TEST_F(CanvasMouse, WithoutObjectsAPressOnlyPans) {
    press(5, 5);
    EXPECT_EQ(window.编辑框1.text(), "0");
    EXPECT_EQ(state.canvasPressX, 5);
    EXPECT_EQ(window.标签22.text(), "◢ 窗口"); // as the form has it
}

TEST_F(CanvasMouse, DraggingKeepsTheGrabPointUnderThePointer) {
    addSprite(inRun("lib/a.bmp"), 50, 60, 40, 30);
    // The press lies 5 right of and 10 below the object's corner, and that distance is kept:
    // pointer 30,40 puts the object at 25,30, and pointer 15,30 at 10,20.
    ui.leftDown(window.图片框4, 55, 70);
    ui.moveMouse(window.图片框4, 30, 40);
    EXPECT_EQ(state.sceneObjects[0].x, 25);
    EXPECT_EQ(state.sceneObjects[0].y, 30);
    EXPECT_EQ(window.编辑框2.text(), "50"); // written at the release
    ui.moveMouse(window.图片框4, 15, 30);
    ui.leftUp(window.图片框4, 15, 30);
    EXPECT_EQ(state.sceneObjects[0].x, 10);
    EXPECT_EQ(state.sceneObjects[0].y, 20);
    EXPECT_EQ(window.编辑框2.text(), "10");
    EXPECT_EQ(window.编辑框3.text(), "20");
    EXPECT_EQ(window.标签38.text(),
              "精灵1       位置 X:10  Y:20       旋转 0.00       缩放 L:40  W:30");
    EXPECT_EQ(state.draggedObjectIndex, 0);
    // After the release the pointer may move without taking the object along.
    ui.moveMouse(window.图片框4, 100, 100);
    EXPECT_EQ(state.sceneObjects[0].x, 10);
}

TEST_F(CanvasMouse, InPanModeEveryPressPansAndTheSelectionStays) {
    addSprite(inRun("lib/a.bmp"), 10, 10, 40, 30);
    press(20, 20);
    // A press outside pan mode hides this menu, so its staying open shows that the press went
    // straight to panning.
    window.列表框2.setVisible(true);
    ui.press(window.标签19);
    EXPECT_EQ(state.panMode, 1);
    EXPECT_EQ(window.图片框4.pointer(), ui::PointerShape::sizeAll);

    ui.leftDown(window.图片框4, 300, 200);
    EXPECT_EQ(window.编辑框1.text(), "1");
    EXPECT_TRUE(window.列表框2.visible());
    EXPECT_EQ(state.canvasPressX, 300);
    EXPECT_EQ(state.canvasPressY, 200);
    EXPECT_EQ(window.时钟7.period(), 10);
    ui.leftUp(window.图片框4, 300, 200);

    ui.press(window.标签19);
    EXPECT_EQ(state.panMode, 0);
    EXPECT_EQ(window.图片框4.pointer(), ui::PointerShape::standard);
}

TEST_F(CanvasMouse, APressNearACornerOfTheSelectionStartsItsHandleTimer) {
    addSprite(inRun("lib/a.bmp"), 100, 100, 50, 40);
    // Lies above the corner at 150,140, so a press there shows that a handle goes before an object
    // on top of it.
    addSprite(inRun("lib/b.bmp"), 140, 130, 40, 40); // over the bottom-right corner
    press(110, 110);
    ASSERT_EQ(selection(), 1);
    const struct {
        int x, y;
        // The box runs from 100,100 to 150,140 and each corner has its own timer. The first press,
        // at 155,145, is 5 pixels off in both directions and still counts as on the handle.
        ui::Timer* timer;
    } cases[] = {{155, 145, &window.tuola1},
                 {95, 95, &window.tuola},
                 {154, 96, &window.tuola2},
                 {96, 144, &window.tuola3}};
    for (const auto& c : cases) {
        ui.leftDown(window.图片框4, c.x, c.y);
        EXPECT_EQ(c.timer->period(), 1) << c.timer->name();
        EXPECT_EQ(selection(), 1);
        ui.leftUp(window.图片框4, c.x, c.y);
        EXPECT_EQ(c.timer->period(), 0);
    }
    // Six pixels away is outside the handle; the press selects what lies there.
    press(156, 146);
    EXPECT_EQ(window.tuola1.period(), 0);
    EXPECT_EQ(selection(), 2);
}

TEST_F(CanvasMouse, TheHandlePointerShowsOverTheSelectionsCorners) {
    addSprite(inRun("lib/a.bmp"), 100, 100, 50, 40);
    press(110, 110);
    const struct {
        int x, y;
        // Opposite corners share a shape. The second move, to the middle of the object, shows that
        // the pointer goes back to standard between handles.
        ui::PointerShape shape;
    } moves[] = {{101, 99, ui::PointerShape::sizeNorthWestSouthEast},
                 {120, 120, ui::PointerShape::standard},
                 {150, 100, ui::PointerShape::sizeNorthEastSouthWest},
                 {148, 142, ui::PointerShape::sizeNorthWestSouthEast},
                 {99, 141, ui::PointerShape::sizeNorthEastSouthWest}};
    for (const auto& m : moves) {
        ui.moveMouse(window.图片框4, m.x, m.y);
        EXPECT_EQ(window.图片框4.pointer(), m.shape) << m.x << "," << m.y;
        EXPECT_EQ(state.canvasMouseX, m.x);
        EXPECT_EQ(state.canvasMouseY, m.y);
    }
}

TEST_F(CanvasMouse, AnExtensionObjectShowsItsModuleAndExtraParameter) {
    base::createFolder(inRun("模块"));
    // Cut at [mk-125] this gives seven pieces, and the seventh is the label of the extra
    // parameter.
    write(inRun("模块/创建动画"), "代码[mk-125]a[mk-125]b[mk-125]c[mk-125]d[mk-125]e[mk-125]速度");
    write(inRun("lib/跑.bmp"), "frame");
    // Bears the name of the placeholder for an object without a resource; the press is expected to
    // remove it.
    write(inRun("lib/无素材或资源.bmp"), "left over");
    int frameLists = 0;
    studio.operations.refreshFrameList = [&] { ++frameLists; };
    project::SceneObject& animation = addText("跑", 10, 10, 40, 30);
    animation.imagePath = "拓展";
    animation.fontOrCommand = "创建动画";
    animation.extraParam = "5";

    press(20, 20);
    EXPECT_EQ(selection(), 1);
    EXPECT_EQ(window.标签7.text(), "拓展" + kindTail);
    EXPECT_EQ(window.标签22.text(), "◢ 动画");
    EXPECT_EQ(frameLists, 1);
    EXPECT_EQ(window.图片框10.picture(), "frame");
    EXPECT_FALSE(window.外形框6.visible());
    EXPECT_TRUE(window.特殊框.visible());
    // The extra box takes the place of 外形框6, which is hidden for extensions: 2 pixels below 外形框5.
    EXPECT_EQ(window.特殊框.top(), window.外形框5.top() + window.外形框5.height() + 2);
    EXPECT_EQ(window.标签53.text(), "速度" + kindTail);
    EXPECT_EQ(window.编辑框12.text(), "5");
    EXPECT_FALSE(base::fileExists(inRun("lib/无素材或资源.bmp")));

    // A module that does not cut into seven pieces has no extra parameter.
    write(inRun("模块/创建动画"), "代码[mk-125]a");
    // The object is selected already, and the press still reads the module again, so the changed
    // file takes effect at once.
    press(20, 20);
    EXPECT_FALSE(window.特殊框.visible());
}

TEST_F(CanvasMouse, TheWheelAndTheRightPressMoveTheViewAndOpenTheMenu) {
    window.图片框14.move(239, 32);
    // A step of 120 moves the canvas by 10 both across and down, so -240 moves it back by 20: 249
    // to 229 and 42 to 22.
    ui.turnWheel(window.图片框4, 120);
    EXPECT_EQ(window.图片框14.left(), 249);
    EXPECT_EQ(window.图片框14.top(), 42);
    ui.turnWheel(window.图片框4, -240);
    EXPECT_EQ(window.图片框14.left(), 229);
    EXPECT_EQ(window.图片框14.top(), 22);

    addSprite(inRun("lib/a.bmp"), 10, 10, 40, 30);
    press(20, 20);
    // Right click on empty canvas: the menu opens there, and unlike a left press it leaves the
    // selection alone.
    ui.rightClick(window.图片框4, 70, 80);
    EXPECT_TRUE(window.列表框2.visible());
    // At the pointer: the workspace 图片框2 lies at 1, 62 in the window.
    EXPECT_EQ(window.列表框2.left(), 1 + 229 + 70);
    EXPECT_EQ(window.列表框2.top(), 62 + 22 + 80);
    EXPECT_EQ(selection(), 1);
    press(200, 200);
    EXPECT_FALSE(window.列表框2.visible());
}

} // namespace
