/*
 * Checks the collision report and the movement steps built on it, using small tables of sprites
 * whose boxes can be followed by hand. Objects are numbered from 1 in the order they are appended,
 * and the report is a text holding the tested number and the number of the object hit, or 0 for
 * none. The movement tests then read the object's place back from the tables to see whether a step
 * was kept or undone.
 */
#include "player/frames/collision.h"

#include "object_fixtures.h"

#include <gtest/gtest.h>

namespace {

using frames_test::sprite;
using frames_test::textObject;
using player::frames::collisionTest;
using player::runtime::GameObject;
using player::runtime::ObjectTables;

TEST(Collision, BoxesTouchingAtEdgesAndCornersCollide) {
    struct Case {
        int left, top;
        int expected;
    } cases[] = {
        {10, 0, 2},   // shares the right edge
        {11, 0, 0},   // one pixel apart
        {0, 10, 2},   // shares the bottom edge
        {0, 11, 0},
        {10, 10, 2},  // shares a corner only
        {-10, -10, 2},
        {-11, -10, 0},
        {5, 5, 2},    // overlaps
    };
    // The first sprite is object 1 with edges at 0 and 10, the moved one is object 2. Edges count
    // as part of a box: left 10 meets the right edge and reports 2, left 11 reports 0.
    for (const Case& c : cases) {
        ObjectTables objects;
        objects.append(sprite(0, 0, 10, 10));
        objects.append(sprite(c.left, c.top, 10, 10));
        EXPECT_EQ(collisionTest(objects, 1), "1碰撞到" + std::to_string(c.expected))
            << c.left << "," << c.top;
    }
}

TEST(Collision, ReportsTheHighestNumberedObjectHit) {
    ObjectTables objects;
    objects.append(sprite(0, 0, 50, 50));
    objects.append(sprite(10, 10, 5, 5));
    objects.append(sprite(20, 20, 5, 5));
    objects.append(sprite(30, 30, 5, 5));
    objects.append(sprite(100, 100, 5, 5));
    // Objects 2, 3 and 4 lie inside the 50 by 50 box and object 5 starts at 100, so the highest
    // hit is 4. Object 3 spans 20 to 25 and misses its small neighbours, which leaves only 1.
    EXPECT_EQ(collisionTest(objects, 1), "1碰撞到4");
    EXPECT_EQ(collisionTest(objects, 3), "3碰撞到1");
}

TEST(Collision, ObjectsThatCannotBeHitAreNeverReported) {
    ObjectTables objects;
    objects.append(sprite(0, 0, 20, 20));
    // It has a lower number than the objects added after it. As the highest hit is reported, any
    // of those would replace the 2 in the answer if it were counted.
    objects.append(sprite(0, 0, 5, 5)); // the one that counts
    objects.append(textObject(0, 0, 20, 20, "字"));
    GameObject destroyed = sprite(0, 0, 20, 20);
    destroyed.imagePath = player::runtime::destroyedMarker();
    objects.append(destroyed);
    GameObject hidden = sprite(0, 0, 20, 20);
    hidden.visible = 0;
    objects.append(hidden);
    GameObject neverHit = sprite(0, 0, 20, 20);
    neverHit.collisionChoice = 1;
    objects.append(neverHit);
    EXPECT_EQ(collisionTest(objects, 1), "1碰撞到2");

    // The tested object's own flags do not matter, and transparency and
    // rotation do not change a box.
    GameObject ghost = sprite(0, 0, 20, 20, player::runtime::destroyedMarker());
    ghost.visible = 0;
    ghost.collisionChoice = 1;
    ghost.transparency = 300;
    ghost.rotation = 45;
    const int n = objects.append(ghost);
    EXPECT_EQ(collisionTest(objects, n), std::to_string(n) + "碰撞到2");
}

TEST(Collision, AnObjectNumberOutsideTheTablesTouchesNothing) {
    ObjectTables objects;
    objects.append(sprite(0, 0, 10, 10));
    EXPECT_EQ(collisionTest(objects, 0), "0碰撞到0");
    EXPECT_EQ(collisionTest(objects, 7), "7碰撞到0");
}

TEST(Movement, CheckedStepIntoAnObstacleIsTakenBack) {
    ObjectTables objects;
    objects.append(sprite(0, 0, 10, 10));
    objects.append(sprite(0, 15, 10, 10));

    // The step would put the bottom edge at 15, level with the obstacle's top. Touching counts as
    // a collision, so top goes back to 0.
    player::frames::moveVertically(objects, 1, 5, 1);
    EXPECT_EQ(objects.object(1)->top, 0);
    player::frames::moveVertically(objects, 1, 4, 1); // bottom at 14, clear of 15
    EXPECT_EQ(objects.object(1)->top, 4);
    player::frames::moveVertically(objects, 1, 5, 0); // no test: into the obstacle
    EXPECT_EQ(objects.object(1)->top, 9);
    player::frames::moveVertically(objects, 1, -9, 2); // any other check: no test
    EXPECT_EQ(objects.object(1)->top, 0);
}

TEST(Movement, HorizontalStepsGoBothWaysAndUndoOnCollision) {
    ObjectTables objects;
    objects.append(sprite(50, 0, 10, 10));
    objects.append(sprite(0, 0, 10, 10));
    player::frames::moveHorizontally(objects, 1, -20, 1);
    EXPECT_EQ(objects.object(1)->left, 30);
    player::frames::moveHorizontally(objects, 1, -20, 1); // left edge 10 touches
    EXPECT_EQ(objects.object(1)->left, 30);
    player::frames::moveHorizontally(objects, 1, 7, 1);
    EXPECT_EQ(objects.object(1)->left, 37);
    EXPECT_EQ(objects.object(1)->top, 0);
}

TEST(Movement, PlacingAndMovingUnknownObjectsChangeNothing) {
    ObjectTables objects;
    objects.append(sprite(0, 0, 10, 10));
    objects.append(sprite(0, 0, 10, 10));
    player::frames::moveObject(objects, 1, 120, -40); // no test, even onto another
    EXPECT_EQ(objects.object(1)->left, 120);
    EXPECT_EQ(objects.object(1)->top, -40);

    // Only objects 1 and 2 exist. The size check shows that moving number 3 or -1 does not create
    // an entry.
    player::frames::moveObject(objects, 3, 1, 1);
    player::frames::moveVertically(objects, 3, 1, 1);
    player::frames::moveHorizontally(objects, -1, 1, 0);
    EXPECT_EQ(objects.size(), 2);
}

} // namespace
