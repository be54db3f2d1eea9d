/*
 * Adds and removes resources through the dialog, file drops, the context menu and direct calls,
 * then compares state.resourcePaths with the tree. The tree holds the root as item 0, the window
 * data as item 1, the resources in list order, and after them the pictures of scene objects. A
 * removal has to turn the tree item back into a list position, so the first resource is item 2.
 * Refused and cancelled requests still refresh the tree.
 */
#include "designer/resource_library.h"

#include "designer_fixture.h"

#include <gtest/gtest.h>

namespace {

using Names = std::vector<std::string>;

class ResourceLibrary : public DesignerFixture {
  protected:
    // The two 音乐.mp3 files share a name but differ in folder and content, so picking an entry by
    // its shown name alone would be noticed.
    void SetUp() override {
        DesignerFixture::SetUp();
        base::createFolder(inRun("a"));
        base::createFolder(inRun("b"));
        write(inRun("a/音乐.mp3"), "one");
        write(inRun("b/音乐.mp3"), "two");
        write(inRun("a/data.txt"), "three");
    }
    // The answer is queued before the press, because the dialog asks for it while the press is
    // handled. An empty optional stands for cancelling.
    void addByDialog(std::optional<std::string> path) {
        ui.answerFileDialog(std::move(path));
        ui.press("标签24");
    }
    // The author picks a tree item, right-clicks it and chooses 删除资源.
    void removeThroughMenu(int treeItem) {
        ui.select("列表框3", treeItem);
        ui.rightClick(window.列表框3, 12, 30);
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE(window.列表框10.visible());
        ui.select("列表框10", 0);
    }
};

TEST_F(ResourceLibrary, TheDialogAddsTheChosenFileAfterTheWindowData) {
    // The root shows the project's file name; without a project file it reads "VORI", as the
    // cancelled dialog's test expects.
    state.projectFilePath = inRun("游戏.qk");
    addByDialog(inRun("a/音乐.mp3"));
    addByDialog(inRun("a/data.txt"));
    EXPECT_EQ(state.resourcePaths, (Names{inRun("a/音乐.mp3"), inRun("a/data.txt")}));
    EXPECT_EQ(window.列表框3.itemText(0), "游戏.qk");
    EXPECT_EQ(childTexts(window.列表框3), (Names{"窗口数据.date", "音乐.mp3", "data.txt"}));
    ASSERT_FALSE(ui.fileDialogs().empty());
    EXPECT_FALSE(ui.fileDialogs().back().save);
}

TEST_F(ResourceLibrary, ACancelledDialogAddsNothingButRefreshesTheTree) {
    // Put straight into the list, so its appearance in the tree proves that the cancelled dialog
    // refreshed it.
    state.resourcePaths.push_back(inRun("a/data.txt")); // not yet shown
    addByDialog(std::nullopt);
    EXPECT_EQ(state.resourcePaths.size(), 1u);
    EXPECT_EQ(window.列表框3.itemText(0), "VORI");
    EXPECT_EQ(childTexts(window.列表框3), (Names{"窗口数据.date", "data.txt"}));
}

TEST_F(ResourceLibrary, DroppedFilesAreAddedInTheOrderDropped) {
    window.拖放对象1.registerOn(window.列表框3);
    ui.dropFiles("列表框3", {inRun("b/音乐.mp3"), inRun("a"), inRun("a/data.txt")});
    // The folder in the middle is refused, and the file after it is still taken.
    EXPECT_EQ(state.resourcePaths, (Names{inRun("b/音乐.mp3"), inRun("a/data.txt")}));
    EXPECT_EQ(childTexts(window.列表框3), (Names{"窗口数据.date", "音乐.mp3", "data.txt"}));
    EXPECT_EQ(ui.messageBoxes().size(), 1u); // the folder
}

TEST_F(ResourceLibrary, RefreshListsResourcesThenObjectPictures) {
    state.resourcePaths.push_back(inRun("a/data.txt"));
    addSprite(inRun("lib/hero.bmp"), 0, 0);
    // A sprite with the path "拓展" and a text add no entry, so the three objects give one picture.
    addSprite("拓展", 0, 0);
    addText("文字", 0, 0);
    ui.press("标签61");
    EXPECT_EQ(childTexts(window.列表框3), (Names{"窗口数据.date", "data.txt", "hero.bmp"}));
    EXPECT_TRUE(window.列表框3.isExpanded(0));
}

TEST_F(ResourceLibrary, RefusesWhatCannotBeCopiedUnderItsFileName) {
    // A folder, an empty path and three forms that end without a usable file name. Each brings one
    // message, hence five below.
    for (std::string path :
         {inRun("a"), std::string(), inRun("a/.."), inRun("a") + "/", inRun("a/.")}) {
        const int refreshes = resourceTreeRefreshes;
        designer::addResourceFile(studio, path);
        EXPECT_TRUE(state.resourcePaths.empty()) << path;
        EXPECT_EQ(resourceTreeRefreshes, refreshes + 1) << path;
    }
    EXPECT_EQ(ui.messageBoxes().size(), 5u);
    // A file that is not there (yet) is taken as it stands.
    designer::addResourceFile(studio, inRun("a/later.png"));
    EXPECT_EQ(state.resourcePaths, (Names{inRun("a/later.png")}));
}

TEST_F(ResourceLibrary, TheMenuRemovesTheChosenEntryOnlyAndKeepsTheFile) {
    addByDialog(inRun("a/音乐.mp3"));
    addByDialog(inRun("b/音乐.mp3"));
    addByDialog(inRun("a/data.txt"));
    EXPECT_EQ(childTexts(window.列表框3),
              (Names{"窗口数据.date", "音乐.mp3", "音乐.mp3", "data.txt"}));

    // Items 0 to 2 are the root, the window data and the first 音乐.mp3, so item 3 is the second
    // path in the list.
    removeThroughMenu(3); // the second 音乐.mp3
    EXPECT_EQ(state.resourcePaths, (Names{inRun("a/音乐.mp3"), inRun("a/data.txt")}));
    EXPECT_EQ(childTexts(window.列表框3), (Names{"窗口数据.date", "音乐.mp3", "data.txt"}));
    EXPECT_FALSE(window.列表框10.visible());
    EXPECT_EQ(read(inRun("b/音乐.mp3")), "two");
}

TEST_F(ResourceLibrary, TheMenuOpensWhereTheTreeWasClicked) {
    EXPECT_EQ(window.列表框10.items(), (Names{"  删除资源     Ctrl+F"}));
    // Moved so that the tree's own position counts: the menu opens at the tree's corner plus the
    // click, 5 + 12 = 17 and 80 + 30 = 110.
    window.列表框3.move(5, 80);
    ui.rightClick(window.列表框3, 12, 30);
    EXPECT_TRUE(window.列表框10.visible());
    EXPECT_EQ(window.列表框10.left(), 17);
    EXPECT_EQ(window.列表框10.top(), 110);
    ui.leftDown(window.列表框3, 1, 1);
    EXPECT_FALSE(window.列表框10.visible());
}

TEST_F(ResourceLibrary, ItemsThatAreNoResourceRemoveNothing) {
    addSprite(inRun("lib/hero.bmp"), 0, 0);
    addByDialog(inRun("a/data.txt"));
    // Root, window data, the object's picture.
    for (int item : {0, 1, 3}) {
        const int refreshes = resourceTreeRefreshes;
        removeThroughMenu(item);
        EXPECT_EQ(state.resourcePaths, (Names{inRun("a/data.txt")})) << item;
        EXPECT_EQ(resourceTreeRefreshes, refreshes + 1) << item;
        EXPECT_FALSE(window.列表框10.visible()) << item;
    }
}

} // namespace
