// The debug run: the project is built into the studio's own scratch folder
// under "<run dir>/tep", the player written there runs while the studio waits, and
// what the game wrote to its debug log is shown in the output box 编辑框5.
#pragma once

#include "build/pc_build.h"
#include "project/studio.h"

#include <string>
#include <string_view>

namespace shell {

// "<run dir>/tep/调试<process id>": a place of this studio's own, so that a
// pack editor or a second studio working in "tep" keeps its files.
std::string debugRunFolder();

// Stages the window being edited, builds the main window and every
// sub-window into the scratch folder with `player` as GAME.exe, starts it
// there and waits for it to end, appends its log to 编辑框5, deletes the
// folder with everything in it and edits the main window again.
void debugRun(project::Studio& studio, std::string_view player = build::playerProgram());

} // namespace shell
