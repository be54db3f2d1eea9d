/*
 * Turns mouse events on the canvas into selection, dragging, resizing and panning. A press decides
 * which of these starts and leaves its mark in the shared StudioState or in a timer:
 * draggedObjectIndex with the grab offsets for a drag, a running tuola timer for a resize, the
 * press point and 时钟7 for a pan. Moves and timer ticks then act on that mark, and the release
 * clears it. Object indices are 1-based throughout, with 0 for none, so the vector is read at
 * index - 1. A timer's period doubles as its switch: 0 means stopped.
 */
#include "designer/canvas_mouse.h"

#include "designer/panel_common.h"
#include "designer/property_panel.h"
#include "designer/studio_pictures.h"
#include "editing/module_file.h"
#include "project/scene_objects.h"

#include "base/files.h"
#include "base/text.h"

namespace designer {

namespace {

using namespace panel;

constexpr int panPeriodMs = 10;
constexpr int resizePeriodMs = 1;
constexpr int wheelNotch = 120;
constexpr int wheelStepPixels = 10;
// The workspace 图片框2 lies here in the main window.
constexpr int workspaceLeft = 1;
constexpr int workspaceTop = 62;
constexpr std::string_view extensionMarker = "拓展";
constexpr std::string_view noResourceName = "无素材或资源";
// Caption buttons lit by a hover or a press.
constexpr ui::Colour hoverColour = 255;
constexpr ui::Colour pressColour = 0xFFA8FF;

// imagePath carries the kind of the object: empty for text and boxes, the marker 拓展 for extension
// objects, otherwise the path of a picture file.
bool isImageObject(const SceneObject& object) {
    return !object.imagePath.empty() && object.imagePath != extensionMarker;
}

// The timers' own periods are the only record of a running resize, so a handle timer must be set
// back to 0 when the resize ends.
bool resizeRunning(const MainWindow& w) {
    return w.tuola.period() != 0 || w.tuola1.period() != 0 || w.tuola2.period() != 0 ||
           w.tuola3.period() != 0;
}

// Selects object k and readies it for dragging. k must be a valid 1-based index, as it is not
// checked here.
void fillCommon(Studio& studio, int k, int px, int py) {
    MainWindow& w = studio.window;
    project::StudioState& s = studio.state;
    const SceneObject& object = s.sceneObjects[k - 1];
    s.draggedObjectIndex = k;
    // The offset runs from the press point to the object's origin, so a later move only adds it to
    // the pointer. An object at x 100 pressed at 130 stores -30; moving the pointer to 150 puts it
    // at 120, without a jump at the start.
    s.grabOffsetX = object.x - px;
    s.grabOffsetY = object.y - py;
    project::setSelectedObjectIndex(w, k);
    w.编辑框6.setText(object.name);
    w.编辑框2.setText(decimal(object.x));
    w.编辑框3.setText(decimal(object.y));
    w.编辑框8.setBackColour(object.keyColour);
    // The boxes' own handlers may write back into the object: read it again.
    w.编辑框9.setText(decimal(s.sceneObjects[k - 1].width));
    w.编辑框10.setText(decimal(s.sceneObjects[k - 1].height));
    for (ui::ShapeBox* group : {&w.外形框4, &w.外形框5, &w.外形框6})
        group->setVisible(true);
    // Both groups start hidden. 特殊框 comes back only through showExtensionProperties, which
    // therefore has to run after this.
    w.特殊框.setVisible(false);
    w.窗口框.setVisible(false);
    w.列表框6.clear();
    w.编辑框7.setText(collisionText(s.sceneObjects[k - 1].collisionChoice));
}

void showImageProperties(Studio& studio, int k, int px, int py) {
    MainWindow& w = studio.window;
    showObjectKind(w, studio.state.sceneObjects[k - 1]);
    fillCommon(studio, k, px, py);
    const SceneObject& object = studio.state.sceneObjects[k - 1];
    // A picture that cannot be read is passed on as an empty string, so the previous object's
    // picture is not kept by skipping the call.
    w.图片框10.setPicture(base::readWholeFile(object.imagePath).value_or(""));
    w.标签28.setText(previewCaption(object));
    // Relies on fillCommon having cleared the list; otherwise the frames of the object shown
    // before would stay above this item.
    w.列表框6.addItem("帧:1");
    w.标签50.setText("1帧");
}

// Serves extension objects too, as the first step before showExtensionProperties adds their
// preview and parameter.
void showTextProperties(Studio& studio, int k, int px, int py) {
    MainWindow& w = studio.window;
    showObjectKind(w, studio.state.sceneObjects[k - 1]);
    fillCommon(studio, k, px, py);
}

void showExtensionProperties(Studio& studio, int k) {
    MainWindow& w = studio.window;
    // A copy, so the values used below stay the same whatever the operations and control handlers
    // do to the object list.
    const SceneObject object = studio.state.sceneObjects[k - 1];
    studio.operations.refreshFrameList();
    w.图片框10.setPicture(
        base::readWholeFile(base::joinPath(project::libraryFolder(), object.text + ".bmp"))
            .value_or(""));
    w.标签28.setText(previewCaption(object));
    w.外形框6.setVisible(false);
    const std::optional<std::string> module =
        base::readWholeFile(editing::moduleFilePath(object.fontOrCommand));
    if (!module)
        return;
    const std::vector<std::string> pieces = base::splitGbkText(*module, editing::parameterMark);
    // The caption is taken from the seventh piece, so a module that does not split into exactly
    // seven leaves 特殊框 hidden.
    if (pieces.size() != 7)
        return;
    w.特殊框.setTop(w.外形框5.top() + w.外形框5.height() + 2);
    w.特殊框.setVisible(true);
    w.标签53.setText(kindCaption(pieces[6]));
    w.编辑框12.setText(object.extraParam);
}

// Removes the two files an extension object with the placeholder text would be looked up under. It
// runs before the hit test, so that showExtensionProperties does not pick up a leftover preview
// for such an object.
void deleteNoResourcePictures() {
    const std::string folder = project::libraryFolder();
    for (std::string name : {std::string(noResourceName) + ".bmp", std::string(noResourceName)}) {
        const std::string path = base::joinPath(folder, name);
        if (base::fileExists(path))
            base::deleteFile(path);
    }
}

} // namespace

// With x 10 and width 5 the hits are 11 to 14; 10 and 15 both miss.
bool hitBoxHolds(const SceneObject& object, int px, int py) {
    return object.x < px && px < object.x + object.width && object.y < py &&
           py < object.y + object.height;
}

bool isHittable(const SceneObject& object) {
    return isImageObject(object) || !object.text.empty();
}

std::optional<Corner> handleAt(const SceneObject& object, int px, int py) {
    const int right = object.x + object.width;
    const int bottom = object.y + object.height;
    const struct {
        Corner corner;
        int x, y;
    } corners[] = {{Corner::topLeft, object.x, object.y},
                   {Corner::bottomRight, right, bottom},
                   {Corner::topRight, right, object.y},
                   {Corner::bottomLeft, object.x, bottom}};
    // For a corner at 100 the zone is 95 to 105. On a small object the zones overlap and the first
    // match wins: at 4 x 4, a press in the middle always takes topLeft.
    for (const auto& c : corners)
        if (c.x - 6 < px && px < c.x + 6 && c.y - 6 < py && py < c.y + 6)
            return c.corner;
    return std::nullopt;
}

ui::Timer& handleTimer(MainWindow& w, Corner corner) {
    switch (corner) {
    case Corner::topLeft:
        return w.tuola;
    case Corner::bottomRight:
        return w.tuola1;
    case Corner::topRight:
        return w.tuola2;
    case Corner::bottomLeft:
        break;
    }
    // bottomLeft leaves the switch to end here, which gives every path a timer to return.
    return w.tuola3;
}

// L carries the width and W the height; the rotation is fixed text.
std::string objectStatusText(const SceneObject& object) {
    return object.name + "       位置 X:" + decimal(object.x) + "  Y:" + decimal(object.y) +
           "       旋转 0.00       缩放 L:" + decimal(object.width) +
           "  W:" + decimal(object.height);
}

void setObjectPosition(project::StudioState& state, int index, int x, int y) {
    if (index < 1 || index > static_cast<int>(state.sceneObjects.size()))
        return;
    state.sceneObjects[index - 1].x = x;
    state.sceneObjects[index - 1].y = y;
}

void showGameWindowProperties(Studio& studio) {
    MainWindow& w = studio.window;
    const project::WindowSettings& settings = studio.state.windowSettings;
    // The selection is dropped before the boxes are set to 0, so that a box handler writing to the
    // selected object does not put those zeros into the one selected before.
    project::setSelectedObjectIndex(w, 0);
    w.编辑框6.setText("");
    for (ui::EditBox* box : {&w.编辑框2, &w.编辑框3, &w.编辑框9, &w.编辑框10})
        box->setText("0");
    for (ui::ShapeBox* group : {&w.外形框4, &w.外形框5, &w.外形框6, &w.特殊框})
        group->setVisible(false);
    w.窗口框.setVisible(true);
    w.编辑框15.setText(settings.title);
    w.编辑框14.setText(decimal(settings.height));
    w.编辑框13.setText(decimal(settings.width));
    w.标签22.setText("◢ 窗口");
}

void onCanvasPress(Studio& studio, int px, int py) {
    MainWindow& w = studio.window;
    project::StudioState& s = studio.state;
    // In pan mode a press only starts a pan: selection, menus and panel stay as they are.
    if (s.panMode == 1) {
        s.canvasPressX = px;
        s.canvasPressY = py;
        w.时钟7.setPeriod(panPeriodMs);
        return;
    }
    w.列表框1.setVisible(false);
    w.列表框2.setVisible(false);
    w.时钟7.setPeriod(0);
    w.时钟8.setPeriod(0);
    studio.operations.refreshResourceTree();

    // A handle of the selected object wins over anything lying on it.
    if (const SceneObject* selected = project::selectedObject(s, w)) {
        if (std::optional<Corner> corner = handleAt(*selected, px, py)) {
            // Returning here leaves draggedObjectIndex unset, so moves do not drag the object
            // while the timer resizes it.
            handleTimer(w, *corner).setPeriod(resizePeriodMs);
            return;
        }
    }

    studio.operations.refreshObjectTree();
    if (!s.sceneObjects.empty())
        deleteNoResourcePictures();

    // Top-most first. Missing the top-most object shows the game window
    // before a lower object is tried.
    const int count = static_cast<int>(s.sceneObjects.size());
    // With three objects and a press over the first alone, k = 3 misses and clears the selection,
    // k = 2 misses, and k = 1 selects object 1 again.
    for (int k = count; k >= 1; --k) {
        const SceneObject& object = s.sceneObjects[k - 1];
        const bool hit = isHittable(object) && hitBoxHolds(object, px, py);
        if (hit && isImageObject(object)) {
            showImageProperties(studio, k, px, py);
            break;
        }
        if (hit) {
            // Read before showTextProperties, whose box handlers may write into the object.
            const bool extension = object.imagePath == extensionMarker;
            showTextProperties(studio, k, px, py);
            if (extension)
                showExtensionProperties(studio, k);
            break;
        }
        if (k == count)
            showGameWindowProperties(studio);
    }

    // Stores the same press point as pan mode does, because panStep works from it in both cases.
    if (w.编辑框1.text() == "0") {
        s.canvasPressX = px;
        s.canvasPressY = py;
        w.时钟7.setPeriod(panPeriodMs);
    }
    if (s.draggedObjectIndex >= 1 && s.draggedObjectIndex <= count)
        w.标签38.setText(objectStatusText(s.sceneObjects[s.draggedObjectIndex - 1]));
}

void onCanvasMouseMove(Studio& studio, int px, int py) {
    MainWindow& w = studio.window;
    project::StudioState& s = studio.state;
    // The position is worked out afresh from the pointer on each move, so skipped mouse events
    // cause no drift.
    if (s.draggedObjectIndex > 0)
        setObjectPosition(s, s.draggedObjectIndex, px + s.grabOffsetX, py + s.grabOffsetY);

    // The canvas clears the caption buttons' highlight once the pointer is over it; 标签1 supplies
    // the normal colour.
    for (ui::Label* button : {&w.标签2, &w.标签12, &w.标签13}) {
        if (button->backColour() == hoverColour || button->backColour() == pressColour) {
            button->setBackColour(w.标签1.backColour());
            button->setTextColour(0);
        }
    }

    s.canvasMouseX = px;
    s.canvasMouseY = py;

    // During a drag or resize the pointer shape is left alone, so it does not flicker when the
    // pointer runs ahead of the corner.
    const SceneObject* selected = project::selectedObject(s, w);
    if (selected == nullptr || s.draggedObjectIndex > 0 || resizeRunning(w))
        return;
    const std::optional<Corner> corner = handleAt(*selected, px, py);
    const ui::PointerShape current = w.图片框4.pointer();
    if (corner == Corner::topLeft || corner == Corner::bottomRight)
        w.图片框4.setPointer(ui::PointerShape::sizeNorthWestSouthEast);
    else if (corner)
        w.图片框4.setPointer(ui::PointerShape::sizeNorthEastSouthWest);
    else if (current == ui::PointerShape::sizeNorthWestSouthEast ||
             current == ui::PointerShape::sizeNorthEastSouthWest)
        w.图片框4.setPointer(ui::PointerShape::standard);
}

void onCanvasRelease(Studio& studio) {
    MainWindow& w = studio.window;
    project::StudioState& s = studio.state;
    for (ui::Timer* timer : {&w.时钟7, &w.tuola, &w.tuola1, &w.tuola2, &w.tuola3})
        timer->setPeriod(0);
    // The index is 0 after a pan or a resize, and the position boxes and status line are then not
    // rewritten here.
    const int index = s.draggedObjectIndex;
    if (index >= 1 && index <= static_cast<int>(s.sceneObjects.size())) {
        const SceneObject& object = s.sceneObjects[index - 1];
        w.编辑框2.setText(decimal(object.x));
        w.编辑框3.setText(decimal(object.y));
        w.标签38.setText(objectStatusText(s.sceneObjects[index - 1]));
    }
    s.draggedObjectIndex = 0;
}

void onCanvasWheel(Studio& studio, int delta) {
    ui::PictureBox& viewport = studio.window.图片框14;
    // Multiplying before dividing keeps part notches: a delta of 60 gives 600 / 120 = 5, while 60
    // / 120 would already be 0. A full notch moves the view 10 pixels on both axes, and a negative
    // delta moves it back.
    const int step = wheelStepPixels * delta / wheelNotch;
    viewport.setTop(viewport.top() + step);
    viewport.setLeft(viewport.left() + step);
}

// Leaves the selection unchanged. The menu stays open until something hides it, such as the next
// left press outside pan mode.
void onCanvasRightPress(Studio& studio, int px, int py) {
    MainWindow& w = studio.window;
    // The menu lies in the window itself: the press point through every
    // container, the workspace's too, so it opens at the pointer.
    const ui::Rect canvas = w.图片框4.rectInWindow();
    w.列表框2.move(canvas.left + px, canvas.top + py);
    w.列表框2.setVisible(true);
}

// Places the view so that its left edge lies canvasPressX pixels left of the pointer. With the
// window at 200, the pointer at 501 and a press at 100, the result is 501 - 200 - 100 - 1 = 200.
// Using the absolute pointer position means late ticks add no error.
void panStep(Studio& studio) {
    MainWindow& w = studio.window;
    const ui::Point pointer = studio.app.services().pointerPosition();
    w.图片框14.move(pointer.x - w.left() - studio.state.canvasPressX - workspaceLeft,
                    pointer.y - w.top() - studio.state.canvasPressY - workspaceTop);
}

void togglePanTool(Studio& studio) {
    project::StudioState& s = studio.state;
    if (s.panMode == 1) {
        s.panMode = 0;
        studio.window.图片框4.setPointer(ui::PointerShape::standard);
    } else {
        s.panMode = 1;
        studio.window.图片框4.setPointer(ui::PointerShape::sizeAll);
    }
    showPanToolIcon(studio);
}

} // namespace designer
