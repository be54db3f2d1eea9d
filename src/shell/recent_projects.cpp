#include "shell/recent_projects.h"

#include "base/files.h"
#include "base/text.h"

namespace shell {

namespace {
constexpr std::string_view entryTerminator = "fas[]wfd";
}

std::string recentProjectsFilePath() {
    return base::joinPath(base::runDirectory(), "notes.i");
}

std::vector<std::string> readRecentProjects() {
    std::string bytes = base::readWholeFile(recentProjectsFilePath()).value_or("");
    // The entries are texts: whatever follows a zero byte is not part of them.
    bytes = bytes.substr(0, bytes.find('\0'));
    std::vector<std::string> entries;
    for (std::string& piece : base::splitGbkText(bytes, entryTerminator))
        if (!piece.empty())
            entries.push_back(std::move(piece));
    return entries;
}

bool addRecentProject(std::string_view path) {
    std::string old = base::readWholeFile(recentProjectsFilePath()).value_or("");
    std::string bytes(path);
    bytes += entryTerminator;
    bytes += old;
    return base::writeWholeFile(recentProjectsFilePath(), bytes);
}

} // namespace shell
