// What the designer's panels (the canvas mouse, the toolbar and the property
// panel) share in their sources: the short names of the types they work on,
// the text a number shows in a box, and an edit of the selected object.
#pragma once

#include "base/text.h"
#include "project/scene_objects.h"
#include "project/studio.h"

#include <string>

namespace designer::panel {

namespace ui = platform::ui;
using project::MainWindow;
using project::SceneObject;
using project::Studio;

inline std::string decimal(int value) {
    return base::formatDecimal(value);
}

// Runs `edit` on the selected object; nothing when none is selected.
template <class Edit> void editSelected(Studio& studio, Edit edit) {
    if (SceneObject* object = project::selectedObject(studio.state, studio.window))
        edit(*object);
}

} // namespace designer::panel
