/*
 * Edits and previews the frames of the selected animation object. The studio holds one frame
 * buffer, animationFrames, and animationFramesPack names the pack file it was read from. A command
 * that changes frames first makes the buffer the selected object's own, then changes it and saves
 * it to the pack; saving and previewing do nothing while the buffer belongs to another pack. The
 * frame list mirrors the buffer, and a timer steps through it to play the animation.
 */
#include "designer/animation_frames.h"

#include "designer/library_files.h"
#include "project/scene_objects.h"

#include "base/animation_pack.h"
#include "base/clock.h"
#include "base/files.h"
#include "base/text.h"

namespace designer {

namespace {

using project::MainWindow;
using project::SceneObject;
using project::Studio;

constexpr int previewPeriodMs = 200;
constexpr std::string_view extensionMarker = "拓展";
constexpr std::string_view animationCommand = "创建动画";
constexpr std::string_view noResourceText = "无素材或资源";
// The values are compared with the current index of 列表框9, so their order must match the rows of
// that menu: 0 copies, 1 deletes.
enum FrameMenuItem { copyFrameItem, deleteFrameItem };

std::vector<std::string>& frames(Studio& studio) {
    return studio.state.animationFrames;
}

void tell(Studio& studio, std::string_view text) {
    project::showStudioMessage(studio, std::string(text));
}

// The selected object when it is an animation object (with its pack file
// when `withPack`), else null.
SceneObject* selectedAnimation(Studio& studio, bool withPack) {
    SceneObject* object = project::selectedObject(studio.state, studio.window);
    if (object == nullptr || !isAnimationObject(*object))
        return nullptr;
    // A missing pack file counts as no animation here, so removing a frame or using the menu then
    // answers with onlyForAnimations.
    if (withPack && !base::fileExists(animationPackPath(*object)))
        return nullptr;
    return object;
}

bool bufferBelongsTo(const Studio& studio, const SceneObject& object) {
    // Ownership goes by path: two objects that name the same pack share the buffer, and an object
    // given another name no longer owns it.
    return studio.state.animationFramesPack == animationPackPath(object);
}

// The buffer is made the object's own before any command changes it.
void claimBuffer(Studio& studio, const SceneObject& object) {
    if (!bufferBelongsTo(studio, object))
        readAnimationPack(studio, animationPackPath(object));
}

// A pack name becomes a file of the library: it must stay a plain name.
bool usablePackName(std::string_view name) {
    // The name is joined to the library folder, so "." and ".." would name folders.
    // findLastGbkChar steps over whole characters, so a Chinese character whose trail byte is 0x5C
    // is not taken for a backslash.
    return !name.empty() && name != "." && name != ".." &&
           base::findLastGbkChar(name, '\\') == std::string_view::npos &&
           base::findLastGbkChar(name, '/') == std::string_view::npos;
}

// Asks for the name of a new pack; an existing pack of that name is taken
// as it is, never emptied, and a name whose pack or preview would replace a
// picture of the library is refused. False when no pack was given.
bool startNewPack(Studio& studio, SceneObject& object) {
    const platform::ui::InputBoxAnswer answer =
        studio.app.services().inputBox("新建一个动画包", "", "");
    if (answer.text.empty())
        return false;
    if (!usablePackName(answer.text)) {
        tell(studio, "动画包的名称不能含有路径：" + answer.text);
        return false;
    }
    if (!mayUseAsPackName(studio, answer.text))
        return false;
    // The name goes in first, because animationPackPath builds the path from object.text.
    object.text = answer.text;
    const std::string pack = animationPackPath(object);
    if (!base::fileExists(pack) && !base::writeWholeFile(pack, "")) {
        tell(studio, "无法写入动画包：" + pack);
        return false;
    }
    studio.state.resourcePaths.push_back(pack);
    studio.operations.refreshResourceTree();
    // Makes the new pack the buffer's owner, so the claimBuffer that follows in
    // addFrameToAnimation reads nothing again.
    readAnimationPack(studio, pack);
    return true;
}

// The bytes of a chosen frame picture as a BMP file: a BMP as it stands,
// any other picture converted in a scratch folder of this studio's own
// under "<run dir>/tep", which goes again afterwards (and "tep" with it when
// nothing else is left there), so that the pack editor's and the debug
// run's files stay.
std::string framePictureBytes(const std::string& picture) {
    if (base::findText(picture, ".bmp") != std::string::npos)
        return base::readWholeFile(picture).value_or("");
    const std::string shared = base::joinPath(base::runDirectory(), "tep");
    const std::string scratch = base::processScratchFolder(shared, "帧");
    base::createFolder(scratch);
    base::SystemRandom random;
    const std::string converted =
        base::joinPath(scratch, base::formatDecimal(random.between(1, 1000)));
    // Stays empty when the conversion or the reading fails.
    std::string bytes;
    if (project::convertPictureToBmp(picture, converted))
        bytes = base::readWholeFile(converted).value_or("");
    // The bytes are in memory by now. The scratch folder must go before the shared one, which is
    // only deleted once empty.
    base::deleteFolder(scratch);
    base::deleteFolderIfEmpty(shared);
    return bytes;
}

int selectedFrameItem(const Studio& studio) {
    return studio.window.列表框6.currentIndex();
}

bool validFrame(Studio& studio, int item) {
    // The index comes from the list and may be -1 for no selection or lie beyond the buffer; with
    // 3 frames 0 to 2 are valid.
    return item >= 0 && item < static_cast<int>(frames(studio).size());
}

// A preview never replaces a picture that an object shows or a resource.
void writePreview(Studio& studio, const SceneObject& object, int item) {
    if (!mayWritePreview(studio, object.text))
        return;
    // The index is not checked here: callers pass only an item that lies within the buffer.
    base::writeScratchFile(animationPreviewPath(object), frames(studio)[item]);
}

} // namespace

bool isAnimationObject(const SceneObject& object) {
    // Both fields are needed: imagePath holds a marker instead of a picture path, and only
    // fontOrCommand tells which command creates the object.
    return object.imagePath == extensionMarker && object.fontOrCommand == animationCommand;
}

std::string animationPackPath(const SceneObject& object) {
    return base::joinPath(project::libraryFolder(), object.text);
}

std::string animationPreviewPath(const SceneObject& object) {
    return base::joinPath(project::libraryFolder(), object.text + ".bmp");
}

void readAnimationPack(Studio& studio, const std::string& packPath) {
    // Frames and owner path are set together, since every ownership test relies on the pair. A
    // pack that cannot be read gives an empty buffer.
    frames(studio) = base::readAnimationPack(packPath).value_or(std::vector<std::string>{});
    studio.state.animationFramesPack = packPath;
    refreshFrameList(studio);
}

void readFramesOfSelectedAnimation(Studio& studio) {
    if (const SceneObject* object = selectedAnimation(studio, false))
        readAnimationPack(studio, animationPackPath(*object));
    else
        refreshFrameList(studio);
}

void refreshFrameList(Studio& studio) {
    MainWindow& w = studio.window;
    const int count = static_cast<int>(frames(studio).size());
    w.标签50.setText(base::formatDecimal(count) + "帧");
    std::vector<std::string> items;
    // The list counts from 1 and the buffer from 0, so "帧:1" is frames[0].
    for (int k = 1; k <= count; ++k)
        items.push_back("帧:" + base::formatDecimal(k));
    w.列表框6.setItems(std::move(items));
}

void saveAnimationPack(Studio& studio) {
    const SceneObject* object = selectedAnimation(studio, false);
    // Without the ownership test the frames of one pack would overwrite the file of another. The
    // pack file itself need not exist yet.
    if (object == nullptr || !bufferBelongsTo(studio, *object))
        return;
    if (!base::writeAnimationPack(animationPackPath(*object), frames(studio)))
        tell(studio, "无法写入动画包：" + animationPackPath(*object));
}

void addFrameToAnimation(Studio& studio) {
    SceneObject* object = project::selectedObject(studio.state, studio.window);
    if (object == nullptr)
        return;
    if (!isAnimationObject(*object)) {
        tell(studio, onlyForAnimations);
        return;
    }
    // An object still showing the placeholder text has no pack of its own, even if a file of that
    // name exists.
    if (!base::fileExists(animationPackPath(*object)) || object->text == noResourceText) {
        if (!startNewPack(studio, *object))
            return;
    }
    claimBuffer(studio, *object);
    platform::ui::FileDialog& dialog = studio.window.通用对话框3;
    dialog.setMode(platform::ui::FileDialog::Mode::open);
    // When the dialog is cancelled the buffer stays as it is, and the lines below write and read
    // back the same frames.
    if (dialog.open())
        frames(studio).push_back(framePictureBytes(dialog.fileName()));
    saveAnimationPack(studio);
    readAnimationPack(studio, animationPackPath(*object));
}

void removeSelectedFrame(Studio& studio) {
    if (project::selectedObject(studio.state, studio.window) == nullptr)
        return;
    const SceneObject* object = selectedAnimation(studio, true);
    if (object == nullptr) {
        tell(studio, onlyForAnimations);
        return;
    }
    claimBuffer(studio, *object);
    // Read after claimBuffer, which may have replaced both the list and the frames.
    const int item = selectedFrameItem(studio);
    if (validFrame(studio, item))
        frames(studio).erase(frames(studio).begin() + item);
    refreshFrameList(studio);
    saveAnimationPack(studio);
}

void onFrameMenuItem(Studio& studio) {
    MainWindow& w = studio.window;
    const SceneObject* object = nullptr;
    if (selectedFrameItem(studio) < 0) {
        // Nothing to act on.
    } else if ((object = selectedAnimation(studio, true)) == nullptr) {
        tell(studio, onlyForAnimations);
    } else {
        claimBuffer(studio, *object);
        // Taken anew, since claimBuffer may have refilled the list after the test at the top. A
        // copy goes to the end: copying the first of 3 frames makes it the fourth as well.
        const int item = selectedFrameItem(studio);
        if (validFrame(studio, item)) {
            if (w.列表框9.currentIndex() == copyFrameItem)
                frames(studio).push_back(frames(studio)[item]);
            else if (w.列表框9.currentIndex() == deleteFrameItem)
                frames(studio).erase(frames(studio).begin() + item);
        }
        refreshFrameList(studio);
        saveAnimationPack(studio);
    }
    w.列表框9.setVisible(false);
}

void previewSelectedFrame(Studio& studio) {
    studio.window.列表框9.setVisible(false);
    const int item = selectedFrameItem(studio);
    if (!validFrame(studio, item))
        return;
    const SceneObject* object = selectedAnimation(studio, false);
    // A preview does not claim the buffer; frames of another pack are simply not shown.
    if (object == nullptr || !bufferBelongsTo(studio, *object))
        return;
    writePreview(studio, *object, item);
}

void stepFramePreview(Studio& studio) {
    platform::ui::ListBox& list = studio.window.列表框6;
    int item = list.currentIndex();
    // Behind the last item the preview starts over: with 3 frames the index runs 0, 1, 2, 0. An
    // empty list, with index -1 and count 0, takes this branch too.
    if (item == list.itemCount() - 1)
        item = -1;
    list.setCurrentIndex(item + 1);
    item = list.currentIndex();
    if (item + 1 > static_cast<int>(frames(studio).size()))
        return;
    const SceneObject* object = selectedAnimation(studio, false);
    if (frames(studio).empty() || object == nullptr || !bufferBelongsTo(studio, *object)) {
        // Period 0 ends the playback, as a press on 图片框24 does, once there is nothing of the
        // selected object to play.
        studio.window.时钟8.setPeriod(0);
        return;
    }
    if (item >= 0)
        writePreview(studio, *object, item);
}

void launchAnimationEditor(Studio& studio) {
    const std::string run = base::runDirectory();
    studio.app.services().startProgram({base::joinPath(run, "Motiloom.exe"), {}, run, false});
}

void bindAnimationFrames(Studio& studio) {
    MainWindow& w = studio.window;
    // Despite its name this operation reads the pack file again; the function refreshFrameList
    // only redraws the list from the buffer.
    studio.operations.refreshFrameList = [&studio] { readFramesOfSelectedAnimation(studio); };
    w.标签45.onLeftPress = [&studio] { addFrameToAnimation(studio); };
    w.标签46.onLeftPress = [&studio] { removeSelectedFrame(studio); };
    w.标签46.onLeftRelease = [] {};
    w.标签50.onLeftPress = [] {};
    w.图片框23.onLeftPress = [&w] { w.时钟8.setPeriod(previewPeriodMs); };
    w.图片框24.onLeftPress = [&w] { w.时钟8.setPeriod(0); };
    w.时钟8.onTick = [&studio] { stepFramePreview(studio); };
    w.列表框6.onItemSelected = [&studio] { previewSelectedFrame(studio); };
    w.列表框6.onRightPress = [&w](int x, int y) {
        w.列表框9.move(w.列表框6.left() + x, w.图片框21.top() + w.列表框6.top() + y);
        w.列表框9.setVisible(true);
        // The menu is hidden when it loses the focus, so it has to be given the focus when it
        // opens.
        w.列表框9.setFocus();
    };
    w.列表框6.onGotFocus = [&w] { w.列表框9.setVisible(false); };
    w.列表框9.onLostFocus = [&w] { w.列表框9.setVisible(false); };
    w.列表框9.onItemSelected = [&studio] { onFrameMenuItem(studio); };
    w.图片框11.onLeftPress = [&studio] { launchAnimationEditor(studio); };
}

} // namespace designer
