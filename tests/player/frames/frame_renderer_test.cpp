// Golden frames: what the renderer puts on the back buffer, against the same
// picture drawn step by step with the 2D library's own operations.
#include "player/frames/frame_renderer.h"

#include "../../gfx/golden.h"
#include "base/files.h"
#include "object_fixtures.h"
#include "picture_files.h"
#include "platform/gfx/text_runtime.h"
#include "player/frames/collision.h"

#include <gtest/gtest.h>

namespace {

using frames_test::sprite;
using frames_test::textObject;
using platform::gfx::Argb;
using platform::gfx::KeyUse;
using platform::gfx::Surface;
using player::runtime::GameObject;
using player::runtime::ObjectTables;
using player::runtime::SkeletonTable;

// These are opaque ARGB values, while an object's keyColour and textColour are written
// blue-green-red: red is 0xFFFF0000 here but 0x0000FF in an object. Magenta reads the same both
// ways.
constexpr Argb red = 0xFFFF0000, green = 0xFF00FF00, blue = 0xFF0000FF, white = 0xFFFFFFFF;
constexpr Argb magenta = 0xFFFF00FF;

class FrameRendering : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { platform::gfx::ensureTextRuntime(); }

    // A picture file whose pixels are the characters' colours.
    std::string picture(const std::string& name, const std::vector<std::string>& rows) {
        // The width comes from the first row, so `rows` must not be empty and its rows must be
        // equally long: {"mb", "bm"} gives 2 by 2 with four pixels. A character that `colours`
        // lacks throws in at().
        testpictures::Pixels pixels{static_cast<int>(rows[0].size()), static_cast<int>(rows.size()), {}};
        for (const std::string& row : rows)
            for (char c : row)
                pixels.argb.push_back(colours.at(c));
        // Writing under a name used before replaces that file, which the test of the shared
        // picture needs.
        EXPECT_TRUE(testpictures::writePicture(folder_.file(name), pixels, "bmp"));
        return base::systemPathFromNative(folder_.file(name));
    }

    // Draws one frame with a renderer made for this call, so nothing a renderer remembers reaches
    // the next call; a test about what carries over between frames makes its own. The cast is
    // there because the renderer takes tables it may change, such as an object's rotation. The
    // tests pass tables that are not const themselves, and that must stay so.
    std::vector<std::string> frame(const ObjectTables& objects) {
        ObjectTables& tables = const_cast<ObjectTables&>(objects);
        player::frames::FrameRenderer renderer(tables, skeletons_, back_, work_);
        renderer.renderFrame();
        return golden::rows(back_, legend);
    }

    const std::map<char, Argb> colours{{'.', 0xFF000000}, {'r', red}, {'g', green}, {'b', blue},
                                       {'w', white}, {'m', magenta}};
    // `colours` turned round, plus a blank for the value 0. An untouched pixel thus differs in a
    // golden picture from opaque black, which shows as a dot.
    const std::map<Argb, char> legend{{0x00000000, ' '}, {0xFF000000, '.'}, {red, 'r'},
                                      {green, 'g'}, {blue, 'b'}, {white, 'w'}, {magenta, 'm'}};
    testpictures::ScratchFolder folder_;
    SkeletonTable skeletons_;
    // The golden pictures of four rows by eight characters match this size. A test that needs more
    // room assigns a larger surface before it makes a renderer.
    Surface back_{8, 4};
    Surface work_;
};

TEST_F(FrameRendering, PicturesAreStretchedWithTheirKeyAndLaterObjectsGoOver) {
    const std::string picture2x1 = picture("rg.bmp", {"rg"});
    const std::string keyed = picture("mb.bmp", {"mb", "bm"});
    ObjectTables objects;
    objects.append(sprite(0, 0, 4, 2, picture2x1));
    // Each picture pixel becomes two columns by one row. In row 1 the magenta half leaves the
    // green below visible and the blue lands on columns 4 and 5; in row 2 the blue comes first, on
    // columns 2 and 3.
    auto withKey = sprite(2, 1, 4, 2, keyed);
    withKey.keyColour = 0xFF00FF; // magenta as a blue-green-red colour
    objects.append(withKey);
    objects.append(sprite(7, 3, 1, 1, base::systemPathFromNative(folder_.file("missing.bmp"))));
    objects.append(sprite(7, 3, 1, 1, picture2x1)); // the missing one does not stop the frame

    EXPECT_EQ(frame(objects), (std::vector<std::string>{
                                  "rrgg    ",
                                  "rrggbb  ",
                                  "  bb    ",
                                  "       g", // the nearest pixel of the two
                              }));
}

// Objects of one picture file share one look at it in a frame, yet each is
// prepared on its own (its key, its caption); the file rewritten between two
// frames shows in the second.
TEST_F(FrameRendering, APictureSharedInAFrameIsPreparedPerObjectAndReadAnewInTheNext) {
    const std::string shared = picture("shared.bmp", {"mb", "bm"});
    ObjectTables objects;
    auto keyed = sprite(0, 0, 2, 2, shared);
    keyed.keyColour = 0xFF00FF; // magenta as a blue-green-red colour
    objects.append(keyed);
    // This one keeps the key that sprite() gives it, so its magenta is drawn. A key applied to a
    // shared copy by the object before it would leave holes here.
    objects.append(sprite(3, 0, 2, 2, shared));
    auto opaque = sprite(6, 0, 2, 2, shared);
    opaque.keyColour = 0xFF000000u;
    objects.append(opaque);
    // One renderer serves both frames, unlike in frame(), so a picture wrongly kept from the first
    // would show up in the second.
    player::frames::FrameRenderer renderer(objects, skeletons_, back_, work_);
    renderer.renderFrame();
    EXPECT_EQ(golden::rows(back_, legend), (std::vector<std::string>{
                                               " b mb mb",
                                               "b  bm bm",
                                               "        ",
                                               "        ",
                                           }));
    // The new picture is 3 by 1 instead of 2 by 2, so its size must be read again as well as its
    // pixels.
    picture("shared.bmp", {"rrr"});
    renderer.renderFrame();
    EXPECT_EQ(golden::rows(back_, legend), (std::vector<std::string>{
                                               "rr rr rr",
                                               "rr rr rr",
                                               "        ",
                                               "        ",
                                           }));
}

TEST_F(FrameRendering, DestroyedObjectsAndTransparencyAbove255AreNotDrawnButHiddenOnesAre) {
    const std::string whitePicture = picture("w.bmp", {"w"});
    ObjectTables objects;
    auto faded = sprite(0, 0, 2, 2, whitePicture);
    // Above 255 the object is left out of the frame, while exactly 255, used further down, still
    // draws it in full white.
    faded.transparency = 300;
    objects.append(faded);
    // The marker stands in place of the picture path. The object still counts, so the ones
    // appended after it are numbers 3, 4 and 5.
    objects.append(sprite(2, 0, 2, 2, player::runtime::destroyedMarker()));
    auto hidden = sprite(4, 0, 2, 2, whitePicture);
    hidden.visible = 0;
    objects.append(hidden);
    auto opaque = sprite(6, 0, 2, 2, whitePicture);
    opaque.transparency = 255;
    objects.append(opaque);
    // Object 5 covers columns and rows 1 to 2, object 1 columns and rows 0 to 1. They share the
    // pixel 1,1, which is what the collision test below finds.
    objects.append(sprite(1, 1, 2, 2, picture("b.bmp", {"b"})));

    EXPECT_EQ(frame(objects), (std::vector<std::string>{
                                  "    wwww",
                                  " bb wwww",
                                  " bb     ",
                                  "        ",
                              }));
    // The object that is not drawn still collides.
    EXPECT_EQ(player::frames::collisionTest(objects, 5), "5碰撞到1");
}

TEST_F(FrameRendering, KeyColourOpaqueBlackDrawsStretchedAndOpaqueEvenWhenTurnedOrBlended) {
    const std::string keyed = picture("mb.bmp", {"mb", "bm"});
    // The pairs are rotation and transparency. The last would turn an ordinary object or, being
    // above 255, keep it from being drawn; with this key all four must give the same picture.
    for (const auto& [rotation, transparency] : {std::pair{0, 0}, {90, 0}, {0, 128}, {45, 300}}) {
        ObjectTables objects;
        objects.append(sprite(0, 0, 8, 4, picture("g.bmp", {"g"})));
        auto opaque = sprite(2, 0, 4, 4, keyed);
        opaque.keyColour = -16777216; // 0xFF000000 as a file writes it back
        opaque.rotation = rotation;
        opaque.scale = 3;
        opaque.transparency = transparency;
        objects.append(opaque);
        EXPECT_EQ(frame(objects), (std::vector<std::string>{
                                      "ggmmbbgg",
                                      "ggmmbbgg",
                                      "ggbbmmgg",
                                      "ggbbmmgg",
                                  }))
            << rotation << " " << transparency;
    }
}

TEST_F(FrameRendering, TurnedObjectsIgnoreSizeAndTransparencyAndTurnBy6Point295) {
    // A full turn counts as 6.295 instead of two pi, so 90 degrees give 6.295 / 4 = 1.57375.
    EXPECT_EQ(player::frames::rotationRadians(90), static_cast<float>(1.57375));
    EXPECT_EQ(player::frames::rotationRadians(-360), static_cast<float>(-6.295));

    back_ = Surface(12, 12);
    const std::string arrow = picture("arrow.bmp", {"rrrg", "rrrg", "mmmm"});
    ObjectTables objects;
    // The size of 40 by 1 is far from the picture's 4 by 3, so using it would show. The expected
    // picture is drawn from position, angle and scale alone.
    auto turned = sprite(6, 5, 40, 1, arrow);
    turned.rotation = 90;
    turned.scale = 2;
    turned.transparency = 128;
    turned.keyColour = 0xFF00FF;
    objects.append(turned);

    Surface expected(12, 12), work;
    work.load(arrow);
    work.setColourKey(magenta);
    expected.drawRotated(work, 6, 5, 1.57375f, 2);
    const auto rows = frame(objects);
    EXPECT_EQ(rows, golden::rows(expected, legend));
    EXPECT_NE(rows, golden::rows(Surface(12, 12), legend)); // something was drawn
}

TEST_F(FrameRendering, ButtonCaptionIsCentredOnThePictureByItsBytes) {
    // The arguments are the face's width and height, the caption's bytes and the font size. The
    // resulting 30 and 3 are where the expected caption is drawn below.
    EXPECT_EQ(player::frames::buttonCaptionPlace(100, 40, 4, 18).x, 30);
    EXPECT_EQ(player::frames::buttonCaptionPlace(100, 40, 4, 18).y, 3);

    back_ = Surface(140, 60);
    std::vector<std::string> rows(40, std::string(100, 'b'));
    const std::string face = picture("face.bmp", rows);
    ObjectTables objects;
    auto button = sprite(10, 5, 100, 40, face);
    button.text = "开始"; // 4 bytes
    button.fontName = "宋体";
    button.fontSize = 18;
    button.textColour = 0x0000FF; // red as a blue-green-red colour
    objects.append(button);

    Surface expected(140, 60), work;
    work.load(face);
    // Font size 18 gives a character width of trunc(18 / 1.6) = 11 and a line height of trunc(18 *
    // 1.8) = 32.
    work.setFont("宋体", 11, 32);
    // The caption goes onto the picture before the stretching, in the picture's own coordinates,
    // and so would be stretched along with it.
    work.drawText("开始", 30, 3, red);
    expected.drawStretched(work, 10, 5, 100, 40, KeyUse::WithKey);
    const auto drawn = frame(objects);
    EXPECT_EQ(drawn, golden::rows(expected, legend));
    // The caption is there, red.
    int redPixels = 0;
    // Two pictures that both lack the caption would be equal too, so the red pixels are counted.
    for (const std::string& row : drawn)
        redPixels += static_cast<int>(std::count(row.begin(), row.end(), 'r'));
    EXPECT_GT(redPixels, 20);
}

TEST_F(FrameRendering, TextObjectsAreDrawnUnstretchedAndBlendedByTransparency) {
    back_ = Surface(60, 30);
    ObjectTables objects;
    objects.append(sprite(0, 0, 60, 30, picture("g.bmp", {"g"})));
    auto caption = textObject(4, 2, 50, 24, "Ab字");
    caption.fontName = "宋体";
    caption.fontSize = 12;
    caption.textColour = 0xFFFFFF;
    caption.transparency = 128;
    objects.append(caption);

    Surface expected(60, 30), work;
    expected.fill(green);
    // The text gets a surface of the object's own size, 50 by 24, and is cut there; only then is
    // the whole blended over the green.
    work.makeOffscreen(50, 24);
    // Font size 12 gives trunc(12 / 1.6) = 7 and trunc(12 * 1.8) = 21.
    work.setFont("宋体", 7, 21);
    work.drawText("Ab字", 0, 0, white);
    expected.drawBlended(work, 4, 2, 128);

    // The rows are not used: blending yields colours that the legend has no character for, so the
    // pixels themselves are compared.
    frame(objects);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 60; ++x)
            ASSERT_EQ(back_.pixel(x, y), expected.pixel(x, y)) << x << "," << y;
    bool blendedText = false;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 60; ++x)
            blendedText |= back_.pixel(x, y) != green;
    EXPECT_TRUE(blendedText);
}

TEST_F(FrameRendering, EveryFrameStartsEmptyAndStepsTheSkeletonsFirst) {
    ObjectTables objects;
    const std::string whitePicture = picture("w.bmp", {"w"});
    objects.append(sprite(0, 0, 2, 2, whitePicture));
    frame(objects);
    // Columns 0 and 1 still hold the first frame's white. The next call has a new renderer, which
    // must clear a back buffer that it did not fill itself.
    objects.update(1, [](GameObject& object) { object.left = 6; });
    player::runtime::Skeleton skeleton;
    skeleton.object = 1;
    skeleton.objectIdentity = objects.object(1)->identity;
    // Each frame takes one angle, 0 and then 180. As each call makes a new renderer, the place
    // reached in the list has to outlast the renderer.
    skeleton.angles = {"0", "180"};
    skeletons_.skeletons.push_back(skeleton);

    EXPECT_EQ(frame(objects), (std::vector<std::string>{
                                  "      ww",
                                  "      ww",
                                  "        ",
                                  "        ",
                              }));
    EXPECT_EQ(objects.object(1)->rotation, 0);
    frame(objects);
    EXPECT_EQ(objects.object(1)->rotation, 180);
}

TEST_F(FrameRendering, WhatAFrameDrewByAnyWayIsGoneFromTheNext) {
    // One renderer for both frames: the second empties only what the first
    // covered, and must leave nothing of it.
    back_ = Surface{24, 16};
    const std::string whitePicture = picture("w.bmp", {"ww", "ww"});
    struct Case {
        const char* what;
        GameObject object;
    };
    auto turned = [&](int degrees, float scale) {
        GameObject o = sprite(12, 8, 2, 2, whitePicture);
        o.rotation = degrees;
        o.scale = scale;
        return o;
    };
    // Takes the object by value, so the change is made to a copy that is then handed back.
    auto with = [](GameObject o, auto change) {
        change(o);
        return o;
    };
    // Each case covers its area in another way: negative sizes and scales, a turned outline, or a
    // rectangle past the edges. The one partly outside runs from column -1 to 28 and row 14 to 17
    // on a surface of 24 by 16.
    const Case cases[] = {
        {"at its own size", sprite(3, 2, 2, 2, whitePicture)},
        {"stretched", sprite(3, 2, 7, 5, whitePicture)},
        {"mirrored", sprite(9, 9, -6, -4, whitePicture)},
        {"turned and scaled", turned(45, 3.0f)},
        {"turned by a negative scale", turned(30, -2.5f)},
        {"opaque key", with(sprite(1, 1, 5, 3, whitePicture), [](GameObject& o) { o.keyColour = 0xFF000000u; })},
        {"blended", with(sprite(2, 3, 2, 2, whitePicture), [](GameObject& o) { o.transparency = 100; })},
        {"partly outside", sprite(-1, 14, 30, 4, whitePicture)},
        {"a text", textObject(4, 4, 10, 6, "字")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ObjectTables objects;
        objects.append(c.object);
        player::frames::FrameRenderer renderer(objects, skeletons_, back_, work_);
        renderer.renderFrame();
        ASSERT_NE(golden::rows(back_, legend), golden::rows(Surface{24, 16}, legend)) << "drew something";
        // Far right of the 24 columns the object leaves no pixel, so anything still visible after
        // the second frame was left by the first.
        objects.update(1, [](GameObject& object) { object.left = 1000; });
        renderer.renderFrame();
        EXPECT_EQ(golden::rows(back_, legend), golden::rows(Surface{24, 16}, legend));
    }
}

} // namespace
