// A lock for data that every access holds only briefly (a field read or
// written, a table copied): taking a free one is a single exchange, with no
// call into the thread library. A thread that finds it taken spins a little,
// then yields its time slice until the holder is done.
#pragma once

#include <atomic>
#include <thread>

namespace base {

// What a thread waiting for a lock does while `flag` is set: spins a little,
// then yields its time slice.
inline void waitWhile(const std::atomic<bool>& flag) {
    for (int spins = 0; flag.load(std::memory_order_acquire); ++spins) {
        if (spins < 64) {
#if defined(__x86_64__) || defined(__i386__)
            __builtin_ia32_pause();
#endif
        } else {
            std::this_thread::yield();
        }
    }
}

class ShortLock {
  public:
    void lock() {
        while (taken_.exchange(true, std::memory_order_acquire))
            waitWhile(taken_);
    }
    bool try_lock() { return !taken_.exchange(true, std::memory_order_acquire); }
    void unlock() { taken_.store(false, std::memory_order_release); }

  private:
    std::atomic<bool> taken_{false};
};

} // namespace base
