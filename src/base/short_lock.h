// A lock for data that every access holds only briefly (a field read or
// written, a table copied): taking a free one is a single exchange, with no
// call into the thread library. A thread that finds it taken spins a little,
// then yields its time slice until the holder is done.
#pragma once

#include <atomic>
#include <thread>

namespace base {

class ShortLock {
  public:
    void lock() {
        while (taken_.exchange(true, std::memory_order_acquire))
            waitUntilFree();
    }
    bool try_lock() { return !taken_.exchange(true, std::memory_order_acquire); }
    void unlock() { taken_.store(false, std::memory_order_release); }
    // What a thread does between two looks at a lock it waits for.
    static void relax() {
#if defined(__x86_64__) || defined(__i386__)
        __builtin_ia32_pause();
#endif
    }

  private:
    void waitUntilFree() {
        for (int spins = 0; taken_.load(std::memory_order_relaxed); ++spins) {
            if (spins < 64)
                relax();
            else
                std::this_thread::yield();
        }
    }
    std::atomic<bool> taken_{false};
};

} // namespace base
