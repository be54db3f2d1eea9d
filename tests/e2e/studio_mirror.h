// The studio's main window on the headless backend, started as the real one
// starts on a screen of the same size, so that an end-to-end test reads the
// rectangles of its controls from the form and its layout. A test that
// changes the layout through the real program (opening a project hides the
// start page, say) does the same here before it reads a rectangle again.
#pragma once

#include "e2e/desktop.h"

#include "base/files.h"
#include "publish/window_script.h"
#include "platform/headless/headless.h"
#include "project/main_window.h"
#include "project/scene_objects.h"
#include "project/studio.h"
#include "project/window_file.h"
#include "shell/main_window_shell.h"

namespace e2e {

class StudioMirror {
  public:
    explicit StudioMirror(platform::ui::Size screen = {1280, 800}) {
        // Its own scratch run directory: the mirror must not touch the real
        // program's files, only have the same modules.
        base::setRunDirectory(run_.systemPath());
        ui.setScreenSize(screen);
        project::initGlobalState(state);
        project::bindWindowFileOperations(studio);
        publish::bindScriptOperations(studio);
        shell::bindMainWindow(studio);
        // The mirror stands in for the real studio: it must not lock the
        // projects the real one opens.
        studio.operations.claimProject = nullptr;
        window.open();
    }
    ~StudioMirror() {
        window.close();
        base::setRunDirectory("");
    }
    StudioMirror(const StudioMirror&) = delete;

    // The mirror's own run directory (a system path).
    std::string runDirectory() const { return run_.systemPath(); }

  private:
    RunDirectory run_;

  public:
    platform::headless::HeadlessBackend ui;
    platform::ui::Application app{ui};
    project::StudioState state;
    project::MainWindow window{app};
    project::Studio studio{app, state, window, {}};
};

} // namespace e2e
