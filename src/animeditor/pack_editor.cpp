#include "animeditor/pack_editor.h"

#include "base/animation_pack.h"
#include "base/files.h"
#include "platform/image/image.h"

#include <optional>
#include <vector>

namespace animeditor {

namespace {

constexpr int kNameRange = 1000;

bool nameTaken(const PackEditor& editor, const std::string& path) {
    return base::fileExists(path) || base::folderExists(path) ||
           editor.window.列表框1.findItem(path) >= 0;
}

// <scratch folder>/<k> for a random k from 1 to 1000. A k already listed, or
// already a file of the scratch folder, would overwrite a frame converted
// before, so the next free number is taken instead,
// past 1000 only when all of them are in use.
std::string convertedFramePath(PackEditor& editor) {
    std::string folder = scratchFolder(editor);
    int drawn = static_cast<int>(editor.random.between(1, kNameRange));
    for (int step = 0; step < kNameRange; ++step) {
        int k = (drawn - 1 + step) % kNameRange + 1;
        std::string path = base::joinPath(folder, std::to_string(k));
        if (!nameTaken(editor, path))
            return path;
    }
    for (int k = kNameRange + 1;; ++k) {
        std::string path = base::joinPath(folder, std::to_string(k));
        if (!nameTaken(editor, path))
            return path;
    }
}

void showPicture(PackEditor& editor, const std::string& file) {
    editor.window.图片框1.setPicture(base::readWholeFile(file).value_or(std::string()));
}

} // namespace

PackEditor::PackEditor(ui::Application& app, std::string runDirectory, base::Random& random)
    : app(app), runDirectory(std::move(runDirectory)), random(random), window(app) {
    window.onCreated = [this] { onEditorCreated(*this); };
    window.onDestroying = [this] { onEditorClosing(*this); };
    window.列表框1.onItemSelected = [this] { onFrameSelected(*this); };
    window.按钮1.onClicked = [this] { onAddFrameClicked(*this); };
    window.按钮3.onClicked = [this] { onDeleteFrameClicked(*this); };
    window.按钮2.onClicked = [this] { onWritePackClicked(*this); };
    window.拖放对象1.onFileDropped = [this](const std::string& file) {
        onFileDropped(*this, file);
    };
}

std::string scratchFolder(const PackEditor& editor) {
    return base::processScratchFolder(base::joinPath(editor.runDirectory, "tep"), "动画");
}

void onEditorCreated(PackEditor& editor) {
    // Folders left behind by editors that ended without closing go; one of
    // this editor's name is used as it is.
    base::deleteScratchFoldersOfEndedProcesses(base::joinPath(editor.runDirectory, "tep"), "动画");
    base::createFolder(scratchFolder(editor));
    // A file dropped on the list or on the preview is added as a frame.
    editor.window.拖放对象1.registerOn(editor.window.列表框1);
    editor.window.拖放对象1.registerOn(editor.window.图片框1);
}

void onEditorClosing(PackEditor& editor) {
    // Only the editor's own place goes: the studio's debug run and other
    // editors keep theirs beside it.
    base::deleteFolder(scratchFolder(editor));
    base::deleteFolderIfEmpty(base::joinPath(editor.runDirectory, "tep"));
}

void addFrameImage(PackEditor& editor, const std::string& file) {
    // The test is on the name as the author gave it, case and all: X.BMP is
    // converted, which costs a copy and loses nothing.
    if (file.find(".bmp") != std::string::npos) {
        editor.window.列表框1.addItem(file);
        return;
    }
    std::string converted = convertedFramePath(editor);
    // A picture that cannot be converted keeps its item, naming no file; it
    // then shows nothing and adds nothing to the pack.
    platform::image::convertToBmp(file, converted);
    editor.window.列表框1.addItem(converted);
}

void onAddFrameClicked(PackEditor& editor) {
    if (!editor.window.通用对话框1.open())
        return;
    editor.lastChosenFile = editor.window.通用对话框1.fileName();
    addFrameImage(editor, editor.lastChosenFile);
}

void onFileDropped(PackEditor& editor, const std::string& file) {
    addFrameImage(editor, file);
    // The dropped file itself, not its converted copy.
    showPicture(editor, file);
}

void onFrameSelected(PackEditor& editor) {
    ui::ListBox& list = editor.window.列表框1;
    showPicture(editor, list.itemText(list.currentIndex()));
}

void onDeleteFrameClicked(PackEditor& editor) {
    ui::ListBox& list = editor.window.列表框1;
    if (list.currentIndex() >= 0)
        list.removeItem(list.currentIndex());
}

void onWritePackClicked(PackEditor& editor) {
    // A frame file that cannot be read adds nothing, not even a separator.
    std::vector<std::string> frames;
    for (const std::string& item : editor.window.列表框1.items()) {
        if (std::optional<std::string> bytes = base::readWholeFile(item))
            frames.push_back(std::move(*bytes));
    }
    editor.packBuffer = base::joinAnimationPack(frames);
    ui::FileDialog& dialog = editor.window.通用对话框2;
    if (dialog.open() && !base::writeWholeFile(dialog.fileName(), editor.packBuffer)) {
        // The list is still there: the author can choose another place
        // instead of closing the window in the belief that the pack exists.
        editor.app.services().messageBox("无法写出动画包：" + dialog.fileName(),
                                         ui::message_box::iconWarning, editor.window.text());
    }
    editor.packBuffer.clear();
}

int runPackEditor(ui::Application& app, const std::string& runDirectory) {
    base::SystemRandom random; // seeded anew at every start
    PackEditor editor(app, runDirectory, random);
    editor.window.open();
    app.run();
    return 0;
}

} // namespace animeditor
