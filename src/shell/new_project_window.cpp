#include "shell/new_project_window.h"

#include "base/files.h"
#include "base/text.h"
#include "editing/code_ide.h"
#include "platform/zip/zip_archive.h"
#include "project/file_names.h"
#include "project/open_save.h"
#include "project/path_text.h"
#include "shell/debug_run.h"
#include "shell/quick_commands.h"
#include "project/change_mark.h"

#include <string>

namespace shell {

namespace {

namespace ui = platform::ui;
using project::Studio;

constexpr int canvasRedrawMs = 30;

// The files of a folder by name; folders are left out.
std::vector<std::string> fileNamesIn(std::string_view folder) {
    std::vector<std::string> names;
    for (base::FolderEntry& entry : base::listFolder(folder))
        if (!entry.isFolder)
            names.push_back(std::move(entry.name));
    return names;
}

void listGameTemplates(NewProjectWindow& dialog) {
    for (std::string& name : fileNamesIn(gameTemplateFolder()))
        dialog.列表框1.addItem(std::move(name));
}

void chooseKind(NewProjectWindow& dialog, int kind) {
    ui::ListBox& list = dialog.列表框1;
    if (kind == codePackageKind) {
        list.clear();
        // A package's library list is its companion, not a package.
        for (std::string& name : fileNamesIn(editing::codePackageFolder()))
            if (base::findText(name, ".ini") == std::string::npos)
                list.addItem(std::move(name));
    } else if (kind == gameEngineKind) {
        // Only the list changes: the open project and its working copies stay
        // as they are until a project is created.
        list.clear();
        list.addItem(std::string(blankProjectItem));
        list.setCurrentIndex(0);
    }
}

// The location as a file: a name typed without a folder is taken in the
// run directory, where the studio keeps its own files.
std::string locationFile(const NewProjectWindow& dialog) {
    const std::string typed = dialog.编辑框2.text();
    if (typed.starts_with('/') || typed.starts_with('\\'))
        return typed;
    return base::joinPath(base::runDirectory(), typed);
}

// A file the author did not choose with "浏览" (whose dialog asks before
// replacing) is only replaced when the author says so.
bool mayWriteLocation(Studio& studio, const NewProjectWindow& dialog, const std::string& file) {
    if (!base::fileExists(file) || file == dialog.通用对话框1.fileName())
        return true;
    namespace box = ui::message_box;
    return studio.app.services().messageBox(file + "已存在，是否替换？",
                                            box::yesNo | box::iconQuestion,
                                            "询问：") == box::pressedYes;
}

std::string scratchParent() {
    return base::joinPath(base::runDirectory(), "tep");
}

// Unpacking goes into a folder of this studio's own, so that other users of
// the run directory's scratch space keep their files.
std::string templateUnpackFolder() {
    return base::processScratchFolder(scratchParent(), "新建项目");
}

void deleteUnpacked(const std::string& folder) {
    base::deleteFolder(folder);
    base::deleteFolderIfEmpty(scratchParent());
}

// Unpacks template `name` and copies its project file to `file` and its
// pictures into the resource library. Returns what went wrong, or "".
std::string writeTemplateProject(std::string_view name, const std::string& file) {
    const std::string archive = base::joinPath(gameTemplateFolder(), name);
    const std::string unpacked = templateUnpackFolder();
    base::deleteFolder(unpacked);
    // A FIFO or a device in the template folder is never opened.
    if (!base::fileExists(archive))
        return "模板" + std::string(name) + "不是普通文件，不能打开";
    platform::zip::ZipResult extracted = platform::zip::extractArchive(archive, unpacked);
    if (!extracted) {
        deleteUnpacked(unpacked);
        return "模板" + std::string(name) + "无法解压：" + extracted.error;
    }
    const std::string folder = base::joinPath(unpacked, project::baseNameOfPath(name));
    const std::string projectFile = base::joinPath(folder, "主程序.date");
    std::string problem;
    if (!base::fileExists(projectFile))
        problem = "模板" + std::string(name) + "中没有" + project::baseNameOfPath(name) +
                  "/主程序.date";
    else if (!base::copyFile(projectFile, file))
        problem = "无法写入文件：" + file;
    if (problem.empty()) {
        const std::string assets = base::joinPath(folder, "assets");
        const std::string library = base::joinPath(base::runDirectory(), "lib");
        base::createFolder(library);
        for (const std::string& asset : fileNamesIn(assets))
            if (project::isPlainFileName(asset))
                base::copyFile(base::joinPath(assets, asset), base::joinPath(library, asset));
    }
    deleteUnpacked(unpacked);
    return problem;
}

void createGameProject(Studio& studio, NewProjectWindow& dialog, int item) {
    const std::string file = locationFile(dialog);
    // The scripts the code IDE shows go into their window first, so that
    // the question about unsaved changes covers them.
    if (!mayWriteLocation(studio, dialog, file) || !studio.operations.leaveDesignedWindow() ||
        !project::askToSaveChanges(studio) ||
        (studio.operations.claimProject && !studio.operations.claimProject(file)))
        return;
    std::string problem;
    if (item == 0) {
        if (!base::writeWholeFile(file, blankProjectSkeleton))
            problem = "无法写入文件：" + file;
    } else {
        problem = writeTemplateProject(dialog.列表框1.itemText(item), file);
    }
    if (!problem.empty()) {
        project::showStudioMessage(studio, problem);
        return;
    }

    project::MainWindow& w = studio.window;
    if (!w.isOpen())
        w.open();
    studio.operations.closeCodeIde();
    project::StudioState& s = studio.state;
    // The new project's lists replace the old ones, and its main window is
    // the window being edited.
    s.subWindowNames.clear();
    s.resourcePaths.clear();
    s.refusedListRecords.clear();
    s.currentSubWindowPath.clear();
    s.projectFilePath = file;
    s.currentWindowPath = file;
    studio.operations.loadWindowFile(file, false);
    w.标签1.setText(project::projectCaption(s.projectFilePath));
    showOpenedProject(studio);
    dialog.close();
}

// A code project replaces the studio's main window by the code IDE.
void createCodeProject(Studio& studio, NewProjectWindow& dialog, const std::string& package) {
    const std::string file = locationFile(dialog);
    if (!studio.operations.startCodeProject || !mayWriteLocation(studio, dialog, file) ||
        !studio.operations.leaveDesignedWindow() || !project::askToSaveChanges(studio) ||
        (studio.operations.claimProject && !studio.operations.claimProject(file)))
        return;
    if (!studio.operations.startCodeProject(editing::codePackagePath(package), file))
        return;
    dialog.close();
    if (studio.window.isOpen())
        studio.window.close();
}

} // namespace

NewProjectWindow::NewProjectWindow(ui::Application& app)
    : Window(app, "NewProjectWindow", {0, 0, 803, 453}) {
    setText("新建项目");
    for (const char* kind : {"最近", "quils", "lua", "已安装", "模板"})
        树型框1.addItem(-1, kind);
    列表框1.addItem(std::string(blankProjectItem));
    标签6.setText("下载游戏模板");
    for (ui::Control* control : {static_cast<ui::Control*>(&标签4), static_cast<ui::Control*>(&编辑框2),
                                 static_cast<ui::Control*>(&按钮3), static_cast<ui::Control*>(&按钮1),
                                 static_cast<ui::Control*>(&按钮2)})
        control->setParent(&图片框1);
    标签4.setText("位置：");
    按钮3.setText("浏览");
    按钮1.setText("确定");
    按钮2.setText("取消");
    通用对话框1.setMode(ui::FileDialog::Mode::save);
}

std::string gameTemplateFolder() {
    return base::joinPath(base::runDirectory(), "模板");
}

void bindNewProjectWindow(Studio& studio, NewProjectWindow& dialog) {
    dialog.树型框1.onItemSelected = [&dialog](int kind) { chooseKind(dialog, kind); };
    dialog.列表框1.onItemSelected = [] {};
    dialog.图片框1.onLeftPress = [] {};
    dialog.按钮3.onClicked = [&dialog] {
        if (dialog.通用对话框1.open())
            dialog.编辑框2.setText(dialog.通用对话框1.fileName());
    };
    dialog.按钮1.onClicked = [&studio, &dialog] { createNewProject(studio, dialog); };
    dialog.按钮1.onLeftPress = [] {};
    // Leaving the dialog creates nothing.
    dialog.按钮2.onClicked = [&dialog] { dialog.close(); };
    dialog.onCreated = [&dialog] { listGameTemplates(dialog); };
}

void createNewProject(Studio& studio, NewProjectWindow& dialog) {
    if (dialog.编辑框2.text().empty())
        return;
    const int item = dialog.列表框1.currentIndex();
    if (item < 0)
        return;
    if (dialog.树型框1.currentItem() == codePackageKind)
        createCodeProject(studio, dialog, dialog.列表框1.itemText(item));
    else
        createGameProject(studio, dialog, item);
}

void openNewProjectWindow(Studio& studio) {
    if (refuseWhileDebugRunning(studio))
        return;
    NewProjectWindow dialog(studio.app);
    bindNewProjectWindow(studio, dialog);
    studio.window.时钟1.setPeriod(0);
    dialog.openModal();
    studio.window.时钟1.setPeriod(canvasRedrawMs);
}

} // namespace shell
