#include "publish/web_export.h"

#include "base/files.h"
#include "publish/page_runtime.h"
#include "publish/script_pictures.h"
#include "publish/script_translation.h"
#include "publish/window_script.h"
#include "publish/window_walk.h"
#include "platform/image/image.h"
#include "project/open_save.h"
#include "project/path_text.h"
#include "project/resource_files.h"
#include "project/working_copies.h"

#include <future>
#include <string>
#include <vector>

namespace publish {

namespace {

// Said as the PC build says it.
void reportSkipped(project::Studio& studio, const std::string& line) {
    studio.window.编辑框5.appendText(line);
}

// The folder part of `path`, without its last separator.
std::string folderOf(std::string_view path) {
    const std::string_view name = project::lastPathComponentView(path);
    std::string_view folder = path.substr(0, path.size() - name.size());
    if (!folder.empty())
        folder.remove_suffix(1);
    return std::string(folder);
}

// Whether `folder` is none of the folders the export reads while it builds
// its pages: the run directory, its library, templates, modules and working
// copies, the project's folder and the folders of its resources. A page file
// written there meanwhile can then be seen by nothing the export reads.
bool isApartFromTheSources(const project::StudioState& studio, const std::string& folder) {
    const std::string run = base::runDirectory();
    std::vector<std::string> sources = {run,
                                        base::joinPath(run, "lib"),
                                        base::joinPath(run, "js"),
                                        base::joinPath(run, "模块"),
                                        project::workingCopyFolder(),
                                        folderOf(studio.projectFilePath)};
    for (const std::string& path : studio.resourcePaths)
        sources.push_back(folderOf(project::resourceFilePath(studio, path)));
    for (const std::string& source : sources)
        if (source == folder || base::sameFile(source, folder))
            return false;
    return true;
}

// The PNG beside the pages that shows the designed picture `imagePath`.
// The library keeps the PNG the author chose before the designer made a BMP
// of it; that one has its transparency still and is copied.
WebExportState::PagePicture pagePictureOf(const std::string& library,
                                          const std::string& exportFolder,
                                          const std::string& imagePath) {
    const std::string base = project::baseNameOfPath(imagePath);
    WebExportState::PagePicture picture;
    picture.target = base::joinPath(exportFolder, cleanImageName(base) + ".png");
    const std::string original = base::joinPath(library, base + ".png");
    picture.copied = base::fileExists(original);
    picture.source =
        (picture.copied ? "copy " : "picture ") + (picture.copied ? original : imagePath);
    picture.from = picture.copied ? original : imagePath;
    return picture;
}

const WebExportState::PagePicture& pagePicture(WebExportState& state, const std::string& library,
                                               bool libraryIsExportFolder,
                                               const std::string& imagePath) {
    auto found = state.pagePictures.find(imagePath);
    if (found == state.pagePictures.end())
        found = state.pagePictures.emplace(imagePath, WebExportState::PagePicture()).first;
    else if (!libraryIsExportFolder)
        return found->second;
    found->second = pagePictureOf(library, state.exportFolder, imagePath);
    return found->second;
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
    const std::string pagePath = base::joinPath(state.exportFolder, pageName);
    const std::vector<std::string_view> pieces = buildHtmlPagePieces(studio, state, translate);
    if (state.pagesWrittenAside) {
        // One write at a time: the last one has finished before its buffers
        // take the next page.
        state.finishPageWrite();
        std::swap(state.pageBeingWritten, state.pageText);
        state.declarationsBeingWritten = state.jsDeclarations;
        state.pathBeingWritten = pagePath;
        state.written.forget(pagePath);
        state.pageWrite = std::async(std::launch::async, [&state] {
            const std::vector<std::string_view> parts =
                pagePieces(state.pageBeingWritten, state.declarationsBeingWritten);
            return base::writeScratchFile(state.pathBeingWritten, parts);
        });
    } else {
        writeExportFile(state, pagePath, pieces);
    }
    for (const std::string& note : state.notes)
        reportSkipped(studio, "\r\n" + pageName + "：" + note + "..");
    state.notes.clear();
    // The runtime that runs the page's scripts lies beside it.
    const std::string runtime =
        base::joinPath(base::joinPath(base::runDirectory(), "js"), std::string(pageRuntimeFile));
    const std::string runtimeCopy = base::joinPath(state.exportFolder, std::string(pageRuntimeFile));
    state.finishPageWrite(runtimeCopy);
    if (!state.written.makeOnce("copy " + runtime, runtimeCopy,
                                [&] { return base::copyScratchFile(runtime, runtimeCopy); }))
        reportSkipped(studio, "\r\n" + pageName + "：" + std::string(pageRuntimeFile) +
                                  "没有写入，网页里的脚本不会运行..");
    const std::string library = base::joinPath(base::runDirectory(), "lib");
    const bool libraryIsExportFolder = base::sameFile(library, state.exportFolder);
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
            state.finishPageWrite(png);
            state.written.makeOnce("extension " + picture, png, [&] {
                return platform::image::convertToPng24(picture, png, false) ||
                       platform::image::convertToPng24(picture + ".bmp", png, false);
            });
            continue;
        }
        const WebExportState::PagePicture& picture =
            pagePicture(state, library, libraryIsExportFolder, object.imagePath);
        state.finishPageWrite(picture.target);
        if (picture.copied)
            state.written.makeOnce(picture.source, picture.target, [&] {
                return base::copyScratchFile(picture.from, picture.target);
            });
        else
            state.written.makeOnce(picture.source, picture.target, [&] {
                return platform::image::convertToPng24(picture.from, picture.target, false);
            });
    }
    // A picture a script names is asked for by its cleaned PNG name, as a
    // designed one is.
    for (const ScriptPicture& picture : picturesNamedByScripts(studio.state)) {
        const std::string png = base::joinPath(
            state.exportFolder, cleanImageName(project::baseNameOfPath(picture.name)) + ".png");
        state.finishPageWrite(png);
        if (hasExtension(picture.source, "png"))
            state.written.makeOnce("copy " + picture.source, png,
                                   [&] { return base::copyScratchFile(picture.source, png); });
        else
            state.written.makeOnce("picture " + picture.source, png, [&] {
                return platform::image::convertToPng24(picture.source, png, false);
            });
    }
    for (const std::string& path : studio.state.resourcePaths) {
        const std::string name = project::fileNameOfPath(path);
        if (!namesAFileInTheFolder(name)) {
            reportSkipped(studio, "\r\n跳过资源" + name + "：文件名不能作为文件名..");
            continue;
        }
        // The entry as the project lists it; the file it names.
        const std::string file = project::resourceFilePath(studio.state, path);
        if (std::string why = project::resourceLeftOutProblem(studio.state, path); !why.empty()) {
            reportSkipped(studio, "\r\n跳过资源" + file + "：" + why + "..");
            continue;
        }
        const std::string copy = base::joinPath(state.exportFolder, name);
        state.finishPageWrite(copy);
        state.written.makeOnce("copy " + file, copy, [&] { return base::copyScratchFile(file, copy); });
    }
}

} // namespace

void exportWebFolder(project::Studio& studio, std::string_view folder,
                     const ScriptTranslator& translate) {
    // What exports of studios that were killed left, as a PC build does.
    base::removeLeftoversOfEndedPrograms(base::runDirectory());
    base::removeTemporariesOfEndedPrograms(folder);
    WebExportState state;
    state.exportFolder = std::string(folder);
    state.pagesWrittenAside = isApartFromTheSources(studio.state, state.exportFolder);
    const ScriptTranslator& scripts = translate ? translate : scriptTranslatorFor(studio.state);
    if (!project::saveCurrentWindow(studio, false))
        return;
    // Every page can load every sub-window: each hands its game data to
    // the runtime as the PC build writes it.
    for (const std::string& name : std::vector<std::string>(studio.state.subWindowNames)) {
        if (!namesAFileInTheFolder(name))
            continue;
        loadSubWindow(studio, name);
        state.windowGameData[name] =
            engineLine(studio.state.windowSettings) + windowScriptText(studio.state);
    }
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
    state.finishPageWrite();
    // The export is one act: every file went in under a temporary name and
    // a rename, and the folder is made durable once, here.
    base::syncFolderOf(base::joinPath(state.exportFolder, "main.html"));
    restoreDesignedWindow(studio);
}

void exportWebFromChooser(project::Studio& studio) {
    const std::optional<std::string> folder = studio.app.services().browseForFolder("我的电脑");
    if (folder && !folder->empty()) {
        const project::BuildResourceChoice resources(studio);
        exportWebFolder(studio, *folder);
    }
}

} // namespace publish
