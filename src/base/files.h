// The file layer. Every path given here is a system path: GBK text with "\"
// or "/" as separator. It becomes the native path (UTF-8, "/") before any
// system call, so "<run dir>\lib\a.bmp" and "<run dir>/lib/a.bmp" name the
// same file. Files are read and written whole.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace base {

// GBK path with either separator -> UTF-8 path with "/". A "\" that is the
// trail byte of a GBK character is part of that character, not a separator.
std::string nativePath(std::string_view systemPath);

// For harnesses that run untrusted scripts: from now on every path outside
// the native folder becomes "", which no file operation opens ("" lifts it).
void confineFilesTo(std::string_view nativeFolder);

// Native UTF-8 path -> system path (GBK, "/" kept).
std::string systemPathFromNative(std::string_view native);

// `folder` + "/" + `name`, with no doubled separator.
std::string joinPath(std::string_view folder, std::string_view name);

bool fileExists(std::string_view path);   // a regular file
bool folderExists(std::string_view path); // a directory
// Whether `path` names something that is neither a regular file nor a
// directory (a FIFO, a device, a socket), which no reader opens.
bool isOtherThanRegularFile(std::string_view path);
std::optional<std::int64_t> fileSize(std::string_view path);
// Modification time in nanoseconds, for caches that must see a rewritten file.
std::optional<std::int64_t> modificationTime(std::string_view path);

// The whole content, or nothing when the file cannot be read or is not a
// regular file (a FIFO or a device is never opened).
std::optional<std::string> readWholeFile(std::string_view path);

// Writes the whole content through a temporary file in the same folder and a
// rename, so that a crash leaves the old file or the new one, never a cut one.
bool writeWholeFile(std::string_view path, std::string_view bytes);

// The same without waiting for the disk: for scratch files written often,
// which must never be seen half written but need not outlive a crash.
bool writeScratchFile(std::string_view path, std::string_view bytes);
// The same for a file made of `pieces`, one after the other.
bool writeScratchFile(std::string_view path, std::span<const std::string_view> pieces);

// The two steps of writeWholeFile: the temporary file is flushed to disk and
// its system path returned (nothing on failure); committing renames it over
// the target.
std::optional<std::string> writeTemporaryFile(std::string_view path, std::string_view bytes);
bool commitTemporaryFile(std::string_view temporaryPath, std::string_view path);
// The first step without waiting for the disk, for writers that make a whole
// folder durable at once afterwards (syncFolderOf).
std::optional<std::string> writeScratchTemporaryFile(std::string_view path, std::string_view bytes);

// Writes the whole content in place and waits for the disk: for a temporary
// file under a name the caller chose and renames later.
bool writeDurableFile(std::string_view path, std::string_view bytes);
// Waits until the entries of the folder holding `path` (renames, new and
// deleted files) are on the disk.
bool syncFolderOf(std::string_view path);

// Appends bytes at the end, creating the file when it is missing.
bool appendToFile(std::string_view path, std::string_view bytes);

bool deleteFile(std::string_view path);
bool renamePath(std::string_view from, std::string_view to);
// Copies the bytes (through a temporary file) and keeps the run bit.
bool copyFile(std::string_view from, std::string_view to);
// The same without waiting for the disk (see writeScratchFile).
bool copyScratchFile(std::string_view from, std::string_view to);

// Creates the folder and any missing parents; true when it exists afterwards.
bool createFolder(std::string_view path);
// Deletes the folder with everything in it; true when it is gone afterwards.
bool deleteFolder(std::string_view path);
// Deletes the folder only when it holds nothing.
void deleteFolderIfEmpty(std::string_view path);

// The absolute path with links, "." and ".." resolved as far as the path
// exists (the rest taken as written), as a system path; "" when it cannot be
// made.
std::string canonicalPath(std::string_view path);
// Whether `path` lies inside `folder` (or is it), both taken canonically.
bool isInsideFolder(std::string_view path, std::string_view folder);

// Whether both paths name one existing file (through links, "..", either
// separator).
bool sameFile(std::string_view a, std::string_view b);

// A process is named by its id and its start time (clock ticks after boot,
// as /proc/<pid>/stat gives it), since an id is reused once its process has
// ended. The start time of a running process; nothing when none has the id
// or it has ended (a zombie).
std::optional<std::uint64_t> processStartTime(std::int64_t pid);
// Whether the process that had `pid` and started at `startTime` has ended:
// no live process has the id, or the one that has it started at another
// time. This process has not ended.
bool processHasEnded(std::int64_t pid, std::uint64_t startTime);
// "<pid>-<start time>" of this process, and the reverse (nothing for a text
// of another form).
std::string processIdentity();
struct ProcessIdentity {
    std::int64_t pid = 0;
    std::uint64_t startTime = 0;
};
std::optional<ProcessIdentity> parseProcessIdentity(std::string_view text);

// Temporary files are "<name>.tmp<pid>-<n>" (and "<name>.tmp<pid>-s<n>" of
// a project save), beside the file they become. A program killed while it
// writes leaves them where it wrote, which may be any folder (a build
// folder, beside a project file), so a program that writes large files can
// keep a register of those folders: from keepTemporaryRegister on, the
// folder of every temporary it makes is noted, once, in
// "<folder>/tmp<pid>-<start>.folders" before the temporary is written; the
// register goes when the program exits.
void keepTemporaryRegister(std::string_view folder);
// Notes the folder of `path` in the register, when one is kept: for writers
// that name their temporaries themselves.
void noteTemporaryFolder(std::string_view path);
// Deletes the temporaries in `folder` whose program has ended.
void removeTemporariesOfEndedPrograms(std::string_view folder);
// For each register in `folder` whose program has ended: deletes that
// program's temporaries in every folder it lists, then the register.
void removeLeftoversOfEndedPrograms(std::string_view folder);

// Whether `name` is one the file layer gives its own files: a temporary
// ("<name>.tmp<pid>-<n>", "<name>.tmp<pid>-s<n>") or a register of the
// folders a program wrote temporaries in ("tmp<pid>-<start>.folders"). The
// sweeps above remove such files, so no file of an author's may bear one.
bool isTemporaryFileName(std::string_view name);

// "<parent>/<prefix><id of this process>": a scratch folder that no other
// running program shares, even when they share `parent`.
std::string processScratchFolder(std::string_view parent, std::string_view prefix);
// Deletes the folders "<parent>/<prefix><id>" whose process no longer runs:
// what a program that ended without cleaning up left behind.
void deleteScratchFoldersOfEndedProcesses(std::string_view parent, std::string_view prefix);

struct FolderEntry {
    std::string name; // GBK
    bool isFolder = false;
};
// The entries of a folder sorted by name, without "." and "..".
std::vector<FolderEntry> listFolder(std::string_view path);

// Makes a file executable by its owner, group and others (the run bit).
bool setExecutable(std::string_view path);

// The folder of the running program, as a system path. Tests may replace it.
std::string runDirectory();
void setRunDirectory(std::string_view path);

} // namespace base
