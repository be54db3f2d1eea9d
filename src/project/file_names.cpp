#include "project/file_names.h"

#include "base/encoding.h"
#include "base/files.h"
#include "base/text.h"
#include "project/path_text.h"

#include <algorithm>
#include <array>

namespace project {

namespace {

// What the studio makes in its run directory while it works, and what a game
// folder holds besides its windows' files.
constexpr std::array<std::string_view, 20> workNames = {
    "lib",       "tep",       "pets",      "anz",       "ew",     "js",         "模块",
    "IDE",       "模板",      "s.zip",     "notes.i",   "lk.bat", "apktool.bat", "boia.bat",
    "编译.apk",  "编译完毕.apk", "数据.date", "GAME.exe", "tss",    "调试.txt",
};

// The save journal and its prepared list: "save<pid>.journal",
// "save<pid>.prepare".
bool isSaveListName(std::string_view name) {
    for (std::string_view kind : {std::string_view(".journal"), std::string_view(".prepare")}) {
        if (name.size() <= 4 + kind.size() || !name.starts_with("save") || !name.ends_with(kind))
            continue;
        const std::string_view digits = name.substr(4, name.size() - 4 - kind.size());
        if (digits.find_first_not_of("0123456789") == std::string_view::npos)
            return true;
    }
    return false;
}

} // namespace

bool isPlainFileName(std::string_view name) {
    if (name.find_first_not_of(" .") == std::string_view::npos)
        return false;
    if (base::findLastGbkChar(name, '\\') != std::string_view::npos ||
        base::findLastGbkChar(name, '/') != std::string_view::npos)
        return false;
    const std::string onDisk = base::gbkToUtf8(name);
    return onDisk.find('/') == std::string::npos && onDisk.find('\0') == std::string::npos &&
           onDisk.find_first_not_of(" .") != std::string::npos;
}

const std::vector<std::string>& shippedRunDirectoryNames() {
    static const std::vector<std::string> names = {
#include "shipped_names.inc"
    };
    return names;
}

bool isStudioFileName(std::string_view name) {
    const std::vector<std::string>& shipped = shippedRunDirectoryNames();
    return std::find(shipped.begin(), shipped.end(), name) != shipped.end() ||
           std::find(workNames.begin(), workNames.end(), name) != workNames.end() ||
           isSaveListName(name) || base::isTemporaryFileName(name);
}

std::string subWindowNameFromFileProblem(std::string_view name) {
    if (!isPlainFileName(name))
        return "窗口名不是一个文件名，它的文件会在运行目录之外";
    if (isStudioFileName(name))
        return "窗口名是工作室自己的文件或文件夹的名字";
    return {};
}

std::string libraryNameProblem(std::string_view name) {
    if (!isPlainFileName(name))
        return "名字不是一个文件名，它会指向所在文件夹之外";
    return {};
}

std::string resourcePathProblem(std::string_view path) {
    const std::string name = lastPathComponent(path);
    if (!isPlainFileName(name))
        return "资源的文件名不是一个文件名";
    for (std::string_view gameFile : {"数据.date", "GAME.exe", "模块", "main.html"})
        if (name == gameFile)
            return "资源的文件名是游戏自己的文件的名字";
    return {};
}

} // namespace project
