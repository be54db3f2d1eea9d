/*
 * Fills both trees from the studio's state, one way: nothing is read back from them, and
 * refreshing the object tree ends by refreshing the resource tree.
 */
#include "project/object_tree.h"

#include "project/path_text.h"

namespace project {

namespace {

// Children of both trees show picture 1 of the tree's picture list.
constexpr int itemPicture = 1;

} // namespace

void refreshObjectTree(Studio& studio) {
    ui::TreeView& tree = studio.window.列表框4;
    tree.clear();
    int root = tree.addItem(-1, "面板");
    for (const SceneObject& object : studio.state.sceneObjects)
        tree.addItem(root, object.name);
    tree.expand(root);
    // The resource tree lists the objects' pictures too, so a changed object list makes it stale
    // as well.
    refreshResourceTree(studio);
}

void refreshResourceTree(Studio& studio) {
    const StudioState& state = studio.state;
    ui::TreeView& tree = studio.window.列表框3;
    tree.clear();
    int root = tree.addItem(-1, fileNameOfPath(state.projectFilePath));
    tree.addItem(root, "窗口数据.date", itemPicture);
    for (const std::string& path : state.resourcePaths)
        tree.addItem(root, fileNameOfPath(path), itemPicture);
    for (const SceneObject& object : state.sceneObjects) {
        if (object.imagePath.empty())
            continue;
        // A picture "art/hero.v2.png" gives the item "hero.bmp"; two objects with the same picture
        // give two items.
        std::string base = baseNameOfPath(object.imagePath);
        if (base != "拓展")
            tree.addItem(root, base + ".bmp", itemPicture);
    }
    tree.expand(root);
}

} // namespace project
