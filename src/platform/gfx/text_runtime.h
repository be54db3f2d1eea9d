// Text is drawn with the process's Qt GUI application (font database and
// glyph rasterising). The Qt backend of the form run time makes that
// application; a program or test without one calls ensureTextRuntime() on
// its main thread before any text is drawn. Without it, drawText draws
// nothing and textWidth gives 0.
#pragma once

namespace platform::gfx {

// Makes an off-screen GUI application when the process has none yet.
void ensureTextRuntime();

bool textRuntimeAvailable();

} // namespace platform::gfx
