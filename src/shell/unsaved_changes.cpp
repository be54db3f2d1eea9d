/*
 * Takes the working-copy folder as the sign of unsaved changes and turns the answer into go on or
 * stop.
 */
#include "shell/unsaved_changes.h"

#include "base/files.h"
#include "project/open_save.h"
#include "project/working_copies.h"

namespace shell {

bool saveOrDiscardChanges(project::Studio& studio) {
    if (!base::folderExists(project::workingCopyFolder()))
        return true;
    namespace box = platform::ui::message_box;
    const int answer = studio.app.services().messageBox(
        "当前项目已改变是否保存", box::yesNoCancel | box::iconQuestion, "询问：");
    if (answer == box::pressedCancel)
        return false;
    // No goes on without calling the save; Yes passes on the save's own result.
    return answer != box::pressedYes || project::saveCurrentWindow(studio, true);
}

} // namespace shell
