/*
 * Appends new objects to the scene list and names them. Each create function calls an add function
 * of the project with default content and the stored canvas press point, adjusts the new last
 * element where needed, and ends in finishCreation, which must come after the append because it
 * names the last element and counts it. bindToolbox connects the tool labels; the module buttons
 * share one handler that reads the pressed button's caption.
 */
#include "designer/toolbox.h"

#include "project/scene_objects.h"

#include "base/files.h"
#include "base/text.h"

namespace designer {

namespace {

using project::Studio;

constexpr std::string_view initialImage = "初始图片.png";
constexpr std::string_view defaultFont = "微软雅黑";
constexpr int defaultFontSize = 9;
constexpr std::int32_t white = 0xFFFFFF;

// Appending is done by the caller; this names the new last object and
// rebuilds the tree.
void finishCreation(Studio& studio, std::string_view prefix) {
    project::StudioState& s = studio.state;
    s.sceneObjects.back().name = newObjectName(s, prefix);
    studio.operations.refreshObjectTree();
}

} // namespace

std::string newObjectName(const project::StudioState& state, std::string_view prefix) {
    // Sub-window paths are "<run dir>" joined with the window's name.
    std::string runFolder = base::runDirectory();
    std::string part = state.currentSubWindowPath;
    // A path made of the run folder, a slash and 关卡 leaves 关卡, so the third object with prefix 精灵
    // is named 精灵关卡3; an empty path gives 精灵3.
    for (std::string_view separator : {"/", "\\"})
        part = base::replaceAll(part, runFolder + std::string(separator), "");
    return std::string(prefix) + part +
           base::formatDecimal(static_cast<std::int64_t>(state.sceneObjects.size()));
}

void createSprite(Studio& studio) {
    project::StudioState& s = studio.state;
    project::addSpriteObject(s, initialImage, s.canvasPressX, s.canvasPressY);
    finishCreation(studio, "精灵");
}

void createText(Studio& studio) {
    project::StudioState& s = studio.state;
    project::addTextObject(s, "标签", white, defaultFont, defaultFontSize, s.canvasPressX,
                           s.canvasPressY);
    finishCreation(studio, "文字");
}

void createEditBox(Studio& studio) {
    project::StudioState& s = studio.state;
    project::addEditBoxObject(s, "编辑框", white, defaultFont, defaultFontSize, s.canvasPressX,
                              s.canvasPressY);
    finishCreation(studio, "编辑框");
}

void createButton(Studio& studio) {
    project::StudioState& s = studio.state;
    project::addSpriteObject(s, initialImage, s.canvasPressX, s.canvasPressY);
    // A button is a sprite that also carries a caption. The object count addresses the object just
    // appended, counting from one.
    project::setObjectTextStyle(s, static_cast<int>(s.sceneObjects.size()), "按钮", 0, defaultFont,
                                defaultFontSize);
    finishCreation(studio, "按钮");
}

void createExtensionObject(Studio& studio, std::string_view caption) {
    project::StudioState& s = studio.state;
    project::addTextObject(s, "无素材或资源", white, defaultFont, defaultFontSize, s.canvasPressX,
                           s.canvasPressY);
    project::SceneObject& object = s.sceneObjects.back();
    // These three fields make the text object an extension object. The marker and the command are
    // what the special property editor compares: the caption 进度条 gives 创建进度条, which it treats as a
    // progress bar.
    object.imagePath = "拓展";
    object.fontOrCommand = "创建" + std::string(caption);
    object.extraParam = "0";
    finishCreation(studio, caption);
}

void bindToolbox(Studio& studio) {
    project::MainWindow& w = studio.window;
    w.标签8.onLeftPress = [&studio] { createSprite(studio); };
    w.标签8.onFeedback = [] {};
    w.标签9.onLeftPress = [&studio] { createText(studio); };
    w.标签16.onLeftPress = [&studio] { createEditBox(studio); };
    w.标签17.onLeftPress = [&studio] { createButton(studio); };
    // Shared by every clone: the caption of the pressed button names the module.
    w.标签10.onLeftPress = [&studio] {
        const platform::ui::Control* button = studio.app.eventSource();
        if (button != nullptr)
            createExtensionObject(studio, button->text());
    };
}

} // namespace designer
