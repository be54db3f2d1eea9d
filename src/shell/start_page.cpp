#include "shell/start_page.h"

#include "base/files.h"
#include "base/text.h"
#include "project/change_mark.h"
#include "project/open_save.h"
#include "shell/debug_run.h"
#include "shell/quick_commands.h"

#include "base/encoding.h"

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <string>

namespace shell {

namespace {

// A setting of the environment (UTF-8 there) as a system text, or the default.
std::string linkSetting(const char* variable, std::string_view defaultAddress) {
    const char* value = std::getenv(variable);
    if (value == nullptr || *value == '\0')
        return std::string(defaultAddress);
    return base::utf8ToGbk(value);
}

// The browser gets the address as it stands; the studio neither checks nor
// waits, and says nothing when it cannot be opened.
void bindLink(project::Studio& studio, std::initializer_list<platform::ui::Control*> controls,
              const std::string& address) {
    for (platform::ui::Control* control : controls)
        control->onLeftPress = [&studio, address] { studio.app.services().openAddress(address); };
}

} // namespace

StartPageLinks startPageLinks() {
    return {linkSetting("QUILKIT_MOVEMENT_TUTORIAL_LINK",
                        "https://www.quilkit.example/videos/movement-tutorial.mp4"),
            linkSetting("QUILKIT_COLLISION_TUTORIAL_LINK",
                        "https://www.quilkit.example/videos/collision-script.mp4"),
            linkSetting("QUILKIT_OFFICIAL_SITE_LINK", "https://www.quilkit.example/")};
}

void openRecentProject(project::Studio& studio) {
    project::MainWindow& w = studio.window;
    const int item = w.列表框7.currentIndex();
    if (item < 0 || refuseWhileDebugRunning(studio))
        return;
    const std::string path = w.列表框7.itemText(item);
    std::optional<std::string> content = base::readWholeFile(path);
    if (!content) {
        project::showStudioMessage(studio, project::unreadableFileMessage(path));
        return;
    }
    if (studio.operations.claimProject && !studio.operations.claimProject(path))
        return;
    content->resize(std::min(content->size(), content->find('\0')));
    // An entry that is neither a window file nor a code file (it has been
    // replaced since, say) is no project: nothing is opened or closed.
    if (base::findGbkText(*content, ".子程序") == std::string::npos &&
        base::findGbkText(*content, "|opl|") == std::string::npos) {
        project::showStudioMessage(studio, "不是项目文件：" + path);
        return;
    }
    // The scripts the code IDE shows go into their window first, so that
    // the question about unsaved changes covers them.
    if (!studio.operations.leaveDesignedWindow() || !project::askToSaveChanges(studio))
        return;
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
    s.refusedListRecords.clear();
    s.currentSubWindowPath.clear();
    studio.operations.loadWindowFile(path, false);
    s.projectFilePath = path;
    s.currentWindowPath = path;
    showOpenedProject(studio);
    w.标签1.setText(project::projectCaption(s.projectFilePath));
}

void closeStartPageOnDesigning(project::Studio& studio) {
    project::MainWindow& w = studio.window;
    // 标签10 is the module button that the module tools are cloned from.
    for (platform::ui::Label* tool : {&w.标签8, &w.标签9, &w.标签16, &w.标签17, &w.标签10}) {
        tool->onLeftPress = [&w, placeObject = tool->onLeftPress](int x, int y, int modifiers) {
            placeObject(x, y, modifiers);
            w.图片框48.setVisible(false);
        };
    }
}

void bindStartPage(project::Studio& studio) {
    project::MainWindow& w = studio.window;
    w.列表框7.onDoubleClick = [&studio] { openRecentProject(studio); };
    const StartPageLinks links = startPageLinks();
    bindLink(studio, {&w.图片框60, &w.标签87}, links.movementTutorialLink);
    bindLink(studio, {&w.图片框59, &w.标签86}, links.collisionTutorialLink);
    bindLink(studio, {&w.标签77}, links.officialSiteLink);
    w.标签78.onLeftPress = [] {};
}

} // namespace shell
