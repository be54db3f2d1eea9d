/*
 * Drives the module editor through the headless backend the way a user would, and checks both what
 * the window shows and what stands in the module files. withEditor registers a script for the
 * moment the window opens and then opens it, so the checks inside run while the window is up and
 * those after it see the state left behind. Answers to message and input boxes are queued before
 * the press or selection that asks for them.
 */
#include "editing/module_editor_window.h"

#include "editing/help_window.h"
#include "editing/module_file.h"
#include "editing/script_editor_window.h"
#include "project/real_studio_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using editing::ModuleEditorWindow;
using platform::headless::HeadlessBackend;
namespace box = platform::ui::message_box;

class ModuleEditor : public RealStudioFixture {
  protected:
    void SetUp() override {
        RealStudioFixture::SetUp();
        // The third 事件 line opens with a bracket and is a remark, not an event, so the event list
        // is expected to hold two entries. One function has an explaining line and the other only
        // a return type, which covers both forms of an entry.
        write(inRun("帮助文档.txt"), "事件：按下精灵（精灵id）\r\n  ——按下\r\n事件：收到数据（）\r\n"
                                     "事件：（以上是全部事件）\r\n"
                                     "函数：移动精灵    精灵id    左边    顶边\r\n  ——移动\r\n"
                                     "函数：取精灵数    返回值类型：整数\r\n");
        base::createFolder(editing::moduleFolder());
        // A module file is its code followed by the mark and a name for each parameter: here the
        // code x with 次数 and 间隔. The second module has no mark and so no parameters.
        write(module("闪烁"), "x[mk-125]次数[mk-125]间隔");
        write(module("说明"), "调试输出(1)");
    }
    static std::string module(const std::string& name) { return editing::moduleFilePath(name); }

    // Opens the editor and runs `script` on it; the script must close it.
    void withEditor(std::function<void(ModuleEditorWindow&, HeadlessBackend&)> script) {
        ui.whenWindowOpens("ModuleEditorWindow", [script](HeadlessBackend& d) {
            script(static_cast<ModuleEditorWindow&>(d.openWindow("ModuleEditorWindow")), d);
        });
        editing::openModuleEditorWindow(studio);
    }
};

TEST_F(ModuleEditor, ListsTheModulesAndTheEntriesToInsert) {
    withEditor([&](ModuleEditorWindow& e, HeadlessBackend& d) {
        EXPECT_EQ(e.text(), "模块编辑器");
        EXPECT_EQ(e.列表框1.items(), (std::vector<std::string>{"闪烁", "说明"}));
        // Functions come first in the order of the help text, then the modules with their
        // parameter names. The explaining line is joined to its function's entry.
        EXPECT_EQ(e.组合框1.items(),
                  (std::vector<std::string>{"移动精灵    精灵id    左边    顶边  ——移动",
                                            "取精灵数    返回值类型：整数", "闪烁    次数    间隔", "说明"}));
        EXPECT_EQ(e.组合框2.itemCount(), 2);
        EXPECT_TRUE(e.编辑框1.text().empty());
        d.closeWindow("模块编辑器");
    });
}

TEST_F(ModuleEditor, ASavedModuleIsStoredByteForByteAndShownAgain) {
    withEditor([&](ModuleEditorWindow& e, HeadlessBackend& d) {
        d.select("列表框1", "说明");
        EXPECT_EQ(e.编辑框1.text(), "调试输出(1)");
        EXPECT_EQ(e.列表框2.itemCount(), 0);
        d.editText("编辑框1", "信息框(参数1)");
        d.answerInputBox("参数1");
        d.press("按钮4");
        d.answerInputBox("参数2");
        d.press("按钮4");
        d.press("按钮3");
        EXPECT_EQ(read(module("说明")), "信息框(参数1)[mk-125]参数1[mk-125]参数2");
        d.select("列表框1", "闪烁");
        EXPECT_EQ(e.编辑框1.text(), "x");
        EXPECT_EQ(e.列表框2.items(), (std::vector<std::string>{"次数", "间隔"}));
        d.select("列表框1", "说明");
        EXPECT_EQ(e.编辑框1.text(), "信息框(参数1)");
        EXPECT_EQ(e.列表框2.items(), (std::vector<std::string>{"参数1", "参数2"}));
        // A parameter goes only through 保存.
        d.select("列表框2", 0);
        d.press("按钮5");
        EXPECT_EQ(e.列表框2.items(), std::vector<std::string>{"参数2"});
        EXPECT_EQ(read(module("说明")), "信息框(参数1)[mk-125]参数1[mk-125]参数2");
        // Only the parameter list differs from the file now, and that alone is enough for closing
        // to ask. No leaves 参数1 in the file.
        d.answerMessageBox(box::pressedNo);
        d.closeWindow("模块编辑器");
    });
    EXPECT_TRUE(ui.messageBoxes().size() == 1u);
    EXPECT_EQ(read(module("说明")), "信息框(参数1)[mk-125]参数1[mk-125]参数2");
}

TEST_F(ModuleEditor, UnsavedEditsAreAskedAboutBeforeTheyGo) {
    withEditor([&](ModuleEditorWindow& e, HeadlessBackend& d) {
        d.select("列表框1", "闪烁");
        d.editText("编辑框1", "y");
        // Cancel stays with the edits, on the module they belong to.
        d.answerMessageBox(box::pressedCancel);
        d.select("列表框1", "说明");
        EXPECT_EQ(e.列表框1.itemText(e.列表框1.currentIndex()), "闪烁");
        EXPECT_EQ(e.编辑框1.text(), "y");
        // No drops them.
        d.answerMessageBox(box::pressedNo);
        d.select("列表框1", "说明");
        EXPECT_EQ(e.编辑框1.text(), "调试输出(1)");
        EXPECT_EQ(read(module("闪烁")), "x[mk-125]次数[mk-125]间隔");
        // Yes saves them; so does closing with yes.
        d.editText("编辑框1", "调试输出(2)");
        d.answerMessageBox(box::pressedYes);
        d.select("列表框1", "闪烁");
        EXPECT_EQ(read(module("说明")), "调试输出(2)");
        // Leaving by its close box: Cancel stays, and so does a save that
        // fails, with the edits.
        d.editText("编辑框1", "z");
        d.answerMessageBox(box::pressedCancel);
        d.closeWindow("模块编辑器");
        EXPECT_TRUE(e.isOpen());
        // A folder under the module's own name makes writing the file fail, so Yes cannot save and
        // the window has to stay open with z in it.
        std::filesystem::remove(native_ / u8"模块" / u8"闪烁");
        std::filesystem::create_directory(native_ / u8"模块" / u8"闪烁");
        d.answerMessageBox(box::pressedYes);
        d.closeWindow("模块编辑器");
        EXPECT_TRUE(e.isOpen());
        EXPECT_EQ(e.编辑框1.text(), "z");
        // With the folder gone the same answer succeeds, and 按钮2 leaves the window by the same
        // question as the close box.
        std::filesystem::remove(native_ / u8"模块" / u8"闪烁");
        d.answerMessageBox(box::pressedYes);
        d.press("按钮2");
    });
    // The old file was removed above, so the two parameter names can only come from the window,
    // which kept them through the failed save.
    EXPECT_EQ(read(module("闪烁")), "z[mk-125]次数[mk-125]间隔");
    // Three selections answered with Cancel, No and Yes, then closing with Cancel, closing with
    // Yes, the failure message, and 按钮2 with Yes: 3 + 1 + 2 + 1 = 7.
    ASSERT_EQ(ui.messageBoxes().size(), 7u) << "the question twice more, and the failure";
    EXPECT_EQ(ui.messageBoxes()[0].text, "模块“闪烁”已经修改，是否保存？");
    // Nothing is asked when nothing changed.
    withEditor([&](ModuleEditorWindow&, HeadlessBackend& d) {
        d.select("列表框1", "闪烁");
        d.select("列表框1", "说明");
        d.closeWindow("模块编辑器");
    });
    EXPECT_EQ(ui.messageBoxes().size(), 7u);
}

TEST_F(ModuleEditor, NewModulesAreNamedSafelyAndDeletedOnQuestion) {
    struct Case {
        const char* name;
        const char* message; // "" when the module is made
    } cases[] = {
        {"", "模块名不能为空"},
        {"..\\外面", "模块名不能含有“\\”、“/”或“..”"},
        {"a/b", "模块名不能含有“\\”、“/”或“..”"},
        {"..", "模块名不能含有“\\”、“/”或“..”"},
        {"闪烁", "已经有名为“闪烁”的模块"},
        {"创建星星", ""},
    };
    withEditor([&](ModuleEditorWindow& e, HeadlessBackend& d) {
        for (const Case& c : cases) {
            const std::size_t boxesBefore = d.messageBoxes().size();
            d.answerInputBox(c.name);
            d.press("按钮1");
            if (*c.message) {
                ASSERT_EQ(d.messageBoxes().size(), boxesBefore + 1) << c.name;
                EXPECT_EQ(d.messageBoxes().back().text, c.message);
            }
        }
        d.cancelInputBox();
        d.press("按钮1");
        // The new module stands at the end of the list, and neither the refused names nor the
        // cancelled input box left a row.
        EXPECT_EQ(e.列表框1.items(), (std::vector<std::string>{"闪烁", "说明", "创建星星"}));
        EXPECT_EQ(read(module("闪烁")), "x[mk-125]次数[mk-125]间隔");
        EXPECT_EQ(read(module("创建星星")), "信息框(参数1)[mk-125]参数1");

        d.select("列表框1", "创建星星");
        d.answerMessageBox(box::pressedNo);
        d.press("按钮6");
        EXPECT_TRUE(base::fileExists(module("创建星星")));
        d.answerMessageBox(box::pressedYes);
        d.press("按钮6");
        EXPECT_FALSE(base::fileExists(module("创建星星")));
        EXPECT_EQ(e.列表框1.items(), (std::vector<std::string>{"闪烁", "说明"}));
        EXPECT_TRUE(e.编辑框1.text().empty());
        // With nothing selected neither 删除 nor 保存 touches a file.
        d.press("按钮6");
        d.press("按钮3");
        d.closeWindow("模块编辑器");
    });
    EXPECT_FALSE(std::filesystem::exists(native_ / u8"外面"));
    // Counting the entries also catches a stray file under an unexpected name: only the two
    // modules of the fixture may remain.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(native_ / u8"模块"),
                            std::filesystem::directory_iterator()),
              2);
}

TEST_F(ModuleEditor, InsertsCallsAndEventBranchesAndReplacesText) {
    withEditor([&](ModuleEditorWindow& e, HeadlessBackend& d) {
        d.select("列表框1", "说明");
        d.editText("编辑框1", "");
        d.select("组合框1", 0);
        // Three parameters give two commas between empty places, and an empty box gets no line end
        // before its first call.
        EXPECT_EQ(e.编辑框1.text(), "移动精灵(,,)");
        d.select("组合框1", 2);
        d.select("组合框2", 0);
        d.select("组合框2", 1);
        // An event's bracketed parameter becomes 1, giving 按下精灵1, while the empty brackets of
        // 收到数据（） leave just the name.
        EXPECT_EQ(e.编辑框1.text(), "移动精灵(,,)\r\n闪烁(,)"
                                    "\r\n判断(取参数()＝“按下精灵1”)\r\n则\r\n否则\r\n结束判断"
                                    "\r\n判断(取参数()＝“收到数据”)\r\n则\r\n否则\r\n结束判断");
        d.editText("编辑框1", "a=b+1 a");
        // The first answer is the text to find, the second what replaces it. The marks are already
        // full-width by then: a=b+1 a becomes a＝b＋1 a and then 甲＝b＋1 甲.
        d.answerInputBox("a");
        d.answerInputBox("甲");
        // The press takes the focus from the box, which normalises its marks.
        d.press("按钮7");
        EXPECT_EQ(e.编辑框1.text(), "甲＝b＋1 甲");
        // The mark would cut the code into parameters when read again.
        d.editText("编辑框1", "x[mk-125]y");
        d.press("按钮3");
        EXPECT_EQ(d.messageBoxes().back().text, "代码和参数名中不能含有[mk-125]");
        EXPECT_EQ(read(module("说明")), "调试输出(1)");
        d.answerMessageBox(box::pressedNo);
        d.closeWindow("模块编辑器");
    });
}

TEST_F(ModuleEditor, MissingFolderAndHelpTextLeaveTheListsEmpty) {
    std::filesystem::remove(native_ / u8"帮助文档.txt");
    std::filesystem::remove_all(native_ / u8"模块");
    withEditor([&](ModuleEditorWindow& e, HeadlessBackend& d) {
        EXPECT_EQ(e.列表框1.itemCount() + e.组合框1.itemCount() + e.组合框2.itemCount(), 0);
        d.closeWindow("模块编辑器");
    });
}

TEST_F(ModuleEditor, TheHelpWindowShowsTheWholeHelpText) {
    ui.whenWindowOpens("HelpWindow", [&](HeadlessBackend& d) {
        auto& help = static_cast<editing::HelpWindow&>(d.openWindow("HelpWindow"));
        EXPECT_EQ(help.text(), "帮助");
        EXPECT_EQ(help.编辑框1.text(), read(inRun("帮助文档.txt")));
        d.closeWindow("帮助");
    });
    editing::openHelpWindow(app, window);
    // The script editor's 帮助文档 menu opens it too, over the editor.
    ui.whenWindowOpens("脚本", [&](HeadlessBackend& d) {
        // The inner handler has to be set before the press, because the help window opens and
        // closes within it.
        d.whenWindowOpens("帮助", [](HeadlessBackend& h) { h.closeWindow("帮助"); });
        d.press("帮助文档");
        // modalWindows keeps windows that have closed, so the last entry is the help window
        // although only the editor is still up.
        EXPECT_EQ(d.modalWindows().back(), "HelpWindow");
        EXPECT_EQ(window.时钟1.period(), 0) << "the editor is still open";
        d.closeWindow("脚本");
    });
    state.windowSections = {"", "", "", ""};
    // The test stops the timer itself, so the zero seen inside the editor shows that closing the
    // help window did not restart it.
    window.时钟1.setPeriod(0);
    editing::openScriptEditorWindow(studio);
    std::filesystem::remove(native_ / u8"帮助文档.txt");
    ui.whenWindowOpens("HelpWindow", [&](HeadlessBackend& d) {
        auto& help = static_cast<editing::HelpWindow&>(d.openWindow("HelpWindow"));
        EXPECT_EQ(help.编辑框1.text(), "找不到帮助文档：" + inRun("帮助文档.txt"));
        d.closeWindow("帮助");
    });
    editing::openHelpWindow(app, window);
}

} // namespace
