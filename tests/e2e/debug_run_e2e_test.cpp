// A debug run from the quick-command list: the project, designed and saved
// through the studio's own operations with one sub-window being edited, is
// built into the scratch folder; the real player runs there without a
// display, and its debug log shows in the output box.
#include "shell/debug_run.h"
#include "animeditor/pack_editor.h"
#include "shell/quick_commands.h"

#include "base/clock.h"
#include "base/files.h"
#include "platform/image/image.h"
#include "publish/window_script.h"
#include "platform/headless/headless.h"
#include "player/game/program_runner.h"
#include "project/open_save.h"
#include "project/scene_objects.h"
#include "project/scratch_run_directory.h"
#include "project/window_file.h"
#include "project/window_list.h"

#include <gtest/gtest.h>

namespace {

namespace ui = platform::ui;

// Runs the studio in-process on the headless backend. The operations are bound in SetUp because
// project, publish and shell each attach their part to the same studio, which the tests then drive
// through the window's controls or by direct calls.
class DebugRunEndToEnd : public ScratchRunDirectory {
  protected:
    void SetUp() override {
        ScratchRunDirectory::SetUp();
        window.open();
        project::bindWindowFileOperations(studio);
        publish::bindScriptOperations(studio);
        shell::bindQuickCommands(studio);
    }
    // Switches the design to a row of the window list, counted from 0. The refresh comes first so
    // that a name just added to state.subWindowNames has a row to select; afterwards state holds
    // that window's objects and sections.
    void edit(int windowListItem) {
        project::refreshWindowList(studio);
        window.列表框5.setCurrentIndex(windowListItem);
        project::switchDesignedWindow(studio);
    }

    // Members are constructed in this order: app needs ui, window needs app, and studio needs app,
    // state and window. Moving one above what it is built from would hand it an object that does
    // not exist yet.
    platform::headless::HeadlessBackend ui;
    ui::Application app{ui};
    project::StudioState state;
    project::MainWindow window{app};
    project::Studio studio{app, state, window, {}};
};

TEST_F(DebugRunEndToEnd, TheMenuStripRunsTheGameAndShowsItsLog) {
    base::createFolder(inRun("作品"));
    state.projectFilePath = state.currentWindowPath = inRun("作品/游戏.txt");
    state.windowSettings = {"游戏", "主窗口", 200, 200};
    project::addTextObject(state, "你好", 255, "宋体", 9, 0, 0);
    // Logs the count while the main window's one text is the sole object, then loads the
    // sub-window, whose own script logs next. This gives 主窗口1, then 关卡3 from 1 + 2 objects.
    state.windowSections[1] = "调试输出(“主窗口”＋取精灵数())\r\n"
                              "变量 子\r\n子＝载入窗口(“关卡”,0,0)\r\n结束";
    ASSERT_TRUE(project::createWindowFile(studio, "关卡"));
    state.subWindowNames.push_back("关卡");
    ASSERT_TRUE(project::saveCurrentWindow(studio, true));
    // The sub-window is being edited and its script is not staged yet; it
    // loads beside the main window's object, so the game counts three.
    edit(1);
    project::addTextObject(state, "甲", 0, "宋体", 9, 0, 0);
    project::addTextObject(state, "乙", 0, "宋体", 9, 0, 0);
    state.windowSections[1] = "调试输出(“关卡”＋取精灵数())";

    ui.whenProgramStarts([](const ui::ProgramStart& start) {
        player::game::testing::RunningProgram game(base::nativePath(start.program), {},
                                                   base::nativePath(start.workingFolder),
                                                   {{"QT_QPA_PLATFORM", "offscreen"}});
        // No exit code within the wait becomes -1, so a hung game is not reported as a normal end.
        std::optional<int> code = game.waitFor(60);
        return ui::ProgramResult{true, code.value_or(-1)};
    });
    ui.press("标签73");

    ASSERT_EQ(ui.startedPrograms().size(), 1u);
    const std::string output = window.编辑框5.text();
    EXPECT_TRUE(output.starts_with("准备运行..")) << output;
    const std::string started = "\r\n开始运行被调试程序...";
    const std::size_t run = output.find(started);
    // Without this stop, npos plus the marker's length would wrap to a small offset and the
    // comparison below would read the wrong part of the text.
    ASSERT_NE(run, std::string::npos) << output;
    // The rest must match exactly, so an extra log line fails as surely as a wrong count.
    EXPECT_EQ(output.substr(run + started.size()), "\r\n\r\n*  主窗口1\r\n*  关卡3\r\n运行完毕..");
    EXPECT_FALSE(base::folderExists(shell::debugRunFolder()));
    // The run leaves the main window as the designed one: its title is back and it has one object,
    // not the sub-window's two.
    EXPECT_TRUE(state.currentSubWindowPath.empty());
    EXPECT_EQ(state.windowSettings.title, "主窗口");
    EXPECT_EQ(state.sceneObjects.size(), 1u);
}

TEST_F(DebugRunEndToEnd, ARunBesideThePackEditorLeavesTheFramesItConverted) {
    state.projectFilePath = state.currentWindowPath = inRun("游戏.txt");
    base::SequenceRandom random({7});
    animeditor::PackEditor editor(app, run_, random);
    editor.window.open();
    const std::uint32_t pixels[] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF};
    const std::string png = inRun("帧.png");
    write(png, platform::image::encodePng(2, 2, 8, pixels));
    animeditor::addFrameImage(editor, png);
    ASSERT_EQ(editor.window.列表框1.itemCount(), 1);
    const std::string frame = editor.window.列表框1.itemText(0);
    const std::string converted = read(frame);
    // A missing file reads as this marker; without the check, two missing reads would pass as an
    // unchanged frame.
    ASSERT_NE(converted, "<missing>");

    ui.whenProgramStarts([](const ui::ProgramStart&) { return ui::ProgramResult{true, 0}; });
    shell::debugRun(studio, "player program");
    ui.runPosted(); // the game ends

    EXPECT_EQ(read(frame), converted);
    ui.answerFileDialog(inRun("动画.pak"));
    animeditor::onWritePackClicked(editor);
    // The pack starts with the frame's bytes, so the frame was still usable after the run.
    EXPECT_EQ(read(inRun("动画.pak")).substr(0, converted.size()), converted);
    editor.window.close();
    EXPECT_FALSE(base::folderExists(inRun("tep")));
}

} // namespace
