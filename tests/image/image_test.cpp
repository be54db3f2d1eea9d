/*
 * Converts small generated pictures to 24-bit BMP and PNG, reads picture sizes, and checks the
 * results by the raw bytes of the written file and by decoding it again. The testpictures helpers
 * take native paths while the functions under test take system paths, so file names pass through
 * systemPath in between. Each test makes its own ScratchFolder first and puts its files there.
 */
#include "platform/image/image.h"

#include "base/files.h"
#include "picture_files.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using platform::image::convertToBmp;
using platform::image::convertToPng24;
using platform::image::pictureSize;
using testpictures::Pixels;
using testpictures::ScratchFolder;

std::string systemPath(const std::string& native) {
    return base::systemPathFromNative(native);
}

// Returns the whole file, not just its header, and an empty string when it cannot be read; callers
// assert the size before indexing into it.
std::string header(const std::string& native) {
    return base::readWholeFile(systemPath(native)).value_or("");
}

TEST(ImageTest, PngToBmpKeepsEveryPixel) {
    ScratchFolder folder;
    // A row of 13 pixels takes 39 bytes at 24 bits and BMP pads it to 40, so this width also tests
    // the row padding.
    const Pixels picture = testpictures::pattern(13, 9);
    ASSERT_TRUE(testpictures::writePicture(folder.file("a.png"), picture, "png"));
    ASSERT_TRUE(convertToBmp(systemPath(folder.file("a.png")), systemPath(folder.file("a.bmp"))));

    const std::string bmp = header(folder.file("a.bmp"));
    ASSERT_GT(bmp.size(), 30u);
    EXPECT_EQ(bmp.substr(0, 2), "BM");
    // The bit count sits at byte 28: 14 bytes of file header, then 14 into the info header.
    EXPECT_EQ(static_cast<unsigned char>(bmp[28]), 24) << "24 bits to a pixel";
    const Pixels back = testpictures::readPicture(folder.file("a.bmp"));
    EXPECT_EQ(back.width, 13);
    EXPECT_EQ(back.argb, picture.argb);
}

TEST(ImageTest, EveryFormatConvertsAndTransparencyBecomesBlack) {
    ScratchFolder folder;
    Pixels picture = testpictures::pattern(4, 2);
    // Going onto black scales each channel by alpha / 255 and makes the pixel opaque: white at
    // alpha 0 becomes 0xFF000000, and red at alpha 0x80 becomes 255 * 128 / 255 = 128, so
    // 0xFF800000.
    picture.argb[0] = 0x00FFFFFF; // transparent white
    picture.argb[1] = 0x80FF0000; // half transparent red
    ASSERT_TRUE(testpictures::writePicture(folder.file("t.png"), picture, "png"));
    ASSERT_TRUE(
        testpictures::writePicture(folder.file("t.jpg"), testpictures::pattern(4, 2), "jpg"));
    ASSERT_TRUE(testpictures::writeGif(folder.file("t.gif")));

    ASSERT_TRUE(convertToBmp(systemPath(folder.file("t.png")), systemPath(folder.file("png.bmp"))));
    const Pixels fromPng = testpictures::readPicture(folder.file("png.bmp"));
    ASSERT_EQ(fromPng.argb.size(), 8u);
    EXPECT_EQ(fromPng.argb[0], 0xFF000000u);
    EXPECT_EQ(fromPng.argb[1], 0xFF800000u);
    EXPECT_EQ(fromPng.argb[2], picture.argb[2]);

    // Both rounds write x.bmp, so the GIF must stay last: the pixel comparison after the loop
    // reads what its round left.
    for (const char* source : {"t.jpg", "t.gif"}) {
        ASSERT_TRUE(convertToBmp(systemPath(folder.file(source)), systemPath(folder.file("x.bmp"))))
            << source;
        EXPECT_EQ(testpictures::readPicture(folder.file("x.bmp")).width,
                  testpictures::readPicture(folder.file(source)).width);
    }
    const Pixels gif = testpictures::readPicture(folder.file("x.bmp"));
    EXPECT_EQ(gif.argb, testpictures::readPicture(folder.file("t.gif")).argb);
}

TEST(ImageTest, Png24HasThreeChannelsOfEightBits) {
    ScratchFolder folder;
    Pixels picture = testpictures::pattern(6, 3);
    picture.argb[5] = 0x00000000;
    ASSERT_TRUE(
        testpictures::writePicture(folder.file("a.bmp"), testpictures::pattern(6, 3), "bmp"));
    ASSERT_TRUE(testpictures::writePicture(folder.file("t.png"), picture, "png"));
    // t.png must stay last, because the pixel checks after the loop read its out.png.
    for (const char* source : {"a.bmp", "t.png"}) {
        ASSERT_TRUE(
            convertToPng24(systemPath(folder.file(source)), systemPath(folder.file("out.png"))));
        const std::string png = header(folder.file("out.png"));
        ASSERT_GT(png.size(), 26u);
        EXPECT_EQ(png.substr(1, 3), "PNG");
        // Signature (8), chunk length (4), chunk type (4), width (4) and height (4) put the bit
        // depth at byte 24 and the colour type at 25.
        EXPECT_EQ(static_cast<unsigned char>(png[24]), 8) << "bit depth";
        EXPECT_EQ(static_cast<unsigned char>(png[25]), 2) << "colour type RGB";
    }
    const Pixels back = testpictures::readPicture(folder.file("out.png"));
    EXPECT_EQ(back.argb[5], 0xFF000000u);
    EXPECT_EQ(back.argb[4], picture.argb[4]);
}

TEST(ImageTest, FailedConversionLeavesTheTargetAlone) {
    ScratchFolder folder;
    // The stream is a temporary, closed at the end of the statement, so the bytes are written
    // before a conversion opens the file.
    std::ofstream(folder.file("bad.png")) << "no picture";
    std::ofstream(folder.file("old.bmp")) << "old";
    EXPECT_FALSE(
        convertToBmp(systemPath(folder.file("bad.png")), systemPath(folder.file("old.bmp"))));
    EXPECT_FALSE(
        convertToPng24(systemPath(folder.file("missing.png")), systemPath(folder.file("old.bmp"))));
    EXPECT_EQ(header(folder.file("old.bmp")), "old");

    ASSERT_TRUE(
        testpictures::writePicture(folder.file("a.png"), testpictures::pattern(2, 2), "png"));
    EXPECT_FALSE(convertToBmp(systemPath(folder.file("a.png")),
                              systemPath(folder.file("no/such/folder/a.bmp"))));
}

TEST(ImageTest, PictureSizeOfEachFormat) {
    ScratchFolder folder;
    // The name is UTF-8 here for the native path, but an ordinary literal in the table below,
    // where it is joined to a system path; both must lead to the same file.
    ASSERT_TRUE(testpictures::writePicture(folder.file(reinterpret_cast<const char*>(u8"图.png")),
                                           testpictures::pattern(17, 5), "png"));
    ASSERT_TRUE(
        testpictures::writePicture(folder.file("a.bmp"), testpictures::pattern(3, 40), "bmp"));
    ASSERT_TRUE(
        testpictures::writePicture(folder.file("a.jpg"), testpictures::pattern(9, 8), "jpg"));
    ASSERT_TRUE(testpictures::writeGif(folder.file("a.gif")));
    std::ofstream(folder.file("bad.png")) << "no picture";
    struct Case {
        std::string name;
        int width, height;
    };
    const Case cases[] = {{"图.png", 17, 5}, {"a.bmp", 3, 40}, {"a.jpg", 9, 8}, {"a.gif", 3, 2}};
    for (const Case& c : cases) {
        const auto size = pictureSize(base::joinPath(systemPath(folder.native()), c.name));
        ASSERT_TRUE(size) << c.name;
        EXPECT_EQ(size->width, c.width) << c.name;
        EXPECT_EQ(size->height, c.height) << c.name;
    }
    EXPECT_FALSE(pictureSize(systemPath(folder.file("bad.png"))));
    EXPECT_FALSE(pictureSize(systemPath(folder.file("missing.png"))));
}

} // namespace
