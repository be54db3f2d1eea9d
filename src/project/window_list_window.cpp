/*
 * Shows a modal list of the project's sub-windows whose buttons change the shared StudioState
 * directly. openWindowListWindow stops 时钟1, binds the handlers and opens the dialog; the dialog's
 * destruction handler restarts the timer. The main window's list is then rebuilt from the changed
 * names.
 */
#include "project/window_list_window.h"

#include "project/dialog_frame.h"
#include "project/open_save.h"
#include "project/window_list.h"
#include "project/working_copies.h"

namespace project {

namespace ui = platform::ui;

WindowListWindow::WindowListWindow(ui::Application& app)
    : Window(app, "WindowListWindow", {0, 0, 228, 294}) {
    setText("窗口");
    按钮2.setText("新建");
    按钮3.setText("删除");
    按钮1.setText("打开");
    按钮4.setText("主窗口");
}

namespace {

void bind(WindowListWindow& dialog, Studio& studio) {
    StudioState& s = studio.state;
    dialog.onCreated = [&dialog, &s] {
        // Row k is subWindowNames[k]; the main window has no row, so row 0 here is item 1 of 列表框5.
        dialog.列表框1.setItems(s.subWindowNames);
        if (s.editingMainWindow == 1)
            dialog.按钮4.setEnabled(false);
    };
    dialog.onDestroying = [&studio] { studio.window.时钟1.setPeriod(30); };
    dialog.按钮2.onClicked = [&dialog, &studio, &s] {
        std::optional<std::string> name = askWindowName(studio);
        // A refused name or a failed file write adds neither a name nor a row.
        if (!name || !createWindowFile(studio, *name))
            return;
        s.subWindowNames.push_back(*name);
        dialog.列表框1.addItem(*name);
        s.editingMainWindow = 0;
        // Record the new window as an unsaved change, so closing asks to save it.
        saveCurrentWindow(studio, false);
    };
    dialog.按钮3.onClicked = [&dialog, &s] {
        int entry = dialog.列表框1.currentIndex();
        if (entry < 0 || entry >= static_cast<int>(s.subWindowNames.size()))
            return;
        // Erasing the same index from names and rows keeps them aligned; the window's file is not
        // touched here.
        s.subWindowNames.erase(s.subWindowNames.begin() + entry);
        dialog.列表框1.removeItem(entry);
    };
    dialog.按钮1.onClicked = [&dialog, &studio, &s] {
        int entry = dialog.列表框1.currentIndex();
        if (entry < 0)
            return;
        std::string name = dialog.列表框1.itemText(entry);
        // The current window is saved before another replaces it; on failure the dialog stays open
        // and nothing is switched.
        if (!saveCurrentWindow(studio, false))
            return;
        editSubWindow(studio, name);
        dialog.close();
        s.editingMainWindow = 0;
    };
    dialog.按钮4.onClicked = [&dialog, &studio, &s] {
        if (!saveCurrentWindow(studio, false))
            return;
        editMainWindow(studio);
        dialog.close();
        s.editingMainWindow = 1;
    };
}

} // namespace

void openWindowListWindow(Studio& studio) {
    studio.window.时钟1.setPeriod(0);
    WindowListWindow dialog(studio.app);
    bind(dialog, studio);
    openOver(dialog, studio.window);
    refreshWindowList(studio);
    // Comes after the refresh because it selects among the refilled items.
    selectEditedWindow(studio);
}

} // namespace project
