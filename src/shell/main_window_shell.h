// The studio's main window: its creation, the caption look, canvas timer and
// hot keys that follow activation, and the layout of its panes.
#pragma once

#include "project/studio.h"

namespace shell {

// Binds the main window's own events (created, activated, deactivated, size
// changed) and the window list.
void bindMainWindow(project::Studio& studio);

// The created event: size and centre, the design canvas's screen, the
// default window settings, the trees and boxes, the module toolbox, the
// working copies of an earlier run discarded, the recent projects.
void initMainWindow(project::Studio& studio);

// Active: dark caption text on grey, canvas redraw every 30 ms, Delete and
// Ctrl+V as hot keys delivered to the caption 标签1. Inactive: grey on white,
// no redraw, no hot keys.
void onMainWindowActivated(project::Studio& studio);
void onMainWindowDeactivated(project::Studio& studio);

// Places every pane for a window of `width` × `height`.
void layoutMainWindow(project::Studio& studio, int width, int height);

// Destroys the module buttons and makes one per module file of
// "<run dir>/模块", as clones of 标签10 that share its handlers.
void rebuildModuleToolbox(project::Studio& studio);

// Appends the entries of notes.i to the start page's list 列表框7.
void loadRecentProjects(project::Studio& studio);

} // namespace shell
