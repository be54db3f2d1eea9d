// ZIP archives: list, extract into a folder, write from a folder.
//
// Paths are system paths (GBK, "\" or "/"), as everywhere in the file layer.
// Entry names come back as GBK texts with "/" between their parts: a name
// marked or valid as UTF-8 is converted, any other is taken as GBK, which is
// what archives made on Chinese desktops hold.
//
// Extraction never writes outside its target folder. Before anything is
// written every entry is checked, and the whole archive is refused when one
// entry is absolute, climbs out with "..", is a link, or would pass through a
// link already in the target folder.
//
// Extraction is bounded, so that a small hostile archive cannot fill the
// disk or the memory: an archive with more than maxArchiveEntries entries,
// or one that would unpack to more than maxUnpackedBytes in all, or (past
// ratioFreeBytes) to more than maxUnpackRatio times its own size, is
// refused with a message saying which. The bounds are tested first on what
// the archive's directory declares, before anything is written, and again
// on the bytes that really come out while unpacking; entries go to disk a
// piece at a time. When an archive is refused half way, the files and
// folders the extraction wrote are removed again.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::zip {

inline constexpr std::uint64_t maxArchiveEntries = 20000;
inline constexpr std::uint64_t maxUnpackedBytes = std::uint64_t{2} << 30;   // 2 GiB
inline constexpr std::uint64_t maxUnpackRatio = 200;
inline constexpr std::uint64_t ratioFreeBytes = std::uint64_t{64} << 20;    // 64 MiB

struct ZipEntry {
    std::string name; // GBK, "/" between parts, no trailing "/"
    bool isFolder = false;
    std::uint64_t size = 0;
};

// Outcome of an operation: `error` is a message for the author (GBK) when
// `ok` is false.
struct ZipResult {
    bool ok = false;
    std::string error;
    explicit operator bool() const { return ok; }
};

// The entries in archive order, or nothing when the archive cannot be read.
std::optional<std::vector<ZipEntry>> listArchive(std::string_view archivePath);
std::optional<std::vector<ZipEntry>> listArchiveBytes(std::string_view archiveBytes);

// Extracts every entry below `folder`, creating it and any folders the
// entries need; existing files of the same names are replaced.
ZipResult extractArchive(std::string_view archivePath, std::string_view folder);
ZipResult extractArchiveBytes(std::string_view archiveBytes, std::string_view folder);

// Writes the files and folders below `folder` (not the folder itself) into a
// new archive, replacing an existing one. Links are left out.
ZipResult writeArchive(std::string_view folder, std::string_view archivePath);

} // namespace platform::zip
