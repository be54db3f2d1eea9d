// Names typed for new, copied and renamed sub-windows become file names in
// the run directory and working-copy names in "pets", so a name is checked
// before any file is written.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace project {

// The message to show when `name` cannot name a new sub-window, or an empty
// text when it can. Refused: an empty name; a name holding "\", "/" or "."
// (it would leave the run directory or share a working copy by base name);
// a name already listed; and a name that already names a folder or a file in
// the run directory (the studio's own programs and data live there, and the
// sub-window files of every project).
std::string windowNameProblem(std::string_view name, const std::vector<std::string>& subWindowNames,
                              std::string_view projectFilePath);

} // namespace project
