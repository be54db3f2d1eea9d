/*
 * Keeps the project's list of sub-windows and changes which window is being edited, driven by the
 * list box, its menu and the buttons beside it. Item 0 of the list box is the main window and item
 * k is subWindowNames[k - 1], so the box must be refreshed after the names change. Switching first
 * saves the window being left, then sets the current paths, then loads through studio.operations.
 * That order matters, because both saving and loading act on the one shared state.
 */
#include "project/window_list.h"

#include "base/files.h"
#include "project/open_save.h"
#include "project/window_list_window.h"
#include "project/window_names.h"
#include "project/working_copies.h"

#include <algorithm>

namespace project {

namespace {

namespace ui = platform::ui;

// The values are the item positions in the menu list box, whose current index onWindowMenuItem
// compares with them; the two must keep the same order.
enum WindowMenuItem { menuDelete = 0, menuCopy = 1, menuExport = 2, menuRename = 3 };

// The name of item k of the window list: its text without the two leading
// spaces that are there for display only.
std::string windowNameOfItem(Studio& studio, int item) {
    // Reads what the box shows, not the state, so it is right only while the box matches the
    // names. A text shorter than the two spaces gives an empty name.
    std::string text = studio.window.列表框5.itemText(item);
    return text.size() >= 2 ? text.substr(2) : std::string();
}

bool isEdited(Studio& studio, const std::string& name) {
    return studio.state.currentSubWindowPath == subWindowFilePath(name);
}

// Takes sub-window k out of the list, staging the window being edited first
// unless it is the one removed, then edits the main window.
void removeWindowAndEditMain(Studio& studio, int item) {
    StudioState& s = studio.state;
    bool removesEdited = false;
    if (item >= 1 && item <= static_cast<int>(s.subWindowNames.size())) {
        std::string name = windowNameOfItem(studio, item);
        // The name must be read before the list changes. A window that is itself being removed is
        // not staged; for any other, a failed save stops here with the list untouched.
        removesEdited = isEdited(studio, name);
        if (!removesEdited && !saveCurrentWindow(studio, false))
            return;
        s.subWindowNames.erase(s.subWindowNames.begin() + (item - 1));
    } else if (!saveCurrentWindow(studio, false)) {
        return;
    }
    // The main window is loaded with the lists kept, so the shortened list stays instead of being
    // read back from the project file. The save after it then records that list.
    editMainWindow(studio);
    saveCurrentWindow(studio, false);
}

void copyWindow(Studio& studio, int item) {
    StudioState& s = studio.state;
    std::string source = item >= 1 ? subWindowFilePath(windowNameOfItem(studio, item)) : "";
    // The copy below is made from the file on disk, so the edits in memory have to be written out
    // first.
    saveCurrentWindow(studio, true);
    if (item < 1)
        source = s.projectFilePath; // known only after the save for a new project
    std::optional<std::string> name = askWindowName(studio);
    if (!name)
        return;
    if (source.empty() || !base::copyFile(source, subWindowFilePath(*name))) {
        showStudioMessage(studio, "复制窗口失败：" +
                                      (source.empty() ? std::string("工程还没有文件") : source));
        return;
    }
    s.subWindowNames.push_back(*name);
    // Record the new name as an unsaved change, so closing asks to save it.
    saveCurrentWindow(studio, false);
}

void exportWindowScript(Studio& studio, int item) {
    ui::FileDialog& dialog = studio.window.通用对话框4;
    dialog.setMode(ui::FileDialog::Mode::save);
    if (!dialog.open())
        return;
    // The target is chosen before anything is saved or loaded, so cancelling the dialog changes
    // nothing.
    std::string target = dialog.fileName();
    if (!saveCurrentWindow(studio, false))
        return;
    // The chosen window is loaded before its script is built, and it stays the window being edited
    // after the export.
    if (item >= 1)
        editSubWindow(studio, windowNameOfItem(studio, item));
    else
        editMainWindow(studio);
    if (!base::writeWholeFile(target, studio.operations.buildWindowScript(false)))
        showStudioMessage(studio, "无法写入文件：" + target);
}

void renameWindow(Studio& studio, int item) {
    StudioState& s = studio.state;
    // Item 0, the main window, cannot be renamed, and neither can an index past the list, such as
    // one from a box not yet refreshed.
    if (item < 1 || item > static_cast<int>(s.subWindowNames.size()))
        return;
    std::string oldName = windowNameOfItem(studio, item);
    std::optional<std::string> newName = askWindowName(studio);
    if (!newName)
        return;
    // Both paths are worked out while the list still has the old name. The file is then copied,
    // not moved, and the one under the old name is left on disk.
    std::string oldFile = subWindowFilePath(oldName);
    std::string newFile = subWindowFilePath(*newName);
    // The code IDE's scripts of the window being renamed go into it first,
    // while it still has the name they were opened under.
    if (s.currentSubWindowPath == oldFile && !studio.operations.leaveDesignedWindow())
        return;
    // A window whose file was never written renames to an empty window.
    bool copied = base::fileExists(oldFile) ? base::copyFile(oldFile, newFile)
                                            : base::writeWholeFile(newFile, emptyWindowText);
    if (!copied) {
        showStudioMessage(studio, "无法写入文件：" + newFile);
        return;
    }
    // Unsaved changes of the window and the paths of the window being edited
    // follow the new name, so that the next save commits them under it.
    std::string oldCopy = workingCopyPath(oldFile);
    std::string newCopy = workingCopyPath(newFile);
    if (base::fileExists(oldCopy))
        base::renamePath(oldCopy, newCopy);
    // The two paths are tested separately because loadWindowFile sets the current window path to
    // the file it really read, which may be the working copy, while the sub-window path always
    // names the window's own file.
    if (s.currentSubWindowPath == oldFile)
        s.currentSubWindowPath = newFile;
    if (s.currentWindowPath == oldFile)
        s.currentWindowPath = newFile;
    else if (s.currentWindowPath == oldCopy)
        s.currentWindowPath = newCopy;
    s.subWindowNames[item - 1] = *newName;
    saveCurrentWindow(studio, false);
}

} // namespace

// The order built here is what ties item numbers to names: the main window first, then the names
// as they are listed. Returns the number of sub-windows, without the main window.
int refreshWindowList(Studio& studio) {
    std::vector<std::string> items = {"  主窗口"};
    for (const std::string& name : studio.state.subWindowNames)
        items.push_back("  " + name);
    studio.window.列表框5.setItems(std::move(items));
    return static_cast<int>(studio.state.subWindowNames.size());
}

void selectEditedWindow(Studio& studio) {
    StudioState& s = studio.state;
    int item = 0;
    if (!s.currentSubWindowPath.empty()) {
        auto found = std::find_if(s.subWindowNames.begin(), s.subWindowNames.end(),
                                  [&](const std::string& name) { return isEdited(studio, name); });
        // A sub-window that is edited but not listed gives -1, so that no item is shown as
        // selected; otherwise the position is raised by one for the main window.
        item = found == s.subWindowNames.end()
                   ? -1
                   : static_cast<int>(found - s.subWindowNames.begin()) + 1;
    }
    studio.window.列表框5.setCurrentIndex(item);
}

// Writes an empty window over whatever the file held, so the name should have passed askWindowName
// first.
bool createWindowFile(Studio& studio, const std::string& name) {
    if (base::writeWholeFile(subWindowFilePath(name), emptyWindowText))
        return true;
    showStudioMessage(studio, "无法写入文件：" + subWindowFilePath(name));
    return false;
}

// The sub-window path must be cleared before the load, as an empty one marks the main window. The
// lists are kept, because names added or removed since the last save exist only in memory.
void editMainWindow(Studio& studio) {
    StudioState& s = studio.state;
    s.currentWindowPath = s.projectFilePath;
    s.currentSubWindowPath.clear();
    studio.operations.loadWindowFile(windowLoadPath(s.projectFilePath), true);
}

// Setting the sub-window path before the load keeps the project's lists from being read out of
// this window's file, although the last argument does not ask to keep them.
void editSubWindow(Studio& studio, const std::string& name) {
    StudioState& s = studio.state;
    s.currentWindowPath = subWindowFilePath(name);
    s.currentSubWindowPath = s.currentWindowPath;
    studio.operations.loadWindowFile(windowLoadPath(s.currentSubWindowPath), false);
}

void switchDesignedWindow(Studio& studio) {
    studio.window.列表框8.setVisible(false);
    // Saves while the state still describes the window being left; after either edit call its
    // objects would be gone from memory.
    if (!saveCurrentWindow(studio, false)) {
        // The list goes back to the window still being edited.
        selectEditedWindow(studio);
        return;
    }
    int item = studio.window.列表框5.currentIndex();
    if (item >= 1)
        editSubWindow(studio, windowNameOfItem(studio, item));
    else
        editMainWindow(studio);
}

// Gives no name both when the author cancels and when the name is unsuitable; only the second
// shows a message, so callers simply stop.
std::optional<std::string> askWindowName(Studio& studio) {
    ui::InputBoxAnswer answer = studio.app.services().inputBox("请输入窗口名", "", "");
    if (!answer.confirmed)
        return std::nullopt;
    std::string problem =
        windowNameProblem(answer.text, studio.state.subWindowNames, studio.state.projectFilePath);
    if (!problem.empty()) {
        showStudioMessage(studio, problem);
        return std::nullopt;
    }
    return answer.text;
}

void addNewWindow(Studio& studio) {
    std::optional<std::string> name = askWindowName(studio);
    if (!name)
        return;
    if (!createWindowFile(studio, *name))
        return;
    // The name is listed only after its file has been written, so a failed write leaves no entry
    // without a file.
    studio.state.subWindowNames.push_back(*name);
    refreshWindowList(studio);
    studio.window.列表框5.setCurrentIndex(0);
    saveCurrentWindow(studio, false);
}

void deleteSelectedWindow(Studio& studio) {
    int item = studio.window.列表框5.currentIndex();
    if (item < 1 || item > static_cast<int>(studio.state.subWindowNames.size()))
        return;
    // Worked out before the removal, while the item still shows the name.
    std::string copy = workingCopyPath(subWindowFilePath(windowNameOfItem(studio, item)));
    std::size_t before = studio.state.subWindowNames.size();
    removeWindowAndEditMain(studio, item);
    // removeWindowAndEditMain returns nothing, so a shorter list is the sign that it went through.
    // If its save failed, the working copy is kept. Only that copy is deleted, not the window's
    // own file.
    if (studio.state.subWindowNames.size() < before)
        base::deleteFile(copy);
    refreshWindowList(studio);
    studio.window.列表框5.setCurrentIndex(0);
}

void onWindowMenuItem(Studio& studio) {
    // Read once before the action, since the actions can change the list and the window being
    // edited. The box is rebuilt afterwards, and the selection then follows the state.
    int item = studio.window.列表框5.currentIndex();
    switch (studio.window.列表框8.currentIndex()) {
    case menuDelete:
        removeWindowAndEditMain(studio, item);
        break;
    case menuCopy:
        copyWindow(studio, item);
        break;
    case menuExport:
        exportWindowScript(studio, item);
        break;
    case menuRename:
        renameWindow(studio, item);
        break;
    default:
        break;
    }
    refreshWindowList(studio);
    selectEditedWindow(studio);
    studio.window.列表框8.setVisible(false);
}

void bindWindowList(Studio& studio) {
    MainWindow& w = studio.window;
    w.列表框5.onItemSelected = [&studio] {
        // What the code IDE shows of the window being left goes there first.
        if (!studio.operations.leaveDesignedWindow()) {
            selectEditedWindow(studio);
            return;
        }
        switchDesignedWindow(studio);
    };
    w.列表框5.onRightPress = [&w](int x, int y) {
        // The press position is relative to the list box, so the box's own corner is added to
        // place the menu at the pointer. The menu takes the focus so that losing it can hide the
        // menu again.
        w.列表框8.move(w.列表框5.left() + x, w.列表框5.top() + y);
        w.列表框8.setVisible(true);
        w.列表框8.setFocus();
    };
    w.列表框8.onItemSelected = [&studio] { onWindowMenuItem(studio); };
    w.列表框8.onLostFocus = [&w] { w.列表框8.setVisible(false); };
    w.标签34.onLeftPress = [&studio] { addNewWindow(studio); };
    w.标签35.onLeftPress = [&studio] { deleteSelectedWindow(studio); };
    w.标签33.onLeftPress = [&studio] { openWindowListWindow(studio); };
    w.图片框13.onLeftPress = [&studio] { openWindowListWindow(studio); };
}

} // namespace project
