#include "platform/gfx/picture_cache.h"
#include "platform/gfx/surface.h"

#include "base/files.h"
#include "picture_files.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using platform::gfx::Surface;
using testpictures::Pixels;
using testpictures::ScratchFolder;

std::string systemPath(const std::string& native) {
    return base::systemPathFromNative(native);
}
std::string utf8(const char8_t* text) {
    return reinterpret_cast<const char*>(text);
}

void expectPixels(const Surface& surface, const Pixels& expected) {
    ASSERT_EQ(surface.width(), expected.width);
    ASSERT_EQ(surface.height(), expected.height);
    for (int y = 0; y < expected.height; ++y)
        for (int x = 0; x < expected.width; ++x)
            ASSERT_EQ(surface.pixel(x, y),
                      expected.argb[static_cast<std::size_t>(y) * expected.width + x])
                << x << "," << y;
}

TEST(LoadTest, ReadsBmpPngJpegAndGifPictures) {
    ScratchFolder folder;
    const Pixels picture = testpictures::pattern(7, 5);
    for (const char* format : {"png", "bmp", "jpg"}) {
        const std::string file = folder.file(utf8(u8"图片.") + format);
        ASSERT_TRUE(testpictures::writePicture(file, picture, format));
        Surface surface;
        // The system path is GBK; the file's native name is UTF-8.
        EXPECT_TRUE(surface.load(
            base::joinPath(systemPath(folder.native()), std::string("图片.") + format)));
        // JPEG is lossy: compare with what Qt itself decodes.
        expectPixels(surface,
                     std::string(format) == "jpg" ? testpictures::readPicture(file) : picture);
    }

    ASSERT_TRUE(testpictures::writeGif(folder.file("a.gif")));
    Surface gif;
    ASSERT_TRUE(gif.load(systemPath(folder.file("a.gif"))));
    EXPECT_EQ(gif.width(), 3);
    EXPECT_EQ(gif.pixel(0, 0), 0xFFFF0000u);
    EXPECT_EQ(gif.pixel(0, 1), 0xFFFFFFFFu);
    EXPECT_EQ(gif.pixel(2, 1), 0xFF00FF00u);
}

TEST(LoadTest, MissingOrUnreadableFileLeavesAnEmptySurface) {
    ScratchFolder folder;
    std::ofstream(folder.file("broken.png")) << "not a picture";
    for (const std::string& name :
         {std::string("missing.bmp"), std::string("broken.png"), std::string("")}) {
        Surface surface(4, 4);
        surface.setColourKey(0xFF00FF);
        EXPECT_FALSE(surface.load(systemPath(folder.file(name))));
        EXPECT_TRUE(surface.isEmpty());
        EXPECT_FALSE(surface.hasColourKey());
        Surface canvas(2, 2);
        canvas.draw(surface, 0, 0); // drawing an empty surface does nothing
        EXPECT_EQ(canvas.pixel(0, 0), 0u);
    }
}

// The frame files of animation packs are rewritten under names that repeat,
// with the same size, in place or through a rename: each load sees the new
// picture.
TEST(LoadTest, FileRewrittenUnderTheSameNameIsReadAnew) {
    ScratchFolder folder;
    const std::string file = folder.file("7");
    Pixels first = testpictures::pattern(4, 4);
    Pixels second = first;
    for (auto& pixel : second.argb)
        pixel ^= 0x00FFFFFF;

    ASSERT_TRUE(testpictures::writePicture(file, first, "bmp"));
    Surface surface;
    ASSERT_TRUE(surface.load(systemPath(file)));
    expectPixels(surface, first);
    surface.fill(0); // changing the loaded surface leaves the kept picture alone
    ASSERT_TRUE(surface.load(systemPath(file)));
    expectPixels(surface, first);

    // Rewritten in place: same inode, same size.
    const std::string other = folder.file("other.bmp");
    ASSERT_TRUE(testpictures::writePicture(other, second, "bmp"));
    const auto bytes = base::readWholeFile(systemPath(other));
    ASSERT_TRUE(bytes);
    {
        std::ofstream out(file, std::ios::binary | std::ios::in | std::ios::out);
        out.write(bytes->data(), static_cast<std::streamsize>(bytes->size()));
    }
    ASSERT_TRUE(surface.load(systemPath(file)));
    expectPixels(surface, second);

    // Rewritten through a temporary file and a rename.
    ASSERT_TRUE(testpictures::writePicture(other, first, "bmp"));
    ASSERT_TRUE(base::writeWholeFile(systemPath(file), *base::readWholeFile(systemPath(other))));
    ASSERT_TRUE(surface.load(systemPath(file)));
    expectPixels(surface, first);

    // Deleted: nothing is drawn from what was kept.
    ASSERT_TRUE(base::deleteFile(systemPath(file)));
    EXPECT_FALSE(surface.load(systemPath(file)));
}

TEST(LoadTest, CacheOffGivesTheSamePictures) {
    ScratchFolder folder;
    const Pixels picture = testpictures::pattern(5, 3);
    ASSERT_TRUE(testpictures::writePicture(folder.file("a.png"), picture, "png"));
    const std::size_t limit = platform::gfx::pictureCacheLimit();
    platform::gfx::setPictureCacheLimit(0);
    Surface surface;
    EXPECT_TRUE(surface.load(systemPath(folder.file("a.png"))));
    expectPixels(surface, picture);
    platform::gfx::setPictureCacheLimit(limit);
}

} // namespace
