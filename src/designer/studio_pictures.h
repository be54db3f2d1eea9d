// The designer's pictures, which the studio carries in "<run dir>/图标": the
// pan and sprite tools, 设置, the toolbar's size commands, the preview
// buttons and the resource tree's item pictures.
#pragma once

#include "project/studio.h"

#include <string>
#include <string_view>

namespace designer {

// The picture file "<run dir>/图标/<name>" as PNG bytes centred on a
// transparent `width` x `height` field; "" when it cannot be read.
std::string studioPicture(std::string_view name, int width, int height);

// The pan tool's icon: the pointing hand while it is off, the four-way
// arrow while it is on.
void showPanToolIcon(project::Studio& studio);

// Gives every designer control its picture.
void showDesignerPictures(project::Studio& studio);

} // namespace designer
