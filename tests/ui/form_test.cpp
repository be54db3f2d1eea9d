/*
 * Drives windows and controls through a headless backend and checks which events reach the
 * handlers and what state is left behind. The fixture gives each test a new backend, application
 * and main form; a test sets handlers, usually opens the form, then plays the user through backend
 * calls that find a control by name or by reference. Handlers run inside those calls, so what they
 * gather in local variables can be compared straight afterwards. Time is the application's own
 * clock, which moves when a test advances it. A modal window blocks its caller, so the script that
 * answers it must be registered before it opens.
 */
#include "platform/headless/headless.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

using namespace platform;
using headless::DriverError;
using headless::HeadlessBackend;

namespace {

// The strings given to the controls are the keys by which backend calls such as press() and
// select() find them, so a renamed control needs its tests changed too. Positions and sizes matter
// as well, because some tests expect coordinates worked out from them.
class MainForm : public ui::Window {
  public:
    explicit MainForm(ui::Application& app) : Window(app, "MainForm", {0, 0, 400, 300}) {
        // Parents are set in the constructor body, when all the member controls exist. A child's
        // position then counts from its parent: 5,5 inside a box at 230,10 lies at 235,15 in the
        // window.
        图片框4.setParent(&外形框1);
        // The second argument is the page that holds the label, counted from 0, so the label is
        // hidden until the second page is chosen.
        标签2.setParent(&选择夹1, 1);
    }
    ui::EditBox 编辑框1{*this, "编辑框1", {10, 10, 100, 20}};
    ui::Label 标签1{*this, "标签1", {10, 40, 60, 20}};
    ui::Label 标签10{*this, "标签10", {10, 70, 60, 20}};
    ui::ListBox 列表框5{*this, "列表框5", {120, 10, 100, 80}};
    ui::ComboBox 组合框1{*this, "组合框1", {120, 100, 100, 20}};
    ui::Button 按钮1{*this, "按钮1", {10, 100, 60, 24}};
    ui::CheckBox 选择框1{*this, "选择框1", {10, 130, 60, 20}};
    ui::ShapeBox 外形框1{*this, "外形框1", {230, 10, 150, 150}};
    ui::PictureBox 图片框4{*this, "图片框4", {5, 5, 100, 100}};
    ui::TabControl 选择夹1{*this, "选择夹1", {10, 170, 200, 100}};
    ui::Label 标签2{*this, "标签2", {5, 25, 50, 20}};
    // The modal test counts on this period: ten ticks of 30 ms fit into its 300 ms.
    ui::Timer 时钟1{*this, "时钟1", 30};
};

// Second window, opened modally over the main form or used as a short-lived dialog. Its control
// names repeat some of the main form's, so a backend call by name has to reach the window that is
// active at that moment.
class FontForm : public ui::Window {
  public:
    // The text differs from the name, and scripts for the opening window are registered under
    // either of them.
    explicit FontForm(ui::Application& app) : Window(app, "FontWindow") { setText("字体"); }
    ui::EditBox 编辑框1{*this, "编辑框1", {10, 10, 60, 20}};
    ui::Label 标签4{*this, "标签4", {80, 10, 40, 20}};
    ui::Timer 时钟1{*this, "时钟1", 50};
};

// Members are built in this order and destroyed in reverse, so the application has its backend,
// and the form its application, for their whole lives.
struct FormTest : ::testing::Test {
    HeadlessBackend backend;
    ui::Application app{backend};
    MainForm form{app};
};

} // namespace

TEST_F(FormTest, ContentChangedFollowsEveryChangeOfTheTextByProgramOrUser) {
    std::vector<std::string> seen;
    // The handler reads the text back from the control, which shows that the new text is already
    // in place when the event is raised.
    form.编辑框1.onContentChanged = [&] { seen.push_back(form.编辑框1.text()); };
    form.open();
    form.编辑框1.setText("12");
    form.编辑框1.setText("12"); // no change, no event
    // Typed text is appended to what is there: "12" and "3" give "123". Each call here raises one
    // event.
    backend.typeText("编辑框1", "3");
    backend.typeText("编辑框1", "中");
    EXPECT_EQ(seen, (std::vector<std::string>{"12", "123", "123中"}));
    EXPECT_TRUE(form.编辑框1.hasFocus());
}

TEST_F(FormTest, ChoosingByProgramRaisesNothingWhileTheUsersChoiceRaisesItemSelected) {
    std::vector<int> selected;
    int comboChanges = 0;
    form.列表框5.onItemSelected = [&](int index) { selected.push_back(index); };
    form.组合框1.onContentChanged = [&] { ++comboChanges; };
    // The offset of 100 keeps the two controls apart in one list: index 1 of the list box is
    // logged as 1, index 1 of the combo box as 101.
    form.组合框1.onItemSelected = [&](int index) { selected.push_back(100 + index); };
    form.列表框5.setItems({"新建", "打开", "保存"});
    form.组合框1.addItem("甲");
    form.组合框1.addItem("乙");
    form.open();

    form.列表框5.setCurrentIndex(2);
    form.组合框1.setCurrentIndex(0);
    // Filling the lists and setting the current index are both done by program, so neither may
    // have raised an event up to here.
    EXPECT_TRUE(selected.empty());
    EXPECT_EQ(form.组合框1.text(), "甲");

    // A choice can be given by text or by index; "打开" stands at index 1.
    backend.select("列表框5", "打开");
    backend.select("组合框1", 1);
    EXPECT_EQ(selected, (std::vector<int>{1, 101}));
    EXPECT_EQ(form.列表框5.currentIndex(), 1);
    EXPECT_EQ(form.组合框1.text(), "乙");
    EXPECT_EQ(comboChanges, 0) << "a choice from the list is no edit";

    // The current item is "打开" at index 1. Removing the item before it shifts it to index 0, and
    // the index must follow or it would point at "保存".
    form.列表框5.removeItem(0);
    EXPECT_EQ(form.列表框5.currentIndex(), 0) << "the current item moves with its text";
    EXPECT_THROW(backend.select("列表框5", "没有"), DriverError);
}

TEST_F(FormTest, ClickOnButtonAndCheckBoxRaisesPressReleaseAndClick) {
    std::vector<std::string> events;
    form.按钮1.onLeftPress = [&](int x, int y) {
        // Coordinates count from the control's own corner, and press() hits its middle: a button
        // of 60 by 24 gives 30,12 wherever it stands in the window.
        events.push_back("press " + std::to_string(x) + "," + std::to_string(y));
    };
    form.按钮1.onLeftRelease = [&] { events.push_back("release"); };
    form.按钮1.onClicked = [&] { events.push_back("click"); };
    form.选择框1.onClicked = [&] {
        // The box has already switched when the click is raised, so the handler sees the new
        // state: "checked" first, "unchecked" after the second press.
        events.push_back(form.选择框1.checked() ? "checked" : "unchecked");
    };
    form.open();
    backend.press("按钮1");
    backend.press("选择框1");
    backend.press("选择框1");
    EXPECT_EQ(events, (std::vector<std::string>{"press 30,12", "release", "click", "checked",
                                                "unchecked"}));

    form.按钮1.setEnabled(false);
    EXPECT_THROW(backend.press("按钮1"), DriverError) << "the user cannot press a disabled button";
}

TEST_F(FormTest, ContainersCarryTheirChildrenAndTabPagesShowOnePage) {
    form.选择夹1.setPages({"一", "二"});
    form.open();
    EXPECT_EQ(form.图片框4.rectInWindow(), (ui::Rect{235, 15, 100, 100}));
    // The first page is current after opening and the label belongs to the second. A control that
    // is not shown cannot be pressed, even though its own visibility was never changed.
    EXPECT_FALSE(form.标签2.shown());
    EXPECT_THROW(backend.press("标签2"), DriverError);
    backend.select("选择夹1", 1);
    EXPECT_TRUE(form.标签2.shown());
    // Hiding the container is enough to hide the picture box inside it.
    form.外形框1.setVisible(false);
    EXPECT_FALSE(form.图片框4.shown());
}

TEST_F(FormTest, ModalWindowRunsItsOwnAndItsOwnersTimersWhileOpen) {
    int mainTicks = 0;
    int fontTicks = 0;
    std::vector<std::string> activation;
    form.时钟1.onTick = [&] { ++mainTicks; };
    form.onActivated = [&] { activation.push_back("main activated"); };
    form.onDeactivated = [&] { activation.push_back("main deactivated"); };
    FontForm font(app);
    font.时钟1.onTick = [&] { ++fontTicks; };
    font.标签4.onLeftPress = [&] { font.close(); };
    std::string typed;
    // The typed text is fetched while the window is being destroyed, when its controls still hold
    // their contents.
    font.onDestroying = [&] { typed = font.编辑框1.text(); };

    form.open();
    // The script runs inside openModal() and stands for the user. Its last step presses the label
    // whose handler closes the window, and that is what lets openModal() return.
    backend.whenWindowOpens("字体", [&](HeadlessBackend& d) {
        EXPECT_TRUE(font.isActive());
        d.advance(300);
        d.typeText("编辑框1", "12");
        d.press("标签4");
    });
    std::string after;
    form.按钮1.onClicked = [&] {
        font.openModal();
        // Runs only after the modal window has closed, so the time noted here includes the 300 ms
        // that passed inside the script.
        after = "returned at " + std::to_string(app.nowMs());
    };
    // One call covers the whole dialog: the click handler opens the window, the script runs and
    // closes it, and only then does press() return.
    backend.press("按钮1");

    EXPECT_EQ(typed, "12");
    EXPECT_EQ(after, "returned at 300");
    // Both windows' timers run during the 300 ms: 300 / 50 = 6 ticks in the dialog and 300 / 30 =
    // 10 in its owner, which is not blocked in this respect.
    EXPECT_EQ(fontTicks, 6);
    EXPECT_EQ(mainTicks, 10);
    EXPECT_FALSE(font.isOpen());
    EXPECT_TRUE(form.isActive());
    EXPECT_EQ(activation,
              (std::vector<std::string>{"main activated", "main deactivated", "main activated"}));
    // The form that was active when openModal() was called is the owner, and this can still be
    // asked after closing.
    EXPECT_EQ(font.owner(), &form);
}

TEST_F(FormTest, ModalWindowWithoutAnAnswerOrLeftOpenIsAFaultOfTheTest) {
    FontForm font(app);
    form.open();
    // With no script registered nobody could ever close the window, so the call throws instead of
    // waiting for ever.
    EXPECT_THROW(font.openModal(), DriverError);
    font.close();
    // This script returns without closing the window, which is reported in the same way.
    backend.whenWindowOpens("FontWindow", [](HeadlessBackend&) {});
    EXPECT_THROW(font.openModal(), DriverError);
}

TEST_F(FormTest, CloneSharesTheHandlerAndNamesItselfAsTheSource) {
    std::vector<std::string> pressed;
    form.标签10.setText("模板");
    // The clones share this one handler, so it has to ask the application which label was pressed
    // instead of naming 标签10.
    form.标签10.onLeftPress = [&] { pressed.push_back(app.eventSource()->text()); };
    form.open();
    ui::Label& first = form.clone(form.标签10);
    ui::Label& second = form.clone(form.标签10);
    first.setText("模块甲");
    second.setText("模块乙");
    second.setTop(200);
    EXPECT_TRUE(first.isClone());
    // The name still leads to the template after cloning. That is why the clones are pressed by
    // reference below.
    EXPECT_EQ(form.control("标签10"), &form.标签10);

    backend.press(second);
    backend.press(first);
    backend.press(form.标签10);
    EXPECT_EQ(pressed, (std::vector<std::string>{"模块乙", "模块甲", "模板"}));
    // The event source is set only while an event is being handled, so a handler that needs it
    // later must keep it.
    EXPECT_EQ(app.eventSource(), nullptr);

    std::size_t before = form.controls().size();
    form.destroyClone(first);
    form.destroyClone(form.标签10); // not a clone: stays
    // Two calls, yet the count drops by one: the clone goes and the template is left alone.
    EXPECT_EQ(form.controls().size(), before - 1);
}

TEST_F(FormTest, HotKeysOfTheActiveWindowTakeTheKeyBeforeTheFocusedControl) {
    std::vector<int> feedback;
    std::vector<int> keysInBox;
    form.标签1.onFeedback = [&](int id) { feedback.push_back(id); };
    form.编辑框1.onKeyDown = [&](int key) { keysInBox.push_back(key); };
    int deleteId = 0;
    int duplicateId = 0;
    form.onActivated = [&] {
        // Hot keys are taken on activation and given back on deactivation. The identifiers are new
        // on each registration, so the variables have to be refreshed here for the matching
        // unregister calls.
        deleteId = app.registerHotKey(form, form.标签1, ui::noModifier, ui::keys::del);
        duplicateId = app.registerHotKey(form, form.标签1, ui::controlKey, 'V');
    };
    form.onDeactivated = [&] {
        app.unregisterHotKey(deleteId);
        app.unregisterHotKey(duplicateId);
    };
    form.open();
    backend.typeText("编辑框1", "");
    backend.pressKey(ui::keys::del);
    backend.pressKey('V', ui::controlKey);
    backend.pressKey('V');
    // Delete and Control+V went to the label's feedback handler. The plain V matches no hot key
    // because the modifier differs, so it is the one key the edit box receives.
    EXPECT_EQ(feedback, (std::vector<int>{deleteId, duplicateId}));
    EXPECT_EQ(keysInBox, std::vector<int>{'V'});

    FontForm font(app);
    font.标签4.onLeftPress = [&] {
        backend.pressKey(ui::keys::del); // reaches the font window, not the hot key
        font.close();
    };
    backend.whenWindowOpens("FontWindow", [](HeadlessBackend& d) { d.press("标签4"); });
    // Opening the dialog deactivates the form, which drops both hot keys; closing it activates the
    // form again and registers them anew.
    font.openModal();
    EXPECT_EQ(feedback.size(), 2u);
    backend.pressKey(ui::keys::del);
    EXPECT_EQ(feedback.size(), 3u) << "registered anew on activation";
}

TEST_F(FormTest, WindowLevelInputAndSizeChangesReachTheWindowsHandlers) {
    std::vector<std::string> events;
    form.onLeftPress = [&](int x, int y) {
        events.push_back("down " + std::to_string(x) + "," + std::to_string(y));
    };
    form.onMouseMove = [&](int x, int y) {
        events.push_back("move " + std::to_string(x) + "," + std::to_string(y));
    };
    form.onKeyDown = [&](int key) { events.push_back("key " + std::to_string(key)); };
    form.onKeyUp = [&](int key) { events.push_back("up " + std::to_string(key)); };
    form.onSizeChanged = [&](int w, int h) {
        events.push_back("size " + std::to_string(w) + "x" + std::to_string(h));
    };
    form.open();
    backend.moveMouse("MainForm", 7, 8);
    backend.leftDown(form, 5, 6);
    backend.pressKey(ui::keys::left);
    // A change by program and one reported by the input side both raise the size event, each with
    // the new width and height.
    form.resize(300, 300);
    form.inputResized(320, 200);
    EXPECT_EQ(events, (std::vector<std::string>{"move 7,8", "down 5,6", "key 37", "up 37",
                                                "size 300x300", "size 320x200"}));
    // The pointer is still where moveMouse() put it; the button press at 5,6 did not move it.
    EXPECT_EQ(app.services().pointerPosition(), (ui::Point{7, 8}));
}

TEST_F(FormTest, DestroyingRunsBeforeTheWindowCloses) {
    bool openDuringDestroying = false;
    // Closing by the user raises this handler first, so code in it can still use the open window.
    form.onDestroying = [&] { openDuringDestroying = form.isOpen(); };
    form.open();
    EXPECT_TRUE(app.keepsRunning());
    backend.closeWindow("MainForm");
    EXPECT_TRUE(openDuringDestroying);
    EXPECT_FALSE(form.isOpen());
    // The form was the last open window, so the application has no reason left to run.
    EXPECT_FALSE(app.keepsRunning());
    EXPECT_EQ(app.activeWindow(), nullptr);
}

TEST_F(FormTest, PictureOfTheWindowShowsTheFrameOfAPictureBox) {
    std::vector<std::uint32_t> pixels(4 * 3, 0xFF0000FFu);
    form.setBackColour(ui::colourFromRgb(255, 255, 255));
    form.open();
    // The frame is 4 pixels wide and 3 high, and 16 is the length of a row in bytes: 4 pixels of 4
    // bytes each.
    form.图片框4.showFrame(4, 3, 16, pixels.data());
    pixels.assign(pixels.size(), 0); // the frame was copied
    // Column 3 of row 2 is the last pixel, number 2 * 4 + 3 = 11, so a wrong row length or a frame
    // cut short would show here.
    EXPECT_EQ(form.图片框4.frame().pixel(3, 2), 0xFF0000FFu);
    std::string png = app.services().windowPicture(form);
    ASSERT_GT(png.size(), 8u);
    // A PNG begins with a signature of 8 bytes, in which bytes 1 to 3 spell the format's name.
    EXPECT_EQ(png.substr(1, 3), "PNG");
}

TEST_F(FormTest, WindowSizesAreHeldWithinTheLargestExtentWithoutOverflow) {
    constexpr int most = ui::Window::maximumExtent;
    struct Case {
        int width, height, heldWidth, heldHeight;
    };
    // Negative sizes are held at 0 and sizes above the limit at the limit. The limit itself passes
    // unchanged, and one more than it is cut back.
    for (const Case& c : std::vector<Case>{{100000, 100000, most, most},
                                           {INT_MIN, INT_MAX, 0, most},
                                           {-1, 640, 0, 640},
                                           {most, most + 1, most, most}}) {
        form.resize(c.width, c.height);
        EXPECT_EQ(form.width(), c.heldWidth) << c.width;
        EXPECT_EQ(form.height(), c.heldHeight) << c.height;
    }
    // The client area is the window less its frame. A frame wider than the window leaves 0, not a
    // negative width, and a negative frame height must not make the area higher than the window's
    // 200; plain subtraction of INT_MIN would overflow.
    form.setFrameExtent({INT_MAX, INT_MIN});
    form.resize(300, 200);
    EXPECT_EQ(form.clientSize().width, 0);
    EXPECT_EQ(form.clientSize().height, 200);
}

// A dialog with a drop target of its own comes and goes; the windows opened
// after it must find no trace of it.
TEST_F(FormTest, ADropTargetGoesWithItsWindow) {
    form.open();
    {
        FontForm dialog(app);
        ui::FileDropTarget target(dialog, "拖放对象1");
        target.registerOn(dialog.编辑框1);
        // Registers a control of the form, which outlives both the target and its dialog. When the
        // block ends, the form's list box must lose its entry for the target.
        target.registerOn(form.列表框5);
        EXPECT_EQ(app.dropTargetsOn(form.列表框5).size(), 1u);
    }
    EXPECT_TRUE(app.dropTargetsOn(form.列表框5).empty());
    ui::FileDropTarget lasting(form, "拖放对象2");
    {
        FontForm dialog(app);
        // The opposite case: here the target lives on and the control goes, so the target has to
        // forget the edit box.
        lasting.registerOn(dialog.编辑框1);
    }
    EXPECT_TRUE(lasting.targets().empty());
}
