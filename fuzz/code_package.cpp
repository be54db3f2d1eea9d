// A code package "<run dir>/IDE/<name>" (header, main code file's name, the
// package files each as bytes "|fs|" name, the code of a new project, cut by
// "|fg|"): started as a new code project as the new-project dialog does, the
// new code file opened again, and the project compiled into a folder. Every
// file lands in that folder by the name the package gives it, nowhere else.
#include "code_ide.h"
#include "driver.h"

#include "base/encoding.h"
#include "base/files.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace {

// What is in the scratch run directory before a run: the packages, the
// compile folder and the help text.
bool expectedInRunDirectory(const std::string& name) {
    return name == "IDE" || name == "编译" || name == "新项目.lua";
}

// A name as a folder listing gives it back: bytes that are no GBK character
// become one that is, and the system ends a name at a zero byte.
std::string listedName(const std::string& name) {
    return base::utf8ToGbk(base::gbkToUtf8(name.substr(0, name.find('\0'))));
}

void run(std::string_view bytes) {
    auto ide = std::make_unique<fuzz::IdeOnHeadless>();
    project::Studio& studio = ide->studio;
    const std::string package = editing::codePackagePath("包");
    fuzz::writeInputFile(package, bytes);
    const std::string target = fuzz::inScratch("新项目.lua");
    base::deleteFile(target);
    const bool started = studio.operations.startCodeProject(package, target);
    FUZZ_EXPECT(started == base::fileExists(target));
    if (!started)
        return;
    const std::optional<std::string> code = base::readWholeFile(target);
    studio.operations.openCodeFile(target, code.value_or(""));
    const std::string folder = fuzz::emptyScratchFolder("编译");
    editing::writeCodeProjectFiles(ide->ide, folder);

    const project::StudioState& s = studio.state;
    std::vector<std::string> names;
    for (const std::string& name : s.packageFileNames)
        names.push_back(listedName(name));
    names.push_back(listedName(s.mainCodeFileName));
    for (const base::FolderEntry& entry : base::listFolder(folder))
        FUZZ_EXPECT(!entry.isFolder && std::find(names.begin(), names.end(), entry.name) != names.end());
    for (const base::FolderEntry& entry : base::listFolder(fuzz::scratchFolder()))
        FUZZ_EXPECT(expectedInRunDirectory(entry.name));
    for (const base::FolderEntry& entry : base::listFolder(editing::codePackageFolder()))
        FUZZ_EXPECT(entry.name == "包" || entry.name == "测试包" || entry.name == "测试包.ini");
    // A package file named once is written as it is (or not at all when the
    // system refuses its name: writes fail silently).
    for (std::size_t i = 0; i < s.packageFileNames.size(); ++i) {
        const std::optional<std::string> written =
            base::readWholeFile(base::joinPath(folder, s.packageFileNames[i]));
        FUZZ_EXPECT(std::count(names.begin(), names.end(), names[i]) > 1 || !written ||
                    *written == s.packageFileContents[i]);
    }
}

std::vector<std::string> seeds() {
    std::vector<std::string> packages = {std::string(fuzz::samplePackage),
                                         "头|fg|main.lua|fg|print(1)\r\n"};
    const std::string built = std::string(QUILKIT_FUZZ_BUILD_DIR) + "/assets/code_packages/IDE/Lua程序";
    if (auto bytes = base::readWholeFile(built))
        packages.push_back(*bytes);
    return packages;
}

} // namespace

fuzz::Harness fuzz::harness() {
    return {"code_package", run,
            [] {
                fuzz::enterScratchFolder("code_package");
                fuzz::writeSamplePackage();
            },
            {"|fg|", "|fs|", "/", "\\", "..", ".", ".exe", "main.lua", "\x81/", "\x81\\", "|opl|"},
            seeds()};
}
