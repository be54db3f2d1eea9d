// What a folder holds, as a test compares it: names sorted, folders with "/".
#pragma once

#include "base/files.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

inline std::vector<std::string> sortedNames(std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    return names;
}

inline std::vector<std::string> namesIn(std::string_view folder) {
    std::vector<std::string> names;
    for (const base::FolderEntry& entry : base::listFolder(folder))
        names.push_back(entry.name + (entry.isFolder ? "/" : ""));
    return sortedNames(std::move(names));
}
