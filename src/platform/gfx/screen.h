// A screen: a back buffer of a fixed size (2000 x 2000 in both programs,
// whatever the size of the control that shows it) and present, which hands
// the part of the back buffer that the control shows to the presenter that
// the integrating code binds (a picture box's showFrame).
//
// Threads: draw into backBuffer() and present() from one thread at a time;
// the caller serialises them (a frame drawn on a worker is presented by the
// UI thread only after the worker is done). The presenter runs on the thread
// that calls present().
#pragma once

#include "platform/gfx/surface.h"

#include <functional>
#include <memory>
#include <vector>

namespace platform::gfx {

// One presented frame: ARGB32 pixels (0xAARRGGBB, every alpha 0xFF: what was
// left transparent shows black), `stride` bytes from one row to the next.
// The pixels stay valid and unchanged as long as a copy of `owner` is held,
// so a control may keep the frame without copying the pixels.
struct FrameView {
    const Argb* pixels = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;
    std::shared_ptr<const void> owner;
};

class Screen {
  public:
    using Presenter = std::function<void(const FrameView&)>;

    Screen(int width, int height);

    // The back buffer as a surface, to draw into.
    Surface& backBuffer() { return backBuffer_; }
    const Surface& backBuffer() const { return backBuffer_; }

    void setPresenter(Presenter presenter) { presenter_ = std::move(presenter); }

    // Hands the top-left controlWidth x controlHeight of the back buffer (cut
    // to the back buffer) to the presenter; nothing when there is none or
    // the part is empty. A control that shows only part of itself passes
    // the right and bottom edges of what it shows: the frame stops there.
    void present(int controlWidth, int controlHeight);

  private:
    Surface backBuffer_;
    Presenter presenter_;
    std::shared_ptr<std::vector<Argb>> frames_[2];
    int replaced_ = 0; // the buffer given up last when both were held
};

} // namespace platform::gfx
