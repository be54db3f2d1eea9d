// A module file: parsed, written again and parsed once more; its toolbox
// entry and the extra parameter's caption; and a folder of modules as the
// toolbox reads it.
#include "driver.h"
#include "scratch.h"

#include "editing/module_file.h"

#include <cstdlib>

namespace {

void run(std::string_view bytes) {
    const editing::ModuleFile module = editing::parseModuleFile(bytes);
    const editing::ModuleFile again = editing::parseModuleFile(editing::moduleFileText(module));
    if (again.code != module.code || again.parameterNames != module.parameterNames)
        std::abort();
    editing::moduleEntry("创建测试", module);
    editing::extraParameterCaption(module);
    base::writeScratchFile(fuzz::inScratch("模块/创建测试"), bytes);
    editing::moduleEntriesOfFolder(fuzz::inScratch("模块"));
}

} // namespace

fuzz::Harness fuzz::harness() {
    std::vector<std::string> seeds = fuzz::sourceFolderFiles("assets/run/模块");
    seeds.push_back(std::string(editing::newModuleText));
    return {"module_file", run,
            [] {
                fuzz::enterScratchFolder("module_file");
                base::createFolder(fuzz::inScratch("模块"));
            },
            {"[mk-125]", "参数1", "参数2", "返回", "\r\n", "创建", "(", ")", ","},
            seeds};
}
