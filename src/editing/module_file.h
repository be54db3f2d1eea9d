// Extension modules: engine-script routines in "<run dir>/模块", one file per
// module, named by its command. A file is the code followed by its parameter
// names, each after "[mk-125]"; a caller puts its arguments in place of the
// names. Modules named "创建..." are creation commands: the designer offers
// them as tools and calls them with resource, x, y, width, height and an
// extra parameter.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace editing {

inline constexpr std::string_view parameterMark = "[mk-125]";
// What a new module starts as: one parameter shown in a message box.
inline constexpr std::string_view newModuleText = "信息框(参数1)[mk-125]参数1";

struct ModuleFile {
    std::string code;
    std::vector<std::string> parameterNames;
};

// Nothing is escaped: a text without the mark is a module without
// parameters.
ModuleFile parseModuleFile(std::string_view text);
std::string moduleFileText(const ModuleFile& module);

// "<run dir>/模块" and a module's file in it.
std::string moduleFolder();
std::string moduleFilePath(std::string_view name);

// Nothing when the file cannot be read.
std::optional<ModuleFile> readModuleFile(std::string_view path);
// Refuses (false, nothing written) a module whose code or a parameter name
// holds the mark, since it would read back as other parameters.
bool writeModuleFile(std::string_view path, const ModuleFile& module);

// Whether the module is a creation command ("创建" and more).
bool isCreationModule(std::string_view name);

// The module's entry for the script editors: its name, then four blanks and
// each parameter name ("创建进度条    图片    值").
std::string moduleEntry(std::string_view name, const ModuleFile& module);
// The entries of every module file in `folder`, in name order; files that
// cannot be read are left out.
std::vector<std::string> moduleEntriesOfFolder(std::string_view folder);

// A creation module with exactly six parameters names its extra parameter
// with the sixth; the property panel shows that name as the row's caption.
std::optional<std::string> extraParameterCaption(const ModuleFile& module);

} // namespace editing
