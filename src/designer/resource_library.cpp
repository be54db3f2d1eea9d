/*
 * Keeps the list of resource paths and the tree that shows it in step. Both ways in, the file
 * dialog and a dropped file, end in addResourceFile, which checks the path and appends it; the
 * menu handler is the way out and erases one entry. Neither edits the tree itself: they change the
 * vector and then ask the studio to rebuild the tree. bindResourceLibrary connects these functions
 * to the window's controls.
 */
#include "designer/resource_library.h"

#include "project/path_text.h"

#include "base/files.h"

namespace designer {

namespace {

using project::MainWindow;
using project::Studio;

// Builds copy every resource to "<game folder>/<file name>": a name that
// leaves that folder or a folder itself would break every build later.
bool usableAsResource(const std::string& path) {
    if (path.empty())
        return false;
    const std::string name = project::fileNameOfPath(path);
    if (name.empty() || name == "." || name == "..")
        return false;
    return !base::folderExists(path);
}

} // namespace

void addResourceFile(Studio& studio, const std::string& path) {
    if (usableAsResource(path))
        studio.state.resourcePaths.push_back(path);
    else
        project::showStudioMessage(studio, "只能把文件添加为资源：" + path);
    studio.operations.refreshResourceTree();
}

void addResourceByDialog(Studio& studio) {
    platform::ui::FileDialog& dialog = studio.window.通用对话框1;
    dialog.setMode(platform::ui::FileDialog::Mode::open);
    if (dialog.open())
        addResourceFile(studio, dialog.fileName());
    else
        studio.operations.refreshResourceTree();
}

void showResourceMenu(Studio& studio, int x, int y) {
    MainWindow& w = studio.window;
    w.列表框10.move(w.列表框3.left() + x, w.列表框3.top() + y);
    w.列表框10.setVisible(true);
    w.列表框10.setFocus();
}

void onResourceMenuItem(Studio& studio) {
    MainWindow& w = studio.window;
    if (w.列表框10.currentIndex() != 0)
        return;
    std::vector<std::string>& resources = studio.state.resourcePaths;
    // Tree items are counted so that the first resource is item 2: that item gives r = 1 and
    // erases element 0. Item 1 gives 0 and, like an item past the resources, fails the range test,
    // so nothing is erased.
    const int r = w.列表框3.currentItem() - 1;
    if (r >= 1 && r <= static_cast<int>(resources.size()))
        resources.erase(resources.begin() + (r - 1));
    studio.operations.refreshResourceTree();
    w.列表框10.setVisible(false);
}

void bindResourceLibrary(Studio& studio) {
    MainWindow& w = studio.window;
    w.标签24.onLeftPress = [&studio] { addResourceByDialog(studio); };
    w.标签61.onLeftPress = [&studio] { studio.operations.refreshResourceTree(); };
    w.列表框3.onRightRelease = [&studio](int x, int y) { showResourceMenu(studio, x, y); };
    w.列表框3.onLeftPress = [&w] { w.列表框10.setVisible(false); };
    w.列表框10.onItemSelected = [&studio] { onResourceMenuItem(studio); };
    w.列表框10.onLostFocus = [&w] { w.列表框10.setVisible(false); };
    w.拖放对象1.onFileDropped = [&studio](const std::string& path) {
        addResourceFile(studio, path);
    };
}

} // namespace designer
