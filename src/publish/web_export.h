// The web export: the project becomes a folder of HTML pages, main.html for
// the main window and "<name>.html" per sub-window, with every object image
// as a PNG, a copy of every resource file and the frames of the animation
// packs the pages load, all directly in the folder.
#pragma once

#include "publish/page_assembly.h"
#include "project/studio.h"

#include <string_view>

namespace publish {

// Fills `folder`: stages the window being edited, writes the page, images
// and resources of the main window and then of every sub-window (each from
// its working copy when it has one), and puts the author back into the
// window chosen in the window list. Files of the same names are replaced,
// nothing is deleted; a file that cannot be written is left out. A
// sub-window or resource whose name would leave the folder is skipped with
// a line in the output box. The event scripts are translated through the
// command templates and the function table unless `translate` is given.
void exportWebFolder(project::Studio& studio, std::string_view folder,
                     const ScriptTranslator& translate = {});

// The web command of the build-target chooser: asks for the folder with
// "我的电脑" and exports into it; nothing when the dialog is cancelled.
void exportWebFromChooser(project::Studio& studio);

} // namespace publish
