#include "platform/gfx/screen.h"

#include "platform/gfx/surface_access.h"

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
    // can be drawn while the control keeps this one. The buffer is reused
    // once nobody holds the frame shown before.
    if (!frame_ || frame_.use_count() > 1) {
        frame_ = std::make_shared<std::vector<Argb>>();
    } else {
        // The last holder may have let go on another thread; its reads of the
        // frame must come before the writes below.
        std::atomic_thread_fence(std::memory_order_acquire);
    }
    frame_->resize(static_cast<std::size_t>(width) * height);
    const Argb* source = backBuffer_.pixels();
    for (int row = 0; row < height; ++row) {
        const Argb* in = source + static_cast<std::size_t>(row) * backBuffer_.width();
        Argb* out = frame_->data() + static_cast<std::size_t>(row) * width;
        for (int column = 0; column < width; ++column)
            out[column] = overBlack(in[column]);
    }
    presenter_(
        FrameView{frame_->data(), width, height, static_cast<int>(width * sizeof(Argb)), frame_});
}

} // namespace platform::gfx
