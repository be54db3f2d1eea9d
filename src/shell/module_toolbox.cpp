#include "shell/module_toolbox.h"

#include "base/files.h"
#include "base/text.h"

namespace shell {

namespace {
constexpr std::string_view modulePrefix = "创建";
}

std::vector<std::string> moduleFileNames() {
    std::vector<std::string> names;
    for (const base::FolderEntry& entry :
         base::listFolder(base::joinPath(base::runDirectory(), "模块")))
        if (!entry.isFolder && entry.name.starts_with(modulePrefix))
            names.push_back(entry.name);
    return names;
}

ModuleToolboxPlan planModuleToolbox(const std::vector<std::string>& fileNames, int frameTop,
                                    int buttonHeight) {
    ModuleToolboxPlan plan;
    plan.frameHeight = 173;
    for (const std::string& name : fileNames) {
        ModuleButtonPlan button;
        std::size_t at = base::findText(name, modulePrefix);
        button.caption = name;
        if (at != std::string::npos)
            button.caption.erase(at, modulePrefix.size());
        plan.frameHeight += buttonHeight + 8;
        button.top = plan.frameHeight - 32 - frameTop;
        // Three characters at 宋体 9 are already wider than the button.
        button.fitCaption = button.caption.size() >= 6;
        button.smallFont = button.caption.size() >= 6;
        plan.buttons.push_back(std::move(button));
    }
    return plan;
}

} // namespace shell
