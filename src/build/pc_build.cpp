#include "build/pc_build.h"

#include "build/window_walk.h"

#include "base/files.h"
#include "project/open_save.h"
#include "project/path_text.h"
#include "project/window_list.h"
#include "project/working_copies.h"

#include <string>
#include <vector>

namespace build {

namespace {

void appendOutput(project::Studio& studio, std::string_view text) {
    studio.window.编辑框5.appendText(text);
}

// A file the game cannot run without that could not be written is said in
// the output, so the closing line does not pass for a finished build.
void reportUnwritten(project::Studio& studio, bool written, const std::string& path) {
    if (!written)
        appendOutput(studio, "\r\n无法写入文件：" + path + "..");
}

// The game data file of the window being edited, then its images and the
// project's resources beside it.
void writeWindowFiles(project::Studio& studio, std::string_view folder,
                      std::string_view dataFileName) {
    project::StudioState& s = studio.state;
    const std::string dataFile = base::joinPath(folder, dataFileName);
    reportUnwritten(studio,
                    base::writeWholeFile(dataFile, studio.operations.buildWindowScript(true)),
                    dataFile);
    for (const project::SceneObject& object : s.sceneObjects) {
        if (object.imagePath.empty() || object.imagePath == "拓展")
            continue;
        base::copyFile(object.imagePath,
                       base::joinPath(folder, project::baseNameOfPath(object.imagePath) + ".bmp"));
    }
    for (const std::string& path : s.resourcePaths)
        base::copyFile(path, base::joinPath(folder, project::fileNameOfPath(path)));
}

void layOut(project::Studio& studio) {
    if (studio.operations.layoutMainWindow)
        studio.operations.layoutMainWindow();
}

} // namespace

void buildGameFolder(project::Studio& studio, std::string_view folder, std::string_view player) {
    project::StudioState& s = studio.state;
    writeWindowFiles(studio, folder, mainDataFileName);
    const std::string programFile = base::joinPath(folder, playerFileName);
    reportUnwritten(studio, writeProgramFile(programFile, player), programFile);
    copyFolderWithoutExtensions(base::joinPath(base::runDirectory(), "模块"),
                                base::joinPath(folder, "模块"));
    if (!s.currentSubWindowPath.empty())
        return;
    // Loading a sub-window never touches the list, but the loop must not
    // depend on that.
    const std::vector<std::string> names = s.subWindowNames;
    for (const std::string& name : names) {
        if (!namesAFileInTheFolder(name)) {
            appendOutput(studio, "\r\n跳过子窗口" + name + "：窗口名不能作为文件名..");
            continue;
        }
        appendOutput(studio, "\r\n正在编译子窗口" + name + "..");
        loadSubWindow(studio, name);
        writeWindowFiles(studio, folder, name);
    }
}

void buildForPc(project::Studio& studio, std::string_view player) {
    project::saveCurrentWindow(studio, false);
    loadMainWindow(studio, true);
    expandOutputPanel(studio);
    studio.window.编辑框5.setText("");
    appendOutput(studio, "准备编译..");
    const std::optional<std::string> folder = studio.app.services().browseForFolder("我的电脑");
    if (folder && !folder->empty())
        buildGameFolder(studio, *folder, player);
    appendOutput(studio, "\r\n编译完毕..");
    restoreDesignedWindow(studio);
}

void expandOutputPanel(project::Studio& studio) {
    studio.state.outputPanelExpanded = 1;
    layOut(studio);
    studio.window.标签37.setText("∨");
}

void toggleOutputPanel(project::Studio& studio) {
    const bool expanded = studio.state.outputPanelExpanded != 1;
    studio.state.outputPanelExpanded = expanded ? 1 : 0;
    layOut(studio);
    studio.window.标签37.setText(expanded ? "∨" : "∧");
}

void bindOutputPanel(project::Studio& studio) {
    studio.window.标签37.onLeftPress = [&studio] { toggleOutputPanel(studio); };
}

void copyFolderWithoutExtensions(std::string_view source, std::string_view target) {
    base::createFolder(target);
    for (const base::FolderEntry& entry : base::listFolder(source)) {
        if (entry.isFolder)
            continue;
        const std::string name = project::baseNameOfPath(entry.name);
        // A name such as ".hidden" has no base name; it would name the folder itself.
        if (name.empty())
            continue;
        base::copyFile(base::joinPath(source, entry.name), base::joinPath(target, name));
    }
}

bool writeProgramFile(std::string_view path, std::string_view bytes) {
    // The run bit is set after the rename as well: replacing a file keeps
    // the old file's mode, which may lack it.
    const std::optional<std::string> temporary = base::writeTemporaryFile(path, bytes);
    if (!temporary)
        return false;
    base::setExecutable(*temporary);
    return base::commitTemporaryFile(*temporary, path) && base::setExecutable(path);
}

} // namespace build
