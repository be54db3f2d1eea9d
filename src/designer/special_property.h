// The special property of the selected object, edited by a double click on
// 编辑框4: the caption and font of texts, edit boxes and buttons, the
// picture of sprites, buttons and progress bars, and the resource of other
// extension objects (for an animation object its pack, whose frames become
// the ones being edited). Also binds the key colour box to SpriteWindow.
#pragma once

#include "project/studio.h"

namespace designer {

// The width a text object takes after its caption went from `oldBytes` to
// `newBytes` bytes: the difference in characters of fontSize / 1.8 pixels,
// the sum truncated toward zero.
int widthAfterCaptionEdit(int width, int oldBytes, int newBytes, int fontSize);

void editSpecialProperty(project::Studio& studio);

// Binds 编辑框4, the key colour box 编辑框8 with 标签40.
void bindObjectEditors(project::Studio& studio);

} // namespace designer
