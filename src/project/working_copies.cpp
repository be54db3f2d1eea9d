#include "project/working_copies.h"

#include "base/files.h"
#include "base/text.h"
#include "project/save_transaction.h"

namespace project {

namespace {
std::string sharedWorkingCopyFolder() {
    return base::joinPath(base::runDirectory(), "pets");
}
} // namespace

std::string workingCopyFolder() {
    // A folder of this studio's own: a second studio started in the same run
    // directory discards the working copies it finds at start, and must not
    // take the first one's unsaved windows with them.
    return base::processScratchFolder(sharedWorkingCopyFolder(), "");
}

namespace {

// A name of the run directory as one file name of "pets", one to one:
// "%", "/" and "\" (outside GBK characters) become "%" and two hex digits,
// and so do the dots of a name made only of dots. No encoded name holds a
// "%" that is not followed by two hex digits.
std::string encodedCopyName(std::string_view name) {
    const bool onlyDots = name.find_first_not_of('.') == std::string_view::npos;
    std::string encoded;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const auto byte = static_cast<unsigned char>(name[i]);
        if (base::isGbkLeadByte(byte) && i + 1 < name.size()) {
            encoded += name.substr(i, 2);
            ++i;
        } else if (byte == '%' || byte == '/' || byte == '\\' || (onlyDots && byte == '.')) {
            static constexpr char hex[] = "0123456789ABCDEF";
            encoded += '%';
            encoded += hex[byte >> 4];
            encoded += hex[byte & 0xF];
        } else {
            encoded += static_cast<char>(byte);
        }
    }
    return encoded;
}

// The copy of the one window whose file lies outside the run directory:
// the main window. Its "%" keeps it apart from every encoded name.
constexpr std::string_view mainWindowCopyName = "%主窗口";

} // namespace

std::string workingCopyPath(std::string_view windowPath) {
    // A window loaded from its copy has the copy as its path: it is its own
    // copy, not a file of the run directory to be staged anew.
    const std::string copies = base::joinPath(workingCopyFolder(), "");
    if (windowPath.size() > copies.size() && windowPath.substr(0, copies.size()) == copies)
        return std::string(windowPath);
    const std::string prefix = base::joinPath(base::runDirectory(), "");
    if (windowPath.size() > prefix.size() && windowPath.substr(0, prefix.size()) == prefix)
        return base::joinPath(workingCopyFolder(), encodedCopyName(windowPath.substr(prefix.size())));
    return base::joinPath(workingCopyFolder(), mainWindowCopyName);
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
    std::vector<FileReplacement> replacements;
    std::vector<std::string> failed;
    auto stage = [&](const std::string& copy, const std::string& target) {
        if (!base::fileExists(copy))
            return;
        if (std::optional<std::string> contents = base::readWholeFile(copy))
            replacements.push_back({target, std::move(*contents)});
        else
            failed.push_back(target);
    };
    for (const std::string& name : subWindowNames)
        stage(workingCopyPath(subWindowFilePath(name)), subWindowFilePath(name));
    // With no project file there is nowhere to commit the main window to.
    if (!projectFilePath.empty())
        stage(workingCopyPath(projectFilePath), std::string(projectFilePath));
    if (!failed.empty())
        return failed;
    // Every window file is replaced, or none is.
    failed = replaceFilesTogether(replacements);
    if (failed.empty())
        deleteWorkingCopyFolder();
    return failed;
}

void deleteLeftOverWorkingCopies() {
    base::deleteScratchFoldersOfEndedProcesses(sharedWorkingCopyFolder(), "");
    deleteWorkingCopyFolder();
}

void deleteWorkingCopyFolder() {
    base::deleteFolder(workingCopyFolder());
    base::deleteFolderIfEmpty(sharedWorkingCopyFolder());
}

} // namespace project
