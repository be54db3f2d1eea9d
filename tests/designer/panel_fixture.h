// The canvas fixture with the toolbox and the property panel bound and the
// real object tree behind the refresh hooks.
#pragma once

#include "canvas_fixture.h"

#include "designer/property_panel.h"
#include "designer/toolbox.h"
#include "project/object_tree.h"

class PanelFixture : public CanvasFixture {
  protected:
    void SetUp() override {
        CanvasFixture::SetUp();
        state.windowSettings = {"测试工程", "我的游戏", 300, 400};
        studio.operations.refreshObjectTree = [this] { project::refreshObjectTree(studio); };
        studio.operations.refreshResourceTree = [this] { project::refreshResourceTree(studio); };
        designer::bindToolbox(studio);
        designer::bindPropertyPanel(studio);
    }

    // A press and release on the canvas.
    void pressCanvas(int x, int y) {
        ui.leftDown(window.图片框4, x, y);
        ui.leftUp(window.图片框4, x, y);
    }
    std::vector<std::string> treeTexts() const {
        std::vector<std::string> texts;
        for (const auto& item : window.列表框4.items())
            texts.push_back(item.text);
        return texts;
    }
};
