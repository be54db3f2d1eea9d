/*
 * Runs the two fades against a virtual clock, so 7.8 seconds of fading pass at once. A fade
 * changes its object's transparency, calls the wait function it was given, and goes on only while
 * that returns true. RecordingWait supplies this function, notes the transparency at each call,
 * and lets a test act on the tables or end the fade in the middle of a wait.
 */
#include "player/frames/fades.h"

#include "base/clock.h"
#include "object_fixtures.h"

#include <gtest/gtest.h>

namespace {

using player::runtime::ObjectTables;

// Waits on a virtual clock and notes what the object showed at each wait.
struct RecordingWait {
    explicit RecordingWait(ObjectTables& tables) : objects(tables) {}
    ObjectTables& objects;
    base::ManualClock clock{0};
    std::vector<int> transparencies;
    std::function<void()> atWait;
    std::int64_t stopAt = 1 << 30;

    player::frames::Wait wait() {
        // The function keeps a pointer to this recorder, so the recorder must outlive the fade
        // that uses it.
        return [this](int ms) {
            // The value is noted before the clock moves and before atWait runs, so it is what the
            // fade set just before this wait; -1 stands for a missing object.
            transparencies.push_back(objects.object(1) ? objects.object(1)->transparency : -1);
            clock.advance(ms);
            if (atWait)
                atWait();
            return clock.nowMs() < stopAt;
        };
    }
};

std::vector<int> range(int from, int to, int by) {
    std::vector<int> values;
    // The end value is included, and the sign of the step picks the direction. A step of 0 is not
    // supported, as the loop would not advance.
    for (int v = from; by > 0 ? v <= to : v >= to; v += by)
        values.push_back(v);
    return values;
}

TEST(Fades, FadeOutStepsUpAndDestroysAfterSevenPointEightSeconds) {
    ObjectTables objects;
    objects.append(frames_test::sprite(0, 0, 10, 10));
    objects.append(frames_test::sprite(0, 0, 10, 10));
    RecordingWait waits{objects};
    std::int64_t destroyedAt = -1;
    waits.atWait = [&] {
        if (objects.object(1)->isDestroyed() && destroyedAt < 0)
            destroyedAt = waits.clock.nowMs();
    };
    player::frames::fadeOutObject(objects, 1, objects.object(1)->identity, waits.wait());
    // That is 26 values, and 26 waits of 300 ms make the 7800 ms checked below.
    EXPECT_EQ(waits.transparencies, range(10, 260, 10));
    EXPECT_EQ(destroyedAt, -1); // not before the last wait was over
    EXPECT_EQ(waits.clock.nowMs(), 7800);
    EXPECT_TRUE(objects.object(1)->isDestroyed());
    EXPECT_EQ(objects.objectCount(), 1);
}

TEST(Fades, FadeInStepsDownToZero) {
    ObjectTables objects;
    auto faded = frames_test::sprite(0, 0, 10, 10);
    faded.transparency = 300;
    objects.append(faded);
    RecordingWait waits{objects};
    player::frames::fadeInObject(objects, 1, objects.object(1)->identity, waits.wait());
    // The fade starts from 250 whatever the object had before, here 300.
    EXPECT_EQ(waits.transparencies, range(250, 0, -10));
    EXPECT_EQ(objects.object(1)->transparency, 0);
    EXPECT_EQ(waits.clock.nowMs(), 7800);
}

TEST(Fades, AFadeWhoseObjectGoesStopsWithoutTouchingWhatTakesItsNumber) {
    for (const bool fadeOut : {true, false}) {
        ObjectTables objects;
        objects.append(frames_test::sprite(0, 0, 10, 10));
        objects.append(frames_test::sprite(0, 0, 10, 10));
        RecordingWait waits{objects};
        waits.atWait = [&] {
            // At 900 ms the third wait is ending. The identity passed to the fade is what still
            // tells the removed object from the one that now has number 1.
            if (waits.clock.nowMs() == 900)
                objects.removeObjectCompletely(1); // the other object becomes 1
        };
        (fadeOut ? player::frames::fadeOutObject : player::frames::fadeInObject)(
            objects, 1, objects.object(1)->identity, waits.wait());
        EXPECT_EQ(waits.transparencies.size(), 3u);
        EXPECT_EQ(objects.object(1)->transparency, 0);
        EXPECT_FALSE(objects.object(1)->isDestroyed());
        EXPECT_EQ(objects.objectCount(), 1);
    }
}

TEST(Fades, AFadeToldToStopLeavesTheObjectAsItIs) {
    ObjectTables objects;
    objects.append(frames_test::sprite(0, 0, 10, 10));
    RecordingWait waits{objects};
    // The clock reads 300 after the first wait and 600 after the second, which is no longer below
    // the limit, so the fade ends at its second step, transparency 20.
    waits.stopAt = 600;
    player::frames::fadeOutObject(objects, 1, objects.object(1)->identity, waits.wait());
    EXPECT_EQ(objects.object(1)->transparency, 20);
    EXPECT_FALSE(objects.object(1)->isDestroyed());
}

} // namespace
