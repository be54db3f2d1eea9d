// Resizing the selected object by a corner handle: each corner has its own
// timer (tuola top-left, tuola1 bottom-right, tuola2 top-right, tuola3
// bottom-left) that the canvas press starts at 1 ms; every tick puts the
// dragged corner on the pointer's last canvas position while the opposite
// corner stays. Sizes may become negative and are kept so.
#pragma once

#include "designer/canvas_mouse.h"

namespace designer {

// One tick of the timer of `corner`.
void resizeTick(project::Studio& studio, Corner corner);

} // namespace designer
