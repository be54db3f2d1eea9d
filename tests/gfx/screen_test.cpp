/*
 * Presents back buffers to a callback that records the frames, and checks their size, their pixels
 * over black, how long they stay valid, and that an empty control gets no frame.
 */
#include "platform/gfx/screen.h"

#include <gtest/gtest.h>

namespace {

using platform::gfx::Argb;
using platform::gfx::FrameView;
using platform::gfx::Screen;

TEST(ScreenTest, PresentHandsTheControlsPartOfTheBackBufferOpaque) {
    Screen screen(2000, 2000);
    ASSERT_EQ(screen.backBuffer().width(), 2000);
    screen.backBuffer().fill(0x00000000);
    screen.backBuffer().setPixel(0, 0, 0xFF112233);
    // The last pixel inside a 300 x 200 control, found below at index 199 * 300 + 299. Over black
    // its red becomes 255 * 128 / 255 = 128, or 0x80.
    screen.backBuffer().setPixel(299, 199, 0x80FF0000); // half transparent red
    screen.backBuffer().setPixel(300, 0, 0xFFFFFFFF);   // outside the control

    std::vector<Argb> shown;
    FrameView last;
    screen.setPresenter([&](const FrameView& frame) {
        last = frame;
        shown.clear();
        for (int y = 0; y < frame.height; ++y) {
            const auto* row =
                reinterpret_cast<const Argb*>(reinterpret_cast<const char*>(frame.pixels) +
                                              static_cast<std::ptrdiff_t>(y) * frame.stride);
            shown.insert(shown.end(), row, row + frame.width);
        }
    });
    // The presenter runs before present returns, so its results can be read at once.
    screen.present(300, 200);
    ASSERT_EQ(last.width, 300);
    ASSERT_EQ(last.height, 200);
    EXPECT_GE(last.stride, 300 * 4);
    EXPECT_EQ(shown[0], 0xFF112233u);
    EXPECT_EQ(shown[1], 0xFF000000u) << "transparent shows black";
    EXPECT_EQ(shown[199 * 300 + 299], 0xFF800000u);
    for (Argb pixel : shown)
        ASSERT_EQ(pixel >> 24, 0xFFu);

    // A frame that the control keeps stays as it was while later frames come.
    FrameView kept = last;
    // `kept` is a copy of the view, taken before this fill. The next present must leave the pixels
    // behind it alone, so it cannot draw into the same memory while the copy exists.
    screen.backBuffer().fill(0xFFFFFFFF);
    screen.present(300, 200);
    EXPECT_EQ(kept.pixels[0], 0xFF112233u);
    EXPECT_EQ(last.pixels[0], 0xFFFFFFFFu);

    // A control larger than the back buffer sees the whole back buffer only.
    Screen small(4, 3);
    small.setPresenter([&](const FrameView& frame) { last = frame; });
    small.present(1000, 1000);
    EXPECT_EQ(last.width, 4);
    EXPECT_EQ(last.height, 3);

    // This replaces the presenter above; a zero or negative size must not reach it.
    int calls = 0;
    small.setPresenter([&](const FrameView&) { ++calls; });
    small.present(0, 10);
    small.present(-5, -5);
    EXPECT_EQ(calls, 0);
}

} // namespace
