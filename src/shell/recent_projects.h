// The recent-project list "<run dir>/notes.i": every entry is one path's GBK
// bytes followed by the terminator "fas[]wfd", newest first, with no header,
// no limit and no removal of duplicates.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace shell {

// "<run dir>/notes.i".
std::string recentProjectsFilePath();

// The non-empty entries in file order; a missing file gives none. A path that
// itself holds the terminator comes back as two entries.
std::vector<std::string> readRecentProjects();

// Puts `path` in front of the list.
bool addRecentProject(std::string_view path);

} // namespace shell
