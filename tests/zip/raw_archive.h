// Archives made by hand for tests: each entry's name is stored as the raw
// bytes given, so a test can hold names no sound archiver writes ("../x",
// absolute paths) and links.
#pragma once

#include <zip.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

struct RawEntry {
    std::string name;
    std::string bytes;
    bool link = false;
};

// The archive's bytes.
inline std::string makeRawArchive(const std::vector<RawEntry>& entries) {
    std::string pattern = (std::filesystem::temp_directory_path() / "quilkit-raw-archive-XXXXXX").string();
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0)
        return {};
    ::close(fd);
    const char* path = pattern.c_str();
    int error = 0;
    zip_t* archive = zip_open(path, ZIP_TRUNCATE, &error);
    if (!archive) {
        std::remove(path);
        return {};
    }
    for (const RawEntry& entry : entries) {
        zip_source_t* source = zip_source_buffer(archive, entry.bytes.data(), entry.bytes.size(), 0);
        const zip_int64_t index = zip_file_add(archive, entry.name.c_str(), source, ZIP_FL_ENC_RAW);
        if (index >= 0 && entry.link)
            zip_file_set_external_attributes(archive, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX,
                                             static_cast<zip_uint32_t>(S_IFLNK | 0777) << 16);
    }
    zip_close(archive);
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    std::remove(path);
    return bytes;
}
