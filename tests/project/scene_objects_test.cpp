/*
 * Checks how objects enter the scene, how the scene is cleared, which object counts as selected
 * and what the resource tree shows. The tests call the project functions on the fixture's state
 * and then look at the object list, the files in the run directory's lib folder or the window's
 * controls. Objects are numbered from 1 where a function or the selection box takes a number,
 * while the list itself is indexed from 0.
 */
#include "project/project_fixture.h"

#include "project/object_tree.h"

#include <gtest/gtest.h>

namespace {

using project::SceneObject;

// A 1 x 1 PNG.
const std::string onePixelPng(
    "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x01\x00\x00"
    "\x00\x01\x08\x06\x00\x00\x00\x1f\x15\xc4\x89\x00\x00\x00\x0d\x49\x44\x41\x54\x78\xda\x63"
    "\x64\xf8\xcf\x50\x0f\x00\x03\x86\x01\x80\x5a\x34\x7d\x6b\x00\x00\x00\x00\x49\x45\x4e\x44"
    "\xae\x42\x60\x82",
    70);

class SceneObjectsTest : public ProjectFixture {
  protected:
    // The base SetUp has to run first, because inRun builds on the run directory it creates. The
    // lib folder is where sprites look for their pictures and where converted ones are put.
    void SetUp() override {
        ProjectFixture::SetUp();
        base::createFolder(inRun("lib"));
    }
    std::string lib(std::string_view name) const { return base::joinPath(inRun("lib"), name); }
};

// A sprite named by a PNG ends up pointing at a BMP of the same base name in lib, and the file
// starts with BM, the signature of that format.
TEST_F(SceneObjectsTest, SpriteConvertsItsPictureOnce) {
    write(lib("初始图片.png"), onePixelPng);
    project::addSpriteObject(state, "初始图片.png", 3, 4);
    ASSERT_EQ(state.sceneObjects.size(), 1u);
    const SceneObject& sprite = state.sceneObjects[0];
    EXPECT_EQ(sprite.imagePath, lib("初始图片.bmp"));
    EXPECT_EQ(read(lib("初始图片.bmp")).substr(0, 2), "BM");
    EXPECT_EQ(sprite.x, 3);
    EXPECT_EQ(sprite.y, 4);
    EXPECT_EQ(sprite.collisionChoice, 1);
    EXPECT_TRUE(sprite.text.empty());
    EXPECT_TRUE(sprite.name.empty()) << "the caller names it";

    // Overwriting the BMP with a marker makes a second conversion visible: it would replace the
    // word with picture data.
    write(lib("初始图片.bmp"), "kept");
    project::addSpriteObject(state, "初始图片.png", 0, 0);
    EXPECT_EQ(read(lib("初始图片.bmp")), "kept") << "an existing BMP is not converted again";
}

TEST_F(SceneObjectsTest, SpriteBaseNameAndBmpNames) {
    // The BMP takes the name up to the first dot, so a.b.png becomes a.bmp. Pictures whose names
    // differ only after that dot would therefore share one BMP.
    write(lib("a.b.png"), onePixelPng);
    project::addSpriteObject(state, "a.b.png", 0, 0);
    EXPECT_EQ(state.sceneObjects.back().imagePath, lib("a.bmp"));
    EXPECT_TRUE(base::fileExists(lib("a.bmp")));

    // A name that is a BMP already is used as it stands; a missing file is neither created nor a
    // reason to refuse the sprite.
    project::addSpriteObject(state, "缺少.bmp", 0, 0);
    EXPECT_EQ(state.sceneObjects.back().imagePath, lib("缺少.bmp"));
    EXPECT_FALSE(base::fileExists(lib("缺少.bmp")));

    project::addSpriteObject(state, "不存在.png", 0, 0);
    EXPECT_EQ(state.sceneObjects.size(), 3u) << "a failed conversion still adds the sprite";
}

TEST_F(SceneObjectsTest, TextEditBoxAndButtonDefaults) {
    project::addTextObject(state, "标签", 0xFFFFFF, "微软雅黑", 9, 7, 8);
    project::addEditBoxObject(state, "编辑框", 0xFFFFFF, "微软雅黑", 9, 7, 8);
    project::addSpriteObject(state, "图.bmp", 1, 1);
    // Number 3 is the sprite at index 2. Giving it a text style turns it into a button and leaves
    // the collision choice of 1 it got as a sprite.
    project::setObjectTextStyle(state, 3, "按钮", 0, "微软雅黑", 9);
    project::setObjectTextStyle(state, 4, "无", 1, "宋体", 1); // no object 4: nothing

    ASSERT_EQ(state.sceneObjects.size(), 3u);
    const SceneObject& text = state.sceneObjects[0];
    EXPECT_EQ(text.imagePath, "");
    EXPECT_EQ(text.fontOrCommand, "微软雅黑");
    EXPECT_EQ(text.textColour, 0xFFFFFF);
    EXPECT_EQ(text.isEditBox, 0);
    EXPECT_EQ(text.collisionChoice, 0);
    EXPECT_EQ(state.sceneObjects[1].isEditBox, 1);
    const SceneObject& button = state.sceneObjects[2];
    EXPECT_EQ(button.text, "按钮");
    EXPECT_EQ(button.fontSize, 9);
    EXPECT_EQ(button.collisionChoice, 1);
}

// The objects and sections go in any case, but the project lists go only if the flag is false and
// the current window is the project file. The three calls below miss the flag, then the path, then
// meet both.
TEST_F(SceneObjectsTest, ClearSceneEmptiesTheListsOnlyForTheProjectFile) {
    auto prepare = [this](const std::string& current) {
        state.projectFilePath = "/作品/主.txt";
        state.currentWindowPath = current;
        state.subWindowNames = {"甲"};
        state.resourcePaths = {"/r"};
        project::addTextObject(state, "t", 0, "f", 9, 0, 0);
        state.windowSections = {"a", "b", "c", "d"};
    };
    prepare("/作品/主.txt");
    project::clearScene(state, true);
    EXPECT_TRUE(state.sceneObjects.empty());
    // Four empty sections remain, not an empty list, so indexes 0 to 3 stay valid after clearing.
    EXPECT_EQ(state.windowSections, std::vector<std::string>(4));
    EXPECT_EQ(state.subWindowNames.size(), 1u);

    prepare("/运行/甲");
    project::clearScene(state, false);
    EXPECT_EQ(state.resourcePaths.size(), 1u);

    prepare("/作品/主.txt");
    project::clearScene(state, false);
    EXPECT_TRUE(state.subWindowNames.empty());
    EXPECT_TRUE(state.resourcePaths.empty());
}

// With one object in the scene, 0, empty text, a word, a negative number and 2, which is past the
// end, all select nothing. The box counts from 1, so 1 yields index 0.
TEST_F(SceneObjectsTest, SelectionIsTheHiddenBox) {
    project::addTextObject(state, "t", 0, "f", 9, 0, 0);
    for (const char* text : {"0", "", "abc", "2", "-1"}) {
        window.编辑框1.setText(text);
        EXPECT_EQ(project::selectedObject(state, window), nullptr) << text;
    }
    window.编辑框1.setText("1");
    EXPECT_EQ(project::selectedObject(state, window), &state.sceneObjects[0]);
}

// Without a project path the root reads VORI. Resources follow the fixed second entry, then sprite
// pictures; two resources of the same file name both stay, and the text and the extension add no
// entry.
TEST_F(SceneObjectsTest, ResourceTree) {
    project::refreshResourceTree(studio);
    EXPECT_EQ(treeTexts(window.列表框3), (std::vector<std::string>{"VORI", "窗口数据.date"}));

    state.projectFilePath = "/作品/游戏.txt";
    state.resourcePaths = {"/素材/音乐.mp3", "/别处/音乐.mp3"};
    project::addTextObject(state, "t", 0, "f", 9, 0, 0);
    addExtension("创建动画", "飞鸟", 0, 0, "鸟", "0");
    project::addSpriteObject(state, "hero.bmp", 0, 0);
    project::refreshResourceTree(studio);
    EXPECT_EQ(treeTexts(window.列表框3),
              (std::vector<std::string>{"游戏.txt", "窗口数据.date", "音乐.mp3", "音乐.mp3",
                                        "hero.bmp"}));
    EXPECT_TRUE(window.列表框3.isExpanded(0));
}

} // namespace
