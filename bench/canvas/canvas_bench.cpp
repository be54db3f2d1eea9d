// One tick of the design canvas (the background and every object drawn into
// the 2000 x 2000 back buffer) for a window of 300 objects and for one
// 8000 x 8000 text box, as milliseconds and as a share of the 30 ms period
// of the redraw timer. The big box is also drawn whole, the way a box was
// drawn before it was cut to the canvas, interleaved with ours in the same
// run, and the ratio of the two. Run after installing the run directory
// (its background picture and initial image are used).
#include "../bench_timing.h"
#include "designer/canvas_render.h"
#include "platform/gfx/screen.h"
#include "platform/gfx/surface.h"
#include "platform/gfx/text_runtime.h"
#include "project/scene_objects.h"
#include "project/studio_state.h"

#include "base/files.h"

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using platform::gfx::Surface;
using project::SceneObject;
using project::StudioState;

constexpr double periodMs = 30;
constexpr int ticks = 40;

using bench::median;
using bench::nowMs;

void useCanvas(StudioState& state) {
    state.canvasScreen = std::make_shared<platform::gfx::Screen>(2000, 2000);
    state.drawSurface = std::make_shared<Surface>();
}

// 100 sprites, 100 texts, 50 buttons and 50 edit boxes spread over a game
// window of 640 x 480, one of them selected.
void fillWindow(StudioState& state) {
    unsigned seed = 2024;
    auto next = [&seed](unsigned span) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 8) % span);
    };
    for (int i = 0; i < 100; ++i)
        project::addSpriteObject(state, "初始图片.png", next(600), next(440));
    for (int i = 0; i < 100; ++i)
        project::addTextObject(state, "标签文字", 0xFFFFFF, "微软雅黑", 9, next(600), next(460));
    for (int i = 0; i < 50; ++i) {
        project::addSpriteObject(state, "初始图片.png", next(600), next(440));
        project::setObjectTextStyle(state, static_cast<int>(state.sceneObjects.size()), "按钮", 0,
                                    "微软雅黑", 9);
    }
    for (int i = 0; i < 50; ++i)
        project::addEditBoxObject(state, "编辑框", 0xFFFFFF, "微软雅黑", 9, next(600), next(460));
}

// The big box as it was drawn before: a surface of its whole size, its
// caption and frame, then put onto the canvas.
void drawBoxWhole(StudioState& state, const SceneObject& box) {
    Surface& back = state.canvasScreen->backBuffer();
    back.fill(0);
    Surface surface;
    surface.fill(0xFF000000u);
    surface.makeOffscreen(box.width, box.height);
    surface.setFont(box.fontOrCommand, 5, 16);
    surface.drawText(box.text, 0, 0, 0xFFFFFFFFu);
    const int w = box.width, h = box.height;
    surface.drawRectangle(1, 1, w + 1, 1, designer::frameColour);
    surface.drawRectangle(1, 1, 1, h + 1, designer::frameColour);
    surface.drawRectangle(1, h - 1, w, h - 1, designer::frameColour);
    surface.drawRectangle(w - 1, 1, w - 1, h, designer::frameColour);
    surface.clearColourKey();
    back.draw(surface, box.x, box.y);
}

double timeTick(const std::function<void()>& tick) {
    const double start = nowMs();
    tick();
    return nowMs() - start;
}

void report(const char* what, double ms) {
    std::printf("%-34s %8.2f ms  %6.1f%% of the period\n", what, ms, 100 * ms / periodMs);
}

} // namespace

// An argument names another installed run directory to take them from.
int main(int argc, char** argv) {
    platform::gfx::ensureTextRuntime();
    // A scratch run directory in the system's temporary folder.
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : P_tmpdir) + "/canvas-bench-XXXXXX";
    std::vector<char> folderBytes(pattern.begin(), pattern.end());
    folderBytes.push_back('\0');
    char* folder = folderBytes.data();
    if (mkdtemp(folder) == nullptr)
        return 1;
    const std::string run = base::systemPathFromNative(folder);
    base::setRunDirectory(run);
    base::createFolder(base::joinPath(run, "lib"));
    const std::string installed = base::systemPathFromNative(argc > 1 ? argv[1] : QUILKIT_RUN_DIR);
    for (const char* name : {"操作编辑.bmp", "lib/初始图片.png"})
        base::copyFile(base::joinPath(installed, name), base::joinPath(run, name));

    StudioState many;
    useCanvas(many);
    fillWindow(many);
    designer::renderDesignCanvas(many, 7); // sizes and pictures settle
    std::vector<double> manyTicks;
    for (int i = 0; i < ticks; ++i)
        manyTicks.push_back(timeTick([&many] { designer::renderDesignCanvas(many, 7); }));

    StudioState big;
    useCanvas(big);
    project::addTextObject(big, "一个很大的文字框", 0xFFFFFF, "微软雅黑", 9, 0, 0);
    big.sceneObjects[0].width = big.sceneObjects[0].height = 8000;
    std::vector<double> cut, whole;
    for (int i = 0; i < ticks / 4; ++i) {
        cut.push_back(timeTick([&big] { designer::renderDesignCanvas(big, 1); }));
        whole.push_back(timeTick([&big] { drawBoxWhole(big, big.sceneObjects[0]); }));
    }

    std::printf("design canvas tick (median of the runs), 30 ms period\n");
    report("300 objects", median(manyTicks));
    report("one 8000 x 8000 text box", median(cut));
    report("the same box drawn whole", median(whole));
    std::printf("whole / cut: %.1f\n", median(whole) / median(cut));
    base::deleteFolder(run);
    return 0;
}
