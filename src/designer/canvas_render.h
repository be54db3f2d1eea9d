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

using project::CanvasPart;

// Draws the background "<run dir>/操作编辑.bmp" and every object in index
// order into the back buffer of the canvas screen; the object at
// `selectedIndex` (1-based, 0 = none) gets its handles. Objects without a
// size (0 x 0) get their natural size stored at their first drawing, also
// where they lie outside the part drawn.
void renderDesignCanvas(project::StudioState& state, int selectedIndex);
// The same, changing only the pixels of `part`; there they are exactly the
// pixels of the whole drawing.
void renderDesignCanvas(project::StudioState& state, int selectedIndex, const CanvasPart& part);
void renderDesignCanvas(project::Studio& studio);

// The part of 图片框4 that shows through the containers it lies in (the
// viewport 图片框14 and those around it) and the window's client area.
CanvasPart visibleCanvasPart(const project::MainWindow& window);

// One tick of 时钟1: shows the picture of the previous tick, then draws the
// next one. Only the visible part of the canvas is drawn and shown; a part
// that has come into view since the last drawing is drawn first.
void canvasRedrawTick(project::Studio& studio);

// The box a text object takes when it has no size: a character cell of
// fontSize / 1.5 by fontSize * 1.8 pixels for each byte of its text.
int naturalTextWidth(int fontSize, std::size_t textBytes);
int naturalTextHeight(int fontSize);

} // namespace designer
