// The window list of the main window (列表框5, its menu 列表框8, the new and
// delete labels 标签34 and 标签35) and the commands that create, copy,
// rename, delete and export sub-windows. Item 0 is the main window, item k
// sub-window k; every switch stages the window being edited first.
#pragma once

#include "project/studio.h"
#include "project/window_file.h"

#include <optional>
#include <string>

namespace project {

// Fills 列表框5 with "  主窗口" and "  <name>" per sub-window; returns the
// number of sub-windows.
int refreshWindowList(Studio& studio);

// Makes the window selected in 列表框5 the window being edited.
void switchDesignedWindow(Studio& studio);

// 标签34: asks for a name and adds an empty sub-window of that name.
void addNewWindow(Studio& studio);
// 标签35: removes the selected sub-window from the project (its file stays)
// and edits the main window.
void deleteSelectedWindow(Studio& studio);
// An item of 列表框8 was chosen.
void onWindowMenuItem(Studio& studio);

// Asks for a new window's name with "请输入窗口名"; a refused name is shown
// and gives nothing.
std::optional<std::string> askWindowName(Studio& studio);

// Loads the main window (from its working copy when there is one) as the
// window being edited, keeping the lists in memory.
void editMainWindow(Studio& studio);
// Loads sub-window `name` (from its working copy when there is one).
void editSubWindow(Studio& studio, const std::string& name);

// Writes the empty window as the file of sub-window `name`; a failure is
// shown and gives false.
bool createWindowFile(Studio& studio, const std::string& name);

// Selects the window being edited in 列表框5 (the list's selection is the
// author's record of it): item 0 for the main window, none when the window
// being edited is no longer listed.
void selectEditedWindow(Studio& studio);

// Binds the handlers of the window list's controls.
void bindWindowList(Studio& studio);

} // namespace project
