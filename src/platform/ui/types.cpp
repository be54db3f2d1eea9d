/*
 * Picks a message box's default answer and copies foreign pixel rows into a frame that owns them.
 */
#include "platform/ui/types.h"

#include <cstring>
#include <vector>

namespace platform::ui {

int message_box::firstButton(int flags) {
    // The mask drops the icon bits: 36 is iconQuestion plus yesNo, leaves 4 and answers
    // pressedYes.
    switch (flags & 0xF) {
    case abortRetryIgnore:
        return pressedAbort;
    case yesNoCancel:
    case yesNo:
        return pressedYes;
    case retryCancel:
        return pressedRetry;
    default:
        return pressedOk;
    }
}

PixelFrame PixelFrame::copyOf(int width, int height, int stride, const std::uint32_t* pixels) {
    PixelFrame frame;
    if (width <= 0 || height <= 0 || pixels == nullptr || stride < width * 4)
        return frame;
    auto buffer =
        std::make_shared<std::vector<std::uint32_t>>(static_cast<std::size_t>(width) * height);
    const auto* source = reinterpret_cast<const unsigned char*>(pixels);
    // Row padding is dropped: at width 3 and stride 16, 12 bytes are copied per row and the new
    // stride is 12.
    for (int y = 0; y < height; ++y)
        std::memcpy(buffer->data() + static_cast<std::size_t>(y) * width,
                    source + static_cast<std::size_t>(y) * stride,
                    static_cast<std::size_t>(width) * 4);
    frame.width = width;
    frame.height = height;
    frame.stride = width * 4;
    frame.pixels = buffer->data();
    // Moving the shared pointer leaves the pixel address valid.
    frame.owner = std::move(buffer);
    return frame;
}

} // namespace platform::ui
