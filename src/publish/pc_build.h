// The PC build: the project becomes a folder that runs as a game, with the
// player program, one game data file per window, the object images, the
// resource files and the modules. The build reports its progress in the
// output box 编辑框5 of the main window.
#pragma once

#include "publish/player_program.h"
#include "project/studio.h"

#include <string>
#include <string_view>
#include <vector>

namespace publish {

// The files of a game folder that the player looks for by name.
inline constexpr std::string_view playerFileName = "GAME.exe";
inline constexpr std::string_view mainDataFileName = "数据.date";

// Writes the game folder for the window being edited and, when that is the
// main window, for every sub-window, each loaded from its working copy when
// it has one; `player` becomes GAME.exe. Files of the same names are
// replaced, other files in the folder stay. Every file that cannot be
// written is reported in the output, and the result is then false. Each
// distinct picture and resource is copied once, and the folder is made
// durable once at the end.
// Afterwards the last sub-window built is the window being edited; callers
// restore the designer themselves.
bool buildGameFolder(project::Studio& studio, std::string_view folder,
                     std::string_view player = playerProgram());

// The PC command of the build-target chooser: stages the window being
// edited, builds the main window and every sub-window into a folder the
// author chooses (nothing when the folder browser is cancelled), then puts
// the author back into the window that was being edited. A folder where the
// build would write over the project file or a sub-window's file (the run
// directory, where sub-window files live) is refused. The output ends with
// "编译完毕.." only when every file was written.
void buildForPc(project::Studio& studio, std::string_view player = playerProgram());

// Output panel: expanding it (as every build does) and the toggle 标签37.
void expandOutputPanel(project::Studio& studio);
void toggleOutputPanel(project::Studio& studio);
// Binds 标签37 of the main window to the toggle.
void bindOutputPanel(project::Studio& studio);

// Creates `target` (no error when it exists) and copies every file of
// `source` into it under the file's base name, so "创建进度条.txt" lands as
// "创建进度条". Returns the copies that could not be written. Subfolders are
// not copied. Nothing waits for the disk: the caller syncs the folder.
std::vector<std::string> copyFolderWithoutExtensions(std::string_view source,
                                                     std::string_view target);

// Writes `bytes` as the program file `path` with its run bit, replacing any
// file of that name; the file appears whole or not at all. False when it
// could not be written or made runnable. Nothing waits for the disk: the
// caller syncs the folder.
bool writeProgramFile(std::string_view path, std::string_view bytes);

} // namespace publish
