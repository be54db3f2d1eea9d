/*
 * Checks the window file format in both directions: serializeCurrentWindow turns the state into
 * text, and loadWindowFile cuts that text into sections, reads the records of the first one and
 * fills the state and the window's controls. Most tests prepare the state, load a text through
 * loadText and compare what is left, so values set beforehand show what a load replaces and what
 * it keeps. The project lists depend on more than the text: the project path, the current window,
 * the current sub-window and the keep flag decide whether they are cleared or read. Expected texts
 * are exact, because a changed separator or field order would make existing files unreadable.
 */
#include "project/project_fixture.h"

#include "base/text.h"
#include "project/working_copies.h"

#include <gtest/gtest.h>

namespace {

using project::SceneObject;

// The separator between the fields of a record. Being a std::string, it lets a literal be joined
// to it with +, which two bare literals can't do.
const std::string F = "[r-o=o-m]";

class WindowFileTest : public ProjectFixture {
  protected:
    // A window with every kind of object, Chinese names, sub-windows,
    // resources and scripts.
    void designFullWindow() {
        // In memory the order is game name, title, height, width; the record has title, height,
        // width and the game name last.
        state.windowSettings = {"飞鸟", "飞鸟游戏", 480, 640};
        project::addTextObject(state, "你好", 255, "微软雅黑", 9, 10, 20);
        state.sceneObjects.back().name = "文字1";
        project::addEditBoxObject(state, "输入", 16777215, "宋体", 12, -5, 7);
        SceneObject& edit = state.sceneObjects.back();
        edit.name = "编辑框1";
        edit.width = 100;
        edit.height = 20;
        project::addSpriteObject(state, "英雄.bmp", 30, 40);
        SceneObject& sprite = state.sceneObjects.back();
        sprite.name = "精灵1";
        // The colour is held as a signed 32-bit number, so 0xFF00FF00 is written as 4278255360 -
        // 4294967296 = -16711936.
        sprite.keyColour = static_cast<std::int32_t>(0xFF00FF00u);
        sprite.width = 32;
        sprite.height = 48;
        project::addSpriteObject(state, "按钮图.bmp", 1, 2);
        // Object 4 is the sprite added just above. With a text style it is written as a 创建按钮
        // record instead of 创建精灵.
        project::setObjectTextStyle(state, 4, "开始", 0, "微软雅黑", 9);
        state.sceneObjects.back().name = "按钮1";
        state.sceneObjects.back().collisionChoice = 0;
        // The full path is deliberate: an animation's record carries just the base name, here 飞鸟.
        addExtension("创建动画", "D:\\素材\\飞鸟.bmp", 5, 6, "动画1", "0");
        SceneObject& bar = addExtension("创建进度条", "条.png", 7, 8, "进度条1", "100");
        bar.width = 50;
        bar.height = 10;
        // An empty resource text must still take up its field, or the fields after it would shift
        // by one.
        addExtension("创建进度条", "", 9, 9, "进度条2", "0");
        state.subWindowNames = {"关卡一", "商店"};
        state.resourcePaths = {"/资源/音乐.mp3"};
        // 旧记录 must not reach the file: the first section is built anew from the settings, objects
        // and lists, and the other three are written as they are.
        state.windowSections = {"旧记录", "开始脚本", "事件脚本", "时钟脚本"};
    }

    // The settings come first, then the objects in list order, sub-windows, resources and the
    // scripts. Line breaks stand between object records, and each list line brings its own in
    // front. A fourth mark closes the last script.
    const std::string fullWindowText =
        "属性" + F + "飞鸟游戏" + F + "480" + F + "640" + F + "飞鸟\r\n" + "创建文字" + F + "你好" +
        F + "255" + F + "微软雅黑" + F + "9" + F + "10" + F + "20" + F + "文字1" + F + "0" + F +
        "0" + F + "0" + F + "0\r\n" + "创建编辑框" + F + "输入" + F + "16777215" + F + "宋体" + F +
        "12" + F + "-5" + F + "7" + F + "编辑框1" + F + "0" + F + "0" + F + "100" + F + "20\r\n" +
        "创建精灵" + F + "英雄.bmp" + F + "30" + F + "40" + F + "精灵1" + F + "1" + F +
        "-16711936" + F + "32" + F + "48\r\n" + "创建按钮" + F + "按钮图.bmp" + F + "1" + F + "2" +
        F + "开始" + F + "0" + F + "微软雅黑" + F + "9" + F + "按钮1" + F + "0" + F + "0" + F +
        "0" + F + "0\r\n" + "拓展" + F + "飞鸟" + F + "5" + F + "6" + F + "创建动画" + F + "动画1" +
        F + "0" + F + "0" + F + "0\r\n" + "拓展" + F + "条.png" + F + "7" + F + "8" + F +
        "创建进度条" + F + "进度条1" + F + "50" + F + "10" + F + "100\r\n" + "拓展" + F + "" + F +
        "9" + F + "9" + F + "创建进度条" + F + "进度条2" + F + "0" + F + "0" + F + "0" +
        "\r\n窗口" + F + "关卡一\r\n窗口" + F + "商店\r\n资源" + F + "/资源/音乐.mp3" +
        ".子程序开始脚本.子程序事件脚本.子程序时钟脚本.子程序";
};

TEST_F(WindowFileTest, WritesEveryKindOfObjectByteForByte) {
    designFullWindow();
    EXPECT_EQ(project::serializeCurrentWindow(state), fullWindowText);
}

// The settings are wiped first, so the values checked afterwards can only come from the file.
// Serializing again and getting the same text shows that nothing written is lost on the way in.
TEST_F(WindowFileTest, ReadsBackWhatItWrote) {
    designFullWindow();
    state.windowSettings = {};
    loadText(fullWindowText);

    EXPECT_EQ(project::serializeCurrentWindow(state), fullWindowText);
    EXPECT_EQ(state.windowSettings.gameName, "飞鸟");
    // The first section is compared with itself, so this line checks the three scripts and the
    // count of four.
    EXPECT_EQ(state.windowSections, (std::vector<std::string>{state.windowSections[0], "开始脚本",
                                                              "事件脚本", "时钟脚本"}));
    ASSERT_EQ(state.sceneObjects.size(), 7u);
    EXPECT_EQ(state.sceneObjects[0].textColour, 255);
    EXPECT_EQ(state.sceneObjects[1].isEditBox, 1);
    // The file holds the bare picture name; loading puts the lib folder in front, and writing
    // takes it off again.
    EXPECT_EQ(state.sceneObjects[2].imagePath, base::joinPath(inRun("lib"), "英雄.bmp"));
    EXPECT_EQ(state.sceneObjects[2].keyColour, -16711936);
    EXPECT_EQ(state.sceneObjects[3].text, "开始");
    EXPECT_EQ(state.sceneObjects[3].collisionChoice, 0) << "a button keeps its own choice";
    EXPECT_EQ(state.sceneObjects[4].text, "飞鸟") << "the pack's base name, not the path";
    EXPECT_EQ(state.sceneObjects[5].text, "条.png");
    EXPECT_EQ(state.sceneObjects[6].fontOrCommand, "创建进度条");
    EXPECT_EQ(state.sceneObjects[6].extraParam, "0");
    EXPECT_EQ(state.subWindowNames, (std::vector<std::string>{"关卡一", "商店"}));
    EXPECT_EQ(state.resourcePaths, (std::vector<std::string>{"/资源/音乐.mp3"}));
    EXPECT_EQ(state.currentWindowPath, inRun("窗口文件"));
}

TEST_F(WindowFileTest, WindowWithoutObjects) {
    state.windowSettings = {"游", "标题", 300, 200};
    EXPECT_EQ(project::serializeCurrentWindow(state), "属性" + F + "标题" + F + "300" + F + "200" +
                                                          F + "游\r\n.子程序.子程序.子程序.子程序");
    // The settings line ends with a line break and the first list line starts with one, hence the
    // two in a row.
    state.subWindowNames = {"关"};
    EXPECT_EQ(project::serializeCurrentWindow(state), "属性" + F + "标题" + F + "300" + F + "200" +
                                                          F + "游\r\n\r\n窗口" + F +
                                                          "关.子程序.子程序.子程序.子程序")
        << "an empty line stands where the objects would be";
}

TEST_F(WindowFileTest, BlankProjectKeepsTheGameName) {
    // The sizes count GBK bytes, two to a Chinese character. A mark takes 1 + 6 = 7, so four take
    // 28. The blank project's settings line adds 4 + 8 for the words, 27 for three separators, 6
    // for the digits and 2 for the line break: 47 + 28 = 75.
    EXPECT_EQ(project::blankProjectText.size(), 75u);
    EXPECT_EQ(project::emptyWindowText.size(), 28u);
    // The old values are there to be replaced. The blank project's record has no fifth field, so
    // the game name is the one setting that survives.
    state.windowSettings = {"旧名", "旧标题", 1, 2};
    project::addTextObject(state, "旧", 0, "宋体", 9, 0, 0);
    window.编辑框1.setText("1");
    loadText(project::blankProjectText);

    EXPECT_EQ(state.windowSettings.title, "测试工程");
    EXPECT_EQ(state.windowSettings.height, 300);
    EXPECT_EQ(state.windowSettings.width, 300);
    EXPECT_EQ(state.windowSettings.gameName, "旧名");
    EXPECT_TRUE(state.sceneObjects.empty());
    EXPECT_EQ(state.windowSections,
              (std::vector<std::string>{"属性" + F + "测试工程" + F + "300" + F + "300\r\n", "", "",
                                        ""}));
    EXPECT_EQ(window.编辑框15.text(), "测试工程");
    EXPECT_EQ(window.编辑框14.text(), "300");
    EXPECT_EQ(window.编辑框13.text(), "300");
    // Loading resets the selection to 0, since the number 1 chosen above belonged to an object
    // that is gone.
    EXPECT_EQ(window.编辑框1.text(), "0");
    EXPECT_EQ(window.组合框1.text(), "300×300");
}

TEST_F(WindowFileTest, EmptyWindowKeepsTheSettings) {
    state.windowSettings = {"名", "标题", 480, 640};
    // Chosen to fit width 640 and height 480, the settings above, so the box has to read the same
    // after the load.
    window.组合框1.setText("640×480");
    project::addTextObject(state, "旧", 0, "宋体", 9, 0, 0);
    loadText(project::emptyWindowText);

    EXPECT_EQ(state.windowSettings.title, "标题");
    EXPECT_EQ(state.windowSettings.height, 480);
    EXPECT_TRUE(state.sceneObjects.empty());
    EXPECT_EQ(window.编辑框14.text(), "480");
    EXPECT_EQ(window.组合框1.text(), "640×480");
    // The first write gives it the settings it took over.
    EXPECT_EQ(project::serializeCurrentWindow(state), "属性" + F + "标题" + F + "480" + F + "640" +
                                                          F + "名\r\n.子程序.子程序.子程序.子程序");
}

// Three marks are enough if text follows the last one. With nothing after it the fourth section
// counts as missing and all four come back empty, which is why an empty last section needs a
// closing fourth mark. Whatever follows the fourth section is dropped: e and f in the last row.
TEST_F(WindowFileTest, SectionsByTheirMarks) {
    struct Case {
        std::string text;
        std::vector<std::string> sections;
    };
    const std::vector<std::string> none(4);
    const std::vector<Case> cases = {
        {"", none},
        {"没有标记", none},
        {"a.子程序b", none},
        {"a.子程序b.子程序c", none},
        {"a.子程序b.子程序c.子程序", none},
        {"a.子程序b.子程序c.子程序d", {"a", "b", "c", "d"}},
        {".子程序.子程序.子程序.子程序", {"", "", "", ""}},
        {"a.子程序b.子程序c.子程序d.子程序e.子程序f", {"a", "b", "c", "d"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(project::cutWindowSections(c.text), c.sections) << c.text;
}

TEST_F(WindowFileTest, TooFewMarksLoadAnEmptyWindow) {
    state.windowSettings = {"名", "标题", 1, 2};
    // The record is complete, but three marks with nothing behind them make no sections, so it is
    // never read and the old title stays.
    loadText("属性" + F + "新" + F + "3" + F + "4" + F + "新名\r\n.子程序.子程序.子程序");
    EXPECT_EQ(state.windowSettings.title, "标题");
    EXPECT_EQ(state.windowSections, std::vector<std::string>(4));

    // A file that can't be read loads like an empty window, yet its path still becomes the current
    // one.
    project::loadWindowFile(studio, inRun("不存在"), false);
    EXPECT_EQ(state.windowSettings.title, "标题");
    EXPECT_EQ(state.currentWindowPath, inRun("不存在"));
}

TEST_F(WindowFileTest, ReadingStopsAtTheFirstZeroByte) {
    std::string text = "属性" + F + "标题" + F + "1" + F + "2\r\n.子程序.子程序.子程序.子程序";
    // The zero byte is added as a string of its own, because a zero inside a literal would end the
    // literal when it is joined with +.
    loadText(text + std::string(1, '\0') + "垃圾.子程序");
    EXPECT_EQ(state.windowSections[3], "");
    EXPECT_EQ(state.windowSettings.title, "标题");
}

TEST_F(WindowFileTest, ExtensionRecords) {
    SceneObject& pack = addExtension("创建动画", "/游戏/lib/飞鸟.bmp", 5, 6, "鸟", "0");
    // An extension record has no field for colour or font size. The odd values 5 and 20 are
    // therefore lost, and loading gives the defaults 16777215 and 9.
    pack.textColour = 5;
    pack.fontOrCommand = "创建动画";
    pack.fontSize = 20;
    addExtension("创建按钮组", "/游戏/图.png", 1, 1, "组", "x");
    std::string text = project::serializeCurrentWindow(state);
    EXPECT_NE(base::findText(text, "拓展" + F + "飞鸟" + F + "5"), std::string::npos);
    // The separator after the path makes sure that the whole path was written and not just its
    // beginning.
    EXPECT_NE(base::findText(text, "拓展" + F + "/游戏/图.png" + F), std::string::npos)
        << "only animations shorten their resource";

    loadText(text);
    ASSERT_EQ(state.sceneObjects.size(), 2u);
    const SceneObject& read = state.sceneObjects[0];
    EXPECT_EQ(read.imagePath, "拓展");
    EXPECT_EQ(read.text, "飞鸟");
    EXPECT_EQ(read.textColour, 16777215);
    EXPECT_EQ(read.fontSize, 9);
    EXPECT_EQ(read.fontOrCommand, "创建动画");
    EXPECT_EQ(state.sceneObjects[1].text, "/游戏/图.png");
}

TEST_F(WindowFileTest, ShortUnknownAndEmptyRecordsAreSkipped) {
    state.windowSettings = {"名", "标题", 1, 2};
    // One bad record doesn't stop the reading. The settings have three fields where four are
    // needed, the sprite has eight where nine are written, and the last line names no window. The
    // text record between them is complete with twelve and is the one object loaded.
    loadText("属性" + F + "短" + F + "3\r\n\r\n未知" + F + "x\r\n创建精灵" + F + "a.bmp" + F + "1" +
             F + "2" + F + "名" + F + "0" + F + "0" + F + "0\r\n创建文字" + F + "字" + F + "0" + F +
             "宋体" + F + "9" + F + "0" + F + "0" + F + "字1" + F + "0" + F + "0" + F + "0" + F +
             "0\r\n窗口\r\n.子程序.子程序.子程序.子程序");
    EXPECT_EQ(state.windowSettings.title, "标题") << "three fields are no settings";
    ASSERT_EQ(state.sceneObjects.size(), 1u) << "the sprite record lacks its height";
    EXPECT_EQ(state.sceneObjects[0].name, "字1");
    EXPECT_TRUE(state.subWindowNames.empty());
}

TEST_F(WindowFileTest, ProjectListsAreReadOnlyFromTheMainWindow) {
    const std::string lists = "属性" + F + "t" + F + "1" + F + "2\r\n\r\n窗口" + F + "甲\r\n资源" +
                              F + "/r.txt.子程序.子程序.子程序.子程序";
    // The lists start with entries the file doesn't have, so each step shows whether they were
    // cleared, read or left alone.
    state.projectFilePath = inRun("主");
    state.currentWindowPath = inRun("主");
    state.subWindowNames = {"旧"};
    state.resourcePaths = {"/旧.txt"};

    // A sub-window's copy of the lists is never read.
    state.currentWindowPath = base::joinPath(project::workingCopyFolder(), "甲");
    // A path set here says that a sub-window is being edited. It has to be emptied again before
    // the main window's steps below.
    state.currentSubWindowPath = inRun("甲");
    loadText(lists, false, "甲");
    EXPECT_EQ(state.subWindowNames, (std::vector<std::string>{"旧"}));

    // The main window with keep reads nothing either.
    state.currentSubWindowPath.clear();
    // This load also makes 主 the current window again. The next step depends on that, because the
    // lists are cleared only while the current window is the project file.
    loadText(lists, true, "主");
    EXPECT_EQ(state.subWindowNames, (std::vector<std::string>{"旧"}));

    // Replacing the project file without keep starts the lists afresh.
    loadText(lists, false, "主");
    EXPECT_EQ(state.subWindowNames, (std::vector<std::string>{"甲"}));
    EXPECT_EQ(state.resourcePaths, (std::vector<std::string>{"/r.txt"}));

    // Coming from another window, the lists in memory are appended to; a
    // name whose file is listed already is that same window and is not
    // listed twice.
    state.currentWindowPath = base::joinPath(project::workingCopyFolder(), "主");
    // Memory now holds 甲 and 乙 while the file lists 甲. Nothing is cleared, and the result keeps
    // the order in memory.
    state.subWindowNames.push_back("乙");
    loadText(lists, false, "主");
    EXPECT_EQ(state.subWindowNames, (std::vector<std::string>{"甲", "乙"}));
}

TEST_F(WindowFileTest, LoadingRebuildsBothTrees) {
    designFullWindow();
    state.projectFilePath = "/作品/游戏.txt";
    std::string text = project::serializeCurrentWindow(state);
    window.编辑框1.setText("3");
    // With keep set, the lists in the text are not read, so 音乐.mp3 in the resource tree comes from
    // memory.
    loadText(text, true);

    EXPECT_EQ(treeTexts(window.列表框4),
              (std::vector<std::string>{"面板", "文字1", "编辑框1", "精灵1", "按钮1", "动画1",
                                        "进度条1", "进度条2"}));
    EXPECT_TRUE(window.列表框4.isExpanded(0));
    // Item 7 is the last object, 进度条2. Its parent is item 0, the root 面板, so objects hang directly
    // below the root.
    EXPECT_EQ(window.列表框4.itemParent(7), 0);
    EXPECT_EQ(treeTexts(window.列表框3),
              (std::vector<std::string>{"游戏.txt", "窗口数据.date", "音乐.mp3", "英雄.bmp",
                                        "按钮图.bmp"}));
    // The project file at the root has no picture, shown as -1, while the button's bitmap at index
    // 4 has picture 1.
    EXPECT_EQ(window.列表框3.items()[0].picture, -1);
    EXPECT_EQ(window.列表框3.items()[4].picture, 1);
    EXPECT_EQ(window.编辑框1.text(), "0");
}

// Goes through the operations that the fixture's SetUp bound, not the functions themselves. The
// written text mixes both sources: title and size from the loaded file, the game name 名 from the
// state before it.
TEST_F(WindowFileTest, BoundOperationsReachTheState) {
    state.windowSettings = {"名", "标题", 1, 2};
    write(inRun("w"), project::blankProjectText);
    studio.operations.loadWindowFile(inRun("w"), false);
    EXPECT_EQ(studio.operations.serializeCurrentWindow(), "属性" + F + "测试工程" + F + "300" + F +
                                                              "300" + F +
                                                              "名\r\n.子程序.子程序.子程序.子程序");
}

} // namespace
