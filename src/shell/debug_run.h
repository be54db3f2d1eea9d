// The debug run: the project is built into the studio's own scratch folder
// under "<run dir>/tep", the player written there runs as a watched child while the
// studio goes on drawing and answering, and once the game has ended what it
// wrote to its debug log is shown in the output box 编辑框5.
#pragma once

#include "publish/pc_build.h"
#include "project/studio.h"

#include <string>
#include <string_view>

namespace shell {

// "<run dir>/tep/调试<process id>": a place of this studio's own, so that a
// pack editor or a second studio working in "tep" keeps its files.
std::string debugRunFolder();

// Stages the window being edited, builds the main window and every
// sub-window into the scratch folder with `player` as GAME.exe and starts it
// there without waiting. When the game ends, its log is appended to
// 编辑框5, the folder is deleted with everything in it and the main window
// is edited again. Refused with a message while a game is running.
void debugRun(project::Studio& studio, std::string_view player = publish::playerProgram());

// Ends a debug run's game as a close of its window does (it raises its
// destroy event and removes its frame files), waits a few seconds at most
// for it, and finishes the run as when the game ends by itself. Nothing when
// no game runs. The studio calls it when it ends.
void endDebugRun(project::Studio& studio);

// While a debug run's game is running: shows the author why the command
// cannot run now and returns true. Otherwise returns false.
bool refuseWhileDebugRunning(project::Studio& studio);

} // namespace shell
