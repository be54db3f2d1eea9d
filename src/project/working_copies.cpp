#include "project/working_copies.h"

#include "base/files.h"
#include "project/path_text.h"

namespace project {

std::string workingCopyFolder() {
    return base::joinPath(base::runDirectory(), "pets");
}

std::string workingCopyPath(std::string_view windowPath) {
    return base::joinPath(workingCopyFolder(), baseNameOfPath(windowPath));
}

std::string subWindowFilePath(std::string_view name) {
    return base::joinPath(base::runDirectory(), name);
}

std::string windowLoadPath(std::string_view windowPath) {
    std::string copy = workingCopyPath(windowPath);
    return base::fileExists(copy) ? copy : std::string(windowPath);
}

bool stageWorkingCopy(std::string_view windowPath, std::string_view windowText) {
    base::createFolder(workingCopyFolder());
    return base::writeWholeFile(workingCopyPath(windowPath), windowText);
}

std::vector<std::string> commitWorkingCopies(const std::vector<std::string>& subWindowNames,
                                             std::string_view projectFilePath) {
    std::vector<std::string> failed;
    auto commit = [&failed](const std::string& copy, const std::string& target) {
        if (base::fileExists(copy) && !base::copyFile(copy, target))
            failed.push_back(target);
    };
    for (const std::string& name : subWindowNames)
        commit(workingCopyPath(name), subWindowFilePath(name));
    // With no project file there is nowhere to commit the main window to.
    if (!projectFilePath.empty())
        commit(workingCopyPath(projectFilePath), std::string(projectFilePath));
    if (failed.empty())
        deleteWorkingCopyFolder();
    return failed;
}

void deleteWorkingCopyFolder() {
    base::deleteFolder(workingCopyFolder());
}

} // namespace project
