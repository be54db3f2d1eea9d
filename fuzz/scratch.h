// A scratch run directory of a harness, made once under the system's
// temporary folder and used as the run directory and the current folder, and
// seed inputs read from files of the source tree.
#pragma once

#include "base/files.h"
#include "driver.h"

#include <cstdio>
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
    // Gone at a normal end; a crash leaves it to look at.
    atEnd([] { base::deleteFolder(scratchFolder()); });
}

inline std::string inScratch(std::string_view name) { return base::joinPath(scratchFolder(), name); }

// Puts an input where its loader reads it: written in place, without the
// temporary file and rename of the system's own saves, which would cost more
// than many a loader's run.
inline void writeInputFile(std::string_view systemPath, std::string_view bytes) {
    std::FILE* file = std::fopen(base::nativePath(systemPath).c_str(), "wb");
    if (file == nullptr)
        std::abort();
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size())
        std::abort();
    std::fclose(file);
}

// The bytes of files of the source tree (system paths relative to it, as
// the harnesses' literals are; the folder's literal is one too). A file that
// cannot be read stops the harness: it would run without what it needs.
// Read before entering the scratch folder, which confines every file to it.
inline std::vector<std::string> sourceFiles(const std::vector<std::string>& relativePaths) {
    std::vector<std::string> files;
    for (const std::string& path : relativePaths) {
        auto bytes = base::readWholeFile(std::string(QUILKIT_FUZZ_SOURCE_DIR) + "/" + path);
        if (!bytes) {
            std::fprintf(stderr, "fuzz: cannot read %s of the source tree\n", path.c_str());
            std::exit(2);
        }
        files.push_back(*bytes);
    }
    return files;
}

// Every file in a folder of the source tree.
inline std::vector<std::string> sourceFolderFiles(const std::string& relativeFolder) {
    const std::string folder = std::string(QUILKIT_FUZZ_SOURCE_DIR) + "/" + relativeFolder;
    std::vector<std::string> files;
    for (const base::FolderEntry& entry : base::listFolder(folder))
        if (!entry.isFolder)
            if (auto bytes = base::readWholeFile(base::joinPath(folder, entry.name)))
                files.push_back(*bytes);
    if (files.empty()) {
        std::fprintf(stderr, "fuzz: no files in %s of the source tree\n", relativeFolder.c_str());
        std::exit(2);
    }
    return files;
}

} // namespace fuzz
