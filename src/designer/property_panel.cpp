#include "designer/property_panel.h"

#include "designer/toolbar.h"

#include "designer/panel_common.h"
#include "project/object_names.h"
#include "project/scene_objects.h"
#include "project/window_file.h"

#include "base/files.h"
#include "base/text.h"

namespace designer {

namespace {

using namespace panel;

constexpr int collapsedHeight = 24;
constexpr int groupGap = 2;
constexpr std::string_view extensionMarker = "拓展";

// Collapsed groups open to `expanded`; any other height collapses.
void toggleHeight(ui::Control& group, int expanded) {
    group.setHeight(group.height() == collapsedHeight ? expanded : collapsedHeight);
}

// A typed text that the window file could not give back is refused where it
// is typed: the box goes back to the stored text and the author is told why.
bool storable(Studio& studio, ui::Control& box, const std::string& stored,
              project::StoredText kind = project::StoredText::field) {
    const std::string problem = project::unstorableTextProblem(box.text(), kind);
    if (problem.empty())
        return true;
    box.setText(stored);
    project::showStudioMessage(studio, problem);
    return false;
}

int boxNumber(const ui::Control& box) {
    return base::textToInt(box.text());
}

void refreshGameSize(Studio& studio) {
    const project::WindowSettings& settings = studio.state.windowSettings;
    MainWindow& w = studio.window;
    w.图片框14.resize(settings.width, settings.height);
    w.组合框1.setText(decimal(settings.width) + "×" + decimal(settings.height));
}

// A game width or height typed into its box: an empty box is still being
// typed; any other text that is no size from 1 to 8192 is refused, and the
// box shows the size kept.
void takeGameSide(Studio& studio, ui::EditBox& box, int& side) {
    if (box.text().find_first_not_of(' ') == std::string::npos)
        return;
    const std::optional<int> value = gameSide(box.text());
    if (!value) {
        const std::string typed = box.text();
        box.setText(decimal(side));
        project::showStudioMessage(studio, gameSideProblem(typed));
        return;
    }
    side = *value;
    refreshGameSize(studio);
}

} // namespace

std::string kindCaption(std::string_view kind) {
    return std::string(kind) + std::string(28, ' ') + "*";
}

std::string collisionText(int choice) {
    return decimal(choice) + (choice == 0 ? ".是" : ".否");
}

std::string previewCaption(const SceneObject& object) {
    return "预览 " + decimal(object.height) + "×" + decimal(object.width);
}

void showObjectKind(MainWindow& w, const SceneObject& object) {
    if (object.imagePath == extensionMarker) {
        w.标签7.setText(kindCaption("拓展"));
        w.标签22.setText("◢ " + base::replaceAll(object.fontOrCommand, "创建", ""));
    } else if (!object.imagePath.empty()) {
        const bool button = !object.text.empty();
        w.标签7.setText(kindCaption(button ? "按钮" : "图片"));
        w.标签22.setText(button ? "◢ 按钮" : "◢ 图片");
    } else {
        w.标签7.setText(kindCaption("字体"));
        w.标签22.setText("◢ 文字");
    }
}

void showObjectProperties(Studio& studio) {
    MainWindow& w = studio.window;
    const int k = w.列表框4.currentItem();
    if (k < 1 || k > static_cast<int>(studio.state.sceneObjects.size()))
        return;
    project::setSelectedObjectIndex(w, k);
    // The boxes' own handlers write back and may rebuild the tree, so the
    // object is read afresh for every box.
    auto object = [&studio, k]() -> const SceneObject& { return studio.state.sceneObjects[k - 1]; };
    w.编辑框6.setText(object().name);
    w.编辑框2.setText(decimal(object().x));
    w.编辑框3.setText(decimal(object().y));
    w.编辑框8.setBackColour(object().keyColour);
    const std::string& imagePath = object().imagePath;
    w.图片框10.setPicture(imagePath.empty() ? "" : base::readWholeFile(imagePath).value_or(""));
    w.标签28.setText(previewCaption(object()));
    w.编辑框9.setText(decimal(object().width));
    w.编辑框10.setText(decimal(object().height));
    w.编辑框7.setText(collisionText(object().collisionChoice));
    for (ui::ShapeBox* group : {&w.外形框4, &w.外形框5, &w.外形框6})
        group->setVisible(true);
    w.特殊框.setVisible(false);
    w.窗口框.setVisible(false);
    // The special-property editor chooses by the kind caption.
    showObjectKind(w, object());
    // An animation object's frames become the ones being edited.
    if (object().imagePath == extensionMarker)
        studio.operations.refreshFrameList();
    // The name box rebuilt the tree: keep the author's choice marked.
    w.列表框4.setCurrentItem(k);
}

void toggleWindowGroup(Studio& studio) {
    toggleHeight(studio.window.窗口框, 100);
}

void toggleGeneralGroup(Studio& studio) {
    MainWindow& w = studio.window;
    toggleHeight(w.外形框4, 148);
    w.外形框5.setTop(w.外形框4.top() + w.外形框4.height() + groupGap);
    w.外形框6.setTop(w.外形框5.top() + w.外形框5.height() + groupGap);
    w.特殊框.setTop(w.外形框5.top() + w.外形框5.height() + groupGap);
}

void toggleSpecialGroup(Studio& studio) {
    MainWindow& w = studio.window;
    toggleHeight(w.外形框5, 51);
    w.外形框6.setTop(w.外形框5.top() + w.外形框5.height() + groupGap);
    w.特殊框.setTop(w.外形框5.top() + w.外形框5.height() + groupGap);
}

void toggleDisplayGroup(Studio& studio) {
    toggleHeight(studio.window.外形框6, 102);
}

void toggleParameterGroup(Studio& studio) {
    toggleHeight(studio.window.特殊框, 51);
}

void toggleCollision(Studio& studio) {
    MainWindow& w = studio.window;
    SceneObject* object = project::selectedObject(studio.state, w);
    if (object == nullptr)
        return;
    w.编辑框7.setText(w.编辑框7.text() == "0.是" ? "1.否" : "0.是");
    object->collisionChoice = boxNumber(w.编辑框7);
}

void bindPropertyPanel(Studio& studio) {
    MainWindow& w = studio.window;
    w.列表框4.onItemSelected = [&studio] { showObjectProperties(studio); };

    w.编辑框6.onContentChanged = [&studio] {
        SceneObject* object = project::selectedObject(studio.state, studio.window);
        if (object == nullptr || !storable(studio, studio.window.编辑框6, object->name))
            return;
        const std::string typed = studio.window.编辑框6.text();
        // The name becomes a variable of the game script and of the web
        // page; one that would break them is refused and the box shows the
        // name the object keeps. An empty box is a name still being typed.
        if (const std::string problem = project::objectNameProblem(typed); !problem.empty()) {
            if (!typed.empty()) {
                studio.app.services().messageBox(problem, ui::message_box::iconWarning, "名称");
                studio.window.编辑框6.setText(object->name);
            }
            return;
        }
        object->name = typed;
        studio.operations.refreshObjectTree();
    };
    w.编辑框2.onKeyUp = [&studio] {
        editSelected(studio, [&studio](SceneObject& o) { o.x = boxNumber(studio.window.编辑框2); });
    };
    w.编辑框3.onKeyUp = [&studio] {
        editSelected(studio, [&studio](SceneObject& o) { o.y = boxNumber(studio.window.编辑框3); });
    };
    w.编辑框9.onContentChanged = [&studio] {
        editSelected(studio,
                     [&studio](SceneObject& o) { o.width = boxNumber(studio.window.编辑框9); });
    };
    w.编辑框10.onContentChanged = [&studio] {
        editSelected(studio,
                     [&studio](SceneObject& o) { o.height = boxNumber(studio.window.编辑框10); });
    };
    w.编辑框12.onContentChanged = [&studio] {
        editSelected(studio, [&studio](SceneObject& o) {
            if (storable(studio, studio.window.编辑框12, o.extraParam))
                o.extraParam = studio.window.编辑框12.text();
        });
    };
    // Read as the key goes down, before the key changes the text.
    w.编辑框7.onKeyDown = [&studio] {
        editSelected(studio, [&w = studio.window](SceneObject& o) {
            o.keyColour = w.编辑框8.backColour();
            o.collisionChoice = boxNumber(w.编辑框7);
        });
    };
    // A reminder of the two collision codes.
    w.编辑框7.onLeftPress = [&w] { w.编辑框5.setText("是,0\r\n否,1"); };
    w.标签39.onLeftPress = [&studio] { toggleCollision(studio); };

    w.编辑框15.onKeyUp = [&studio] {
        std::string& title = studio.state.windowSettings.title;
        if (storable(studio, studio.window.编辑框15, title, project::StoredText::quoted))
            title = studio.window.编辑框15.text();
    };
    w.编辑框13.onKeyUp = [&studio] {
        takeGameSide(studio, studio.window.编辑框13, studio.state.windowSettings.width);
    };
    w.编辑框14.onKeyUp = [&studio] {
        takeGameSide(studio, studio.window.编辑框14, studio.state.windowSettings.height);
    };

    w.标签32.onLeftPress = [&studio] { toggleWindowGroup(studio); };
    w.标签47.onLeftPress = [&studio] { toggleGeneralGroup(studio); };
    w.标签48.onLeftPress = [&studio] { toggleSpecialGroup(studio); };
    w.标签49.onLeftPress = [&studio] { toggleDisplayGroup(studio); };
    w.sudf.onLeftPress = [&studio] { toggleParameterGroup(studio); };
}

} // namespace designer
