// Surfaces as rows of characters, one per pixel, for golden pictures that
// read at a glance in a test.
#pragma once

#include "platform/gfx/surface.h"

#include <map>
#include <string>
#include <vector>

namespace golden {

using platform::gfx::Argb;
using platform::gfx::Surface;

// Each pixel as the character its colour has in `legend`, '?' when none.
inline std::vector<std::string> rows(const Surface& surface, const std::map<Argb, char>& legend) {
    std::vector<std::string> result;
    for (int y = 0; y < surface.height(); ++y) {
        std::string row;
        for (int x = 0; x < surface.width(); ++x) {
            auto found = legend.find(surface.pixel(x, y));
            row += found == legend.end() ? '?' : found->second;
        }
        result.push_back(row);
    }
    return result;
}

// A surface from rows of characters and the colour of each character.
inline Surface surfaceOf(const std::vector<std::string>& picture,
                         const std::map<char, Argb>& colours) {
    Surface surface(static_cast<int>(picture.at(0).size()), static_cast<int>(picture.size()));
    for (int y = 0; y < surface.height(); ++y)
        for (int x = 0; x < surface.width(); ++x)
            surface.setPixel(x, y, colours.at(picture[y][x]));
    return surface;
}

} // namespace golden
