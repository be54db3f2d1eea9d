// Staging, saving and opening a project. Unsaved windows live as working
// copies (see working_copies.h); saving commits them over the window files.
#pragma once

#include "project/studio.h"

#include <string>
#include <string_view>

namespace project {

// Stages the window being edited as its working copy; with `commit` also
// saves the project: every working copy goes over its window file and the
// folder is removed. A project without a file first asks for one in the
// save dialog; cancelling it writes nothing (when only staging, the author is
// told that the command stops). Returns false when nothing was staged or a
// file could not be written (which is then shown): a caller that would load
// another window, build or run then stops, so the design stays as it is.
bool saveCurrentWindow(Studio& studio, bool commit);

inline constexpr std::string_view cancelledSaveMessage = "工程没有保存，操作已取消";

// The open command's core: asks for a file in 通用对话框1 and makes it the
// project, its main window the window being edited. Returns false when the
// dialog was cancelled or the file was refused (nothing changes then).
bool openProjectFile(Studio& studio);

// Once a project has opened: one message that names every record of its
// files that was not loaded (the project file's, and those of its
// sub-windows' files) and every resource that lies outside the project or
// is never copied into a build. Nothing is shown when there is none.
void tellWhatTheProjectLeavesOut(Studio& studio);

// The message when the file chosen to open cannot be read: a FIFO or a
// device is refused as such.
std::string unreadableFileMessage(std::string_view path);

// The caption of the main window with a project open.
std::string projectCaption(std::string_view path);

} // namespace project
