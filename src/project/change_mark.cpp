/*
 * Decides whether the project has unsaved work by serializing the current window and comparing it
 * with a stored reference text. A difference raises a flag that stays up until clearProjectChanged
 * lowers it. The caption and the save question both read that flag.
 */
#include "project/change_mark.h"

#include "project/open_save.h"
#include "project/window_file.h"

namespace project {

namespace {
constexpr std::string_view studioCaption = "     Quilmere游戏引擎";
constexpr std::string_view changedMark = " *";
} // namespace

void noteWindowEdits(Studio& studio) {
    StudioState& s = studio.state;
    // The cheap tests come first: a project already marked is not serialized again, and without a
    // reference there is nothing to compare. Undoing an edit does not lower the flag.
    if (!s.projectChanged && s.windowTextAsLoaded &&
        serializeCurrentWindow(s) != *s.windowTextAsLoaded)
        s.projectChanged = true;
}

bool projectHasChanges(Studio& studio) {
    noteWindowEdits(studio);
    return studio.state.projectChanged;
}

void takeWindowAsLoaded(Studio& studio) {
    // Edits not noted before this call become part of the reference and go unnoticed.
    studio.state.windowTextAsLoaded = serializeCurrentWindow(studio.state);
}

void clearProjectChanged(Studio& studio) {
    studio.state.projectChanged = false;
    takeWindowAsLoaded(studio);
    // Last, because the caption reads the flag cleared above.
    refreshCaption(studio);
}

void refreshCaption(Studio& studio) {
    const StudioState& s = studio.state;
    std::string caption =
        s.projectFilePath.empty() ? std::string(studioCaption) : projectCaption(s.projectFilePath);
    if (s.projectChanged)
        caption += changedMark;
    // Leaves the label alone when nothing changed, since the canvas redraw comes here often.
    if (studio.window.标签1.text() != caption)
        studio.window.标签1.setText(caption);
}

bool askToSaveChanges(Studio& studio) {
    if (!projectHasChanges(studio))
        return true;
    refreshCaption(studio);
    namespace box = platform::ui::message_box;
    const int answer = studio.app.services().messageBox(
        "当前项目已改变是否保存", box::yesNoCancel | box::iconQuestion, "询问：");
    if (answer == box::pressedCancel)
        return false;
    // "No" continues without saving and leaves the flag up; "Yes" continues only if the save
    // succeeds.
    return answer != box::pressedYes || saveCurrentWindow(studio, true);
}

} // namespace project
