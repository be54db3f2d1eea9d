/*
 * Checks the commands that act on the selected scene object, reached through the canvas menu or
 * the two hot keys. The selection is a number counted from 1 in 编辑框1, where 0 stands for none, and
 * the order of sceneObjects is also the drawing order. Each command therefore has to keep three
 * things in step: the object list, the selection and, except when sending to the back, the object
 * tree. The last test covers the two items that open other windows.
 */
#include "designer/object_commands.h"

#include "designer_fixture.h"

#include <gtest/gtest.h>

namespace {

namespace ui = platform::ui;
using Names = std::vector<std::string>;

// The values are the row numbers in the menu, which chooseFromMenu passes to the list box, so
// their order must match the menu's.
enum Item { deleteItem, duplicateItem, frontItem, backItem, collisionItem, scriptItem };

// Starts each test with three sprites, 精灵1 to 精灵3, whose positions and sizes all differ, so a
// moved object can be told by its x alone.
class ObjectCommands : public DesignerFixture {
  protected:
    void SetUp() override {
        DesignerFixture::SetUp();
        for (int k = 1; k <= 3; ++k)
            addSprite(inRun("lib/a.bmp"), 10 * k, 20 * k, 30 + k, 40 + k);
        // The sprites were put straight into the state, so the tree has to be filled by hand
        // before a test compares it.
        studio.operations.refreshObjectTree();
    }
    // A right press on the canvas opens the menu; the user picks the item.
    void chooseFromMenu(int item) {
        // The menu must be visible before an item is picked; each choice hides it, so every call
        // opens it anew.
        ui.rightClick(window.图片框4, 5, 5);
        ASSERT_TRUE(window.列表框2.visible());
        ui.select("列表框2", item);
    }
};

TEST_F(ObjectCommands, TheMenuHoldsTheSixCommandsAndHidesAfterEachChoice) {
    EXPECT_EQ(window.列表框2.items(),
              (Names{" 删除        DEL", " 复制        Ctrl+V", " 置于顶层   Ctrl+H",
                     " 置于底层   Ctrl+B", " 设置碰撞   Ctrl+J", " 脚本编辑器   Ctrl+K"}));
    // Only the commands without a window of their own run here, and with nothing selected they
    // leave the objects as they are.
    for (int item : {deleteItem, duplicateItem, frontItem, backItem}) {
        select(0);
        chooseFromMenu(item);
        EXPECT_FALSE(window.列表框2.visible()) << item;
    }
}

TEST_F(ObjectCommands, DeletingMovesTheLaterObjectsDownAndClearsTheSelection) {
    select(2);
    chooseFromMenu(deleteItem);
    EXPECT_EQ(objectNames(), (Names{"精灵1", "精灵3"}));
    // The third sprite now sits in the second place, recognised by its x of 30. The selection goes
    // to 0, since a 2 left there would point at this other object.
    EXPECT_EQ(state.sceneObjects[1].x, 30);
    EXPECT_EQ(window.编辑框1.text(), "0");
    EXPECT_EQ(childTexts(window.列表框4), (Names{"精灵1", "精灵3"}));
}

TEST_F(ObjectCommands, NoSelectionOrOnePastTheObjectsChangesNoObject) {
    const std::vector<project::SceneObject> before = state.sceneObjects;
    // The selection is read from the text of a box, so it can be out of range or no number at all.
    // With three objects, 4 is the first index past the end.
    for (const char* selected : {"0", "4", "-1", "", "abc"}) {
        for (int item : {deleteItem, duplicateItem, frontItem, backItem}) {
            window.编辑框1.setText(selected);
            chooseFromMenu(item);
            EXPECT_EQ(objectNames(), (Names{"精灵1", "精灵2", "精灵3"}))
                << "selection '" << selected << "', item " << item;
            EXPECT_EQ(state.sceneObjects[2].x, before[2].x);
        }
    }
}

// The copy's name is the old name without any occurrence of the old index, followed by the new
// object's index. With 15 objects, 按钮12 at place 12 loses its 12 and gains 16. At place 1, 精灵11
// loses both digits and becomes 精灵4.
TEST_F(ObjectCommands, TheCopyTakesTheNameWithoutTheOldIndexAndLiesOnTheOriginal) {
    const struct {
        int count, selected;
        const char* name;
        const char* copyName;
    } cases[] = {
        {15, 12, "按钮12", "按钮16"}, // the Part's own example
        {3, 1, "精灵11", "精灵4"},    // every "1" goes
        {3, 2, "2号2", "号4"},
        {3, 3, "英雄", "英雄4"},
    };
    for (const auto& c : cases) {
        state.sceneObjects.clear();
        for (int k = 1; k <= c.count; ++k)
            addSprite(inRun("lib/a.bmp"), 7 * k, 9 * k, 20, 30);
        state.sceneObjects[c.selected - 1].name = c.name;
        state.sceneObjects[c.selected - 1].keyColour = 0x00FF00;
        select(c.selected);
        chooseFromMenu(duplicateItem);
        ASSERT_EQ(state.sceneObjects.size(), static_cast<std::size_t>(c.count + 1));
        project::SceneObject copy = state.sceneObjects.back();
        EXPECT_EQ(copy.name, c.copyName);
        copy.name = c.name;
        const project::SceneObject& original = state.sceneObjects[c.selected - 1];
        EXPECT_EQ(copy.imagePath, original.imagePath);
        EXPECT_EQ((std::vector<int>{copy.x, copy.y, copy.width, copy.height, copy.keyColour}),
                  (std::vector<int>{original.x, original.y, original.width, original.height,
                                    original.keyColour}));
        // The copy is appended at the end but the original stays selected.
        EXPECT_EQ(selection(), c.selected);
        EXPECT_EQ(childTexts(window.列表框4).back(), c.copyName);
    }
}

TEST_F(ObjectCommands, TheCopyIsHitBeforeTheOriginal) {
    select(2);
    chooseFromMenu(duplicateItem);
    // The point 35, 55 lies in the first sprite, which spans 10 to 41 by 20 to 61, and in the
    // second with its copy, from 20, 40 to 52, 82. The copy wins because it is the last in the
    // list.
    ui.leftDown(window.图片框4, 35, 55);
    ui.leftUp(window.图片框4, 35, 55);
    EXPECT_EQ(selection(), 4);
}

TEST_F(ObjectCommands, BringingToTheFrontMakesTheObjectLastAndKeepsItSelected) {
    select(1);
    // Moving an object also gives it the text of the name box, so the box has to hold the object's
    // own name here.
    window.编辑框6.setText("精灵1");
    chooseFromMenu(frontItem);
    EXPECT_EQ(objectNames(), (Names{"精灵2", "精灵3", "精灵1"}));
    EXPECT_EQ(state.sceneObjects[2].x, 10);
    EXPECT_EQ(selection(), 3);
    EXPECT_EQ(childTexts(window.列表框4), (Names{"精灵2", "精灵3", "精灵1"}));
}

TEST_F(ObjectCommands, SendingToTheBackMakesTheObjectFirstAndLeavesTheTree) {
    const struct {
        int selected;
        Names order;
    } cases[] = {{3, {"精灵3", "精灵1", "精灵2"}},
                 {2, {"精灵2", "精灵1", "精灵3"}},
                 {1, {"精灵1", "精灵2", "精灵3"}}};
    for (const auto& c : cases) {
        state.sceneObjects.clear();
        for (int k = 1; k <= 3; ++k)
            addSprite(inRun("lib/a.bmp"), 10 * k, 20 * k, 30, 40);
        // Sending to the back does not refresh the tree, so each case starts by bringing it in
        // line with the new objects; the last check then expects this old order.
        studio.operations.refreshObjectTree();
        select(c.selected);
        window.编辑框6.setText(state.sceneObjects[c.selected - 1].name);
        chooseFromMenu(backItem);
        EXPECT_EQ(objectNames(), c.order);
        EXPECT_EQ(state.sceneObjects[0].x, 10 * c.selected);
        EXPECT_EQ(selection(), 1);
        EXPECT_EQ(childTexts(window.列表框4), (Names{"精灵1", "精灵2", "精灵3"}));
    }
}

// The first pass renames 精灵2 while moving it to the end, which leaves 精灵3 in second place. The
// second pass thus moves and renames a different object.
TEST_F(ObjectCommands, FrontAndBackNameTheMovedObjectAsTheNameBoxShowsIt) {
    for (int item : {frontItem, backItem}) {
        select(2);
        window.编辑框6.setText("主角");
        chooseFromMenu(item);
        EXPECT_EQ(project::selectedObject(state, window)->name, "主角") << item;
    }
}

TEST_F(ObjectCommands, HotKeysActOnTheSelectionEvenWhileAPropertyBoxHasTheFocus) {
    int keysAtTheBox = 0;
    // Counts the keys that reach the focused box. The hot keys must be taken before it, or Ctrl+V
    // would paste into the name and Delete would edit it.
    window.编辑框6.onKeyDown = [&](int, int) { ++keysAtTheBox; };
    select(2);
    window.编辑框6.setText("精灵2");
    ui.focus(window.编辑框6);
    ui.pressKey(letterV, ui::controlKey);
    EXPECT_EQ(objectNames(), (Names{"精灵1", "精灵2", "精灵3", "精灵4"}));
    EXPECT_EQ(window.编辑框6.text(), "精灵2"); // nothing pasted
    ui.pressKey(deleteKey);
    // Copying left the selection on 2, so Delete removes the original and the copy 精灵4 remains.
    EXPECT_EQ(objectNames(), (Names{"精灵1", "精灵3", "精灵4"}));
    EXPECT_EQ(window.编辑框6.text(), "精灵2");
    EXPECT_EQ(keysAtTheBox, 0);
    EXPECT_EQ(window.编辑框1.text(), "0");
    // With no selection both keys do nothing.
    ui.pressKey(letterV, ui::controlKey);
    ui.pressKey(deleteKey);
    EXPECT_EQ(objectNames(), (Names{"精灵1", "精灵3", "精灵4"}));
}

TEST_F(ObjectCommands, TheWindowItemsRunWithTheRedrawStopped) {
    // Neither 0 nor 30, so a handler that never runs cannot pass for a stopped timer. It is set
    // back before the second command for the same reason.
    int periodInside = -1;
    ui.whenWindowOpens("精灵", [&](platform::headless::HeadlessBackend& d) {
        periodInside = window.时钟1.period();
        d.closeWindow("精灵");
    });
    // Stands in for the real operation and records the redraw period at the moment the command
    // calls it.
    studio.operations.openEventScriptsInCodeIde = [&] { periodInside = window.时钟1.period(); };
    select(1);
    chooseFromMenu(collisionItem);
    EXPECT_EQ(periodInside, 0);
    EXPECT_EQ(window.时钟1.period(), 30);
    EXPECT_EQ(window.windowState(), ui::WindowState::normal);

    periodInside = -1;
    chooseFromMenu(scriptItem);
    EXPECT_EQ(periodInside, 0);
    EXPECT_EQ(window.时钟1.period(), 30);
    // Only the script command minimises the main window; the collision window leaves it as it was.
    EXPECT_EQ(window.windowState(), ui::WindowState::minimised);
}

} // namespace
