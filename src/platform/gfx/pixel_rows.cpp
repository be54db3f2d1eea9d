#include "platform/gfx/pixel_rows.h"

#include "platform/gfx/surface_access.h"

#include <algorithm>

#if defined(__x86_64__) && defined(__SSE2__)
#include <immintrin.h>
// Left undefined elsewhere, it counts as 0 in the #if tests below, which then choose the plain
// loops.
#define QUILKIT_PIXEL_ROWS_X86 1
#endif

namespace platform::gfx::rows {
namespace {

constexpr Argb rgbMask = 0x00FFFFFFu;

// Pixel by pixel: the meaning of each loop, and the tail of the wide ones.
void fillPlain(Argb* out, std::size_t count, Argb colour) {
    std::fill(out, out + count, colour);
}

// Only the source pixel is masked, so a key whose top byte is not 0 would match nothing. With key
// 0x00FF00FF the pixel 0x80FF00FF is skipped as well: its alpha plays no part.
void copyUnlessKeyPlain(const Argb* in, Argb* out, std::size_t count, Argb key) {
    for (std::size_t i = 0; i < count; ++i)
        if ((in[i] & rgbMask) != key)
            out[i] = in[i];
}

void overBlackPlain(const Argb* in, Argb* out, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i)
        out[i] = platform::gfx::overBlack(in[i]);
}

#if QUILKIT_PIXEL_ROWS_X86

// Four pixels at a time with SSE2, which every x86-64 has.
void fillSse2(Argb* out, std::size_t count, Argb colour) {
    const __m128i value = _mm_set1_epi32(static_cast<int>(colour));
    std::size_t i = 0;
    // A count of 23 takes two rounds of eight, one of four, and leaves three pixels to fillPlain.
    for (; i + 8 <= count; i += 8) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), value);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i + 4), value);
    }
    for (; i + 4 <= count; i += 4)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), value);
    fillPlain(out + i, count - i, colour);
}

void copyUnlessKeySse2(const Argb* in, Argb* out, std::size_t count, Argb key) {
    const __m128i mask = _mm_set1_epi32(static_cast<int>(rgbMask));
    const __m128i keys = _mm_set1_epi32(static_cast<int>(key));
    std::size_t i = 0;
    // Written as i + 4 <= count because count is unsigned: count - 4 would wrap round for rows
    // shorter than four pixels. The unaligned loads and stores let a row start at any pixel.
    for (; i + 4 <= count; i += 4) {
        const __m128i source = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
        const __m128i destination = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + i));
        const __m128i isKey = _mm_cmpeq_epi32(_mm_and_si128(source, mask), keys);
        // isKey is all ones in the lanes that match, so those take the old destination and the
        // others the source. All four pixels are stored, the kept ones with their own old value.
        _mm_storeu_si128(
            reinterpret_cast<__m128i*>(out + i),
            _mm_or_si128(_mm_and_si128(isKey, destination), _mm_andnot_si128(isKey, source)));
    }
    copyUnlessKeyPlain(in + i, out + i, count - i, key);
}

// Runs of four opaque pixels are copied and of four transparent ones become
// black; mixed runs go pixel by pixel.
void overBlackSse2(const Argb* in, Argb* out, std::size_t count) {
    const __m128i rgb = _mm_set1_epi32(static_cast<int>(rgbMask));
    const __m128i black = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    const __m128i ones = _mm_set1_epi32(-1);
    std::size_t i = 0;
    for (; i + 4 <= count; i += 4) {
        const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
        // Setting the colour bits leaves a lane all ones only if its alpha is 0xFF, and 0xFFFF
        // means that all sixteen bytes agree. The second test keeps just the alpha bytes and asks
        // whether all four are 0.
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_or_si128(pixels, rgb), ones)) == 0xFFFF)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), pixels);
        else if (_mm_movemask_epi8(
                     _mm_cmpeq_epi32(_mm_andnot_si128(rgb, pixels), _mm_setzero_si128())) == 0xFFFF)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), black);
        else
            overBlackPlain(in + i, out + i, 4);
    }
    overBlackPlain(in + i, out + i, count - i);
}

// Eight pixels at a time where the processor has AVX2.
__attribute__((target("avx2"))) void fillAvx2(Argb* out, std::size_t count, Argb colour) {
    if (count >= 4096) {
        // A whole frame: the string store, which fills whole cache lines
        // without reading them first.
        asm volatile("rep stosl" : "+D"(out), "+c"(count) : "a"(colour) : "memory");
        return;
    }
    const __m256i value = _mm256_set1_epi32(static_cast<int>(colour));
    std::size_t i = 0;
    for (; i + 16 <= count; i += 16) {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), value);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i + 8), value);
    }
    for (; i + 8 <= count; i += 8)
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), value);
    fillSse2(out + i, count - i, colour);
}

// The attribute lets this one function use AVX2 while the rest of the file is built for the base
// processor. Calling it without the check in loops() would stop a processor lacking AVX2 with an
// illegal instruction.
__attribute__((target("avx2"))) void copyUnlessKeyAvx2(const Argb* in, Argb* out, std::size_t count,
                                                       Argb key) {
    const __m256i mask = _mm256_set1_epi32(static_cast<int>(rgbMask));
    const __m256i keys = _mm256_set1_epi32(static_cast<int>(key));
    std::size_t i = 0;
    for (; i + 8 <= count; i += 8) {
        const __m256i source = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + i));
        const __m256i destination = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(out + i));
        const __m256i isKey = _mm256_cmpeq_epi32(_mm256_and_si256(source, mask), keys);
        // The blend chooses byte by byte, but the comparison sets whole lanes, so a pixel is never
        // mixed from both sides.
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i),
                            _mm256_blendv_epi8(source, destination, isKey));
    }
    copyUnlessKeySse2(in + i, out + i, count - i, key);
}

__attribute__((target("avx2"))) void overBlackAvx2(const Argb* in, Argb* out, std::size_t count) {
    const __m256i rgb = _mm256_set1_epi32(static_cast<int>(rgbMask));
    const __m256i black = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    const __m256i ones = _mm256_set1_epi32(-1);
    std::size_t i = 0;
    for (; i + 8 <= count; i += 8) {
        const __m256i pixels = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + i));
        // The mask has one bit for each of 32 bytes, so a full match is -1 as an int, not 0xFFFF.
        // A mixed group of eight goes to overBlackSse2, which can still treat either half of four
        // as a run.
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(_mm256_or_si256(pixels, rgb), ones)) == -1)
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), pixels);
        else if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(_mm256_andnot_si256(rgb, pixels),
                                                         _mm256_setzero_si256())) == -1)
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), black);
        else
            overBlackSse2(in + i, out + i, 8);
    }
    overBlackSse2(in + i, out + i, count - i);
}

// One complete set of loops; the initialisers in loops() fill the members by position, so their
// order must match.
struct Loops {
    void (*fill)(Argb*, std::size_t, Argb);
    void (*copyUnlessKey)(const Argb*, Argb*, std::size_t, Argb);
    void (*overBlack)(const Argb*, Argb*, std::size_t);
};

const Loops& loops() {
    // A static local is initialised once even if several threads make the first call together.
    static const Loops chosen = __builtin_cpu_supports("avx2")
                                    ? Loops{fillAvx2, copyUnlessKeyAvx2, overBlackAvx2}
                                    : Loops{fillSse2, copyUnlessKeySse2, overBlackSse2};
    return chosen;
}

#endif

} // namespace

#if QUILKIT_PIXEL_ROWS_X86

void fill(Argb* out, std::size_t count, Argb colour) {
    loops().fill(out, count, colour);
}
void copyUnlessKey(const Argb* in, Argb* out, std::size_t count, Argb key) {
    loops().copyUnlessKey(in, out, count, key);
}
void overBlack(const Argb* in, Argb* out, std::size_t count) {
    loops().overBlack(in, out, count);
}

#else

void fill(Argb* out, std::size_t count, Argb colour) {
    fillPlain(out, count, colour);
}
void copyUnlessKey(const Argb* in, Argb* out, std::size_t count, Argb key) {
    copyUnlessKeyPlain(in, out, count, key);
}
void overBlack(const Argb* in, Argb* out, std::size_t count) {
    overBlackPlain(in, out, count);
}

#endif

} // namespace platform::gfx::rows
