// The test "is there a module file <run dir>\模块\<name>", asked for nearly
// every term and line, answered without a file-system call each time while
// still seeing a module file that is added, removed or renamed as the game
// runs.
//
// Answers are remembered by the caller (one Memo per compiled term or line)
// together with the folder's generation. The generation moves whenever the
// folder may have changed: its identity or its modification or change time
// differs from the last look. The folder is looked at again when a run
// starts, when the engine says that time has passed or files were written,
// and at most 20 ms after the last look. Reading the clock for that costs more
// than the rest of an answer, so the clock is read only at every 256th answer,
// at the first answer after the engine said that time may have passed (a
// built-in asked outside the script), and an engine command counts as eight
// answers: between those, answers follow each other within the interpreter's
// own work and a few commands. A folder changed within the last two
// seconds is not trusted: file-system timestamps are coarse, so a second
// change may not move them, and every question is asked of the file system
// until the folder has been quiet for that long. Names that hold a separator
// reach into other folders and are never remembered. The folder remembers
// each name's answer as well, for the first ask of another term or line of
// that name.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <time.h>
#include <unordered_map>

namespace player::script {

class ModuleFolder {
  public:
    struct Memo {
        std::uint64_t generation = 0; // 0: nothing remembered
        bool present = false;
    };

    explicit ModuleFolder(std::string folder) : folder_(std::move(folder)) {}

    const std::string& path() const { return folder_; }
    std::string filePath(std::string_view name) const;

    // Whether <folder>\<name> is a regular file.
    bool contains(std::string_view name, Memo& memo) {
        // What a recent look told stands.
        if (trusted_ && memo.generation == generation_ && lookIsRecent()) [[likely]]
            return memo.present;
        return look(name, memo);
    }
    // The generation that answers are remembered under, 0 while the folder
    // is not trusted (every question then goes to the file system).
    std::uint64_t trustedGeneration() const { return trusted_ ? generation_ : 0; }
    // Whether the answers remembered under `generation` still stand: one
    // answer for everything remembered under it, for a caller that
    // remembered several names at once.
    bool stands(std::uint64_t generation) {
        if (trusted_ && generation == generation_ && lookIsRecent()) [[likely]]
            return true;
        refreshIfDue();
        return trusted_ && generation == generation_;
    }
    // Something that may have taken its time ran: read the clock at the next
    // answer.
    void timeMayHavePassed() { answersUntilClock_ = 0; }
    // An engine command ran: it brings the next reading of the clock closer.
    void commandRan() { answersUntilClock_ = answersUntilClock_ > 8 ? answersUntilClock_ - 8 : 0; }
    bool contains(std::string_view name) {
        Memo memo;
        return contains(name, memo);
    }

    // Look at the folder again before the next answer.
    void lookAgain() {
        checkedAtNs_ = -1;
        answersUntilClock_ = 0;
    }

    // Wall-clock time in nanoseconds, as file times count; tests replace it.
    void setWallClock(std::function<std::int64_t()> wallClockNs) {
        wallClockNs_ = std::move(wallClockNs);
    }

  private:
    struct Signature {
        bool exists = false;
        std::uint64_t device = 0, inode = 0;
        std::int64_t modified = 0, changed = 0; // nanoseconds
        bool operator==(const Signature&) const = default;
    };
    static constexpr std::int64_t lookIntervalNs = 20'000'000;
    static std::int64_t coarseMonotonicNs() {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
        return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
    }
    static constexpr int answersPerClockRead = 256;
    bool lookIsRecent() {
        if (checkedAtNs_ < 0) [[unlikely]]
            return false;
        if (answersUntilClock_ > 0) [[likely]] {
            --answersUntilClock_;
            return true;
        }
        if (coarseMonotonicNs() - checkedAtNs_ >= lookIntervalNs)
            return false;
        answersUntilClock_ = answersPerClockRead - 1;
        return true;
    }
    void refreshIfDue();
    bool look(std::string_view name, Memo& memo);

    std::string folder_;
    std::string nativeFolder_; // folder_ as the file system names it, once needed
    Signature signature_;
    std::uint64_t generation_ = 1;
    bool trusted_ = false;
    std::int64_t checkedAtNs_ = -1;
    // Answers left before the clock is read again.
    int answersUntilClock_ = 0;
    std::function<std::int64_t()> wallClockNs_;
    // Answers by name, of the current generation.
    std::unordered_map<std::string, bool> answers_;
    std::uint64_t answersGeneration_ = 0;
};

} // namespace player::script
