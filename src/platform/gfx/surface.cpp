/*
 * Draws pixels, fills, pictures and shapes into a shared, copy-on-write buffer of 32-bit colours.
 * A drawing call first cuts its target area to the clip rectangle, then gets its memory from
 * writablePixels, which gives this surface a buffer of its own, and then writes row by row. New
 * buffers enter through adopt, which also resets clip and key, so the pixel count always matches
 * width times height. The opaque_ flag picks copying over blending, and opaque pictures drawn
 * repeatedly with a key get a cached list of their visible runs, which must be dropped before the
 * buffer is written.
 */
#include "platform/gfx/surface.h"

#include "platform/gfx/pixel_rows.h"
#include "platform/gfx/surface_access.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#if defined(__x86_64__) && defined(__SSE2__)
#include <immintrin.h>
#endif
#include <new>
#include <sys/mman.h>

namespace platform::gfx {
namespace {

// Takes the alpha byte off, since keys are compared by red, green and blue alone.
constexpr Argb rgbMask = 0x00FFFFFFu;

// Both limits apply: 32768 x 2048 is exactly maximumPixels and passes, while 32768 x 2049 fails on
// the product although each side is within maximumSide.
bool sizeAllowed(int width, int height) {
    return width > 0 && height > 0 && width <= Surface::maximumSide &&
           height <= Surface::maximumSide &&
           static_cast<std::int64_t>(width) * height <= Surface::maximumPixels;
}

// The part [first, last) of 0..extent that a span of `length` at `start` covers.
struct Span {
    int first = 0;
    int last = 0;
    bool empty() const { return first >= last; }
};

// Cuts [start, start + length) to [low, high). The sum is taken in 64 bits, so a start near the
// int limit cannot wrap. Start -3 with length 10 in 0..5 gives [0, 5); a zero or negative length,
// or no overlap, gives the empty span 0, 0.
Span clipSpan(std::int64_t start, std::int64_t length, int low, int high) {
    const std::int64_t first = std::max<std::int64_t>(start, low);
    const std::int64_t last = std::min<std::int64_t>(start + length, high);
    if (first >= last)
        return {};
    return {static_cast<int>(first), static_cast<int>(last)};
}

// The rectangle a draw may change, [left, right) x [top, bottom).
struct Clip {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    // Takes 64-bit coordinates because a line is walked through points outside the surface too.
    bool holds(std::int64_t x, std::int64_t y) const {
        return x >= left && y >= top && x < right && y < bottom;
    }
};

// Puts one source pixel on the destination: key pixels left out, the rest
// over the destination by their alpha scaled by `opacity` (0..255).
struct KeyedPut {
    bool hasKey;
    // The top byte must be 0, as setColourKey leaves it; otherwise the masked source pixel could
    // never equal it.
    Argb key;
    unsigned opacity;
    void operator()(Argb source, Argb& destination) const {
        if (hasKey && (source & rgbMask) == key)
            return;
        unsigned alpha = source >> 24;
        // Adding 127 rounds the division to the nearest value: alpha 200 at opacity 128 gives
        // (25600 + 127) / 255 = 100. At full opacity the alpha is already right and the division
        // is saved.
        if (opacity != 255)
            alpha = (alpha * opacity + 127) / 255;
        destination = blendOver(source, alpha, destination);
    }
};

// Copies the key runs of source rows [firstRow, lastRow) cut to the columns
// [low, high) of the source, row r to `out` + (r - firstRow) x `stride`. Runs
// of sprites are short: they are copied here in wide stores, the last one
// overlapping the one before, rather than through a library call.
struct RunRows {
    const std::uint32_t* rowStart;
    const std::pair<int, int>* runs;
    const Argb* in;
    int sourceWidth;
    Argb* out;
    std::size_t stride;
    int firstRow, lastRow, low, high;
};

// Forced inline so that the loops and the copy step expand inside each caller and are built for
// that caller's instruction set.
template <typename CopyRun>
__attribute__((always_inline)) inline void copyRunRows(const RunRows& r, CopyRun copyRun) {
    // Held in locals: the stores to the rows could otherwise be taken to
    // change them.
    const std::uint32_t* const rowStart = r.rowStart;
    const std::pair<int, int>* const runs = r.runs;
    const int low = r.low, high = r.high, lastRow = r.lastRow;
    const std::size_t sourceWidth = static_cast<std::size_t>(r.sourceWidth), stride = r.stride;
    const Argb* sourceLine = r.in + static_cast<std::size_t>(r.firstRow) * sourceWidth;
    Argb* line = r.out;
    // The runs of all rows lie in one array, so k is set once: after a row it stands at that row's
    // end, which is the start of the next row.
    std::uint32_t k = rowStart[r.firstRow];
    if (low == 0 && high == r.sourceWidth) {
        // Every column shows: the runs as they are.
        for (int row = r.firstRow; row < lastRow; ++row, sourceLine += sourceWidth, line += stride) {
            const std::uint32_t end = rowStart[row + 1];
            for (; k < end; ++k)
                copyRun(sourceLine + runs[k].first, line + runs[k].first,
                        static_cast<std::size_t>(runs[k].second - runs[k].first));
        }
        return;
    }
    for (int row = r.firstRow; row < lastRow; ++row, sourceLine += sourceWidth, line += stride) {
        const std::uint32_t end = rowStart[row + 1];
        for (; k < end; ++k) {
            // A run is cut at both sides: with low 4 and high 10, the run (2, 7) copies columns 4
            // to 6, while (1, 3) becomes first 4, last 3 and is skipped.
            const int first = std::max(runs[k].first, low);
            const int last = std::min(runs[k].second, high);
            if (first < last)
                copyRun(sourceLine + first, line + first, static_cast<std::size_t>(last - first));
        }
    }
}

inline void copyRunPlain(const Argb* in, Argb* out, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i)
        out[i] = in[i];
}

#if defined(__x86_64__) && defined(__SSE2__)
__attribute__((always_inline)) inline void copyRunSse2(const Argb* in, Argb* out, std::size_t count) {
    // The closing store starts at count - 4, so a run of fewer than four pixels would make it
    // write before the run, over pixels that belong to the key.
    if (count < 4)
        return copyRunPlain(in, out, count);
    std::size_t i = 0;
    for (; i + 4 <= count; i += 4)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i),
                         _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i)));
    // The leftover is covered by one more full store that ends exactly at the run's end. For 6
    // pixels the stores cover 0 to 3 and then 2 to 5; pixels 2 and 3 are written twice with the
    // same value.
    if (i < count)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + count - 4),
                         _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + count - 4)));
}

void copyRunRowsSse2(const RunRows& r) {
    copyRunRows(r, copyRunSse2);
}

__attribute__((target("avx2"), always_inline)) inline void copyRunAvx2(const Argb* in, Argb* out, std::size_t count) {
    // The same rule with eight pixels: shorter runs go to the four-pixel version, so 5 pixels
    // become stores of 0 to 3 and 1 to 4. For 11 pixels the stores here cover 0 to 7 and 3 to 10.
    if (count < 8)
        return copyRunSse2(in, out, count);
    std::size_t i = 0;
    for (; i + 8 <= count; i += 8)
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i),
                            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + i)));
    if (i < count)
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + count - 8),
                            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + count - 8)));
}

__attribute__((target("avx2"))) void copyRunRowsAvx2(const RunRows& r) {
    copyRunRows(r, copyRunAvx2);
}

void copyKeyRuns(const RunRows& r) {
    // The processor is asked once, at the first call; later calls go through the stored pointer.
    // The AVX2 version must not run where the check fails, as its instructions would be illegal
    // there.
    static void (*const chosen)(const RunRows&) =
        __builtin_cpu_supports("avx2") ? copyRunRowsAvx2 : copyRunRowsSse2;
    chosen(r);
}
#else
void copyKeyRuns(const RunRows& r) {
    copyRunRows(r, copyRunPlain);
}
#endif

// When a surface is drawn onto itself the source must not change under the
// draw: the copy shares the pixels, so the destination unshares them first.
const Surface& stableSource(const Surface& source, const Surface& destination, Surface& keep) {
    // Comparing addresses is enough: two different surfaces that share one buffer are separated by
    // writablePixels when the destination asks for its memory.
    if (&source != &destination)
        return source;
    // This copy raises the buffer's use count, so writablePixels moves the destination to a new
    // buffer and the old pixels stay readable. The caller owns keep and must hold it until the
    // draw is over.
    keep = source;
    return keep;
}

} // namespace

namespace detail {
namespace {
// Blocks from this size on are pages of their own.
constexpr std::size_t pageBlockBytes = 1 << 20;
} // namespace

void* zeroedBlock(std::size_t bytes) {
    void* block = nullptr;
    // The size alone decides where a block comes from: 512 x 512 pixels are exactly 1048576 bytes
    // and get mapped pages, one row fewer comes from calloc. Both sources hand out zeroed memory,
    // which the allocator's empty construct relies on.
    if (bytes >= pageBlockBytes) {
        block = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (block == MAP_FAILED)
            block = nullptr;
    } else {
        // calloc may answer a request for 0 bytes with null, which would be taken for lack of
        // memory below, so at least one byte is asked for.
        block = std::calloc(bytes == 0 ? 1 : bytes, 1);
    }
    if (block == nullptr)
        throw std::bad_alloc();
    return block;
}

// bytes must be the size given to zeroedBlock, because it selects munmap or free again; a
// different size could hand the block to the wrong one.
void freeZeroedBlock(void* block, std::size_t bytes) {
    if (block == nullptr)
        return;
    if (bytes >= pageBlockBytes)
        ::munmap(block, bytes);
    else
        std::free(block);
}
} // namespace detail

// For a row K A A K B K, with K the key, the runs are (1, 3) and (4, 5). rowStart has height + 1
// entries, so the last row finds its end in the same way as the others.
struct Surface::KeyRuns {
    Argb key = 0; // red, green and blue
    int width = 0;
    // Row r's runs are runs[rowStart[r]] to runs[rowStart[r + 1] - 1]: the
    // first pixel and the end of each stretch of pixels that are not the key.
    std::vector<std::uint32_t> rowStart;
    std::vector<std::pair<int, int>> runs;
};

// Defined after KeyRuns, since delete needs the complete type to free its vectors.
Surface::Pixels::~Pixels() {
    delete runs.load(std::memory_order_acquire);
}

// The count goes back to 0 as well, so after a write the runs are again made only at the second
// keyed draw.
void Surface::Pixels::forgetRuns() {
    delete runs.exchange(nullptr, std::memory_order_acq_rel);
    keyedDraws.store(0, std::memory_order_relaxed);
}

// The key runs of an opaque picture for `key`, made at its second keyed
// draw (a picture drawn once is not worth the look) and kept with its
// pixels; nothing when there are none for this key.
const Surface::KeyRuns* Surface::keyRunsOf(const Surface::Pixels& pixels, int width, int height, Argb key) {
    const Surface::KeyRuns* known = pixels.runs.load(std::memory_order_acquire);
    if (known == nullptr) {
        // fetch_add returns the count before adding: the first draw sees 0 and leaves, the second
        // sees 1 and builds the runs.
        if (pixels.keyedDraws.fetch_add(1, std::memory_order_relaxed) < 1)
            return nullptr;
        auto made = std::make_unique<Surface::KeyRuns>();
        made->key = key;
        made->width = width;
        made->rowStart.reserve(static_cast<std::size_t>(height) + 1);
        for (int row = 0; row < height; ++row) {
            made->rowStart.push_back(static_cast<std::uint32_t>(made->runs.size()));
            const Argb* line = pixels.data() + static_cast<std::size_t>(row) * width;
            int column = 0;
            while (column < width) {
                // Skips key pixels, then walks to the end of the visible stretch. If the row ends
                // in key pixels, first equals column and no empty run is stored.
                while (column < width && (line[column] & rgbMask) == key)
                    ++column;
                const int first = column;
                while (column < width && (line[column] & rgbMask) != key)
                    ++column;
                if (first < column)
                    made->runs.emplace_back(first, column);
            }
        }
        made->rowStart.push_back(static_cast<std::uint32_t>(made->runs.size()));
        const Surface::KeyRuns* expected = nullptr;
        // Several readers may build runs for the same buffer at once, but only one set is
        // published. The loser's set is freed by its unique_ptr, and expected then holds the
        // winner's pointer. After release the buffer owns the runs.
        if (pixels.runs.compare_exchange_strong(expected, made.get(), std::memory_order_acq_rel))
            known = made.release();
        else
            known = expected; // another thread was first
    }
    // A buffer keeps runs for one key. Surfaces sharing it with another key get null here and take
    // the pixel-by-pixel path; the stored runs are not replaced.
    return known->key == key && known->width == width ? known : nullptr;
}

Surface::Surface(int width, int height) {
    makeOffscreen(width, height);
}

// Sets all state that depends on the pixels in one place. A null buffer, a refused size or a pixel
// count that does not fit leaves an empty 0 x 0 surface, so null pixels and zero size always go
// together.
void Surface::adopt(std::shared_ptr<const Pixels> pixels, int width, int height, bool opaque) {
    if (!pixels || !sizeAllowed(width, height) ||
        pixels->size() != static_cast<std::size_t>(width) * height) {
        pixels_.reset();
        width_ = height_ = 0;
        opaque_ = false;
    } else {
        pixels_ = std::move(pixels);
        width_ = width;
        height_ = height;
        opaque_ = opaque;
    }
    untouched_ = false;
    hasKey_ = false;
    key_ = 0;
    // Must follow the new width_ and height_, from which the full clip is taken.
    clearClip();
}

// Replaces the former clip rather than narrowing it. A rectangle wholly outside the surface gives
// an empty clip, and nothing is drawn until it is changed.
void Surface::setClip(int x, int y, int width, int height) {
    const Span columns = clipSpan(x, width, 0, width_);
    const Span rows = clipSpan(y, height, 0, height_);
    clipLeft_ = columns.first;
    clipRight_ = columns.last;
    clipTop_ = rows.first;
    clipBottom_ = rows.last;
}

void Surface::clearClip() {
    clipLeft_ = clipTop_ = 0;
    clipRight_ = width_;
    clipBottom_ = height_;
}

void Surface::makeOffscreen(int width, int height) {
    if (sizeAllowed(width, height)) {
        adopt(std::make_shared<Pixels>(static_cast<std::size_t>(width) * height), width, height,
              false);
        // Set after adopt, which clears the flag.
        untouched_ = true;
    } else {
        adopt(nullptr, 0, 0, false);
    }
}

void Surface::takePicture(const Surface& picture) {
    // adopt receives the pointer and sizes by value, so a surface may also take its own picture.
    adopt(picture.pixels_, picture.width_, picture.height_, picture.opaque_);
}

// Call this before each batch of writes and do not keep the pointer: once the surface is copied,
// writing through it would change the copy too. It returns null only for an empty surface.
Argb* Surface::writablePixels() {
    if (!pixels_)
        return nullptr;
    untouched_ = false;
    if (pixels_.use_count() != 1) {
        // The copy constructor copies the pixels only, so the new buffer starts with no runs and a
        // count of 0, and the other owners keep theirs.
        pixels_ = std::make_shared<Pixels>(*pixels_);
    } else {
        // The last other owner may just have let go on another thread; what it
        // read must come before what is written here.
        std::atomic_thread_fence(std::memory_order_acquire);
        // Runs describe the old pixels; kept past a write, they would make the next keyed draw
        // copy the wrong stretches.
        if (pixels_->runs.load(std::memory_order_relaxed) != nullptr ||
            pixels_->keyedDraws.load(std::memory_order_relaxed) != 0)
            const_cast<Pixels&>(*pixels_).forgetRuns();
    }
    // Every pixel buffer is made as a non-const vector; const only guards sharing.
    return const_cast<Argb*>(pixels_->data());
}

Argb Surface::pixel(int x, int y) const {
    // An empty surface has width 0, so this test also keeps the null buffer from being read.
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return 0;
    return (*pixels_)[static_cast<std::size_t>(y) * width_ + x];
}

void Surface::setPixel(int x, int y, Argb colour) {
    if (x < clipLeft_ || y < clipTop_ || x >= clipRight_ || y >= clipBottom_)
        return;
    writablePixels()[static_cast<std::size_t>(y) * width_ + x] = colour;
    // One pixel can end full opacity but never prove it: the flag stays true only if it was true
    // and the new alpha is 0xFF.
    opaque_ = opaque_ && colour >> 24 == 0xFF;
}

void Surface::fill(Argb colour) {
    // An untouched surface is all zeroes, so filling it with 0 is skipped and its pages stay
    // unwritten.
    if (isEmpty() || clipLeft_ >= clipRight_ || clipTop_ >= clipBottom_ || (untouched_ && colour == 0))
        return;
    if (clipLeft_ != 0 || clipTop_ != 0 || clipRight_ != width_ || clipBottom_ != height_) {
        Argb* out = writablePixels();
        for (int row = clipTop_; row < clipBottom_; ++row)
            rows::fill(out + static_cast<std::size_t>(row) * width_ + clipLeft_,
                       static_cast<std::size_t>(clipRight_ - clipLeft_), colour);
        opaque_ = opaque_ && colour >> 24 == 0xFF;
        return;
    }
    // A shared buffer is replaced rather than copied first: every pixel changes.
    if (pixels_.use_count() != 1) {
        pixels_ = std::make_shared<Pixels>(static_cast<std::size_t>(width_) * height_, colour);
        untouched_ = false;
    } else {
        rows::fill(writablePixels(), static_cast<std::size_t>(width_) * height_, colour);
    }
    // Every pixel now has the same alpha, so the flag can also become true here, unlike after a
    // partial fill.
    opaque_ = colour >> 24 == 0xFF;
}

void Surface::fillArea(int x, int y, int width, int height, Argb colour) {
    const Span columns = clipSpan(x, width, clipLeft_, clipRight_);
    const Span lines = clipSpan(y, height, clipTop_, clipBottom_);
    if (columns.empty() || lines.empty())
        return;
    // Handing the whole surface to fill lets it replace a shared buffer without copying and set
    // opaque_ afresh.
    if (columns.first == 0 && columns.last == width_ && lines.first == 0 && lines.last == height_) {
        fill(colour);
        return;
    }
    Argb* out = writablePixels();
    for (int row = lines.first; row < lines.last; ++row)
        rows::fill(out + static_cast<std::size_t>(row) * width_ + columns.first,
                   static_cast<std::size_t>(columns.last - columns.first), colour);
    opaque_ = opaque_ && colour >> 24 == 0xFF;
}

void Surface::setColourKey(Argb colour) {
    hasKey_ = true;
    key_ = colour & rgbMask;
}

void Surface::clearColourKey() {
    hasKey_ = false;
    key_ = 0;
}

void Surface::draw(const Surface& sourceGiven, int x, int y) {
    drawBlended(sourceGiven, x, y, 0);
}

void Surface::drawBlended(const Surface& sourceGiven, int x, int y, int transparency) {
    if (transparency > 255 || isEmpty() || sourceGiven.isEmpty())
        return;
    Surface keep;
    const Surface& source = stableSource(sourceGiven, *this, keep);
    // Transparency 55 gives opacity 200 and 254 gives 1, while 0 and 255 both give 255.
    const unsigned opacity = transparency <= 0 || transparency == 255
                                 ? 255u
                                 : 255u - static_cast<unsigned>(transparency);
    const Span columns = clipSpan(x, source.width_, clipLeft_, clipRight_);
    const Span rows = clipSpan(y, source.height_, clipTop_, clipBottom_);
    if (columns.empty() || rows.empty())
        return;
    const KeyedPut put{source.hasKey_, source.key_, opacity};
    // Plain copying equals blending only if each source alpha is 0xFF and nothing scales it down.
    const bool copies = source.opaque_ && opacity == 255;
    Argb* out = writablePixels();
    const Argb* in = source.pixels();
    if (copies && source.hasKey_) {
        // Null at the first keyed draw of a buffer, or when its runs belong to another key; the
        // row loop below then does the work.
        if (const KeyRuns* runs = keyRunsOf(*source.pixels_, source.width_, source.height_, source.key_)) {
            // Only the stretches that are not the key, copied as they are.
            copyKeyRuns({runs->rowStart.data(), runs->runs.data(), in, source.width_,
                         out + static_cast<std::size_t>(rows.first) * width_ + x,
                         static_cast<std::size_t>(width_), rows.first - y, rows.last - y,
                         columns.first - x, columns.last - x});
            return;
        }
    }
    for (int row = rows.first; row < rows.last; ++row) {
        Argb* line = out + static_cast<std::size_t>(row) * width_;
        // Shifted by x so that one column index serves both rows: with x 10, target column 12
        // reads source column 2.
        const Argb* sourceLine = in + static_cast<std::size_t>(row - y) * source.width_ - x;
        if (copies && !source.hasKey_) {
            std::copy(sourceLine + columns.first, sourceLine + columns.last, line + columns.first);
        } else if (copies) {
            rows::copyUnlessKey(sourceLine + columns.first, line + columns.first,
                                static_cast<std::size_t>(columns.last - columns.first),
                                source.key_);
        } else {
            for (int column = columns.first; column < columns.last; ++column)
                put(sourceLine[column], line[column]);
        }
    }
}

void Surface::drawStretched(const Surface& sourceGiven, int x, int y, int width, int height,
                            KeyUse keyUse) {
    if (width == 0 || height == 0 || isEmpty() || sourceGiven.isEmpty())
        return;
    Surface keep;
    const Surface& source = stableSource(sourceGiven, *this, keep);
    // A negative size mirrors: the rectangle runs from x + width to x.
    const bool mirrorX = width < 0;
    const bool mirrorY = height < 0;
    // Widened before abs, because the smallest int has no positive counterpart in 32 bits.
    const std::int64_t spanWidth = std::abs(static_cast<std::int64_t>(width));
    const std::int64_t spanHeight = std::abs(static_cast<std::int64_t>(height));
    // With x 100 and width -40 the left edge is 60, and columns 60 to 99 are covered.
    const std::int64_t left = mirrorX ? static_cast<std::int64_t>(x) + width : x;
    const std::int64_t top = mirrorY ? static_cast<std::int64_t>(y) + height : y;
    const Span columns = clipSpan(left, spanWidth, clipLeft_, clipRight_);
    const Span rows = clipSpan(top, spanHeight, clipTop_, clipBottom_);
    if (columns.empty() || rows.empty())
        return;

    // Nearest pixel: the source pixel under the centre of each target pixel.
    auto sourceIndex = [](std::int64_t target, std::int64_t span, int sourceExtent, bool mirror) {
        // Works in half pixels to stay with integers. Four source pixels over a span of 8 map
        // targets 0, 1, 2 and 7 to 0, 0, 1 and 3. As target is below span, the index stays below
        // sourceExtent.
        const int index = static_cast<int>((2 * target + 1) * sourceExtent / (2 * span));
        return mirror ? sourceExtent - 1 - index : index;
    };
    // The column mapping is the same for each row, so its divisions are done once.
    std::vector<int> sourceColumns(columns.last - columns.first);
    for (int column = columns.first; column < columns.last; ++column)
        sourceColumns[column - columns.first] =
            sourceIndex(column - left, spanWidth, source.width_, mirrorX);

    const KeyedPut put{keyUse == KeyUse::WithKey && source.hasKey_, source.key_, 255};
    Argb* out = writablePixels();
    const Argb* in = source.pixels();
    for (int row = rows.first; row < rows.last; ++row) {
        Argb* line = out + static_cast<std::size_t>(row) * width_ + columns.first;
        const Argb* sourceLine =
            in +
            static_cast<std::size_t>(sourceIndex(row - top, spanHeight, source.height_, mirrorY)) *
                source.width_;
        if (keyUse == KeyUse::Opaque) {
            for (std::size_t i = 0; i < sourceColumns.size(); ++i)
                line[i] = overBlack(sourceLine[sourceColumns[i]]);
        } else if (source.opaque_) {
            const bool hasKey = put.hasKey;
            const Argb key = put.key;
            for (std::size_t i = 0; i < sourceColumns.size(); ++i) {
                const Argb pixel = sourceLine[sourceColumns[i]];
                // Key pixels store the old destination value again, so each step is one plain
                // store with a choice of value.
                line[i] = hasKey && (pixel & rgbMask) == key ? line[i] : pixel;
            }
        } else {
            for (std::size_t i = 0; i < sourceColumns.size(); ++i)
                put(sourceLine[sourceColumns[i]], line[i]);
        }
    }
}

void Surface::drawRotated(const Surface& sourceGiven, int centreX, int centreY, float angle,
                          float scale) {
    if (isEmpty() || sourceGiven.isEmpty() || scale == 0.0f || !std::isfinite(scale) ||
        !std::isfinite(angle))
        return;
    Surface keep;
    const Surface& source = stableSource(sourceGiven, *this, keep);
    double cosine = std::cos(static_cast<double>(angle));
    double sine = std::sin(static_cast<double>(angle));
    // A quarter turn given as a float is a hair off; snap it, so that such
    // turns move every pixel exactly.
    if (std::abs(cosine) < 1e-6) {
        // The float nearest a quarter turn has a cosine of about -4e-8; it becomes 0 and the sine
        // exactly 1 or -1.
        cosine = 0;
        sine = sine > 0 ? 1 : -1;
    } else if (std::abs(sine) < 1e-6) {
        sine = 0;
        cosine = cosine > 0 ? 1 : -1;
    }
    const double scaleValue = scale;
    const double halfWidth = source.width_ / 2.0;
    const double halfHeight = source.height_ / 2.0;
    // Half the width of the box around the turned picture: 100 x 50 at a quarter turn gives
    // extentX 25 and extentY 50.
    const double extentX =
        (std::abs(cosine) * halfWidth + std::abs(sine) * halfHeight) * std::abs(scaleValue);
    const double extentY =
        (std::abs(sine) * halfWidth + std::abs(cosine) * halfHeight) * std::abs(scaleValue);
    // The limits are cut to the clip as doubles, since a huge scale could exceed the int range in
    // the casts below. The extra pixel on each side allows for rounding; the test on u and v
    // decides what is drawn.
    const double firstX =
        std::max(static_cast<double>(clipLeft_), std::floor(centreX - extentX) - 1);
    const double lastX =
        std::min(static_cast<double>(clipRight_), std::ceil(centreX + extentX) + 1);
    const double firstY =
        std::max(static_cast<double>(clipTop_), std::floor(centreY - extentY) - 1);
    const double lastY =
        std::min(static_cast<double>(clipBottom_), std::ceil(centreY + extentY) + 1);
    if (firstX >= lastX || firstY >= lastY)
        return;

    const KeyedPut put{source.hasKey_, source.key_, 255};
    Argb* out = writablePixels();
    const Argb* in = source.pixels();
    const double inverse = 1.0 / scaleValue;
    for (int row = static_cast<int>(firstY); row < static_cast<int>(lastY); ++row) {
        const double offsetY = row + 0.5 - centreY;
        Argb* line = out + static_cast<std::size_t>(row) * width_;
        for (int column = static_cast<int>(firstX); column < static_cast<int>(lastX); ++column) {
            const double offsetX = column + 0.5 - centreX;
            // Back from the target pixel's centre into the unturned picture.
            const double u = (offsetX * cosine + offsetY * sine) * inverse + halfWidth;
            const double v = (offsetY * cosine - offsetX * sine) * inverse + halfHeight;
            // Tested before the casts to size_t below, which are not defined for negative values.
            if (u < 0 || v < 0 || u >= source.width_ || v >= source.height_)
                continue;
            put(in[static_cast<std::size_t>(v) * source.width_ + static_cast<std::size_t>(u)],
                line[column]);
        }
    }
}

namespace {

// A run of pixels on one row, clipped; the colour is opaque.
void paintRow(Argb* pixels, int width, const Clip& clip, std::int64_t row, std::int64_t from,
              std::int64_t to, Argb colour) {
    if (row < clip.top || row >= clip.bottom)
        return;
    if (from > to)
        std::swap(from, to);
    // Both ends belong to the run, hence the + 1: from 7 to 3 becomes 3 to 7, five pixels.
    const Span columns = clipSpan(from, to - from + 1, clip.left, clip.right);
    if (columns.empty())
        return;
    Argb* line = pixels + static_cast<std::size_t>(row) * width;
    std::fill(line + columns.first, line + columns.last, colour);
}

void paintColumn(Argb* pixels, int width, const Clip& clip, std::int64_t column, std::int64_t from,
                 std::int64_t to, Argb colour) {
    if (column < clip.left || column >= clip.right)
        return;
    if (from > to)
        std::swap(from, to);
    const Span rows = clipSpan(from, to - from + 1, clip.top, clip.bottom);
    for (int row = rows.first; row < rows.last; ++row)
        pixels[static_cast<std::size_t>(row) * width + column] = colour;
}

// Cuts the segment to the rectangle around the surface (a pixel of margin)
// so that far-away end points cost nothing; false when nothing is left.
bool clipSegment(double& x1, double& y1, double& x2, double& y2, int width, int height) {
    double t0 = 0, t1 = 1;
    const double dx = x2 - x1, dy = y2 - y1;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x1 + 1, width - x1, y1 + 1, height - y1};
    for (int i = 0; i < 4; ++i) {
        // Parallel to this edge: the segment is wholly outside it or not cut by it, and dividing
        // by 0 is avoided.
        if (p[i] == 0) {
            if (q[i] < 0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return false;
    }
    const double ox = x1, oy = y1;
    x1 = ox + t0 * dx;
    y1 = oy + t0 * dy;
    x2 = ox + t1 * dx;
    y2 = oy + t1 * dy;
    return true;
}

} // namespace

void Surface::drawLine(int x1, int y1, int x2, int y2, Argb colour) {
    if (isEmpty())
        return;
    // With alpha forced to 0xFF the stored pixels cannot make a true opaque_ false, so the flag
    // needs no update.
    colour |= 0xFF000000u;
    Argb* out = writablePixels();
    const Clip clip{clipLeft_, clipTop_, clipRight_, clipBottom_};
    if (y1 == y2) {
        paintRow(out, width_, clip, y1, x1, x2, colour);
        return;
    }
    if (x1 == x2) {
        paintColumn(out, width_, clip, x1, y1, y2, colour);
        return;
    }
    std::int64_t ax = x1, ay = y1, bx = x2, by = y2;
    constexpr std::int64_t far = 1 << 20;
    if (std::max({std::abs(ax), std::abs(ay), std::abs(bx), std::abs(by)}) > far) {
        double fx1 = x1, fy1 = y1, fx2 = x2, fy2 = y2;
        // Cut to the surface, not to the clip rectangle, so the pixels chosen for the line do not
        // depend on the clip.
        if (!clipSegment(fx1, fy1, fx2, fy2, width_, height_))
            return;
        ax = std::llround(fx1), ay = std::llround(fy1), bx = std::llround(fx2),
        by = std::llround(fy2);
    }
    // Bresenham, every step tested against the surface.
    const std::int64_t dx = std::abs(bx - ax), dy = -std::abs(by - ay);
    const int stepX = ax < bx ? 1 : -1, stepY = ay < by ? 1 : -1;
    std::int64_t error = dx + dy;
    for (;;) {
        if (clip.holds(ax, ay))
            out[static_cast<std::size_t>(ay) * width_ + ax] = colour;
        // Tested after the pixel is set, so both end points are drawn and a single point still
        // gives one pixel.
        if (ax == bx && ay == by)
            break;
        // Taken once, so both tests see the same error. From (0, 0) to (4, 2), dx is 4, dy is -2
        // and the error starts at 2, which gives (0, 0), (1, 1), (2, 1), (3, 2), (4, 2).
        const std::int64_t twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            ax += stepX;
        }
        if (twice <= dx) {
            error += dx;
            ay += stepY;
        }
    }
}

void Surface::drawRectangle(int x1, int y1, int x2, int y2, Argb colour) {
    if (isEmpty())
        return;
    colour |= 0xFF000000u;
    Argb* out = writablePixels();
    const Clip clip{clipLeft_, clipTop_, clipRight_, clipBottom_};
    paintRow(out, width_, clip, y1, x1, x2, colour);
    paintRow(out, width_, clip, y2, x1, x2, colour);
    // The corners are written a second time with the same opaque colour, so the order of the four
    // sides does not matter.
    paintColumn(out, width_, clip, x1, y1, y2, colour);
    paintColumn(out, width_, clip, x2, y1, y2, colour);
}

void Surface::fillCircle(int centreX, int centreY, int radius, Argb colour) {
    if (isEmpty() || radius < 0)
        return;
    colour |= 0xFF000000u;
    Argb* out = writablePixels();
    const Clip clip{clipLeft_, clipTop_, clipRight_, clipBottom_};
    const std::int64_t r = radius;
    const Span rows =
        clipSpan(static_cast<std::int64_t>(centreY) - r, 2 * r + 1, clipTop_, clipBottom_);
    for (int row = rows.first; row < rows.last; ++row) {
        const std::int64_t dy = row - static_cast<std::int64_t>(centreY);
        // Never negative, as the rows are limited to radius above and below the centre. With
        // radius 5 and dy 3, room is 16 and dx 4, so nine pixels are painted.
        const std::int64_t room = r * r - dy * dy;
        // The largest dx with dx * dx <= room, exactly.
        auto dx = static_cast<std::int64_t>(std::sqrt(static_cast<double>(room)));
        // For a large radius, room has more digits than a double holds and the root may be off;
        // these two loops correct it in integers.
        while (dx * dx > room)
            --dx;
        while ((dx + 1) * (dx + 1) <= room)
            ++dx;
        paintRow(out, width_, clip, row, centreX - dx, centreX + dx, colour);
    }
}

} // namespace platform::gfx
