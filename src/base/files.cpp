/*
 * Turns system paths into native ones and carries out file work on them through POSIX calls and
 * std::filesystem. System paths pass through nativePath, which also applies the confinement root,
 * so a refused path reaches the calls as an empty name. Whole-file writes and copies meet in
 * writeTemporary: note the folder, write beside the target, flush if asked, then rename. The
 * process id in a temporary's name, and the folder register, let later sweeps tell whose leftovers
 * may go. The run directory and the register each have a mutex; the confinement root has none.
 */
#include "base/files.h"

#include "base/encoding.h"
#include "base/text.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <signal.h>
#include <filesystem>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace base {
namespace fs = std::filesystem;

namespace {

fs::path toFs(std::string_view systemPath) { return fs::path(nativePath(systemPath)); }

// write may accept fewer bytes than it is given, so the loop goes on from where it stopped: of 10
// bytes with 4 accepted, `data` moves by 4 and 6 are left. Empty input succeeds without a call. On
// failure the bytes already accepted stay in the file, and cleaning up is left to the caller.
bool writeAll(int fd, std::string_view bytes) {
    const char* data = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            // A signal interrupted the call before any byte was taken, so the same range is tried
            // again.
            if (errno == EINTR)
                continue;
            return false;
        }
        data += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

// Guards the string below, in which "" means that no override is set.
std::mutex runDirectoryMutex;
std::string& runDirectoryOverride() {
    static std::string value;
    return value;
}

} // namespace

// The path conversion itself; nativePath adds the confinement.
std::string nativePathUnconfined(std::string_view systemPath);

namespace {

// Either empty, for no confinement, or an absolute native folder ending in "/". No lock protects
// it, so it has to be set before other threads convert paths.
std::string& confinement() {
    static std::string root;
    return root;
}

// Accepts "/a/b" and refuses "/", "a/b", "/a//b", "/a/../b" and "/a/". The loop also runs with
// `start` equal to the size, which is how a trailing slash shows up as an empty last part.
bool isPlainAbsolute(std::string_view native) {
    if (native.size() < 2 || native.front() != '/')
        return false;
    for (std::size_t start = 1; start <= native.size();) {
        std::size_t end = native.find('/', start);
        if (end == std::string_view::npos)
            end = native.size();
        const std::string_view part = native.substr(start, end - start);
        if (part.empty() || part == "." || part == "..")
            return false;
        start = end + 1;
    }
    return true;
}

} // namespace

// A relative folder is resolved against the working directory at the time of this call, so a later
// change of directory does not move the root.
void confineFilesTo(std::string_view nativeFolder) {
    std::string root;
    if (!nativeFolder.empty()) {
        root = fs::absolute(fs::path(nativeFolder)).lexically_normal().string();
        // The closing slash makes the prefix test in nativePath stop at a whole folder name:
        // "/srv/run/" does not match "/srv/runner/x".
        if (root.back() != '/')
            root += '/';
    }
    confinement() = root;
}

// The resolved form serves the comparison alone; the caller gets the converted path as it was
// written. With the root "/srv/run/", the path "/srv/run/../x" resolves to "/srv/x/" and yields
// "".
std::string nativePath(std::string_view systemPath) {
    std::string native = nativePathUnconfined(systemPath);
    const std::string& root = confinement();
    if (!root.empty()) {
        // A path from the root without empty, "." or ".." parts is its own
        // normal form; only others need resolving.
        std::string resolved = native + "/";
        if (!isPlainAbsolute(native)) {
            std::error_code error;
            resolved = fs::absolute(fs::path(native), error).lexically_normal().string() + "/";
            if (error)
                return {};
        }
        // `resolved` had a "/" added so that the root folder itself passes: "/srv/run" is compared
        // as "/srv/run/".
        if (resolved.compare(0, root.size(), root) != 0)
            return {};
    }
    return native;
}

std::string nativePathUnconfined(std::string_view systemPath) {
    std::string path(systemPath);
    // Only separators that stand as characters of their own are turned.
    for (std::size_t i = 0; i < path.size();) {
        auto byte = static_cast<unsigned char>(path[i]);
        // The trail byte of a GBK character can have the value of "\", so both bytes are stepped
        // over together. A lead byte at the very end has no partner and is handled as a single
        // byte.
        if (isGbkLeadByte(byte) && i + 1 < path.size()) {
            i += 2;
            continue;
        }
        if (path[i] == '\\')
            path[i] = '/';
        ++i;
    }
    return gbkToUtf8(path);
}

std::string systemPathFromNative(std::string_view native) { return utf8ToGbk(native); }

// All leading separators of `name` are dropped, so an absolute-looking name still lands under
// `folder`: "a" and "//b" give "a/b". With an empty folder no separator is added, and "/b" becomes
// the relative "b".
std::string joinPath(std::string_view folder, std::string_view name) {
    std::string result(folder);
    // A final "\" counts as a separator when it is a character of its own. If it is the second
    // byte of a GBK character, a "/" is still needed after it.
    if (!result.empty() && result.back() != '/' &&
        !(result.back() == '\\' && findLastGbkChar(result, '\\') == result.size() - 1))
        result += '/';
    std::size_t start = 0;
    while (start < name.size() && (name[start] == '/' || name[start] == '\\'))
        ++start;
    result.append(name.substr(start));
    return result;
}

bool fileExists(std::string_view path) {
    std::error_code error;
    return fs::is_regular_file(toFs(path), error);
}

// weakly_canonical resolves links in the part that exists and accepts a missing tail, so a file
// about to be created can be asked about too.
std::string canonicalPath(std::string_view path) {
    std::error_code error;
    const fs::path resolved = fs::weakly_canonical(fs::absolute(toFs(path), error), error);
    return error ? std::string() : systemPathFromNative(resolved.lexically_normal().string());
}

// canonicalPath returns GBK, so both results are turned back to native form before they are
// compared. A path that cannot be resolved counts as outside.
bool isInsideFolder(std::string_view path, std::string_view folder) {
    const std::string file = nativePath(canonicalPath(path));
    std::string root = nativePath(canonicalPath(folder));
    if (file.empty() || root.empty())
        return false;
    if (file == root)
        return true;
    // Without the slash, "/a/bc" would pass as lying inside "/a/b".
    if (root.back() != '/')
        root += '/';
    return file.compare(0, root.size(), root) == 0;
}

// Compares the identity of the files on disk, not their names, so two hard links to one file count
// as the same. An error gives false.
bool sameFile(std::string_view a, std::string_view b) {
    std::error_code error;
    return fs::equivalent(toFs(a), toFs(b), error) && !error;
}

// stat follows links, so a link to a device counts as the device. A name that does not exist gives
// false.
bool isOtherThanRegularFile(std::string_view path) {
    struct stat info {};
    return ::stat(nativePath(path).c_str(), &info) == 0 && !S_ISREG(info.st_mode) &&
           !S_ISDIR(info.st_mode);
}

bool folderExists(std::string_view path) {
    std::error_code error;
    return fs::is_directory(toFs(path), error);
}

std::optional<std::int64_t> fileSize(std::string_view path) {
    struct stat info {};
    if (::stat(nativePath(path).c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
    return static_cast<std::int64_t>(info.st_size);
}

// Unlike fileSize, this also answers for folders.
std::optional<std::int64_t> modificationTime(std::string_view path) {
    struct stat info {};
    if (::stat(nativePath(path).c_str(), &info) != 0)
        return std::nullopt;
    // Seconds and the nanosecond remainder become one number: 2 s and 5 ns give 2000000005. The
    // cast comes first so that the multiplication is done in 64 bits.
    return static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
}

std::optional<std::string> readWholeFile(std::string_view path) {
    // Opening a FIFO or a device can block or have effects of its own, so
    // only a regular file is opened, and without waiting: a FIFO put in the
    // file's place between the look and the opening is refused by the second
    // look at what was opened.
    const std::string native = nativePath(path);
    struct stat named {};
    if (::stat(native.c_str(), &named) != 0 || !S_ISREG(named.st_mode))
        return std::nullopt;
    // O_NONBLOCK lets the opening of a FIFO return at once instead of waiting for a writer, and
    // O_NOCTTY keeps a terminal from becoming the controlling one.
    int fd = ::open(native.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return std::nullopt;
    // fstat asks about the opened descriptor, so renaming or replacing the path no longer affects
    // the answer.
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    std::string content;
    // The size is just a reservation. Reading goes on until read returns 0, so a file that grows
    // or shrinks meanwhile is still read to its actual end.
    content.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0)
            break;
        content.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return content;
}

namespace {

// The mutex covers both strings below it. `noted` remembers the folders already handled, so a
// folder used for many temporaries takes one line.
struct TemporaryRegister {
    std::mutex mutex;
    std::string file; // native, "" when no register is kept
    std::vector<std::string> noted;
};

TemporaryRegister& temporaryRegister() {
    static TemporaryRegister kept;
    return kept;
}

// Resolving links gives one folder one spelling, so it is not noted twice under different names.
// "/a" gives "/", a bare name gives ".", and a folder that realpath cannot resolve keeps its
// written form.
std::string nativeFolderOf(std::string_view path) {
    std::string native = nativePath(path);
    const std::size_t slash = native.rfind('/');
    if (slash == std::string::npos)
        return ".";
    native.resize(slash == 0 ? 1 : slash);
    if (char* real = ::realpath(native.c_str(), nullptr)) {
        native = real;
        std::free(real);
    }
    return native;
}

bool allDigits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// The process id in a temporary's name "<name>.tmp<pid>-<n>" or
// "<name>.tmp<pid>-s<n>"; 0 for any other name.
std::int64_t temporaryOwner(std::string_view name) {
    // The last mark counts, since the target's own name may contain ".tmp": "a.tmp.tmp412-s7"
    // leaves "412-s7", and the owner is 412.
    const std::size_t mark = name.rfind(".tmp");
    if (mark == std::string_view::npos)
        return 0;
    const std::string_view tail = name.substr(mark + 4);
    const std::size_t dash = tail.find('-');
    if (dash == std::string_view::npos)
        return 0;
    std::string_view number = tail.substr(dash + 1);
    if (!number.empty() && number[0] == 's')
        number.remove_prefix(1);
    const std::string_view pid = tail.substr(0, dash);
    // Nine digits at most keep the number within a 32-bit pid_t, so the later cast cannot
    // overflow.
    if (!allDigits(pid) || !allDigits(number) || pid.size() > 9)
        return 0;
    return std::stoll(std::string(pid));
}

} // namespace

// This merely chooses the register's name; the file appears when the first folder is noted. A
// second call moves to a new register and forgets the folders noted so far.
void keepTemporaryRegister(std::string_view folder) {
    TemporaryRegister& kept = temporaryRegister();
    std::lock_guard lock(kept.mutex);
    kept.file = nativePath(joinPath(folder, "tmp" + processIdentity() + ".folders"));
    kept.noted.clear();
    // A program that ends in order has removed its temporaries itself.
    static const bool removedAtExit = [] {
        // The handler is registered after the static register has been constructed. Exit runs in
        // reverse order, so the register still exists when the handler uses it.
        std::atexit([] {
            TemporaryRegister& kept = temporaryRegister();
            std::lock_guard lock(kept.mutex);
            if (!kept.file.empty())
                ::unlink(kept.file.c_str());
            // With the name cleared, a temporary made later during exit does not create the
            // register again.
            kept.file.clear();
        });
        return true;
    }();
    (void)removedAtExit;
}

// writeTemporary calls this before it creates its file, and the line is flushed here, so a program
// killed in between leaves a listed folder rather than an unlisted temporary. The lock is held
// during the flush, so other threads wait.
void noteTemporaryFolder(std::string_view path) {
    TemporaryRegister& kept = temporaryRegister();
    std::lock_guard lock(kept.mutex);
    if (kept.file.empty())
        return;
    const std::string folder = nativeFolderOf(path);
    if (std::find(kept.noted.begin(), kept.noted.end(), folder) != kept.noted.end())
        return;
    kept.noted.push_back(folder);
    const int fd = ::open(kept.file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0)
        return;
    const std::string line = folder + "\n";
    writeAll(fd, line);
    ::fsync(fd);
    ::close(fd);
}

void removeTemporariesOfEndedPrograms(std::string_view folder) {
    for (const FolderEntry& entry : listFolder(folder)) {
        // Folders get owner 0, which the test below skips. Signal 0 sends nothing and just checks
        // that the process exists; if the id has been reused, the file stays.
        const std::int64_t pid = entry.isFolder ? 0 : temporaryOwner(entry.name);
        // A process of another user answers EPERM: it runs.
        if (pid > 0 && pid != ::getpid() && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)
            deleteFile(joinPath(folder, entry.name));
    }
}

// The owner of a register "tmp<pid>-<start>.folders", if `name` is one.
static std::optional<ProcessIdentity> registerOwner(std::string_view name) {
    if (!name.starts_with("tmp") || !name.ends_with(".folders"))
        return std::nullopt;
    // Cuts off "tmp" and ".folders": for "tmp412-98765.folders", 20 - 3 - 8 leaves the 9
    // characters "412-98765".
    return parseProcessIdentity(name.substr(3, name.size() - 3 - std::string_view(".folders").size()));
}

bool isTemporaryFileName(std::string_view name) {
    return temporaryOwner(name) != 0 || registerOwner(name).has_value();
}

// Ownership of a register is decided by id and start time together, so a register is recognised as
// left over even when another process now has its id.
void removeLeftoversOfEndedPrograms(std::string_view folder) {
    for (const FolderEntry& entry : listFolder(folder)) {
        const std::string_view name = entry.name;
        const std::optional<ProcessIdentity> owner = entry.isFolder ? std::nullopt : registerOwner(name);
        if (!owner || !processHasEnded(owner->pid, owner->startTime))
            continue;
        const std::string registerFile = joinPath(folder, entry.name);
        const std::string listed = readWholeFile(registerFile).value_or(std::string());
        for (std::size_t at = 0; at < listed.size();) {
            std::size_t end = listed.find('\n', at);
            // A last line without its newline is still taken as a folder.
            if (end == std::string::npos)
                end = listed.size();
            // The register holds native paths, while listFolder and deleteFile expect system
            // paths.
            const std::string written = systemPathFromNative(listed.substr(at, end - at));
            at = end + 1;
            for (const FolderEntry& file : listFolder(written))
                if (!file.isFolder && temporaryOwner(file.name) == owner->pid)
                    deleteFile(joinPath(written, file.name));
        }
        // The register goes last: if the sweep is cut short before this, a later one still finds
        // the list.
        deleteFile(registerFile);
    }
}

namespace {

std::optional<std::string> writeTemporary(std::string_view path,
                                          std::span<const std::string_view> pieces, bool sync) {
    // Process id and counter together keep temporaries apart: the id between running processes,
    // the atomic counter between threads and successive writes of one process.
    static std::atomic<unsigned> counter{0};
    noteTemporaryFolder(path);
    std::string temporary = std::string(path) + ".tmp" + formatDecimal(::getpid()) + "-" +
                            formatDecimal(counter.fetch_add(1));
    std::string native = nativePath(temporary);
    // O_TRUNC empties a leftover of the same name, which an earlier process with the same id may
    // have left.
    int fd = ::open(native.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return std::nullopt;
    bool ok = true;
    // After one failed piece the rest are skipped, and so is the flush.
    for (const std::string_view piece : pieces)
        ok = ok && writeAll(fd, piece);
    ok = ok && (!sync || ::fsync(fd) == 0);
    // close stands first so that it runs even after a failure. It can report a late write error
    // itself, which then counts as a failure too.
    ok = ::close(fd) == 0 && ok;
    if (!ok) {
        ::unlink(native.c_str());
        return std::nullopt;
    }
    return temporary;
}

std::optional<std::string> writeTemporary(std::string_view path, std::string_view bytes,
                                          bool sync) {
    return writeTemporary(path, std::span<const std::string_view>(&bytes, 1), sync);
}

} // namespace

std::optional<std::string> writeTemporaryFile(std::string_view path, std::string_view bytes) {
    return writeTemporary(path, bytes, true);
}

std::optional<std::string> writeScratchTemporaryFile(std::string_view path, std::string_view bytes) {
    return writeTemporary(path, bytes, false);
}

// Takes over the temporary in either case: it is renamed or, when that fails, deleted. The rename
// itself is not flushed here; syncFolderOf does that.
bool commitTemporaryFile(std::string_view temporaryPath, std::string_view path) {
    std::string from = nativePath(temporaryPath);
    std::string to = nativePath(path);
    // Keep the run bit of a file that is replaced.
    struct stat info {};
    // The mode is set before the rename, so the new file never appears under its final name
    // without the old permissions. The mask keeps the permission bits and drops the file type.
    if (::stat(to.c_str(), &info) == 0 && S_ISREG(info.st_mode))
        ::chmod(from.c_str(), info.st_mode & 07777);
    if (::rename(from.c_str(), to.c_str()) != 0) {
        ::unlink(from.c_str());
        return false;
    }
    return true;
}

// The old content is lost as soon as the file is opened, and a failed write leaves what was
// written so far.
bool writeDurableFile(std::string_view path, std::string_view bytes) {
    const std::string native = nativePath(path);
    int fd = ::open(native.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    bool ok = writeAll(fd, bytes) && ::fsync(fd) == 0;
    return ::close(fd) == 0 && ok;
}

bool syncFolderOf(std::string_view path) {
    std::string native = nativePath(path);
    const std::size_t slash = native.find_last_of('/');
    // "a.bmp" gives ".", "/a.bmp" gives "/", and "/b/a.bmp" gives "/b".
    native = slash == std::string::npos ? "." : slash == 0 ? "/" : native.substr(0, slash);
    int fd = ::open(native.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    return ::close(fd) == 0 && ok;
}

bool writeWholeFile(std::string_view path, std::string_view bytes) {
    auto temporary = writeTemporaryFile(path, bytes);
    return temporary && commitTemporaryFile(*temporary, path);
}

bool writeScratchFile(std::string_view path, std::string_view bytes) {
    auto temporary = writeTemporary(path, bytes, false);
    return temporary && commitTemporaryFile(*temporary, path);
}

bool writeScratchFile(std::string_view path, std::span<const std::string_view> pieces) {
    auto temporary = writeTemporary(path, pieces, false);
    return temporary && commitTemporaryFile(*temporary, path);
}

// Writes straight into the file, without a temporary, so a failure can leave part of `bytes` at
// the end.
bool appendToFile(std::string_view path, std::string_view bytes) {
    int fd = ::open(nativePath(path).c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    bool ok = writeAll(fd, bytes);
    return ::close(fd) == 0 && ok;
}

bool deleteFile(std::string_view path) { return ::unlink(nativePath(path).c_str()) == 0; }

// rename replaces an existing target file and fails when the two paths lie on different file
// systems.
bool renamePath(std::string_view from, std::string_view to) {
    return ::rename(nativePath(from).c_str(), nativePath(to).c_str()) == 0;
}

namespace {

// commitTemporaryFile is not used here because it would give the copy the mode of the file being
// replaced; a copy takes the mode of its source. The whole content is held in memory meanwhile.
bool copyThroughTemporary(std::string_view from, std::string_view to, bool sync) {
    auto content = readWholeFile(from);
    if (!content)
        return false;
    auto temporary = writeTemporary(to, *content, sync);
    if (!temporary)
        return false;
    struct stat info {};
    if (::stat(nativePath(from).c_str(), &info) == 0)
        ::chmod(nativePath(*temporary).c_str(), info.st_mode & 07777);
    std::string target = nativePath(to);
    if (::rename(nativePath(*temporary).c_str(), target.c_str()) != 0) {
        ::unlink(nativePath(*temporary).c_str());
        return false;
    }
    return true;
}

} // namespace

bool copyFile(std::string_view from, std::string_view to) {
    return copyThroughTemporary(from, to, true);
}

bool copyScratchFile(std::string_view from, std::string_view to) {
    return copyThroughTemporary(from, to, false);
}

bool createFolder(std::string_view path) {
    std::error_code error;
    fs::create_directories(toFs(path), error);
    // create_directories also returns false when the folder was already there, so the result is
    // taken from a fresh look.
    return fs::is_directory(toFs(path), error);
}

bool deleteFolder(std::string_view path) {
    std::error_code error;
    fs::remove_all(toFs(path), error);
    return !fs::exists(toFs(path), error);
}

void deleteFolderIfEmpty(std::string_view path) {
    // rmdir refuses a folder that is not empty, which is the point.
    ::rmdir(nativePath(path).c_str());
}

std::optional<std::uint64_t> processStartTime(std::int64_t pid) {
    if (pid <= 0)
        return std::nullopt;
    const int fd = ::open(("/proc/" + std::to_string(pid) + "/stat").c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    char buffer[1024];
    const ssize_t n = ::read(fd, buffer, sizeof buffer - 1);
    ::close(fd);
    if (n <= 0)
        return std::nullopt;
    const std::string_view stat(buffer, static_cast<std::size_t>(n));
    // The command name in parentheses may hold anything: the fields start
    // after its last ")". Field 3 is the state, field 22 the start time.
    const std::size_t close = stat.rfind(')');
    if (close == std::string_view::npos)
        return std::nullopt;
    std::vector<std::string_view> fields;
    // Starts two past the parenthesis, over it and the space, so fields[0] is field 3 and
    // fields[19] is field 22. Splitting stops there.
    for (std::size_t at = close + 2; at < stat.size() && fields.size() < 20;) {
        std::size_t end = stat.find(' ', at);
        if (end == std::string_view::npos)
            end = stat.size();
        fields.push_back(stat.substr(at, end - at));
        at = end + 1;
    }
    // A zombie (Z) or dead (X, x) process still has its entry in /proc but no longer runs.
    if (fields.size() < 20 || fields[0] == "Z" || fields[0] == "X" || fields[0] == "x")
        return std::nullopt;
    std::uint64_t start = 0;
    for (char c : fields[19]) {
        if (c < '0' || c > '9')
            return std::nullopt;
        start = start * 10 + static_cast<std::uint64_t>(c - '0');
    }
    return start;
}

// An id alone is not enough: if 412 was recorded with start 5000 and the present 412 started at
// 9000, the recorded process has ended.
bool processHasEnded(std::int64_t pid, std::uint64_t startTime) {
    if (pid == ::getpid())
        return false;
    const std::optional<std::uint64_t> running = processStartTime(pid);
    return !running || *running != startTime;
}

std::string processIdentity() {
    return std::to_string(::getpid()) + "-" + std::to_string(processStartTime(::getpid()).value_or(0));
}

std::optional<ProcessIdentity> parseProcessIdentity(std::string_view text) {
    const std::size_t dash = text.find('-');
    // Allows 1 to 9 digits before the dash and 1 to 20 after it: "412-98765" has its dash at 3 and
    // 9 - 3 - 1 = 5 digits behind. A second dash fails the digit test below.
    if (dash == std::string_view::npos || dash == 0 || dash > 9 || dash + 1 >= text.size() ||
        text.size() - dash - 1 > 20)
        return std::nullopt;
    ProcessIdentity identity;
    for (char c : text.substr(0, dash)) {
        if (c < '0' || c > '9')
            return std::nullopt;
        identity.pid = identity.pid * 10 + (c - '0');
    }
    for (char c : text.substr(dash + 1)) {
        if (c < '0' || c > '9')
            return std::nullopt;
        identity.startTime = identity.startTime * 10 + static_cast<std::uint64_t>(c - '0');
    }
    return identity;
}

std::string processScratchFolder(std::string_view parent, std::string_view prefix) {
    return joinPath(parent, std::string(prefix) + std::to_string(::getpid()));
}

void deleteScratchFoldersOfEndedProcesses(std::string_view parent, std::string_view prefix) {
    for (const FolderEntry& entry : listFolder(parent)) {
        std::string_view name = entry.name;
        if (!entry.isFolder || !name.starts_with(prefix))
            continue;
        const std::string_view id = name.substr(prefix.size());
        // What follows the prefix must be a plain number, so other folders that share it stay:
        // with "run", "run412" is considered and "run-old" is not.
        if (id.empty() || id.size() > 9 || id.find_first_not_of("0123456789") != std::string::npos)
            continue;
        const pid_t process = static_cast<pid_t>(std::stol(std::string(id)));
        // A process of another user answers EPERM: it runs, its folder stays.
        if (process != ::getpid() && ::kill(process, 0) != 0 && errno == ESRCH)
            deleteFolder(joinPath(parent, entry.name));
    }
}

// The result is a finished copy, so callers can delete entries while going through it. A folder
// that cannot be opened gives an empty list, and an error on the way ends the list early.
std::vector<FolderEntry> listFolder(std::string_view path) {
    std::vector<FolderEntry> entries;
    std::error_code error;
    for (fs::directory_iterator it(toFs(path), error), end; !error && it != end;
         it.increment(error)) {
        FolderEntry entry;
        entry.name = systemPathFromNative(it->path().filename().string());
        entry.isFolder = it->is_directory(error);
        entries.push_back(std::move(entry));
    }
    // The directory yields its entries in no set order; sorting by the bytes of the GBK name makes
    // the result repeatable.
    std::sort(entries.begin(), entries.end(),
              [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
    return entries;
}

bool setExecutable(std::string_view path) {
    struct stat info {};
    std::string native = nativePath(path);
    if (::stat(native.c_str(), &info) != 0)
        return false;
    // Adds the run bits and keeps the others: 0644 becomes 0755.
    return ::chmod(native.c_str(), (info.st_mode & 07777) | 0111) == 0;
}

// The override wins and is copied out under the lock. Otherwise the link /proc/self/exe names the
// program, whatever the working directory is; if it cannot be read, the working directory stands
// in.
std::string runDirectory() {
    {
        std::lock_guard lock(runDirectoryMutex);
        if (!runDirectoryOverride().empty())
            return runDirectoryOverride();
    }
    std::error_code error;
    fs::path program = fs::read_symlink("/proc/self/exe", error);
    if (error)
        return systemPathFromNative(fs::current_path(error).string());
    return systemPathFromNative(program.parent_path().string());
}

// An empty path lifts the override, and runDirectory looks up the program's folder again.
void setRunDirectory(std::string_view path) {
    std::lock_guard lock(runDirectoryMutex);
    runDirectoryOverride() = std::string(path);
}

} // namespace base
