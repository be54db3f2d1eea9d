#include "platform/gfx/surface.h"
#include "platform/gfx/text_runtime.h"

#include <gtest/gtest.h>

namespace {

using platform::gfx::Argb;
using platform::gfx::Surface;

class TextTest : public ::testing::Test {
  protected:
    void SetUp() override { platform::gfx::ensureTextRuntime(); }
};

struct Ink {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1; // inclusive
    int pixels = 0;
    bool onlyColour = true;
};

// Where a text drawn on a transparent surface left colour, and whether every
// touched pixel is that colour, opaque.
Ink inkOf(const Surface& surface, Argb colour) {
    Ink ink;
    for (int y = 0; y < surface.height(); ++y)
        for (int x = 0; x < surface.width(); ++x) {
            const Argb pixel = surface.pixel(x, y);
            if (pixel == 0)
                continue;
            ++ink.pixels;
            ink.onlyColour &= pixel == (colour | 0xFF000000u);
            ink.left = std::min(ink.left, x);
            ink.right = std::max(ink.right, x);
            ink.top = std::min(ink.top, y);
            ink.bottom = std::max(ink.bottom, y);
        }
    return ink;
}

TEST_F(TextTest, TextIsDrawnInTheColourGiven) {
    for (Argb colour : {0x00FF0000u, 0x00123456u, 0xFFFFFFFFu}) {
        Surface surface(80, 30);
        surface.setFont("微软雅黑", 5, 16);
        surface.drawText("标签 Ab", 2, 3, colour);
        const Ink ink = inkOf(surface, colour);
        EXPECT_TRUE(ink.onlyColour) << std::hex << colour;
        EXPECT_GT(ink.pixels, 30);
        EXPECT_GE(ink.left, 1);
        EXPECT_GE(ink.top, 3);
    }
}

// Font size s gives the values trunc(s / 1.6) and trunc(s * 1.8); a text of
// L bytes must fit the cell of trunc(s / 1.5 * L) by trunc(s * 1.8) pixels
// that boxes are sized by.
TEST_F(TextTest, TextFitsTheCellOfItsFontSize) {
    struct Case {
        const char* font;
        const char* text;
        int fontSize;
    };
    const Case cases[] = {
        {"微软雅黑", "标签", 9},         {"宋体", "开始游戏", 18},       {"微软雅黑", "Hello", 12},
        {"创建动画", "无素材或资源", 9}, {"DejaVu Sans", "Quilkit", 24}, {"宋体", "按钮1", 30},
    };
    for (const Case& c : cases) {
        const int length = static_cast<int>(std::string(c.text).size());
        const int boxWidth = static_cast<int>(c.fontSize / 1.5 * length);
        const int boxHeight = static_cast<int>(c.fontSize * 1.8);
        Surface surface(boxWidth + 40, boxHeight + 40);
        surface.setFont(c.font, static_cast<int>(c.fontSize / 1.6),
                        static_cast<int>(c.fontSize * 1.8));
        surface.drawText(c.text, 20, 20, 0xFFFFFF);
        const Ink ink = inkOf(surface, 0xFFFFFF);
        ASSERT_GT(ink.pixels, 0) << c.text;
        EXPECT_GE(ink.left, 20) << c.text;
        EXPECT_GE(ink.top, 20) << c.text;
        EXPECT_LT(ink.right, 20 + boxWidth) << c.text;
        EXPECT_LT(ink.bottom, 20 + boxHeight) << c.text;
        // And it is not drawn tiny: at least half the cell's width.
        EXPECT_GT(ink.right - ink.left + 1, boxWidth / 2) << c.text;
        EXPECT_GE(surface.textWidth(c.text), ink.right - ink.left - 2) << c.text;
    }
}

TEST_F(TextTest, ChineseGlyphsAreDrawnForTheSystemsFontNames) {
    // A Han character in a font without it would be an empty box or nothing:
    // its ink spreads over most of its cell in a CJK face.
    for (const char* font : {"微软雅黑", "宋体", "no such font"}) {
        Surface surface(40, 40);
        surface.setFont(font, 10, 36);
        surface.drawText("森", 0, 0, 0xFFFFFF);
        const Ink ink = inkOf(surface, 0xFFFFFF);
        EXPECT_GT(ink.right - ink.left, 12) << font;
        EXPECT_GT(ink.bottom - ink.top, 12) << font;
        EXPECT_GT(ink.pixels, 60) << font;
    }
}

TEST_F(TextTest, TextOverAPictureAndCutAtTheSurfaceEdge) {
    Surface button(30, 12);
    button.fill(0xFF0000FF);
    button.setFont("微软雅黑", 5, 16);
    button.drawText("开始游戏开始游戏", -3, -2, 0xFFFFFF); // wider and higher than the surface
    int white = 0, blue = 0;
    for (int y = 0; y < button.height(); ++y)
        for (int x = 0; x < button.width(); ++x) {
            const Argb pixel = button.pixel(x, y);
            white += pixel == 0xFFFFFFFF;
            blue += pixel == 0xFF0000FF;
            EXPECT_EQ(pixel >> 24, 0xFFu); // the picture stays opaque
        }
    EXPECT_GT(white, 10);
    EXPECT_GT(blue, 10);

    Surface empty;
    empty.drawText("标签", 0, 0, 0xFFFFFF); // nothing to draw on: nothing happens
    Surface surface(10, 10);
    surface.setFont("微软雅黑", 0, 0);
    surface.drawText("", 0, 0, 0xFFFFFF);
    surface.drawText("a", 100000, -100000, 0xFFFFFF);
    EXPECT_EQ(inkOf(surface, 0xFFFFFF).pixels, 0);
}

// A text drawn again (laid out once, kept) and a text cut at any edge of
// its surface put every pixel where the same text drawn whole puts it, in
// small fonts and in one too large to keep.
TEST_F(TextTest, TheSameTextLandsOnTheSamePixelsWhereverItIsCut) {
    const struct {
        int charWidth, lineHeight;
        const char* text;
    } fonts[] = {{5, 16, "开始游戏 Ab"}, {7, 20, "得分 123"}, {0, 400, "大字"}};
    for (const auto& font : fonts) {
        SCOPED_TRACE(font.lineHeight);
        Surface whole(1400, 700);
        whole.setFont("微软雅黑", font.charWidth, font.lineHeight);
        whole.drawText(font.text, 300, 200, 0xFFFFFF);
        whole.drawText(font.text, 300, 200, 0xFFFFFF); // the kept layout
        ASSERT_GT(inkOf(whole, 0xFFFFFF).pixels, 20);
        for (const auto& [x, y] : {std::pair{-9, -5}, {-2, 3}, {4, -7}, {6, 5}, {-40, -30}}) {
            Surface cut(40, 24);
            cut.setFont("微软雅黑", font.charWidth, font.lineHeight);
            cut.drawText(font.text, x, y, 0xFFFFFF);
            int differing = 0;
            for (int cy = 0; cy < cut.height(); ++cy)
                for (int cx = 0; cx < cut.width(); ++cx)
                    differing += cut.pixel(cx, cy) != whole.pixel(cx + 300 - x, cy + 200 - y);
            EXPECT_EQ(differing, 0) << x << ", " << y;
        }
    }
}

} // namespace
