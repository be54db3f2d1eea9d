// GAME, the game player: runs 数据.date from the folder it is started in.
// Compiled with the GBK flag: the player's headers hold GBK literals.
#include "platform/qt/media/window_media.h"
#include "platform/qt/qt_backend.h"
#include "platform/ui/application.h"
#include "player/game/game_main.h"
#include "player/game/qt_game_media.h"

int main(int argc, char** argv) {
    platform::qt::prepareWebEngine();
    platform::qt::QtBackend backend(argc, argv);
    platform::ui::Application app(backend);
    return player::game::runGameMain(app, [&backend](const platform::ui::Window& window) {
        return std::make_unique<player::game::QtGameMedia>(backend, window);
    });
}
