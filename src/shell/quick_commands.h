// The quick-command list 列表框1, dropped down from the property header
// 标签3: eight commands, which the labels of the menu strip and of the start
// page run as well. The accelerator texts of its items are captions only.
#pragma once

#include "project/studio.h"

#include <string>
#include <string_view>

namespace shell {

// The items of 列表框1, in list order.
enum QuickCommand : int {
    openProjectItem = 0,
    saveProjectItem = 1,
    buildItem = 2,
    debugRunItem = 3,
    helpItem = 4,
    snapshotItem = 5,
    moduleEditorItem = 6,
    newProjectItem = 7,
};

// Runs the item selected in 列表框1; the list is hidden before and after.
void runQuickCommand(project::Studio& studio);

// What a label does: selects `item` of 列表框1 by program, then runs it.
void runQuickCommandItem(project::Studio& studio, int item);

// Item 0: asks for a project file and opens it; on success the previous
// project's working copies are discarded, the start page is hidden and the
// path goes in front of the recent-project list. A cancelled dialog changes
// nothing.
void openProjectCommand(project::Studio& studio);

// What follows opening a project, from the open command or the start page:
// the trees refreshed, the viewport 图片框14 sized to the game, the working
// copies discarded, the window list refilled with the main window selected,
// the start page hidden.
void showOpenedProject(project::Studio& studio);

// Item 5: writes the picture of the design canvas 图片框4 as
// "<run dir>/<timeText>.png", replacing a file of that name: the whole
// canvas drawn anew, also the part out of view, when it has its screen.
// Nothing is reported, also when it cannot be written.
void snapshotCanvas(project::Studio& studio, std::string_view timeText);
// The local date and time as "YYYYMMDDhhmmss", for snapshot names.
std::string snapshotTimeText();

// Binds 列表框1, 标签3, the property panel 图片框1, the menu strip labels
// and the start page's open and new labels.
void bindQuickCommands(project::Studio& studio);

} // namespace shell
