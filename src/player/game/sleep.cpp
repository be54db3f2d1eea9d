// Compiled without the GBK flag: <thread>'s sleep needs <chrono>.
#include "player/game/game_frame_host.h"

#include <chrono>
#include <thread>

namespace player::game {

void sleepMilliseconds(int ms) {
    if (ms > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

} // namespace player::game
