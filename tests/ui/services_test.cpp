/*
 * Checks the application's services: input and message boxes, file and folder dialogs, program
 * starts, web addresses, fonts and menus. No user is there to answer, so a test queues answers in
 * the backend first and then calls the service. An answer is used up by one call; without one, a
 * box or dialog is cancelled, and a message box takes its first button. The backend also records
 * these requests, which lets a test check what the program asked for.
 */
#include "platform/headless/headless.h"

#include <gtest/gtest.h>

using namespace platform;
using headless::HeadlessBackend;

namespace {

class ToolForm : public ui::Window {
  public:
    explicit ToolForm(ui::Application& app) : Window(app, "ToolForm") {
        // Makes both items children of the menu, so that a popup of the menu can offer them.
        菜单项1.setParent(&菜单1);
        菜单项2.setParent(&菜单1);
    }
    ui::Timer 时钟3{*this, "时钟3", 100};
    ui::FileDialog 通用对话框1{*this, "通用对话框1"};
    ui::FontList 字体框1{*this, "字体框1", {0, 0, 100, 20}};
    ui::Menu 菜单1{*this, "菜单1"};
    ui::Menu 菜单项1{*this, "菜单项1"};
    ui::Menu 菜单项2{*this, "菜单项2"};
};

// The reference to the services is bound last, since it is taken from the application declared
// above it.
struct ServicesTest : ::testing::Test {
    HeadlessBackend backend;
    ui::Application app{backend};
    ToolForm form{app};
    ui::Services& services = app.services();
};

} // namespace

TEST_F(ServicesTest, InputBoxAnswersFromTheScriptWhileTimersGoOn) {
    int ticks = 0;
    form.时钟3.onTick = [&] { ++ticks; };
    form.open();
    backend.whenInputBox([&](const headless::InputBoxCall& call, HeadlessBackend& d) {
        EXPECT_EQ(call.prompt, "名称");
        EXPECT_EQ(call.initialText, "新模块");
        // Time passes while the box is open, and the form's 100 ms timer goes on ticking: 250 ms
        // hold the ticks at 100 and 200.
        d.advance(250);
        return ui::InputBoxAnswer{"打招呼", true};
    });
    // Queued behind the script above, so it answers the second box.
    backend.cancelInputBox();

    ui::InputBoxAnswer first = services.inputBox("名称", "", "新模块");
    EXPECT_TRUE(first.confirmed);
    EXPECT_EQ(first.text, "打招呼");
    EXPECT_EQ(ticks, 2);

    ui::InputBoxAnswer second = services.inputBox("名称", "标题", "旧");
    EXPECT_FALSE(second.confirmed);
    // A cancelled box gives an empty text, not the initial one, so callers must look at confirmed
    // before using the text.
    EXPECT_EQ(second.text, "");
    EXPECT_EQ(services.inputBox("", "", "").confirmed, false) << "unscripted boxes are cancelled";
    // The box that had no script is recorded like the others.
    EXPECT_EQ(backend.inputBoxes().size(), 3u);
}

TEST_F(ServicesTest, MessageBoxesAnswerWithTheirFirstButtonUnlessScripted) {
    struct Case {
        int flags;
        int expected;
    };
    for (Case c : {Case{16, ui::message_box::pressedOk},
                   Case{ui::message_box::yesNo, ui::message_box::pressedYes},
                   Case{ui::message_box::retryCancel, ui::message_box::pressedRetry},
                   Case{ui::message_box::abortRetryIgnore, ui::message_box::pressedAbort}})
        EXPECT_EQ(services.messageBox("文本", c.flags, "标题"), c.expected) << c.flags;
    // No is not the first button of this box, so the result can only come from the queued answer.
    backend.answerMessageBox(ui::message_box::pressedNo);
    EXPECT_EQ(services.messageBox("保存吗", ui::message_box::yesNoCancel, ""),
              ui::message_box::pressedNo);
    // Four boxes from the loop and the scripted one, which is therefore at index 4.
    ASSERT_EQ(backend.messageBoxes().size(), 5u);
    EXPECT_EQ(backend.messageBoxes()[0].text, "文本");
    EXPECT_EQ(backend.messageBoxes()[0].title, "标题");
    EXPECT_EQ(backend.messageBoxes()[4].answer, ui::message_box::pressedNo);
}

TEST_F(ServicesTest, FileDialogKeepsTheChosenNameAndACancelKeepsTheOldOne) {
    form.open();
    form.通用对话框1.setMode(ui::FileDialog::Mode::save);
    form.通用对话框1.setFilter("工程文件|*.qk");
    form.通用对话框1.setFileName("旧.qk");
    backend.answerFileDialog(std::string("D:\\游戏\\新.qk"));
    EXPECT_TRUE(form.通用对话框1.open());
    EXPECT_EQ(form.通用对话框1.fileName(), "D:\\游戏\\新.qk");
    // The single answer was used up by the first open(), so this one is cancelled and the name
    // chosen before stays.
    EXPECT_FALSE(form.通用对话框1.open());
    EXPECT_EQ(form.通用对话框1.fileName(), "D:\\游戏\\新.qk");
    ASSERT_EQ(backend.fileDialogs().size(), 2u);
    EXPECT_TRUE(backend.fileDialogs()[0].save);
    // The record holds the name the dialog was opened with, not the one chosen in it.
    EXPECT_EQ(backend.fileDialogs()[0].fileName, "旧.qk");
    EXPECT_EQ(backend.fileDialogs()[0].filter, "工程文件|*.qk");

    backend.answerBrowseFolder(std::string("/游戏"));
    EXPECT_EQ(services.browseForFolder("选择文件夹"), std::optional<std::string>("/游戏"));
    // Cancelling yields no value at all, which keeps it apart from any folder name.
    EXPECT_EQ(services.browseForFolder("选择文件夹"), std::nullopt);
}

TEST_F(ServicesTest, ProgramsAndAddressesAreRecordedWithWhatTheScriptAnswers) {
    // The function decides the result of each start, so the exit code 3 comes from here and no
    // game program is needed.
    backend.whenProgramStarts([](const ui::ProgramStart& start) {
        return ui::ProgramResult{true, start.program == "GAME.exe" ? 3 : 0};
    });
    ui::ProgramResult result = services.startProgram({"GAME.exe", {}, "tep", true});
    EXPECT_EQ(result.exitCode, 3);
    services.openAddress("https://example.org/教程");
    ASSERT_EQ(backend.startedPrograms().size(), 1u);
    EXPECT_EQ(backend.startedPrograms()[0].workingFolder, "tep");
    EXPECT_EQ(backend.openedAddresses(), std::vector<std::string>{"https://example.org/教程"});
}

TEST_F(ServicesTest, EndProgramStopsTheMainLoopWithItsCode) {
    form.open();
    form.时钟3.onTick = [&] { app.endProgram(0); };
    backend.whileMainLoopRuns([](HeadlessBackend& d) {
        // Stops 1 ms before the timer is due. The next call crosses 100 ms, where the handler ends
        // the program, and control must not come back to this script.
        d.advance(99);
        d.advance(10); // the tick ends the program here
        ADD_FAILURE() << "the program ran on after its end";
    });
    EXPECT_EQ(app.run(), 0);
    EXPECT_EQ(backend.exitCode(), 0);
}

TEST_F(ServicesTest, FontListIsFilledWhenItsWindowOpensAndMenusAnswerPopups) {
    // Set before opening, because the list is filled at the moment its window opens.
    backend.setFontNames({"宋体", "黑体"});
    form.open();
    EXPECT_EQ(form.字体框1.items(), (std::vector<std::string>{"宋体", "黑体"}));
    EXPECT_TRUE(form.字体框1.selectFont("黑体"));
    EXPECT_EQ(form.字体框1.text(), "黑体");

    std::string chosen;
    // During the click the event source is the chosen item, not the menu that was popped up.
    form.菜单项2.onClicked = [&] { chosen = app.eventSource()->name(); };
    backend.answerPopupMenu("菜单项2");
    form.菜单1.popup({10, 10});
    EXPECT_EQ(chosen, "菜单项2");
    form.菜单1.popup({10, 10}); // no answer: closed without a choice
}
