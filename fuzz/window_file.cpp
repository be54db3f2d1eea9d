// The window data file: loaded into the studio's state, written again and
// loaded once more, as opening and saving a project do.
#include "driver.h"
#include "scratch.h"

#include "platform/headless/headless.h"
#include "project/scene_objects.h"
#include "project/studio.h"
#include "project/window_file.h"

#include <cstdlib>
#include <memory>

namespace {

struct StudioOnHeadless {
    platform::headless::HeadlessBackend ui;
    platform::ui::Application app{ui};
    project::StudioState state;
    project::MainWindow window{app};
    project::Studio studio{app, state, window, {}};
};

void run(std::string_view bytes) {
    auto studio = std::make_unique<StudioOnHeadless>();
    project::bindWindowFileOperations(studio->studio);
    const std::string path = fuzz::inScratch("窗口");
    base::writeScratchFile(path, bytes);
    project::loadWindowFile(studio->studio, path, false);
    const std::string saved = project::serializeCurrentWindow(studio->state);
    base::writeScratchFile(path, saved);
    // As opening a project does, the lists start empty.
    studio->state.subWindowNames.clear();
    studio->state.resourcePaths.clear();
    studio->state.refusedListRecords.clear();
    project::loadWindowFile(studio->studio, path, false);
    // What was written and read back is written again byte for byte.
    if (project::serializeCurrentWindow(studio->state) != saved)
        std::abort();
}

// A window as the studio writes it: a text, an edit box, an extension object,
// sub-windows, resources and three scripts.
std::string sampleWindow() {
    StudioOnHeadless s;
    project::StudioState& state = s.state;
    state.windowSettings = {"游戏", "标题", 300, 400};
    project::addTextObject(state, "你好", 255, "微软雅黑", 9, 10, 20);
    project::addEditBoxObject(state, "输入", 0, "宋体", 12, 30, 40);
    project::addTextObject(state, "走.pack", 0, "微软雅黑", 9, 50, 60);
    state.sceneObjects.back().imagePath = "拓展";
    state.sceneObjects.back().fontOrCommand = "创建动画";
    state.sceneObjects.back().extraParam = "2";
    state.subWindowNames = {"关卡", "商店"};
    state.resourcePaths = {"lib/a.bmp"};
    state.windowSections = {"", "\r\n调试输出(“开始”)\r\n",
                            "\r\n判断(取参数()＝“按下精灵1”)\r\n则\r\n结束判断\r\n", "\r\n"};
    return project::serializeCurrentWindow(state);
}

} // namespace

fuzz::Harness fuzz::harness() {
    return {"window_file", run, [] { fuzz::enterScratchFolder("window_file"); },
            {".子程序", "[r-o=o-m]", "属性", "窗口", "资源", "精灵", "文本", "按钮", "编辑框", "拓展",
             "\r\n", "|", ",", "创建动画", "创建进度条", "-16777216"},
            {sampleWindow()}};
}
