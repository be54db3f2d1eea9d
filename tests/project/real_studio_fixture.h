// A studio on the headless run time in a scratch run directory, with the
// real window file operations; every load is recorded. Test windows have no
// objects and tell themselves apart by their title.
#pragma once

#include "platform/headless/headless.h"
#include "project/studio.h"
#include "project/window_file.h"
#include "project/working_copies.h"

#include "base/text.h"
#include "project/scratch_run_directory.h"

class RealStudioFixture : public ScratchRunDirectory {
  protected:
    void SetUp() override {
        ScratchRunDirectory::SetUp();
        window.open();
        project::bindWindowFileOperations(studio);
        studio.operations.loadWindowFile = [this](const std::string& path, bool keep) {
            loads.push_back(path);
            project::loadWindowFile(studio, path, keep);
        };
        studio.operations.buildWindowScript = [this](bool) {
            return "script of " + state.windowSettings.title;
        };
        state.windowSettings = {"游戏", "", 300, 300};
    }

    // The file of a window without objects titled `title`, listing `names`,
    // exactly as the studio writes it.
    static std::string windowFile(const std::string& title,
                                  const std::vector<std::string>& names = {}) {
        std::string text = "属性[r-o=o-m]" + title + "[r-o=o-m]300[r-o=o-m]300[r-o=o-m]游戏\r\n";
        for (const std::string& name : names)
            text += "\r\n窗口[r-o=o-m]" + name;
        return text + ".子程序.子程序.子程序.子程序";
    }
    void load(const std::string& path, bool keep) { project::loadWindowFile(studio, path, keep); }
    // A file of this studio's working-copy folder.
    static std::string inPets(std::string_view name) {
        return base::joinPath(project::workingCopyFolder(), name);
    }

    // A project in the run directory with its main window and sub-windows
    // saved, opened as the main window being edited.
    void openProject(const std::vector<std::string>& names) {
        std::string project = inRun("作品/game.level.txt");
        base::createFolder(inRun("作品"));
        write(project, windowFile("主", names));
        for (const std::string& name : names)
            write(inRun(name), windowFile(name));
        state.projectFilePath = project;
        state.currentWindowPath = project;
        load(project, false);
    }

    platform::headless::HeadlessBackend ui;
    platform::ui::Application app{ui};
    project::StudioState state;
    project::MainWindow window{app};
    project::Studio studio{app, state, window, {}};
    std::vector<std::string> loads;
};
