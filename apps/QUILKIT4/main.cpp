// QUILKIT4, the studio: designs games and builds them; starts from its run
// directory.
#include "platform/qt/qt_backend.h"
#include "shell/studio_program.h"

int main(int argc, char** argv) {
    platform::qt::QtBackend backend(argc, argv);
    return shell::runStudio(backend);
}
