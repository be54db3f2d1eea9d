#include "editing/script_editor_window.h"

#include "base/text.h"
#include "editing/help_text.h"
#include "editing/help_window.h"
#include "editing/module_file.h"
#include "project/dialog_frame.h"
#include "project/scene_objects.h"
#include "project/window_file.h"

namespace editing {

namespace {

namespace ui = platform::ui;
using project::Studio;
using project::StudioState;

constexpr int canvasRedrawMs = 30;
// Indexes into windowSections; the section tree's items stand for them in order.
constexpr int startupSection = 1;
constexpr int eventSection = 2;
// Where the event list pops up below and right of the press in the box.
constexpr int eventListOffset = 20;

std::string pressBranchTest(const std::string& name) {
    return "判断(取参数()＝“按下精灵”＋" + name + ")";
}
std::string pressBranch(const std::string& name) {
    return pressBranchTest(name) + "\r\n则\r\n否则\r\n结束判断\r\n";
}

void showSection(ScriptEditorWindow& editor, const StudioState& state) {
    int section = editor.列表框1.currentItem();
    if (section >= 0 && section < static_cast<int>(state.windowSections.size()))
        editor.编辑框1.setText(state.windowSections[section]);
}

// Tree items are single lines: an entry's line ends would otherwise end up
// inside the string literal of an event branch.
void addEntries(ui::TreeView& tree, const std::vector<std::string>& entries) {
    for (const std::string& entry : entries)
        tree.addItem(-1, base::replaceAllGbk(entry, "\r\n", ""));
}

void fillTrees(ScriptEditorWindow& editor) {
    const std::string help = readHelpText();
    addEntries(editor.组合框1, functionEntries(help));
    addEntries(editor.组合框1, moduleEntriesOfFolder(moduleFolder()));
    addEntries(editor.组合框2, eventEntries(help));
}

void bind(ScriptEditorWindow& editor, Studio& studio) {
    StudioState& s = studio.state;
    ui::EditBox& box = editor.编辑框1;
    editor.onCreated = [&editor, &s] {
        editor.编辑框1.setText(s.windowSections[startupSection]);
        fillTrees(editor);
        editor.列表框1.setCurrentItem(1);
    };
    editor.onSizeChanged = [](int, int) {};
    editor.onDestroying = [&editor, &studio] {
        // Closing by 退出 or the close box keeps what was typed.
        storeScriptEditorText(editor, studio.state);
        studio.window.时钟1.setPeriod(canvasRedrawMs);
    };
    // The event list is a pop-up: a press elsewhere closes it and still does
    // what that press does.
    editor.列表框1.onLeftPress = [&editor, &s] {
        editor.组合框2.setVisible(false);
        storeScriptEditorText(editor, s);
    };
    editor.组合框1.onLeftPress = [&editor] { editor.组合框2.setVisible(false); };
    editor.列表框1.onItemSelected = [&editor, &s] { showSection(editor, s); };
    editor.保存.onClicked = [&editor, &s] { storeScriptEditorText(editor, s); };
    editor.退出.onClicked = [&editor] { editor.close(); };
    editor.帮助文档.onClicked = [&editor] { openHelpWindow(editor.application(), editor); };
    box.onLeftPress = [&editor](int x, int y) {
        ui::EditBox& b = editor.编辑框1;
        editor.组合框2.move(b.left() + x + eventListOffset, b.top() + y + eventListOffset);
        editor.组合框2.setVisible(true);
    };
    box.onKeyUp = [&editor] { editor.组合框2.setVisible(false); };
    box.onLostFocus = [&box] { normaliseScriptText(box); };
    box.onCharInput = [] {};
    // Every change reaches the window's scripts at once, so no way of leaving
    // the editor (or of leaving a section) drops what was typed.
    box.onContentChanged = [&editor, &s] { storeScriptEditorText(editor, s); };
    editor.组合框2.onLeftPress = [] {};
    // The event list is for the mouse: keys go on to the box, so nothing typed
    // while the list is up is taken by the list (and lost).
    editor.组合框2.onGotFocus = [&box] { box.setFocus(); };
    editor.组合框1.onItemSelected = [&editor, &box](int index) {
        box.setText(withCallAppended(box.text(), editor.组合框1.itemText(index)));
    };
    editor.组合框2.onItemSelected = [&editor, &box](int index) {
        box.setText(withEventBranchAppended(box.text(), editor.组合框2.itemText(index)));
        editor.组合框2.setVisible(false);
    };
}

} // namespace

ScriptEditorWindow::ScriptEditorWindow(ui::Application& app)
    : Window(app, "ScriptEditorWindow", {0, 0, 764, 443}) {
    setText("脚本");
    标签1.setText("脚本");
    标签2.setText("例子");
    for (const char* section : {"项目文件", "启动事件", "事件处理", "时钟处理"})
        列表框1.addItem(-1, section);
    编辑框1.setMultiline(true);
    组合框2.setVisible(false);
    程序.setText("&F.程序");
    保存.setText("保存");
    退出.setText("退出");
    保存.setParent(&程序);
    退出.setParent(&程序);
    帮助.setText("&S.帮助");
    帮助文档.setText("帮助文档");
    帮助文档.setParent(&帮助);
}

void storeScriptEditorText(ScriptEditorWindow& editor, StudioState& state) {
    int section = editor.列表框1.currentItem() < 0 ? startupSection : editor.列表框1.currentItem();
    if (section >= static_cast<int>(state.windowSections.size()))
        return;
    // The section mark would cut the script apart when the file is read
    // again: the box goes back to the stored text and the author is told.
    const std::string problem =
        project::unstorableTextProblem(editor.编辑框1.text(), project::StoredText::script);
    if (!problem.empty()) {
        editor.编辑框1.setText(state.windowSections[section]);
        editor.app().services().messageBox(problem, platform::ui::message_box::ok |
                                                        platform::ui::message_box::iconWarning,
                                           "提示");
        return;
    }
    state.windowSections[section] = editor.编辑框1.text();
}

void normaliseScriptText(ui::EditBox& box) {
    static const std::pair<const char*, const char*> steps[] = {
        {"=", "＝"}, {"（", "("}, {"）", ")"}, {"，", ","}, {"+", "＋"}};
    for (const auto& [from, to] : steps)
        box.setText(base::replaceAllGbk(box.text(), from, to));
}

std::string withCallAppended(const std::string& text, const std::string& entry) {
    const std::string call = callTemplate(entry);
    return text.empty() ? call : text + "\r\n" + call;
}

std::string withEventBranchAppended(const std::string& text, const std::string& entry) {
    const std::vector<std::string> pieces = base::splitGbkText(entry, "（");
    std::string event = pieces.front();
    if (event.empty() && pieces.size() > 1)
        event = base::replaceAllGbk(pieces[1], "精灵id）", "1");
    return text + eventBranch(event + (eventCarriesNumber(entry) ? "1" : ""));
}

void openScriptEditorWindow(Studio& studio) {
    ScriptEditorWindow editor(studio.app);
    bind(editor, studio);
    project::openOver(editor, studio.window);
}

std::string withPressBranchInserted(const StudioState& state, const std::string& name) {
    const std::string& script = state.windowSections[eventSection];
    int last = 0;
    for (int i = 0; i < static_cast<int>(state.sceneObjects.size()); ++i)
        if (state.sceneObjects[i].name == name)
            last = i + 1;
    std::vector<std::string> lines = base::splitGbkText(script, "\r\n");
    // Nearest preceding object first; the index counts from 1.
    for (int object = last - 1; object >= 1; --object) {
        const std::string test = pressBranchTest(state.sceneObjects[object - 1].name);
        for (std::string& line : lines) {
            if (line != test)
                continue;
            line = "\r\n" + pressBranch(name) + line;
            std::string joined;
            for (const std::string& piece : lines)
                joined += "\r\n" + piece;
            return joined;
        }
    }
    // No earlier object has a branch: the new one goes last, on a line of its own.
    const bool endsWithLine = script.empty() || script.ends_with("\r\n");
    return script + (endsWithLine ? "" : "\r\n") + pressBranch(name);
}

void openObjectEventScript(Studio& studio) {
    project::MainWindow& w = studio.window;
    StudioState& s = studio.state;
    w.时钟1.setPeriod(0);
    if (project::selectedObjectIndex(w) == 0) {
        openScriptEditorWindow(studio);
        return;
    }
    const std::string name = w.编辑框6.text();
    std::string& events = s.windowSections[eventSection];
    if (base::findGbkText(events, "“按下精灵”＋" + name) != std::string::npos) {
        // Already there (a plain text search: 精灵1 is found in 精灵10's branch).
    } else if (base::findGbkText(events, "“按下精灵”") != std::string::npos) {
        events = withPressBranchInserted(s, name);
    } else {
        // On a line of its own, never glued to the author's last line.
        if (!events.empty() && !events.ends_with("\r\n"))
            events += "\r\n";
        events += pressBranch(name);
    }
    // The code IDE restarts the redraw when it closes.
    if (!studio.operations.openEventScriptsInCodeIde) {
        w.时钟1.setPeriod(canvasRedrawMs);
        return;
    }
    studio.operations.openEventScriptsInCodeIde();
    w.setWindowState(ui::WindowState::minimised);
}

void bindScriptEditorOpeners(Studio& studio) {
    project::MainWindow& w = studio.window;
    w.标签11.onLeftPress = [&studio] { openObjectEventScript(studio); };
    w.图片框12.onLeftPress = [&studio] {
        studio.window.时钟1.setPeriod(0);
        openScriptEditorWindow(studio);
    };
}

} // namespace editing
