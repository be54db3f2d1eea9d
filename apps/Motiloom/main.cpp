// Motiloom, the animation pack editor: started from the studio's run
// directory, with no arguments; writes packs, never reads one.
#include "animeditor/pack_editor.h"
#include "base/files.h"
#include "platform/qt/qt_backend.h"

int main(int argc, char** argv) {
    platform::qt::QtBackend backend(argc, argv);
    platform::ui::Application app(backend);
    return animeditor::runPackEditor(app, base::runDirectory());
}
