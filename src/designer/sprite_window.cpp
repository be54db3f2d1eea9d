/*
 * Lets the author edit the selected object's key colour and collision choice in a modal dialog.
 * Each handler looks the object up when it runs: creation fills the controls, and 按钮1 alone writes
 * them back. Once the dialog ends, the panel's boxes are filled from the object.
 */
#include "designer/sprite_window.h"

#include "designer/property_panel.h"
#include "project/dialog_frame.h"
#include "project/scene_objects.h"

namespace designer {

namespace ui = platform::ui;

SpriteWindow::SpriteWindow(ui::Application& app) : Window(app, "SpriteWindow", {0, 0, 195, 135}) {
    setText("精灵");
    标签1.setText("关键色");
    标签2.setText("碰撞");
    // Item k is collision choice k.
    组合框1.setStyle(ui::ComboStyle::dropDownList);
    // The order matters: the index is stored as the choice, so 是 is 0 and 否 is 1, as collisionText
    // shows them.
    组合框1.setItems({"是", "否"});
    按钮1.setText("确定");
}

void openSpriteWindow(project::Studio& studio) {
    project::MainWindow& w = studio.window;
    SpriteWindow dialog(studio.app);
    dialog.onCreated = [&dialog, &studio] {
        const project::SceneObject* object =
            project::selectedObject(studio.state, studio.window);
        if (object == nullptr) {
            dialog.close();
            return;
        }
        dialog.颜色选择器1.setColour(object->keyColour);
        // An unmatched choice shows no item.
        dialog.组合框1.setCurrentIndex(object->collisionChoice);
    };
    dialog.颜色选择器1.onContentChanged = [] {};
    dialog.按钮1.onClicked = [&dialog, &studio] {
        if (project::SceneObject* object = project::selectedObject(studio.state, studio.window)) {
            object->keyColour = dialog.颜色选择器1.colour();
            object->collisionChoice = dialog.组合框1.currentIndex();
        }
        dialog.close();
    };
    project::openModalOverMainWindow(studio, dialog);
    // Reached however the dialog ended; without 按钮1 the values are the old ones.
    if (const project::SceneObject* object = project::selectedObject(studio.state, w)) {
        w.编辑框8.setBackColour(object->keyColour);
        w.编辑框7.setText(collisionText(object->collisionChoice));
    }
}

} // namespace designer
