/*
 * Drags the corners of one selected sprite and checks its geometry, the size boxes and the timers.
 * Pressing a corner starts that corner's timer, and the resize happens on the timer's tick, so
 * every move is followed by advancing one tick. tuola serves the top left, tuola1 the bottom
 * right, tuola2 the top right and tuola3 the bottom left; a period of 0 means stopped.
 */
#include "designer/resize_handles.h"

#include "canvas_fixture.h"
#include "project/scene_objects.h"

#include <gtest/gtest.h>

namespace {

// Width and height keep their sign: a negative one means the dragged edge has crossed the opposite
// edge. The output operator makes failed comparisons readable.
struct Geometry {
    int x, y, width, height;
    friend bool operator==(const Geometry&, const Geometry&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Geometry& g) {
        return out << g.x << "," << g.y << " " << g.width << "x" << g.height;
    }
};

class ResizeHandles : public CanvasFixture {
  protected:
    // The click inside the sprite selects it, which the drags need. Releasing at the same point
    // leaves it at 100,100.
    void SetUp() override {
        CanvasFixture::SetUp();
        addSprite(inRun("lib/a.bmp"), 100, 100, 50, 40);
        ui.leftDown(window.图片框4, 110, 110);
        ui.leftUp(window.图片框4, 110, 110);
    }
    // Presses the handle at (hx, hy) and moves to each point, one tick each.
    void drag(int hx, int hy, std::initializer_list<std::pair<int, int>> points) {
        // The button is not released here, so the timer is still running when a test moves the
        // pointer further.
        ui.leftDown(window.图片框4, hx, hy);
        for (auto [x, y] : points) {
            ui.moveMouse(window.图片框4, x, y);
            ui.advance(1);
        }
    }
    Geometry geometry() const {
        const project::SceneObject& o = state.sceneObjects[0];
        return {o.x, o.y, o.width, o.height};
    }
};

TEST_F(ResizeHandles, TheDraggedCornerFollowsThePointerAndTheOppositeOneStays) {
    // In the third row the top right corner goes to 160,130. The left edge 100 and the bottom 140
    // stay, giving width 60 and height 10; moving on to y 150 gives 140 - 150 = -10.
    const struct {
        int hx, hy;
        std::vector<std::pair<int, int>> points;
        Geometry expected;
    } cases[] = {
        {150, 140, {{180, 170}}, {100, 100, 80, 70}},
        {100, 100, {{90, 80}}, {90, 80, 60, 60}},
        {150, 100, {{160, 130}}, {100, 130, 60, 10}},
        {150, 100, {{160, 130}, {160, 150}}, {100, 150, 60, -10}}, // the top crossed the bottom
        {100, 140, {{70, 150}}, {70, 100, 80, 50}},
    };
    for (const auto& c : cases) {
        project::SceneObject& o = state.sceneObjects[0];
        // Puts the corners back where the table's handles expect them.
        o.x = 100, o.y = 100, o.width = 50, o.height = 40;
        ui.leftDown(window.图片框4, c.hx, c.hy);
        for (auto [x, y] : c.points) {
            ui.moveMouse(window.图片框4, x, y);
            ui.advance(1);
        }
        EXPECT_EQ(geometry(), c.expected) << c.hx << "," << c.hy;
        EXPECT_EQ(window.编辑框9.text(), base::formatDecimal(c.expected.width));
        EXPECT_EQ(window.编辑框10.text(), base::formatDecimal(c.expected.height));
        ui.leftUp(window.图片框4, c.points.back().first, c.points.back().second);
        // The release after a resize leaves the position boxes as they were.
        EXPECT_EQ(window.编辑框2.text(), "100");
        EXPECT_EQ(window.编辑框3.text(), "100");
    }
}

TEST_F(ResizeHandles, CrossingBothOppositeEdgesHandsTheDragToAnotherCorner) {
    // The bottom right corner stays at 150,140, so the size becomes 150 - 170 and 140 - 160, both
    // -20. With both negative, tuola hands over to tuola1.
    drag(100, 100, {{170, 160}});
    EXPECT_EQ(geometry(), (Geometry{170, 160, -20, -20}));
    EXPECT_EQ(window.tuola.period(), 0);
    EXPECT_EQ(window.tuola1.period(), 1);
    // From here the bottom-right rule moves the drag on.
    ui.moveMouse(window.图片框4, 160, 150);
    ui.advance(1);
    EXPECT_EQ(geometry(), (Geometry{170, 160, -10, -10}));
    EXPECT_EQ(window.tuola1.period(), 1);
}

TEST_F(ResizeHandles, TheTopRightAndBottomLeftTimersSwapWithEachOther) {
    // Left edge 100 and bottom 140 stay: 90 - 100 and 140 - 150 both give -10, so tuola3 takes
    // over.
    drag(150, 100, {{90, 150}});
    EXPECT_EQ(geometry(), (Geometry{100, 150, -10, -10}));
    EXPECT_EQ(window.tuola2.period(), 0);
    EXPECT_EQ(window.tuola3.period(), 1);
    ui.moveMouse(window.图片框4, 95, 145);
    ui.advance(1);
    // The right edge stays at 100 - 10 = 90, so x 95 gives width -5. Both sizes are still
    // negative, and the drag goes back to tuola2.
    EXPECT_EQ(geometry(), (Geometry{95, 150, -5, -5}));
    EXPECT_EQ(window.tuola3.period(), 0);
    EXPECT_EQ(window.tuola2.period(), 1);
}

TEST_F(ResizeHandles, ATimerStopsItselfWhenNothingIsSelected) {
    drag(150, 140, {{160, 150}});
    ASSERT_EQ(window.tuola1.period(), 1);
    project::setSelectedObjectIndex(window, 0);
    ui.moveMouse(window.图片框4, 190, 190);
    ui.advance(1);
    EXPECT_EQ(window.tuola1.period(), 0);
    // The size from the first move; the pointer's move to 190,190 had no effect.
    EXPECT_EQ(geometry(), (Geometry{100, 100, 60, 50}));
}

} // namespace
