#include "platform/gfx/screen.h"

#include "platform/gfx/pixel_rows.h"

#include <algorithm>
#include <atomic>

namespace platform::gfx {

Screen::Screen(int width, int height) : backBuffer_(width, height) {}

void Screen::present(int controlWidth, int controlHeight) {
    const int width = std::clamp(controlWidth, 0, backBuffer_.width());
    const int height = std::clamp(controlHeight, 0, backBuffer_.height());
    if (!presenter_ || width == 0 || height == 0)
        return;
    // A copy, so that the control never sees transparency and the next frame
    // can be drawn while the control keeps this one. Of the two buffers, one
    // nobody holds any more is reused: the control lets go of the frame shown
    // before when it takes this one.
    std::shared_ptr<std::vector<Argb>>* chosen = nullptr;
    for (std::shared_ptr<std::vector<Argb>>& frame : frames_)
        if (frame && frame.use_count() == 1)
            chosen = &frame;
    if (chosen) {
        // The last holder may have let go on another thread; its reads of the
        // frame must come before the writes below.
        std::atomic_thread_fence(std::memory_order_acquire);
    } else {
        chosen = !frames_[0] ? &frames_[0] : !frames_[1] ? &frames_[1] : &frames_[replaced_ ^= 1];
        *chosen = std::make_shared<std::vector<Argb>>();
    }
    std::vector<Argb>& frame = **chosen;
    frame.resize(static_cast<std::size_t>(width) * height);
    const Argb* source = backBuffer_.pixels();
    for (int row = 0; row < height; ++row) {
        const Argb* in = source + static_cast<std::size_t>(row) * backBuffer_.width();
        rows::overBlack(in, frame.data() + static_cast<std::size_t>(row) * width,
                        static_cast<std::size_t>(width));
    }
    presenter_(
        FrameView{frame.data(), width, height, static_cast<int>(width * sizeof(Argb)), *chosen});
}

} // namespace platform::gfx
