// Runs a program in a folder with extra environment variables, waits for it
// with a time limit and kills it when the limit passes.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace player::game::testing {

class RunningProgram {
  public:
    RunningProgram(const std::string& program, const std::vector<std::string>& arguments, const std::string& folder,
                   const std::vector<std::pair<std::string, std::string>>& environment);
    ~RunningProgram();
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    // The exit code, or nothing when it did not end within `seconds` (then
    // it is killed) or ended by a signal.
    std::optional<int> waitFor(double seconds);
    bool running();
    int pid() const { return pid_; }

  private:
    int pid_ = -1;
    bool done_ = false;
};

// Runs a program to its end and gives what it printed, or nothing.
std::optional<std::string> outputOf(const std::vector<std::string>& command, double seconds = 10);

// Polls `condition` every 20 ms for at most `seconds`.
bool waitUntil(const std::function<bool()>& condition, double seconds);

} // namespace player::game::testing
