/*
 * Connects the design canvas's timers and mouse events to the functions that act on them. Handlers
 * hold no state of their own: each passes on the one studio, so presses, drags and redraw ticks
 * meet in its state and window. The studio must outlive the window's handlers, which keep a
 * reference to it.
 */
#include "designer/design_canvas.h"

#include "designer/canvas_mouse.h"
#include "designer/canvas_render.h"
#include "designer/object_commands.h"
#include "designer/resize_handles.h"
#include "designer/resource_library.h"
#include "designer/animation_frames.h"
#include "designer/special_property.h"
#include "designer/studio_pictures.h"
#include "designer/toolbar.h"
#include "project/change_mark.h"

namespace designer {

void bindDesignCanvas(project::Studio& studio) {
    project::MainWindow& w = studio.window;
    w.时钟1.onTick = [&studio] {
        // Presents the picture drawn last tick before drawing anew: an edit between ticks 1 and 2
        // is normally drawn in tick 2 and seen in tick 3.
        canvasRedrawTick(studio);
        // Whatever the author changed since the last tick shows in the caption.
        project::noteWindowEdits(studio);
        project::refreshCaption(studio);
    };
    w.图片框4.onLeftPress = [&studio](int x, int y) {
        // A press on the canvas takes the keyboard focus from the text boxes,
        // so Delete and Ctrl+V act on the objects again.
        studio.window.图片框4.setFocus();
        onCanvasPress(studio, x, y);
    };
    w.图片框4.onMouseMove = [&studio](int x, int y) { onCanvasMouseMove(studio, x, y); };
    w.图片框4.onLeftRelease = [&studio] { onCanvasRelease(studio); };
    w.图片框4.onWheel = [&studio](int delta) { onCanvasWheel(studio, delta); };
    w.图片框4.onRightPress = [&studio](int x, int y) { onCanvasRightPress(studio, x, y); };
    w.时钟7.onTick = [&studio] { panStep(studio); };
    w.标签19.onLeftPress = [&studio] { togglePanTool(studio); };
    // These pairs must agree with handleTimer, or a pulled handle would resize by another corner.
    const std::pair<platform::ui::Timer*, Corner> handles[] = {{&w.tuola, Corner::topLeft},
                                                               {&w.tuola1, Corner::bottomRight},
                                                               {&w.tuola2, Corner::topRight},
                                                               {&w.tuola3, Corner::bottomLeft}};
    // The corner is copied into each handler because the table ends with this function.
    for (auto [timer, corner] : handles)
        timer->onTick = [&studio, corner = corner] { resizeTick(studio, corner); };
    bindObjectCommands(studio);
    bindResourceLibrary(studio);
    bindToolbar(studio);
    bindAnimationFrames(studio);
    bindObjectEditors(studio);
    showDesignerPictures(studio);
}

} // namespace designer
