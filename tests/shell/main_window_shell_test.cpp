#include "shell/main_window_shell.h"
#include "shell/studio_program.h"

#include "platform/headless/headless.h"
#include "project/scratch_run_directory.h"
#include "project/working_copies.h"

namespace {

using namespace shell;
namespace ui = platform::ui;

// Binds the window without opening it and collects in hotKeys the ids of the hot keys that reach
// the caption.
class MainWindowShell : public ScratchRunDirectory {
  protected:
    void SetUp() override {
        ScratchRunDirectory::SetUp();
        ui.setScreenSize({1366, 768});
        bindMainWindow(studio);
        // Assigned after the binding, so this recorder is the handler in place when the test
        // starts.
        window.标签1.onFeedback = [this](int id) { hotKeys.push_back(id); };
    }

    // Declared in order of dependence: app uses the backend, window uses app, and studio refers to
    // app, state and window.
    platform::headless::HeadlessBackend ui;
    ui::Application app{ui};
    project::StudioState state;
    project::MainWindow window{app};
    project::Studio studio{app, state, window, {}};
    std::vector<int> hotKeys;
};

TEST_F(MainWindowShell, StartsSizedCentredAndLaidOutWithTheDefaults) {
    // Leftovers in this studio's own folder, put there before opening, must be gone afterwards.
    base::createFolder(project::workingCopyFolder());
    write(base::joinPath(project::workingCopyFolder(), "game"), "left by an earlier run");
    // Another studio's working copies beside this one stay; those of a
    // studio that has ended go.
    base::createFolder(inRun("pets/1"));
    write(inRun("pets/1/关卡"), "another studio's unsaved window");
    base::createFolder(inRun("pets/999999999"));
    // Two names ended by the separator "fas[]wfd". It stands twice after the first name, and the
    // empty entry in between must not appear in the list.
    write(inRun("notes.i"), "a.levelfas[]wfdfas[]wfdb.levelfas[]wfd");
    // An item present before opening shows that the loaded names are appended and the list is not
    // cleared first.
    window.列表框7.addItem("kept");
    window.open();

    // Centred on the screen: (1366 - 1000) / 2 = 183 and (768 - 550) / 2 = 109.
    EXPECT_EQ(window.rect(), (ui::Rect{183, 109, 1000, 550}));
    EXPECT_EQ(window.图片框8.width(), 196); // laid out by the size change
    EXPECT_EQ(window.图片框15.width(), 166);
    EXPECT_EQ(window.图片框48.width(), window.工具条1.width());
    EXPECT_EQ(state.windowSettings.title, "测试工程");
    EXPECT_EQ(state.windowSettings.gameName, "测试工程");
    EXPECT_EQ(state.windowSettings.width, 300);
    EXPECT_EQ(state.editingMainWindow, 1);
    EXPECT_EQ(window.编辑框15.text(), "测试工程");
    EXPECT_EQ(window.编辑框14.text(), "300");
    EXPECT_EQ(window.编辑框13.text(), "300");
    EXPECT_EQ(window.列表框5.currentIndex(), 0);
    EXPECT_EQ(window.列表框5.itemText(0), "  主窗口");
    EXPECT_FALSE(base::folderExists(project::workingCopyFolder()));
    EXPECT_EQ(read(inRun("pets/1/关卡")), "another studio's unsaved window");
    EXPECT_FALSE(base::folderExists(inRun("pets/999999999")));
    EXPECT_EQ(window.列表框7.items(), (std::vector<std::string>{"kept", "a.level", "b.level"}));
    // The design canvas shows its cleared screen.
    ASSERT_TRUE(state.canvasScreen);
    EXPECT_EQ(window.图片框4.frame().width, 2000);
    EXPECT_EQ(window.图片框4.frame().pixel(10, 10), 0xFF000000u);
    // The resource tree takes dropped files.
    EXPECT_TRUE(window.拖放对象1.accepts(window.列表框3));
    ui.dropFiles("列表框3", {inRun("图.png")});
    EXPECT_EQ(state.resourcePaths, (std::vector<std::string>{inRun("图.png")}));
}

// Two rounds go through activation and deactivation. The first relies on opening to activate the
// window, the second on the activate() call that ends the loop body, which shows that the changes
// are made again and not just once.
TEST_F(MainWindowShell, ActivationSwitchesCaptionTimerAndHotKeysEachTime) {
    window.open(); // opening activates it
    std::vector<int> deleteIds;
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(window.标签1.backColour(), 0xC0C0C0);
        EXPECT_EQ(window.标签1.textColour(), ui::colourFromRgb(33, 33, 33));
        EXPECT_EQ(window.标签13.textColour(), 0);
        EXPECT_EQ(window.时钟1.period(), 30);
        // On the object tree, Delete and Ctrl+V go to the caption's hot-key handler.
        ui.focus(window.列表框4);
        // Kept for each round, as the id is compared between the two activations at the end.
        deleteIds.push_back(state.deleteHotKeyId);
        ui.pressKey(46);
        ui.pressKey(86, ui::controlKey);
        // The expected ids are read from the state because they change with each registration.
        EXPECT_EQ(hotKeys, (std::vector<int>{state.deleteHotKeyId, state.duplicateHotKeyId}));
        hotKeys.clear();

        // In an edit box they edit its text; back on the tree they act again.
        int boxKeys = 0;
        // Counts the keys that arrive at the edit box: with the focus there, both must reach it
        // and neither may act as a hot key.
        window.编辑框15.onKeyDown = [&] { ++boxKeys; };
        ui.focus(window.编辑框15);
        ui.pressKey(46);
        ui.pressKey(86, ui::controlKey);
        EXPECT_TRUE(hotKeys.empty());
        EXPECT_EQ(boxKeys, 2);
        ui.focus(window.列表框4);
        ui.pressKey(46);
        EXPECT_EQ(hotKeys, std::vector<int>{state.deleteHotKeyId});
        hotKeys.clear();

        // Activating no window takes the activation from this one.
        app.activate(nullptr);
        EXPECT_EQ(window.标签1.backColour(), 0xFFFFFF);
        EXPECT_EQ(window.标签1.textColour(), 0x808080);
        EXPECT_EQ(window.标签2.textColour(), 0x808080);
        EXPECT_EQ(window.标签12.backColour(), 0xFFFFFF);
        EXPECT_EQ(window.时钟1.period(), 0);
        // False shows that the Delete hot key is no longer registered while the window is
        // inactive.
        EXPECT_FALSE(app.deliverHotKey(ui::noModifier, 46));
        app.activate(&window);
    }
    EXPECT_NE(deleteIds[0], deleteIds[1]); // registered anew on each activation
}

TEST_F(MainWindowShell, ModalDialogsStopTheCanvasRedraw) {
    window.open();
    // Registered before the press, since the dialog opens and closes during it. The callback
    // closes the dialog itself, so the press can return and the timer can be checked afterwards.
    ui.whenWindowOpens("WindowListWindow", [this](platform::headless::HeadlessBackend& d) {
        EXPECT_EQ(window.时钟1.period(), 0);
        d.closeWindow("WindowListWindow");
    });
    ui.press("标签33");
    EXPECT_EQ(window.时钟1.period(), 30);
}

TEST_F(MainWindowShell, ModuleButtonsFollowTheModuleFolder) {
    base::createFolder(inRun("模块"));
    write(inRun("模块/创建动画"), "");
    write(inRun("模块/创建进度条"), "");
    int pressed = 0;
    window.标签10.onLeftPress = [&] {
        ++pressed;
        EXPECT_EQ(app.eventSource()->text(), "动画");
    };
    window.open();
    ASSERT_EQ(state.moduleButtons.size(), 2u);
    auto& first = static_cast<ui::Label&>(*state.moduleButtons[0]);
    auto& second = static_cast<ui::Label&>(*state.moduleButtons[1]);
    EXPECT_EQ(first.text(), "动画");
    EXPECT_EQ(first.top(), 174);
    EXPECT_TRUE(first.visible());
    EXPECT_NE(first.fontName(), "宋体");
    EXPECT_EQ(second.text(), "进度条");
    EXPECT_EQ(second.top(), 207);
    EXPECT_EQ(second.fontName(), "宋体");
    EXPECT_TRUE(second.wordWrap()); // three characters at 宋体 9 are wider than the button
    EXPECT_EQ(window.外形框3.height(), 173 + 2 * 33);
    ui.press(first);
    EXPECT_EQ(pressed, 1);

    write(inRun("模块/创建滚动字幕"), "");
    rebuildModuleToolbox(studio);
    ASSERT_EQ(state.moduleButtons.size(), 3u);
    auto& longCaption = static_cast<ui::Label&>(*state.moduleButtons[1]); // in name order
    EXPECT_EQ(longCaption.text(), "滚动字幕");
    EXPECT_TRUE(longCaption.wordWrap());
    EXPECT_EQ(longCaption.fontName(), "宋体");

    base::deleteFile(inRun("模块/创建动画"));
    base::deleteFile(inRun("模块/创建滚动字幕"));
    rebuildModuleToolbox(studio);
    ASSERT_EQ(state.moduleButtons.size(), 1u);
    EXPECT_EQ(state.moduleButtons[0]->text(), "进度条");
    EXPECT_EQ(window.外形框3.height(), 173 + 33);
    EXPECT_EQ(window.control("标签10") == &window.标签10, true);
}

TEST_F(MainWindowShell, AModuleButtonMadeAtStartCreatesItsExtensionObject) {
    base::createFolder(inRun("模块"));
    write(inRun("模块/创建进度条"), "");
    window.open();
    ASSERT_EQ(state.moduleButtons.size(), 1u);
    // The button made at opening must already carry a working handler. The object keeps the full
    // file name as its command and takes its own name from the caption plus a number.
    ui.press(*state.moduleButtons[0]);
    ASSERT_EQ(state.sceneObjects.size(), 1u);
    EXPECT_EQ(state.sceneObjects[0].fontOrCommand, "创建进度条");
    EXPECT_EQ(state.sceneObjects[0].name, "进度条1");
}

TEST_F(MainWindowShell, PlacingAnObjectWhileTheStartPageIsUpClosesIt) {
    base::createFolder(inRun("模块"));
    write(inRun("模块/创建进度条"), "");
    // The first four are names of controls; "module" stands for the first button built from the
    // folder.
    for (const char* tool : {"标签8", "标签9", "标签16", "标签17", "module"}) {
        SCOPED_TRACE(tool);
        window.图片框48.setVisible(true);
        window.open();
        // Objects pile up over the rounds on the same state, so the count is compared with the one
        // just before the press.
        const std::size_t before = state.sceneObjects.size();
        // Comparing through string_view compares the characters; two plain char pointers would be
        // compared by address.
        if (std::string_view(tool) == "module")
            ui.press(*state.moduleButtons.at(0));
        else
            ui.press(tool);
        EXPECT_EQ(state.sceneObjects.size(), before + 1);
        EXPECT_FALSE(window.图片框48.visible());
    }
}

TEST_F(MainWindowShell, ResizingAndMaximisingLayTheWindowOutAgain) {
    window.open();
    // A sixth of 746 is 124, below 150, so the fixed widths apply. The size change alone brings
    // the new layout about.
    window.resize(746, 484);
    EXPECT_EQ(window.图片框8.width(), 205);
    EXPECT_EQ(window.图片框15.width(), 175);
    window.setWindowState(ui::WindowState::maximised);
    // Called directly with a size, so the widths checked next come from the maximised state and
    // not from the width passed.
    layoutMainWindow(studio, 1366, 738);
    EXPECT_EQ(window.图片框8.width(), 242);
    EXPECT_EQ(window.图片框15.width(), 212);
    EXPECT_EQ(window.图片框6.height(), 24);
    // Setting the flag does not move anything by itself; the layout call after it applies it,
    // giving 550 / 4 = 137 and 137 - 28 = 109.
    state.outputPanelExpanded = 1;
    layoutMainWindow(studio, 1000, 550);
    EXPECT_EQ(window.图片框6.height(), 137);
    EXPECT_EQ(window.编辑框5.height(), 109);
}

} // namespace

namespace {

using StudioProgram = ScratchRunDirectory;

// The callback runs inside the main loop, where the window exists, and closes it so that
// runStudio() can return. What it saw is stored in a flag and checked after the return.
TEST_F(StudioProgram, RunsUntilTheMainWindowClosesAndEndsWithZero) {
    platform::headless::HeadlessBackend ui;
    bool sawMainWindow = false;
    ui.whileMainLoopRuns([&](platform::headless::HeadlessBackend& d) {
        auto& caption = d.find<platform::ui::Label>("标签1");
        sawMainWindow =
            caption.text() == "     Quilmere游戏引擎" && caption.backColour() == 0xC0C0C0;
        d.closeWindow("MainWindow");
    });
    EXPECT_EQ(shell::runStudio(ui), 0);
    EXPECT_TRUE(sawMainWindow);
}

} // namespace

namespace {

TEST_F(MainWindowShell, TheOutputToggleLaysTheWindowOutAgain) {
    window.open();
    EXPECT_EQ(window.图片框6.height(), 24);
    // In contrast to setting the flag by hand, the press has to change the state and lay the
    // window out in one go.
    ui.press("标签37");
    EXPECT_EQ(state.outputPanelExpanded, 1);
    EXPECT_EQ(window.图片框6.height(), 137);
}

} // namespace
