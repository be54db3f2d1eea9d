// A lock taken over and over by one thread and now and then by others: the
// thread that made it (the favoured thread) takes and releases it with plain
// stores, without the atomic exchange that other locks cost at every access.
//
// Another thread that wants it raises a flag and then has the kernel run a
// memory barrier on every thread of the process (membarrier), which makes
// the favoured thread's stores visible; it then waits for the favoured
// thread to leave. The favoured thread finding the flag raised takes the
// lock the way the other threads take it. Where the kernel offers no such
// barrier, the favoured thread orders its store and its load with a fence
// of its own. Either way, taking it from another thread costs a system call:
// meant for data that one thread works on and others look at a few times a
// second.
#pragma once

#include "base/short_lock.h"

#include <atomic>

namespace base {

class BiasedLock {
  public:
    BiasedLock() : favoured_(threadTag()), withProcessBarrier_(processBarrierAvailable()) {}
    BiasedLock(const BiasedLock&) = delete;
    BiasedLock& operator=(const BiasedLock&) = delete;

    void lock() {
        if (threadTag() != favoured_) {
            lockAsOther();
            return;
        }
        favouredIn_.store(true, std::memory_order_relaxed);
        if (withProcessBarrier_)
            std::atomic_signal_fence(std::memory_order_seq_cst);
        else
            std::atomic_thread_fence(std::memory_order_seq_cst);
        if (!othersWant_.load(std::memory_order_acquire)) [[likely]]
            return;
        favouredIn_.store(false, std::memory_order_release);
        // Others let it go first, or one taking the lock again and again
        // would keep it out.
        favouredWaiting_.store(true, std::memory_order_relaxed);
        others_.lock();
        favouredWaiting_.store(false, std::memory_order_relaxed);
        favouredWaited_ = true;
    }

    void unlock() {
        if (threadTag() != favoured_) {
            othersWant_.store(false, std::memory_order_release);
            others_.unlock();
            return;
        }
        if (favouredWaited_) {
            favouredWaited_ = false;
            others_.unlock();
            return;
        }
        favouredIn_.store(false, std::memory_order_release);
    }

  private:
    static const void* threadTag() {
        static thread_local const char tag = 0;
        return &tag;
    }
    // Whether the kernel's process-wide barrier is registered for use.
    static bool processBarrierAvailable();
    void lockAsOther();

    const void* const favoured_;
    const bool withProcessBarrier_;
    std::atomic<bool> favouredIn_{false};
    std::atomic<bool> othersWant_{false};
    std::atomic<bool> favouredWaiting_{false};
    // Held by the other threads, and by the favoured one when it had to wait.
    ShortLock others_;
    bool favouredWaited_ = false; // the favoured thread's alone
};

} // namespace base
