/*
 * Presses the tool labels and cloned module buttons of the studio window and checks the scene
 * objects they append to the shared studio state. A press on empty canvas has to come first where
 * position matters, since it sets the point that new objects take. The tool press then adds one
 * object whose name ends in the new length of the list. Results are read back from the object
 * list, the tree and the run directory.
 */
#include "designer/toolbox.h"

#include "designer/canvas_render.h"

#include "panel_fixture.h"
#include "project/scene_objects.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace ui = platform::ui;
using project::SceneObject;

class Toolbox : public PanelFixture {
  protected:
    void SetUp() override {
        PanelFixture::SetUp();
        // Runs after the base set-up because copy_file makes no folders: lib must already exist
        // under native_. It also throws if the target is there already, which fails the test at
        // once.
        std::filesystem::copy_file(std::filesystem::path(QUILKIT_TEST_SOURCE_DIR) /
                                       std::filesystem::path(u8"assets/run/lib/初始图片.png"),
                                   native_ / std::filesystem::path(u8"lib/初始图片.png"));
    }
    // Only the PNG is copied in, so a file at this path shows that a press converted it.
    std::string initialBmp() const {
        return base::joinPath(project::libraryFolder(), "初始图片.bmp");
    }
    // A module button as the toolbox makes it: a shown clone of 标签10.
    ui::Label& moduleButton(std::string caption) {
        ui::Label& button = window.clone(window.标签10);
        button.setText(std::move(caption));
        button.setVisible(true);
        return button;
    }
};

TEST_F(Toolbox, EachToolAppendsItsObjectAtTheLastPanPressNamedByItsCount) {
    // A press on empty canvas is the pan press that places new objects.
    pressCanvas(37, 21);
    ASSERT_EQ(window.编辑框1.text(), "0");
    // The press order fixes both index and number: 标签8 gives 精灵1 at index 0, 标签17 gives 按钮4 at
    // index 3.
    for (const char* tool : {"标签8", "标签9", "标签16", "标签17"})
        ui.press(tool);

    // Has to stop the test on failure, as the indexes 0 to 3 below would otherwise run past the
    // end.
    ASSERT_EQ(state.sceneObjects.size(), 4u);
    for (const SceneObject& object : state.sceneObjects) {
        EXPECT_EQ(object.x, 37);
        EXPECT_EQ(object.y, 21);
        EXPECT_EQ(object.width, 0); // the canvas gives the natural size
        EXPECT_EQ(object.height, 0);
    }
    const SceneObject& sprite = state.sceneObjects[0];
    EXPECT_EQ(sprite.name, "精灵1");
    EXPECT_EQ(sprite.imagePath, initialBmp());
    EXPECT_TRUE(sprite.text.empty());
    EXPECT_EQ(sprite.collisionChoice, 1);
    EXPECT_TRUE(base::fileExists(initialBmp())); // converted beside the PNG

    // The sprite is left out because it has no text. The button differs from the other two in
    // having black text and the initial picture; only the edit box sets isEditBox.
    const struct {
        std::size_t index;
        const char* name;
        const char* text;
        std::int32_t colour;
        int isEditBox;
        bool image;
    } captioned[] = {
        {1, "文字2", "标签", 0xFFFFFF, 0, false},
        {2, "编辑框3", "编辑框", 0xFFFFFF, 1, false},
        {3, "按钮4", "按钮", 0, 0, true},
    };
    for (const auto& c : captioned) {
        const SceneObject& object = state.sceneObjects[c.index];
        EXPECT_EQ(object.name, c.name);
        EXPECT_EQ(object.text, c.text) << c.name;
        EXPECT_EQ(object.textColour, c.colour) << c.name;
        EXPECT_EQ(object.fontOrCommand, "微软雅黑") << c.name;
        EXPECT_EQ(object.fontSize, 9) << c.name;
        EXPECT_EQ(object.isEditBox, c.isEditBox) << c.name;
        EXPECT_EQ(object.imagePath, c.image ? initialBmp() : "") << c.name;
    }

    // The tree lists them; nothing got selected.
    EXPECT_EQ(treeTexts(),
              (std::vector<std::string>{"面板", "精灵1", "文字2", "编辑框3", "按钮4"}));
    EXPECT_EQ(window.编辑框1.text(), "0");
}

TEST_F(Toolbox, NamesCarryTheSubWindowAndReuseCounts) {
    ui.press("标签9"); // before any pan press: at the origin
    EXPECT_EQ(state.sceneObjects[0].x, 0);
    EXPECT_EQ(state.sceneObjects[0].y, 0);

    // The last part of the path goes between kind and number. One object exists already, so the
    // next two are 文字关卡2 and 精灵关卡3: the count runs on across windows.
    state.currentSubWindowPath = base::joinPath(base::runDirectory(), "关卡");
    ui.press("标签9");
    ui.press("标签8");
    EXPECT_EQ(state.sceneObjects[1].name, "文字关卡2");
    EXPECT_EQ(state.sceneObjects[2].name, "精灵关卡3");

    // After a deletion the count, and so the name, comes again.
    state.currentSubWindowPath.clear();
    // Two objects remain, so the next is number 3 although 精灵关卡3 is still listed. The second round
    // repeats this and yields 文字3 beside 精灵3, so a number alone does not identify an object.
    state.sceneObjects.erase(state.sceneObjects.begin());
    ui.press("标签8");
    EXPECT_EQ(state.sceneObjects[2].name, "精灵3");
    state.sceneObjects.erase(state.sceneObjects.begin());
    ui.press("标签9");
    EXPECT_EQ(state.sceneObjects[2].name, "文字3");
    EXPECT_EQ(state.sceneObjects[1].name, "精灵3");
}

TEST_F(Toolbox, AModuleButtonCreatesTheExtensionObjectOfItsCaption) {
    pressCanvas(12, 8);
    ui::Label& animation = moduleButton("动画");
    ui::Label& bar = moduleButton("进度条");
    // 创建 is put before the caption even when the caption starts with it, so the command becomes
    // 创建创建X while the name keeps the caption and adds the count: 创建X3.
    ui::Label& doubled = moduleButton("创建X"); // from the module file 创建创建X
    // Pressed in another order than the buttons were made, so the numbers must follow the presses:
    // 进度条1 comes before 动画2.
    ui.press(bar);
    ui.press(animation);
    ui.press(doubled);

    const struct {
        const char* name;
        const char* command;
    } expected[] = {{"进度条1", "创建进度条"}, {"动画2", "创建动画"}, {"创建X3", "创建创建X"}};
    ASSERT_EQ(state.sceneObjects.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        const SceneObject& object = state.sceneObjects[i];
        EXPECT_EQ(object.name, expected[i].name);
        EXPECT_EQ(object.fontOrCommand, expected[i].command);
        EXPECT_EQ(object.imagePath, "拓展");
        EXPECT_EQ(object.text, "无素材或资源");
        EXPECT_EQ(object.textColour, 0xFFFFFF);
        EXPECT_EQ(object.fontSize, 9);
        EXPECT_EQ(object.extraParam, "0");
        EXPECT_EQ(object.x, 12);
        EXPECT_EQ(object.y, 8);
    }
    EXPECT_EQ(treeTexts(), (std::vector<std::string>{"面板", "进度条1", "动画2", "创建X3"}));
    EXPECT_EQ(window.编辑框1.text(), "0");
}

TEST_F(Toolbox, AMissingInitialImageStillAddsTheSprite) {
    // Must precede the press, which is when the picture would be converted. The object still
    // records the BMP path although no such file appears.
    base::deleteFile(inRun("lib/初始图片.png"));
    ui.press("标签17");
    ASSERT_EQ(state.sceneObjects.size(), 1u);
    EXPECT_EQ(state.sceneObjects[0].name, "按钮1");
    EXPECT_EQ(state.sceneObjects[0].imagePath, initialBmp());
    EXPECT_FALSE(base::fileExists(initialBmp()));
    // No check follows: the test passes if drawing an object whose picture file is absent returns
    // normally.
    designer::renderDesignCanvas(studio); // drawn without a picture
}

} // namespace
