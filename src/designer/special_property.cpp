#include "designer/special_property.h"

#include "designer/animation_frames.h"
#include "designer/canvas_render.h"
#include "designer/font_window.h"
#include "designer/image_picker_window.h"
#include "designer/library_files.h"
#include "designer/property_panel.h"
#include "designer/sprite_window.h"
#include "platform/image/image.h"
#include "project/path_text.h"
#include "project/scene_objects.h"

#include "base/animation_pack.h"
#include "base/files.h"
#include "base/text.h"

#include <algorithm>

namespace designer {

namespace {

using project::SceneObject;
using project::Studio;

constexpr int canvasRedrawMs = 30;
constexpr std::string_view extensionMarker = "拓展";
constexpr std::string_view progressBarCommand = "创建进度条";

// The selected object, looked up afresh: a window may have changed the list.
SceneObject* selected(Studio& studio) {
    return project::selectedObject(studio.state, studio.window);
}

void sizeToPicture(SceneObject& object, const std::string& path) {
    if (const std::optional<platform::image::PictureSize> size = platform::image::pictureSize(path)) {
        object.width = size->width;
        object.height = size->height;
    }
}

void editCaption(Studio& studio) {
    const int oldBytes = static_cast<int>(selected(studio)->text.size());
    openFontWindow(studio);
    SceneObject* object = selected(studio);
    if (object == nullptr)
        return;
    const bool sized = object->width != 0 || object->height != 0;
    object->width = widthAfterCaptionEdit(object->width, oldBytes,
                                          static_cast<int>(object->text.size()), object->fontSize);
    // A box lower than a line of its font would show a band of the caption
    // while the game shows it whole. (One without a size yet takes its
    // natural size at its next drawing.)
    if (sized)
        object->height = std::max(object->height, naturalTextHeight(object->fontSize));
}

void editProgressBarPicture(Studio& studio) {
    openImagePickerWindow(studio);
    SceneObject* object = selected(studio);
    if (object == nullptr || object->imagePath == extensionMarker)
        return; // nothing chosen: text, size and resources stay
    // The picker leaves its choice in imagePath, which for an extension object normally holds the
    // marker. The choice is moved out from here: a name without the library folder to text, the
    // full path to the resources. The marker goes back last, since the picture size is still read
    // through the path.
    std::string name = object->imagePath;
    for (std::string_view separator : {"/", "\\"})
        name = base::replaceAll(name, project::libraryFolder() + std::string(separator), "");
    object->text = name;
    studio.state.resourcePaths.push_back(object->imagePath);
    sizeToPicture(*object, object->imagePath);
    studio.operations.refreshResourceTree();
    object->imagePath = extensionMarker;
}

// Any other extension object takes a file as its resource, copied into the
// library; an animation object's pack becomes the frames being edited.
void chooseExtensionResource(Studio& studio) {
    platform::ui::FileDialog& dialog = studio.window.通用对话框2;
    dialog.setMode(platform::ui::FileDialog::Mode::open);
    dialog.setInitialFolder(base::runDirectory());
    if (!dialog.open())
        return;
    SceneObject* object = selected(studio);
    if (object == nullptr)
        return;
    const std::string chosen = dialog.fileName();
    const std::string name = project::lastPathComponent(chosen);
    const std::string copy = base::joinPath(project::libraryFolder(), name);
    const std::optional<std::string> bytes = base::readWholeFile(chosen);
    if (name.empty() || !bytes) {
        project::showStudioMessage(studio, "无法复制资源：" + chosen);
        return;
    }
    // A pack's preview goes beside it in the library: it must not replace
    // a picture there (checked before the copy, which makes the pack exist).
    if (isAnimationObject(*object)) {
        const std::string preview = copy + ".bmp";
        if (base::fileExists(preview) &&
            (libraryFileInUse(studio, preview) || !base::fileExists(copy))) {
            project::showStudioMessage(studio, "动画包的预览会替换资源库中的图片：" + name + ".bmp");
            return;
        }
    }
    if (!base::sameFile(chosen, copy)) {
        if (!mayReplaceLibraryFile(studio, copy, *bytes))
            return;
        if (!base::writeWholeFile(copy, *bytes)) {
            project::showStudioMessage(studio, "无法复制资源：" + chosen);
            return;
        }
    }
    object->text = name;
    studio.state.resourcePaths.push_back(copy);
    if (!isAnimationObject(*object))
        return;
    readAnimationPack(studio, copy);
    if (!studio.state.animationFrames.empty() && mayWritePreview(studio, name))
        base::writeScratchFile(animationPreviewPath(*object), studio.state.animationFrames.front());
}

} // namespace

int widthAfterCaptionEdit(int width, int oldBytes, int newBytes, int fontSize) {
    // Width 100, a caption going from 4 to 6 bytes and font size 10 give 100 + 20 / 1.8 = 111.1,
    // so 111. A shorter caption makes the difference negative and the object narrower.
    return static_cast<int>(width + (newBytes - oldBytes) * fontSize / 1.8);
}

void editSpecialProperty(Studio& studio) {
    SceneObject* object = selected(studio);
    if (object == nullptr)
        return;
    project::MainWindow& w = studio.window;
    w.时钟1.setPeriod(0);
    const std::string& kind = w.标签7.text();
    if (kind == kindCaption("字体")) {
        editCaption(studio);
    } else if (kind == kindCaption("图片")) {
        openImagePickerWindow(studio);
        if (SceneObject* sprite = selected(studio))
            sizeToPicture(*sprite, sprite->imagePath);
    } else if (kind == kindCaption("拓展")) {
        if (object->fontOrCommand == progressBarCommand)
            editProgressBarPicture(studio);
        else
            chooseExtensionResource(studio);
    } else if (kind == kindCaption("按钮")) {
        openFontWindow(studio);
        // Stopped once more, so that the picture window opens with the redraw off whatever the
        // font window left the timer at.
        w.时钟1.setPeriod(0);
        openImagePickerWindow(studio);
    }
    // Every way out starts the redraw again, so no early end leaves the
    // canvas standing still.
    w.时钟1.setPeriod(canvasRedrawMs);
    studio.operations.refreshResourceTree();
    // The panel shows the size and picture the editor left.
    if (const SceneObject* edited = selected(studio)) {
        w.编辑框9.setText(base::formatDecimal(selected(studio)->width));
        w.编辑框10.setText(base::formatDecimal(selected(studio)->height));
        // The marker is no file path, so an extension object leaves the picture box as it is.
        if (!edited->imagePath.empty() && edited->imagePath != extensionMarker)
            w.图片框10.setPicture(base::readWholeFile(edited->imagePath).value_or(""));
        w.标签28.setText(previewCaption(*selected(studio)));
    }
}

void bindObjectEditors(Studio& studio) {
    project::MainWindow& w = studio.window;
    w.编辑框4.onDoubleClick = [&studio] { editSpecialProperty(studio); };
    auto keyColour = [&studio] {
        if (selected(studio) != nullptr)
            openSpriteWindow(studio);
    };
    w.编辑框8.onLeftPress = keyColour;
    w.标签40.onLeftPress = keyColour;
}

} // namespace designer
