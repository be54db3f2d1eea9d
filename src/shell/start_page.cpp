#include "shell/start_page.h"

#include "base/files.h"
#include "base/text.h"
#include "project/change_mark.h"
#include "project/open_save.h"
#include "shell/quick_commands.h"

#include <algorithm>
#include <string>

namespace shell {

void openRecentProject(project::Studio& studio) {
    project::MainWindow& w = studio.window;
    const int item = w.列表框7.currentIndex();
    if (item < 0)
        return;
    const std::string path = w.列表框7.itemText(item);
    if (!project::askToSaveChanges(studio))
        return;
    std::optional<std::string> content = base::readWholeFile(path);
    if (!content) {
        project::showStudioMessage(studio, "无法读取文件：" + path);
        return;
    }
    content->resize(std::min(content->size(), content->find('\0')));
    // A window file holds the section marks; anything else is a code file,
    // shown in the code IDE, which takes over from the main window.
    if (base::findText(*content, ".子程序") == std::string::npos && studio.operations.openCodeFile) {
        studio.operations.openCodeFile(path, *content);
        w.close();
    }
    project::StudioState& s = studio.state;
    // The opened project's lists replace the old ones, and its main window
    // becomes the window being edited: a sub-window path left from the old
    // project would have the new main window staged under its name.
    s.subWindowNames.clear();
    s.resourcePaths.clear();
    s.currentSubWindowPath.clear();
    studio.operations.loadWindowFile(path, false);
    s.projectFilePath = path;
    s.currentWindowPath = path;
    showOpenedProject(studio);
    w.标签1.setText(project::projectCaption(s.projectFilePath));
}

void bindStartPage(project::Studio& studio) {
    studio.window.列表框7.onDoubleClick = [&studio] { openRecentProject(studio); };
}

} // namespace shell
