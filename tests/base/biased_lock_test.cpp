#include "base/biased_lock.h"

#include <gtest/gtest.h>

#include <mutex>
#include <thread>
#include <vector>

namespace base {
namespace {

// The thread that made the lock and two others change a pair of numbers
// that only a lock keeps equal; each side sees them equal every time and
// no change is lost.
TEST(BiasedLock, TheFavouredThreadAndOthersExcludeEachOther) {
    BiasedLock lock;
    long first = 0, second = 0;
    bool torn = false;
    auto work = [&](int rounds) {
        for (int i = 0; i < rounds; ++i) {
            std::lock_guard guard(lock);
            if (first != second)
                torn = true;
            ++first;
            // Long enough for another thread to step in if it could.
            for (int k = 0; k < 20; ++k)
                std::atomic_signal_fence(std::memory_order_seq_cst);
            ++second;
        }
    };
    constexpr int otherRounds = 2000, favouredRounds = 200000;
    std::vector<std::thread> others;
    for (int t = 0; t < 2; ++t)
        others.emplace_back(work, otherRounds);
    work(favouredRounds);
    for (std::thread& other : others)
        other.join();
    EXPECT_FALSE(torn);
    EXPECT_EQ(first, 2 * otherRounds + favouredRounds);
    EXPECT_EQ(second, first);
}

} // namespace
} // namespace base
