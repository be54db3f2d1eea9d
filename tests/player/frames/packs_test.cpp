/*
 * Writes small animation packs into a scratch folder, loads and attaches them to objects, and
 * checks which frame each object shows after a step. A step points the object's imagePath at a
 * frame file in the tss folder, so the tests read the shown frame back through that path. The
 * names of these files come from a scripted random source, which lets the tests force name
 * clashes. Pack and object numbers start at 1, while the vectors inside PackTable are indexed from
 * 0.
 */
#include "player/frames/packs.h"

#include "../../project/scratch_run_directory.h"
#include "base/animation_pack.h"
#include "object_fixtures.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using frames_test::sprite;
using player::runtime::ObjectTables;
using player::runtime::PackTable;

class Packs : public ScratchRunDirectory {
  protected:
    void SetUp() override {
        ScratchRunDirectory::SetUp();
        frames_ = inRun("tss");
        ASSERT_TRUE(base::createFolder(frames_));
    }
    int load(std::string_view name, const std::vector<std::string>& frames) {
        EXPECT_TRUE(base::writeAnimationPack(inRun(name), frames));
        // Pack numbers start at 1, so -1 cannot be mistaken for a loaded pack.
        return player::frames::loadAnimationPack(packs_, run_, name).value_or(-1);
    }
    // The frame that object n shows now.
    std::string shown(int n) { return read(objects_.object(n)->imagePath); }
    void attach(int n, int pack) { player::frames::attachAnimation(packs_, objects_, n, pack); }
    // The names are the numbers the random source hands out for the frame files, in the order the
    // step draws them.
    void step(std::vector<std::int64_t> names = {1}) {
        base::SequenceRandom random(std::move(names));
        player::frames::animationStep(packs_, objects_, frames_, random);
    }

    std::string frames_;
    PackTable packs_;
    ObjectTables objects_;
};

TEST_F(Packs, LoadingNumbersPacksAndAMissingFileGivesNothing) {
    EXPECT_EQ(load("走.pack", {"A", "B", "C"}), 1);
    // A pack without frames still loads and takes the next number.
    EXPECT_EQ(load("跑", {}), 2);
    EXPECT_EQ(packs_.packs[0].frames, (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_TRUE(packs_.packs[1].frames.empty());
    EXPECT_FALSE(player::frames::loadAnimationPack(packs_, run_, "没有").has_value());
    EXPECT_EQ(packs_.packs.size(), 2u);
}

TEST_F(Packs, AttachedObjectShowsFramesInTurnThroughFrameFiles) {
    load("p", {"A", "B", "C"});
    objects_.append(sprite(0, 0, 10, 10));
    attach(1, 1);
    EXPECT_EQ(objects_.object(1)->imagePath, "a.bmp"); // nothing before the first step

    std::string seen;
    for (int tick = 0; tick < 5; ++tick) {
        // Draws 1, 8, 15, 22 and 29, one for each tick, so the last frame lies in file 29. Five
        // steps over three frames wrap once and give ABCAB.
        step({tick * 7 + 1});
        seen += shown(1);
    }
    EXPECT_EQ(seen, "ABCAB");
    EXPECT_EQ(objects_.object(1)->imagePath, base::joinPath(frames_, "29"));
}

TEST_F(Packs, AttachingIsOncePerPackAndDetachingTakesTheFirstEntry) {
    load("p", {"A", "B"});
    for (int i = 0; i < 7; ++i)
        objects_.append(sprite(0, 0, 10, 10));
    // Seven objects and one pack exist. The repeated attach of 5 adds no second entry, and the
    // calls for 7 and 8 add none because the pack or the object is unknown.
    attach(5, 1);
    attach(5, 1);
    attach(6, 1);
    attach(7, 2); // no pack 2
    attach(7, 0);
    attach(8, 1); // no object 8
    EXPECT_EQ(packs_.packs[0].attachedObjects, (std::vector<int>{5, 6}));
    EXPECT_EQ(packs_.packs[0].frameCounters, (std::vector<int>{0, 0}));

    // Different counters show which entry goes: detaching 5 must take the 1 with it and leave the
    // 2 for object 6. The three attachment vectors run in parallel, so an entry has to leave them
    // all at the same index. Object 9 is not attached and pack 3 does not exist, so those calls
    // change nothing.
    packs_.packs[0].frameCounters = {1, 2};
    player::frames::detachAnimation(packs_, 1, 5);
    player::frames::detachAnimation(packs_, 1, 9);
    player::frames::detachAnimation(packs_, 3, 6);
    EXPECT_EQ(packs_.packs[0].attachedObjects, (std::vector<int>{6}));
    EXPECT_EQ(packs_.packs[0].frameCounters, (std::vector<int>{2}));
    EXPECT_EQ(packs_.packs[0].attachedIdentities, (std::vector<std::uint64_t>{6}));
}

TEST_F(Packs, AnAttachmentNeverFollowsItsNumberToAnotherObject) {
    load("p", {"A", "B"});
    objects_.append(sprite(0, 0, 10, 10, "one.bmp"));
    objects_.append(sprite(0, 0, 10, 10, "two.bmp"));
    // The attachment records the object's identity beside its number. Numbers shift when an object
    // is removed, and the identity is what tells a step that number 2 now means another object or
    // none.
    attach(2, 1);
    objects_.removeObjectCompletely(1); // the old object 2 is now 1, and 2 is no entry
    step();
    EXPECT_EQ(objects_.object(1)->imagePath, "two.bmp");

    objects_.append(sprite(0, 0, 10, 10, "three.bmp")); // takes number 2
    step();
    EXPECT_EQ(objects_.object(2)->imagePath, "three.bmp");

    // Attaching the new object 2 takes the stale attachment over, from frame 1.
    packs_.packs[0].frameCounters[0] = 1;
    // The counter was just set to 1, which would show B. Showing A proves that the takeover starts
    // again from 0, and the list still has a single entry.
    attach(2, 1);
    step();
    EXPECT_EQ(shown(2), "A");
    EXPECT_EQ(packs_.packs[0].attachedObjects, (std::vector<int>{2}));
}

TEST_F(Packs, EachObjectKeepsItsCounterAndTheLaterPackWins) {
    load("p1", {"A", "B", "C"});
    load("p2", {"x", "y"});
    objects_.append(sprite(0, 0, 10, 10));
    objects_.append(sprite(0, 0, 10, 10));
    // Object 1 goes through A, B and C in pack 1, while object 2 joins one step later and gets A
    // and B. From the second step on, object 1 is also in pack 2, which is played after pack 1, so
    // x and y are what it shows.
    attach(1, 1);
    step();
    attach(2, 1);
    attach(1, 2);
    // Names drawn twice in one step are not used twice.
    step({500, 500, 500});
    EXPECT_EQ(shown(1), "x");
    EXPECT_EQ(shown(2), "A");
    step({1000, 1000, 1000});
    EXPECT_EQ(shown(1), "y");
    EXPECT_EQ(shown(2), "B");
    // The counter is not set back to 0 on reaching the frame count: object 1 has used all three
    // frames and stands at 3.
    EXPECT_EQ(packs_.packs[0].frameCounters, (std::vector<int>{3, 2}));
    EXPECT_EQ(objects_.object(2)->imagePath, base::joinPath(frames_, "1")); // 1000 and 1001 -> 1
}

TEST_F(Packs, EmptyPacksDestroyedAndVanishedObjectsArePassedOver) {
    load("empty", {});
    load("p", {"A"});
    objects_.append(sprite(0, 0, 10, 10));
    objects_.append(sprite(0, 0, 10, 10, player::runtime::destroyedMarker()));
    attach(1, 1);
    attach(2, 2);
    attach(3, 2); // no object 3: not attached
    step();
    EXPECT_EQ(objects_.object(1)->imagePath, "a.bmp");
    EXPECT_TRUE(objects_.object(2)->isDestroyed());
    EXPECT_EQ(objects_.size(), 2);
    // One counter, still 0: the destroyed object 2 stays attached but does not advance, and the
    // missing object 3 has no entry.
    EXPECT_EQ(packs_.packs[1].frameCounters, (std::vector<int>{0}));
    EXPECT_TRUE(base::listFolder(frames_).empty());
}

} // namespace

TEST_F(Packs, AStoppedAnimationKeepsItsFrameWhileOthersPlay) {
    load("red", {"R1", "R2"});
    load("blue", {"B1", "B2", "B3"});
    objects_.append(sprite(0, 0, 10, 10));
    attach(1, 1);
    step({7});
    // After this the pack no longer knows that file 7 is in use. Only the object's imagePath still
    // points to it, so a later step has to respect that path when it picks names.
    player::frames::detachAnimation(packs_, 1, 1);
    const std::string stopped = objects_.object(1)->imagePath;
    ASSERT_EQ(stopped, base::joinPath(frames_, "7"));

    for (int i = 0; i < 60; ++i) {
        objects_.append(sprite(0, 0, 10, 10));
        attach(objects_.size(), 2);
    }
    // Fifteen ticks (three seconds), every draw landing on the stopped name.
    for (int tick = 0; tick < 15; ++tick) {
        // Sixty objects each draw 7, which is taken, so each one has to move on to another free
        // name.
        step(std::vector<std::int64_t>(60, 7));
        EXPECT_EQ(read(stopped), "R1") << "tick " << tick;
    }
    EXPECT_EQ(objects_.object(1)->imagePath, stopped);
    // The playing objects still show their own frames, each its own file.
    std::set<std::string> names;
    for (int n = 2; n <= 61; ++n) {
        EXPECT_EQ(shown(n), "B3"); // fifteen ticks of a three-frame pack end on frame 3
        names.insert(objects_.object(n)->imagePath);
    }
    // Sixty different paths: no two playing objects share a frame file.
    EXPECT_EQ(names.size(), 60u);
}
