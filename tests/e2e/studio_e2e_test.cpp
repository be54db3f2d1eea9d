// The studio as a user starts it: from its run directory on an X display,
// driven by the pointer and the keyboard at the rectangles of its form.
#include "e2e/desktop.h"
#include "e2e/studio_mirror.h"

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
namespace ui = platform::ui;

class StudioEndToEnd : public ::testing::Test {
  protected:
    void SetUp() override {
        studio = std::make_unique<e2e::Program>(display, run.path() / "QUILKIT4", run.path());
        main = std::make_unique<e2e::Window>(
            e2e::Window::find(display, *studio, "Quilmere游戏引擎"));
    }
    void shot(const std::string& name) {
        if (const char* folder = std::getenv("QUILKIT_E2E_SHOTS"))
            main->picture().savePng(fs::path(folder) / (name + ".png"));
    }
    std::vector<fs::path> picturesInRun() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(run.path()))
            if (entry.path().extension() == ".png")
                found.push_back(entry.path());
        return found;
    }

    e2e::Display display;
    e2e::RunDirectory run;
    std::unique_ptr<e2e::Program> studio;
    std::unique_ptr<e2e::Window> main;
    e2e::StudioMirror mirror;
};

TEST_F(StudioEndToEnd, OpensCentredAtItsSizeAndDropsTheQuickCommandList) {
    const ui::Rect placed = main->geometry();
    EXPECT_EQ(placed.width, 1000);
    EXPECT_EQ(placed.height, 550);
    EXPECT_EQ(placed.left, (1280 - 1000) / 2);
    EXPECT_EQ(placed.top, (800 - 550) / 2);

    const ui::Rect list = mirror.window.列表框1.rectInWindow();
    e2e::settle(0.5);
    const e2e::Picture before = main->picture();
    main->click(mirror.window.标签3.rectInWindow());
    e2e::settle();
    shot("quick-list");
    const e2e::Picture after = main->picture();
    int changed = 0;
    for (int y = list.top; y < list.top + list.height; ++y)
        for (int x = list.left; x < list.left + list.width; ++x)
            changed += before.at(x, y) != after.at(x, y);
    EXPECT_GT(changed, list.width * list.height / 10) << "the list shows over the panel";
}

} // namespace
