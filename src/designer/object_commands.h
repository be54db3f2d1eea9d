// The commands on the selected object as a whole: delete, duplicate, bring
// to the front and send to the back of the drawing order, reached by the
// Delete and Ctrl+V hot keys (delivered to the caption 标签1) and by the
// canvas menu 列表框2. Each works on the selection in 编辑框1; no selection,
// or one past the last object, makes them do nothing.
#pragma once

#include "project/studio.h"

namespace designer {

// Removes the selected object; the objects after it move down one index and
// the selection becomes none.
void deleteSelectedObject(project::Studio& studio);
// Appends a copy on top of the selected object, named after it with its own
// index in place of the original's; the selection stays on the original.
void duplicateSelectedObject(project::Studio& studio);
// Moves the selected object to the end (drawn last, hit first) and keeps it
// selected.
void bringSelectedObjectToFront(project::Studio& studio);
// Moves the selected object to index 1 and keeps it selected; the object
// tree is left as it was until its next rebuild.
void sendSelectedObjectToBack(project::Studio& studio);

// The feedback handler of 标签1, given the hot key's id.
void onHotKey(project::Studio& studio, int hotKeyId);
// The item-selected handler of the canvas menu 列表框2: runs its current
// item, then hides the menu.
void onObjectMenuItem(project::Studio& studio);

// Binds 标签1's feedback and the canvas menu.
void bindObjectCommands(project::Studio& studio);

} // namespace designer
