#include "shell/module_toolbox.h"

#include "project/scratch_run_directory.h"

namespace {

using namespace shell;
using ModuleToolbox = ScratchRunDirectory;

TEST_F(ModuleToolbox, FindsOnlyCreationFilesOfTheModuleFolder) {
    EXPECT_TRUE(moduleFileNames().empty()); // no folder at all
    base::createFolder(inRun("模块/创建文件夹"));
    write(inRun("模块/创建进度条"), "");
    write(inRun("模块/创建动画"), "");
    write(inRun("模块/说明.txt"), "");
    // The folder drops out although its name starts with 创建, and so does the file without that
    // prefix. 创建动画 comes first although 创建进度条 was written before it.
    EXPECT_EQ(moduleFileNames(), (std::vector<std::string>{"创建动画", "创建进度条"}));
}

TEST(ModuleToolboxPlan, StacksButtonsAndPicksFontsByCaptionBytes) {
    ModuleToolboxPlan plan =
        planModuleToolbox({"创建动画", "创建进度条", "创建创建X", "创建天气效果"}, 0, 25);
    EXPECT_EQ(plan.frameHeight, 173 + 4 * 33);
    ASSERT_EQ(plan.buttons.size(), 4u);
    struct Expected {
        const char* caption;
        int top;
        bool smallFont;
        bool fit;
    } expected[] = {
        {"动画", 174, false, false},
        {"进度条", 207, true, true},
        {"创建X", 240, false, false}, // only the first "创建" goes
        {"天气效果", 273, true, true},
    };
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(plan.buttons[i].caption, expected[i].caption);
        EXPECT_EQ(plan.buttons[i].top, expected[i].top) << i;
        EXPECT_EQ(plan.buttons[i].smallFont, expected[i].smallFont) << i;
        EXPECT_EQ(plan.buttons[i].fitCaption, expected[i].fit) << i;
    }
    EXPECT_EQ(planModuleToolbox({}, 0, 25).frameHeight, 173);
}

} // namespace
