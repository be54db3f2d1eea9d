#include "project/open_save.h"

#include "base/files.h"
#include "base/text.h"
#include "project/change_mark.h"
#include "project/working_copies.h"

#include "project/resource_files.h"
#include "project/window_file.h"

namespace project {

namespace {

namespace ui = platform::ui;

// The working copy of the main window carries the sub-window and resource
// lists into the project file. Names added or resources listed while a
// sub-window is edited are only in memory, so before a commit the main
// window is staged once more with the lists as they are now; then the
// sub-window is edited again from its fresh working copy.
void restageMainWindowLists(Studio& studio) {
    StudioState& s = studio.state;
    std::string subWindow = s.currentSubWindowPath;
    s.currentSubWindowPath.clear();
    s.currentWindowPath = s.projectFilePath;
    studio.operations.loadWindowFile(windowLoadPath(s.projectFilePath), true);
    stageWorkingCopy(s.projectFilePath, studio.operations.serializeCurrentWindow());
    s.currentWindowPath = subWindow;
    s.currentSubWindowPath = subWindow;
    studio.operations.loadWindowFile(windowLoadPath(subWindow), false);
}

} // namespace

void tellWhatTheProjectLeavesOut(Studio& studio) {
    const StudioState& s = studio.state;
    std::string refused;
    auto add = [&refused](const std::string& where, const std::vector<RefusedRecord>& records) {
        for (const RefusedRecord& record : records)
            refused += "\r\n" + where + record.problem;
    };
    add("", s.refusedListRecords);
    add("", s.refusedRecords);
    for (const std::string& name : s.subWindowNames)
        add("窗口" + name + "中的", refusedObjectRecordsOfFile(subWindowFilePath(name)));
    std::string text;
    if (!refused.empty())
        text = "工程中有这些记录没有载入，它们原样留在文件中：" + refused;
    auto list = [&text](std::string_view heading, const std::vector<std::string>& files) {
        if (files.empty())
            return;
        text += (text.empty() ? "" : "\r\n\r\n") + std::string(heading);
        for (const std::string& file : files)
            text += "\r\n" + file;
    };
    list("这些资源在工程文件夹和资源库之外，编译时会先询问是否复制它们：", outsideResources(s));
    list("这些资源是隐藏文件或在工作室的设置文件夹中，编译时不会复制：", neverCopiedResources(s));
    if (!text.empty())
        showStudioMessage(studio, text);
}

std::string unreadableFileMessage(std::string_view path) {
    return (base::isOtherThanRegularFile(path) ? "这不是普通文件，不能打开：" : "无法读取文件：") +
           std::string(path);
}

std::string projectCaption(std::string_view path) {
    return "     Quilmere游戏引擎 - " + std::string(path);
}

bool saveCurrentWindow(Studio& studio, bool commit) {
    StudioState& s = studio.state;
    if (!studio.operations.serializeCurrentWindow) {
        showStudioMessage(studio, "无法保存窗口：窗口文件的操作没有接上");
        return false;
    }
    ui::FileDialog& dialog = studio.window.通用对话框1;
    noteWindowEdits(studio);
    if (s.currentWindowPath.empty()) {
        dialog.setMode(ui::FileDialog::Mode::save);
        bool chosen = dialog.open();
        dialog.setMode(ui::FileDialog::Mode::open);
        if (!chosen) {
            // The command that wanted the window staged stops here: going on
            // would load another window over the design and lose it.
            if (!commit)
                showStudioMessage(studio, std::string(cancelledSaveMessage));
            return false;
        }
        s.currentWindowPath = dialog.fileName();
        s.projectFilePath = dialog.fileName();
    }
    // The main window may have been loaded from its working copy, which then
    // is `currentWindowPath`; its copy is still the one of the project file.
    std::string edited = !s.currentSubWindowPath.empty() ? s.currentSubWindowPath
                         : !s.projectFilePath.empty()    ? s.projectFilePath
                                                         : s.currentWindowPath;
    bool ok = stageWorkingCopy(edited, studio.operations.serializeCurrentWindow());
    if (!ok)
        showStudioMessage(studio, "无法写入工作副本：" + workingCopyPath(edited));
    if (commit) {
        if (!s.currentSubWindowPath.empty() && !s.projectFilePath.empty())
            restageMainWindowLists(studio);
        std::vector<std::string> failed = commitWorkingCopies(s.subWindowNames, s.projectFilePath);
        if (!failed.empty()) {
            std::string text = "保存失败，未保存的修改仍在工作副本中：";
            for (const std::string& path : failed)
                text += "\r\n" + path;
            showStudioMessage(studio, text);
            ok = false;
        }
        if (ok)
            clearProjectChanged(studio);
    }
    dialog.setMode(ui::FileDialog::Mode::open);
    return ok;
}

bool openProjectFile(Studio& studio) {
    StudioState& s = studio.state;
    ui::FileDialog& dialog = studio.window.通用对话框1;
    if (!dialog.open())
        return false;
    std::string path = dialog.fileName();
    std::optional<std::string> content = base::readWholeFile(path);
    if (!content) {
        showStudioMessage(studio, unreadableFileMessage(path));
        return false;
    }
    if (studio.operations.claimProject && !studio.operations.claimProject(path))
        return false;
    // A file without the section mark is a code file: it goes to the code
    // IDE, which takes over from the main window. The path is still
    // recorded as the project opened.
    std::string text = content->substr(0, content->find('\0'));
    if (base::findText(text, sectionMark) == std::string::npos && studio.operations.openCodeFile) {
        studio.operations.openCodeFile(path, text);
        studio.window.close();
    }
    s.projectFilePath = path;
    s.subWindowNames.clear();
    s.resourcePaths.clear();
    s.refusedListRecords.clear();
    s.currentSubWindowPath.clear();
    studio.operations.loadWindowFile(path, false);
    s.currentWindowPath = path;
    studio.window.标签1.setText(projectCaption(s.currentWindowPath));
    return true;
}

} // namespace project
