/*
 * Checks the arithmetic that places the main window's panes, without creating a window. A test
 * starts from the form's drawn rectangles, perhaps hides a pane, calls placeMainWindowPanes() with
 * a width, a height, a window state and the output panel's flag, and compares the rectangles
 * changed in place. Many expected numbers build on one another: at 1000 by 550 the caption is 998
 * wide, and the property panel and the canvas are measured from that.
 */
#include "shell/main_window_layout.h"

#include <gtest/gtest.h>

namespace {

using namespace shell;

// Makes a visible pane; tests that need a hidden one clear the flag afterwards.
PaneBox box(int left, int top, int width, int height) {
    return PaneBox{left, top, width, height, true};
}

// The rectangles of the form as it is drawn, before the program resizes it.
MainWindowGeometry formGeometry() {
    // Panes not assigned below keep the defaults of the struct, though the tests read some of them
    // after placing.
    MainWindowGeometry g;
    g.外形框1 = box(0, 0, 746, 484);
    g.标签1 = box(1, 1, 742, 31);
    g.标签2 = box(700, 1, 45, 31);
    g.标签12 = box(656, 1, 45, 31);
    g.标签13 = box(612, 1, 45, 31);
    g.图片框54 = box(1, 32, 748, 30);
    g.标签77 = box(600, 8, 55, 16);
    g.标签78 = box(680, 8, 31, 16);
    g.图片框2 = box(1, 62, 744, 451);
    g.图片框5 = box(0, 0, 39, 420);
    g.设置 = box(0, 389, 39, 31);
    g.标签14 = box(0, 420, 744, 25);
    g.图片框1 = box(542, 0, 202, 420);
    g.图片框9 = box(0, 265, 202, 155);
    g.外形框2 = box(190, 48, 12, 200);
    g.标签65 = box(190, 249, 12, 16);
    g.工具条1 = box(39, 0, 512, 32);
    g.图片框8 = box(39, 32, 160, 288);
    g.标签27 = box(144, 4, 16, 16);
    g.标签56 = box(144, 40, 16, 16);
    g.图片框15 = box(399, 32, 152, 288);
    g.列表框3 = box(0, 72, 150, 100);
    g.标签42 = box(4, 180, 20, 16);
    g.列表框6 = box(0, 28, 150, 80);
    g.标签50 = box(104, 4, 48, 16);
    g.标签36 = box(136, 4, 16, 16);
    g.标签63 = box(136, 180, 16, 16);
    g.图片框51 = box(138, 0, 12, 80);
    g.标签68 = box(0, 0, 12, 16);
    g.图片框34 = box(199, 33, 200, 32);
    g.标签62 = box(184, 8, 16, 16);
    g.图片框14 = box(239, 32, 300, 300);
    g.图片框6 = box(39, 318, 512, 104);
    g.标签18 = box(8, 4, 496, 16);
    g.编辑框5 = box(0, 28, 512, 76);
    g.标签38 = box(312, 424, 424, 12);
    g.图片框48 = box(40, 94, 752, 424);
    return g;
}

// In the normal state the resource pane takes a sixth of the width, or 175 when that sixth is
// below 150, and the components pane is 30 wider. For 1000 the sixth is 166 and the other pane
// 196; for 899 it is 149.8, so 175 and 205 apply. Maximised, both widths are fixed whatever the
// window's width.
TEST(MainWindowLayout, SizesTheSidePanesByWidthAndState) {
    struct Case {
        int width;
        int state;
        int components;
        int resources;
    } cases[] = {
        {1000, windowStateNormal, 196, 166},    {746, windowStateNormal, 205, 175},
        {900, windowStateNormal, 180, 150}, // a sixth of 900 is not below 150
        {899, windowStateNormal, 205, 175},     {1000, windowStateMaximised, 242, 212},
        {1920, windowStateMaximised, 242, 212},
    };
    for (const Case& c : cases) {
        MainWindowGeometry g = formGeometry();
        placeMainWindowPanes(g, c.width, 550, c.state, false);
        EXPECT_EQ(g.图片框8.width, c.components) << c.width << " state " << c.state;
        EXPECT_EQ(g.图片框15.width, c.resources) << c.width << " state " << c.state;
    }
}

TEST(MainWindowLayout, OutputPanelIsCollapsedOrAQuarterOfTheHeight) {
    MainWindowGeometry g = formGeometry();
    placeMainWindowPanes(g, 1000, 550, windowStateNormal, false);
    EXPECT_EQ(g.图片框6.height, 24);
    // The edit box starts 28 below the panel's top and gets the rest: 24 - 28 = -4. The negative
    // height is expected as it is, not raised to zero.
    EXPECT_EQ(g.编辑框5.height, -4);
    EXPECT_EQ(g.图片框6.top, 487 - 24 - 25);

    placeMainWindowPanes(g, 1000, 550, windowStateNormal, true);
    // A quarter of 550 is 137.5, cut to 137, which leaves 109 for the edit box. The same geometry
    // is placed a second time, so the outcome must not depend on the collapsed layout before it.
    EXPECT_EQ(g.图片框6.height, 137);
    EXPECT_EQ(g.编辑框5.height, 109);
    EXPECT_EQ(g.图片框8.height, 487 - 55 - 137);
    EXPECT_EQ(g.图片框15.height, 487 - 55 - 137);
}

TEST(MainWindowLayout, PlacesEveryPaneAt1000By550) {
    MainWindowGeometry g = formGeometry();
    placeMainWindowPanes(g, 1000, 550, windowStateNormal, false);
    // Caption and its buttons, right to left.
    EXPECT_EQ(g.标签1.width, 998);
    // The buttons are 45 wide and sit edge to edge: 998 - 45 = 953, then 908 and 863.
    EXPECT_EQ(g.标签2.left, 953);
    EXPECT_EQ(g.标签12.left, 908);
    EXPECT_EQ(g.标签13.left, 863);
    // Workspace and the property panel at its right.
    EXPECT_EQ(g.图片框2.height, 487);
    // The panel is 202 wide and ends at 998, hence 796. Its height is the workspace's 487 less the
    // 25 of the bar at the bottom.
    EXPECT_EQ(g.图片框1.left, 796);
    EXPECT_EQ(g.图片框1.height, 462);
    // The lower part keeps its height of 155 and rests on the panel's bottom, 462 - 155 = 307; the
    // label of height 16 sits right above it at 291.
    EXPECT_EQ(g.图片框9.top, 307);
    EXPECT_EQ(g.标签65.top, 291);
    EXPECT_EQ(g.外形框2.height, 291 - 48 + 2);
    EXPECT_EQ(g.标签14.top, 462);
    EXPECT_EQ(g.设置.top, 432);
    // From the tool column's 39 to the property panel at 796.
    EXPECT_EQ(g.工具条1.width, 757);
    // Resource pane, its tree and the frame panel under it.
    EXPECT_EQ(g.图片框15.left, 630);
    EXPECT_EQ(g.列表框3.height, 156);
    EXPECT_EQ(g.标签42.top, 236);
    EXPECT_EQ(g.图片框21.top, 260);
    EXPECT_EQ(g.列表框6.height, 188);
    // The list is 8 wider than the inside of its pane, so its right edge lies beyond the pane's.
    EXPECT_EQ(g.列表框6.width, 166 - 2 + 8);
    EXPECT_EQ(g.图片框50.top, 28 + 260 - 2);
    // Components pane.
    EXPECT_EQ(g.列表框4.height, 208);
    EXPECT_EQ(g.列表框4.width, 196 - 2 + 8);
    EXPECT_EQ(g.图片框52.left, 194 - 12);
    // Canvas viewport: half-pixel positions are truncated.
    EXPECT_EQ(g.图片框14.left, 184 + 98);
    EXPECT_EQ(g.图片框14.top, 81);
    // What the caption's width leaves once the two side panes, the property panel and the tool
    // column are taken off: 998 - 196 - 166 - 202 - 39.
    EXPECT_EQ(g.图片框34.width, 395);
    EXPECT_EQ(g.图片框34.left, 235);
    // Menu strip links and the start page.
    EXPECT_EQ(g.标签78.left, 963);
    EXPECT_EQ(g.标签77.left, 900);
    EXPECT_EQ(g.图片框48.width, 757);
    EXPECT_EQ(g.图片框48.height, 430);
    EXPECT_EQ(g.标签38.left, 1000 - 424 - 20);
}

TEST(MainWindowLayout, HiddenPanesCountInTheCentringButLoseTheirWidth) {
    MainWindowGeometry g = formGeometry();
    g.图片框15.visible = false;
    placeMainWindowPanes(g, 1000, 550, windowStateNormal, false);
    // The hidden pane still counts with 166 here. The strip from 235 to 630 leaves (395 - 300) / 2
    // = 47.5 beside the canvas, and 235 + 47.5 is cut to 282, as with the pane visible.
    EXPECT_EQ(g.图片框14.left, 282);
    EXPECT_EQ(g.图片框15.width, 0);
    // The strip above the canvas, unlike the centring, does gain the hidden pane's width.
    EXPECT_EQ(g.图片框34.width, 998 - 196 - 202 - 39);
    EXPECT_EQ(g.编辑框16.width, -6);

    // A fresh start is needed because the call above has set widths to zero and hidden a pane.
    g = formGeometry();
    g.图片框8.visible = false;
    placeMainWindowPanes(g, 1000, 550, windowStateNormal, false);
    // Without the components pane the free space runs from 39 to 630: 39 + (591 - 300) / 2 =
    // 184.5, cut to 184.
    EXPECT_EQ(g.图片框14.left, 184); // no shift by the hidden components pane
    EXPECT_EQ(g.图片框8.width, 0);
    EXPECT_EQ(g.图片框34.left, 39);
    EXPECT_EQ(g.图片框34.width, 998 - 166 - 202 - 39);
    // The list widths were set from the pane before it was cleared.
    EXPECT_EQ(g.列表框5.width, 194);
}

// A hidden start page keeps the drawn 752 by 424, while a visible one is resized to 757 by 430 at
// this size.
TEST(MainWindowLayout, LeavesAHiddenStartPageAlone) {
    MainWindowGeometry g = formGeometry();
    g.图片框48.visible = false;
    placeMainWindowPanes(g, 1000, 550, windowStateNormal, false);
    EXPECT_EQ(g.图片框48.width, 752);
    EXPECT_EQ(g.图片框48.height, 424);
}

} // namespace
