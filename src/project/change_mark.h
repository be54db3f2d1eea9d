// The changed mark of the project and the question it brings: whether
// something the author made is not saved yet. It is kept in the studio state
// and found by comparing the window being edited with the text it had when
// it was loaded or saved, so every edit counts, whatever command made it.
#pragma once

#include "project/studio.h"

namespace project {

// Marks the project changed when the window being edited differs from the
// text it was loaded with. Called before a window is replaced or staged, and
// by the canvas redraw, which also shows the mark in the caption.
void noteWindowEdits(Studio& studio);

// Whether anything of the project is not saved (notes the edits first).
bool projectHasChanges(Studio& studio);

// The window being edited is as loaded or saved: what it holds now is the
// reference for later edits. The mark itself stays.
void takeWindowAsLoaded(Studio& studio);

// After a save or a fresh open: nothing is unsaved.
void clearProjectChanged(Studio& studio);

// Shows the caption of the main window for the project and its mark.
void refreshCaption(Studio& studio);

// Asks "当前项目已改变是否保存" when the project has changes; "是" saves.
// False when the author cancelled or the save did not happen: the caller
// must then leave everything as it is.
bool askToSaveChanges(Studio& studio);

} // namespace project
