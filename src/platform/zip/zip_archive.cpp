/*
 * Lists, unpacks and writes ZIP archives through libzip, taking the archive to read either from
 * disk or from memory. Extraction works in stages: the entry count is read from the raw end record
 * before libzip opens the archive, then every name and declared size is checked, and after that
 * the files are written while the real output is counted. A refusal during writing takes back what
 * the extraction noted in Written. Names are handled as UTF-8 inside and given out as GBK. Writing
 * an archive walks a folder recursively and leaves the real work to zip_close().
 */
#include "platform/zip/zip_archive.h"

#include "base/encoding.h"
#include "base/files.h"

#include <zip.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::zip {
namespace {

// zip_discard() drops an archive without saving changes, so an early return from writeArchive()
// writes nothing through libzip. The successful path must therefore call zip_close() itself and
// then release the pointer.
struct ArchiveCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;

struct FileCloser {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};

ZipResult failure(std::string message) { return ZipResult{false, std::move(message)}; }
ZipResult success() { return ZipResult{true, {}}; }

// Reads a little-endian number from its highest byte down: the bytes 34 12 give 0x12 first, then
// 0x1234.
std::uint64_t little(const unsigned char* p, int bytes) {
    std::uint64_t value = 0;
    for (int i = bytes - 1; i >= 0; --i)
        value = (value << 8) | p[i];
    return value;
}

// The entry count the archive's end record gives, read from its last bytes
// before the archive is opened: a directory of millions of entries is
// refused before it is read into memory. `read` fills a buffer from an
// offset and returns how many bytes it gave. Nothing when no end record is
// found (the archive reader then says what is wrong).
template <typename Read>
std::optional<std::uint64_t> declaredEntryCount(std::uint64_t size, Read read) {
    // The end record without its comment takes 22 bytes, so anything shorter cannot hold one.
    constexpr std::uint64_t endRecord = 22;
    if (size < endRecord)
        return std::nullopt;
    // Covers the fixed record, the longest comment its 16-bit length allows and the 20-byte zip64
    // locator in front: at most 65577 bytes.
    const std::uint64_t tailSize = std::min<std::uint64_t>(size, endRecord + 65535 + 20);
    std::string tail(tailSize, '\0');
    if (read(size - tailSize, tail.data(), tailSize) != tailSize)
        return std::nullopt;
    const auto* bytes = reinterpret_cast<const unsigned char*>(tail.data());
    // Searches backwards, since the end record comes last. `at` starts one too high because the
    // test lowers it before use; that way offset 0 is still tried and the unsigned counter does
    // not wrap inside the loop.
    for (std::uint64_t at = tailSize - endRecord + 1; at-- > 0;) {
        if (std::memcmp(bytes + at, "PK\x05\x06", 4) != 0)
            continue;
        // This field has 16 bits and so cannot tell more than 65535 entries.
        std::uint64_t count = little(bytes + at + 10, 2);
        // A zip64 locator right before the end record points at the record
        // that holds the real count.
        if (at >= 20 && std::memcmp(bytes + at - 20, "PK\x06\x07", 4) == 0) {
            // The locator keeps the position of the zip64 end record in the eight bytes from its
            // offset 8.
            const std::uint64_t recordAt = little(bytes + at - 20 + 8, 8);
            unsigned char record[56];
            if (recordAt <= size - sizeof record && read(recordAt, record, sizeof record) == sizeof record &&
                std::memcmp(record, "PK\x06\x06", 4) == 0)
                count = std::max(count, little(record + 32, 8));
        }
        return count;
    }
    return std::nullopt;
}

std::string decimal(std::uint64_t value) { return std::to_string(value); }

// What an archive may unpack to; see zip_archive.h.
ZipResult checkDeclaredCount(std::optional<std::uint64_t> count) {
    // A missing count passes. extractEntries() tests again with the number libzip reports, which
    // covers an archive whose end record was not found here.
    if (count && *count > maxArchiveEntries)
        return failure("压缩包有" + decimal(*count) + "个条目，多于所允许的" + decimal(maxArchiveEntries) +
                       "个，已拒绝解压");
    return success();
}

std::string tooLargeMessage(std::uint64_t unpacked) {
    return "压缩包解压后共有" + decimal(unpacked) + "字节，多于所允许的" + decimal(maxUnpackedBytes) +
           "字节，已拒绝解压";
}

// The divisor is at least 1, so an archive size of 0 does not divide by zero.
std::string tooDenseMessage(std::uint64_t unpacked, std::uint64_t archiveSize) {
    return "压缩包解压后有" + decimal(unpacked) + "字节，是其本身" + decimal(archiveSize) + "字节的" +
           decimal(unpacked / std::max<std::uint64_t>(archiveSize, 1)) + "倍，多于所允许的" +
           decimal(maxUnpackRatio) + "倍，已拒绝解压";
}

// The problem with unpacking `unpacked` bytes from an archive of
// `archiveSize` bytes, "" when that is within bounds.
std::string sizeProblem(std::uint64_t unpacked, std::uint64_t archiveSize) {
    if (unpacked > maxUnpackedBytes)
        return tooLargeMessage(unpacked);
    // Totals up to ratioFreeBytes are exempt from the ratio. Dividing avoids the overflow that
    // archiveSize * maxUnpackRatio could have; as it rounds down, a total may exceed the exact
    // product by up to maxUnpackRatio - 1 bytes.
    if (unpacked > ratioFreeBytes && unpacked / maxUnpackRatio > archiveSize)
        return tooDenseMessage(unpacked, archiveSize);
    return {};
}

// Gives a null Archive when libzip cannot open the file. The error code is dropped, and
// listEntries() and extractEntries() handle the null.
Archive openFile(std::string_view archivePath) {
    int error = 0;
    return Archive(zip_open(base::nativePath(archivePath).c_str(), ZIP_RDONLY, &error));
}

// The archive's size and the entry count its end record declares.
struct Declared {
    // Stays 0 when the file could not be examined, which leaves the ratio test in sizeProblem() at
    // its strictest.
    std::uint64_t size = 0;
    std::optional<std::uint64_t> entries;
};

Declared declaredOfFile(std::string_view archivePath) {
    Declared declared;
    const int fd = ::open(base::nativePath(archivePath).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return declared;
    struct stat info {};
    // Only a regular file has a meaningful size and can be read at any offset.
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        declared.size = static_cast<std::uint64_t>(info.st_size);
        declared.entries = declaredEntryCount(declared.size, [fd](std::uint64_t at, void* into, std::uint64_t n) {
            // A read error becomes 0 bytes, which the caller treats like any other short read.
            const ssize_t got = ::pread(fd, into, n, static_cast<off_t>(at));
            return got < 0 ? std::uint64_t{0} : static_cast<std::uint64_t>(got);
        });
    }
    ::close(fd);
    return declared;
}

Declared declaredOfBytes(std::string_view bytes) {
    Declared declared;
    declared.size = bytes.size();
    declared.entries = declaredEntryCount(declared.size, [bytes](std::uint64_t at, void* into, std::uint64_t n) {
        std::memcpy(into, bytes.data() + at, n);
        return n;
    });
    return declared;
}

// The archive reads straight from the caller's bytes, which outlive it.
Archive openBytes(std::string_view bytes) {
    zip_error_t error;
    zip_error_init(&error);
    // The 0 tells libzip not to free the buffer, which stays the caller's.
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    if (!source) {
        zip_error_fini(&error);
        return nullptr;
    }
    zip_t* archive = zip_open_from_source(source, ZIP_RDONLY, &error);
    // The archive takes over the source only when opening succeeds; after a failure it must be
    // freed here.
    if (!archive)
        zip_source_free(source);
    zip_error_fini(&error);
    return Archive(archive);
}

bool isValidUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        auto byte = static_cast<unsigned char>(text[i]);
        // The lead byte gives the length, and 0 marks a byte that cannot start a character. This
        // is how GBK names are told apart: in the GBK bytes D6 D0, D6 announces two bytes, but D0
        // is no continuation byte, so the text is not UTF-8.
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
    // A name that does not survive the trip to GBK and back is refused, as callers could not be
    // given its true form.
    if (base::gbkToUtf8(base::utf8ToGbk(utf8)) != utf8) {
        result.problem = "名称无法在本机表示";
        return result;
    }
    // Done after the conversion to UTF-8, because the second byte of a GBK character can have the
    // value of a backslash. It comes before the checks below, so that "..\x" is split into parts
    // just like "../x".
    for (char& c : utf8)
        if (c == '\\')
            c = '/';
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
    // Rebuilds the path from its parts, dropping empty ones and ".": "a//./b/" becomes "a/b", and
    // "./" becomes "", the target folder itself.
    while (start <= utf8.size()) {
        std::size_t end = utf8.find('/', start);
        if (end == std::string::npos)
            end = utf8.size();
        std::string_view part(utf8.data() + start, end - start);
        // Refused wherever it stands, even in "a/../b", which would end up inside the folder.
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
    // The mode sits in the upper 16 bits: attributes of 0x81ED0000 give 0x81ED, octal 100755, an
    // executable regular file. A result of 0 counts as neither link nor executable for the
    // callers.
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) != 0 || system != ZIP_OPSYS_UNIX)
        return 0;
    return attributes >> 16;
}

// Refuses a path that would pass through a link already in the folder, or
// through a file where a folder must go.
std::string checkExistingParts(const std::string& rootNative, const std::string& relative, bool isFolder) {
    // The target folder itself is not examined; checking starts with the first part below it.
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
        // lstat() looks at a link itself instead of following it. Parts that do not exist yet
        // raise no objection.
        if (::lstat(path.c_str(), &info) == 0) {
            if (S_ISLNK(info.st_mode))
                return "会经过目标文件夹中的链接";
            // For the file "a/b.txt", an existing "a" must be a folder and an existing "b.txt"
            // must not be one. An existing regular file passes and is overwritten later.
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

// Applies none of the checks of checkName(), so a listing can show names that extraction refuses.
// One unreadable entry makes the whole listing fail.
std::optional<std::vector<ZipEntry>> listEntries(zip_t* archive) {
    if (!archive)
        return std::nullopt;
    std::vector<ZipEntry> entries;
    zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* raw = zip_get_name(archive, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW);
        zip_stat_t info;
        if (!raw || zip_stat_index(archive, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW, &info) != 0)
            return std::nullopt;
        std::string utf8 = isValidUtf8(raw) ? std::string(raw) : base::gbkToUtf8(raw);
        for (char& c : utf8)
            if (c == '\\')
                c = '/';
        ZipEntry entry;
        entry.isFolder = !utf8.empty() && utf8.back() == '/';
        // The trailing slash has served to set isFolder and is not part of the name: "docs/" is
        // listed as "docs".
        while (!utf8.empty() && utf8.back() == '/')
            utf8.pop_back();
        entry.name = base::utf8ToGbk(utf8);
        // 0 also stands for a size the directory does not give.
        entry.size = (info.valid & ZIP_STAT_SIZE) ? info.size : 0;
        entries.push_back(std::move(entry));
    }
    return entries;
}

// What one extraction wrote, so that a refused archive can take it back.
struct Written {
    std::vector<std::string> files;   // native paths
    std::vector<std::string> folders; // native paths, made by this extraction, outer first

    void takeBack() const {
        // Files go first, then folders from the inside out, because rmdir() removes only empty
        // folders. A folder that holds something else stays.
        for (const std::string& file : files)
            ::unlink(file.c_str());
        for (auto it = folders.rbegin(); it != folders.rend(); ++it)
            ::rmdir(it->c_str());
    }
};

// Creates the native folder `path` and any missing parents, noting each one
// it made.
bool makeFolders(const std::string& path, Written& written) {
    // For "/t/a/b" with only "/t" present, the recursion makes "/t/a" and then "/t/a/b", which
    // gives the outer-first order takeBack() relies on.
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0)
        return S_ISDIR(info.st_mode);
    const std::size_t slash = path.rfind('/');
    if (slash != std::string::npos && slash > 0 && !makeFolders(path.substr(0, slash), written))
        return false;
    if (::mkdir(path.c_str(), 0777) == 0) {
        written.folders.push_back(path);
        return true;
    }
    // The folder may have appeared since the stat() above. That counts as success, but it is not
    // noted, as this extraction did not make it.
    return errno == EEXIST && ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Unpacks one entry into the file `target` a piece at a time. Counts the
// bytes that really come out, whatever the directory said: `unpacked` is the
// running total of the archive. Returns "" or why the archive is refused;
// `readFailed` tells a damaged archive from one out of bounds.
std::string writeEntry(zip_t* archive, zip_uint64_t index, std::uint64_t declaredSize, const std::string& target,
                       std::uint64_t archiveSize, std::uint64_t& unpacked, const std::string& shownName,
                       bool& readFailed, Written& written) {
    // A read failure is reported through this flag with an empty return value, so the caller has
    // to test both.
    readFailed = false;
    std::unique_ptr<zip_file_t, FileCloser> file(zip_fopen_index(archive, index, 0));
    if (!file) {
        readFailed = true;
        return {};
    }
    // O_NOFOLLOW makes the open fail if a link has taken the file's place since
    // checkExistingParts() ran.
    const int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0)
        return "无法写入文件“" + base::systemPathFromNative(target) + "”";
    // Noted as soon as the file is open, so that a partly written one is taken back too.
    written.files.push_back(target);
    std::uint64_t entryBytes = 0;
    std::string problem;
    static constexpr std::size_t pieceSize = 1 << 16;
    std::unique_ptr<char[]> piece(new char[pieceSize]);
    for (;;) {
        const zip_int64_t n = zip_fread(file.get(), piece.get(), pieceSize);
        if (n < 0) {
            readFailed = true;
            break;
        }
        if (n == 0)
            break;
        entryBytes += static_cast<std::uint64_t>(n);
        unpacked += static_cast<std::uint64_t>(n);
        // Tested before the piece is written, so surplus bytes do not reach the disk. With a
        // declared size of 0, the first byte already refuses the archive.
        if (entryBytes > declaredSize) {
            problem = "压缩包中的条目“" + shownName + "”解压出的字节多于其目录所记的" + decimal(declaredSize) +
                      "字节，已拒绝解压";
            break;
        }
        // `unpacked` runs across all entries, so many small files together meet the same bounds as
        // one large one.
        if (problem = sizeProblem(unpacked, archiveSize); !problem.empty())
            break;
        // write() may take fewer bytes than asked, so the rest is offered again; an interrupted
        // call is simply repeated.
        for (zip_int64_t done = 0; done < n;) {
            const ssize_t put = ::write(fd, piece.get() + done, static_cast<std::size_t>(n - done));
            if (put < 0 && errno == EINTR)
                continue;
            if (put <= 0) {
                problem = "无法写入文件“" + base::systemPathFromNative(target) + "”";
                break;
            }
            done += put;
        }
        if (!problem.empty())
            break;
    }
    // close() can report a write error that came late. It counts only when nothing went wrong
    // earlier, so the first cause is kept.
    if (::close(fd) != 0 && problem.empty() && !readFailed)
        problem = "无法写入文件“" + base::systemPathFromNative(target) + "”";
    return problem;
}

ZipResult extractEntries(zip_t* archive, const Declared& declared, std::string_view folder) {
    if (ZipResult counted = checkDeclaredCount(declared.entries); !counted)
        return counted;
    if (!archive)
        return failure("无法读取压缩包");
    std::string rootNative = base::nativePath(folder);
    // Trailing slashes go, since the paths below are joined with "/"; a lone "/" stays.
    while (rootNative.size() > 1 && rootNative.back() == '/')
        rootNative.pop_back();

    // Every entry is checked before the first byte is written: its name, and
    // the sizes the directory gives for all of them together.
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    // A negative count from libzip is taken as 0 here, since the cast would otherwise turn it into
    // a huge number.
    if (ZipResult counted = checkDeclaredCount(static_cast<std::uint64_t>(std::max<zip_int64_t>(count, 0)));
        !counted)
        return counted;
    std::vector<CheckedName> names;
    std::vector<std::uint64_t> sizes;
    std::uint64_t declaredTotal = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        auto index = static_cast<zip_uint64_t>(i);
        const char* raw = zip_get_name(archive, index, ZIP_FL_ENC_RAW);
        zip_stat_t info;
        if (!raw || zip_stat_index(archive, index, ZIP_FL_ENC_RAW, &info) != 0)
            return failure("无法读取压缩包");
        CheckedName name = checkName(raw);
        // Link entries are refused outright, whatever they point to.
        if (name.problem.empty() && S_ISLNK(unixMode(archive, index)))
            name.problem = "是链接";
        if (name.problem.empty())
            name.problem = checkExistingParts(rootNative, name.utf8, name.isFolder);
        if (!name.problem.empty())
            return failure(entryProblemMessage(raw, name.problem));
        const std::uint64_t size = (info.valid & ZIP_STAT_SIZE) && !name.isFolder ? info.size : 0;
        // Adds with a ceiling: a sum past 64 bits stays at UINT64_MAX instead of wrapping round to
        // a small total that would pass.
        declaredTotal = size > UINT64_MAX - declaredTotal ? UINT64_MAX : declaredTotal + size;
        // Tested after each entry, so the loop ends at the first one that breaks a bound.
        if (std::string problem = sizeProblem(declaredTotal, declared.size); !problem.empty())
            return failure(problem);
        // Both lists get one element per entry, because the writing loop looks them up by archive
        // index.
        sizes.push_back(size);
        names.push_back(std::move(name));
    }

    Written written;
    // Failures from here on go through this function, as folders or files may already exist; the
    // earlier ones had nothing to undo.
    auto refuse = [&written](std::string message) {
        written.takeBack();
        return failure(std::move(message));
    };
    if (!makeFolders(rootNative, written))
        return refuse("无法创建文件夹“" + base::systemPathFromNative(rootNative) + "”");
    std::uint64_t unpacked = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        auto index = static_cast<zip_uint64_t>(i);
        const CheckedName& name = names[index];
        // The entry names the target folder itself, which has already been made.
        if (name.utf8.empty())
            continue;
        const std::string target = rootNative + "/" + name.utf8;
        if (name.isFolder) {
            if (!makeFolders(target, written))
                return refuse("无法创建文件夹“" + base::systemPathFromNative(target) + "”");
            continue;
        }
        std::size_t slash = target.rfind('/');
        // An archive may hold files without entries for their folders, or list the folders later.
        if (!makeFolders(target.substr(0, slash), written))
            return refuse("无法创建文件“" + base::systemPathFromNative(target) + "”所在的文件夹");
        bool readFailed = false;
        if (std::string problem = writeEntry(archive, index, sizes[index], target, declared.size, unpacked,
                                             name.gbk, readFailed, written);
            !problem.empty())
            return refuse(problem);
        if (readFailed)
            return refuse("无法读取压缩包中的“" + name.gbk + "”");
        // Only the owner's execute bit is carried over from the stored mode.
        if (unixMode(archive, index) & S_IXUSR)
            base::setExecutable(base::systemPathFromNative(target));
    }
    return success();
}

// Adds the contents of one folder below `prefix` (UTF-8, "/" at its end).
bool addFolder(zip_t* archive, const std::string& native, const std::string& prefix, int& added) {
    for (const base::FolderEntry& entry : base::listFolder(base::systemPathFromNative(native))) {
        std::string name = base::gbkToUtf8(entry.name);
        std::string path = native + "/" + name;
        struct stat info {};
        // Links are left out, as is anything that can no longer be examined; neither makes the
        // archive fail.
        if (::lstat(path.c_str(), &info) != 0 || S_ISLNK(info.st_mode))
            continue;
        std::string entryName = prefix + name;
        if (S_ISDIR(info.st_mode)) {
            // Folders get entries of their own, so empty ones are kept.
            if (zip_dir_add(archive, (entryName + "/").c_str(), ZIP_FL_ENC_UTF_8) < 0)
                return false;
            ++added;
            if (!addFolder(archive, path, entryName + "/", added))
                return false;
            continue;
        }
        if (!S_ISREG(info.st_mode))
            continue;
        // Only names the file: libzip reads its contents when zip_close() writes the archive.
        zip_source_t* source = zip_source_file(archive, path.c_str(), 0, 0);
        if (!source)
            return false;
        // On success the archive owns the source; on failure it must be freed here.
        zip_int64_t index = zip_file_add(archive, entryName.c_str(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
        if (index < 0) {
            zip_source_free(source);
            return false;
        }
        // Stores type and permissions in the upper 16 bits, where unixMode() looks for them when
        // unpacking.
        zip_file_set_external_attributes(archive, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX,
                                         static_cast<zip_uint32_t>(info.st_mode & 0177777) << 16);
        ++added;
    }
    return true;
}

} // namespace

std::optional<std::vector<ZipEntry>> listArchive(std::string_view archivePath) {
    // The temporary Archive lives until the end of the statement, so the raw pointer stays valid
    // for the whole listing.
    return listEntries(openFile(archivePath).get());
}

std::optional<std::vector<ZipEntry>> listArchiveBytes(std::string_view archiveBytes) {
    return listEntries(openBytes(archiveBytes).get());
}

ZipResult extractArchive(std::string_view archivePath, std::string_view folder) {
    const Declared declared = declaredOfFile(archivePath);
    // Has to come before openFile(), which would already load the whole directory;
    // extractEntries() repeats the test too late for that.
    if (ZipResult counted = checkDeclaredCount(declared.entries); !counted)
        return counted;
    return extractEntries(openFile(archivePath).get(), declared, folder);
}

ZipResult extractArchiveBytes(std::string_view archiveBytes, std::string_view folder) {
    const Declared declared = declaredOfBytes(archiveBytes);
    if (ZipResult counted = checkDeclaredCount(declared.entries); !counted)
        return counted;
    return extractEntries(openBytes(archiveBytes).get(), declared, folder);
}

ZipResult writeArchive(std::string_view folder, std::string_view archivePath) {
    if (!base::folderExists(folder))
        return failure("文件夹“" + std::string(folder) + "”不存在");
    std::string native = base::nativePath(folder);
    while (native.size() > 1 && native.back() == '/')
        native.pop_back();
    int error = 0;
    // ZIP_TRUNCATE ignores the contents of an archive already at that path, so old entries are not
    // carried over.
    Archive archive(zip_open(base::nativePath(archivePath).c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error));
    if (!archive)
        return failure("无法创建压缩包“" + std::string(archivePath) + "”");
    int added = 0;
    if (!addFolder(archive.get(), native, "", added))
        return failure("无法把文件夹“" + std::string(folder) + "”写入压缩包");
    // The end record is a 4-byte signature followed by 18 zero bytes, 22 in all, which declares no
    // entries and no comment.
    if (added == 0) {
        // libzip writes no file for an empty archive: an empty one is just
        // its end record.
        return base::writeWholeFile(archivePath, std::string("PK\x05\x06", 4) + std::string(18, '\0'))
                   ? success()
                   : failure("无法创建压缩包“" + std::string(archivePath) + "”");
    }
    // The files are read and compressed here, so an unreadable one shows up at this point. After a
    // failure the archive is still owned and gets discarded.
    if (zip_close(archive.get()) != 0)
        return failure("无法写入压缩包“" + std::string(archivePath) + "”");
    // A successful zip_close() has freed the archive; without the release, the deleter would free
    // it a second time.
    archive.release();
    return success();
}

} // namespace platform::zip
