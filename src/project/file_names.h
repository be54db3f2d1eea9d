// The one rule for names and paths that come from a file someone else may
// have made (a project, a template, a code package): a name that is to be
// one file inside a folder must stay inside it, and a sub-window, whose file
// lies in the run directory, must not be a file or folder of the studio's
// own. The names an author types pass the same tests (window_names.h).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace project {

// Whether `name` names one entry inside a folder: not empty, not made of
// spaces and dots alone ("." and ".." among them), no "\" or "/" (as a GBK
// character, and also in the name's on-disk form, where a byte that starts
// no character stands alone and a "/" after it is a separator).
bool isPlainFileName(std::string_view name);

// The names the installation puts at the top of the run directory (the
// programs and what is installed from assets/), as the build listed them.
const std::vector<std::string>& shippedRunDirectoryNames();

// Whether `name` is a file or folder the studio ships in its run directory
// or works in there (scratch and working-copy folders, the recent list, the
// Android template and packages, the run and packing scripts, the save
// journal), or one a game folder holds besides its windows.
bool isStudioFileName(std::string_view name);

// Why the sub-window name `name`, read from a project file, cannot be
// used, or an empty text when it can. Dots and the names of other
// projects' windows stay allowed, so that older projects keep their
// windows.
std::string subWindowNameFromFileProblem(std::string_view name);

// Why a picture, animation pack or module named in a window file (a name
// inside the library or the module folder) cannot be used, or "".
std::string libraryNameProblem(std::string_view name);

// Why the resource path `path`, read from a project file, cannot be used,
// or "": its file name must be a plain name that is no file of a game folder
// (the data file, the player, the module folder), which a build would
// replace with it.
std::string resourcePathProblem(std::string_view path);

} // namespace project
