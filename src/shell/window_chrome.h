// The chrome of the borderless main window: the caption 标签1 drags and
// snaps it, the buttons 标签2 "×", 标签12 "□" and 标签13 "—" close,
// maximise or restore and minimise it, and the rim of 外形框1 resizes it
// from any edge on the timers 时钟2 (left), 时钟3 (right), 时钟5 (top) and
// 时钟6 (bottom).
#pragma once

#include "project/studio.h"

#include <string>

namespace shell {

// The caption buttons' backgrounds, 38×31 PNG, one colour a row: grey for
// the normal look, red for the pointer over a button.
const std::string& captionButtonNormalPicture();
const std::string& captionButtonHoverPicture();

// Gives each caption button that is hovered or pressed the normal look
// again: the caption's background, black text, the grey picture.
void resetCaptionButtons(project::Studio& studio);

// After a caption drag ends with the pointer at `pointer` (screen): the
// right or left screen edge takes that half of the screen, the top edge
// maximises.
void snapAfterCaptionDrag(project::Studio& studio, platform::ui::Point pointer);

// "□" released: maximised windows are restored, others maximised.
void toggleMaximised(project::Studio& studio);

// Binds the caption, its buttons, the frame and its edge timers, and the
// panes whose pointer moves put the buttons back to normal.
void bindWindowChrome(project::Studio& studio);

} // namespace shell
