// A studio on the headless run time in a scratch run directory. Window files
// are stood in for by a small text of the window's title and the project
// lists, so that a test sees which window a file holds; loading follows the
// loader's rules for the lists (cleared only when the project file itself is
// replaced without keep, read only from the main window's file).
#pragma once

#include "platform/headless/headless.h"
#include "project/studio.h"

#include "base/text.h"
#include "project/scratch_run_directory.h"

class StudioFixture : public ScratchRunDirectory {
  protected:
    void SetUp() override {
        ScratchRunDirectory::SetUp();
        window.open();
        studio.operations.serializeCurrentWindow = [this] { return windowText(); };
        studio.operations.loadWindowFile = [this](const std::string& path, bool keep) {
            loads.push_back(path);
            load(path, keep);
        };
        studio.operations.buildWindowScript = [this](bool) {
            return "script of " + state.windowSettings.title;
        };
        studio.operations.refreshObjectTree = [] {};
        studio.operations.refreshResourceTree = [] {};
    }

    // The stand-in window file: "<title>" then one line per list entry.
    std::string windowText() const {
        std::string text = state.windowSettings.title;
        for (const std::string& name : state.subWindowNames)
            text += "\r\n窗口[r-o=o-m]" + name;
        for (const std::string& path : state.resourcePaths)
            text += "\r\n资源[r-o=o-m]" + path;
        return text + ".子程序.子程序.子程序.子程序";
    }
    void load(const std::string& path, bool keep) {
        if (!keep && state.projectFilePath == state.currentWindowPath) {
            state.subWindowNames.clear();
            state.resourcePaths.clear();
        }
        std::string text = base::readWholeFile(path).value_or("");
        std::vector<std::string> parts = base::splitText(text, ".子程序");
        state.currentWindowPath = path;
        if (parts.size() < 4)
            return;
        std::vector<std::string> lines = base::splitText(parts[0], "\r\n");
        state.windowSettings.title = lines[0];
        for (std::size_t i = 1; i < lines.size(); ++i) {
            std::vector<std::string> fields = base::splitText(lines[i], "[r-o=o-m]");
            if (fields.size() != 2 || !state.currentSubWindowPath.empty() || keep)
                continue;
            if (fields[0] == "窗口")
                state.subWindowNames.push_back(fields[1]);
            if (fields[0] == "资源")
                state.resourcePaths.push_back(fields[1]);
        }
    }

    platform::headless::HeadlessBackend ui;
    platform::ui::Application app{ui};
    project::StudioState state;
    project::MainWindow window{app};
    project::Studio studio{app, state, window, {}};
    std::vector<std::string> loads;
};
