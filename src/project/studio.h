// What the studio's commands act on: the run time, the global state, the
// main window, and the operations of other parts of the studio that these
// commands call. The program binds the operations once at start; tests may
// bind their own.
#pragma once

#include "project/main_window.h"
#include "project/studio_state.h"

#include <functional>
#include <string>

namespace project {

// Each starts as a stand-in that does nothing, except the writer and the
// code IDE of the canvas menu, which start unbound: nothing is staged or saved
// without the writer.
struct StudioOperations {
    // The window data file of the window being edited, as text.
    std::function<std::string()> serializeCurrentWindow;
    // Makes the file at `path` the window being edited; with `keepProjectLists`
    // the sub-window and resource lists in memory stay as they are.
    std::function<void(const std::string& path, bool keepProjectLists)> loadWindowFile =
        [](const std::string&, bool) {};
    // The engine script of the window being edited (without the engine line
    // when `withEngineLine` is false).
    std::function<std::string(bool withEngineLine)> buildWindowScript = [](bool) {
        return std::string();
    };
    std::function<void()> refreshObjectTree = [] {};
    std::function<void()> refreshResourceTree = [] {};
    // Fills the frame list 列表框6 for the selected object.
    std::function<void()> refreshFrameList = [] {};
    // The panels (property panel, frame panel, status line) show that no
    // object is selected: called whenever the objects are loaded anew.
    std::function<void()> showNothingSelected = [] {};
    // Lays the main window out again for its current width and height.
    std::function<void()> layoutMainWindow = [] {};
    // Opens the window's event scripts in the code IDE, which binds it.
    std::function<void()> openEventScriptsInCodeIde;
    // The code IDE: shows a code file (its path and whole text) in it;
    // makes a new code file at `target` from a code package and shows it
    // (false when the package cannot be read); closes it when it is open.
    std::function<void(const std::string& path, const std::string& text)> openCodeFile;
    std::function<bool(const std::string& package, const std::string& target)> startCodeProject;
    std::function<void()> closeCodeIde = [] {};
    // Before the designer edits another window or project at the author's
    // choice: false when the code IDE could not put the event scripts it
    // shows into the window they belong to (the choice is then undone).
    std::function<bool()> leaveDesignedWindow = [] { return true; };
    // The studio's debug run of the project, as its quick command runs it.
    std::function<void()> debugRunProject;
    // The new-project dialog (modal), as the code IDE's "新建" opens it.
    std::function<void()> openNewProjectWindow;
    // Before a project file is opened or created: takes its lock, asking the
    // author when another running studio has it (project_lock.h); false
    // when the author says no. Unset, nothing is locked.
    std::function<bool(const std::string& projectFile)> claimProject;
};

struct Studio {
    platform::ui::Application& app;
    StudioState& state;
    MainWindow& window;
    StudioOperations operations;
};

// Shows a warning that the author acknowledges with OK.
inline void showStudioMessage(Studio& studio, const std::string& text) {
    namespace box = platform::ui::message_box;
    studio.app.services().messageBox(text, box::ok | box::iconWarning, "提示");
}

} // namespace project
