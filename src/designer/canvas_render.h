// The design canvas 图片框4: the window being edited drawn as the game will
// show it, redrawn from scratch on every tick of 时钟1. Nothing is drawn in
// answer to an edit, so every change of the objects, the selection or a
// picture file shows at the next tick.
#pragma once

#include "project/studio.h"

namespace designer {

// Colours of the canvas's own marks, in the library's ARGB.
inline constexpr unsigned frameColour = 0x80E000u;  // around texts and edit boxes
inline constexpr unsigned handleColour = 0xFFFFFFu; // selection handles
// A key colour that means "no key, drawn opaque".
inline constexpr unsigned opaqueKeyColour = 0xFF000000u;

// Draws the background "<run dir>/操作编辑.bmp" and every object in index
// order into the back buffer of the canvas screen; the object at
// `selectedIndex` (1-based, 0 = none) gets its handles. Objects without a
// size (0 x 0) get their natural size stored at their first drawing.
void renderDesignCanvas(project::StudioState& state, int selectedIndex);
void renderDesignCanvas(project::Studio& studio);

// One tick of 时钟1: shows the picture of the previous tick, then draws the
// next one.
void canvasRedrawTick(project::Studio& studio);

// The box a text object takes when it has no size: a character cell of
// fontSize / 1.5 by fontSize * 1.8 pixels for each byte of its text.
int naturalTextWidth(int fontSize, std::size_t textBytes);
int naturalTextHeight(int fontSize);

} // namespace designer
