/*
 * Real time comes from the steady clock, which setting the system time does not move; random
 * numbers come from a seeded engine or a repeating list.
 */
#include "base/clock.h"

#include <chrono>

namespace base {

std::int64_t SystemClock::nowMs() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

SystemRandom::SystemRandom() : engine_(std::random_device{}()) {}

std::int64_t SystemRandom::between(std::int64_t low, std::int64_t high) {
    if (high <= low)
        return low;
    return std::uniform_int_distribution<std::int64_t>(low, high)(engine_);
}

// A call whose range holds one number or none uses up no value.
std::int64_t SequenceRandom::between(std::int64_t low, std::int64_t high) {
    if (high <= low || values_.empty())
        return low;
    std::int64_t value = values_[next_];
    next_ = (next_ + 1) % values_.size();
    return value < low ? low : value > high ? high : value;
}

} // namespace base
