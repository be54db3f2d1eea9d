// The toolbox 图片框5: its tools append a new object with default content to
// the window being edited, at the canvas point of the last press that started
// a pan, name it and rebuild the object tree. The module buttons (clones of
// 标签10) create extension objects whose creation command is "创建" followed
// by the button's caption. New objects are not selected.
#pragma once

#include "project/studio.h"

#include <string>
#include <string_view>

namespace designer {

// The name of the object just appended: `prefix`, the sub-window part (the
// sub-window's name while one is edited, empty for the main window), then the
// object count. Names are not made unique: a count reused after a deletion
// repeats a name.
std::string newObjectName(const project::StudioState& state, std::string_view prefix);

void createSprite(project::Studio& studio);
void createText(project::Studio& studio);
void createEditBox(project::Studio& studio);
void createButton(project::Studio& studio);
// For the module button captioned `caption`.
void createExtensionObject(project::Studio& studio, std::string_view caption);

// Binds the four tools and the module template 标签10. The clones of 标签10
// copy its handlers when they are made, so this runs before the toolbox's
// module buttons are built.
void bindToolbox(project::Studio& studio);

} // namespace designer
