#include "shell/studio_program.h"

#include "build/window_script.h"
#include "project/main_window.h"
#include "project/studio.h"
#include "project/window_file.h"
#include "shell/main_window_shell.h"

namespace shell {

int runStudio(platform::ui::Backend& backend) {
    platform::ui::Application app(backend);
    // The state lives from here to the end of the program; leaving this scope
    // frees it, after the main window.
    project::StudioState state;
    project::MainWindow window(app);
    project::Studio studio{app, state, window, {}};
    project::bindWindowFileOperations(studio);
    build::bindScriptOperations(studio);
    bindMainWindow(studio);
    window.open();
    app.run();
    return 0;
}

} // namespace shell
