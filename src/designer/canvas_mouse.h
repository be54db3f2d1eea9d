// The mouse on the design canvas 图片框4: a left press selects the top-most
// object under the pointer and shows it in the property panel, starts a
// resize on a handle of the selected object, or pans the view on empty
// canvas; moving with the button held drags the selected object; the
// release ends every drag. Positions are canvas pixels, the objects' own.
#pragma once

#include "project/studio.h"

#include <optional>
#include <string>

namespace designer {

// Whether the pointer lies strictly inside the object: border pixels and
// objects without width or height never hit.
bool hitBoxHolds(const project::SceneObject& object, int px, int py);
// Sprites and buttons always; texts, edit boxes and extension objects only
// with a text.
bool isHittable(const project::SceneObject& object);

// The corners in the order a press tests them.
enum class Corner { topLeft, bottomRight, topRight, bottomLeft };
// The corner whose 11 x 11 handle zone holds the pointer, first in the order
// above.
std::optional<Corner> handleAt(const project::SceneObject& object, int px, int py);
// The timer that resizes by that corner: tuola, tuola1, tuola2, tuola3.
platform::ui::Timer& handleTimer(project::MainWindow& window, Corner corner);

// The status line of an object: name, position, rotation 0.00, size.
std::string objectStatusText(const project::SceneObject& object);

// Moves object `index` (1-based); an index outside the objects changes
// nothing.
void setObjectPosition(project::StudioState& state, int index, int x, int y);

// Handlers of the canvas, its pan timer 时钟7 and the pan tool 标签19.
void onCanvasPress(project::Studio& studio, int px, int py);
void onCanvasMouseMove(project::Studio& studio, int px, int py);
void onCanvasRelease(project::Studio& studio);
// `delta` as the run time gives it, 120 a notch.
void onCanvasWheel(project::Studio& studio, int delta);
void onCanvasRightPress(project::Studio& studio, int px, int py);
void panStep(project::Studio& studio);
void togglePanTool(project::Studio& studio);

// The panel for the game window: no selection, its title and size shown.
void showGameWindowProperties(project::Studio& studio);

} // namespace designer
