// The steps that the PC build and the web export share to walk the windows
// of a project and to put the author back where they were.
#pragma once

#include "project/studio.h"

#include <string>
#include <string_view>
#include <vector>

namespace publish {

// Makes the main window the window being edited, from its working copy when
// it has one. With `keepProjectLists` the sub-window and resource lists in
// memory stay as they are.
void loadMainWindow(project::Studio& studio, bool keepProjectLists);

// Makes the sub-window `name` the window being edited, from its working copy
// when it has one.
void loadSubWindow(project::Studio& studio, std::string_view name);

// Whether `name`, taken from a project file, can name a file inside an
// output folder (project::isPlainFileName).
bool namesAFileInTheFolder(std::string_view name);

// The files an animation pack called `name` may be, in the order they are
// tried: the project's resources of that file name that go into a build
// (project::resourceGoesIntoBuild), then the library's file.
std::vector<std::string> packFileCandidates(const project::StudioState& state, std::string_view name);

// Back to the window chosen in the window list after a build or an export.
// The main window is loaded keeping the lists in memory: they reach a file
// only through the main window's working copy, and re-reading them from
// there would drop a sub-window added while another one was being edited.
void restoreDesignedWindow(project::Studio& studio);

} // namespace publish
