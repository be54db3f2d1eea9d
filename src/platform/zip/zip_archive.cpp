/*
 * Lists, extracts and writes ZIP archives through libzip, turning entry names into the GBK paths
 * that the file layer takes. The public functions open an archive from a path or from bytes and
 * pass it to one shared helper, which also handles an archive that failed to open. Extraction goes
 * through the entries twice: the first pass checks names and the existing target folders, the
 * second writes, using the checked names by entry index. Writing collects a folder tree
 * recursively, and the archive file itself is produced when libzip closes it.
 */
#include "platform/zip/zip_archive.h"

#include "base/encoding.h"
#include "base/files.h"

#include <zip.h>

#include <memory>
#include <sys/stat.h>

namespace platform::zip {
namespace {

// zip_discard drops pending changes instead of writing them, so an early return while writing an
// archive leaves no half-filled one behind.
struct ArchiveCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;

struct FileCloser {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};

ZipResult failure(std::string message) { return ZipResult{false, std::move(message)}; }
ZipResult success() { return ZipResult{true, {}}; }

Archive openFile(std::string_view archivePath) {
    int error = 0;
    return Archive(zip_open(base::nativePath(archivePath).c_str(), ZIP_RDONLY, &error));
}

// The archive reads straight from the caller's bytes, which outlive it.
Archive openBytes(std::string_view bytes) {
    zip_error_t error;
    zip_error_init(&error);
    // The 0 tells libzip not to free the buffer, which remains the caller's.
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    if (!source) {
        zip_error_fini(&error);
        return nullptr;
    }
    zip_t* archive = zip_open_from_source(source, ZIP_RDONLY, &error);
    // An opened archive owns its source; only after a failed open must it be freed here.
    if (!archive)
        zip_source_free(source);
    zip_error_fini(&error);
    return Archive(archive);
}

bool isValidUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        auto byte = static_cast<unsigned char>(text[i]);
        // The lead byte gives the length, and the bytes after it must look like 10xxxxxx. E4 B8 AD
        // passes as one character of three bytes; the GBK pair D6 D0 fails, as D6 announces two
        // bytes but D0 is no continuation.
        std::size_t length = byte < 0x80 ? 1 : (byte >> 5) == 0x6 ? 2 : (byte >> 4) == 0xE ? 3 : (byte >> 3) == 0x1E ? 4 : 0;
        if (length == 0 || i + length > text.size())
            return false;
        for (std::size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
                return false;
        i += length;
    }
    return true;
}

// One entry as the extraction sees it: its parts below the target folder.
struct CheckedName {
    std::string utf8;  // "/" between parts, no trailing "/"; empty for the folder itself
    std::string gbk;
    bool isFolder = false;
    std::string problem; // why the entry is refused, empty when it is sound
};

CheckedName checkName(std::string_view raw) {
    CheckedName result;
    std::string utf8 = isValidUtf8(raw) ? std::string(raw) : base::gbkToUtf8(raw);
    // Files are written under the GBK name, so a name that the trip through GBK would alter is
    // refused rather than silently renamed.
    if (base::gbkToUtf8(base::utf8ToGbk(utf8)) != utf8) {
        result.problem = "名称无法在本机表示";
        return result;
    }
    // Done after the conversion to UTF-8, because the second byte of a GBK character may equal a
    // backslash. It comes before the checks below, so that "..\x" is caught like "../x".
    for (char& c : utf8)
        if (c == '\\')
            c = '/';
    // Noted now, since the rebuilt name loses its trailing "/".
    result.isFolder = !utf8.empty() && utf8.back() == '/';
    if (!utf8.empty() && utf8.front() == '/') {
        result.problem = "是绝对路径";
        return result;
    }
    if (utf8.size() >= 2 && utf8[1] == ':' && ((utf8[0] >= 'A' && utf8[0] <= 'Z') || (utf8[0] >= 'a' && utf8[0] <= 'z'))) {
        result.problem = "带有盘符";
        return result;
    }
    std::size_t start = 0;
    // Rebuilds the name from its parts, dropping empty ones and ".": "a/./b//c/" becomes "a/b/c".
    // Only a part that is exactly ".." is refused, so "a..b" passes. A name such as "./" ends up
    // empty and stands for the target folder.
    while (start <= utf8.size()) {
        std::size_t end = utf8.find('/', start);
        if (end == std::string::npos)
            end = utf8.size();
        std::string_view part(utf8.data() + start, end - start);
        if (part == "..") {
            result.problem = "指向目标文件夹之外";
            return result;
        }
        if (!part.empty() && part != ".") {
            if (!result.utf8.empty())
                result.utf8 += '/';
            result.utf8 += part;
        }
        start = end + 1;
    }
    result.gbk = base::utf8ToGbk(result.utf8);
    return result;
}

// Unix mode bits of an entry, 0 when the archive was not made on Unix.
unsigned unixMode(zip_t* archive, zip_uint64_t index) {
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) != 0 || system != ZIP_OPSYS_UNIX)
        return 0;
    // Unix keeps the mode in the upper 16 bits: A1FF0000 gives A1FF, octal 0120777, a link. The 0
    // returned above matches neither the link test nor the execute bit.
    return attributes >> 16;
}

// Refuses a path that would pass through a link already in the folder, or
// through a file where a folder must go.
std::string checkExistingParts(const std::string& rootNative, const std::string& relative, bool isFolder) {
    std::string path = rootNative;
    std::size_t start = 0;
    while (start < relative.size()) {
        std::size_t end = relative.find('/', start);
        bool last = end == std::string::npos;
        if (last)
            end = relative.size();
        path += '/';
        path.append(relative, start, end - start);
        struct stat info {};
        // lstat looks at the link itself, where stat would follow it and hide it. A part that is
        // not there passes, as extraction creates it.
        if (::lstat(path.c_str(), &info) == 0) {
            if (S_ISLNK(info.st_mode))
                return "会经过目标文件夹中的链接";
            // For "a/b" an existing "a" must be a folder. An existing "b" may be a file if the
            // entry is one, and is then replaced.
            if ((!last || isFolder) && !S_ISDIR(info.st_mode))
                return "与目标文件夹中的文件同名";
            if (last && !isFolder && S_ISDIR(info.st_mode))
                return "与目标文件夹中的文件夹同名";
        }
        start = end + 1;
    }
    return {};
}

std::string entryProblemMessage(std::string_view rawName, const std::string& problem) {
    return "压缩包中的条目“" + base::utf8ToGbk(isValidUtf8(rawName) ? std::string(rawName) : base::gbkToUtf8(rawName)) +
           "”" + problem + "，已拒绝解压";
}

std::optional<std::vector<ZipEntry>> listEntries(zip_t* archive) {
    if (!archive)
        return std::nullopt;
    std::vector<ZipEntry> entries;
    zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        // The raw bytes are asked for because libzip would otherwise guess the encoding itself;
        // the choice between UTF-8 and GBK is made below.
        const char* raw = zip_get_name(archive, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW);
        zip_stat_t info;
        // One unreadable entry voids the whole list, so callers do not mistake a partial list for
        // a full one.
        if (!raw || zip_stat_index(archive, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW, &info) != 0)
            return std::nullopt;
        std::string utf8 = isValidUtf8(raw) ? std::string(raw) : base::gbkToUtf8(raw);
        for (char& c : utf8)
            if (c == '\\')
                c = '/';
        ZipEntry entry;
        entry.isFolder = !utf8.empty() && utf8.back() == '/';
        while (!utf8.empty() && utf8.back() == '/')
            utf8.pop_back();
        entry.name = base::utf8ToGbk(utf8);
        // Without the valid flag the size field holds nothing usable, so 0 is reported.
        entry.size = (info.valid & ZIP_STAT_SIZE) ? info.size : 0;
        entries.push_back(std::move(entry));
    }
    return entries;
}

// Collects the whole entry in memory, in pieces of up to 64 KB. A read error returns nothing
// instead of the bytes read so far, so extraction does not write a truncated file.
std::optional<std::string> readEntry(zip_t* archive, zip_uint64_t index) {
    std::unique_ptr<zip_file_t, FileCloser> file(zip_fopen_index(archive, index, 0));
    if (!file)
        return std::nullopt;
    std::string bytes;
    char buffer[65536];
    for (;;) {
        zip_int64_t n = zip_fread(file.get(), buffer, sizeof buffer);
        if (n < 0)
            return std::nullopt;
        if (n == 0)
            break;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    return bytes;
}

ZipResult extractEntries(zip_t* archive, std::string_view folder) {
    if (!archive)
        return failure("无法读取压缩包");
    std::string rootNative = base::nativePath(folder);
    // Trailing slashes go, since the checks add their own, but a lone "/" stays.
    while (rootNative.size() > 1 && rootNative.back() == '/')
        rootNative.pop_back();

    // Every entry is checked before the first byte is written.
    zip_int64_t count = zip_get_num_entries(archive, 0);
    // Stays parallel to the archive: each entry adds one name or ends the extraction, so names[i]
    // belongs to entry i.
    std::vector<CheckedName> names;
    for (zip_int64_t i = 0; i < count; ++i) {
        auto index = static_cast<zip_uint64_t>(i);
        const char* raw = zip_get_name(archive, index, ZIP_FL_ENC_RAW);
        if (!raw)
            return failure("无法读取压缩包");
        CheckedName name = checkName(raw);
        // Each test runs only while no problem is known, so the message gives the first reason
        // found.
        if (name.problem.empty() && S_ISLNK(unixMode(archive, index)))
            name.problem = "是链接";
        if (name.problem.empty())
            name.problem = checkExistingParts(rootNative, name.utf8, name.isFolder);
        if (!name.problem.empty())
            return failure(entryProblemMessage(raw, name.problem));
        names.push_back(std::move(name));
    }

    // The file layer takes system paths, whereas lstat above needed the native one.
    std::string root = base::systemPathFromNative(rootNative);
    if (!base::createFolder(root))
        return failure("无法创建文件夹“" + root + "”");
    // A failure in this pass returns at once and leaves the entries already written in place.
    for (zip_int64_t i = 0; i < count; ++i) {
        auto index = static_cast<zip_uint64_t>(i);
        const CheckedName& name = names[index];
        if (name.utf8.empty())
            continue;
        std::string target = base::joinPath(root, name.gbk);
        if (name.isFolder) {
            if (!base::createFolder(target))
                return failure("无法创建文件夹“" + target + "”");
            continue;
        }
        // An archive may hold "a/b.txt" without an entry for "a", so the parent folder is created
        // from the file's own name.
        std::size_t slash = name.gbk.rfind('/');
        if (slash != std::string::npos && !base::createFolder(base::joinPath(root, name.gbk.substr(0, slash))))
            return failure("无法创建文件“" + target + "”所在的文件夹");
        std::optional<std::string> bytes = readEntry(archive, index);
        if (!bytes)
            return failure("无法读取压缩包中的“" + name.gbk + "”");
        if (!base::writeScratchFile(target, *bytes))
            return failure("无法写入文件“" + target + "”");
        if (unixMode(archive, index) & S_IXUSR)
            base::setExecutable(target);
    }
    return success();
}

// Adds the contents of one folder below `prefix` (UTF-8, "/" at its end).
bool addFolder(zip_t* archive, const std::string& native, const std::string& prefix, int& added) {
    for (const base::FolderEntry& entry : base::listFolder(base::systemPathFromNative(native))) {
        std::string name = base::gbkToUtf8(entry.name);
        std::string path = native + "/" + name;
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0 || S_ISLNK(info.st_mode))
            continue;
        std::string entryName = prefix + name;
        if (S_ISDIR(info.st_mode)) {
            // Folders get entries of their own, without which empty ones would be lost.
            if (zip_dir_add(archive, (entryName + "/").c_str(), ZIP_FL_ENC_UTF_8) < 0)
                return false;
            ++added;
            if (!addFolder(archive, path, entryName + "/", added))
                return false;
            continue;
        }
        if (!S_ISREG(info.st_mode))
            continue;
        // libzip reads the file's data when the archive is closed, so the file must still be there
        // then.
        zip_source_t* source = zip_source_file(archive, path.c_str(), 0, 0);
        if (!source)
            return false;
        zip_int64_t index = zip_file_add(archive, entryName.c_str(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
        // The archive owns the source once it is added; after a failure it is still ours to free.
        if (index < 0) {
            zip_source_free(source);
            return false;
        }
        // Stores type and permissions where unixMode looks for them, so a program with mode
        // 0100755 is executable again after extraction.
        zip_file_set_external_attributes(archive, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX,
                                         static_cast<zip_uint32_t>(info.st_mode & 0177777) << 16);
        ++added;
    }
    return true;
}

} // namespace

std::optional<std::vector<ZipEntry>> listArchive(std::string_view archivePath) {
    // The temporary archive lives until the end of this statement, so the pointer holds for the
    // whole call. The other wrappers below rely on the same.
    return listEntries(openFile(archivePath).get());
}

std::optional<std::vector<ZipEntry>> listArchiveBytes(std::string_view archiveBytes) {
    return listEntries(openBytes(archiveBytes).get());
}

ZipResult extractArchive(std::string_view archivePath, std::string_view folder) {
    return extractEntries(openFile(archivePath).get(), folder);
}

ZipResult extractArchiveBytes(std::string_view archiveBytes, std::string_view folder) {
    return extractEntries(openBytes(archiveBytes).get(), folder);
}

ZipResult writeArchive(std::string_view folder, std::string_view archivePath) {
    if (!base::folderExists(folder))
        return failure("文件夹“" + std::string(folder) + "”不存在");
    std::string native = base::nativePath(folder);
    while (native.size() > 1 && native.back() == '/')
        native.pop_back();
    int error = 0;
    Archive archive(zip_open(base::nativePath(archivePath).c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error));
    if (!archive)
        return failure("无法创建压缩包“" + std::string(archivePath) + "”");
    int added = 0;
    if (!addFolder(archive.get(), native, "", added))
        return failure("无法把文件夹“" + std::string(folder) + "”写入压缩包");
    if (added == 0) {
        // libzip writes no file for an empty archive: an empty one is just
        // its end record.
        return base::writeWholeFile(archivePath, std::string("PK\x05\x06", 4) + std::string(18, '\0'))
                   ? success()
                   : failure("无法创建压缩包“" + std::string(archivePath) + "”");
    }
    // The entries are read and the file is written here. When this fails the handle is still
    // valid, and ArchiveCloser discards it.
    if (zip_close(archive.get()) != 0)
        return failure("无法写入压缩包“" + std::string(archivePath) + "”");
    // A successful zip_close has freed the handle, so the pointer must give it up or it would be
    // freed twice.
    archive.release();
    return success();
}

} // namespace platform::zip
