/*
 * Tests the windows that edit one object or the game: font, picture, sprite and game settings,
 * plus the file dialog for extension resources. A test adds objects, chooses one, registers a
 * script with whenWindowOpens and then triggers the window; the script acts as the author while
 * the window is open, and the results are checked once the trigger returns. The script and the
 * queued answers must therefore be in place before the trigger. Results are read from the scene
 * objects, the files under lib and the controls of the main window.
 */
#include "designer/font_window.h"
#include "designer/game_settings_window.h"
#include "designer/property_panel.h"
#include "designer/special_property.h"

#include "designer_fixture.h"
#include "project/path_text.h"
#include "project/window_file.h"

#include "base/animation_pack.h"

#include <gtest/gtest.h>

namespace {

namespace ui = platform::ui;
using platform::headless::HeadlessBackend;

const std::string kindTail = std::string(28, ' ') + "*";

class EditorWindows : public DesignerFixture {
  protected:
    void SetUp() override {
        DesignerFixture::SetUp();
        designer::bindPropertyPanel(studio);
        // A fixed font list keeps the tests independent of the fonts installed on the machine.
        ui.setFontNames({"宋体", "黑体"});
    }
    // Selects object k as the canvas does, kind caption included.
    void choose(int k) {
        // k counts from 1, the vector of objects from 0.
        select(k);
        designer::showObjectKind(window, state.sceneObjects[k - 1]);
        for (ui::ShapeBox* group : {&window.外形框4, &window.外形框5, &window.外形框6})
            group->setVisible(true);
    }
    // What this double click opens depends on the chosen object: the font window for a text, the
    // picture window for a sprite or a progress bar, a file dialog for the music and animation
    // extensions.
    void editSpecial() { ui.doubleClick("编辑框4", 5, 5); }
    // The content follows the format argument, not the ending of the name.
    void writeSquare(std::u8string_view name, int side, const char* format) {
        ASSERT_TRUE(testpictures::writePicture(nativeInRun(name),
                                               testpictures::pattern(side, side), format));
    }
};

TEST_F(EditorWindows, TheFontWindowEditsTheTextAndWidensItByTheBytesAdded) {
    // A box lower than a line of its font is raised to that line's height.
    struct Case {
        // At size 9 a byte is worth 5 pixels: three more bytes take 60 to 75, three fewer take 75
        // back to 60. At size 18 it is 10, and a Chinese character counts as two bytes, so 40
        // becomes 60. A line of size 18 is 18 * 1.8 = 32 high, which raises 16 to 32 but leaves 50
        // alone. A width or height of 0 stays 0.
        std::string before, after;
        int size, width, expected;
        int height = 16, expectedHeight = 16;
    } cases[] = {{"abc", "abcdef", 9, 60, 75},
                 {"abcdef", "abc", 9, 75, 60},
                 {"你好", "你好吗", 18, 40, 60, 16, 32},
                 {"你好", "你好", 18, 40, 40, 50, 50},
                 {"标签", "标签", 9, 0, 0},
                 {"标签", "标签", 14, 0, 0, 0, 0}}; // unsized: sized by its drawing
    for (const Case& c : cases) {
        state.sceneObjects.clear();
        project::SceneObject& text = addText(c.before, 0, 0, c.width, c.height);
        text.fontSize = c.size;
        choose(1);
        // The script may hold c by reference because editSpecial runs it within the same round.
        ui.whenWindowOpens("字体", [&c](HeadlessBackend& d) {
            EXPECT_EQ(d.find("编辑框2").text(), c.before);
            d.editText("编辑框2", c.after);
            d.press("标签4");
        });
        editSpecial();
        EXPECT_EQ(state.sceneObjects[0].text, c.after);
        EXPECT_EQ(state.sceneObjects[0].width, c.expected) << c.before << " to " << c.after;
        EXPECT_EQ(state.sceneObjects[0].height, c.expectedHeight) << c.before << " to " << c.after;
    }
    // The redraw timer has its 30 ms period again after the windows have closed.
    EXPECT_EQ(window.时钟1.period(), 30);
}

TEST_F(EditorWindows, TheFontWindowStoresSizeColourAndTheFontNameOnly) {
    project::SceneObject& text = addText("标签", 0, 0, 24, 16);
    text.fontOrCommand = "微软雅黑";
    choose(1);
    ui.whenWindowOpens("字体", [](HeadlessBackend& d) {
        auto& fonts = d.find<ui::FontList>("字体列表框1");
        // A font that is not installed is still shown, first.
        EXPECT_EQ(fonts.text(), "微软雅黑");
        EXPECT_EQ(fonts.itemText(0), "微软雅黑");
        d.select("字体列表框1", "黑体");
        d.editText("编辑框1", "14");
        // Colours are stored blue-green-red, so this value is red.
        d.find<ui::ColourPicker>("颜色选择器1").inputColour(0x0000FF);
        d.press("标签4");
    });
    editSpecial();
    EXPECT_EQ(state.sceneObjects[0].fontOrCommand, "黑体");
    EXPECT_EQ(state.sceneObjects[0].fontSize, 14);
    EXPECT_EQ(state.sceneObjects[0].textColour, 0x0000FF);
    // The style or foundry in brackets, round or square, is cut off together with the space before
    // it.
    EXPECT_EQ(designer::fontNameOfListText("文泉驿 (Bold)"), "文泉驿");
    EXPECT_EQ(designer::fontNameOfListText("C059 [urw]"), "C059");

    // Closed without 确定: nothing changes.
    ui.whenWindowOpens("字体", [](HeadlessBackend& d) {
        d.editText("编辑框2", "别的");
        d.closeWindow("字体");
    });
    editSpecial();
    EXPECT_EQ(state.sceneObjects[0].text, "标签");
}

TEST_F(EditorWindows, TheFontWindowKeepsACaptionTheWindowFileCannotHoldForMending) {
    addText("标签", 0, 0, 24, 16);
    choose(1);
    // Taken before the edit, to show at the end that the mended caption reached the serialized
    // window.
    const std::string before = project::serializeCurrentWindow(state);
    std::size_t messages = 0;
    std::vector<std::string> said;
    ui.whenWindowOpens("字体", [&](HeadlessBackend& d) {
        // The game's data file writes captions between “ and ”.
        for (const char* text : {"一行\r\n两行", "他说“好”", "半个”"}) {
            d.editText("编辑框2", text);
            d.press("标签4");
            // Kept inside the script, since each refusal has its own message: a line break is
            // named as such, while a pair of quotes and a lone closing one both name the two
            // marks.
            said.push_back(d.messageBoxes().back().text);
            EXPECT_TRUE(d.app().findOpenWindow("字体") != nullptr) << "still open to mend";
        }
        // Counted before the valid caption is entered, so 3 means one message for each refused
        // text.
        messages = d.messageBoxes().size();
        d.editText("编辑框2", "一行");
        d.press("标签4");
    });
    editSpecial();
    // Must stop the test on failure, as the next lines index said up to 2.
    ASSERT_EQ(messages, 3u);
    EXPECT_NE(said[0].find("换行"), std::string::npos);
    EXPECT_NE(said[1].find("“或”"), std::string::npos) << said[1];
    EXPECT_NE(said[2].find("“或”"), std::string::npos) << said[2];
    EXPECT_NE(project::serializeCurrentWindow(state), before);
    EXPECT_EQ(state.sceneObjects[0].text, "一行");
}

TEST_F(EditorWindows, ThePickerConvertsAPictureOnceAndSizesTheSprite) {
    writeSquare(u8"lib/hero.png", 6, "png");
    writeSquare(u8"lib/tree.bmp", 4, "bmp");
    // The starting size of 50 differs from both pictures, so the 6 by 6 found later can only come
    // from the chosen one.
    addSprite(inRun("lib/初始图片.bmp"), 0, 0, 50, 50);
    choose(1);
    ui.whenWindowOpens("图片", [](HeadlessBackend& d) {
        auto& list = d.find<ui::ListBox>("列表框1");
        EXPECT_EQ(list.items(), (std::vector<std::string>{"hero.png", "tree.bmp"}));
        // A single selection only shows the picture; the double click takes it and ends the
        // window.
        d.select("列表框1", "hero.png");
        EXPECT_FALSE(d.find("图片框1").picture().empty());
        d.doubleClick("列表框1", 5, 5);
    });
    editSpecial();
    // The sprite refers to the converted BMP beside the PNG, not to the PNG that was picked.
    EXPECT_EQ(state.sceneObjects[0].imagePath, project::libraryFolder() + "/hero.bmp");
    EXPECT_TRUE(base::fileExists(inRun("lib/hero.bmp")));
    EXPECT_EQ(state.sceneObjects[0].width, 6);
    EXPECT_EQ(state.sceneObjects[0].height, 6);

    // A BMP is taken as it stands; an existing BMP is not made again.
    const std::string converted = read(inRun("lib/hero.bmp"));
    // The PNG changes from 6 to 8 pixels a side. Converting it again would alter hero.bmp, so
    // equal bytes prove that the existing BMP was used.
    writeSquare(u8"lib/hero.png", 8, "png");
    for (const char* name : {"tree.bmp", "hero.png"}) {
        ui.whenWindowOpens("图片", [name](HeadlessBackend& d) {
            d.select("列表框1", name);
            d.doubleClick("列表框1", 5, 5);
        });
        editSpecial();
    }
    EXPECT_EQ(read(inRun("lib/hero.bmp")), converted);
    EXPECT_FALSE(base::fileExists(inRun("lib/tree.bmp.bmp")));
}

TEST_F(EditorWindows, AFileDroppedOnThePickerJoinsTheLibraryAndTheList) {
    writeSquare(u8"outside.png", 3, "png");
    addSprite(inRun("lib/初始图片.bmp"), 0, 0, 5, 5);
    choose(1);
    ui.whenWindowOpens("图片", [this](HeadlessBackend& d) {
        d.dropFiles("图片框1", {inRun("outside.png")});
        // The list is filled anew while the window is open, so the file can be picked without
        // reopening it.
        EXPECT_EQ(d.find<ui::ListBox>("列表框1").items(),
                  (std::vector<std::string>{"outside.png"}));
        d.closeWindow("图片");
    });
    editSpecial();
    EXPECT_EQ(read(inRun("lib/outside.png")), read(inRun("outside.png")));
    // Closed without a choice: the path stays; the size follows that picture.
    EXPECT_EQ(state.sceneObjects[0].imagePath, inRun("lib/初始图片.bmp"));
}

TEST_F(EditorWindows, AFileDroppedOrChosenReplacesALibraryFileOnlyWhenTheAuthorAgrees) {
    namespace box = ui::message_box;
    write(inRun("lib/used.bmp"), "the sprite's picture");
    write(inRun("lib/spare.png"), "a spare picture");
    write(inRun("lib/song.mp3"), "the old song");
    write(inRun("lib/walk.bmp"), "a picture");
    base::createFolder(inRun("new"));
    // Every new file holds "new " and its own name, so the content shows whether a library file
    // was replaced.
    for (const char* name : {"used.bmp", "spare.png", "song.mp3", "walk"})
        write(inRun(std::string("new/") + name), std::string("new ") + name);
    addSprite(inRun("lib/used.bmp"), 0, 0, 5, 5);
    choose(1);
    // Dropped: a file in use is kept with a word; another is replaced only
    // on "是".
    ui.answerMessageBox(box::pressedOk);
    // Answers are used in the order queued: OK goes to the notice about used.bmp, No to the
    // question about spare.png.
    ui.answerMessageBox(box::pressedNo);
    ui.whenWindowOpens("图片", [this](HeadlessBackend& d) {
        d.dropFiles("图片框1", {inRun("new/used.bmp")});
        d.dropFiles("图片框1", {inRun("new/spare.png")});
        d.closeWindow("图片");
    });
    editSpecial();
    ASSERT_EQ(ui.messageBoxes().size(), 2u);
    // The low four bits of the flags tell which buttons the box has.
    EXPECT_EQ(ui.messageBoxes()[0].flags & 0xF, box::ok);
    EXPECT_EQ(ui.messageBoxes()[1].flags & 0xF, box::yesNo);
    EXPECT_EQ(read(inRun("lib/used.bmp")), "the sprite's picture");
    EXPECT_EQ(read(inRun("lib/spare.png")), "a spare picture");
    ui.answerMessageBox(box::pressedYes);
    ui.whenWindowOpens("图片", [this](HeadlessBackend& d) {
        d.dropFiles("图片框1", {inRun("new/spare.png")});
        d.closeWindow("图片");
    });
    editSpecial();
    EXPECT_EQ(read(inRun("lib/spare.png")), "new spare.png");

    // Chosen as an extension's resource: the same question.
    project::SceneObject& music = addText("无素材或资源", 0, 0, 72, 16);
    music.imagePath = "拓展";
    music.fontOrCommand = "创建音乐";
    choose(2);
    ui.answerMessageBox(box::pressedNo);
    ui.answerFileDialog(inRun("new/song.mp3"));
    editSpecial();
    EXPECT_EQ(read(inRun("lib/song.mp3")), "the old song");
    // A No ends the whole choice: besides keeping the old song, it leaves the object without a
    // resource and the resource list empty.
    EXPECT_EQ(state.sceneObjects[1].text, "无素材或资源");
    EXPECT_TRUE(state.resourcePaths.empty());

    // A pack whose preview would replace a picture of the library is refused.
    project::SceneObject& animation = addText("无素材或资源", 0, 0, 72, 16);
    animation.imagePath = "拓展";
    animation.fontOrCommand = "创建动画";
    choose(3);
    // The pack is called walk, so its preview would be lib/walk.bmp, a file that is already there.
    ui.answerFileDialog(inRun("new/walk"));
    editSpecial();
    EXPECT_EQ(read(inRun("lib/walk.bmp")), "a picture");
    // The pack itself is not copied either, so no half-finished import remains.
    EXPECT_FALSE(base::fileExists(inRun("lib/walk")));
    EXPECT_EQ(state.sceneObjects[2].text, "无素材或资源");
}

TEST_F(EditorWindows, AProgressBarTakesALibraryPictureAsItsResource) {
    writeSquare(u8"lib/bar.bmp", 5, "bmp");
    project::SceneObject& bar = addText("无素材或资源", 0, 0, 72, 16);
    bar.imagePath = "拓展";
    bar.fontOrCommand = "创建进度条";
    choose(1);
    // Closing without a choice must leave the bar's text, its size and the resource list
    // untouched.
    ui.whenWindowOpens("图片", [](HeadlessBackend& d) { d.closeWindow("图片"); });
    editSpecial();
    EXPECT_EQ(state.sceneObjects[0].text, "无素材或资源");
    EXPECT_EQ(state.sceneObjects[0].width, 72);
    EXPECT_TRUE(state.resourcePaths.empty());

    ui.whenWindowOpens("图片", [](HeadlessBackend& d) {
        d.select("列表框1", "bar.bmp");
        d.doubleClick("列表框1", 5, 5);
    });
    editSpecial();
    const project::SceneObject& after = state.sceneObjects[0];
    // Unlike a sprite, the bar keeps its extension mark in imagePath. The bare file name goes into
    // text and the full path into resourcePaths.
    EXPECT_EQ(after.text, "bar.bmp");
    EXPECT_EQ(after.imagePath, "拓展");
    EXPECT_EQ(after.width, 5);
    EXPECT_EQ(after.height, 5);
    EXPECT_EQ(state.resourcePaths, (std::vector<std::string>{project::libraryFolder() + "/bar.bmp"}));
}

TEST_F(EditorWindows, OtherExtensionsCopyTheirResourceAnAnimationReadsItsPack) {
    write(inRun("music.mp3"), "music");
    project::SceneObject& player = addText("无素材或资源", 0, 0, 72, 16);
    player.imagePath = "拓展";
    player.fontOrCommand = "创建音乐";
    // A marker value: importing music must not touch the loaded frames, while the animation
    // further down replaces them.
    state.animationFrames = {"kept"};
    choose(1);
    ui.answerFileDialog(inRun("music.mp3"));
    editSpecial();
    ASSERT_EQ(ui.fileDialogs().size(), 1u);
    EXPECT_EQ(ui.fileDialogs()[0].title, "只能选择运行目录下的");
    EXPECT_EQ(ui.fileDialogs()[0].initialFolder, run_);
    EXPECT_EQ(state.sceneObjects[0].text, "music.mp3");
    EXPECT_EQ(read(inRun("lib/music.mp3")), "music");
    EXPECT_EQ(state.resourcePaths.back(), project::libraryFolder() + "/music.mp3");
    EXPECT_EQ(state.animationFrames, (std::vector<std::string>{"kept"}));

    // The pack lies in the run folder, outside the library. The frames are plain strings, which is
    // enough because they are only stored and compared here.
    ASSERT_TRUE(base::writeAnimationPack(inRun("walk"), {"frame1", "frame2"}));
    project::SceneObject& animation = addText("无素材或资源", 0, 0, 72, 16);
    animation.imagePath = "拓展";
    animation.fontOrCommand = "创建动画";
    choose(2);
    ui.answerFileDialog(inRun("walk"));
    editSpecial();
    EXPECT_EQ(state.sceneObjects[1].text, "walk");
    EXPECT_EQ(state.animationFrames, (std::vector<std::string>{"frame1", "frame2"}));
    EXPECT_EQ(window.标签50.text(), "2帧");
    // The first frame is written out as the preview as soon as the pack is chosen.
    EXPECT_EQ(read(inRun("lib/walk.bmp")), "frame1");
}

TEST_F(EditorWindows, TheSpriteWindowStoresKeyColourAndCollision) {
    addSprite(inRun("lib/a.bmp"), 0, 0, 5, 5).keyColour = 0x00FF00;
    choose(1);
    ui.whenWindowOpens("精灵", [](HeadlessBackend& d) {
        EXPECT_EQ(d.find<ui::ColourPicker>("颜色选择器1").colour(), 0x00FF00);
        // Index 1 is the "否" item and index 0 is "是"; the index is what collisionChoice stores.
        EXPECT_EQ(d.find<ui::ComboBox>("组合框1").currentIndex(), 1);
        d.find<ui::ColourPicker>("颜色选择器1").inputColour(0xFF00FF);
        d.select("组合框1", "是");
        d.press("按钮1");
    });
    ui.press("编辑框8");
    EXPECT_EQ(state.sceneObjects[0].keyColour, 0xFF00FF);
    EXPECT_EQ(state.sceneObjects[0].collisionChoice, 0);
    EXPECT_EQ(window.编辑框8.backColour(), 0xFF00FF);
    // The panel shows the stored number, a dot and the word for it.
    EXPECT_EQ(window.编辑框7.text(), "0.是");
    EXPECT_EQ(window.时钟1.period(), 30);

    // A choice that is neither 0 nor 1 shows no item, and OK stores -1.
    state.sceneObjects[0].collisionChoice = 5;
    ui.whenWindowOpens("精灵", [](HeadlessBackend& d) {
        EXPECT_EQ(d.find<ui::ComboBox>("组合框1").currentIndex(), -1);
        d.press("按钮1");
    });
    // This label opens the same sprite window as 编辑框8 does.
    ui.press("标签40");
    // With no item shown the index is -1, and pressing OK stores it over the 5. The panel words it
    // as "否", since only 0 reads as "是".
    EXPECT_EQ(state.sceneObjects[0].collisionChoice, -1);
    EXPECT_EQ(window.编辑框7.text(), "-1.否");
}

// Adds a saved project to the window tests, because the icon's path is derived from the project
// file's path.
class GameIcon : public EditorWindows {
  protected:
    void SetUp() override {
        EditorWindows::SetUp();
        base::createFolder(inRun("作品"));
        state.projectFilePath = inRun("作品/demo.level.txt");
    }
    std::string icon() const { return read(inRun("作品/demo.png")); }
    // The script closes the window itself, as choosing a picture leaves it open. The path is
    // captured by value, so the script does not depend on the argument's lifetime.
    void chooseIcon(const std::string& picture) {
        ui.whenWindowOpens("游戏设置", [picture](HeadlessBackend& d) {
            d.answerFileDialog(picture);
            d.press("标签6");
            d.closeWindow("游戏设置");
        });
        designer::openGameSettingsWindow(studio);
    }
};

TEST_F(GameIcon, OnlyASquarePictureBecomesThePngIconBesideTheProject) {
    // The whole ".level.txt" gives way to ".png", not just the last ending.
    EXPECT_EQ(project::gameIconPath(state.projectFilePath), inRun("作品/demo.png"));
    ASSERT_TRUE(testpictures::writePicture(nativeInRun(u8"wide.png"),
                                           testpictures::pattern(300, 200), "png"));
    chooseIcon(inRun("wide.png"));
    ASSERT_EQ(ui.messageBoxes().size(), 1u);
    EXPECT_EQ(ui.messageBoxes()[0].text, "图片比例不一");
    // "<missing>" is what read returns for a file that does not exist, so the refused picture left
    // no icon.
    EXPECT_EQ(icon(), "<missing>");

    writeSquare(u8"square.png", 128, "png");
    chooseIcon(inRun("square.png"));
    // A square PNG is copied byte for byte, without being encoded again.
    EXPECT_EQ(icon(), read(inRun("square.png")));
    // Another format is written as a PNG, which the Android package needs.
    writeSquare(u8"square.bmp", 16, "bmp");
    chooseIcon(inRun("square.bmp"));
    // A PNG file starts with one non-text byte followed by the letters "PNG", hence the offset of
    // 1.
    EXPECT_EQ(icon().substr(1, 3), "PNG");
    EXPECT_EQ(testpictures::readPicture(base::nativePath(inRun("作品/demo.png"))).width, 16);
    // A wrong one later keeps the icon there is.
    chooseIcon(inRun("wide.png"));
    // A width of 16 is that of square.bmp, so the refused 300 by 200 picture neither replaced nor
    // deleted the icon.
    EXPECT_EQ(testpictures::readPicture(base::nativePath(inRun("作品/demo.png"))).width, 16);
    EXPECT_EQ(window.时钟1.period(), 30);
}

} // namespace
