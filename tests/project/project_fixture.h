// The studio's state and main window on the headless run time, in a scratch
// run directory, with the real window file and tree operations bound.
#pragma once

#include "platform/headless/headless.h"
#include "project/scene_objects.h"
#include "project/scratch_run_directory.h"
#include "project/studio.h"
#include "project/window_file.h"

class ProjectFixture : public ScratchRunDirectory {
  protected:
    void SetUp() override {
        ScratchRunDirectory::SetUp();
        project::bindWindowFileOperations(studio);
    }

    // Writes `text` as a window file in the run directory and loads it.
    void loadText(std::string_view text, bool keep = false, std::string name = "窗口文件") {
        std::string path = inRun(name);
        write(path, text);
        project::loadWindowFile(studio, path, keep);
    }

    // An extension object as the toolbox makes it, with its resource text.
    project::SceneObject& addExtension(std::string_view command, std::string_view text, int x,
                                       int y, std::string_view name, std::string_view extra) {
        project::addTextObject(state, text, 0xFFFFFF, "微软雅黑", 9, x, y);
        project::SceneObject& o = state.sceneObjects.back();
        o.imagePath = "拓展";
        o.fontOrCommand = command;
        o.name = name;
        o.extraParam = extra;
        return o;
    }

    std::vector<std::string> treeTexts(const platform::ui::TreeView& tree) const {
        std::vector<std::string> texts;
        for (const auto& item : tree.items())
            texts.push_back(item.text);
        return texts;
    }

    platform::headless::HeadlessBackend ui;
    platform::ui::Application app{ui};
    project::StudioState state;
    project::MainWindow window{app};
    project::Studio studio{app, state, window, {}};
};
