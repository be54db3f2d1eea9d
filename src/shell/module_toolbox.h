// The toolbox's module buttons: one per file "创建<caption>" in
// "<run dir>/模块", stacked under the built-in tools inside the frame 外形框3.
#pragma once

#include <string>
#include <vector>

namespace shell {

struct ModuleButtonPlan {
    std::string caption;     // the file name with its first "创建" removed
    int top = 0;             // in the toolbox
    bool smallFont = false;  // 宋体 9: captions of 6 bytes or more
    bool fitCaption = false; // captions of 6 bytes or more also break over two lines
};

struct ModuleToolboxPlan {
    int frameHeight = 0; // of 外形框3
    std::vector<ModuleButtonPlan> buttons;
};

// The module file names of "<run dir>/模块" that start with "创建", files only,
// in name order; a missing folder gives none.
std::vector<std::string> moduleFileNames();

// Where the buttons go: the frame starts 173 high and grows by the template
// button's height and 8 for each button; each button sits 32 above the
// frame's new bottom.
ModuleToolboxPlan planModuleToolbox(const std::vector<std::string>& fileNames, int frameTop,
                                    int buttonHeight);

} // namespace shell
