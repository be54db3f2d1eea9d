// The working-copy folder "<run dir>/pets/<process id>": one staged copy per
// window, so that the author can move between windows without saving. Every
// studio running in the run directory has its own.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace project {

// "<run dir>/pets/<id of this studio's process>".
std::string workingCopyFolder();

// The working copy of the window stored at `windowPath` (the project file or
// a sub-window file "<run dir>/<name>"). Every reader and writer of working
// copies forms the path this one way. A file of the run directory has its
// copy named by its path there ("pets/关卡" for the sub-window 关卡), so two
// windows share a copy only when they share a file; the main window, whose
// file lies anywhere else, has a copy of its own.
std::string workingCopyPath(std::string_view windowPath);

// The file of the sub-window `name`: "<run dir>/<name>".
std::string subWindowFilePath(std::string_view name);

// The file to load a window from: its working copy when one exists, else the
// window's own file.
std::string windowLoadPath(std::string_view windowPath);

// Writes `windowText` as the working copy of the window stored at
// `windowPath`, creating the folder first and replacing any earlier copy.
bool stageWorkingCopy(std::string_view windowPath, std::string_view windowText);

// Puts every existing working copy of a listed sub-window over its file and
// the main window's over `projectFilePath`, all or nothing (see
// save_transaction.h), then deletes the folder with everything in it (copies
// of windows no longer listed are dropped). When a file cannot be written
// nothing is replaced and the folder is kept, so that no staged change is
// lost; the result names the files that could not be written.
std::vector<std::string> commitWorkingCopies(const std::vector<std::string>& subWindowNames,
                                             std::string_view projectFilePath);

// Discards every working copy of this studio (another studio's stay).
void deleteWorkingCopyFolder();
// At start: discards this studio's working copies and those that studios
// which have ended left behind; a running studio's stay.
void deleteLeftOverWorkingCopies();

} // namespace project
