// Compiled without the GBK flag (<thread>); holds no Chinese text.
#include "platform/ui/process.h"

#include <base/encoding.h>
#include <base/files.h>
#include <base/text.h>

#include <cerrno>
#include <csignal>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace platform::ui {

namespace {

// Only the last four bytes count, with ASCII capitals lowered first, so "RUN.BAT" matches and
// "run.bat.txt" does not.
bool endsWithBat(std::string_view name) {
    if (name.size() < 4)
        return false;
    std::string tail(name.substr(name.size() - 4));
    for (char& c : tail)
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    return tail == ".bat";
}

// Blocks until the child ends. A signal that interrupts the wait only restarts it; a child killed
// by a signal, or a failed wait, gives -1.
int waitFor(pid_t pid) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR)
            return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Spawns with native (UTF-8) texts; returns the child or -1.
pid_t spawn(const std::vector<std::string>& argv, const std::string& folder) {
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!folder.empty())
        posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    // The child starts with no signal held back, whatever this program holds.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
    pid_t pid = -1;
    int failed = posix_spawnp(&pid, argv[0].c_str(), &actions, &attributes, args.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return failed == 0 ? pid : -1;
}

// A child not waited for is reaped in the background, so none lingers.
void reapLater(pid_t pid) {
    std::thread([pid] { waitFor(pid); }).detach();
}

} // namespace

namespace {

pid_t spawnStart(const ProgramStart& start) {
    std::vector<std::string> argv;
    std::string program = base::nativePath(start.program);
    // A script becomes the first argument of the shell. Otherwise a bare name such as "tool" found
    // in the working folder becomes "./tool", which skips the PATH search and resolves after the
    // child has changed folder.
    if (endsWithBat(program))
        argv.push_back("/bin/sh");
    else if (program.find('/') == std::string::npos && !start.workingFolder.empty() &&
             base::fileExists(base::joinPath(start.workingFolder, start.program)))
        program = "./" + program; // a program of the working folder, as the desktop finds it there
    argv.push_back(program);
    for (const std::string& a : start.arguments)
        argv.push_back(base::gbkToUtf8(a));
    std::string folder =
        start.workingFolder.empty() ? std::string() : base::nativePath(start.workingFolder);
    return spawn(argv, folder);
}

} // namespace

ProgramResult startWatchedProcess(const ProgramStart& start, ProgramEnded ended) {
    pid_t pid = spawnStart(start);
    if (pid < 0)
        return {};
    std::thread([pid, ended = std::move(ended)] {
        int code = waitFor(pid);
        ended({code != 127, code, static_cast<int>(pid)});
    }).detach();
    return {true, -1, static_cast<int>(pid)};
}

ProgramResult startProcess(const ProgramStart& start) {
    pid_t pid = spawnStart(start);
    if (pid < 0)
        return {};
    if (!start.wait) {
        reapLater(pid);
        return {true, -1};
    }
    int code = waitFor(pid);
    // posix_spawnp reports a program that cannot run as exit code 127.
    return {code != 127, code};
}

bool openWithDesktop(std::string_view address) {
    std::string target(address);
    // Only text with "://" counts as an address and just changes encoding; anything else is
    // converted as a system path.
    if (target.find("://") == std::string::npos)
        target = base::nativePath(target);
    else
        target = base::gbkToUtf8(target);
    pid_t pid = spawn({"xdg-open", target}, {});
    if (pid < 0)
        return false;
    reapLater(pid);
    return true;
}

std::vector<std::string> splitCommandLine(std::string_view line) {
    std::vector<std::string> parts;
    std::string current;
    bool inQuotes = false;
    // Tells an empty argument from no argument: a "" "b c" gives three parts, the second empty,
    // while a run of blanks adds none.
    bool any = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        if (c == '"') {
            // Inside quotes, "x""y" yields x"y; the second quote is skipped so that it does not
            // close the group.
            if (inQuotes && i + 1 < line.size() && line[i + 1] == '"') {
                current += '"';
                ++i;
            } else {
                inQuotes = !inQuotes;
            }
            any = true;
        } else if ((c == ' ' || c == '\t') && !inQuotes) {
            if (any)
                parts.push_back(std::move(current));
            current.clear();
            any = false;
        } else {
            current += c;
            any = true;
            // A GBK trail byte is never a blank or a quote; copy the pair whole.
            if (base::isGbkLeadByte(static_cast<unsigned char>(c)) && i + 1 < line.size())
                current += line[++i];
        }
    }
    if (any)
        parts.push_back(std::move(current));
    return parts;
}

} // namespace platform::ui
