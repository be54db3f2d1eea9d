// GAME, the game player: runs 数据.date from the folder it is started in.
// Compiled with the GBK flag: the player's headers hold GBK literals.
#include "platform/qt/qt_backend.h"
#include "platform/ui/application.h"
#include "player/game/game_main.h"

int main(int argc, char** argv) {
    player::game::holdEndSignals();
    platform::qt::QtBackend backend(argc, argv);
    platform::ui::Application app(backend);
    return player::game::runGameMain(app);
}
