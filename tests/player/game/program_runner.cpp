// Compiled without the GBK flag: it sleeps through <chrono>.
#include "program_runner.h"

#include <chrono>
#include <csignal>
#include <thread>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace player::game::testing {

// Looks at once and then every 20 ms, 50 times a second: 0.5 seconds give 25 looks and a last one.
// Time spent inside the condition is not counted, so a slow one stretches the wait.
bool waitUntil(const std::function<bool()>& condition, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 50); ++i) {
        if (condition())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // The last look comes after the final sleep, and is the only one when seconds is 0.
    return condition();
}

RunningProgram::RunningProgram(const std::string& program, const std::vector<std::string>& arguments,
                               const std::string& folder,
                               const std::vector<std::pair<std::string, std::string>>& environment) {
    pid_ = ::fork();
    if (pid_ == 0) {
        // The program goes with the test, also when the test dies.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        // Runs in the child, before the exec, so the program starts in its folder. Failures leave
        // by _exit, which skips the exit handlers and unwritten buffers copied from the test;
        // codes 126 and 127 then reach waitFor.
        if (::chdir(folder.c_str()) != 0)
            ::_exit(126);
        // Adds to the inherited environment and replaces variables of the same name.
        for (const auto& [name, value] : environment)
            ::setenv(name.c_str(), value.c_str(), 1);
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(program.c_str()));
        for (const std::string& a : arguments)
            argv.push_back(const_cast<char*>(a.c_str()));
        // execv finds the end of the arguments by this null pointer.
        argv.push_back(nullptr);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
}

RunningProgram::~RunningProgram() {
    // Once waitFor has reaped the process, its number may belong to another one, so it must not be
    // killed again.
    if (pid_ > 0 && !done_) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
}

bool RunningProgram::running() {
    if (pid_ <= 0 || done_)
        return false;
    return ::waitpid(pid_, nullptr, WNOHANG) == 0;
}

// Gives the exit code once. There is no value if the program never started, was already waited
// for, died by a signal, or ran out of time, in which case it is killed.
std::optional<int> RunningProgram::waitFor(double seconds) {
    if (pid_ <= 0 || done_)
        return std::nullopt;
    int status = 0;
    // WNOHANG makes waitpid return at once, so the time limit stays with waitUntil. The status is
    // filled in on the round that returns the pid.
    bool ended = waitUntil([&] { return ::waitpid(pid_, &status, WNOHANG) == pid_; }, seconds);
    if (!ended) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        done_ = true;
        return std::nullopt;
    }
    done_ = true;
    if (!WIFEXITED(status))
        return std::nullopt;
    return WEXITSTATUS(status);
}

// Gives what the command wrote to standard output, but only if it ended in time with code 0.
// Standard error is not captured.
std::optional<std::string> outputOf(const std::vector<std::string>& command, double seconds) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        return std::nullopt;
    const int pid = ::fork();
    if (pid == 0) {
        ::dup2(pipeEnds[1], 1);
        ::close(pipeEnds[0]);
        ::close(pipeEnds[1]);
        std::vector<char*> argv;
        for (const std::string& a : command)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(pipeEnds[1]);
    ::fcntl(pipeEnds[0], F_SETFL, O_NONBLOCK);
    std::string output;
    int status = 0;
    bool ended = waitUntil(
        [&] {
            char buffer[4096];
            ssize_t n;
            // Emptying the pipe on every round keeps a command with much output from blocking on a
            // full pipe. The read end is non-blocking, so an empty pipe ends this loop instead of
            // holding up the time limit.
            while ((n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0)
                output.append(buffer, static_cast<std::size_t>(n));
            return ::waitpid(pid, &status, WNOHANG) == pid;
        },
        seconds);
    ::close(pipeEnds[0]);
    if (!ended) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        return std::nullopt;
    }
    // This covers a command that could not be started, which exits with 127.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return output;
}

} // namespace player::game::testing
