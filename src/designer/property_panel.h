// The property panel 图片框1 and the object tree 列表框4. The panel shows the
// selected object's fields, which the author edits in place, or the game
// window's title and size when nothing is selected (selection "0" in 编辑框1).
// Every edit goes straight into the objects or the window settings and shows
// on the canvas at its next redraw; nothing here writes a file.
#pragma once

#include "project/studio.h"

#include <string>
#include <string_view>

namespace designer {

// Texts the panel shows, also used by the canvas selection.
// The kind word, 28 blanks and "*", as 标签7 and 标签53 show it.
std::string kindCaption(std::string_view kind);
// "0.是" for 0, "<n>.否" for any other choice n.
std::string collisionText(int choice);
// "预览 <height>×<width>", height first.
std::string previewCaption(const project::SceneObject& object);

// The kind caption 标签7 and the header 标签22 of the object: 图片 or
// 按钮 (a picture with a caption), 字体 for texts and edit boxes, 拓展 with
// the module's name for extension objects.
void showObjectKind(project::MainWindow& window, const project::SceneObject& object);

// The tree's selection: fills the panel from the object of the tree's
// current item and selects it. The root, no item or an item beyond the
// objects change nothing.
void showObjectProperties(project::Studio& studio);

// The group headers: each collapses its group to 24 px and expands it again;
// the object groups below move to stay 2 px apart.
void toggleWindowGroup(project::Studio& studio);
void toggleGeneralGroup(project::Studio& studio);
void toggleSpecialGroup(project::Studio& studio);
void toggleDisplayGroup(project::Studio& studio);
void toggleParameterGroup(project::Studio& studio);

// The collision toggle 标签39: 0 becomes 1, anything else 0.
void toggleCollision(project::Studio& studio);

// Binds the tree's selection, the field boxes and the group headers.
void bindPropertyPanel(project::Studio& studio);

} // namespace designer
