/*
 * Tests the script editor as opened from the main window, and the press on 标签11 that opens it or,
 * with an object selected, adds that object's branch to the event script and goes on to the code
 * IDE. The scripts live in state.windowSections, and the checks read them there while the editor
 * is open and after it closes. The canvas timer 时钟1 is expected to stand at 0 while scripts are
 * edited and at 30 once the editor has closed.
 */
#include "editing/script_editor_window.h"

#include "editing/module_file.h"
#include "project/real_studio_fixture.h"
#include "project/scene_objects.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using editing::ScriptEditorWindow;
using platform::headless::HeadlessBackend;
namespace ui = platform::ui;

class ScriptEditor : public RealStudioFixture {
  protected:
    void SetUp() override {
        RealStudioFixture::SetUp();
        editing::bindScriptEditorOpeners(studio);
        // The group of 标签11 shows with a selection.
        window.外形框6.setVisible(true);
        // The index of a section is also its row in 列表框1, and the four texts differ so that a
        // check can tell which one is shown or stored.
        state.windowSections = {"记录", "启动", "事件", "时钟"};
        // Of the three 事件 lines only two are events; the last, without brackets, is a closing
        // remark that must not be listed.
        write(inRun("帮助文档.txt"), "函数：创建精灵    图片    x    y\r\n"
                                     "函数：延迟    返回值类型：无    毫秒\r\n"
                                     "事件：按下精灵（对象序号）\r\n"
                                     "事件：（精灵id）被碰撞\r\n"
                                     "事件：以上为全部事件");
        base::createFolder(editing::moduleFolder());
        write(editing::moduleFilePath("闪烁"), "x[mk-125]次数[mk-125]间隔");
    }

    // Opens the editor from the edge strip and runs `script` on it; the
    // script must close the window.
    void withEditor(std::function<void(ScriptEditorWindow&, HeadlessBackend&)> script) {
        ui.whenWindowOpens("ScriptEditorWindow", [script](HeadlessBackend& d) {
            script(static_cast<ScriptEditorWindow&>(d.openWindow("ScriptEditorWindow")), d);
        });
        // modalWindows still counts windows that have closed, so the editor's opening shows as one
        // more than before.
        const std::size_t before = ui.modalWindows().size();
        ui.press("图片框12");
        ASSERT_EQ(ui.modalWindows().size(), before + 1);
        EXPECT_EQ(window.时钟1.period(), 30) << "closing restarts the canvas redraw";
    }

    void addObjects(const std::vector<std::string>& names) {
        for (const std::string& name : names) {
            project::SceneObject object;
            object.name = name;
            state.sceneObjects.push_back(object);
        }
    }
    // The index counts from 1, so select(2) takes sceneObjects[1]. It must lie between 1 and the
    // number of objects; 0 would read before the vector.
    void select(int index) {
        project::setSelectedObjectIndex(window, index);
        window.编辑框6.setText(state.sceneObjects[index - 1].name);
    }
};

TEST_F(ScriptEditor, OpensOnTheStartUpScriptWithTheEntriesToInsert) {
    withEditor([&](ScriptEditorWindow& e, HeadlessBackend& d) {
        EXPECT_EQ(e.text(), "脚本");
        EXPECT_EQ(window.时钟1.period(), 0);
        EXPECT_EQ(e.编辑框1.text(), "启动");
        EXPECT_EQ(e.列表框1.currentItem(), 1);
        ASSERT_EQ(e.列表框1.itemCount(), 4);
        EXPECT_EQ(e.列表框1.itemText(3), "时钟处理");
        ASSERT_EQ(e.组合框1.itemCount(), 3) << "two functions, then the module";
        EXPECT_EQ(e.组合框1.itemText(2), "闪烁    次数    间隔");
        EXPECT_EQ(e.组合框2.itemCount(), 2);
        EXPECT_FALSE(e.组合框2.visible());
        d.closeWindow("脚本");
    });
}

TEST_F(ScriptEditor, MissingHelpTextAndModulesLeaveTheTreesEmpty) {
    std::filesystem::remove(native_ / u8"帮助文档.txt");
    std::filesystem::remove_all(native_ / u8"模块");
    withEditor([&](ScriptEditorWindow& e, HeadlessBackend& d) {
        EXPECT_EQ(e.组合框1.itemCount(), 0);
        EXPECT_EQ(e.组合框2.itemCount(), 0);
        d.closeWindow("脚本");
    });
}

TEST_F(ScriptEditor, WhatIsTypedIsKeptInItsSectionHoweverTheEditorIsLeft) {
    withEditor([&](ScriptEditorWindow& e, HeadlessBackend& d) {
        d.editText("编辑框1", "启动改");
        EXPECT_EQ(state.windowSections[1], "启动改") << "stored as it is typed";
        // The press on the tree comes before the selection moves: the text
        // stays with the section shown.
        d.press(e.列表框1);
        d.select("列表框1", 3);
        EXPECT_EQ(state.windowSections[1], "启动改");
        EXPECT_EQ(e.编辑框1.text(), "时钟");
        d.editText("编辑框1", "时钟改");
        d.press("保存");
        EXPECT_EQ(state.windowSections[3], "时钟改");
        d.select("列表框1", 0);
        EXPECT_EQ(e.编辑框1.text(), "记录");
        d.select("列表框1", 2);
        d.editText("编辑框1", "事件改");
        d.press("退出");
    });
    // Each of the three edits left its section in another way: by a press on the tree, by 保存 and
    // by 退出.
    EXPECT_EQ(state.windowSections,
              (std::vector<std::string>{"记录", "启动改", "事件改", "时钟改"}));

    // The close box keeps the edit as well.
    withEditor([&](ScriptEditorWindow&, HeadlessBackend& d) {
        d.editText("编辑框1", "关掉也在");
        d.closeWindow("脚本");
    });
    EXPECT_EQ(state.windowSections[1], "关掉也在");
}

TEST_F(ScriptEditor, TheSectionMarkIsRefusedAndTheScriptStaysAsItWas) {
    withEditor([&](ScriptEditorWindow& e, HeadlessBackend& d) {
        // The whole edit is refused, not just the line with the mark: the box goes back to 启动 and
        // the stored section does not take the new text.
        d.editText("编辑框1", "启动\r\n.子程序\r\n结束");
        EXPECT_EQ(e.编辑框1.text(), "启动");
        ASSERT_FALSE(d.messageBoxes().empty());
        EXPECT_NE(d.messageBoxes().back().text.find(".子程序"), std::string::npos);
        d.closeWindow("脚本");
    });
    EXPECT_EQ(state.windowSections, (std::vector<std::string>{"记录", "启动", "事件", "时钟"}));
}

TEST_F(ScriptEditor, CommandsAndEventsAreAppended) {
    withEditor([&](ScriptEditorWindow& e, HeadlessBackend& d) {
        d.editText("编辑框1", "");
        d.select("组合框1", 0);
        EXPECT_EQ(e.编辑框1.text(), "创建精灵(,,)") << "no line end before the first";
        d.select("组合框1", 2);
        EXPECT_EQ(e.编辑框1.text(), "创建精灵(,,)\r\n闪烁(,)");

        d.pressAt(e.编辑框1, 30, 40);
        EXPECT_TRUE(e.组合框2.visible());
        // The list opens 20 to the right of and 20 below the point pressed: 30 gives 50 and 40
        // gives 60.
        EXPECT_EQ(e.组合框2.left(), e.编辑框1.left() + 50);
        EXPECT_EQ(e.组合框2.top(), e.编辑框1.top() + 60);
        d.select("组合框2", 0);
        EXPECT_FALSE(e.组合框2.visible());
        d.pressAt(e.编辑框1, 30, 40);
        d.select("组合框2", 1);
        EXPECT_EQ(e.编辑框1.text(), "创建精灵(,,)\r\n闪烁(,)"
                                    "\r\n判断(取参数()＝“按下精灵1”)\r\n则\r\n否则\r\n结束判断"
                                    "\r\n判断(取参数()＝“1被碰撞1”)\r\n则\r\n否则\r\n结束判断");
        d.pressAt(e.编辑框1, 1, 1);
        d.keyUp('A');
        EXPECT_FALSE(e.组合框2.visible());
        d.closeWindow("脚本");
    });
}

TEST_F(ScriptEditor, LeavingTheBoxNormalisesMarks) {
    withEditor([&](ScriptEditorWindow& e, HeadlessBackend& d) {
        d.editText("编辑框1", "a=b+1\r\n信息框（x，“=”）");
        // The box needs the focus first, since the marks change when it is left. = and + become
        // full-width, even between quotation marks, while brackets and the comma become ASCII.
        d.focus(e.编辑框1);
        d.focus(e.组合框1);
        EXPECT_EQ(e.编辑框1.text(), "a＝b＋1\r\n信息框(x,“＝”)");
        d.closeWindow("脚本");
    });
}

TEST_F(ScriptEditor, ScriptEventWithoutSelectionOpensTheEditor) {
    bool ideOpened = false;
    // Replacing the operation shows whether the press went to the IDE instead of the editor.
    studio.operations.openEventScriptsInCodeIde = [&] { ideOpened = true; };
    ui.whenWindowOpens("ScriptEditorWindow", [](HeadlessBackend& d) { d.closeWindow("脚本"); });
    ui.press("标签11");
    EXPECT_EQ(ui.modalWindows().size(), 1u);
    EXPECT_FALSE(ideOpened);
    EXPECT_EQ(window.时钟1.period(), 30);
    EXPECT_EQ(state.windowSections[2], "事件");
}

TEST_F(ScriptEditor, ScriptEventAddsThePressBranchOfTheSelectedObject) {
    const auto branch = [](const std::string& name) {
        return "判断(取参数()＝“按下精灵”＋" + name + ")\r\n则\r\n否则\r\n结束判断\r\n";
    };
    const std::string test10 = "判断(取参数()＝“按下精灵”＋精灵10)";
    const std::string test1 = "判断(取参数()＝“按下精灵”＋精灵1)";
    struct Case {
        const char* what;
        std::string events;
        int selected;
        std::string expected;
    };
    // The fourth case adds nothing because the search for 按下精灵”＋精灵1 is already met by the text of
    // 精灵10. In the fifth 精灵2 has no branch, so the new one for 精灵3 goes before that of 精灵1. In the
    // last the text of 精灵10 does not count as an earlier 精灵1, and the branch goes to the end.
    const Case cases[] = {
        {"the first branch starts a line of its own", "结束判断", 2,
         "结束判断\r\n" + branch("精灵2")},
        {"after a line end it needs no other", "x\r\n", 2, "x\r\n" + branch("精灵2")},
        {"an empty script takes just the branch", "", 2, branch("精灵2")},
        {"a plain text search: 精灵10's branch holds 精灵1's", test10 + "\r\n则", 1,
         test10 + "\r\n则"},
        {"before the nearest earlier object's branch, one more empty line first",
         test1 + "\r\n结束判断", 3, "\r\n\r\n" + branch("精灵3") + test1 + "\r\n结束判断"},
        {"no earlier object has one: at the end on its own line", test10, 2,
         test10 + "\r\n" + branch("精灵2")},
    };
    addObjects({"精灵1", "精灵2", "精灵3", "精灵10"});
    int ideOpened = 0;
    studio.operations.openEventScriptsInCodeIde = [&] {
        ++ideOpened;
        // Checked inside the call, as the timer must already be stopped when the IDE opens.
        EXPECT_EQ(window.时钟1.period(), 0);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The press minimises the window, so it is put back for each case; otherwise the check
        // below would pass on the state left by the case before.
        window.setWindowState(ui::WindowState::normal);
        state.windowSections[2] = c.events;
        select(c.selected);
        const int before = ideOpened;
        ui.press("标签11");
        EXPECT_EQ(state.windowSections[2], c.expected);
        EXPECT_EQ(ideOpened, before + 1);
        EXPECT_EQ(window.windowState(), ui::WindowState::minimised);
    }
    EXPECT_TRUE(ui.modalWindows().empty());
}

} // namespace
