#include "shell/studio_program.h"

#include "base/files.h"
#include "publish/window_script.h"
#include "editing/code_ide.h"
#include "platform/thread/threads.h"
#include "project/main_window.h"
#include "project/project_lock.h"
#include "project/scene_objects.h"
#include "project/studio.h"
#include "project/window_file.h"
#include "shell/debug_run.h"
#include "shell/main_window_shell.h"

namespace shell {

namespace {

// Sets the global state up at start and frees it once the message loop has
// ended.
struct GlobalStateLifetime {
    explicit GlobalStateLifetime(project::StudioState& state) : state(state) {
        project::initGlobalState(state);
    }
    ~GlobalStateLifetime() { project::freeGlobalState(state); }
    project::StudioState& state;
};

} // namespace

int runStudio(platform::ui::Backend& backend) {
    platform::ui::Application app(backend);
    project::StudioState state;
    GlobalStateLifetime lifetime(state);
    project::MainWindow window(app);
    project::Studio studio{app, state, window, {}};
    project::bindWindowFileOperations(studio);
    publish::bindScriptOperations(studio);
    bindMainWindow(studio);
    platform::thread::SystemThreads completionWorkers;
    editing::CodeIde codeIde(studio, completionWorkers);
    editing::bindCodeIdeOperations(studio, codeIde);
    // Temporaries are noted where they are written, so that what a killed
    // studio leaves is found again (main_window_shell clears it at start).
    base::keepTemporaryRegister(base::runDirectory());
    window.open();
    app.run();
    endDebugRun(studio);
    project::releaseProjectLock(state);
    return 0;
}

} // namespace shell
