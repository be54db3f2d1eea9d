/*
 * Checks how setting a rotation changes an object's place, angle and scale, and how skeletons play
 * a list of angles frame by frame. Setting a rotation moves left and top by half the box and sets
 * the scale to box width over picture width. The picture width comes from a callback, so no image
 * file is needed. Loading a skeleton does this placing at once, and the following advanceSkeletons
 * calls set the angles.
 */
#include "player/frames/rotation.h"

#include "object_fixtures.h"

#include <gtest/gtest.h>

namespace {

using frames_test::sprite;
using player::runtime::ObjectTables;
using player::runtime::SkeletonTable;

// Unknown paths give 0, which stands for a picture without a width and leads to a scale of 1.
int widthOf(std::string_view path) {
    if (path == "wide.bmp")
        return 80;
    if (path == "a.bmp")
        return 40;
    return 0;
}

TEST(Rotation, EachCallScalesCentresAgainAndTurns) {
    ObjectTables objects;
    objects.append(sprite(100, 100, 40, 20, "wide.bmp"));
    player::frames::setRotation(objects, 1, 90, widthOf);
    // The shift adds up over the calls: left goes 100, 120, 140 and top 100, 110, 120. The angle
    // is replaced, not added, and the scale is worked out afresh as 40 / 80.
    player::frames::setRotation(objects, 1, 30, widthOf);
    const auto turned = *objects.object(1);
    EXPECT_EQ(turned.left, 140);
    EXPECT_EQ(turned.top, 120);
    EXPECT_EQ(turned.rotation, 30);
    EXPECT_FLOAT_EQ(turned.scale, 0.5f);
    EXPECT_EQ(turned.width, 40); // the box keeps its size
}

TEST(Rotation, CentringTruncatesAndAPictureWithoutWidthScalesByOne) {
    ObjectTables objects;
    // Halving rounds towards zero: 7 / 2 gives 3 and -5 / 2 gives -2, where rounding down would
    // give -3.
    objects.append(sprite(0, 0, 7, -5, "missing.bmp"));
    player::frames::setRotation(objects, 1, 45, widthOf);
    EXPECT_EQ(objects.object(1)->left, 3);
    EXPECT_EQ(objects.object(1)->top, -2);
    EXPECT_FLOAT_EQ(objects.object(1)->scale, 1.0f);

    EXPECT_FLOAT_EQ(player::frames::rotationScale(30, 40), 0.75f);
    EXPECT_FLOAT_EQ(player::frames::rotationScale(30, 0), 1.0f);
    // In double precision, then kept as a float.
    EXPECT_EQ(player::frames::rotationScale(1, 3), static_cast<float>(1.0 / 3.0));
}

TEST(Skeleton, AnglesFollowOneAnotherInACycleFromTheFirstFrameOn) {
    ObjectTables objects;
    objects.append(sprite(10, 10, 40, 40));
    objects.append(sprite(0, 0, 20, 20));
    SkeletonTable skeletons;
    player::frames::loadSkeleton(skeletons, objects, "10>20>30", 1, widthOf);
    player::frames::loadSkeleton(skeletons, objects, "0>-15", 2, widthOf);
    EXPECT_EQ(objects.object(1)->left, 30);
    EXPECT_EQ(objects.object(1)->top, 30);
    EXPECT_FLOAT_EQ(objects.object(1)->scale, 1.0f);
    EXPECT_EQ(objects.object(1)->rotation, 0); // nothing turns before the first frame

    std::vector<int> first, second;
    for (int frame = 0; frame < 5; ++frame) {
        player::frames::advanceSkeletons(skeletons, objects);
        first.push_back(objects.object(1)->rotation);
        second.push_back(objects.object(2)->rotation);
    }
    EXPECT_EQ(first, (std::vector<int>{10, 20, 30, 10, 20}));
    EXPECT_EQ(second, (std::vector<int>{0, -15, 0, -15, 0}));
    // The step counts the angles used in the current round. Five frames over three angles are one
    // full round and two more.
    EXPECT_EQ(skeletons.skeletons[0].step, 2);
}

TEST(Skeleton, AnglesConvertAsScriptTextsDoAndGoneObjectsAreLeftAlone) {
    ObjectTables objects;
    objects.append(sprite(0, 0, 20, 20));
    SkeletonTable skeletons;
    // Three angles: 12.7 is cut to 12, abc counts as 0, and the empty piece after the last > is a
    // 0 too.
    player::frames::loadSkeleton(skeletons, objects, "12.7>abc>", 1, widthOf);
    std::vector<int> angles;
    for (int frame = 0; frame < 3; ++frame) {
        player::frames::advanceSkeletons(skeletons, objects);
        angles.push_back(objects.object(1)->rotation);
    }
    EXPECT_EQ(angles, (std::vector<int>{12, 0, 0}));

    // An unknown object gets no sequence; one whose object went is passed over.
    player::frames::loadSkeleton(skeletons, objects, "5", 9, widthOf);
    EXPECT_EQ(skeletons.skeletons.size(), 1u);
    objects.clear(); // the window switch keeps the sequences
    objects.append(sprite(0, 0, 20, 20)); // number 1 again, another object
    player::frames::advanceSkeletons(skeletons, objects);
    EXPECT_EQ(objects.object(1)->rotation, 0);
    // The three frames above left the step at 3. Had the sequence followed number 1 to the new
    // object, the step would have moved on and the angle would be 12.
    EXPECT_EQ(skeletons.skeletons[0].step, 3);
}

} // namespace
