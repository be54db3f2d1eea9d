#include "designer/toolbar.h"

#include "designer/game_settings_window.h"
#include "designer/panel_common.h"
#include "platform/image/image.h"
#include "project/open_save.h"
#include "project/scene_objects.h"
#include "project/window_list.h"

#include "base/text.h"

namespace designer {

namespace {

using namespace panel;

constexpr int sizeStep = 20;
constexpr int previewCollapsed = 30;
constexpr int previewExpanded = 155;
constexpr int pressShift = 5;
constexpr int pressFeedbackMs = 100;
constexpr int paneTopPressed = 37;
constexpr int paneTopReleased = 32;

std::string_view trimmedBlanks(std::string_view text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

// The two sides of a size box's text, or nothing without a separator.
std::optional<std::pair<std::string, std::string>> sizeSides(std::string_view text);

// The first single-byte `mark` that is not the second byte of a GBK
// character.
std::size_t findGbkChar(std::string_view text, char mark) {
    for (std::size_t at = 0; at < text.size(); ++at) {
        // The second byte of a GBK character can have the value of an ASCII letter, 'x' (0x78)
        // included, so a lead byte skips its partner too. A lead byte at the very end just ends
        // the loop.
        if (base::isGbkLeadByte(static_cast<unsigned char>(text[at]))) {
            ++at;
            continue;
        }
        if (text[at] == mark)
            return at;
    }
    return std::string_view::npos;
}

std::optional<std::pair<std::string, std::string>> sizeSides(std::string_view text) {
    std::vector<std::string> pieces = base::splitText(text, "×");
    if (pieces.size() < 2) {
        const std::size_t x = findGbkChar(text, 'x');
        if (x == std::string_view::npos)
            return std::nullopt;
        pieces = {std::string(text.substr(0, x)), std::string(text.substr(x + 1))};
    }
    return std::pair{pieces[0], pieces[1]};
}

void showGameSize(Studio& studio) {
    MainWindow& w = studio.window;
    const project::WindowSettings& settings = studio.state.windowSettings;
    w.图片框14.resize(settings.width, settings.height);
    w.编辑框15.setText(settings.title);
    w.编辑框14.setText(decimal(settings.height));
    w.编辑框13.setText(decimal(settings.width));
}

void relayout(Studio& studio) {
    studio.operations.layoutMainWindow();
}

// A short dip of the pane under the pointer, as a pressed button shows.
void bindPressFeedback(ui::PictureBox& pane) {
    pane.onLeftPress = [&pane] { pane.setTop(paneTopPressed); };
    pane.onLeftRelease = [&pane] { pane.setTop(paneTopReleased); };
}

} // namespace

// A step of -20 takes a 30 by 10 object to 10 by -10; there is no lower limit.
void growSelectedObject(Studio& studio, int step) {
    editSelected(studio, [step](SceneObject& o) {
        o.width += step;
        o.height += step;
    });
}

void centreSelectedObjectAcross(Studio& studio) {
    const int gameWidth = studio.state.windowSettings.width;
    // In a game 800 wide an object 101 wide gets x = 699 / 2 = 349, and one 901 wide gets -101 / 2
    // = -50.
    editSelected(studio, [gameWidth](SceneObject& o) { o.x = (gameWidth - o.width) / 2; });
}

void centreSelectedObjectDown(Studio& studio) {
    const int gameHeight = studio.state.windowSettings.height;
    editSelected(studio, [gameHeight](SceneObject& o) { o.y = (gameHeight - o.height) / 2; });
}

void sizeSelectedObjectToPicture(Studio& studio, bool width, bool height) {
    editSelected(studio, [width, height](SceneObject& o) {
        const std::optional<platform::image::PictureSize> size =
            platform::image::pictureSize(o.imagePath);
        if (!size)
            return;
        if (width)
            o.width = size->width;
        if (height)
            o.height = size->height;
    });
}

std::optional<int> gameSide(std::string_view text) {
    text = trimmedBlanks(text);
    if (text.empty())
        return std::nullopt;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
        if (value > largestGameSide)
            return std::nullopt;
    }
    if (value < 1)
        return std::nullopt;
    return value;
}

std::string gameSideProblem(std::string_view text) {
    return "游戏窗口的宽度和高度须是 1 到 " + decimal(largestGameSide) + " 的整数：" +
           std::string(trimmedBlanks(text));
}

std::optional<GameSize> parseGameSize(std::string_view text) {
    const auto sides = sizeSides(text);
    if (!sides)
        return std::nullopt;
    const std::optional<int> width = gameSide(sides->first);
    const std::optional<int> height = gameSide(sides->second);
    if (!width || !height)
        return std::nullopt;
    return GameSize{*width, *height};
}

void applyGameSizeBox(Studio& studio) {
    ui::ComboBox& box = studio.window.组合框1;
    const auto sides = sizeSides(box.text());
    // Half typed (no separator yet, or a side still empty): nothing to do.
    if (!sides || trimmedBlanks(sides->first).empty() || trimmedBlanks(sides->second).empty())
        return;
    project::WindowSettings& settings = studio.state.windowSettings;
    const std::optional<GameSize> size = parseGameSize(box.text());
    if (!size) {
        const std::string& wrong = gameSide(sides->first) ? sides->second : sides->first;
        box.setText(decimal(settings.width) + "×" + decimal(settings.height));
        project::showStudioMessage(studio, gameSideProblem(wrong));
        return;
    }
    settings.height = size->height;
    settings.width = size->width;
    showGameSize(studio);
}

void openGameSettings(Studio& studio) {
    MainWindow& w = studio.window;
    w.时钟1.setPeriod(0);
    // The settings belong to the main window: it is staged and loaded first.
    // When nothing could be staged (no project file was chosen) the window
    // being edited stays as it is, since loading would drop its objects.
    if (!project::saveCurrentWindow(studio, false)) {
        w.时钟1.setPeriod(30);
        return;
    }
    // Without a project file path the switch to the main window is skipped. Otherwise the main
    // window is loaded before the flag and the selection are set to it.
    if (!studio.state.projectFilePath.empty()) {
        project::editMainWindow(studio);
        studio.state.editingMainWindow = 1;
        project::selectEditedWindow(studio);
    }
    openGameSettingsWindow(studio);
    w.组合框1.setText(decimal(studio.state.windowSettings.width) + "×" +
                      decimal(studio.state.windowSettings.height));
    showGameSize(studio);
}

void togglePreviewPanel(Studio& studio) {
    MainWindow& w = studio.window;
    // Any height other than the collapsed one collapses the pane. The top is worked out from the
    // new height, so the order matters: in a 600-pixel panel the pane sits at 570 collapsed and at
    // 445 expanded.
    w.图片框9.setHeight(w.图片框9.height() == previewCollapsed ? previewExpanded
                                                                : previewCollapsed);
    w.图片框9.setTop(w.图片框1.height() - w.图片框9.height());
    relayout(studio);
}

void bindToolbar(Studio& studio) {
    MainWindow& w = studio.window;
    w.标签51.onLeftPress = [&studio] { growSelectedObject(studio, sizeStep); };
    w.标签52.onLeftPress = [&studio] { growSelectedObject(studio, -sizeStep); };
    w.图片框27.onLeftPress = [&studio] { centreSelectedObjectAcross(studio); };
    w.图片框28.onLeftPress = [&studio] { centreSelectedObjectDown(studio); };
    w.图片框30.onLeftPress = [&studio] { sizeSelectedObjectToPicture(studio, true, false); };
    w.图片框31.onLeftPress = [&studio] { sizeSelectedObjectToPicture(studio, false, true); };
    w.图片框32.onLeftPress = [&studio] { sizeSelectedObjectToPicture(studio, true, true); };
    w.组合框1.onKeyUp = [&studio] { applyGameSizeBox(studio); };
    w.设置.onLeftPress = [&studio] { openGameSettings(studio); };

    w.标签20.onLeftPress = [&studio] {
        studio.window.图片框8.setVisible(true);
        studio.window.图片框15.setVisible(true);
        relayout(studio);
    };
    w.标签27.onLeftPress = [&studio] {
        studio.window.图片框8.setVisible(false);
        relayout(studio);
    };
    w.标签36.onLeftPress = [&studio] {
        studio.window.图片框15.setVisible(false);
        relayout(studio);
    };
    w.标签57.onLeftPress = [&studio] { togglePreviewPanel(studio); };
    w.图片框9.onLeftPress = [&studio] {
        ui::PictureBox& preview = studio.window.图片框9;
        // The top of this pane depends on its height and the panel's, so the dip is relative,
        // unlike the fixed tops used for the other two panes.
        preview.setTop(preview.top() + pressShift);
        studio.app.services().pause(pressFeedbackMs, true);
        preview.setTop(preview.top() - pressShift);
    };
    bindPressFeedback(w.图片框8);
    bindPressFeedback(w.图片框15);
}

} // namespace designer
