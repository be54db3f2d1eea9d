// A project designed with the studio's own operations and saved by its
// serializer is exported as web pages with the installed command templates;
// headless Chromium loads main.html and its screenshot shows what the page's
// canvas drew.
#include "build/web_export.h"

#include "base/files.h"
#include "base/text.h"
#include "build/solid_bmp.h"
#include "platform/headless/headless.h"
#include "platform/image/image.h"
#include "player/game/program_runner.h"
#include "project/open_save.h"
#include "project/scene_objects.h"
#include "project/scratch_run_directory.h"
#include "project/window_file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <unistd.h>

namespace {

struct Pixel {
    int red = 0;
    int green = 0;
    int blue = 0;
    bool operator==(const Pixel&) const = default;
    friend void PrintTo(const Pixel& p, std::ostream* os) {
        *os << "rgb(" << p.red << "," << p.green << "," << p.blue << ")";
    }
};

// The pixels of a 24- or 32-bit BMP, top row first.
class Picture {
  public:
    explicit Picture(const std::string& bmp) : bytes_(bmp) {
        if (bytes_.size() < 54 || bytes_[0] != 'B')
            return;
        offset_ = field(10);
        width_ = field(18);
        height_ = field(22);
        bits_ = field(28) & 0xFFFF;
    }
    int width() const { return width_; }
    int height() const { return height_ < 0 ? -height_ : height_; }
    Pixel at(int x, int y) const {
        const int bytesPerPixel = bits_ / 8;
        const int row = (width_ * bytesPerPixel + 3) / 4 * 4;
        const int line = height_ > 0 ? height_ - 1 - y : y;
        const std::size_t p = static_cast<std::size_t>(offset_ + line * row + x * bytesPerPixel);
        if (bytesPerPixel < 3 || p + 2 >= bytes_.size())
            return {-1, -1, -1};
        const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes_[i]); };
        return {byte(p + 2), byte(p + 1), byte(p)};
    }

  private:
    int field(std::size_t at) const {
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < 4; ++i)
            value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes_[at + i]))
                     << (8 * i);
        return static_cast<int>(value);
    }
    std::string bytes_;
    int offset_ = 0, width_ = 0, height_ = 0, bits_ = 0;
};

std::string chromiumProgram() {
    const char* path = std::getenv("PATH");
    for (const std::string& folder : base::splitText(path ? path : "", ":")) {
        for (const char* name : {"chromium", "chromium-browser"}) {
            const std::filesystem::path candidate = std::filesystem::path(folder) / name;
            if (!folder.empty() && ::access(candidate.c_str(), X_OK) == 0)
                return candidate.string();
        }
    }
    return {};
}

class WebExportEndToEnd : public ScratchRunDirectory {
  protected:
    void SetUp() override {
        ScratchRunDirectory::SetUp();
        window.open();
        project::bindWindowFileOperations(studio);
        // The installed templates, as the studio finds them in its run directory.
        std::filesystem::copy(std::filesystem::path(QUILKIT_TEST_SOURCE_DIR) / "assets/run/js",
                              native_ / "js");
    }
    void name(std::string objectName) { state.sceneObjects.back().name = std::move(objectName); }

    platform::headless::HeadlessBackend ui;
    platform::ui::Application app{ui};
    project::StudioState state;
    project::MainWindow window{app};
    project::Studio studio{app, state, window, {}};
};

TEST_F(WebExportEndToEnd, ChromiumDrawsTheExportedObjectsOnTheCanvas) {
    const std::string chromium = chromiumProgram();
    ASSERT_FALSE(chromium.empty()) << "chromium is not installed (scripts/deps.sh)";
    for (const char* folder : {"lib", "作品", "web"})
        base::createFolder(inRun(folder));
    write(inRun("lib/红块.bmp"), solidBmp(30, 40, 255, 0, 0));
    write(inRun("lib/绿_块.bmp"), solidBmp(20, 20, 0, 255, 0));
    write(inRun("lib/按钮.bmp"), solidBmp(50, 24, 0, 0, 255));

    state.projectFilePath = state.currentWindowPath = inRun("作品/游戏.txt");
    state.windowSettings = {"游戏", "网页游戏", 300, 300};
    project::addSpriteObject(state, "红块.bmp", 10, 20);
    name("精灵1");
    project::addSpriteObject(state, "绿_块.bmp", 100, 30);
    name("精灵2");
    project::addSpriteObject(state, "按钮.bmp", 150, 150);
    project::setObjectTextStyle(state, 3, "开始", 16777215, "宋体", 9);
    name("按钮1");
    project::addTextObject(state, "你好", 255, "宋体", 30, 20, 200);
    name("文字1");
    state.sceneObjects.back().width = 120;
    state.sceneObjects.back().height = 50;
    // The start-up script runs in the page through the installed templates
    // and function table: 精灵2 moves right, the text changes colour.
    state.windowSections[1] =
        "移动精灵(精灵2,取精灵左边(精灵1)＋190,30)\r\n置文字颜色(文字1,16711680)";
    ASSERT_TRUE(project::saveCurrentWindow(studio, true));

    const std::string folder = inRun("web");
    build::exportWebFolder(studio, folder);
    ASSERT_TRUE(base::fileExists(base::joinPath(folder, "main.html")));
    ASSERT_TRUE(base::fileExists(base::joinPath(folder, "绿块.png")));

    const std::string native = base::nativePath(folder);
    const std::string shot = native + "/shot.png";
    std::vector<std::string> arguments = {
        "--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
        "--disable-component-update", "--disable-sync",
        "--user-data-dir=" + native_.string() + "/profile", "--window-size=400,400",
        "--hide-scrollbars",
        // The page draws from timers; virtual time lets them run before the shot.
        "--virtual-time-budget=3000", "--screenshot=" + shot, "file://" + native + "/main.html"};
    if (::geteuid() == 0)
        arguments.insert(arguments.begin(), "--no-sandbox");
    player::game::testing::RunningProgram browser(chromium, arguments, native, {});
    ASSERT_EQ(browser.waitFor(120), 0);
    ASSERT_TRUE(base::fileExists(base::systemPathFromNative(shot)));
    const std::string bmpPath = base::joinPath(folder, "shot.bmp");
    ASSERT_TRUE(platform::image::convertToBmp(base::systemPathFromNative(shot), bmpPath));
    const Picture picture(read(bmpPath));
    ASSERT_GE(picture.width(), 320);
    ASSERT_GE(picture.height(), 320);

    // The canvas sits in the body's 8-pixel margin.
    const auto canvas = [&](int x, int y) { return picture.at(8 + x, 8 + y); };
    EXPECT_EQ(canvas(5, 5), (Pixel{0, 0, 0})) << "the canvas is filled black";
    EXPECT_EQ(canvas(25, 40), (Pixel{255, 0, 0})) << "精灵1";
    EXPECT_EQ(canvas(39, 59), (Pixel{255, 0, 0})) << "精灵1's last pixel";
    EXPECT_EQ(canvas(41, 40), (Pixel{0, 0, 0})) << "right of 精灵1";
    EXPECT_EQ(canvas(210, 40), (Pixel{0, 255, 0})) << "精灵2, from its cleaned image name";
    EXPECT_EQ(canvas(110, 40), (Pixel{0, 0, 0})) << "精灵2 moved away by the start-up script";
    EXPECT_EQ(canvas(152, 152), (Pixel{0, 0, 255})) << "按钮1's picture";
    // 文字1 is drawn in blue (16711680 is blue in the studio's colour order).
    int blueTextPixels = 0;
    for (int y = 200; y < 250; ++y)
        for (int x = 20; x < 140; ++x) {
            const Pixel p = canvas(x, y);
            blueTextPixels += p.blue > 128 && p.red < 64 && p.green < 64;
        }
    EXPECT_GT(blueTextPixels, 20) << "文字1";
}

} // namespace
