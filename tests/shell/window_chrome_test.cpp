/*
 * Drives the studio window's caption buttons, caption bar and resize edges on a headless backend
 * and checks where the window, the project and the program end up. The fixture sets a 1366 x 768
 * screen and a window of 1000 x 550 at 183, 109, and the coordinates in the tests are worked out
 * from those numbers. Answers to questions and file dialogs are queued before the press that asks,
 * because the dialog comes up while the press is being handled. Tests of closing read the message
 * boxes, the project file and the working copies; the program's end shows as a ProgramEnded
 * exception.
 */
#include "shell/window_chrome.h"

#include "base/files.h"
#include "platform/gfx/surface.h"
#include "project/change_mark.h"
#include "project/open_save.h"
#include "project/real_studio_fixture.h"
#include "project/scene_objects.h"
#include "project/window_list.h"
#include "project/working_copies.h"

#include <gtest/gtest.h>

namespace {

using namespace shell;
namespace ui = platform::ui;
namespace box = ui::message_box;
using platform::headless::ProgramEnded;

class WindowChrome : public RealStudioFixture {
  protected:
    void SetUp() override {
        RealStudioFixture::SetUp();
        ui.setScreenSize({1366, 768});
        bindWindowChrome(studio);
        window.setRect({183, 109, 1000, 550});
        // Caption and buttons start with one colour: expectNormal compares a button with the
        // caption, and the minimise test expects 0xC0C0C0 on the button it did not press.
        window.标签1.setBackColour(0xC0C0C0);
        for (ui::Label* button : {&window.标签2, &window.标签12, &window.标签13})
            button->setBackColour(0xC0C0C0);
    }

    void click(ui::Control& control) {
        ui.leftDown(control, 5, 5);
        ui.leftUp(control, 5, 5);
    }
    // A caption drag from one screen point to another.
    void dragCaption(ui::Point from, ui::Point to) {
        // The events carry the same 5, 5 throughout, so the distance comes from the pointer's
        // screen position, which has to be set before the press and again before the move.
        ui.setPointerPosition(from);
        ui.leftDown(window.标签1, 5, 5);
        ui.setPointerPosition(to);
        window.标签1.inputMouseMove(5, 5);
        window.标签1.inputLeftRelease(5, 5);
    }
    void expectNormal(const ui::Label& button) {
        EXPECT_EQ(button.backColour(), window.标签1.backColour()) << button.name();
        EXPECT_EQ(button.textColour(), 0) << button.name();
        EXPECT_EQ(button.picture(), captionButtonNormalPicture()) << button.name();
    }
    void expectHover(const ui::Label& button) {
        EXPECT_EQ(button.backColour(), 255) << button.name();
        EXPECT_EQ(button.textColour(), 0xFFFFFF) << button.name();
        EXPECT_EQ(button.picture(), captionButtonHoverPicture()) << button.name();
    }
    void stageAnEdit() {
        state.windowSettings.title = "改过";
        // With false the edit goes to the working copy folder and not to the project file, so the
        // project counts as changed while the file still lacks 改过. A project must have been opened
        // before.
        ASSERT_TRUE(project::saveCurrentWindow(studio, false));
        ASSERT_TRUE(base::folderExists(project::workingCopyFolder()));
    }
};

TEST_F(WindowChrome, ButtonPicturesAreOneColourARowGreyAndRed) {
    struct Case {
        const std::string& png;
        std::uint32_t top, second, last;
    } cases[] = {
        {captionButtonNormalPicture(), 0xFFB4B5B5, 0xFFD9DADA, 0xFFA0A0A0},
        {captionButtonHoverPicture(), 0xFFFFA0A0, 0xFFFFCDCD, 0xFFFF8686},
    };
    for (const Case& c : cases) {
        write(inRun("button.png"), c.png);
        platform::gfx::Surface picture;
        ASSERT_TRUE(picture.load(inRun("button.png")));
        ASSERT_EQ(picture.width(), 38);
        ASSERT_EQ(picture.height(), 31);
        // Rows 0, 1 and 30 are sampled, each in another column, as a row has one colour; row 15 is
        // compared at both ends to show that. Pixels read as alpha, red, green, blue, so
        // 0xFFFFA0A0 is an opaque light red.
        EXPECT_EQ(picture.pixel(0, 0), c.top);
        EXPECT_EQ(picture.pixel(37, 1), c.second);
        EXPECT_EQ(picture.pixel(20, 30), c.last);
        // A gradient in between, every row one colour.
        EXPECT_NE(picture.pixel(0, 15), c.second);
        EXPECT_NE(picture.pixel(0, 15), c.last);
        EXPECT_EQ(picture.pixel(0, 15), picture.pixel(37, 15));
    }
}

TEST_F(WindowChrome, CloseWithoutUnsavedChangesEndsTheProgramOnReleaseWithoutAsking) {
    ui.leftDown(window.标签2, 5, 5);
    EXPECT_TRUE(ui.messageBoxes().empty());
    EXPECT_TRUE(window.isOpen());
    // Without a question the press does nothing final; it is the release that ends the program,
    // and the headless backend reports that as an exception.
    EXPECT_THROW(ui.leftUp(window.标签2, 5, 5), ProgramEnded);
    EXPECT_EQ(ui.exitCode(), 0);
}

TEST_F(WindowChrome, CloseWithUnsavedChangesAsksAndCancelKeepsEverything) {
    openProject({});
    stageAnEdit();
    ui.answerMessageBox(box::pressedCancel);
    ui.leftDown(window.标签2, 5, 5);
    ASSERT_EQ(ui.messageBoxes().size(), 1u);
    EXPECT_EQ(ui.messageBoxes()[0].text, "当前项目已改变是否保存");
    EXPECT_EQ(ui.messageBoxes()[0].title, "询问：");
    EXPECT_EQ(ui.messageBoxes()[0].flags & 7, box::yesNoCancel);
    // The question took the release: the program goes on.
    ui.leftUp(window.标签2, 5, 5);
    EXPECT_FALSE(ui.exitCode());
    EXPECT_TRUE(window.isOpen());
    EXPECT_TRUE(base::folderExists(project::workingCopyFolder()));
    EXPECT_EQ(read(state.projectFilePath).find("改过"), std::string::npos);
    // A later click asks again.
    ui.answerMessageBox(box::pressedCancel);
    click(window.标签2);
    EXPECT_EQ(ui.messageBoxes().size(), 2u);
}

TEST_F(WindowChrome, CloseAnsweredYesSavesAndNoDiscardsThenTheProgramEnds) {
    struct Case {
        int answer;
        bool saved;
    } cases[] = {{box::pressedYes, true}, {box::pressedNo, false}};
    for (const Case& c : cases) {
        if (!window.isOpen())
            window.open();
        openProject({});
        stageAnEdit();
        ui.answerMessageBox(c.answer);
        EXPECT_THROW(ui.leftDown(window.标签2, 5, 5), ProgramEnded);
        EXPECT_EQ(ui.exitCode(), 0);
        EXPECT_FALSE(window.isOpen()) << c.answer;
        EXPECT_EQ(read(state.projectFilePath).find("改过") != std::string::npos, c.saved)
            << c.answer;
        // Yes writes the edit to the file and removes the working copies; No leaves the file as it
        // was and the folder behind, which is why the folder is deleted before the next round.
        EXPECT_EQ(base::folderExists(project::workingCopyFolder()), !c.saved) << c.answer;
        project::deleteWorkingCopyFolder();
    }
}

TEST_F(WindowChrome, CloseAnsweredYesWhoseSaveIsCancelledKeepsTheWindowAndTheChanges) {
    // A project without a file (saving asks for one) with a sprite placed.
    project::clearProjectChanged(studio);
    project::addSpriteObject(state, "a.bmp", 0, 0);
    ui.answerMessageBox(box::pressedYes);
    // nullopt is a file dialog that was cancelled. The save then has no path, and a Yes that saved
    // nothing must not close the window.
    ui.answerFileDialog(std::nullopt);
    ui.leftDown(window.标签2, 5, 5);
    EXPECT_EQ(ui.fileDialogs().size(), 1u);
    EXPECT_TRUE(window.isOpen());
    EXPECT_EQ(state.sceneObjects.size(), 1u);
    ui.leftUp(window.标签2, 5, 5);
    EXPECT_FALSE(ui.exitCode());
}

TEST_F(WindowChrome, CloseAsksExactlyWhenSomethingIsNotSaved) {
    openProject({"关卡"});
    project::clearProjectChanged(studio);
    // Staging and reloading without a change (as every build does) is no change.
    ASSERT_TRUE(project::saveCurrentWindow(studio, false));
    project::editMainWindow(studio);
    EXPECT_FALSE(project::projectHasChanges(studio));

    struct Edit {
        const char* what;
        std::function<void()> make;
    };
    const Edit edits[] = {
        {"a sprite placed", [&] { project::addSpriteObject(state, "a.bmp", 0, 0); }},
        {"the window resized", [&] { state.windowSettings.width = 640; }},
        {"a script typed", [&] { state.windowSections[2] = "变量 甲"; }},
        {"a resource added", [&] { state.resourcePaths.push_back(inRun("音乐.mp3")); }},
        {"a sub-window removed", [&] { state.subWindowNames.clear(); }},
    };
    for (const Edit& edit : edits) {
        SCOPED_TRACE(edit.what);
        openProject({"关卡"});
        project::clearProjectChanged(studio);
        EXPECT_EQ(window.标签1.text(), project::projectCaption(state.projectFilePath));
        edit.make();
        // Even when the edit is left by a switch to another window.
        project::refreshWindowList(studio);
        // The switch puts another window into `state`, so the edit need no longer be found there;
        // it has to be counted from what was kept of the window left.
        window.列表框5.setCurrentIndex(1);
        project::switchDesignedWindow(studio);
        EXPECT_TRUE(project::projectHasChanges(studio));
        project::refreshCaption(studio);
        EXPECT_EQ(window.标签1.text(), project::projectCaption(state.projectFilePath) + " *");
        ui.answerMessageBox(box::pressedCancel);
        // The record of boxes grows through all rounds, so the count is compared with the one
        // before the click.
        const std::size_t boxes = ui.messageBoxes().size();
        click(window.标签2);
        EXPECT_EQ(ui.messageBoxes().size(), boxes + 1);
        // Saved, the mark is gone and closing asks nothing.
        ASSERT_TRUE(project::saveCurrentWindow(studio, true));
        EXPECT_EQ(window.标签1.text(), project::projectCaption(state.projectFilePath));
        EXPECT_FALSE(project::projectHasChanges(studio));
    }
}

TEST_F(WindowChrome, MaximiseRestoresAndTrimsAScreenHighWindow) {
    window.setRect({0, 0, 1366, 768}); // as high as the screen once maximised
    click(window.标签12);
    EXPECT_EQ(window.windowState(), ui::WindowState::maximised);
    // A strip of 30 pixels stays free below: 768 - 30 = 738. The second click brings back the
    // state but not the old height.
    EXPECT_EQ(window.height(), 738);
    EXPECT_EQ(window.标签12.backColour(), 0xFFA8FF);
    EXPECT_EQ(window.标签12.picture(), captionButtonNormalPicture());
    EXPECT_EQ(window.标签2.left() + window.标签2.width(), 1366 - 2); // laid out for the width

    click(window.标签12);
    EXPECT_EQ(window.windowState(), ui::WindowState::normal);
    EXPECT_EQ(window.height(), 738);

    // A window lower than the screen keeps its height.
    window.setHeight(500);
    click(window.标签12);
    EXPECT_EQ(window.windowState(), ui::WindowState::maximised);
    EXPECT_EQ(window.height(), 500);
}

TEST_F(WindowChrome, MinimisePressTintsOnlyItsOwnButton) {
    ui.leftDown(window.标签13, 5, 5);
    EXPECT_EQ(window.标签13.backColour(), 0xFFA8FF);
    EXPECT_EQ(window.标签13.textColour(), 0);
    EXPECT_EQ(window.标签12.backColour(), 0xC0C0C0);
    ui.leftUp(window.标签13, 5, 5);
    EXPECT_EQ(window.windowState(), ui::WindowState::minimised);
    EXPECT_EQ(window.标签13.picture(), captionButtonNormalPicture());
}

TEST_F(WindowChrome, HoverMovesFromButtonToButtonAndTheCaptionResetsIt) {
    // Set to a value that hovering has to clear: reaching the close button drops the object drag,
    // so the index goes back to 0.
    state.draggedObjectIndex = 3;
    ui.moveMouse(window.标签2, 5, 5);
    expectHover(window.标签2);
    EXPECT_EQ(state.draggedObjectIndex, 0);

    ui.moveMouse(window.标签12, 5, 5); // straight from "×" to "□"
    expectNormal(window.标签2);
    expectHover(window.标签12);
    ui.moveMouse(window.标签13, 5, 5);
    expectNormal(window.标签12);
    expectHover(window.标签13);

    ui.moveMouse(window.标签1, 5, 5);
    for (ui::Label* button : {&window.标签2, &window.标签12, &window.标签13})
        expectNormal(*button);

    // The panes reset the buttons too; the workspace also stops the corner handles.
    window.tuola1.setPeriod(20);
    ui.moveMouse(window.标签2, 5, 5);
    ui.moveMouse(window.图片框2, 5, 5);
    expectNormal(window.标签2);
    EXPECT_EQ(window.tuola1.period(), 0);
    ui.moveMouse(window.标签12, 5, 5);
    ui.moveMouse(window.图片框1, 5, 5);
    expectNormal(window.标签12);
}

TEST_F(WindowChrome, CaptionDragMovesTheWindowAndSnapsAtTheScreenEdges) {
    dragCaption({400, 120}, {500, 300});
    // The pointer went 100 right and 180 down, so 183, 109 becomes 283, 289 with the size
    // unchanged.
    EXPECT_EQ(window.rect(), (ui::Rect{283, 289, 1000, 550}));
    EXPECT_EQ(window.windowState(), ui::WindowState::normal);
    // A release where no move was reported still puts the window there.
    ui.setPointerPosition({500, 300});
    ui.leftDown(window.标签1, 5, 5);
    ui.setPointerPosition({510, 320});
    window.标签1.inputLeftRelease(5, 5);
    EXPECT_EQ(window.rect(), (ui::Rect{293, 309, 1000, 550}));

    dragCaption({510, 320}, {1365, 300});
    // 1365 is the last column of the screen. The window takes the right half, 1366 / 2 = 683 wide,
    // over the full height, and its state stays normal.
    EXPECT_EQ(window.rect(), (ui::Rect{683, 0, 683, 768}));

    dragCaption({700, 10}, {0, 300});
    EXPECT_EQ(window.rect(), (ui::Rect{0, 0, 683, 768}));
    EXPECT_EQ(window.windowState(), ui::WindowState::normal);

    // The top-left corner takes the left half, then maximises: where no
    // window manager answers, the studio covers the screen itself, leaving
    // the bottom strip.
    window.setRect({100, 100, 1000, 550});
    dragCaption({400, 120}, {0, 0});
    EXPECT_EQ(window.windowState(), ui::WindowState::maximised);
    EXPECT_EQ(window.rect(), (ui::Rect{0, 0, 1366, 738}));
    // Restored, it is the left half again.
    click(window.标签12);
    EXPECT_EQ(window.windowState(), ui::WindowState::normal);
    EXPECT_EQ(window.rect(), (ui::Rect{0, 0, 683, 768}));
}

TEST_F(WindowChrome, CornerPressDragsTwoEdgesUntilReleasedOnThem) {
    // The frame's coordinates are the window's.
    const int w = window.width(), h = window.height();
    // The press is on the last column and row, 999 and 549, so the timers for the right and bottom
    // edges start and those for left and top stay at 0.
    ui.leftDown(window.外形框1, w - 1, h - 1);
    EXPECT_EQ(window.时钟3.period(), 100);
    EXPECT_EQ(window.时钟6.period(), 100);
    EXPECT_EQ(window.时钟2.period(), 0);
    EXPECT_EQ(window.时钟5.period(), 0);

    ui.setPointerPosition({183 + 1199, 109 + 649});
    ui.advance(100);
    // The right edge is put under the pointer: 1382 - 183 + 1 = 1200, and for the bottom 758 - 109
    // + 1 = 650. It happens on a tick of the timers, hence the advance by their period of 100.
    EXPECT_EQ(window.rect(), (ui::Rect{183, 109, 1200, 650}));
    EXPECT_EQ(window.标签2.left() + window.标签2.width(), 1200 - 2); // laid out

    // A release off the edges leaves them following the pointer.
    ui.leftUp(window.外形框1, 600, 300);
    ui.setPointerPosition({183 + 1099, 109 + 599});
    ui.advance(100);
    EXPECT_EQ(window.rect(), (ui::Rect{183, 109, 1100, 600}));
    // 1099, 599 is the last column and row of the window as it now is, so this release counts as
    // on the edges and stops both timers.
    ui.leftUp(window.外形框1, 1099, 599);
    EXPECT_EQ(window.时钟3.period(), 0);
    EXPECT_EQ(window.时钟6.period(), 0);
}

TEST_F(WindowChrome, LeftAndTopEdgesMoveTheWindowAndKeepTheOppositeEdges) {
    ui.leftDown(window.外形框1, 0, 0);
    ui.setPointerPosition({150, 80});
    ui.advance(100);
    // The left edge goes from 183 to 150, which adds 33 to the width, and the top from 109 to 80,
    // adding 29 to the height. The right and bottom edges stay at 1183 and 659.
    EXPECT_EQ(window.rect(), (ui::Rect{150, 80, 1033, 579}));
    ui.leftUp(window.外形框1, 0, 0);
    EXPECT_EQ(window.时钟2.period(), 0);
    EXPECT_EQ(window.时钟5.period(), 0);
}

TEST_F(WindowChrome, RimShowsTheResizeArrowsAndCornersTheVerticalOne) {
    struct Case {
        int x, y;
        ui::PointerShape shape;
    } cases[] = {
        {0, 200, ui::PointerShape::sizeWestEast},     {999, 200, ui::PointerShape::sizeWestEast},
        {300, 0, ui::PointerShape::sizeNorthSouth},   {300, 549, ui::PointerShape::sizeNorthSouth},
        {999, 549, ui::PointerShape::sizeNorthSouth},
    };
    for (const Case& c : cases) {
        // Reset on each round, so a shape left by the case before cannot satisfy the check. At
        // 999, 549 both edges match and the vertical arrow wins.
        window.外形框1.setPointer(ui::PointerShape::standard);
        ui.moveMouse(window.外形框1, c.x, c.y);
        EXPECT_EQ(window.外形框1.pointer(), c.shape) << c.x << "," << c.y;
    }
}

} // namespace
