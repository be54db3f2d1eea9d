/*
 * Draws small lettered pictures onto a grey canvas and compares the result, either as rows of
 * characters or pixel by pixel, with what each drawing call must produce. `surfaceOf` turns
 * characters into pixels through `colours`, and `rows` turns pixels back through `legend`, so a
 * failure prints as a picture. Some tests state the expected pixels outright. Others draw the same
 * thing in two ways and require equal results: first draw against repeated draw, clipped against
 * unclipped, one thread against another.
 */
#include "platform/gfx/surface.h"
#include "platform/gfx/text_runtime.h"

#include "golden.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <thread>

namespace {

using golden::rows;
using golden::surfaceOf;
using platform::gfx::Argb;
using platform::gfx::KeyUse;
using platform::gfx::Surface;

constexpr Argb red = 0xFFFF0000, green = 0xFF00FF00, blue = 0xFF0000FF, white = 0xFFFFFFFF;
constexpr Argb black = 0xFF000000, grey = 0xFF808080;

// `colours` and `legend` must stay inverses of each other: a colour added to only one of them
// either throws in `surfaceOf` or shows up as '?' in `rows`.
const std::map<char, Argb> colours = {{'r', red},   {'g', green}, {'b', blue},      {'w', white},
                                      {'k', black}, {'.', grey},  {'t', 0x00000000}};
const std::map<Argb, char> legend = {{red, 'r'},   {green, 'g'}, {blue, 'b'},      {white, 'w'},
                                     {black, 'k'}, {grey, '.'},  {0x00000000, 't'}};

// Grey is opaque and differs from red, green, blue, white, black and transparent, so a pixel still
// reading '.' was not touched by a draw in one of those colours.
Surface greyCanvas(int width, int height) {
    Surface canvas(width, height);
    canvas.fill(grey);
    return canvas;
}

TEST(SurfaceTest, NewSurfaceIsTransparentAndFillStoresTheColourExactly) {
    Surface surface(3, 2);
    EXPECT_EQ(surface.width(), 3);
    EXPECT_EQ(surface.height(), 2);
    EXPECT_EQ(surface.pixel(2, 1), 0x00000000u);
    surface.fill(0xFF000000);
    EXPECT_EQ(surface.pixel(0, 0), 0xFF000000u);
    surface.fill(0x00000000);
    EXPECT_EQ(surface.pixel(1, 1), 0x00000000u);
    // Reading outside gives the same 0 as a transparent pixel, so this value alone does not tell
    // the two apart.
    EXPECT_EQ(surface.pixel(-1, 0), 0u); // outside reads 0

    // 40000 x 1 has far fewer pixels than the 1024 x 1024 surface of the next test, so it is
    // refused for the length of its side and not for its area. INT_MAX x INT_MAX would overflow if
    // the area were computed in int.
    for (auto [width, height] : {std::pair{0, 5}, {5, -1}, {INT_MAX, INT_MAX}, {40000, 1}}) {
        Surface tooSmallOrLarge(width, height);
        EXPECT_TRUE(tooSmallOrLarge.isEmpty()) << width << " x " << height;
        tooSmallOrLarge.fill(red); // and nothing breaks
    }
}

// A new surface is emptied without writing its pixels; every way of giving
// it other pixels makes the next emptying write again, also in a copy.
TEST(SurfaceTest, EmptyingANewSurfaceAfterAnyChangeEmptiesIt) {
    // Two pixels in one row: drawn at (0, 1) on the 2 x 2 surface they change only the lower row,
    // so the emptying has to reach beyond the first row.
    const Surface picture = surfaceOf({"rg"}, colours);
    const std::vector<std::pair<const char*, std::function<void(Surface&)>>> changes{
        {"fill", [](Surface& s) { s.fill(red); }},
        {"setPixel", [](Surface& s) { s.setPixel(1, 1, red); }},
        {"fillArea", [](Surface& s) { s.fillArea(0, 0, 2, 2, red); }},
        {"draw", [&](Surface& s) { s.draw(picture, 0, 1); }},
        {"fill of a shared copy", [](Surface& s) {
             // The copy is taken while both are still empty, so the fill has to give `s` pixels of
             // its own: `s` turns red and `copy` still reads 0.
             const Surface copy = s;
             s.fill(red);
             EXPECT_EQ(copy.pixel(0, 0), 0u);
         }},
    };
    for (const auto& [name, change] : changes) {
        Surface surface(2, 2);
        // This emptying comes before any change and may cost nothing. It must not leave behind a
        // belief that the surface is still empty once `change` has run.
        surface.fill(0);
        EXPECT_EQ(surface.pixel(1, 1), 0u) << name;
        change(surface);
        // `kept` holds the changed pixels while `surface` is emptied. The EXPECT_NE below shows
        // both that the change really happened and that emptying one copy does not reach the
        // other.
        Surface kept = surface;
        surface.fill(0);
        EXPECT_EQ(rows(surface, legend), (std::vector<std::string>{"tt", "tt"})) << name;
        EXPECT_NE(rows(kept, legend), (std::vector<std::string>{"tt", "tt"})) << name;
    }
    // A big one too, whose pixels are pages of their own.
    Surface big(1024, 1024);
    big.fill(0);
    EXPECT_EQ(big.pixel(1023, 1023), 0u);
    // The very last pixel is the one changed, so an emptying that stops short of the end would be
    // noticed.
    big.setPixel(1023, 1023, red);
    big.fill(0);
    EXPECT_EQ(big.pixel(1023, 1023), 0u);
}

// An opaque keyed picture drawn again goes by the runs between its key
// pixels: every placement, cut at any edge, gives what the first draw gave,
// also once the picture was changed or its key is another.
TEST(SurfaceTest, KeyedPictureDrawnAgainGivesTheSamePixelsAnywhere) {
    // With blue as the key the rows cover the shapes a run can take: row 0 has runs at columns
    // 0-1, 3-6 and 8-9, row 1 has none, row 2 has one between key pixels at both ends, row 3 has
    // five of a single pixel, and row 4 is one unbroken run.
    const std::vector<std::string> picture{"rrbrrrrbrr", "bbbbbbbbbb", "brrrrrrrrb", "rbrbrbrbrb",
                                           "rrrrrrrrrr"};
    // Opaque from the start, as a loaded picture is.
    auto opaquePicture = [&] {
        // `surfaceOf` is not used here because it sets pixels on a new, transparent surface.
        // Filling with black first means no pixel is transparent at any time while the picture is
        // being set.
        Surface surface(10, 5);
        surface.fill(black);
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 10; ++x)
                surface.setPixel(x, y, colours.at(picture[y][x]));
        return surface;
    };
    // Each call draws the sprite once onto a fresh canvas, so it is calling this again with the
    // same sprite that makes a repeated draw.
    auto canvasAfter = [&](const Surface& sprite, int x, int y) {
        Surface canvas = greyCanvas(8, 6);
        canvas.draw(sprite, x, y);
        return rows(canvas, legend);
    };
    // The picture is 10 x 5 and the canvas 8 x 6, so these cut it at each side. At (-1, -4) only
    // row 4 is left, cut at both left and right; at (-9, 0) only column 9 shows; at (7, 5) only
    // pixel (0, 0), in the last corner.
    const std::vector<std::pair<int, int>> places{{0, 0}, {-3, 1}, {2, -2}, {-1, -4}, {5, 3}, {-9, 0}, {7, 5}};
    for (const auto& [x, y] : places) {
        SCOPED_TRACE(testing::Message() << "at " << x << ", " << y);
        Surface sprite = opaquePicture();
        sprite.setColourKey(blue);
        // The expected rows come from the first draw of a copy made before any drawing. `sprite`
        // itself is then drawn twice, so that a draw going by kept runs is compared too.
        Surface once = sprite;
        const auto expected = canvasAfter(once, x, y);
        EXPECT_EQ(canvasAfter(sprite, x, y), expected);
        EXPECT_EQ(canvasAfter(sprite, x, y), expected);
        // Copied from a sprite already drawn with the blue key. Under red the runs are the
        // reverse, row 1 whole and row 4 empty, so anything kept for blue would give the wrong
        // picture.
        Surface otherKey = sprite;
        otherKey.setColourKey(red);
        Surface otherOnce = opaquePicture();
        otherOnce.setColourKey(red);
        EXPECT_EQ(canvasAfter(otherKey, x, y), canvasAfter(otherOnce, x, y));
        // Turning (0, 0) into the key colour shortens the first run of row 0, while white at (9,
        // 4) changes a colour and leaves the runs as they are. Both must show in the next draw.
        sprite.setPixel(0, 0, blue);
        sprite.setPixel(9, 4, white);
        // The same two edits, made before the picture was ever drawn or keyed, give the reference.
        Surface changed = opaquePicture();
        changed.setPixel(0, 0, blue);
        changed.setPixel(9, 4, white);
        changed.setColourKey(blue);
        EXPECT_EQ(canvasAfter(sprite, x, y), canvasAfter(changed, x, y));
        EXPECT_EQ(canvasAfter(sprite, x, y), canvasAfter(changed, x, y));
    }
    // Changed in place, by its one owner, after its runs were made.
    Surface solo = opaquePicture();
    solo.setColourKey(blue);
    // The returned rows are dropped: these two calls are here only to have the picture drawn again
    // before it changes.
    canvasAfter(solo, 0, 0);
    canvasAfter(solo, 0, 0);
    // Row 0 becomes "bbbrrrrbrr", so its run at columns 0-1 is gone. Drawn at (-1, 1), a stale run
    // would put red from column 1 on canvas pixel (0, 1), which must stay grey.
    solo.fillArea(0, 0, 3, 2, blue);
    Surface fresh = opaquePicture();
    fresh.fillArea(0, 0, 3, 2, blue);
    fresh.setColourKey(blue);
    EXPECT_EQ(canvasAfter(solo, -1, 1), canvasAfter(fresh, -1, 1));
}

TEST(SurfaceTest, ColourKeyLeavesOutOnlyThatColour) {
    // Pixel 2 differs from the key in the lowest bit of blue.
    Surface sprite = surfaceOf({"gbrg"}, colours);
    sprite.setPixel(1, 0, 0xFF00FF01);
    // Only the lower 24 bits are compared: 0x0000FF00 matches the opaque green 0xFF00FF00 but not
    // 0xFF00FF01.
    sprite.setColourKey(0x0000FF00); // the key's alpha byte does not count
    Surface canvas = greyCanvas(6, 1);
    canvas.draw(sprite, 1, 0);
    EXPECT_EQ(canvas.pixel(1, 0), grey);
    EXPECT_EQ(canvas.pixel(2, 0), 0xFF00FF01u);
    EXPECT_EQ(canvas.pixel(3, 0), red);
    EXPECT_EQ(canvas.pixel(4, 0), grey);

    // The second draw goes onto the same canvas, where column 1 was left grey by the key. It turns
    // green only if the key is really gone.
    sprite.clearColourKey();
    canvas.draw(sprite, 1, 0);
    EXPECT_EQ(rows(canvas, legend)[0][1], 'g');
}

TEST(SurfaceTest, KeyZeroLeavesOutOpaqueAndTransparentBlack) {
    // The selection handles: a surface filled opaque black, keyed with 0.
    Surface handles = surfaceOf({"kwt"}, colours);
    // Black is left out by the key, whose comparison ignores alpha, and the transparent pixel
    // would be left out even without one. White alone arrives.
    handles.setColourKey(0);
    Surface canvas = greyCanvas(3, 1);
    canvas.draw(handles, 0, 0);
    EXPECT_EQ(rows(canvas, legend), (std::vector<std::string>{".w."}));
}

TEST(SurfaceTest, TransparentPixelsLeaveTheDestinationAndLoadOrMakeClearsTheKey) {
    Surface text(3, 1); // transparent, as a new text box
    text.setPixel(1, 0, red);
    Surface canvas = greyCanvas(3, 1);
    canvas.draw(text, 0, 0);
    EXPECT_EQ(rows(canvas, legend), (std::vector<std::string>{".r."}));

    // The key is set first so that `makeOffscreen` has one to drop. A surface made anew must not
    // carry over the key of its former picture.
    text.setColourKey(0xFF0000);
    text.makeOffscreen(2, 2);
    EXPECT_FALSE(text.hasColourKey());

    // An opaque picture that gets one transparent pixel, drawn plain and
    // stretched, with and without a key.
    for (bool keyed : {false, true})
        for (bool stretched : {false, true}) {
            Surface sprite(2, 1);
            // Filling makes the whole sprite opaque before one pixel turns transparent. That pixel
            // has white colour bits, so a draw that still took the sprite for opaque would alter
            // the grey beside the red.
            sprite.fill(red);
            sprite.setPixel(1, 0, 0x00FFFFFF);
            if (keyed)
                sprite.setColourKey(blue);
            // The blue key matches nothing in the sprite. It is there to send the draw through key
            // handling, which must respect transparency as well.
            Surface target = greyCanvas(2, 1);
            if (stretched)
                target.drawStretched(sprite, 0, 0, 2, 1, KeyUse::WithKey);
            else
                target.draw(sprite, 0, 0);
            EXPECT_EQ(rows(target, legend)[0], "r.") << keyed << stretched;
            // Now nothing in the sprite is visible, so drawing it over the earlier result must
            // leave "r." standing.
            sprite.fill(0x00000000);
            target.draw(sprite, 0, 0);
            EXPECT_EQ(rows(target, legend)[0], "r.") << keyed << stretched;
        }
}

TEST(SurfaceTest, StretchedDrawPicksTheNearestPixel) {
    const Surface sprite = surfaceOf({"rg", "bw"}, colours);
    struct Case {
        int x, y, width, height;
        std::vector<std::string> expected;
    };
    // Each target pixel takes the source pixel under its centre: column (i + 0.5) * 2 / width,
    // rounded down. For width 4 that gives 0, 0, 1, 1, hence "rrgg"; for height 1 it gives 0.5 * 2
    // = 1, the lower row. Clipping must not shift this: with four columns from x = 4 only the
    // first two show, both red.
    const Case cases[] = {
        {1, 0, 4, 2, {".rrgg.", ".bbww."}},
        {0, 0, 6, 1, {"bbbwww"}},            // the centre of the one row lies on the lower row
        {0, 0, 1, 1, {"w....."}},            // the centre pixel lies in the lower right
        {5, 0, -4, 2, {".ggrr.", ".wwbb."}}, // mirrored, from x - 4 to x
        {1, 2, 2, -2, {".bw...", ".rg..."}}, // mirrored upside down
        {4, 0, 4, 2, {"....rr", "....bb"}},  // clipped at the right
        {0, 0, 0, 2, {"......", "......"}},
    };
    for (const Case& c : cases) {
        // The number of expected rows also sets the canvas height, so a case with one row is drawn
        // on a canvas one pixel high.
        Surface canvas = greyCanvas(6, static_cast<int>(c.expected.size()));
        canvas.drawStretched(sprite, c.x, c.y, c.width, c.height, KeyUse::WithKey);
        EXPECT_EQ(rows(canvas, legend), c.expected)
            << c.x << "," << c.y << " " << c.width << "x" << c.height;
    }

    // Shrinking skips pixels and does not average them: the centres fall on 0.5 * 4 / 2 = 1 and
    // 1.5 * 4 / 2 = 3, green and white.
    Surface wide = surfaceOf({"rgbw"}, colours);
    Surface canvas = greyCanvas(2, 1);
    canvas.drawStretched(wide, 0, 0, 2, 1, KeyUse::WithKey);
    EXPECT_EQ(rows(canvas, legend)[0], "gw");
}

TEST(SurfaceTest, StretchedDrawHonoursTheKeyOnlyWhenAsked) {
    Surface sprite = surfaceOf({"kr", "tr"}, colours);
    sprite.setPixel(1, 1, 0x80FF0000); // half transparent red
    sprite.setColourKey(0xFF000000);

    // Both left pixels stay grey for different reasons: the upper one matches the key, the lower
    // one is transparent.
    Surface keyed = greyCanvas(2, 2);
    keyed.drawStretched(sprite, 0, 0, 2, 2, KeyUse::WithKey);
    EXPECT_EQ(keyed.pixel(0, 0), grey);
    EXPECT_EQ(keyed.pixel(0, 1), grey);

    // Opaque: every pixel replaces the canvas, as it shows over black.
    Surface opaque = greyCanvas(2, 2);
    // `KeyUse::Opaque` ignores the key, so the key-coloured pixel arrives as black. Transparent
    // becomes opaque black, and red at alpha 0x80 becomes 255 * 128 / 255 = 128, or 0x80, with
    // full alpha.
    opaque.drawStretched(sprite, 0, 0, 2, 2, KeyUse::Opaque);
    EXPECT_EQ(opaque.pixel(0, 0), black);
    EXPECT_EQ(opaque.pixel(1, 0), red);
    EXPECT_EQ(opaque.pixel(0, 1), black);
    EXPECT_EQ(opaque.pixel(1, 1), 0xFF800000u);
}

TEST(SurfaceTest, FarAndHugeGeometryIsClippedWithoutCrashing) {
    const Surface sprite = surfaceOf({"rg", "bw"}, colours);
    Surface canvas = greyCanvas(8, 8);
    // Every pair is used as position, size and end point. INT_MIN cannot be negated in int, and
    // sums or differences such as INT_MAX - INT_MIN do not fit either, so clipping has to cope
    // without overflowing.
    const int extremes[] = {INT_MIN, -100000, -1, 0, 1, 7, 100000, INT_MAX};
    for (int a : extremes)
        for (int b : extremes) {
            canvas.drawStretched(sprite, a, b, b, a, KeyUse::WithKey);
            canvas.drawStretched(sprite, 0, 0, a, b, KeyUse::Opaque);
            canvas.draw(sprite, a, b);
            canvas.drawBlended(sprite, a, b, 100);
            canvas.drawRotated(sprite, a, b, 1.0f, 3.0f);
            canvas.drawLine(a, b, b, a, red);
            canvas.drawRectangle(a, a, b, b, red);
            // The radius is kept positive, with 3 in place of zero and negative values, so this
            // loop does not exercise those radii.
            canvas.fillCircle(a, b, b > 0 ? b : 3, red);
        }
    // A scale of 1e30 gives a finite size far beyond int, and converting such a float to int is
    // undefined in C++. Infinity and NaN also break ordinary range comparisons.
    canvas.drawRotated(sprite, 4, 4, 0.5f, 1e30f);
    canvas.drawRotated(sprite, 4, 4, 0.5f, INFINITY);
    canvas.drawRotated(sprite, 4, 4, NAN, 1.0f);
    canvas.draw(canvas, 1, 1); // onto itself
    // No pixel is compared: reaching this point without a crash is the whole result.
    SUCCEED();
}

TEST(SurfaceTest, BlendedDrawMixesByTheTransparencyValue) {
    const Surface sprite = surfaceOf({"r"}, colours);
    struct Case {
        int transparency;
        Argb expected; // over opaque blue
    };
    // The value is the share of the destination, and the source gets 255 minus it: at 254 red
    // keeps 1 and blue 254, at 10 red keeps 245 (0xF5). The ends do not continue this line: 255,
    // like 0 and below, draws the source at full strength, and 256 draws nothing.
    const Case cases[] = {
        {128, 0xFF7F0080}, // red (255 * 127 + 127) / 255, blue (255 * 128 + 127) / 255
        {0, red},          {255, red},       {-5, red},
        {254, 0xFF0100FE}, {10, 0xFFF5000A}, {256, blue}, // beyond the range: not drawn
    };
    for (const Case& c : cases) {
        Surface canvas(1, 1);
        canvas.fill(blue);
        canvas.drawBlended(sprite, 0, 0, c.transparency);
        EXPECT_EQ(canvas.pixel(0, 0), c.expected) << c.transparency;
    }

    Surface keyed = surfaceOf({"rg"}, colours);
    keyed.setColourKey(green);
    Surface canvas = greyCanvas(2, 1);
    canvas.drawBlended(keyed, 0, 0, 128);
    EXPECT_EQ(canvas.pixel(1, 0), grey) << "the key holds in a blended draw";
}

TEST(SurfaceTest, QuarterTurnAtScaleOneMovesEveryPixelExactly) {
    // 4 x 2 turned clockwise about its centre, put at (10, 10): source pixel
    // (sx, sy) lands on (10 - sy, 8 + sx).
    Surface sprite(4, 2);
    // The pixels are numbered 1 to 8 in the blue byte, so a swapped or repeated pixel is told
    // apart from a correct one.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            sprite.setPixel(x, y, 0xFF000000u | static_cast<Argb>(y * 4 + x + 1));
    Surface canvas = greyCanvas(20, 20);
    // The float is only close to a quarter turn, yet every pixel must land as if it were exact.
    canvas.drawRotated(sprite, 10, 10, static_cast<float>(M_PI / 2), 1.0f);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) {
            Argb expected = grey;
            // The inverse of the mapping above: canvas (9, 11) gives sx = 3, sy = 1, the pixel
            // numbered 8. The loop visits the whole canvas, so stray pixels outside the turned
            // picture fail as well.
            const int sx = y - 8, sy = 10 - x;
            if (sx >= 0 && sx < 4 && sy >= 0 && sy < 2)
                expected = 0xFF000000u | static_cast<Argb>(sy * 4 + sx + 1);
            EXPECT_EQ(canvas.pixel(x, y), expected) << x << "," << y;
        }
}

TEST(SurfaceTest, RotationScalesAboutTheCentreAndHonoursTheKey) {
    Surface sprite = surfaceOf({"rg", "bk"}, colours);
    // Key 0 leaves out the opaque black pixel, whose 2 x 2 block therefore stays grey at the lower
    // right.
    sprite.setColourKey(0);
    Surface canvas = greyCanvas(8, 8);
    canvas.drawRotated(sprite, 4, 4, 0.0f, 2.0f);
    EXPECT_EQ(rows(canvas, legend), (std::vector<std::string>{
                                        "........",
                                        "........",
                                        "..rrgg..",
                                        "..rrgg..",
                                        "..bb....",
                                        "..bb....",
                                        "........",
                                        "........",
                                    }));
    // A negative scale mirrors both axes through the centre, which equals half a turn: the 2 x 2
    // picture covers (3, 3) to (4, 4) with its corners exchanged.
    Surface halfTurn = greyCanvas(8, 8);
    halfTurn.drawRotated(sprite, 4, 4, 0.0f, -1.0f);
    EXPECT_EQ(halfTurn.pixel(3, 3), grey); // the key pixel, now at the top left
    EXPECT_EQ(halfTurn.pixel(4, 3), blue);
    EXPECT_EQ(halfTurn.pixel(3, 4), green);
    EXPECT_EQ(halfTurn.pixel(4, 4), red);
}

TEST(SurfaceTest, CanvasFrameLinesAndHandleCirclesLandOnTheirPixels) {
    // The frame of a 6 x 4 text box, drawn as rectangles with two corners
    // that share a coordinate.
    Surface box = greyCanvas(8, 6);
    const int w = 6, h = 4;
    const Argb frame = 0x80E000; // given without alpha, drawn opaque
    // With both y equal the rectangle collapses to a line one pixel thick. Both ends count, so x
    // from 1 to 7 gives seven pixels, one more than w.
    box.drawRectangle(1, 1, w + 1, 1, frame);
    box.drawRectangle(1, 1, 1, h + 1, frame);
    box.drawRectangle(1, h - 1, w, h - 1, frame);
    box.drawRectangle(w - 1, 1, w - 1, h, frame);
    // The frame colour has no letter in `legend`, so this call brings its own map, with the full
    // alpha that the drawing adds.
    EXPECT_EQ(rows(box, {{grey, '.'}, {0xFF80E000, '#'}}), (std::vector<std::string>{
                                                               "........",
                                                               ".#######",
                                                               ".#...#..",
                                                               ".######.",
                                                               ".#...#..",
                                                               ".#......",
                                                           }));

    Surface handle = greyCanvas(11, 11);
    // A pixel belongs to the circle when dx * dx + dy * dy is at most 16: (3, 2) gives 13 and is
    // inside, (4, 1) gives 17 and is outside. The width is 2 * 4 + 1 = 9. White is again given
    // without alpha.
    handle.fillCircle(5, 5, 4, 0xFFFFFF);
    EXPECT_EQ(rows(handle, legend), (std::vector<std::string>{
                                        "...........",
                                        ".....w.....",
                                        "...wwwww...",
                                        "..wwwwwww..",
                                        "..wwwwwww..",
                                        ".wwwwwwwww.",
                                        "..wwwwwww..",
                                        "..wwwwwww..",
                                        "...wwwww...",
                                        ".....w.....",
                                        "...........",
                                    }));
}

TEST(SurfaceTest, RectangleOutlineAndSlantedLineIncludeBothEnds) {
    Surface canvas = greyCanvas(6, 5);
    canvas.drawRectangle(4, 3, 1, 0, red); // corners in either order
    // The height falls by 2 over 5 columns and is rounded to the nearest row: 4, 3.6, 3.2, 2.8,
    // 2.4, 2 become 4, 4, 3, 3, 2, 2. Drawn second, the line covers the red outline where they
    // cross.
    canvas.drawLine(0, 4, 5, 2, blue);
    EXPECT_EQ(rows(canvas, legend), (std::vector<std::string>{
                                        ".rrrr.",
                                        ".r..r.",
                                        ".r..bb",
                                        ".rbbr.",
                                        "bb....",
                                    }));
}

TEST(SurfaceTest, CopiesShareUntilChangedAndReadOnOtherThreads) {
    Surface original = surfaceOf({"rg"}, colours);
    Surface copy = original;
    copy.fill(blue);
    EXPECT_EQ(original.pixel(0, 0), red);
    EXPECT_EQ(copy.pixel(0, 0), blue);

    // One source drawn by several threads at once, each onto its own target,
    // while the UI thread changes a copy of it.
    Surface sprite = surfaceOf({"rgbw", "wbgr"}, colours);
    sprite.setColourKey(0x00FF00);
    // The vector gets its full size before any thread starts, so the references the threads hold
    // stay valid. Its elements are copies of one canvas, so their first draws also part shared
    // pixels on several threads at once.
    std::vector<Surface> targets(4, greyCanvas(16, 16));
    std::vector<std::thread> workers;
    for (Surface& target : targets)
        workers.emplace_back([&sprite, &target] {
            for (int i = 0; i < 200; ++i)
                target.drawStretched(sprite, i % 8, i % 5, 8, 4, KeyUse::WithKey);
        });
    // Copied and changed while the workers may still be reading `sprite`. Each write must go to
    // pixels that belong to `changed` alone.
    Surface changed = sprite;
    for (int i = 0; i < 200; ++i)
        changed.setPixel(i % 4, 0, white);
    for (std::thread& worker : workers)
        worker.join();
    // Every thread made the same draws in the same order, so a target that differs from the first
    // points to interference between threads. All are joined before this reads them.
    for (const Surface& target : targets)
        EXPECT_EQ(rows(target, legend), rows(targets[0], legend));
    EXPECT_EQ(sprite.pixel(0, 0), red);
}

// Inside the clip every draw gives the pixels it gives without one; outside
// nothing changes. The clip cuts each draw at all four sides.
TEST(SurfaceTest, AClipKeepsEveryDrawInsideItAndExactThere) {
    // Called before the cases because one of them sets a font and draws text.
    platform::gfx::ensureTextRuntime();
    Surface sprite = surfaceOf({"rgbw.", "wbgrk", "kkrgb"}, colours);
    sprite.setColourKey(0x00FF00);
    Surface halfAlpha(6, 5);
    halfAlpha.fill(0x80FF0000);
    // Each `draw` runs once without and once with the clip, so it must do the same both times. The
    // coordinates reach past the canvas or the clip on purpose.
    const struct {
        const char* what;
        std::function<void(Surface&)> draw;
    } cases[] = {
        {"fill", [](Surface& s) { s.fill(0x00000000); }},
        {"fill area", [](Surface& s) { s.fillArea(-4, 4, 19, 30, red); }},
        {"set pixels",
         [](Surface& s) {
             // Runs on to x = 19 on a canvas 17 wide, so the clip and the surface's own edge are
             // both crossed.
             for (int i = 0; i < 20; ++i)
                 s.setPixel(i, i / 2, red);
         }},
        {"keyed draw",
         [&](Surface& s) {
             for (int i = 0; i < 6; ++i)
                 s.draw(sprite, i * 3 - 2, i * 2 - 1);
         }},
        {"blended draw", [&](Surface& s) { s.drawBlended(halfAlpha, 1, 3, 100); }},
        {"mirrored stretch",
         [&](Surface& s) { s.drawStretched(sprite, 17, 14, -15, -11, KeyUse::WithKey); }},
        {"opaque stretch",
         [&](Surface& s) { s.drawStretched(halfAlpha, 2, 1, 13, 9, KeyUse::Opaque); }},
        {"rotation", [&](Surface& s) { s.drawRotated(sprite, 8, 7, 0.7f, 3.5f); }},
        {"lines",
         [](Surface& s) {
             s.drawLine(-3, 2, 19, 11, white);
             s.drawLine(4, -100, 4, 100, white);
             // Ten million columns long and near row 6 where it crosses the canvas. Cutting it to
             // the clip must keep the slope of the original ends, or the pixels inside would
             // shift.
             s.drawLine(-5000000, 9, 5000000, 3, white);
         }},
        {"rectangle", [](Surface& s) { s.drawRectangle(1, 1, 14, 12, white); }},
        {"circle", [](Surface& s) { s.fillCircle(8, 6, 6, blue); }},
        {"text",
         [](Surface& s) {
             s.setFont("", 6, 14);
             s.drawText("Ab9", 1, -1, white);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Surface whole = greyCanvas(17, 13);
        c.draw(whole);
        Surface clipped = greyCanvas(17, 13);
        // Given as x, y, width and height: columns 3 to 11 and rows 2 to 8.
        clipped.setClip(3, 2, 9, 7);
        c.draw(clipped);
        for (int y = 0; y < 13; ++y)
            for (int x = 0; x < 17; ++x) {
                const bool inside = x >= 3 && x < 12 && y >= 2 && y < 9;
                // One comparison checks both promises: inside, the same pixel as the unclipped
                // draw; outside, the grey from before the clip was set.
                ASSERT_EQ(clipped.pixel(x, y), inside ? whole.pixel(x, y) : grey) << x << ", " << y;
            }
    }
    // Cut to the surface, and gone when the surface is made anew.
    Surface surface = greyCanvas(4, 4);
    // Of this oversized rectangle only columns 0-3 and rows 2-3 lie on the surface, so the fill
    // colours just the lower half.
    surface.setClip(-10, 2, 100, 100);
    surface.fill(red);
    EXPECT_EQ(rows(surface, legend), (std::vector<std::string>{"....", "....", "rrrr", "rrrr"}));
    // The size is the same as before, so the clip has to go even when the dimensions do not
    // change.
    surface.makeOffscreen(4, 4);
    surface.fill(red);
    EXPECT_EQ(surface.pixel(0, 0), red);
}

} // namespace
