// Time and chance, replaceable so that tests run on a virtual clock and a
// known sequence of random numbers.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

namespace base {

class Clock {
  public:
    virtual ~Clock() = default;
    // Milliseconds since an arbitrary start; never goes back.
    virtual std::int64_t nowMs() const = 0;
};

class SystemClock final : public Clock {
  public:
    std::int64_t nowMs() const override;
};

// A clock that moves only when told to.
class ManualClock final : public Clock {
  public:
    explicit ManualClock(std::int64_t start = 0) : now_(start) {}
    std::int64_t nowMs() const override { return now_; }
    void advance(std::int64_t ms) { now_ += ms; }
    void set(std::int64_t ms) { now_ = ms; }

  private:
    std::int64_t now_;
};

class Random {
  public:
    virtual ~Random() = default;
    // A number from `low` to `high`, both included (`high` < `low` gives `low`).
    virtual std::int64_t between(std::int64_t low, std::int64_t high) = 0;
};

class SystemRandom final : public Random {
  public:
    SystemRandom();
    std::int64_t between(std::int64_t low, std::int64_t high) override;

  private:
    std::mt19937_64 engine_;
};

// Gives the listed numbers in turn, each clamped into the asked range, then
// starts over.
class SequenceRandom final : public Random {
  public:
    explicit SequenceRandom(std::vector<std::int64_t> values) : values_(std::move(values)) {}
    std::int64_t between(std::int64_t low, std::int64_t high) override;

  private:
    std::vector<std::int64_t> values_;
    std::size_t next_ = 0;
};

} // namespace base
