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

#include <algorithm>

namespace designer {

void bindDesignCanvas(project::Studio& studio) {
    project::MainWindow& w = studio.window;
    w.时钟1.onTick = [&studio] {
        // An object without a size gets its natural one when it is drawn:
        // that is no edit of the author's, so a window that was as loaded
        // stays so (edits made before the drawing still count).
        const bool sizesToStore = std::any_of(
            studio.state.sceneObjects.begin(), studio.state.sceneObjects.end(),
            [](const project::SceneObject& o) { return o.width == 0 && o.height == 0; });
        if (sizesToStore)
            project::noteWindowEdits(studio);
        canvasRedrawTick(studio);
        if (sizesToStore && !studio.state.projectChanged && studio.state.windowTextAsLoaded)
            project::takeWindowAsLoaded(studio);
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
    const std::pair<platform::ui::Timer*, Corner> handles[] = {{&w.tuola, Corner::topLeft},
                                                               {&w.tuola1, Corner::bottomRight},
                                                               {&w.tuola2, Corner::topRight},
                                                               {&w.tuola3, Corner::bottomLeft}};
    for (auto [timer, corner] : handles)
        timer->onTick = [&studio, corner = corner] { resizeTick(studio, corner); };
    studio.operations.showNothingSelected = [&studio] {
        showGameWindowProperties(studio);
        // The frames shown belonged to an object that is gone.
        studio.state.animationFrames.clear();
        studio.state.animationFramesPack.clear();
        refreshFrameList(studio);
        studio.window.列表框9.setVisible(false);
        studio.window.时钟8.setPeriod(0);
        studio.window.图片框10.setPicture("");
        studio.window.标签28.setText("");
        studio.window.标签38.setText("");
    };
    bindObjectCommands(studio);
    bindResourceLibrary(studio);
    bindToolbar(studio);
    bindAnimationFrames(studio);
    bindObjectEditors(studio);
    showDesignerPictures(studio);
}

} // namespace designer
