// One tick of the design canvas for a window of 300 objects in the studio's
// main window with a 640 x 480 viewport, as the redraw timer runs it (the
// picture of the previous tick shown, the part in view drawn), as
// milliseconds and as a share of the 30 ms period of the timer: headless,
// and on the Qt backend with the canvas widget painted. Beside it, in the
// same run and round by round in turn, the whole 2000 x 2000 back buffer
// drawn and shown, the way every tick went before. Then one 8000 x 8000 text
// box, beside the same box drawn whole, the way a box was drawn before it
// was cut to the canvas. Run after installing the run directory (its
// background picture and initial image are used).
#include "../bench_timing.h"
#include "designer/canvas_render.h"
#include "platform/gfx/screen.h"
#include "platform/gfx/surface.h"
#include "platform/gfx/text_runtime.h"
#include "platform/headless/headless.h"
#include "platform/qt/qt_backend.h"
#include "project/scene_objects.h"
#include "project/studio_state.h"
#include "shell/main_window_shell.h"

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

class QWidget;
void paintWidgetNow(QWidget* widget); // qt_paint.cpp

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
    std::printf("%-44s %8.2f ms  %6.1f%% of the period\n", what, ms, 100 * ms / periodMs);
}

// The studio's main window on a backend, laid out with a 640 x 480 viewport,
// its canvas screen showing on 图片框4 and the 300 objects placed.
struct StudioCanvas {
    explicit StudioCanvas(platform::ui::Backend& backend) : app(backend) {
        useCanvas(state);
        state.canvasScreen->setPresenter([this](const platform::gfx::FrameView& f) {
            window.图片框4.showFrame(
                platform::ui::PixelFrame{f.width, f.height, f.stride, f.pixels, f.owner});
        });
        fillWindow(state);
        window.resize(1400, 900);
        window.图片框14.resize(640, 480);
        shell::layoutMainWindow(studio, 1400, 900);
        window.open();
        designer::renderDesignCanvas(studio); // sizes and pictures settle
    }
    platform::ui::Application app;
    StudioState state;
    project::MainWindow window{app};
    project::Studio studio{app, state, window, {}};
};

// Ticks of four kinds, round by round in turn: the studio's tick as it is
// with nothing changed and with one object moved every tick, and the whole
// canvas drawn and shown as before, each headless and each then painted by
// Qt; medians.
void studioTicks(platform::qt::QtBackend& qt) {
    platform::headless::HeadlessBackend headless;
    StudioCanvas onHeadless(headless);
    StudioCanvas onQt(qt);
    QWidget* canvasWidget = qt.widgetOf(onQt.window.图片框4);
    const designer::CanvasPart view = designer::visibleCanvasPart(onQt.window);
    std::printf("viewport: %d x %d of the canvas in view\n", view.width, view.height);
    int moves = 0;
    auto moved = [&moves](StudioCanvas& canvas) {
        SceneObject& object = canvas.state.sceneObjects[3];
        object.x = 100 + moves++ % 200;
    };
    auto whole = [](StudioCanvas& canvas) {
        designer::renderDesignCanvas(canvas.state, 7);
        canvas.state.canvasScreen->present(2000, 2000);
    };
    auto paint = [canvasWidget] { paintWidgetNow(canvasWidget); };
    std::vector<std::function<void()>> kinds = {
        [&] { designer::canvasRedrawTick(onHeadless.studio); },
        [&] {
            moved(onHeadless);
            designer::canvasRedrawTick(onHeadless.studio);
        },
        [&] { whole(onHeadless); },
        [&] {
            designer::canvasRedrawTick(onQt.studio);
            paint();
        },
        [&] {
            moved(onQt);
            designer::canvasRedrawTick(onQt.studio);
            paint();
        },
        [&] {
            whole(onQt);
            paint();
        },
    };

    std::vector<std::vector<double>> times(kinds.size());
    for (auto& kind : kinds)
        kind();
    constexpr int rounds = 15, perRound = 4;
    for (int round = 0; round < rounds; ++round)
        for (std::size_t k = 0; k < kinds.size(); ++k)
            for (int i = 0; i < perRound; ++i)
                times[k].push_back(timeTick(kinds[k]));
    std::printf("design canvas tick (median of the runs), 30 ms period\n");
    report("300 objects, headless, nothing changed", median(times[0]));
    report("300 objects, headless, one moved each tick", median(times[1]));
    report("  the whole canvas drawn and shown, as before", median(times[2]));
    std::printf("  before / now, one moved: %.1f\n", median(times[2]) / median(times[1]));
    report("300 objects, Qt painted, nothing changed", median(times[3]));
    report("300 objects, Qt painted, one moved each tick", median(times[4]));
    report("  the whole canvas drawn and shown, as before", median(times[5]));
    std::printf("  before / now, one moved: %.1f\n", median(times[5]) / median(times[4]));
}

} // namespace

// An argument names another installed run directory to take them from.
int main(int argc, char** argv) {
    // The Qt backend first: it makes the application that text needs too.
    platform::qt::QtBackend qt(argc, argv);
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

    studioTicks(qt);

    StudioState big;
    useCanvas(big);
    project::addTextObject(big, "一个很大的文字框", 0xFFFFFF, "微软雅黑", 9, 0, 0);
    big.sceneObjects[0].width = big.sceneObjects[0].height = 8000;
    std::vector<double> cut, whole;
    for (int i = 0; i < ticks / 4; ++i) {
        cut.push_back(timeTick([&big] { designer::renderDesignCanvas(big, 1); }));
        whole.push_back(timeTick([&big] { drawBoxWhole(big, big.sceneObjects[0]); }));
    }

    report("one 8000 x 8000 text box", median(cut));
    report("the same box drawn whole", median(whole));
    std::printf("whole / cut: %.1f\n", median(whole) / median(cut));
    base::deleteFolder(run);
    return 0;
}
