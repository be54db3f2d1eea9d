// Surfaces of 32-bit ARGB pixels and everything that draws on them: fill,
// colour key, plain, stretched, blended and rotated draws, lines, rectangles,
// filled circles and text.
//
// Colours are 0xAARRGGBB. How the alpha byte counts:
// - fill() stores the colour exactly as given, so 0x00000000 is transparent
//   black ("empty") and 0xFF000000 opaque black.
// - Lines, rectangles, circles and text ignore the alpha byte and draw the
//   colour opaque, so 0x80E000 and 0xFFFFFF are visible colours.
// - The colour key compares red, green and blue only: with the key 0, both
//   0x00000000 and 0xFF000000 pixels are left out.
// - Every draw of one surface onto another, except the opaque stretched draw,
//   puts the source over the destination by its per-pixel alpha (transparent
//   pixels of a new off-screen surface leave the destination as it is).
//
// Geometry is in pixels with (0, 0) at the top left; whatever falls outside
// the destination is clipped. No size or coordinate makes a draw fail or read
// out of range.
//
// Threads: a surface holds no hidden shared mutable state. Any number of
// threads may read one surface at once (draw it onto others, query it,
// present it); a thread that changes a surface (load, fill, set the key or
// font, draw onto it) must be the only one using that surface meanwhile: the
// caller serialises. Copies share their pixels until one of them is changed,
// so a copy may be changed on one thread while another reads the original.
// Loading goes through the picture cache (picture_cache.h), which is locked.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform::gfx {

using Argb = std::uint32_t;

namespace detail {
// Pixel storage that comes zeroed from the system: a large block is fresh
// pages, which take no memory until written, so a big surface that is drawn
// only in part keeps only that part resident. Making the elements (to 0)
// writes nothing; copies and fills with a colour write as usual.
void* zeroedBlock(std::size_t bytes);
void freeZeroedBlock(void* block, std::size_t bytes);

template <typename T>
struct ZeroedAllocator {
    using value_type = T;
    ZeroedAllocator() = default;
    template <typename U>
    ZeroedAllocator(const ZeroedAllocator<U>&) {}
    T* allocate(std::size_t n) { return static_cast<T*>(zeroedBlock(n * sizeof(T))); }
    void deallocate(T* block, std::size_t n) { freeZeroedBlock(block, n * sizeof(T)); }
    // Value-initialised elements are the zeroes the block holds already.
    template <typename U>
    void construct(U*) noexcept {}
    template <typename U, typename... Arguments>
    void construct(U* at, Arguments&&... arguments) {
        ::new (static_cast<void*>(at)) U(std::forward<Arguments>(arguments)...);
    }
    template <typename U>
    bool operator==(const ZeroedAllocator<U>&) const {
        return true;
    }
};
} // namespace detail

// The system's colours are blue-green-red integers (red is 0x0000FF); the
// library's are ARGB. Swaps red and blue and keeps the top byte.
constexpr Argb argbFromSystemColour(std::uint32_t blueGreenRed) {
    return (blueGreenRed & 0xFF00FF00u) | ((blueGreenRed & 0xFFu) << 16) |
           ((blueGreenRed >> 16) & 0xFFu);
}

// Whether a stretched draw honours the source's colour key.
enum class KeyUse {
    WithKey, // key pixels left out, the rest put over by alpha
    Opaque,  // every pixel replaces the destination, as if over opaque black
};

class Surface {
  public:
    // The largest surface made: requests beyond it leave an empty surface.
    static constexpr int maximumSide = 32768;
    static constexpr std::int64_t maximumPixels = 64LL * 1024 * 1024;

    Surface() = default; // empty, 0 x 0
    Surface(int width, int height);

    // Becomes a new off-screen surface of width x height, every pixel
    // 0x00000000, without colour key; a size of 0 or below gives an empty one.
    void makeOffscreen(int width, int height);

    // Loads a picture file (BMP, PNG, JPEG, GIF and whatever else the
    // installed image readers take) given as a system path (GBK, "\" or "/").
    // A missing or unreadable file leaves an empty surface and returns false;
    // that is no error. The colour key is cleared either way; the font stays.
    bool load(std::string_view systemPath);

    // Becomes the picture that `picture` holds, as load() of the file that
    // `picture` was loaded from leaves it: the pixels shared, the colour key
    // and the clip cleared, this surface's font kept.
    void takePicture(const Surface& picture);

    int width() const { return width_; }
    int height() const { return height_; }
    bool isEmpty() const { return width_ == 0 || height_ == 0; }

    // The pixels row after row, width() to a row; null when empty.
    const Argb* pixels() const { return pixels_ ? pixels_->data() : nullptr; }
    // 0 outside the surface.
    Argb pixel(int x, int y) const;
    void setPixel(int x, int y, Argb colour);

    void fill(Argb colour);
    // Every pixel of the width x height rectangle at (x, y), cut to the
    // surface, set to `colour` as it is (not blended).
    void fillArea(int x, int y, int width, int height, Argb colour);

    // Every draw, fill and setPixel changes only the pixels inside the clip
    // rectangle, which is the whole surface unless set. Inside it a draw
    // gives exactly the pixels it gives without the clip. setClip cuts the
    // rectangle to the surface; loading or making the surface anew clears it.
    void setClip(int x, int y, int width, int height);
    void clearClip();

    void setColourKey(Argb colour);
    void clearColourKey();
    bool hasColourKey() const { return hasKey_; }
    Argb colourKey() const { return key_; }

    // `source` with its top-left corner at (x, y), unstretched, without its
    // key pixels when it has a key. (Drawn opaque and unstretched: use
    // drawStretched with the source's own size and KeyUse::Opaque.)
    void draw(const Surface& source, int x, int y);

    // `source` stretched (nearest pixel) into the rectangle of width x height
    // at (x, y). A negative width or height mirrors the picture on that axis
    // and spans from x + width to x (or y + height to y); 0 draws nothing.
    void drawStretched(const Surface& source, int x, int y, int width, int height, KeyUse keyUse);

    // `source` unstretched at (x, y), honouring its key, blended by a
    // transparency value: 0 and 255 (and anything below 0) draw opaque, 1 to
    // 254 let the destination show through by transparency / 255, a higher
    // value more transparent; above 255 draws nothing.
    void drawBlended(const Surface& source, int x, int y, int transparency);

    // `source` turned about its centre by `angle` radians (clockwise on the
    // screen for a positive angle), scaled by `scale`, its centre put on
    // (centreX, centreY); honours its key. A scale of 0, or one that is not a
    // finite number, draws nothing; a negative one turns the picture half round.
    void drawRotated(const Surface& source, int centreX, int centreY, float angle, float scale);

    // A line from (x1, y1) to (x2, y2), both end points included.
    void drawLine(int x1, int y1, int x2, int y2, Argb colour);
    // The outline of the rectangle with the two corners given, both included;
    // two corners that share a coordinate give a line.
    void drawRectangle(int x1, int y1, int x2, int y2, Argb colour);
    // Every pixel whose distance from (centreX, centreY) is at most radius.
    void fillCircle(int centreX, int centreY, int radius, Argb colour);

    // The font of later drawText calls. `name` is GBK; names of fonts that
    // are not installed ("微软雅黑", "宋体", or any other text) are mapped
    // through fontconfig to an installed font that has Chinese glyphs.
    // The two size values are the character cell:
    // - charWidth: the width of a half-width (single-byte) character; a
    //   full-width (two-byte GBK) character is 2 x charWidth wide;
    // - lineHeight: the height of a text line (ascent plus descent).
    // The glyphs are scaled uniformly to the largest size that fits both, so
    // a text of L bytes stays within about L x charWidth by lineHeight.
    // A value of 0 or below lets the other decide; both so gives 12 pixels.
    void setFont(std::string_view name, int charWidth, int lineHeight);

    // Draws one line of GBK text with the top left of its line box at
    // (x, y), in `colour`, drawn opaque. Glyphs are not smoothed: every pixel
    // they touch is exactly the colour, so a colour key leaves no fringe.
    void drawText(std::string_view text, int x, int y, Argb colour);

    // The pixel width of a GBK text in the current font, for callers that lay
    // out text.
    int textWidth(std::string_view text) const;

  private:
    friend class SurfaceAccess;
    // Where the pixels of each row that are not the colour key lie, for an
    // opaque picture drawn with a key (surface.cpp).
    struct KeyRuns;
    // The pixels: never resized, so an element is made only in storage fresh
    // from the allocator. A buffer drawn with a key more than once remembers
    // its key runs until it is written; a copy of a buffer starts without.
    class Pixels : public std::vector<Argb, detail::ZeroedAllocator<Argb>> {
      public:
        using Base = std::vector<Argb, detail::ZeroedAllocator<Argb>>;
        using Base::Base;
        Pixels(const Pixels& other) : Base(other) {}
        Pixels& operator=(const Pixels&) = delete;
        ~Pixels();
        // Drops the key runs; only for the buffer's one owner.
        void forgetRuns();

        mutable std::atomic<const KeyRuns*> runs{nullptr};
        mutable std::atomic<int> keyedDraws{0};
    };

    static const KeyRuns* keyRunsOf(const Pixels& pixels, int width, int height, Argb key);
    Argb* writablePixels(); // unshares the pixels first
    void adopt(std::shared_ptr<const Pixels> pixels, int width, int height, bool opaque);

    std::shared_ptr<const Pixels> pixels_;
    int width_ = 0;
    int height_ = 0;
    bool hasKey_ = false;
    Argb key_ = 0;
    // Every pixel's alpha is 0xFF (false when not known): such a source is
    // copied, not blended. Draws onto an opaque surface keep it opaque.
    bool opaque_ = false;
    // The pixels are as a new off-screen surface got them (all 0x00000000)
    // and were never handed out for writing: emptying them changes nothing.
    bool untouched_ = false;
    // The clip rectangle, [left, right) x [top, bottom).
    int clipLeft_ = 0;
    int clipTop_ = 0;
    int clipRight_ = 0;
    int clipBottom_ = 0;
    std::string fontName_; // GBK, as given
    int fontCharWidth_ = 0;
    int fontLineHeight_ = 0;
};

} // namespace platform::gfx
