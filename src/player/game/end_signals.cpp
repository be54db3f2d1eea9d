// Compiled without the GBK flag: <thread> needs <chrono>.
#include "player/game/game_main.h"

#include <csignal>
#include <pthread.h>
#include <thread>

namespace player::game {

namespace {

// Used for both the mask and the wait, so sigwait waits for exactly the signals that were blocked
// beforehand.
sigset_t endSignals() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGHUP);
    return set;
}

} // namespace

void holdEndSignals() {
    const sigset_t set = endSignals();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

void closeOnEndSignals(platform::ui::Application& app) {
    std::thread([&app] {
        const sigset_t set = endSignals();
        int signal = 0;
        // Takes one signal, then the thread ends; a later one stays blocked and pending.
        if (sigwait(&set, &signal) == 0)
            app.requestEnd();
    }).detach();
}

} // namespace player::game
