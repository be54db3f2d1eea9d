#include "designer/resize_handles.h"

#include "project/scene_objects.h"

#include "base/text.h"

namespace designer {

namespace {

// Once both sizes are negative the corner under the pointer is another one:
// its timer carries the drag on. The bottom-right one keeps it.
std::optional<Corner> cornerAfterCrossing(Corner corner) {
    switch (corner) {
    case Corner::topLeft:
        return Corner::bottomRight;
    case Corner::topRight:
        return Corner::bottomLeft;
    case Corner::bottomLeft:
        return Corner::topRight;
    case Corner::bottomRight:
        break;
    }
    return std::nullopt;
}

} // namespace

void resizeTick(project::Studio& studio, Corner corner) {
    project::MainWindow& w = studio.window;
    project::SceneObject* object = project::selectedObject(studio.state, w);
    if (object == nullptr) {
        handleTimer(w, corner).setPeriod(0);
        return;
    }
    const int mx = studio.state.canvasMouseX;
    const int my = studio.state.canvasMouseY;
    const int right = object->x + object->width;
    const int bottom = object->y + object->height;
    // The moving edges go onto the pointer and the opposite ones stay, for
    // either sign of the size.
    switch (corner) {
    case Corner::topLeft:
        object->width = right - mx;
        object->height = bottom - my;
        object->x = mx;
        object->y = my;
        break;
    case Corner::bottomRight:
        object->width = mx - object->x;
        object->height = my - object->y;
        break;
    case Corner::topRight:
        object->width = mx - object->x;
        object->height = bottom - my;
        object->y = my;
        break;
    case Corner::bottomLeft:
        object->width = right - mx;
        object->height = my - object->y;
        object->x = mx;
        break;
    }
    const int width = object->width;
    const int height = object->height;
    // The size boxes' own handlers write the same values back.
    w.编辑框9.setText(base::formatDecimal(width));
    w.编辑框10.setText(base::formatDecimal(height));

    if (width < 0 && height < 0) {
        if (std::optional<Corner> next = cornerAfterCrossing(corner)) {
            handleTimer(w, corner).setPeriod(0);
            handleTimer(w, *next).setPeriod(1);
        }
    }
}

} // namespace designer
