// A scratch run directory of a harness, made once under the system's
// temporary folder and used as the run directory and the current folder, and
// seed inputs read from files of the source tree.
#pragma once

#include "base/files.h"

#include <cstdlib>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace fuzz {

inline std::string& scratchFolder() {
    static std::string folder;
    return folder;
}

// Makes the folder and enters it; the run directory is that folder.
inline void enterScratchFolder(std::string_view harnessName) {
    const char* tmp = std::getenv("TMPDIR");
    std::string native = std::string(tmp && *tmp ? tmp : "/tmp") + "/quilkit-fuzz-" +
                         std::string(harnessName) + "-" + std::to_string(::getpid());
    const std::string folder = base::systemPathFromNative(native);
    base::deleteFolder(folder);
    base::createFolder(folder);
    base::setRunDirectory(folder);
    if (::chdir(native.c_str()) != 0)
        std::abort();
    scratchFolder() = folder;
    // Scripts and archives name files; none may reach outside.
    base::confineFilesTo(native);
}

inline std::string inScratch(std::string_view name) { return base::joinPath(scratchFolder(), name); }

// The bytes of files of the source tree (paths relative to it, UTF-8).
inline std::vector<std::string> sourceFiles(const std::vector<std::string>& relativePaths) {
    std::vector<std::string> files;
    for (const std::string& path : relativePaths)
        if (auto bytes = base::readWholeFile(
                base::systemPathFromNative(std::string(QUILKIT_FUZZ_SOURCE_DIR) + "/" + path)))
            files.push_back(*bytes);
    return files;
}

// Every file in a folder of the source tree.
inline std::vector<std::string> sourceFolderFiles(const std::string& relativeFolder) {
    const std::string folder =
        base::systemPathFromNative(std::string(QUILKIT_FUZZ_SOURCE_DIR) + "/" + relativeFolder);
    std::vector<std::string> files;
    for (const base::FolderEntry& entry : base::listFolder(folder))
        if (!entry.isFolder)
            if (auto bytes = base::readWholeFile(base::joinPath(folder, entry.name)))
                files.push_back(*bytes);
    return files;
}

} // namespace fuzz
