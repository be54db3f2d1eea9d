// The designer toolbar 工具条1 above the canvas: the game-size box 组合框1 and
// the commands that size and centre the selected object; the toolbox's 设置
// that opens the game settings; and the small handlers of the side panes
// (hide, show, collapse the preview, press feedback). The commands change
// the objects or the window settings and leave showing them to the canvas's
// next redraw; none refreshes the property panel's boxes.
#pragma once

#include "project/studio.h"

#include <optional>

namespace designer {

// Grows (or, with a negative step, shrinks) the selected object's width and
// height by `step`; sizes may become zero or negative.
void growSelectedObject(project::Studio& studio, int step);
// Centres the selected object in the game window (not the canvas), the half
// truncated toward zero: an object wider than the game gets a negative x.
void centreSelectedObjectAcross(project::Studio& studio);
void centreSelectedObjectDown(project::Studio& studio);
// Sizes the selected object to the pixels of its picture file, in width,
// height or both; an object without a readable picture keeps its size.
void sizeSelectedObjectToPicture(project::Studio& studio, bool width, bool height);

// A game width or height as typed into a box: a whole number from 1 to
// 8192, blanks around it allowed; nothing for any other text.
inline constexpr int largestGameSide = 8192;
std::optional<int> gameSide(std::string_view text);
// What the author is told of a side that gameSide refuses.
std::string gameSideProblem(std::string_view text);

// The game size typed as "<width>×<height>"; a plain "x" also separates.
// Nothing when the text holds no separator or a side that is refused.
struct GameSize {
    int width = 0;
    int height = 0;
};
std::optional<GameSize> parseGameSize(std::string_view text);
// The key release of 组合框1: applies the size to the window settings, the
// viewport and the game window boxes of the property panel.
void applyGameSizeBox(project::Studio& studio);

// 设置: stages the window being edited, makes the main window the one being
// edited and opens the game settings on it; afterwards the toolbar, the
// viewport and the panel show the settings.
void openGameSettings(project::Studio& studio);

// 标签57: the preview panel 图片框9 between 30 and 155 pixels high, docked
// at the bottom of the property panel.
void togglePreviewPanel(project::Studio& studio);

void bindToolbar(project::Studio& studio);

} // namespace designer
