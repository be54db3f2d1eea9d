#include "player/runtime/object_tables.h"
#include "player/runtime/player_state.h"
#include "player/runtime/scene_services.h"
#include "player/runtime/sub_window_table.h"

#include <gtest/gtest.h>

namespace player::runtime {
namespace {

GameObject sprite(int left, int top, const char* image = "a.bmp") {
    GameObject o;
    o.imagePath = image;
    o.left = left;
    o.top = top;
    o.width = 10;
    o.height = 10;
    return o;
}

TEST(ObjectTables, NumbersDestroyAndRemove) {
    ObjectTables t;
    EXPECT_EQ(t.append(sprite(1, 0)), 1);
    EXPECT_EQ(t.append(sprite(2, 0)), 2);
    EXPECT_EQ(t.append(sprite(3, 0)), 3);
    EXPECT_EQ(t.objectCount(), 3);

    ASSERT_TRUE(t.destroyObject(2));
    EXPECT_EQ(t.objectCount(), 2);
    EXPECT_TRUE(t.object(2)->isDestroyed());
    EXPECT_EQ(t.object(3)->left, 3); // keeps its number

    t.removeObjectCompletely(2);
    EXPECT_EQ(t.size(), 2);
    EXPECT_EQ(t.object(2)->left, 3); // the former 3 is 2 now
    EXPECT_EQ(t.objectCount(), 2);   // the removed entry was the destroyed one
}

// A destroy command counts an entry once, and removing or switching away
// takes its count with it, so the count of objects never goes below the
// entries that are left and never below zero.
TEST(ObjectTables, DestroyedCountStaysSound) {
    ObjectTables t;
    t.append(sprite(0, 0));
    t.append(sprite(0, 0));
    t.destroyObject(1);
    t.destroyObject(1);
    EXPECT_EQ(t.objectCount(), 1);
    t.destroyAllObjects();
    EXPECT_EQ(t.objectCount(), 0);
    EXPECT_EQ(t.destroyedCount(), 2);
    t.removeObjectCompletely(1);
    EXPECT_EQ(t.objectCount(), 0);
    t.clear();
    EXPECT_EQ(t.destroyedCount(), 0);
    t.append(sprite(0, 0));
    EXPECT_EQ(t.objectCount(), 1);
}

TEST(ObjectTables, NumbersOutsideTheTablesTouchNothing) {
    ObjectTables t;
    t.append(sprite(0, 0));
    for (int n : {0, -1, 2, 1000000}) {
        EXPECT_FALSE(t.object(n).has_value()) << n;
        EXPECT_FALSE(t.update(n, [](GameObject& o) { o.left = 99; })) << n;
        EXPECT_FALSE(t.destroyObject(n)) << n;
        t.removeObjectCompletely(n);
    }
    EXPECT_EQ(t.size(), 1);
    EXPECT_EQ(t.objectCount(), 1);
}

TEST(ObjectTables, IdentitiesAreNeverReused) {
    ObjectTables t;
    GameObject given = sprite(0, 0);
    given.identity = 77; // what the caller puts there does not count
    t.append(given);
    t.append(sprite(0, 0));
    std::uint64_t first = t.object(1)->identity;
    std::uint64_t second = t.object(2)->identity;
    EXPECT_NE(first, second);
    EXPECT_NE(first, 77u);
    t.removeObjectCompletely(1);
    EXPECT_EQ(t.object(1)->identity, second);
    EXPECT_FALSE(t.destroyObject(1, first)); // number 1 belongs to another object now
    EXPECT_FALSE(t.object(1)->isDestroyed());
    EXPECT_TRUE(t.destroyObject(1, second));
    EXPECT_EQ(t.objectCount(), 0);
    t.clear();
    t.append(sprite(0, 0));
    EXPECT_NE(t.object(1)->identity, first);
    EXPECT_NE(t.object(1)->identity, second);
}

struct SubWindowFixture : ::testing::Test {
    ObjectTables objects;
    SubWindowTable windows;
    // Five objects of the main window, then a sub-window of three.
    void SetUp() override {
        for (int i = 0; i < 5; ++i)
            objects.append(sprite(i, 0));
        int before = objects.size();
        for (int i = 0; i < 3; ++i)
            objects.append(sprite(10 * i, 5));
        ASSERT_EQ(windows.append(before, objects.size()), 1);
    }
};

TEST_F(SubWindowFixture, RecordNamesItsObjects) {
    EXPECT_EQ(windows.record(1).firstObject, 5);
    EXPECT_EQ(windows.record(1).objectCount, 3);
    EXPECT_EQ(windows.append(objects.size(), objects.size()), 2);
}

TEST_F(SubWindowFixture, MovesAreRelativeToTheOffsetInForce) {
    windows.moveSubWindow(objects, 1, 100, 50);
    EXPECT_EQ(objects.object(6)->left, 100);
    EXPECT_EQ(objects.object(8)->top, 55);
    objects.destroyObject(7);
    windows.moveSubWindow(objects, 1, 120, 50);
    EXPECT_EQ(objects.object(6)->left, 120);
    EXPECT_EQ(objects.object(7)->left, 130); // destroyed ones move too
    EXPECT_EQ(objects.object(6)->top, 55);
    EXPECT_EQ(objects.object(5)->left, 4); // the main window's stay
    EXPECT_EQ(windows.record(1).x, 120);
}

TEST_F(SubWindowFixture, DestroyMarksButKeepsTheCount) {
    windows.destroySubWindow(objects, 1);
    EXPECT_TRUE(objects.object(6)->isDestroyed());
    EXPECT_TRUE(objects.object(8)->isDestroyed());
    EXPECT_FALSE(objects.object(5)->isDestroyed());
    EXPECT_EQ(objects.objectCount(), 8);
}

TEST_F(SubWindowFixture, StaleRecordsAndUnknownNumbersStayInside) {
    for (int w : {0, 2, -3}) {
        windows.moveSubWindow(objects, w, 7, 7);
        windows.destroySubWindow(objects, w);
    }
    objects.clear(); // the window switch: the record outlives its objects
    objects.append(sprite(1, 1));
    windows.moveSubWindow(objects, 1, 40, 40);
    windows.destroySubWindow(objects, 1);
    EXPECT_EQ(objects.object(1)->left, 1);
    EXPECT_FALSE(objects.object(1)->isDestroyed());
}

} // namespace
} // namespace player::runtime
