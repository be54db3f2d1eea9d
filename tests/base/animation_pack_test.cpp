/*
 * Checks the animation pack format, in which frames are joined by a fixed separator with no
 * escaping and no count. Joining and splitting are tried on short texts first, then a pack of
 * binary frames goes through a file and back. The two directions are not exact opposites: leading
 * empty frames vanish on writing, and a frame that contains the separator comes back as two.
 */
#include "base/animation_pack.h"

#include "base/files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace {

// Spelled out here and not taken from the constant, so a change to the constant that would make
// existing packs unreadable fails the tests.
const std::string separator = "----------785---------";

TEST(AnimationPack, SeparatorIsTheTwentyTwoBytesOfTheFormat) {
    EXPECT_EQ(base::animationPackSeparator.size(), 22u);
    EXPECT_EQ(std::string(base::animationPackSeparator), separator);
}

// The results fit one rule: a separator goes in front of a frame once the pack has bytes. So an
// empty frame after \"A\" still adds its separator, while one before \"A\" adds nothing.
TEST(AnimationPack, WritingJoinsFramesAndLeadingEmptyFramesLeaveNoTrace) {
    struct Case {
        std::vector<std::string> frames;
        std::string pack;
    } cases[] = {
        {{}, ""},
        {{"BM-one"}, "BM-one"},
        {{"A", "B"}, "A" + separator + "B"},
        {{"", "A", "B"}, "A" + separator + "B"},
        {{"", ""}, ""},
        {{"A", "", "B"}, "A" + separator + separator + "B"},
        {{"A", "B", ""}, "A" + separator + "B" + separator},
    };
    for (const Case& c : cases)
        EXPECT_EQ(base::joinAnimationPack(c.frames), c.pack) << c.pack;
}

TEST(AnimationPack, ReadingSplitsAtEverySeparatorWithoutEscapes) {
    struct Case {
        std::string pack;
        std::vector<std::string> frames;
    } cases[] = {
        {"", {}},
        {"BM-one", {"BM-one"}},
        {"A" + separator + "B", {"A", "B"}},
        // Frame bytes that hold the separator come back as two frames.
        {"x" + separator + "y" + separator + "z", {"x", "y", "z"}},
        // Empty pieces keep their place.
        {"A" + separator + separator + "B", {"A", "", "B"}},
        {"A" + separator, {"A", ""}},
        // A separator cut short is frame bytes.
        {"A" + separator.substr(0, 21) + "B", {"A" + separator.substr(0, 21) + "B"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(base::splitAnimationPack(c.pack), c.frames) << c.pack;
}

TEST(AnimationPack, BinaryFramesSurviveAFileRoundTrip) {
    // The process id keeps test runs that overlap from sharing a folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("quilkit-pack-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string path = base::systemPathFromNative(folder.string()) + "\\动画包";

    // The length is given because the literal holds a zero byte, which would otherwise end it
    // after \"BM\". The closing \"-\" runs into the separator's own dashes, so the split has to
    // start one dash later than the first it meets.
    std::string first("BM\0\x01\xff-", 6);
    std::string second(300, '\0');
    second[150] = '-';
    ASSERT_TRUE(base::writeAnimationPack(path, {first, second}));
    EXPECT_EQ(base::fileSize(path).value_or(0), 6 + 22 + 300);
    EXPECT_EQ(base::readAnimationPack(path).value_or(std::vector<std::string>{}),
              (std::vector<std::string>{first, second}));

    // A missing file gives no value, unlike an empty pack, which gives an empty list.
    EXPECT_FALSE(base::readAnimationPack(path + "-missing").has_value());
    std::filesystem::remove_all(folder);
}

} // namespace
