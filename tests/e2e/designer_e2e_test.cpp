// The designer's editor windows in the real studio on an X display, driven
// by the pointer and the keyboard: a text's caption, size and font, a
// sprite's picture and key colour, the game's title, name and size; the
// project saved, opened again and built for PC, and the built game shows
// what was edited.
#include "e2e/desktop.h"
#include "e2e/studio_mirror.h"

#include "base/encoding.h"
#include "designer/font_window.h"
#include "designer/game_settings_window.h"
#include "designer/image_picker_window.h"
#include "designer/sprite_window.h"
#include "project/window_file.h"
#include "shell/start_page.h"

#include "picture_files.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

namespace fs = std::filesystem;
namespace ui = platform::ui;

std::string readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
void writeBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}
bool holds(const fs::path& file, const std::string& text) {
    return readBytes(file).find(text) != std::string::npos;
}

constexpr std::uint32_t green = 0x20C040, magenta = 0xFF00FF, white = 0xFFFFFF;

// The least column and the least row that hold the colour in `area` (the
// corner of a picture even where a selection handle covers it).
std::optional<ui::Point> topLeftOf(const e2e::Picture& picture, std::uint32_t rgb, ui::Rect area) {
    int left = INT32_MAX, top = INT32_MAX;
    for (int y = std::max(area.top, 0); y < std::min(area.top + area.height, picture.height); ++y)
        for (int x = std::max(area.left, 0); x < std::min(area.left + area.width, picture.width); ++x)
            if ((picture.at(x, y) & 0xFFFFFF) == rgb) {
                left = std::min(left, x);
                top = std::min(top, y);
            }
    if (top == INT32_MAX)
        return std::nullopt;
    return ui::Point{left, top};
}

// The smallest rectangle holding every white pixel of `area`; empty when none.
ui::Rect whiteBounds(const e2e::Picture& picture, ui::Rect area) {
    int left = INT32_MAX, top = INT32_MAX, right = -1, bottom = -1;
    for (int y = std::max(area.top, 0); y < std::min(area.top + area.height, picture.height); ++y)
        for (int x = std::max(area.left, 0); x < std::min(area.left + area.width, picture.width); ++x)
            if ((picture.at(x, y) & 0xFFFFFF) == white) {
                left = std::min(left, x);
                top = std::min(top, y);
                right = std::max(right, x);
                bottom = std::max(bottom, y);
            }
    if (right < 0)
        return {};
    return {left, top, right - left + 1, bottom - top + 1};
}

class DesignerEndToEnd : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::create_directories(run.path() / "game");
        project = run.path() / "game" / "demo.txt";
        writeBytes(project, std::string(project::blankProjectText));
        // A sprite picture: green with a magenta square, the key colour to be.
        testpictures::Pixels hero{40, 40, std::vector<std::uint32_t>(40 * 40, 0xFF000000u | green)};
        for (int y = 10; y < 30; ++y)
            for (int x = 10; x < 30; ++x)
                hero.argb[y * 40 + x] = 0xFF000000u | magenta;
        ASSERT_TRUE(testpictures::writePicture((run.path() / "lib" / "hero.png").string(), hero, "png"));
        const std::string path = base::systemPathFromNative(project.string());
        writeBytes(run.path() / "notes.i", path + "fas[]wfd");

        studio = std::make_unique<e2e::Program>(display, run.path() / "QUILKIT4", run.path());
        main = std::make_unique<e2e::Window>(
            e2e::Window::find(display, *studio, "Quilmere游戏引擎"));
        e2e::settle(0.5);
        const ui::Rect recent = mirror.window.列表框7.rectInWindow();
        main->doubleClickAt(recent.left + 30, recent.top + 8);
        mirror.window.列表框7.setItems({path});
        mirror.window.列表框7.setCurrentIndex(0);
        shell::openRecentProject(mirror.studio);
        e2e::settle(0.8);
    }

    // A point of the design canvas in the main window.
    ui::Point onCanvas(int x, int y) const {
        const ui::Rect canvas = mirror.window.图片框4.rectInWindow();
        return {canvas.left + x, canvas.top + y};
    }
    void clickCanvas(int x, int y) const {
        const ui::Point p = onCanvas(x, y);
        main->clickAt(p.x, p.y);
        e2e::settle(0.4);
    }
    void click(const ui::Control& control) const {
        main->click(control.rectInWindow());
        e2e::settle(0.4);
    }
    // The window that opened last besides those known.
    e2e::Window newWindow(const std::vector<std::uint64_t>& known) const {
        std::optional<e2e::Window> found;
        e2e::waitUntil(
            [&] {
                for (const e2e::Window& w : e2e::Window::all(display, *studio))
                    if (std::find(known.begin(), known.end(), w.id()) == known.end())
                        found = w;
                return found.has_value();
            },
            10);
        if (!found)
            throw std::runtime_error("no window opened");
        e2e::settle(0.3);
        return *found;
    }
    std::vector<std::uint64_t> openWindows() const {
        std::vector<std::uint64_t> ids;
        for (const e2e::Window& w : e2e::Window::all(display, *studio))
            ids.push_back(w.id());
        return ids;
    }
    // Replaces the text of a box of `window` as a user does.
    // Typed twice: a window that has just opened may miss the first keys,
    // and typing the same text over a selection again changes nothing.
    static void retype(const e2e::Window& window, const ui::Control& box, const std::string& text) {
        for (int round = 0; round < 2; ++round) {
            window.click(box.rectInWindow());
            e2e::settle(0.3);
            window.key("ctrl+a");
            window.type(text);
            e2e::settle(0.3);
        }
    }

    e2e::Display display;
    e2e::RunDirectory run;
    e2e::StudioMirror mirror;
    fs::path project;
    std::unique_ptr<e2e::Program> studio;
    std::unique_ptr<e2e::Window> main;
};

TEST_F(DesignerEndToEnd, EditsInTheEditorWindowsReachTheBuiltGame) {
    const project::MainWindow& w = mirror.window;

    // A text, edited in the font window.
    clickCanvas(30, 40);
    click(w.标签9);
    e2e::settle(0.3);
    clickCanvas(40, 47);
    {
        const auto known = openWindows();
        main->doubleClick(w.编辑框4.rectInWindow());
        const e2e::Window fonts = newWindow(known);
        designer::FontWindow form(mirror.app);
        retype(fonts, form.编辑框2, "你好世界");
        retype(fonts, form.编辑框1, "14");
        fonts.click(form.字体列表框1.rectInWindow());
        e2e::settle(0.3);
        fonts.key("Down");
        fonts.key("Return");
        e2e::settle(0.2);
        e2e::keepShot(fonts, "font-window");
        fonts.click(form.标签4.rectInWindow());
        e2e::settle(0.3);
    }

    // A sprite, given a library picture and its key colour.
    clickCanvas(100, 120);
    click(w.标签8);
    e2e::settle(0.3);
    clickCanvas(120, 140);
    {
        const auto known = openWindows();
        main->doubleClick(w.编辑框4.rectInWindow());
        const e2e::Window picker = newWindow(known);
        designer::ImagePickerWindow form(mirror.app);
        const ui::Rect list = form.列表框1.rectInWindow();
        picker.clickAt(list.left + 20, list.top + 8); // hero.png comes first
        e2e::settle(0.3);
        e2e::keepShot(picker, "picture-picker");
        picker.doubleClickAt(list.left + 20, list.top + 8);
        e2e::settle(0.5);
    }
    {
        const auto known = openWindows();
        click(w.编辑框8);
        const e2e::Window sprite = newWindow(known);
        designer::SpriteWindow form(mirror.app);
        const auto beforeColours = openWindows();
        sprite.click(form.颜色选择器1.rectInWindow());
        const e2e::Window colours = newWindow(beforeColours);
        // The colour dialog's own basic colours hold pure magenta: click it.
        const e2e::Picture shown = colours.picture();
        std::optional<ui::Point> cell;
        for (int y = 0; y < shown.height && !cell; ++y)
            for (int x = 0; x < shown.width && !cell; ++x)
                if ((shown.at(x, y) & 0xFFFFFF) == magenta)
                    cell = ui::Point{x + 4, y + 4};
        ASSERT_TRUE(cell) << "no magenta in the colour dialog";
        colours.clickAt(cell->x, cell->y);
        e2e::settle(0.2);
        colours.key("Return");
        e2e::settle(0.4);
        e2e::keepShot(sprite, "sprite-window");
        sprite.click(form.按钮1.rectInWindow());
        e2e::settle(0.4);
    }
    e2e::keepShot(*main, "designed");
    // The canvas shows the text as the game will: the box raised to a line
    // of its font, its frame under the caption.
    const e2e::Picture designed = main->picture();

    // The game settings.
    {
        const auto known = openWindows();
        click(w.设置);
        const e2e::Window settings = newWindow(known);
        e2e::settle(1.0);
        designer::GameSettingsWindow form(mirror.app);
        retype(settings, form.编辑框1, "我的游戏");
        retype(settings, form.编辑框3, "400");
        retype(settings, form.编辑框2, "320");
        retype(settings, form.编辑框4, "游戏名");
        e2e::keepShot(settings, "game-settings");
        settings.click(form.标签5.rectInWindow());
        e2e::settle(0.4);
    }

    // Saved: the project file holds every edit.
    click(w.标签76);
    // An earlier save already holds the caption: wait for the settings too.
    ASSERT_TRUE(e2e::waitForText(project, "你好世界", 20));
    ASSERT_TRUE(e2e::waitForText(project, "我的游戏", 20));
    const std::string saved = readBytes(project);
    EXPECT_NE(saved.find("我的游戏"), std::string::npos);
    EXPECT_NE(saved.find("游戏名"), std::string::npos);
    EXPECT_NE(saved.find("hero.bmp"), std::string::npos);
    EXPECT_NE(saved.find("16711935"), std::string::npos) << "the key colour, magenta";

    // Opened again and built for PC into a folder of our own.
    {
        const auto known = openWindows();
        click(w.标签72);
        const e2e::Window open = newWindow(known);
        open.type(project.string());
        open.key("Return");
        e2e::settle(1);
    }
    const fs::path folder = run.path() / "built";
    fs::create_directories(folder);
    {
        const auto known = openWindows();
        click(w.标签74);
        const e2e::Window chooser = newWindow(known);
        const auto beforeFolders = openWindows();
        chooser.clickAt(24 + 40, 56 + 32); // PC
        const e2e::Window folders = newWindow(beforeFolders);
        folders.type(folder.string());
        folders.key("Return");
        e2e::settle(0.5);
        // Return may only have gone into the folder typed: then choose it.
        const auto open = openWindows();
        if (std::find(open.begin(), open.end(), folders.id()) != open.end())
            folders.key("Return");
    }
    ASSERT_TRUE(e2e::waitForFile(folder / "GAME.exe", 20));
    const fs::path dataFile = folder / fs::path(u8"数据.date");
    ASSERT_TRUE(e2e::waitForText(dataFile, "你好世界", 20));
    const std::string data = readBytes(dataFile);
    EXPECT_NE(data.find("创建引擎(“我的游戏”,320,400)"), std::string::npos) << data;
    EXPECT_TRUE(fs::exists(folder / "hero.bmp"));

    // The game shows the caption and the sprite with its key colour left out.
    e2e::settle(1);
    e2e::Program game(display, folder / "GAME.exe", folder);
    const e2e::Window shownGame = e2e::Window::find(display, game, "我的游戏");
    e2e::settle(1.5);
    e2e::keepShot(shownGame, "game");
    const e2e::Picture picture = shownGame.picture();
    EXPECT_EQ(picture.width, 400);
    EXPECT_GT(picture.count(white, {30, 40, 80, 24}), 10) << "the caption";
    EXPECT_GT(picture.count(green, {100, 120, 40, 40}), 600) << "the sprite's picture";
    EXPECT_EQ(picture.count(magenta, {100, 120, 40, 40}), 0) << "its key colour";

    // The caption's topmost, leftmost, lowest and rightmost pixels lie where
    // they lie in the game, measured from the sprite's top-left corner (the
    // canvas may have been panned).
    const std::optional<ui::Point> spriteInGame =
        topLeftOf(picture, green, {0, 0, picture.width, picture.height});
    const std::optional<ui::Point> spriteOnCanvas =
        topLeftOf(designed, green, w.图片框2.rectInWindow());
    ASSERT_TRUE(spriteInGame && spriteOnCanvas);
    const ui::Rect captionInGame = whiteBounds(picture, {0, 0, picture.width, picture.height});
    ASSERT_GT(captionInGame.width, 0);
    const int dx = spriteOnCanvas->x - spriteInGame->x;
    const int dy = spriteOnCanvas->y - spriteInGame->y;
    const ui::Rect captionOnCanvas =
        whiteBounds(designed, {captionInGame.left + dx - 20, captionInGame.top + dy - 20,
                               captionInGame.width + 40, captionInGame.height + 40});
    EXPECT_EQ(captionOnCanvas.left - dx, captionInGame.left);
    EXPECT_EQ(captionOnCanvas.top - dy, captionInGame.top);
    EXPECT_EQ(captionOnCanvas.width, captionInGame.width);
    EXPECT_EQ(captionOnCanvas.height, captionInGame.height);
}

} // namespace
