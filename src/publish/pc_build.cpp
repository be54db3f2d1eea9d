#include "publish/pc_build.h"

#include "publish/script_pictures.h"
#include "publish/window_walk.h"
#include "publish/written_files.h"

#include "base/files.h"
#include "platform/image/image.h"
#include "project/open_save.h"
#include "project/path_text.h"
#include "project/resource_files.h"
#include "project/window_list.h"
#include "project/working_copies.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

namespace publish {

namespace {

void appendOutput(project::Studio& studio, std::string_view text) {
    studio.window.编辑框5.appendText(text);
}

// Every file of the game folder that could not be written is said in the
// output, and the build then does not end as finished: a game missing a file
// fails where the author cannot see why.
bool reportUnwritten(project::Studio& studio, bool written, const std::string& path) {
    if (!written)
        appendOutput(studio, "\r\n无法写入文件：" + path + "..");
    return written;
}

// The game reads an animation's pack from the game folder, where only the
// resources go: an animation whose pack is no resource (its entry was
// removed) shows nothing in the game, and the output names it.
void reportAnimationsWithoutPack(project::Studio& studio) {
    const project::StudioState& s = studio.state;
    for (const project::SceneObject& object : s.sceneObjects) {
        if (object.imagePath != "拓展" || object.fontOrCommand != "创建动画" ||
            object.text == "无素材或资源")
            continue;
        const bool packed = std::any_of(
            s.resourcePaths.begin(), s.resourcePaths.end(),
            [&](const std::string& path) { return project::fileNameOfPath(path) == object.text; });
        if (!packed)
            appendOutput(studio, "\r\n动画" + object.name + "的动画包" + object.text +
                                     "不在资源中，游戏里不会显示..");
    }
}

// The game data file of the window being edited, then its images and the
// project's resources beside it. False when any of them was not written.
// Nothing waits for the disk here: the build makes its folder durable once
// at the end.
bool writeWindowFiles(project::Studio& studio, WrittenFiles& written, std::string_view folder,
                      std::string_view dataFileName) {
    project::StudioState& s = studio.state;
    const std::string dataFile = base::joinPath(folder, dataFileName);
    written.forget(dataFile);
    bool complete = reportUnwritten(
        studio, base::writeScratchFile(dataFile, studio.operations.buildWindowScript(true)),
        dataFile);
    const auto copy = [&](const std::string& from, const std::string& to) {
        return written.makeOnce(from, to, [&] { return base::copyScratchFile(from, to); });
    };
    // Many objects show one picture: its file in the folder is named once.
    std::unordered_map<std::string, std::string> images;
    for (const project::SceneObject& object : s.sceneObjects) {
        if (object.imagePath.empty() || object.imagePath == "拓展")
            continue;
        auto found = images.find(object.imagePath);
        if (found == images.end())
            found = images
                        .emplace(object.imagePath,
                                 base::joinPath(folder,
                                                project::baseNameOfPath(object.imagePath) + ".bmp"))
                        .first;
        const std::string& image = found->second;
        complete &= reportUnwritten(studio, copy(object.imagePath, image), image);
    }
    // The player asks for a picture by its base name and shows <base>.bmp of
    // its folder: an extension object's picture (a progress bar's bar) and
    // the pictures the scripts name go there, made BMP when they are not.
    const auto bmpOf = [&](const std::string& from, const std::string& to) {
        if (hasExtension(from, "bmp"))
            return copy(from, to);
        return written.makeOnce("picture " + from, to,
                                [&] { return platform::image::convertToBmp(from, to); });
    };
    for (const project::SceneObject& object : s.sceneObjects) {
        const std::string picture = extensionPictureSource(object);
        if (picture.empty())
            continue;
        const std::string image =
            base::joinPath(folder, project::baseNameOfPath(object.text) + ".bmp");
        complete &= reportUnwritten(studio, bmpOf(picture, image), image);
    }
    // 置精灵图片 loads the name as the script writes it.
    for (const ScriptPicture& picture : picturesNamedByScripts(s)) {
        const std::string image =
            base::joinPath(folder, project::baseNameOfPath(picture.name) + ".bmp");
        complete &= reportUnwritten(studio, bmpOf(picture.source, image), image);
        const std::string asNamed = base::joinPath(folder, picture.name);
        if (asNamed != image)
            complete &= reportUnwritten(studio, copy(picture.source, asNamed), asNamed);
    }
    for (const std::string& path : s.resourcePaths) {
        // The entry as the project lists it; the file it names.
        const std::string file = project::resourceFilePath(s, path);
        if (!namesAFileInTheFolder(project::fileNameOfPath(file))) {
            appendOutput(studio, "\r\n跳过资源" + project::fileNameOfPath(file) +
                                     "：文件名不能作为文件名..");
            continue;
        }
        if (std::string why = project::resourceLeftOutProblem(s, path); !why.empty()) {
            appendOutput(studio, "\r\n跳过资源" + file + "：" + why + "..");
            continue;
        }
        const std::string target = base::joinPath(folder, project::fileNameOfPath(file));
        complete &= reportUnwritten(studio, copy(file, target), target);
    }
    reportAnimationsWithoutPack(studio);
    return complete;
}

// The files of the game folder that carry a window's name: the main data
// file and one data file per sub-window.
std::vector<std::string> dataFilesOf(const project::StudioState& s, std::string_view folder) {
    std::vector<std::string> files = {base::joinPath(folder, mainDataFileName),
                                      base::joinPath(folder, playerFileName)};
    for (const std::string& name : s.subWindowNames)
        if (namesAFileInTheFolder(name))
            files.push_back(base::joinPath(folder, name));
    return files;
}

void layOut(project::Studio& studio) {
    if (studio.operations.layoutMainWindow)
        studio.operations.layoutMainWindow();
}

} // namespace

namespace {

// The project file or sub-window file that a build into `folder` would write
// over (a sub-window's data file is named like its design file), or an
// empty text.
std::string designFileReplacedIn(const project::StudioState& s, std::string_view folder) {
    std::vector<std::string> designFiles = {s.projectFilePath};
    for (const std::string& name : s.subWindowNames)
        designFiles.push_back(project::subWindowFilePath(name));
    for (const std::string& written : dataFilesOf(s, folder))
        for (const std::string& design : designFiles)
            if (!design.empty() && base::sameFile(written, design))
                return design;
    return {};
}

} // namespace

namespace {

bool writeGameFolder(project::Studio& studio, WrittenFiles& written, std::string_view folder,
                     std::string_view player) {
    project::StudioState& s = studio.state;
    bool complete = writeWindowFiles(studio, written, folder, mainDataFileName);
    const std::string programFile = base::joinPath(folder, playerFileName);
    written.forget(programFile);
    complete &= reportUnwritten(studio, writeProgramFile(programFile, player), programFile);
    for (const std::string& module :
         copyFolderWithoutExtensions(base::joinPath(base::runDirectory(), "模块"),
                                     base::joinPath(folder, "模块")))
        complete &= reportUnwritten(studio, false, module);
    if (!s.currentSubWindowPath.empty())
        return complete;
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
        complete &= writeWindowFiles(studio, written, folder, name);
    }
    return complete;
}

} // namespace

bool buildGameFolder(project::Studio& studio, std::string_view folder, std::string_view player) {
    // What builds of studios that were killed left: in the folders they
    // noted, and in this one.
    base::removeLeftoversOfEndedPrograms(base::runDirectory());
    for (const std::string& target : {std::string(folder), base::joinPath(folder, "模块")})
        base::removeTemporariesOfEndedPrograms(target);
    WrittenFiles written;
    bool complete = writeGameFolder(studio, written, folder, player);
    // The build is one act: every file went in under a temporary name and a
    // rename, and the folders are made durable once, here. A folder that
    // cannot be synced had its files reported already, or holds them all
    // but not surely on the disk: the build is then not finished either.
    for (const std::string& written : {std::string(folder), base::joinPath(folder, "模块")})
        complete &= base::syncFolderOf(base::joinPath(written, mainDataFileName));
    return complete;
}

void buildForPc(project::Studio& studio, std::string_view player) {
    if (!project::saveCurrentWindow(studio, false))
        return;
    loadMainWindow(studio, true);
    expandOutputPanel(studio);
    studio.window.编辑框5.setText("");
    appendOutput(studio, "准备编译..");
    const std::optional<std::string> folder = studio.app.services().browseForFolder("我的电脑");
    bool complete = true;
    if (folder && !folder->empty()) {
        const std::string replaced = designFileReplacedIn(studio.state, *folder);
        if (!replaced.empty()) {
            appendOutput(studio, "\r\n编译失败：这个文件夹中编译会覆盖窗口文件" + replaced +
                                     "，请选择别的文件夹..");
            restoreDesignedWindow(studio);
            return;
        }
        const project::BuildResourceChoice resources(studio);
        complete = buildGameFolder(studio, *folder, player);
    }
    appendOutput(studio, complete ? "\r\n编译完毕.." : "\r\n编译失败：有文件没有写入..");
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

std::vector<std::string> copyFolderWithoutExtensions(std::string_view source,
                                                     std::string_view target) {
    std::vector<std::string> failed;
    base::createFolder(target);
    for (const base::FolderEntry& entry : base::listFolder(source)) {
        if (entry.isFolder)
            continue;
        const std::string name = project::baseNameOfPath(entry.name);
        // A name such as ".hidden" has no base name; it would name the folder itself.
        if (name.empty())
            continue;
        const std::string copy = base::joinPath(target, name);
        if (!base::copyScratchFile(base::joinPath(source, entry.name), copy))
            failed.push_back(copy);
    }
    return failed;
}

bool writeProgramFile(std::string_view path, std::string_view bytes) {
    // The run bit is set after the rename as well: replacing a file keeps
    // the old file's mode, which may lack it.
    const std::optional<std::string> temporary = base::writeScratchTemporaryFile(path, bytes);
    if (!temporary)
        return false;
    base::setExecutable(*temporary);
    return base::commitTemporaryFile(*temporary, path) && base::setExecutable(path);
}

} // namespace publish
