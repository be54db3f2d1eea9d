#include "publish/window_walk.h"

#include "base/files.h"
#include "project/file_names.h"
#include "project/open_save.h"
#include "project/path_text.h"
#include "project/resource_files.h"
#include "project/scene_objects.h"
#include "project/window_list.h"
#include "project/working_copies.h"

#include <string>

namespace publish {

void loadMainWindow(project::Studio& studio, bool keepProjectLists) {
    project::StudioState& s = studio.state;
    s.currentSubWindowPath.clear();
    s.currentWindowPath = s.projectFilePath;
    studio.operations.loadWindowFile(project::windowLoadPath(s.projectFilePath), keepProjectLists);
}

void loadSubWindow(project::Studio& studio, std::string_view name) {
    project::StudioState& s = studio.state;
    const std::string path = project::subWindowFilePath(name);
    s.currentWindowPath = path;
    s.currentSubWindowPath = path;
    studio.operations.loadWindowFile(project::windowLoadPath(path), false);
}

bool namesAFileInTheFolder(std::string_view name) { return project::isPlainFileName(name); }

void restoreDesignedWindow(project::Studio& studio) {
    project::saveCurrentWindow(studio, false);
    loadMainWindow(studio, true);
    project::switchDesignedWindow(studio);
}

std::vector<std::string> packFileCandidates(const project::StudioState& state, std::string_view name) {
    std::vector<std::string> candidates;
    for (const std::string& entry : state.resourcePaths)
        if (project::fileNameOfPath(entry) == name && project::resourceGoesIntoBuild(state, entry))
            candidates.push_back(project::resourceFilePath(state, entry));
    if (namesAFileInTheFolder(name))
        candidates.push_back(base::joinPath(project::libraryFolder(), name));
    return candidates;
}

} // namespace publish
