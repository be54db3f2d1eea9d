#include "shell/quick_commands.h"

#include "base/files.h"
#include "build/build_target_window.h"
#include "designer/canvas_render.h"
#include "editing/help_window.h"
#include "editing/module_editor_window.h"
#include "platform/gfx/screen.h"
#include "platform/image/image.h"
#include "project/change_mark.h"
#include "project/open_save.h"
#include "project/scene_objects.h"
#include "project/window_list.h"
#include "project/working_copies.h"
#include "shell/debug_run.h"
#include "shell/main_window_shell.h"
#include "shell/new_project_window.h"
#include "shell/recent_projects.h"

#include <ctime>
#include <functional>

namespace shell {

namespace {

namespace ui = platform::ui;
using project::Studio;

// A modal window keeps the canvas from redrawing while it is open.
void withCanvasRedrawStopped(Studio& studio, const std::function<void()>& open) {
    // A period of 0 stops the timer. Afterwards it is set to 30 whatever it was before, so `open`
    // must not return until its window is closed, or the redraw would run again behind it.
    studio.window.时钟1.setPeriod(0);
    open();
    studio.window.时钟1.setPeriod(30);
}

void runItem(Studio& studio, int item) {
    switch (item) {
    case openProjectItem:
        openProjectCommand(studio);
        break;
    case saveProjectItem:
        project::saveCurrentWindow(studio, true);
        break;
    case buildItem:
        if (!refuseWhileDebugRunning(studio))
            build::openBuildTargetWindow(studio);
        break;
    case debugRunItem:
        debugRun(studio);
        break;
    case helpItem:
        withCanvasRedrawStopped(studio,
                                [&studio] { editing::openHelpWindow(studio.app, studio.window); });
        break;
    case snapshotItem:
        snapshotCanvas(studio, snapshotTimeText());
        break;
    case moduleEditorItem:
        withCanvasRedrawStopped(studio, [&studio] { editing::openModuleEditorWindow(studio); });
        // New and deleted modules show in the toolbox at once.
        rebuildModuleToolbox(studio);
        break;
    case newProjectItem:
        openNewProjectWindow(studio);
        break;
    // An index outside the list, such as that of a list without a selection, runs nothing.
    default:
        break;
    }
}

void bindLabel(Studio& studio, ui::Label& label, int item) {
    // The handler keeps a reference to the studio and its own copy of `item`, so the studio must
    // outlive the label's handler.
    label.onLeftPress = [&studio, item] { runQuickCommandItem(studio, item); };
}

} // namespace

void runQuickCommand(Studio& studio) {
    ui::ListBox& list = studio.window.列表框1;
    list.setVisible(false);
    runItem(studio, list.currentIndex());
    list.setVisible(false);
}

void runQuickCommandItem(Studio& studio, int item) {
    studio.window.列表框1.setCurrentIndex(item);
    runQuickCommand(studio);
}

void openProjectCommand(Studio& studio) {
    if (refuseWhileDebugRunning(studio))
        return;
    // What is not saved is asked about first, as closing does, the scripts
    // the code IDE shows included.
    if (!studio.operations.leaveDesignedWindow() || !project::askToSaveChanges(studio))
        return;
    studio.window.通用对话框1.setMode(ui::FileDialog::Mode::open);
    if (!project::openProjectFile(studio))
        return;
    showOpenedProject(studio);
    addRecentProject(studio.state.currentWindowPath);
}

void showOpenedProject(Studio& studio) {
    project::MainWindow& w = studio.window;
    studio.operations.refreshResourceTree();
    studio.operations.refreshObjectTree();
    w.图片框14.setHeight(studio.state.windowSettings.height);
    w.图片框14.setWidth(studio.state.windowSettings.width);
    project::deleteWorkingCopyFolder();
    project::clearProjectChanged(studio);
    project::refreshWindowList(studio);
    w.列表框5.setCurrentIndex(0);
    w.图片框48.setVisible(false);
    project::tellWhatTheProjectLeavesOut(studio);
}

void snapshotCanvas(Studio& studio, std::string_view timeText) {
    // Without a canvas screen nothing is drawn anew, and the picture box's present frame is
    // written as it is.
    if (studio.state.canvasScreen) {
        // The redraw shows only the part in view; the picture is the whole
        // canvas.
        designer::renderDesignCanvas(studio.state, project::selectedObjectIndex(studio.window));
        studio.state.canvasScreen->present(studio.window.图片框4.width(),
                                           studio.window.图片框4.height());
    }
    const ui::PixelFrame& frame = studio.window.图片框4.frame();
    const std::string png =
        platform::image::encodePng(frame.width, frame.height, frame.stride, frame.pixels);
    if (png.empty())
        return;
    base::writeWholeFile(base::joinPath(base::runDirectory(), std::string(timeText) + ".png"), png);
}

std::string snapshotTimeText() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // Fourteen digits and the closing zero fit well within 32 bytes. Two snapshots within one
    // second get the same name, so the later one replaces the earlier.
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d%H%M%S", &local);
    return text;
}

void bindQuickCommands(Studio& studio) {
    project::MainWindow& w = studio.window;
    w.列表框1.onItemSelected = [&studio] { runQuickCommand(studio); };
    w.列表框1.onLostFocus = [&w] { w.列表框1.setVisible(false); };
    w.列表框1.onLeftPress = [] {};
    w.标签3.onLeftPress = [&w] { w.列表框1.setVisible(!w.列表框1.visible()); };
    w.图片框1.onLeftPress = [&w] { w.列表框1.setVisible(false); };
    bindLabel(studio, w.标签72, openProjectItem);
    bindLabel(studio, w.标签76, saveProjectItem);
    bindLabel(studio, w.标签74, buildItem);
    bindLabel(studio, w.标签73, debugRunItem);
    studio.operations.debugRunProject = [&studio] { runQuickCommandItem(studio, debugRunItem); };
    bindLabel(studio, w.标签75, helpItem);
    bindLabel(studio, w.标签71, newProjectItem);
    bindLabel(studio, w.标签81, openProjectItem);
    bindLabel(studio, w.标签80, newProjectItem);
}

} // namespace shell
