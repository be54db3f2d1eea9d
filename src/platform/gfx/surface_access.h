// Inside the library only: what the Qt-backed parts (loading, text, screen)
// need of a surface beyond its public face.
#pragma once

#include "platform/gfx/surface.h"

namespace platform::gfx {

class SurfaceAccess {
  public:
    using Pixels = Surface::Pixels;
    static Argb* writablePixels(Surface& surface) { return surface.writablePixels(); }
    static const std::string& fontName(const Surface& s) { return s.fontName_; }
    static int fontCharWidth(const Surface& s) { return s.fontCharWidth_; }
    static int fontLineHeight(const Surface& s) { return s.fontLineHeight_; }
    static int clipLeft(const Surface& s) { return s.clipLeft_; }
    static int clipTop(const Surface& s) { return s.clipTop_; }
    static int clipRight(const Surface& s) { return s.clipRight_; }
    static int clipBottom(const Surface& s) { return s.clipBottom_; }
};

// Source over destination for a straight (not premultiplied) ARGB pixel whose
// alpha has already been scaled to `alpha`; exact for opaque destinations:
// each channel is (s * a + d * (255 - a)) / 255, rounded.
inline Argb blendOver(Argb source, unsigned alpha, Argb destination) {
    if (alpha >= 255)
        return source | 0xFF000000u;
    if (alpha == 0)
        return destination;
    const unsigned destinationAlpha = destination >> 24;
    const unsigned rest = 255 - alpha;
    if (destinationAlpha == 255) {
        Argb out = 0xFF000000u;
        for (int shift = 0; shift < 24; shift += 8) {
            const unsigned s = (source >> shift) & 0xFF;
            const unsigned d = (destination >> shift) & 0xFF;
            out |= ((s * alpha + d * rest + 127) / 255) << shift;
        }
        return out;
    }
    // Both partly transparent: weights a and dA * (1 - a), in 255ths.
    const unsigned sourceWeight = alpha * 255;
    const unsigned destinationWeight = destinationAlpha * rest;
    const unsigned total = sourceWeight + destinationWeight;
    Argb out = ((total + 127) / 255) << 24;
    for (int shift = 0; shift < 24; shift += 8) {
        const unsigned s = (source >> shift) & 0xFF;
        const unsigned d = (destination >> shift) & 0xFF;
        out |= ((s * sourceWeight + d * destinationWeight + total / 2) / total) << shift;
    }
    return out;
}

// The pixel as it shows over opaque black.
inline Argb overBlack(Argb pixel) {
    const unsigned alpha = pixel >> 24;
    if (alpha == 255)
        return pixel;
    Argb out = 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8)
        out |= ((((pixel >> shift) & 0xFF) * alpha + 127) / 255) << shift;
    return out;
}

} // namespace platform::gfx
