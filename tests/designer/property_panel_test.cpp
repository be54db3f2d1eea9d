/*
 * Plays clicks, typing and key presses against the property panel and checks its controls, the
 * scene objects in state and the object tree. The number in 编辑框1 is the selection that ties these
 * together: choosing an object's tree row fills it, and the object boxes write to the object of
 * that number. Size and name boxes write as their text changes; position and game window boxes
 * need an editText followed by a keyUp. Refused input has to leave both the stored value and the
 * box as they were.
 */
#include "designer/property_panel.h"
#include "project/window_file.h"

#include "panel_fixture.h"
#include "project/scene_objects.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

namespace ui = platform::ui;
using project::SceneObject;

const std::string kindTail = std::string(28, ' ') + "*";

class PropertyPanel : public PanelFixture {
  protected:
    void SetUp() override {
        PanelFixture::SetUp();
        // These bytes are no real bitmap; the preview test compares them literally, so the panel
        // has to pass the file's content on unchanged.
        write(inRun("lib/a.bmp"), "picture bytes");
        SceneObject& sprite = addSprite(inRun("lib/a.bmp"), 10, 20, 40, 30);
        sprite.keyColour = 0x00FF00;
        SceneObject& text = addText("文字", -5, 7, 16, 12);
        // Shown as "2.否", while the sprite shows "1.否"; a panel that folded every 否 into 1 would
        // fail the tests below.
        text.collisionChoice = 2;
        project::refreshObjectTree(studio);
    }
    // Counts from 1 like the tree rows, where row 0 is the root: object(2) is sceneObjects[1]. k
    // must lie between 1 and the number of objects.
    SceneObject& object(int k) { return state.sceneObjects[k - 1]; }
};

TEST_F(PropertyPanel, TheTreeSelectsAndFillsThePanel) {
    ui.select("列表框4", 1);
    EXPECT_EQ(window.编辑框1.text(), "1");
    EXPECT_EQ(window.编辑框6.text(), "精灵1");
    EXPECT_EQ(window.编辑框2.text(), "10");
    EXPECT_EQ(window.编辑框3.text(), "20");
    EXPECT_EQ(window.编辑框9.text(), "40");
    EXPECT_EQ(window.编辑框10.text(), "30");
    EXPECT_EQ(window.编辑框7.text(), "1.否");
    EXPECT_EQ(window.编辑框8.backColour(), 0x00FF00);
    EXPECT_EQ(window.图片框10.picture(), "picture bytes");
    // Height comes first in this label: the sprite is 40 wide and 30 high.
    EXPECT_EQ(window.标签28.text(), "预览 30×40");
    EXPECT_EQ(window.标签7.text(), "图片" + kindTail);
    EXPECT_TRUE(window.外形框4.visible() && window.外形框5.visible() && window.外形框6.visible());
    EXPECT_FALSE(window.窗口框.visible() || window.特殊框.visible());
    // Filling the name box rebuilt the tree; the chosen item stays marked.
    EXPECT_EQ(window.列表框4.currentItem(), 1);
    // The root and two objects; a rebuild that appended instead of replacing would give more rows.
    EXPECT_EQ(window.列表框4.itemCount(), 3);

    ui.select("列表框4", 2);
    EXPECT_EQ(window.编辑框1.text(), "2");
    EXPECT_EQ(window.编辑框2.text(), "-5");
    EXPECT_EQ(window.编辑框7.text(), "2.否");
    EXPECT_EQ(window.图片框10.picture(), ""); // no image path
    EXPECT_EQ(window.标签7.text(), "字体" + kindTail);
    EXPECT_EQ(window.标签22.text(), "◢ 文字");
    // Filling wrote the shown values back unchanged.
    EXPECT_EQ(object(1).name, "精灵1");
    EXPECT_EQ(object(1).width, 40);
    EXPECT_EQ(object(2).height, 12);

    // The root leaves panel and selection as they are.
    ui.select("列表框4", 0);
    // Both boxes still show object 2, so choosing row 0 neither clears the panel nor stores 0 as
    // the selection.
    EXPECT_EQ(window.编辑框1.text(), "2");
    EXPECT_EQ(window.编辑框6.text(), "标签2");
}

TEST_F(PropertyPanel, TheBoxesEditTheSelectedObject) {
    ui.select("列表框4", 2);
    window.特殊框.setVisible(true); // as for an extension object's parameter
    using Field = std::function<std::string(const SceneObject&)>;
    // Turns a pointer to an int member into a reader that returns decimal text, so numbers and
    // strings can share one table and one comparison.
    auto number = [](int SceneObject::*field) -> Field {
        return [field](const SceneObject& o) { return base::formatDecimal(o.*field); };
    };
    // The rows run in order on the same object with nothing reset between them. The empty name
    // therefore comes before "精灵1", while the object still has its first name "标签2". Numbers are
    // read from the front of the text: "3.7" gives 3, "40px" gives 40, and "abc" or an empty box
    // gives 0.
    const struct {
        const char* box;
        const char* typed;
        bool keyUp; // written when the key goes up, else as the text changes
        Field field;
        const char* stored;
    } cases[] = {
        {"编辑框2", "15", true, number(&SceneObject::x), "15"},
        {"编辑框2", "-8", true, number(&SceneObject::x), "-8"},
        {"编辑框3", "3.7", true, number(&SceneObject::y), "3"},
        {"编辑框9", "abc", false, number(&SceneObject::width), "0"},
        {"编辑框9", "-12", false, number(&SceneObject::width), "-12"},
        {"编辑框10", "40px", false, number(&SceneObject::height), "40"},
        {"编辑框10", "", false, number(&SceneObject::height), "0"},
        {"编辑框12", "速度,3", false, [](const SceneObject& o) { return o.extraParam; }, "速度,3"},
        // An empty box is a name still being typed: the object keeps its own.
        {"编辑框6", "", false, [](const SceneObject& o) { return o.name; }, "标签2"},
        {"编辑框6", "精灵1", false, [](const SceneObject& o) { return o.name; }, "精灵1"},
    };
    for (const auto& c : cases) {
        ui.editText(c.box, c.typed);
        if (c.keyUp)
            ui.keyUp('5');
        EXPECT_EQ(c.field(object(2)), c.stored) << c.box << " " << c.typed;
    }
    // Duplicate names are kept, and the tree shows both.
    EXPECT_EQ(treeTexts(), (std::vector<std::string>{"面板", "精灵1", "精灵1"}));
    // Values from the setup: an edit that reached the wrong object would have left -8 or -12 here.
    EXPECT_EQ(object(1).x, 10); // the other object is untouched
    EXPECT_EQ(object(1).width, 40);
}

TEST_F(PropertyPanel, WithoutASelectionTheBoxesWriteNothing) {
    ui.select("列表框4", 1);
    // A copy, not a reference; a reference would change along with the object and the comparisons
    // below would prove nothing.
    const SceneObject before = object(1);
    // The root's number, one past the two objects, and text that is no number. Each is put
    // straight into 编辑框1, bypassing the tree.
    for (const char* selection : {"0", "3", "x"}) {
        window.编辑框1.setText(selection);
        ui.editText("编辑框6", "改名");
        ui.editText("编辑框9", "99");
        ui.editText("编辑框2", "99");
        ui.keyUp('9');
        ui.press("标签39");
        // Focus and key down go through the path that stores collision choice and key colour,
        // which the edits above do not reach.
        ui.focus(window.编辑框7);
        ui.keyDown('0');
        EXPECT_EQ(object(1).name, before.name) << selection;
        EXPECT_EQ(object(1).width, before.width) << selection;
        EXPECT_EQ(object(1).x, before.x) << selection;
        EXPECT_EQ(object(1).collisionChoice, before.collisionChoice) << selection;
    }
    EXPECT_EQ(treeTexts(), (std::vector<std::string>{"面板", "精灵1", "标签2"}));
}

TEST_F(PropertyPanel, CollisionAndKeyColourAreReadAsTheKeyGoesDown) {
    ui.select("列表框4", 2); // shows "2.否"
    window.编辑框8.setBackColour(0x123456);
    ui.focus(window.编辑框7);
    // The typed 0 does not count yet: the box still reads "2.否" when the key goes down, so 2 is
    // stored. The same key press stores the box's background as the key colour.
    ui.keyDown('0');
    EXPECT_EQ(object(2).collisionChoice, 2);
    EXPECT_EQ(object(2).keyColour, 0x123456);

    // The toggle: anything but "0.是" becomes "0.是".
    ui.press("标签39");
    EXPECT_EQ(window.编辑框7.text(), "0.是");
    EXPECT_EQ(object(2).collisionChoice, 0);
    // The toggle goes from 2 to 0 to 1; once left, 2 does not come back.
    ui.press("标签39");
    EXPECT_EQ(window.编辑框7.text(), "1.否");
    EXPECT_EQ(object(2).collisionChoice, 1);

    ui.press("编辑框7");
    EXPECT_EQ(window.编辑框5.text(), "是,0\r\n否,1");
}

TEST_F(PropertyPanel, GroupHeadersCollapseAndRestack) {
    ui.select("列表框4", 1);
    window.特殊框.setVisible(true);
    ui.press("标签47");
    EXPECT_EQ(window.外形框4.height(), 24);
    // A group starts 2 below the end of the one above it. 外形框4 has its top at 78, so collapsed to
    // 24 it puts the next group at 78 + 24 + 2 = 104, and open at 148 it gives 228. 外形框5, 51 high
    // when open, then puts the following groups at 228 + 51 + 2 = 281. 外形框6 and 特殊框 share one top.
    EXPECT_EQ(window.外形框5.top(), 78 + 26);
    EXPECT_EQ(window.外形框6.top(), 104 + 51 + 2);
    EXPECT_EQ(window.特殊框.top(), 104 + 51 + 2);
    ui.press("标签48");
    EXPECT_EQ(window.外形框5.height(), 24);
    EXPECT_EQ(window.外形框6.top(), 104 + 26);
    ui.press("标签48");
    ui.press("标签47");
    EXPECT_EQ(window.外形框4.height(), 148);
    EXPECT_EQ(window.外形框5.top(), 228);
    EXPECT_EQ(window.外形框6.top(), 281);
    EXPECT_EQ(window.特殊框.top(), 281);

    // Any other height than 24 collapses; 24 opens to the group's own height.
    const struct {
        const char* header;
        ui::Control& group;
        int expanded;
    } toggles[] = {{"标签49", window.外形框6, 102}, {"sudf", window.特殊框, 51}};
    for (const auto& t : toggles) {
        // 70 is neither the collapsed nor the open height, so the first press shows that the
        // current height decides, not a remembered state.
        t.group.setHeight(70);
        ui.press(t.header);
        EXPECT_EQ(t.group.height(), 24) << t.header;
        ui.press(t.header);
        EXPECT_EQ(t.group.height(), t.expanded) << t.header;
    }
    pressCanvas(300, 300); // empty canvas: the game window's group
    ui.press("标签32");
    EXPECT_EQ(window.窗口框.height(), 24);
    ui.press("标签32");
    EXPECT_EQ(window.窗口框.height(), 100);
}

TEST_F(PropertyPanel, TextsTheWindowFileCannotHoldAreRefusedWhereTheyAreTyped) {
    ui.select("列表框4", 2);
    window.特殊框.setVisible(true);
    window.窗口框.setVisible(true); // the game window's group, as without a selection
    ui.editText("编辑框12", "速度");
    ui.editText("编辑框15", "我的游戏");
    ui.keyUp('A');
    // Taken after the valid edits, so it holds their values. Comparing the whole serialized window
    // also catches a refused text that ends up in some other field.
    const std::string before = project::serializeCurrentWindow(state);
    const struct {
        const char* box;
        bool keyUp;
    } boxes[] = {{"编辑框6", false}, {"编辑框12", false}, {"编辑框15", true}};
    // "[r-o=o-m]" separates the fields of a window file, so inside a value it would be read as a
    // field boundary.
    const struct {
        std::string typed;
        const char* named; // in the message
    } texts[] = {{"a[r-o=o-m]b", "[r-o=o-m]"}, {"a\r\nb", "换行"}, {"x.子程序", ".子程序"}};
    for (const auto& box : boxes) {
        // Copied once for each box: every refusal has to bring back this text, not the one refused
        // before it.
        const std::string shown = ui.find<platform::ui::EditBox>(box.box).text();
        for (const auto& text : texts) {
            const std::size_t messages = ui.messageBoxes().size();
            ui.editText(box.box, text.typed);
            if (box.keyUp)
                ui.keyUp('A');
            // An assertion that stops the test, because the next check calls back() on the list,
            // which needs at least one message.
            ASSERT_EQ(ui.messageBoxes().size(), messages + 1) << box.box << " " << text.typed;
            EXPECT_NE(ui.messageBoxes().back().text.find(text.named), std::string::npos)
                << ui.messageBoxes().back().text;
            EXPECT_EQ(ui.find<platform::ui::EditBox>(box.box).text(), shown) << box.box;
            EXPECT_EQ(project::serializeCurrentWindow(state), before) << box.box << " " << text.typed;
        }
    }
}

TEST_F(PropertyPanel, TheGameTitleBoxRefusesTheQuotesOfTheGamesDataFile) {
    ui.editText("编辑框15", "我的游戏");
    ui.keyUp('A');
    // The second text has a closing quote only, so a check that looked for a matching pair would
    // let it through.
    for (const char* typed : {"“我的”游戏", "游戏”"}) {
        const std::size_t messages = ui.messageBoxes().size();
        ui.editText("编辑框15", typed);
        ui.keyUp('A');
        ASSERT_EQ(ui.messageBoxes().size(), messages + 1) << typed;
        EXPECT_EQ(state.windowSettings.title, "我的游戏");
        EXPECT_EQ(window.编辑框15.text(), "我的游戏");
    }
}

TEST_F(PropertyPanel, TheGameWindowBoxesSetTitleAndSize) {
    ui.editText("编辑框15", "新标题");
    ui.keyUp('A');
    EXPECT_EQ(state.windowSettings.title, "新标题");
    ui.editText("编辑框13", "400");
    ui.keyUp('0');
    EXPECT_EQ(state.windowSettings.width, 400);
    EXPECT_EQ(window.图片框14.width(), 400);
    EXPECT_EQ(window.图片框14.height(), 300);
    EXPECT_EQ(window.组合框1.text(), "400×300");
    EXPECT_EQ(object(1).width, 40); // no object involved
    // A side that is no game size is refused: the box shows the kept one.
    for (const char* typed : {"高", "0", "-5", "8193", "99999", "1.5"}) {
        const std::size_t boxes = ui.messageBoxes().size();
        ui.editText("编辑框14", typed);
        ui.keyUp('A');
        EXPECT_EQ(state.windowSettings.height, 300) << typed;
        EXPECT_EQ(window.编辑框14.text(), "300") << typed;
        ASSERT_EQ(ui.messageBoxes().size(), boxes + 1) << typed;
    }
    EXPECT_EQ(window.组合框1.text(), "400×300");
    // An emptied box is still being typed into; 8192 is the largest side.
    ui.editText("编辑框14", "");
    // No message may come from this key press; the total at the end of the test would show it.
    ui.keyUp('A');
    ui.editText("编辑框14", "8192");
    ui.keyUp('A');
    EXPECT_EQ(state.windowSettings.height, 8192);
    // One for each of the six refused heights, none for the title, the width, the emptied box or
    // 8192.
    EXPECT_EQ(ui.messageBoxes().size(), 6u);
}

} // namespace
