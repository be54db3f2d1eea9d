#include "project/project_lock.h"

#include "base/files.h"
#include "base/text.h"
#include "project/path_text.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace project {

namespace {

namespace ui = platform::ui;

std::string folderOf(const std::string& path) {
    const std::size_t slash = base::findLastGbkChar(path, '/');
    const std::size_t backslash = base::findLastGbkChar(path, '\\');
    std::size_t cut = std::string::npos;
    if (slash != std::string::npos)
        cut = slash;
    if (backslash != std::string::npos && (cut == std::string::npos || backslash > cut))
        cut = backslash;
    return cut == std::string::npos ? std::string(".") : path.substr(0, cut == 0 ? 1 : cut);
}

// Whether a file can be made in the folder (native path).
bool folderWritable(const std::string& folder) {
    return ::access(base::nativePath(folder).c_str(), W_OK | X_OK) == 0;
}

// The user's runtime folder; without one, the studio's own scratch folder.
std::string runtimeLockFolder() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime == nullptr || runtime[0] != '/')
        return base::joinPath(base::joinPath(base::runDirectory(), "tep"), "QUILKIT4");
    return base::joinPath(base::systemPathFromNative(runtime), "QUILKIT4");
}

// The project's path as one file name: its absolute native path, hashed.
std::string nameFromPath(const std::string& projectFile) {
    std::string native = base::nativePath(projectFile);
    if (char* real = ::realpath(native.c_str(), nullptr)) {
        native = real;
        std::free(real);
    }
    std::uint64_t hash = 1469598103934665603ull;
    for (unsigned char c : native) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    static const char digits[] = "0123456789abcdef";
    std::string name = "项目";
    for (int shift = 60; shift >= 0; shift -= 4)
        name += digits[(hash >> shift) & 0xF];
    return name + ".lock";
}

std::string besideLockPath(const std::string& projectFile) {
    return base::joinPath(folderOf(projectFile), "." + lastPathComponent(projectFile) + ".lock");
}

// The identity a lock file names, when it names a studio that still runs.
std::optional<std::string> liveHolder(const std::string& lockFile) {
    const std::optional<std::string> content = base::readWholeFile(lockFile);
    if (!content)
        return std::nullopt;
    const std::string identity = content->substr(0, content->find('\n'));
    const std::optional<base::ProcessIdentity> holder = base::parseProcessIdentity(identity);
    if (!holder || base::processHasEnded(holder->pid, holder->startTime))
        return std::nullopt;
    return identity;
}

// Makes the lock file naming this studio, only where none is; false when
// one is there (or it cannot be made).
bool makeLock(const std::string& lockFile) {
    const int fd = ::open(base::nativePath(lockFile).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                          0644);
    if (fd < 0)
        return false;
    const std::string line = base::processIdentity() + "\n";
    const bool written = ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size());
    ::close(fd);
    if (!written)
        base::deleteFile(lockFile);
    return written;
}

} // namespace

std::string projectLockPath(const std::string& projectFile) {
    const std::string beside = besideLockPath(projectFile);
    if (base::fileExists(beside) || folderWritable(folderOf(projectFile)))
        return beside;
    return base::joinPath(runtimeLockFolder(), nameFromPath(projectFile));
}

std::optional<std::string> projectLockHolder(const std::string& projectFile) {
    std::optional<std::string> holder = liveHolder(projectLockPath(projectFile));
    if (holder && *holder == base::processIdentity())
        return std::nullopt;
    return holder;
}

bool claimProject(Studio& studio, const std::string& projectFile) {
    StudioState& s = studio.state;
    const std::string lock = projectLockPath(projectFile);
    if (lock == s.projectLock)
        return true;
    if (projectLockHolder(projectFile)) {
        namespace box = ui::message_box;
        const int answer = studio.app.services().messageBox(
            "项目“" + projectFile +
                "”已在另一个正在运行的工作室中打开。两个工作室都保存时，一个的保存会覆盖另一个的。仍要打开吗？",
            box::yesNo | box::iconQuestion, "询问：");
        if (answer != box::pressedYes)
            return false;
        // Opened beside the other studio, which keeps its lock.
        releaseProjectLock(s);
        return true;
    }
    releaseProjectLock(s);
    // A lock whose studio has ended goes; a new one names this studio.
    if (base::fileExists(lock))
        base::deleteFile(lock);
    if (lock.starts_with(runtimeLockFolder()))
        base::createFolder(runtimeLockFolder());
    if (makeLock(lock))
        s.projectLock = lock;
    return true;
}

void releaseProjectLock(StudioState& state) {
    if (state.projectLock.empty())
        return;
    // Only a lock that still names this studio is its to remove.
    const std::optional<std::string> content = base::readWholeFile(state.projectLock);
    if (content && content->substr(0, content->find('\n')) == base::processIdentity())
        base::deleteFile(state.projectLock);
    state.projectLock.clear();
}

} // namespace project
