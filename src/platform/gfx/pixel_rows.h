// Inside the library only: the loops over one row of pixels that every frame
// runs many times (fill, copy by colour key, the conversion for the screen).
// They work on several pixels at once where the processor can (SSE2 on every
// x86-64, AVX2 where present, chosen once at run time) and pixel by pixel
// elsewhere; every variant gives the same pixels.
#pragma once

#include "platform/gfx/surface.h"

#include <cstddef>

namespace platform::gfx::rows {

// Stores `colour` in count pixels.
void fill(Argb* out, std::size_t count, Argb colour);

// Copies count pixels from `in` to `out` except those whose red, green and
// blue equal `key` (a colour with its top byte 0), which leave `out` as it
// is. `in` and `out` do not overlap.
void copyUnlessKey(const Argb* in, Argb* out, std::size_t count, Argb key);

// Each pixel as it shows over opaque black (see overBlack); `in` and `out`
// do not overlap.
void overBlack(const Argb* in, Argb* out, std::size_t count);

} // namespace platform::gfx::rows
