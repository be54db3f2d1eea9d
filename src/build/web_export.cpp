#include "build/web_export.h"

#include "base/files.h"
#include "build/script_translation.h"
#include "build/window_walk.h"
#include "platform/image/image.h"
#include "project/open_save.h"
#include "project/path_text.h"

#include <string>
#include <vector>

namespace build {

namespace {

// Said as the PC build says it.
void reportSkipped(project::Studio& studio, const std::string& line) {
    studio.window.编辑框5.appendText(line);
}

// The page of the window being edited, then its images and the project's
// resources beside it.
void writePageFiles(project::Studio& studio, WebExportState& state, const std::string& pageName,
                    const std::string& windowName, const ScriptTranslator& translate) {
    state.resetPage();
    // A sub-window's page holds its own objects already: loading the window
    // into itself only places it.
    if (!windowName.empty())
        state.loadedWindows.emplace_back(windowName, "");
    writeExportFile(state, base::joinPath(state.exportFolder, pageName),
                    buildHtmlPage(studio, state, translate));
    for (const std::string& note : state.notes)
        reportSkipped(studio, "\r\n" + pageName + "：" + note + "..");
    state.notes.clear();
    const std::string library = base::joinPath(base::runDirectory(), "lib");
    for (const project::SceneObject& object : studio.state.sceneObjects) {
        if (object.imagePath.empty())
            continue;
        if (object.imagePath == "拓展") {
            // A module's object names its picture, or its animation pack
            // with a preview frame beside it, in the library.
            if (!moduleFileOf(state, object.fontOrCommand) || !namesAFileInTheFolder(object.text))
                continue;
            const std::string png = base::joinPath(state.exportFolder, extensionPictureName(object));
            const std::string picture = base::joinPath(library, object.text);
            state.written.makeOnce("extension " + picture, png, [&] {
                return platform::image::convertToPng24(picture, png, false) ||
                       platform::image::convertToPng24(picture + ".bmp", png, false);
            });
            continue;
        }
        const std::string base = project::baseNameOfPath(object.imagePath);
        const std::string png = base::joinPath(state.exportFolder, cleanImageName(base) + ".png");
        // The library keeps the PNG the author chose before the designer
        // made a BMP of it; that one has its transparency still.
        const std::string original = base::joinPath(library, base + ".png");
        if (base::fileExists(original))
            state.written.makeOnce("copy " + original, png,
                                   [&] { return base::copyScratchFile(original, png); });
        else
            state.written.makeOnce("picture " + object.imagePath, png, [&] {
                return platform::image::convertToPng24(object.imagePath, png, false);
            });
    }
    for (const std::string& path : studio.state.resourcePaths) {
        const std::string name = project::fileNameOfPath(path);
        if (!namesAFileInTheFolder(name)) {
            reportSkipped(studio, "\r\n跳过资源" + name + "：文件名不能作为文件名..");
            continue;
        }
        const std::string copy = base::joinPath(state.exportFolder, name);
        state.written.makeOnce("copy " + path, copy, [&] { return base::copyScratchFile(path, copy); });
    }
}

} // namespace

void exportWebFolder(project::Studio& studio, std::string_view folder,
                     const ScriptTranslator& translate) {
    WebExportState state;
    state.exportFolder = std::string(folder);
    const ScriptTranslator& scripts = translate ? translate : scriptTranslatorFor(studio.state);
    if (!project::saveCurrentWindow(studio, false))
        return;
    loadMainWindow(studio, true);
    writePageFiles(studio, state, "main.html", "", scripts);
    // Loading a sub-window never touches the list, but the loop must not
    // depend on that.
    const std::vector<std::string> names = studio.state.subWindowNames;
    for (const std::string& name : names) {
        if (!namesAFileInTheFolder(name)) {
            reportSkipped(studio, "\r\n跳过子窗口" + name + "：窗口名不能作为文件名..");
            continue;
        }
        loadSubWindow(studio, name);
        writePageFiles(studio, state, name + ".html", name, scripts);
    }
    // The export is one act: every file went in under a temporary name and
    // a rename, and the folder is made durable once, here.
    base::syncFolderOf(base::joinPath(state.exportFolder, "main.html"));
    restoreDesignedWindow(studio);
}

void exportWebFromChooser(project::Studio& studio) {
    const std::optional<std::string> folder = studio.app.services().browseForFolder("我的电脑");
    if (folder && !folder->empty())
        exportWebFolder(studio, *folder);
}

} // namespace build
