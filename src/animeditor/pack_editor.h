// The pack editor: collects frame pictures in the list of its window,
// previews them, and writes the listed frames as one animation pack. Pictures
// that are not BMP files are converted into the editor's own scratch folder
// under <run dir>/tep, which lives from the window's creation to its close.
#pragma once

#include "animeditor/pack_editor_window.h"

#include <base/clock.h>

#include <string>

namespace animeditor {

struct PackEditor {
    // Binds the window's handlers; the window is not opened.
    PackEditor(ui::Application& app, std::string runDirectory, base::Random& random);

    ui::Application& app;
    std::string runDirectory; // the editor's own folder, which is the studio's
    base::Random& random;     // names of converted frames
    PackEditorWindow window;
    std::string lastChosenFile; // the file last chosen in the open dialog
    std::string packBuffer;     // the pack being assembled; empty between writes
};

// <run dir>/tep/动画<process id>: the editor's own scratch folder. The studio
// and other editors use their own folders beside it, so none deletes what
// another converted.
std::string scratchFolder(const PackEditor& editor);

void onEditorCreated(PackEditor& editor);
void onEditorClosing(PackEditor& editor);
// Lists a frame file: a BMP file as it stands, any other picture as a BMP
// copy converted into the scratch folder.
void addFrameImage(PackEditor& editor, const std::string& file);
void onAddFrameClicked(PackEditor& editor);
void onFileDropped(PackEditor& editor, const std::string& file);
void onFrameSelected(PackEditor& editor);
void onDeleteFrameClicked(PackEditor& editor);
void onWritePackClicked(PackEditor& editor);

// The program: opens the window, runs the message loop until it is closed,
// and returns the exit code 0.
int runPackEditor(ui::Application& app, const std::string& runDirectory);

} // namespace animeditor
