#include "base/biased_lock.h"

#include <linux/membarrier.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace base {

namespace {
bool registerProcessBarrier() {
    const long commands = syscall(SYS_membarrier, MEMBARRIER_CMD_QUERY, 0, 0);
    // A policy may let the query and the registration through and refuse
    // the barrier itself: it is tried once here.
    return commands >= 0 && (commands & MEMBARRIER_CMD_PRIVATE_EXPEDITED) != 0 &&
           syscall(SYS_membarrier, MEMBARRIER_CMD_REGISTER_PRIVATE_EXPEDITED, 0, 0) == 0 &&
           syscall(SYS_membarrier, MEMBARRIER_CMD_PRIVATE_EXPEDITED, 0, 0) == 0;
}
} // namespace

bool BiasedLock::processBarrierAvailable() {
    static const bool available = registerProcessBarrier();
    return available;
}

void BiasedLock::lockAsOther() {
    waitWhile(favouredWaiting_);
    others_.lock();
    othersWant_.store(true, std::memory_order_relaxed);
    // The favoured thread either sees the flag at its next taking, or its
    // being inside is seen here.
    if (withProcessBarrier_) {
        // Once registered, the barrier fails only for want of memory, which
        // passes; the favoured thread counts on it and has no fence.
        while (syscall(SYS_membarrier, MEMBARRIER_CMD_PRIVATE_EXPEDITED, 0, 0) != 0)
            std::this_thread::yield();
    } else {
        std::atomic_thread_fence(std::memory_order_seq_cst);
    }
    waitWhile(favouredIn_);
}

} // namespace base
