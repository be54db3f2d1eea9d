// The canvas fixture with the real tree refreshes and the two hot keys
// registered on 标签1, as the active main window has them.
#pragma once

#include "canvas_fixture.h"
#include "project/object_tree.h"
#include "project/scene_objects.h"

#include <string>
#include <vector>

class DesignerFixture : public CanvasFixture {
  protected:
    static constexpr int deleteKey = 46;
    static constexpr int letterV = 86;

    void SetUp() override {
        CanvasFixture::SetUp();
        studio.operations.refreshObjectTree = [this] { project::refreshObjectTree(studio); };
        studio.operations.refreshResourceTree = [this] {
            ++resourceTreeRefreshes;
            project::refreshResourceTree(studio);
        };
        namespace ui = platform::ui;
        state.deleteHotKeyId = app.registerHotKey(window, window.标签1, ui::noModifier, deleteKey);
        state.duplicateHotKeyId = app.registerHotKey(window, window.标签1, ui::controlKey, letterV);
    }

    void select(int index) { project::setSelectedObjectIndex(window, index); }
    int selection() const { return base::textToInt(window.编辑框1.text()); }

    std::vector<std::string> objectNames() const {
        std::vector<std::string> names;
        for (const project::SceneObject& object : state.sceneObjects)
            names.push_back(object.name);
        return names;
    }
    // The texts under the root of a tree, in order.
    static std::vector<std::string> childTexts(const platform::ui::TreeView& tree) {
        std::vector<std::string> texts;
        for (int item : tree.childrenOf(0))
            texts.push_back(tree.itemText(item));
        return texts;
    }

    int resourceTreeRefreshes = 0;
};
