/*
 * Deletes, copies and reorders scene objects, dispatching to these commands from hot keys and the
 * canvas menu. An object's place in the vector is its drawing order, and the selection is a
 * 1-based index into it, so a command that moves elements must also set the selection anew. Two
 * menu items open further tools instead.
 */
#include "designer/object_commands.h"

#include "designer/sprite_window.h"
#include "project/scene_objects.h"

#include "base/text.h"

#include <functional>
#include <iterator>

namespace designer {

namespace {

using project::MainWindow;
using project::SceneObject;
using project::Studio;

constexpr int canvasRedrawMs = 30;

// The values are the menu's row numbers counted from 0, so their order must match the rows of
// 列表框2.
enum MenuItem { deleteItem, duplicateItem, frontItem, backItem, collisionItem, scriptItem };

// The selected index when it names an object, else 0.
int selectionInRange(const Studio& studio) {
    int s = project::selectedObjectIndex(studio.window);
    return s >= 1 && s <= static_cast<int>(studio.state.sceneObjects.size()) ? s : 0;
}

// Turns the 1-based index into an iterator; the caller must have checked the range before erasing
// through it.
std::vector<SceneObject>::iterator objectAt(Studio& studio, int index) {
    return std::next(studio.state.sceneObjects.begin(), index - 1);
}

// A copy of object `s` named as the name box shows the selected object.
SceneObject copyNamedByNameBox(const Studio& studio, int s) {
    SceneObject copy = studio.state.sceneObjects[s - 1];
    copy.name = studio.window.编辑框6.text();
    return copy;
}

// Runs a window of the menu with the canvas redraw stopped, as every modal
// window of the studio is.
void withRedrawStopped(Studio& studio, const std::function<void()>& open,
                       const std::function<void()>& after) {
    MainWindow& w = studio.window;
    w.时钟1.setPeriod(0);
    // An unset operation skips both calls, and the timer is still restarted below.
    if (open) {
        open();
        after();
    }
    w.时钟1.setPeriod(canvasRedrawMs);
}

} // namespace

void deleteSelectedObject(Studio& studio) {
    int s = project::selectedObjectIndex(studio.window);
    if (s == 0)
        return;
    // An index past the end erases nothing, yet the selection is still cleared and the tree
    // rebuilt.
    if (s >= 1 && s <= static_cast<int>(studio.state.sceneObjects.size()))
        studio.state.sceneObjects.erase(objectAt(studio, s));
    // Without this the old index would name the next object: after erasing 2 of 3, the former
    // third is number 2.
    project::setSelectedObjectIndex(studio.window, 0);
    studio.operations.refreshObjectTree();
}

void duplicateSelectedObject(Studio& studio) {
    int s = selectionInRange(studio);
    if (s == 0)
        return;
    std::vector<SceneObject>& objects = studio.state.sceneObjects;
    SceneObject copy = objects[s - 1];
    const int copyIndex = static_cast<int>(objects.size()) + 1;
    // Copying object 2 of 5, named "按钮2", gives "按钮6": its own index is taken out of the name and
    // the new one appended.
    copy.name =
        base::replaceAll(copy.name, base::formatDecimal(s), "") + base::formatDecimal(copyIndex);
    objects.push_back(std::move(copy));
    studio.operations.refreshObjectTree();
}

void bringSelectedObjectToFront(Studio& studio) {
    int s = selectionInRange(studio);
    if (s == 0)
        return;
    // Appending first leaves index s valid for the delete. With four objects and s = 2, the copy
    // lands at 5 and drops to 4 once the original goes, which is the final size selected below.
    // The delete also rebuilds the tree, in the new order.
    studio.state.sceneObjects.push_back(copyNamedByNameBox(studio, s));
    deleteSelectedObject(studio);
    project::setSelectedObjectIndex(studio.window,
                                    static_cast<int>(studio.state.sceneObjects.size()));
}

void sendSelectedObjectToBack(Studio& studio) {
    int s = selectionInRange(studio);
    if (s == 0)
        return;
    std::vector<SceneObject>& objects = studio.state.sceneObjects;
    objects.insert(objects.begin(), copyNamedByNameBox(studio, s));
    // The insertion at the front pushed the original up by one, so for s = 3 it is now object 4.
    objects.erase(objectAt(studio, s + 1));
    project::setSelectedObjectIndex(studio.window, 1);
}

void onHotKey(Studio& studio, int hotKeyId) {
    const project::StudioState& state = studio.state;
    // Only an empty box is stopped here; a selection of "0" passes and is turned away by the
    // command itself.
    if (hotKeyId == state.deleteHotKeyId && !studio.window.编辑框1.text().empty())
        deleteSelectedObject(studio);
    if (hotKeyId == state.duplicateHotKeyId && !studio.window.编辑框1.text().empty())
        duplicateSelectedObject(studio);
}

void onObjectMenuItem(Studio& studio) {
    MainWindow& w = studio.window;
    switch (w.列表框2.currentIndex()) {
    case deleteItem:
        deleteSelectedObject(studio);
        break;
    case duplicateItem:
        duplicateSelectedObject(studio);
        break;
    case frontItem:
        bringSelectedObjectToFront(studio);
        break;
    case backItem:
        sendSelectedObjectToBack(studio);
        break;
    case collisionItem:
        openSpriteWindow(studio);
        break;
    case scriptItem:
        // The main window is minimised only after the open operation has returned, and before the
        // redraw timer restarts.
        withRedrawStopped(studio, studio.operations.openEventScriptsInCodeIde,
                          [&w] { w.setWindowState(platform::ui::WindowState::minimised); });
        break;
    default:
        break;
    }
    w.列表框2.setVisible(false);
}

void bindObjectCommands(Studio& studio) {
    MainWindow& w = studio.window;
    w.标签1.onFeedback = [&studio](int hotKeyId) { onHotKey(studio, hotKeyId); };
    w.列表框2.onItemSelected = [&studio] { onObjectMenuItem(studio); };
    // Losing the focus hides the menu without running an item.
    w.列表框2.onLostFocus = [&w] { w.列表框2.setVisible(false); };
}

} // namespace designer
