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

// A side of the size box: it must begin with a number.
std::optional<int> sizeSide(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size() && text[at] == ' ')
        ++at;
    if (at < text.size() && (text[at] == '-' || text[at] == '+'))
        ++at;
    if (at >= text.size() || text[at] < '0' || text[at] > '9')
        return std::nullopt;
    return base::textToInt(text);
}

// The first single-byte `mark` that is not the second byte of a GBK
// character.
std::size_t findGbkChar(std::string_view text, char mark) {
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (base::isGbkLeadByte(static_cast<unsigned char>(text[at]))) {
            ++at;
            continue;
        }
        if (text[at] == mark)
            return at;
    }
    return std::string_view::npos;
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

void growSelectedObject(Studio& studio, int step) {
    editSelected(studio, [step](SceneObject& o) {
        o.width += step;
        o.height += step;
    });
}

void centreSelectedObjectAcross(Studio& studio) {
    const int gameWidth = studio.state.windowSettings.width;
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

std::optional<GameSize> parseGameSize(std::string_view text) {
    std::vector<std::string> pieces = base::splitText(text, "×");
    if (pieces.size() < 2) {
        const std::size_t x = findGbkChar(text, 'x');
        if (x == std::string_view::npos)
            return std::nullopt;
        pieces = {std::string(text.substr(0, x)), std::string(text.substr(x + 1))};
    }
    const std::optional<int> width = sizeSide(pieces[0]);
    const std::optional<int> height = sizeSide(pieces[1]);
    if (!width || !height)
        return std::nullopt;
    return GameSize{*width, *height};
}

void applyGameSizeBox(Studio& studio) {
    const std::optional<GameSize> size = parseGameSize(studio.window.组合框1.text());
    if (!size)
        return;
    project::WindowSettings& settings = studio.state.windowSettings;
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
        preview.setTop(preview.top() + pressShift);
        studio.app.services().pause(pressFeedbackMs, true);
        preview.setTop(preview.top() - pressShift);
    };
    bindPressFeedback(w.图片框8);
    bindPressFeedback(w.图片框15);
}

} // namespace designer
