/*
 * Presses the toolbar's controls, types game sizes and fills in the settings window, then checks
 * objects, window settings and control positions. The Toolbar fixture starts from a 300 by 300
 * game and counts layout requests; GameSettings adds a project on disk and leaves its sub-window
 * as the one being edited. Settings tests hand whenWindowOpens their handler before pressing 设置,
 * because the handler does the typing and closes or confirms the window.
 */
#include "designer/toolbar.h"

#include "designer_fixture.h"
#include "project/open_save.h"
#include "project/window_file.h"
#include "project/window_list.h"
#include "project/working_copies.h"

#include <gtest/gtest.h>

namespace {

using platform::headless::HeadlessBackend;

constexpr int enterKey = 13;

class Toolbar : public DesignerFixture {
  protected:
    void SetUp() override {
        DesignerFixture::SetUp();
        state.windowSettings = {"游戏", "主窗口", 300, 300};
        // Stands in for the real layout and only counts, so a test can tell how often a command
        // asked for one.
        studio.operations.layoutMainWindow = [this] { ++layouts; };
    }
    // Setting the text alone applies nothing. The key press names no control, so the box must have
    // the focus before Enter is sent.
    void typeGameSize(std::string text) {
        ui.editText("组合框1", std::move(text));
        ui.focus(window.组合框1);
        ui.pressKey(enterKey);
    }
    int layouts = 0;
};

// Half the difference between game and object size: (300 - 101) / 2 gives 99, and (100 - 201) / 2
// gives -50, where rounding down would give -51.
TEST_F(Toolbar, CentresInTheGameWindowTruncatingTowardZero) {
    struct Case {
        int game, size, expected;
    } cases[] = {{300, 101, 99}, {100, 201, -50}, {300, 300, 0}};
    for (const Case& c : cases) {
        // Leaves the new sprite as object 1, the one select(1) picks, in every round.
        state.sceneObjects.clear();
        addSprite("", 7, 7, c.size, c.size);
        select(1);
        state.windowSettings.width = c.game;
        state.windowSettings.height = c.game;
        ui.press("图片框27");
        EXPECT_EQ(state.sceneObjects[0].x, c.expected) << c.game << " " << c.size;
        // Still the starting value: the first button moves x only, and y follows with the second.
        EXPECT_EQ(state.sceneObjects[0].y, 7);
        ui.press("图片框28");
        EXPECT_EQ(state.sceneObjects[0].y, c.expected);
    }
}

TEST_F(Toolbar, GrowsAndShrinksByTwentyPastZero) {
    addText("标签", 0, 0, 10, 30);
    select(1);
    ui.press("标签52");
    // 10 - 20 is kept as -10. Were it held at 0, the two steps up would end at 40 instead of 30.
    EXPECT_EQ(state.sceneObjects[0].width, -10);
    EXPECT_EQ(state.sceneObjects[0].height, 10);
    ui.press("标签51");
    ui.press("标签51");
    EXPECT_EQ(state.sceneObjects[0].width, 30);
    EXPECT_EQ(state.sceneObjects[0].height, 50);
    // Nothing is selected: nothing changes.
    select(0);
    ui.press("标签51");
    ui.press("图片框27");
    EXPECT_EQ(state.sceneObjects[0].width, 30);
    EXPECT_EQ(state.sceneObjects[0].x, 0);
}

TEST_F(Toolbar, SizesToThePictureFileByWidthHeightOrBoth) {
    // Two rows of three pixels: a picture 3 wide and 2 high, so swapped sides would show.
    writePicture(u8"lib/p.bmp", {"rrr", "rrr"}, {{'r', 0xFFFF0000u}});
    addSprite(inRun("lib/p.bmp"), 0, 0, 50, 60);
    addText("标签", 0, 0, 24, 16);
    select(1);
    ui.press("图片框30");
    EXPECT_EQ(state.sceneObjects[0].width, 3);
    EXPECT_EQ(state.sceneObjects[0].height, 60);
    ui.press("图片框31");
    EXPECT_EQ(state.sceneObjects[0].height, 2);
    // Puts both sides off the picture's size, so the third button has to write both of them
    // itself.
    state.sceneObjects[0].width = state.sceneObjects[0].height = 9;
    ui.press("图片框32");
    EXPECT_EQ(state.sceneObjects[0].width, 3);
    EXPECT_EQ(state.sceneObjects[0].height, 2);
    // A text has no picture: its size stays.
    select(2);
    ui.press("图片框32");
    EXPECT_EQ(state.sceneObjects[1].width, 24);
    EXPECT_EQ(state.sceneObjects[1].height, 16);
}

TEST_F(Toolbar, TheGameSizeBoxTakesWidthTimesHeight) {
    // Three outcomes: a full size is applied, a size whose second half is still missing is passed
    // over in silence, and anything else is refused with a message. A row with both flags false is
    // the silent case.
    struct Case {
        const char* text;
        bool applies, refused; // refused with a message: no game size
    } cases[] = {{"640×480", true, false},  {"640x480", true, false},  {" 640 × 480 ", true, false},
                 {"640", false, false},     {"640×", false, false},    {"abc×480", false, true},
                 {"640×高", false, true},   {"0×480", false, true},    {"640×99999", false, true},
                 {"-640×480", false, true}, {"640×8193", false, true}};
    for (const Case& c : cases) {
        // An applied row leaves 640 by 480 behind; without this reset the next refused row would
        // be compared with the wrong size.
        state.windowSettings.width = state.windowSettings.height = 300;
        window.图片框14.resize(300, 300);
        const std::size_t boxes = ui.messageBoxes().size();
        typeGameSize(c.text);
        EXPECT_EQ(ui.messageBoxes().size(), boxes + (c.refused ? 1 : 0)) << c.text;
        if (c.refused)
            EXPECT_EQ(window.组合框1.text(), "300×300") << c.text;
        const int width = c.applies ? 640 : 300;
        const int height = c.applies ? 480 : 300;
        EXPECT_EQ(state.windowSettings.width, width) << c.text;
        EXPECT_EQ(state.windowSettings.height, height) << c.text;
        EXPECT_EQ(window.图片框14.width(), width) << c.text;
        EXPECT_EQ(window.图片框14.height(), height) << c.text;
        // An applied size also reaches the property panel's width and height boxes, and its title
        // box shows the window's title.
        if (c.applies) {
            EXPECT_EQ(window.编辑框13.text(), "640");
            EXPECT_EQ(window.编辑框14.text(), "480");
            EXPECT_EQ(window.编辑框15.text(), "主窗口");
        }
    }
    // Only a key release applies the text.
    ui.editText("组合框1", "200×100");
    // The last row of the table was refused, so the width was 300 before this edit too.
    EXPECT_EQ(state.windowSettings.width, 300);
}

TEST_F(Toolbar, PaneCommandsHideShowAndDockThePreview) {
    ui.press("标签27");
    EXPECT_FALSE(window.图片框8.visible());
    ui.press("标签36");
    EXPECT_FALSE(window.图片框15.visible());
    ui.press("标签20");
    EXPECT_TRUE(window.图片框8.visible());
    EXPECT_TRUE(window.图片框15.visible());
    // One layout for each of the three commands, including the last, which brings back two panes
    // at once.
    EXPECT_EQ(layouts, 3);

    const platform::ui::Rect before = window.图片框9.rect();
    ui.press("标签57");
    // The pane switches between heights 30 and 155, so the expected height depends on where it
    // started. Its lower edge stays on that of 图片框1.
    EXPECT_EQ(window.图片框9.height(), before.height == 30 ? 155 : 30);
    EXPECT_EQ(window.图片框9.top(), window.图片框1.height() - window.图片框9.height());
    ui.press("标签57");
    EXPECT_EQ(window.图片框9.rect(), before);

    ui.leftDown(window.图片框8, 5, 5);
    // Held down, the pane sits 5 lower than after the release.
    EXPECT_EQ(window.图片框8.top(), 37);
    ui.leftUp(window.图片框8, 5, 5);
    EXPECT_EQ(window.图片框8.top(), 32);
    ui.press("图片框9");
    EXPECT_EQ(window.图片框9.rect(), before);
}

class GameSettings : public Toolbar {
  protected:
    void SetUp() override {
        Toolbar::SetUp();
        project::bindWindowFileOperations(studio);
        studio.operations.refreshObjectTree = [this] { project::refreshObjectTree(studio); };
        // A project with its main window and one sub-window on disk.
        base::createFolder(inRun("作品"));
        state.projectFilePath = inRun("作品/demo.txt");
        state.currentWindowPath = state.projectFilePath;
        state.subWindowNames = {"关卡"};
        // Written while the settings still describe the main window. The sub-window is opened only
        // afterwards, so its title and object do not get into the project file.
        write(state.projectFilePath, project::serializeCurrentWindow(state));
        write(inRun("关卡"), project::emptyWindowText);
        project::editSubWindow(studio, "关卡");
        // Differs from the main window's title, which lets the tests tell whose settings the
        // dialog loaded.
        state.windowSettings.title = "关卡的标题";
        addText("关卡文字", 5, 5, 40, 20);
    }
};

TEST_F(GameSettings, EditTheMainWindowWhicheverWindowWasEdited) {
    ui.whenWindowOpens("游戏设置", [](HeadlessBackend& d) {
        EXPECT_EQ(d.find<platform::ui::EditBox>("编辑框1").text(), "主窗口");
        EXPECT_EQ(d.find<platform::ui::EditBox>("编辑框4").text(), "游戏");
        d.editText("编辑框1", "新标题");
        d.editText("编辑框3", "640");
        d.editText("编辑框2", "480");
        d.editText("编辑框4", "新游戏");
        d.press("标签5");
    });
    ui.press("设置");
    EXPECT_EQ(state.currentSubWindowPath, "");
    EXPECT_EQ(state.currentWindowPath, state.projectFilePath);
    // Height stands before width in this struct: 480, then 640. The project file checked below
    // keeps that order too, but has the title first and the game name last.
    const project::WindowSettings expected{"新游戏", "新标题", 480, 640};
    EXPECT_EQ(state.windowSettings.title, expected.title);
    EXPECT_EQ(state.windowSettings.gameName, expected.gameName);
    EXPECT_EQ(state.windowSettings.width, 640);
    EXPECT_EQ(state.windowSettings.height, 480);
    EXPECT_EQ(window.组合框1.text(), "640×480");
    EXPECT_EQ(window.图片框14.width(), 640);
    EXPECT_EQ(window.图片框14.height(), 480);
    EXPECT_EQ(window.编辑框15.text(), "新标题");
    // The clock has to be at 30 however the command ends; the tests for closing and for a
    // cancelled save expect the same.
    EXPECT_EQ(window.时钟1.period(), 30);
    // The sub-window's object waits in its working copy.
    EXPECT_NE(read(project::workingCopyPath(project::subWindowFilePath("关卡"))).find("关卡文字"), std::string::npos);
    // The main window was saved without objects, so the sub-window's text must not stay behind in
    // it.
    EXPECT_TRUE(state.sceneObjects.empty());
    // Saved, the project file holds the new settings.
    ASSERT_TRUE(project::saveCurrentWindow(studio, true));
    EXPECT_NE(read(state.projectFilePath).find("新标题[r-o=o-m]480[r-o=o-m]640[r-o=o-m]新游戏"),
              std::string::npos)
        << read(state.projectFilePath);
}

TEST_F(GameSettings, ATitleTheWindowFileCannotKeepIsRefused) {
    ui.whenWindowOpens("游戏设置", [](HeadlessBackend& d) {
        d.editText("编辑框1", "甲.子程序乙");
        d.press("标签5");
        // A refused OK leaves the window open, so the handler closes it itself.
        EXPECT_TRUE(d.openWindow("游戏设置").isOpen());
        d.closeWindow("游戏设置");
    });
    ui.press("设置");
    EXPECT_EQ(state.windowSettings.title, "主窗口");
    EXPECT_EQ(ui.messageBoxes().size(), 1u);
}

TEST_F(GameSettings, ASizeThatIsNoWholeNumberFrom1To8192IsRefused) {
    for (const char* typed : {"abc", "", "0", "99999", "8193", "3.5"}) {
        ui.whenWindowOpens("游戏设置", [typed](HeadlessBackend& d) {
            d.editText("编辑框3", typed);
            d.press("标签5");
            EXPECT_TRUE(d.openWindow("游戏设置").isOpen()) << typed;
            // A valid width makes the second OK fail on the height alone.
            d.editText("编辑框3", "8192");
            d.editText("编辑框2", typed);
            d.press("标签5");
            EXPECT_TRUE(d.openWindow("游戏设置").isOpen()) << typed;
            d.closeWindow("游戏设置");
        });
        ui.press("设置");
        // 8192 was valid in the second attempt and is still not stored: one bad side holds back
        // both.
        EXPECT_EQ(state.windowSettings.width, 300) << typed;
        EXPECT_EQ(state.windowSettings.height, 300) << typed;
    }
    // Six texts, each refused once as width and once as height. The empty text counts here,
    // whereas the panel's height box accepts it without a message.
    EXPECT_EQ(ui.messageBoxes().size(), 12u);
    ui.whenWindowOpens("游戏设置", [](HeadlessBackend& d) {
        // Spaces around the number are allowed; 8192 and 1 are the two ends of the range.
        d.editText("编辑框3", " 8192 ");
        d.editText("编辑框2", "1");
        d.press("标签5");
    });
    ui.press("设置");
    EXPECT_EQ(state.windowSettings.width, 8192);
    EXPECT_EQ(state.windowSettings.height, 1);
}

TEST_F(GameSettings, ClosingWithoutOkChangesNoSetting) {
    ui.whenWindowOpens("游戏设置", [](HeadlessBackend& d) {
        d.editText("编辑框1", "不要");
        d.closeWindow("游戏设置");
    });
    ui.press("设置");
    // The main window's title, not the sub-window's: pressing 设置 had already switched windows, and
    // only the typed text is dropped.
    EXPECT_EQ(state.windowSettings.title, "主窗口");
    EXPECT_EQ(window.时钟1.period(), 30);
}

TEST_F(Toolbar, WithoutAProjectFileACancelledSaveKeepsTheWindowAsItIs) {
    project::bindWindowFileOperations(studio);
    addText("文字", 1, 1, 10, 10);
    // No value means the user cancelled the file dialog. The object must survive, and no settings
    // window may be left open.
    ui.answerFileDialog(std::nullopt);
    ui.press("设置");
    EXPECT_TRUE(ui.modalWindows().empty());
    ASSERT_EQ(state.sceneObjects.size(), 1u);
    EXPECT_EQ(window.时钟1.period(), 30);
}

} // namespace

#include "designer/studio_pictures.h"

namespace {

// The studio's own pictures come from the run directory's 图标 folder, as
// installed: the tools, the toolbar and the menu strip's chat opener.
TEST_F(Toolbar, TheShippedPicturesShowOnTheirControls) {
    // Copies the installed pictures into the test's own run directory first, since
    // showDesignerPictures can show only what is there when it runs.
    const std::string installed = base::joinPath(QUILKIT_TEST_RUN_DIR, "图标");
    base::createFolder(inRun("图标"));
    for (const base::FolderEntry& entry : base::listFolder(installed))
        ASSERT_TRUE(base::copyFile(base::joinPath(installed, entry.name),
                                   base::joinPath(inRun("图标"), entry.name)));
    designer::showDesignerPictures(studio);
    // The list's type is spelled out because pointers to different control classes would not
    // deduce to one element type.
    for (const platform::ui::Control* control :
         std::initializer_list<const platform::ui::Control*>{&window.设置, &window.标签8, &window.图片框49}) {
        EXPECT_FALSE(control->picture().empty()) << control->name();
    }
}

} // namespace
