// The draws that go several pixels at a time, against what they mean pixel
// by pixel, over widths that leave every kind of tail, cuts at each edge,
// the key colour with any alpha byte, and alpha 0, 255 and between.
#include "platform/gfx/screen.h"
#include "platform/gfx/surface.h"
#include "platform/gfx/surface_access.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using platform::gfx::Argb;
using platform::gfx::FrameView;
using platform::gfx::Screen;
using platform::gfx::Surface;

// The alpha byte is 0 here; matching looks at the low 24 bits, so 0xFFFF00FF and 0x80FF00FF are
// key pixels too.
constexpr Argb keyColour = 0x00FF00FF;

// Pixels from a small set that holds the key (with alpha 0xFF and 0x00 and
// between), black, white and colours of alpha 0, 255 and between.
Argb pixelFor(unsigned& state, bool opaque) {
    // 0xFFFF00FE is one step of blue away from the key, so a compare that is not exact shows up as
    // a difference.
    static const Argb opaqueOnes[] = {0xFFFF00FF, 0xFF000000, 0xFFFFFFFF, 0xFF123456,
                                      0xFFFF00FE, 0xFF7F80FF, 0xFF00FF00};
    static const Argb anyAlpha[] = {0x00FF00FF, 0x80FF00FF, 0x00000000, 0x01020304,
                                    0x7F336699, 0xFE00FF00, 0x80FFFFFF};
    // A linear congruential step on unsigned, where wrapping is well defined. The state is a
    // reference, so successive calls walk one repeatable sequence.
    state = state * 1103515245u + 12345u;
    const unsigned pick = (state >> 16) % 10;
    // With `opaque` unset, picks 0 to 6 give an opaque pixel and 7 to 9 one from the other table,
    // so about three in ten come from there. With it set, 7 to 9 fold back onto the first three
    // opaque colours.
    if (opaque || pick < 7)
        return opaqueOnes[pick % 7];
    return anyAlpha[(state >> 8) % 7];
}

// The seed is taken by value, so equal arguments give equal pictures and a failing case can be
// repeated.
Surface surfaceOf(int width, int height, unsigned seed, bool opaque) {
    Surface surface(width, height);
    surface.fill(opaque ? 0xFF000000 : 0x00000000);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            surface.setPixel(x, y, pixelFor(seed, opaque));
    return surface;
}

// drawBlended as the header describes it.
Surface drawnPixelByPixel(Surface target, const Surface& source, int x, int y, int transparency) {
    // The target came in by value, so this returns an unchanged copy and the caller's surface is
    // not touched below either.
    if (transparency > 255)
        return target;
    // Transparency 0, below 0 and 255 mean full opacity; from 1 to 254 the opacity falls from 254
    // to 1. The jump at 255 is why the cases include 254 as well as 255.
    const unsigned opacity = transparency <= 0 || transparency == 255
                                 ? 255u
                                 : 255u - static_cast<unsigned>(transparency);
    for (int sy = 0; sy < source.height(); ++sy)
        for (int sx = 0; sx < source.width(); ++sx) {
            const int tx = x + sx, ty = y + sy;
            if (tx < 0 || ty < 0 || tx >= target.width() || ty >= target.height())
                continue;
            const Argb pixel = source.pixel(sx, sy);
            // The masked pixel can match only when colourKey() has a zero alpha byte, although the
            // test sets the key with alpha 0xFF.
            if (source.hasColourKey() && (pixel & 0xFFFFFF) == source.colourKey())
                continue;
            // Adding 127 rounds to the nearest value: pixel alpha 128 at opacity 127 gives (16256
            // + 127) / 255 = 64, where plain division would give 63.
            const unsigned alpha = ((pixel >> 24) * opacity + 127) / 255;
            target.setPixel(tx, ty, platform::gfx::blendOver(pixel, alpha, target.pixel(tx, ty)));
        }
    return target;
}

// One draw to compare; `what` names it in the trace of a failure.
struct DrawCase {
    const char* what;
    int width, height; // of the source
    int x, y;
    bool keyed;
    bool opaque; // every source pixel of alpha 0xFF
    int transparency;
};

TEST(PixelRowsTest, DrawsGiveThePixelsOfThePlainLoop) {
    constexpr int targetWidth = 37, targetHeight = 23;
    // The cuts follow from the 37 x 23 target: x = 31 leaves 6 of 13 columns, y = 21 leaves 2 of 6
    // rows, and 45 x 30 at (-3, -4) overhangs on four sides while covering the whole target.
    const DrawCase cases[] = {
        {"one pixel", 1, 1, 5, 5, true, true, 0},
        {"three wide", 3, 2, 4, 3, true, true, 0},
        {"four wide", 4, 3, 1, 1, true, true, 0},
        {"five wide", 5, 3, 2, 2, true, true, 0},
        {"seven wide", 7, 4, 9, 1, true, true, 0},
        {"eight wide", 8, 4, 0, 0, true, true, 0},
        {"nine wide", 9, 5, 3, 7, true, true, 0},
        {"fifteen wide", 15, 3, 11, 2, true, true, 0},
        {"seventeen wide", 17, 3, 6, 9, true, true, 0},
        {"thirty-three wide", 33, 6, 2, 4, true, true, 0},
        {"cut at the left", 13, 6, -5, 4, true, true, 0},
        {"cut at the right", 13, 6, targetWidth - 6, 4, true, true, 0},
        {"cut at the top", 13, 6, 4, -3, true, true, 0},
        {"cut at the bottom", 13, 6, 4, targetHeight - 2, true, true, 0},
        {"cut at all four edges", 45, 30, -3, -4, true, true, 0},
        {"wholly outside", 9, 9, targetWidth, 0, true, true, 0},
        {"opaque without key", 19, 5, 3, 3, false, true, 0},
        {"opaque, transparency 255 draws opaque", 19, 5, 3, 3, true, true, 255},
        {"opaque, half transparent", 11, 5, 3, 3, true, true, 128},
        {"alpha 0 to 255, keyed", 21, 7, 2, 2, true, false, 0},
        {"alpha 0 to 255, no key", 21, 7, -2, 19, false, false, 0},
        {"alpha 0 to 255, transparency 1", 10, 7, 30, 2, true, false, 1},
        {"alpha 0 to 255, transparency 254", 10, 7, 30, 2, true, false, 254},
        {"transparency below 0 draws opaque", 9, 3, 1, 1, true, true, -7},
        {"transparency above 255 draws nothing", 9, 3, 1, 1, true, true, 256},
    };
    for (const DrawCase& c : cases) {
        // The second kind of target has pixels of alpha below 255 underneath, so the blend must
        // also get the resulting alpha byte right.
        for (const bool opaqueTarget : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (opaqueTarget ? ", opaque target" : ", any target"));
            Surface source = surfaceOf(c.width, c.height, 7, c.opaque);
            if (c.keyed)
                source.setColourKey(0xFF000000u | keyColour); // the key's alpha byte is ignored
            const Surface target = surfaceOf(targetWidth, targetHeight, 99, opaqueTarget);
            // Both results start from the same target, so a difference can come only from the draw
            // itself.
            Surface drawn = target;
            drawn.drawBlended(source, c.x, c.y, c.transparency);
            const Surface expected = drawnPixelByPixel(target, source, c.x, c.y, c.transparency);
            // Differences are counted, so a broken case gives one failure and not hundreds of
            // lines.
            int differing = 0;
            for (int y = 0; y < targetHeight; ++y)
                for (int x = 0; x < targetWidth; ++x)
                    differing += drawn.pixel(x, y) != expected.pixel(x, y);
            EXPECT_EQ(differing, 0);
        }
    }
}

TEST(PixelRowsTest, FillAndPresentGiveThePixelsOfThePlainLoop) {
    // These widths lie on and beside multiples of 4, 8 and 16, so a row ends both exactly at a
    // group of pixels and a few pixels after one.
    for (const int width : {1, 2, 3, 4, 5, 7, 8, 9, 15, 16, 17, 31, 33}) {
        SCOPED_TRACE(width);
        Surface surface(width, 3);
        // The colour has alpha 0x80 and must be stored as given, neither blended nor
        // premultiplied.
        surface.fill(0x80123456);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < width; ++x)
                ASSERT_EQ(surface.pixel(x, y), 0x80123456u);

        // Opaque and transparent runs as long as the wide loops take, then
        // mixed ones.
        Screen screen(width, 4);
        Surface& back = screen.backBuffer();
        // Row 0 stays opaque, row 1 becomes wholly transparent with white colour bits, and rows 2
        // and 3 are mixed.
        back.fill(0xFF204060);
        for (int x = 0; x < width; ++x)
            back.setPixel(x, 1, 0x00FFFFFF);
        unsigned seed = 3;
        for (int y = 2; y < 4; ++y)
            for (int x = 0; x < width; ++x)
                back.setPixel(x, y, pixelFor(seed, false));
        std::vector<Argb> shown;
        // The stride counts bytes and may exceed width * 4, so the row is found through a char
        // pointer before going back to pixels.
        screen.setPresenter([&](const FrameView& frame) {
            for (int y = 0; y < frame.height; ++y)
                for (int x = 0; x < frame.width; ++x)
                    shown.push_back(reinterpret_cast<const Argb*>(
                        reinterpret_cast<const char*>(frame.pixels) + y * frame.stride)[x]);
        });
        screen.present(width, 4);
        // The presenter appends without clearing, so this size also shows that it ran exactly
        // once.
        ASSERT_EQ(shown.size(), static_cast<std::size_t>(width) * 4);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < width; ++x)
                EXPECT_EQ(shown[y * width + x], platform::gfx::overBlack(back.pixel(x, y)))
                    << x << ", " << y;
    }
}

} // namespace
