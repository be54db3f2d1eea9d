// How the studio's small modal windows are framed and opened. A borderless
// one lays its controls on its background picture box and moves by its
// caption label; each opens centred over the window it belongs to, most with
// the canvas redraw (时钟1 of the main window) stopped while they are open.
#pragma once

#include "project/studio.h"

namespace project {

// A borderless window whose every other control lies on `background`.
void frameOnBackground(platform::ui::Window& window, platform::ui::PictureBox& background);

// The caption of a borderless tool window: a left press on it moves the
// window with the pointer until the button is released; no snapping.
void bindCaptionMove(platform::ui::Window& window, platform::ui::Label& caption);

// An OK label that looks like a button.
void styleOkLabel(platform::ui::Label& label);

// Opens `dialog` modally, centred over `owner`; returns when it has closed.
void openOver(platform::ui::Window& dialog, platform::ui::Window& owner);

// Opens `window` modally where it stands, with the canvas redraw stopped;
// sets the redraw going again at 30 ms once it has closed.
void openWithRedrawStopped(Studio& studio, platform::ui::Window& window);

// Opens `window` modally over the main window, centred on it, with the
// canvas redraw stopped; sets the redraw going again at 30 ms once it has
// closed.
void openModalOverMainWindow(Studio& studio, platform::ui::Window& window);

} // namespace project
