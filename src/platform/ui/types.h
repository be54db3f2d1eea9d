// Small value types of the form run time: geometry, colours, pointer shapes,
// font styles, key modifiers and the message-box values the programs pass.
#pragma once

#include <cstdint>
#include <memory>

namespace platform::ui {

struct Point {
    int x = 0;
    int y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
    int width = 0;
    int height = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool contains(Point p) const {
        return p.x >= left && p.y >= top && p.x < left + width && p.y < top + height;
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

// A colour as the programs write it: 0x00BBGGRR (red is 255, blue 255 << 16).
using Colour = std::int32_t;
// The colour a control has until the program gives it one: the desktop's own.
inline constexpr Colour kDefaultColour = -1;
inline constexpr int redOf(Colour c) {
    return c & 0xFF;
}
inline constexpr int greenOf(Colour c) {
    return (c >> 8) & 0xFF;
}
inline constexpr int blueOf(Colour c) {
    return (c >> 16) & 0xFF;
}
inline constexpr Colour colourFromRgb(int r, int g, int b) {
    return (b << 16) | (g << 8) | r;
}

enum class PointerShape {
    standard,
    arrow,
    cross,
    ibeam,
    wait,
    hand,
    sizeAll,                // four-way arrow
    sizeNorthWestSouthEast, // diagonal "\"
    sizeNorthEastSouthWest, // diagonal "/"
    sizeWestEast,
    sizeNorthSouth,
    forbidden,
    hidden,
};

// Font style bits, combined.
enum FontStyle : int {
    fontRegular = 0,
    fontBold = 1,
    fontItalic = 2,
    fontUnderline = 4,
    fontStrikeOut = 8
};

// Modifier bits of key and mouse events and of hot keys.
enum Modifier : int { noModifier = 0, shiftKey = 1, controlKey = 2, altKey = 4 };

// Windows virtual-key codes that the programs test.
namespace keys {
inline constexpr int backspace = 8, tab = 9, enter = 13, shift = 16, control = 17, alt = 18,
                     pause = 19, capsLock = 20, escape = 27, space = 32, pageUp = 33, pageDown = 34,
                     end = 35, home = 36, left = 37, up = 38, right = 39, down = 40, insert = 45,
                     del = 46, digit0 = 48, letterA = 65, numpad0 = 96, multiply = 106, add = 107,
                     subtract = 109, decimal = 110, divide = 111, f1 = 112, numLock = 144,
                     scrollLock = 145, semicolon = 186, plus = 187, comma = 188, minus = 189,
                     period = 190, slash = 191, backquote = 192, openBracket = 219, backslash = 220,
                     closeBracket = 221, quote = 222;
} // namespace keys

// Message-box flag values (buttons in the low four bits, icon above) and
// the buttons a box returns, as the programs pass and test them.
namespace message_box {
inline constexpr int ok = 0, okCancel = 1, abortRetryIgnore = 2, yesNoCancel = 3, yesNo = 4,
                     retryCancel = 5;
inline constexpr int iconError = 16, iconQuestion = 32, iconWarning = 48, iconInformation = 64;
inline constexpr int pressedOk = 1, pressedCancel = 2, pressedAbort = 3, pressedRetry = 4,
                     pressedIgnore = 5, pressedYes = 6, pressedNo = 7;
// The button a box answers with when it is simply confirmed: its first one.
int firstButton(int flags);
} // namespace message_box

// A picture of 32-bit ARGB pixels (0xAARRGGBB in memory order of a uint32),
// shown by a window or a picture box. `stride` counts bytes per row. The
// pixels belong to `owner` when it is set, so a frame can share the buffer
// of a drawing surface instead of copying it.
struct PixelFrame {
    int width = 0;
    int height = 0;
    int stride = 0;
    const std::uint32_t* pixels = nullptr;
    std::shared_ptr<const void> owner;

    bool empty() const { return width <= 0 || height <= 0 || pixels == nullptr; }
    std::uint32_t pixel(int x, int y) const {
        return reinterpret_cast<const std::uint32_t*>(
            reinterpret_cast<const unsigned char*>(pixels) +
            static_cast<std::ptrdiff_t>(y) * stride)[x];
    }
    // A frame that owns a copy of the given pixels.
    static PixelFrame copyOf(int width, int height, int stride, const std::uint32_t* pixels);
};

} // namespace platform::ui
