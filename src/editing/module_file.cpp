#include "editing/module_file.h"

#include "base/files.h"
#include "base/text.h"

namespace editing {

ModuleFile parseModuleFile(std::string_view text) {
    std::vector<std::string> pieces = base::splitGbkText(text, parameterMark);
    ModuleFile module;
    module.code = std::move(pieces.front());
    module.parameterNames.assign(std::make_move_iterator(pieces.begin() + 1),
                                 std::make_move_iterator(pieces.end()));
    return module;
}

std::string moduleFileText(const ModuleFile& module) {
    std::string text = module.code;
    for (const std::string& name : module.parameterNames)
        text += std::string(parameterMark) + name;
    return text;
}

std::string moduleFolder() {
    return base::joinPath(base::runDirectory(), "模块");
}

std::string moduleFilePath(std::string_view name) {
    return base::joinPath(moduleFolder(), name);
}

std::optional<ModuleFile> readModuleFile(std::string_view path) {
    std::optional<std::string> text = base::readWholeFile(path);
    if (!text)
        return std::nullopt;
    return parseModuleFile(*text);
}

bool writeModuleFile(std::string_view path, const ModuleFile& module) {
    auto holdsMark = [](std::string_view text) {
        return base::findGbkText(text, parameterMark) != std::string::npos;
    };
    if (holdsMark(module.code))
        return false;
    for (const std::string& name : module.parameterNames) {
        if (holdsMark(name))
            return false;
    }
    return base::writeWholeFile(path, moduleFileText(module));
}

bool isCreationModule(std::string_view name) {
    constexpr std::string_view prefix = "创建";
    // The name must be longer than the prefix: "创建" alone is no creation command, "创建进度条" is one.
    return name.size() > prefix.size() && name.substr(0, prefix.size()) == prefix;
}

std::string moduleEntry(std::string_view name, const ModuleFile& module) {
    std::string entry(name);
    for (const std::string& parameter : module.parameterNames)
        entry += "    " + parameter;
    return entry;
}

// Opens and parses each file, as the parameter names are found only in its content.
std::vector<std::string> moduleEntriesOfFolder(std::string_view folder) {
    std::vector<std::string> entries;
    for (const base::FolderEntry& file : base::listFolder(folder)) {
        if (file.isFolder)
            continue;
        if (std::optional<ModuleFile> module = readModuleFile(base::joinPath(folder, file.name)))
            entries.push_back(moduleEntry(file.name, *module));
    }
    return entries;
}

std::optional<std::string> extraParameterCaption(const ModuleFile& module) {
    // With five or seven names there is no caption either; index 5 below is the sixth name.
    if (module.parameterNames.size() != 6)
        return std::nullopt;
    return module.parameterNames[5];
}

} // namespace editing
