// Binds the design canvas of the main window: the redraw on 时钟1, the
// mouse on 图片框4, panning on 时钟7 and the pan tool 标签19, and the four
// corner-handle timers; with them the object commands (hot keys on 标签1,
// the canvas menu), the resource library, the toolbar, the frame panel, the
// object editor windows and the designer's pictures.
#pragma once

#include "project/studio.h"

namespace designer {

void bindDesignCanvas(project::Studio& studio);

} // namespace designer
