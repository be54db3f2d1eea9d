#include "designer/canvas_render.h"

#include "canvas_fixture.h"

#include <gtest/gtest.h>

namespace {

using designer::renderDesignCanvas;
using platform::gfx::Argb;

constexpr Argb red = 0xFFFF0000u, black = 0xFF000000u, blue = 0xFF0000FFu, grey = 0xFF808080u,
               white = 0xFFFFFFFFu, frame = 0xFF80E000u;
// The studio's own colours are blue-green-red.
constexpr std::int32_t systemRed = 255;
constexpr std::int32_t noKey = static_cast<std::int32_t>(0xFF000000u);

const std::map<char, Argb> pictureColours{{'r', red}, {'k', black}, {'b', blue}, {'-', grey}};
const std::map<Argb, char> legend{{red, 'r'}, {black, 'k'}, {blue, 'b'}, {grey, '-'},
                                  {0, '.'},   {white, 'o'}, {frame, 'f'}};

class CanvasRender : public CanvasFixture {
  protected:
    void SetUp() override {
        CanvasFixture::SetUp();
        writePicture(u8"lib/p.bmp", {"rkb", "brk"}, pictureColours);
        writePicture(u8"lib/blue.bmp", {"bb", "bb"}, pictureColours);
    }
    void greyBackground(int width, int height) {
        writePicture(u8"操作编辑.bmp", std::vector<std::string>(height, std::string(width, '-')),
                     pictureColours);
    }
    int count(Argb colour, int left, int top, int width, int height) const {
        int n = 0;
        for (int y = top; y < top + height; ++y)
            for (int x = left; x < left + width; ++x)
                n += back().pixel(x, y) == colour;
        return n;
    }
};

TEST_F(CanvasRender, DrawsObjectsInIndexOrderByTheirKeyColourRules) {
    useScreen(16, 5);
    greyBackground(16, 5);
    addSprite(inRun("lib/p.bmp"), 1, 1).keyColour = 0;           // key cleared: black shows
    addSprite(inRun("lib/p.bmp"), 5, 1).keyColour = systemRed;   // red left out
    addSprite(inRun("lib/p.bmp"), 9, 1, 6, 2).keyColour = noKey; // opaque, stretched
    addSprite(inRun("lib/blue.bmp"), 2, 1);                      // covers the first
    renderDesignCanvas(state, 0);

    EXPECT_EQ(golden::rows(back(), legend), (std::vector<std::string>{
                                                "----------------",
                                                "-rbb--kb-rrkkbb-",
                                                "-bbb-b-k-bbrrkk-",
                                                "----------------",
                                                "----------------",
                                            }));
    // Unsized objects took their picture's size; the sized one kept its own.
    const std::vector<std::pair<int, int>> sizes{{3, 2}, {3, 2}, {6, 2}, {2, 2}};
    for (std::size_t i = 0; i < sizes.size(); ++i)
        EXPECT_EQ(std::pair(state.sceneObjects[i].width, state.sceneObjects[i].height), sizes[i])
            << "object " << i + 1;
}

TEST_F(CanvasRender, AKeyedSpriteWithASizeIsStretchedWithItsKey) {
    useScreen(8, 3);
    addSprite(inRun("lib/p.bmp"), 1, 0, 6, 2).keyColour = systemRed;
    renderDesignCanvas(state, 0);
    EXPECT_EQ(golden::rows(back(), legend), (std::vector<std::string>{
                                                "...kkbb.",
                                                ".bb..kk.",
                                                "........",
                                            }));
}

TEST_F(CanvasRender, ObjectsWithoutSizeStoreTheirNaturalSizeAtTheFirstDrawing) {
    writePicture(u8"lib/跑.bmp", {"rrrrr", "rrrrr", "rrrrr", "rrrrr"}, pictureColours);
    addText("标签", 0, 0);
    project::SceneObject& noResource = addText("无素材或资源", 0, 0);
    noResource.imagePath = "拓展";
    noResource.fontOrCommand = "创建进度条";
    project::SceneObject& animation = addText("跑", 0, 0);
    animation.imagePath = "拓展";
    animation.fontOrCommand = "创建动画";
    addText("", 0, 0).fontSize = 10;
    addSprite(inRun("lib/blue.bmp"), 0, 0);
    addText("sized", 0, 0, 7, 3);
    renderDesignCanvas(state, 0);

    const std::vector<std::pair<int, int>> expected{
        {24, 16}, // 4 bytes of 9 / 1.5 by 9 * 1.8
        {72, 16}, // an extension object without a resource is a box
        {12, 16}, // an animation shows its frame but takes the size of its name
        {0, 18},  // no text: no width, one line high
        {2, 2},   // a sprite takes its picture's size
        {7, 3},
    };
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(std::pair(state.sceneObjects[i].width, state.sceneObjects[i].height), expected[i])
            << "object " << i + 1;
}

TEST_F(CanvasRender, TextIsDrawnInItsOwnColourInsideItsBox) {
    greyBackground(40, 30);
    project::SceneObject& text = addText("AB", 3, 2, 20, 14);
    text.textColour = systemRed;
    renderDesignCanvas(state, 0);
    EXPECT_GT(count(red, 3, 2, 20, 14), 0);
    EXPECT_EQ(count(red, 0, 0, 40, 30), count(red, 3, 2, 20, 14));
    EXPECT_EQ(count(blue, 0, 0, 40, 30), 0);
}

TEST_F(CanvasRender, FramesTextBoxesThatAreNotSelectedByTheirStoredSize) {
    greyBackground(40, 30);
    addText("", 4, 3, 12, 8);
    addText("", 26, 3, 12, 8);
    for (int selected : {0, 2}) {
        SCOPED_TRACE(selected);
        renderDesignCanvas(state, selected);
        // Top and left lines from (1, 1), bottom at h - 1, right at w - 1.
        for (auto [x, y] :
             {std::pair{5, 4}, {15, 4}, {5, 10}, {15, 10}, {10, 4}, {5, 7}, {10, 10}, {15, 7}})
            EXPECT_EQ(back().pixel(x, y), frame) << x << "," << y;
        EXPECT_EQ(back().pixel(4, 3), grey);
        EXPECT_EQ(back().pixel(10, 7), grey);
        // The selected one shows its handles instead of a frame.
        EXPECT_EQ(count(frame, 26, 3, 12, 8), selected == 2 ? 0 : 11 + 11 + 5 + 5);
    }
}

TEST_F(CanvasRender, TheSelectedObjectShowsFourHandlesJoinedByLines) {
    useScreen(33, 23);
    addText("", 7, 7, 20, 10);
    renderDesignCanvas(state, 1);
    EXPECT_EQ(golden::rows(back(), legend),
              (std::vector<std::string>{
                  ".................................", ".................................",
                  "......o...................o......", "....ooooo...............ooooo....",
                  "...ooooooo.............ooooooo...", "...ooooooo.............ooooooo...",
                  "..ooooooooooooooooooooooooooooo..", "...ooooooo.............ooooooo...",
                  "...ooooooo.............ooooooo...", "....ooooo...............ooooo....",
                  "......o...................o......", "......o..........................",
                  "......o...................o......", "....ooooo...............ooooo....",
                  "...ooooooo.............ooooooo...", "...ooooooo.............ooooooo...",
                  "..ooooooooo.ooooooooooooooooooo..", "...ooooooo.............ooooooo...",
                  "...ooooooo.............ooooooo...", "....ooooo...............ooooo....",
                  "......o...................o......", ".................................",
                  ".................................",
              }));
}

TEST_F(CanvasRender, ALaterObjectCoversTheHandlesOfAnEarlierOne) {
    useScreen(20, 20);
    writePicture(u8"lib/k.bmp", std::vector<std::string>(12, std::string(12, 'k')), pictureColours);
    addSprite(inRun("lib/blue.bmp"), 6, 6, 4, 4);
    addSprite(inRun("lib/k.bmp"), 0, 0).keyColour = noKey;
    renderDesignCanvas(state, 1);
    EXPECT_EQ(back().pixel(5, 5), black);  // the handle at the top-left corner is covered
    EXPECT_EQ(back().pixel(9, 13), white); // the one at the bottom-right is not
}

TEST_F(CanvasRender, TheRedrawTimerShowsThePictureOfThePreviousTick) {
    greyBackground(40, 30);
    window.时钟1.setPeriod(30);
    ui.advance(30);
    EXPECT_TRUE(window.图片框4.frame().width == 40 &&
                window.图片框4.frame().pixel(0, 0) == 0xFF000000u);
    ui.advance(30);
    ASSERT_EQ(window.图片框4.frame().width, 40);
    EXPECT_EQ(window.图片框4.frame().pixel(0, 0), grey);

    // A picture changed on disk is drawn anew at the next tick.
    addSprite(inRun("lib/p.bmp"), 0, 0).keyColour = noKey;
    ui.advance(60);
    EXPECT_EQ(window.图片框4.frame().pixel(0, 0), red);
    writePicture(u8"lib/p.bmp", {"bbb", "bbb"}, pictureColours);
    ui.advance(60);
    EXPECT_EQ(window.图片框4.frame().pixel(0, 0), blue);
}

// The game draws a text's caption from its box's top-left corner onto a
// surface of the box's size: every pixel of it shows on the canvas too, the
// first column and the top row included, which lie on the frame's lines.
TEST_F(CanvasRender, EveryPixelOfACaptionAsTheGameDrawsItShowsOverTheFrame) {
    for (int fontSize : {9, 14}) {
        useScreen(80, 60);
        state.sceneObjects.clear();
        project::SceneObject& text = addText("标签", 10, 10);
        text.textColour = 0xFFFFFF;
        text.fontOrCommand = "宋体";
        text.fontSize = fontSize;
        renderDesignCanvas(state, 0); // sizes it
        renderDesignCanvas(state, 0); // framed by that size
        platform::gfx::Surface game;
        game.makeOffscreen(text.width, text.height);
        game.setFont("宋体", static_cast<int>(fontSize / 1.6), static_cast<int>(fontSize * 1.8));
        game.drawText("标签", 0, 0, white);
        int glyphPixels = 0, onFrameLines = 0;
        for (int y = 0; y < game.height(); ++y)
            for (int x = 0; x < game.width(); ++x) {
                if (game.pixel(x, y) == 0)
                    continue;
                ++glyphPixels;
                onFrameLines += x == 1 || y == 1;
                ASSERT_EQ(back().pixel(10 + x, 10 + y), game.pixel(x, y))
                    << "size " << fontSize << " at " << x << "," << y;
            }
        EXPECT_GT(glyphPixels, 20);
        if (fontSize == 9)
            EXPECT_GT(onFrameLines, 0) << "the case the frame used to hide";
    }
}

// Boxes and handles are drawn only where they lie on the canvas: a small
// canvas must show exactly the corner of what a large one shows.
TEST_F(CanvasRender, BoxesAndHandlesCutToTheCanvasLookAsOnALargerCanvas) {
    greyBackground(90, 90);
    auto scene = [this](int selected) {
        state.sceneObjects.clear();
        addText("标签甲", -7, 12, 60, 70).textColour = 0xFFFFFF;
        addText("", 20, -5, 40, 30).keyColour = noKey;
        project::SceneObject& extension = addText("无素材或资源", 25, 3, 50, 40);
        extension.imagePath = "拓展";
        extension.fontOrCommand = "创建动画";
        addText("乙", 30, 18, 8000, 8000).keyColour = systemRed;
        addText("丙", 2, 40).textColour = 0xFFFFFF; // sized by its first drawing
        renderDesignCanvas(state, selected);
    };
    for (int selected : {0, 1, 4}) {
        useScreen(90, 90);
        scene(selected);
        const platform::gfx::Surface large = back();
        useScreen(45, 35);
        scene(selected);
        for (int y = 0; y < 35; ++y)
            for (int x = 0; x < 45; ++x)
                ASSERT_EQ(back().pixel(x, y), large.pixel(x, y))
                    << "selected " << selected << " at " << x << "," << y;
    }
    EXPECT_EQ(state.sceneObjects[4].width, 12);
    EXPECT_EQ(state.sceneObjects[4].height, 16);
}

} // namespace

namespace {

// The redraw draws and shows only the part of the canvas in the viewport
// 图片框14, exactly as the whole drawing has it there; a part that comes
// into view is drawn before it shows.
TEST_F(CanvasRender, TheRedrawDrawsAndShowsThePartInViewAsTheWholeDrawingHasIt) {
    useScreen(90, 90);
    greyBackground(90, 90);
    addSprite(inRun("lib/p.bmp"), 45, 20, 12, 8).keyColour = noKey; // across the view's edge
    addText("标签文字", 30, 30);
    addSprite(inRun("lib/blue.bmp"), 70, 60, 6, 6); // out of view at first
    addSprite(inRun("lib/blue.bmp"), 200, 200);     // never in view, still measured
    window.图片框14.resize(50, 40);
    ASSERT_EQ(designer::visibleCanvasPart(window), (designer::CanvasPart{0, 0, 50, 40}));
    window.时钟1.setPeriod(30);
    ui.advance(90); // the text box has its size from the first drawing on
    EXPECT_EQ(state.sceneObjects[3].width, 2);
    const platform::ui::PixelFrame shown = window.图片框4.frame();
    ASSERT_EQ(shown.width, 50);
    ASSERT_EQ(shown.height, 40);
    EXPECT_EQ(back().pixel(60, 50), 0u) << "nothing drawn out of view";

    renderDesignCanvas(state, 0);
    auto differing = [this](const platform::ui::PixelFrame& frame) {
        int n = 0;
        for (int y = 0; y < frame.height; ++y)
            for (int x = 0; x < frame.width; ++x)
                n += frame.pixel(x, y) != (back().pixel(x, y) | 0xFF000000u);
        return n;
    };
    EXPECT_EQ(differing(shown), 0);
    EXPECT_EQ(shown.pixel(46, 21), red);

    window.图片框14.resize(80, 70);
    ui.advance(30);
    ASSERT_EQ(window.图片框4.frame().width, 80);
    EXPECT_EQ(window.图片框4.frame().pixel(72, 62), blue);
    EXPECT_EQ(differing(window.图片框4.frame()), 0);
}

} // namespace
