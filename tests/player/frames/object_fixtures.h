// Small builders of game objects for the frame, motion and animation tests.
#pragma once

#include "player/runtime/object_tables.h"

#include <string>

namespace frames_test {

// Only the picture and the box are set. All other fields keep the GameObject defaults, so a test
// that needs a font, key colour or transparency sets it on the returned object.
inline player::runtime::GameObject sprite(int left, int top, int width, int height,
                                           std::string image = "a.bmp") {
    player::runtime::GameObject object;
    object.imagePath = std::move(image);
    object.left = left;
    object.top = top;
    object.width = width;
    object.height = height;
    return object;
}

inline player::runtime::GameObject textObject(int left, int top, int width, int height,
                                               std::string text) {
    // The empty path replaces the a.bmp default of sprite, so the object carries a text and no
    // picture.
    player::runtime::GameObject object = sprite(left, top, width, height, "");
    object.text = std::move(text);
    return object;
}

} // namespace frames_test
