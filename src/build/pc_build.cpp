#include "build/pc_build.h"

#include "base/files.h"
#include "project/path_text.h"

namespace build {

void copyFolderWithoutExtensions(std::string_view source, std::string_view target) {
    base::createFolder(target);
    for (const base::FolderEntry& entry : base::listFolder(source)) {
        if (entry.isFolder)
            continue;
        const std::string name = project::baseNameOfPath(entry.name);
        // A name such as ".hidden" has no base name; it would name the folder itself.
        if (name.empty())
            continue;
        base::copyFile(base::joinPath(source, entry.name), base::joinPath(target, name));
    }
}

bool writeProgramFile(std::string_view path, std::string_view bytes) {
    // The run bit is set after the rename as well: replacing a file keeps
    // the old file's mode, which may lack it.
    const std::optional<std::string> temporary = base::writeTemporaryFile(path, bytes);
    if (!temporary)
        return false;
    base::setExecutable(*temporary);
    return base::commitTemporaryFile(*temporary, path) && base::setExecutable(path);
}

} // namespace build
