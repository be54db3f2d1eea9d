#include "editing/module_editor_window.h"

#include "base/files.h"
#include "base/text.h"
#include "editing/help_text.h"
#include "editing/module_file.h"
#include "editing/script_editor_window.h"

namespace editing {

namespace {

namespace ui = platform::ui;
namespace box = platform::ui::message_box;

ui::Services& services(ModuleEditorWindow& editor) { return editor.application().services(); }

void tell(ModuleEditorWindow& editor, const std::string& text) {
    services(editor).messageBox(text, box::ok | box::iconWarning, "模块编辑器");
}

// The answer of an input box without prompt and title; nothing when cancelled
// or when it holds characters the system's texts cannot (which is said: the
// module's file and code would hold "?" in their place).
std::optional<std::string> ask(ModuleEditorWindow& editor, std::string_view prompt = "") {
    ui::InputBoxAnswer answer = services(editor).inputBox(prompt, "", "");
    if (!answer.confirmed)
        return std::nullopt;
    if (answer.lossy) {
        tell(editor, "输入的文字中有无法保存的字符（GBK 以外的字符）");
        return std::nullopt;
    }
    return answer.text;
}

void addEntries(ui::ComboBox& combo, const std::vector<std::string>& entries) {
    // One line per item: the entries' line ends would end up inside a call.
    for (const std::string& entry : entries)
        combo.addItem(base::replaceAllGbk(entry, "\r\n", ""));
}

void fill(ModuleEditorWindow& editor) {
    for (const base::FolderEntry& file : base::listFolder(moduleFolder()))
        if (!file.isFolder)
            editor.列表框1.addItem(file.name);
    // One read of the help text serves both boxes: 组合框1 gets its functions followed by the
    // modules, 组合框2 its events.
    const std::string help = readHelpText();
    addEntries(editor.组合框1, functionEntries(help));
    addEntries(editor.组合框1, moduleEntriesOfFolder(moduleFolder()));
    addEntries(editor.组合框2, eventEntries(help));
}

// Compares whole file texts, so a change to the parameter list counts as much as one to the code:
// "a[mk-125]p" becomes "a[mk-125]p[mk-125]q" once q is added.
bool hasUnsavedEdits(const ModuleEditorWindow& editor) {
    return !editor.shownModule.empty() && buildModuleText(editor) != editor.savedText;
}

// Overwrites the boxes without asking, so the caller has to settle unsaved edits first.
void show(ModuleEditorWindow& editor, const std::string& name) {
    editor.列表框2.clear();
    editor.shownModule = name;
    const std::optional<ModuleFile> module = readModuleFile(moduleFilePath(name));
    // Rebuilt from the parsed module in the layout that buildModuleText uses, so the two compare
    // equal right after loading. For an unreadable file this text, the list and the code box are
    // all empty, which also counts as unedited.
    editor.savedText = module ? moduleFileText(*module) : std::string();
    if (module)
        for (const std::string& parameter : module->parameterNames)
            editor.列表框2.addItem(parameter);
    editor.编辑框1.setText(module ? module->code : std::string());
}

// With shownModule empty, hasUnsavedEdits is false and save writes nothing, so the old name can no
// longer be written to.
void clearShown(ModuleEditorWindow& editor) {
    editor.shownModule.clear();
    editor.savedText.clear();
    editor.列表框2.clear();
    editor.编辑框1.setText("");
}

// Writes the shown module; false, after telling why, when it was not written.
bool save(ModuleEditorWindow& editor) {
    if (editor.shownModule.empty())
        return true;
    ModuleFile module{editor.编辑框1.text(), editor.列表框2.items()};
    // The mark would cut the file into other pieces when it is read again.
    auto holdsMark = [](std::string_view text) {
        return base::findGbkText(text, parameterMark) != std::string_view::npos;
    };
    bool marked = holdsMark(module.code);
    for (const std::string& name : module.parameterNames)
        marked = marked || holdsMark(name);
    if (marked) {
        tell(editor, "代码和参数名中不能含有" + std::string(parameterMark));
        return false;
    }
    if (!writeModuleFile(moduleFilePath(editor.shownModule), module)) {
        tell(editor, "模块“" + editor.shownModule + "”保存失败");
        return false;
    }
    editor.savedText = moduleFileText(module);
    return true;
}

// Asks whether to keep the shown module's edits before they go; false when
// the author wants to stay with them.
bool settleUnsavedEdits(ModuleEditorWindow& editor, bool mayStay) {
    if (!hasUnsavedEdits(editor))
        return true;
    const int answer = services(editor).messageBox(
        "模块“" + editor.shownModule + "”已经修改，是否保存？",
        (mayStay ? box::yesNoCancel : box::yesNo) | box::iconQuestion, "模块编辑器");
    // A failed save keeps an author who may stay with the module. With mayStay false the result is
    // true whatever the answer, because the window is already going.
    if (answer == box::pressedYes)
        return save(editor) || !mayStay;
    return answer == box::pressedNo || !mayStay;
}

void selectModule(ModuleEditorWindow& editor, int index) {
    const std::string name = editor.列表框1.itemText(index);
    // Selecting the shown module again must not reload it, since that would discard its unsaved
    // edits.
    if (name == editor.shownModule)
        return;
    if (!settleUnsavedEdits(editor, true)) {
        // The list has already moved to the new item, so the selection is put back to match the
        // boxes.
        editor.列表框1.setCurrentIndex(editor.列表框1.findItem(editor.shownModule));
        return;
    }
    show(editor, name);
}

void newModule(ModuleEditorWindow& editor) {
    const std::optional<std::string> name = ask(editor);
    if (!name)
        return;
    // Checked before the write, which would otherwise replace the content of an existing module of
    // that name.
    if (std::string problem = moduleNameProblem(*name); !problem.empty()) {
        tell(editor, problem);
        return;
    }
    // A studio without modules may have no folder for them yet.
    base::createFolder(moduleFolder());
    if (!base::writeWholeFile(moduleFilePath(*name), newModuleText)) {
        tell(editor, "模块“" + *name + "”创建失败");
        return;
    }
    // The new module is only listed; it is loaded when the author selects it.
    editor.列表框1.addItem(*name);
}

void deleteModule(ModuleEditorWindow& editor) {
    const int index = editor.列表框1.currentIndex();
    if (index < 0)
        return;
    const std::string name = editor.列表框1.itemText(index);
    if (services(editor).messageBox("确定删除模块“" + name + "”吗？", box::yesNo | box::iconQuestion,
                                    "模块编辑器") != box::pressedYes)
        return;
    const std::string path = moduleFilePath(name);
    // A file that is already gone is no failure: its list item is still removed.
    if (base::fileExists(path) && !base::deleteFile(path)) {
        tell(editor, "模块“" + name + "”删除失败");
        return;
    }
    editor.列表框1.removeItem(index);
    // Without this, closing the window could offer to save the deleted module and so create its
    // file again.
    if (name == editor.shownModule)
        clearShown(editor);
}

void addParameter(ModuleEditorWindow& editor) {
    const std::optional<std::string> name = ask(editor);
    if (!name)
        return;
    if (base::findGbkText(*name, parameterMark) != std::string::npos) {
        tell(editor, "参数名中不能含有" + std::string(parameterMark));
        return;
    }
    editor.列表框2.addItem(*name);
}

void removeParameter(ModuleEditorWindow& editor) {
    const int index = editor.列表框2.currentIndex();
    if (index >= 0)
        editor.列表框2.removeItem(index);
}

void replaceText(ModuleEditorWindow& editor) {
    const std::optional<std::string> from = ask(editor, "要替换的文本");
    if (!from || from->empty())
        return;
    const std::optional<std::string> to = ask(editor, "替换为");
    if (!to)
        return;
    editor.编辑框1.setText(base::replaceAllGbk(editor.编辑框1.text(), *from, *to));
}

void bind(ModuleEditorWindow& editor) {
    ui::EditBox& code = editor.编辑框1;
    editor.onCreated = [&editor] { fill(editor); };
    // Leaving asks about unsaved edits; Cancel, or a save that fails, keeps
    // the editor open with them.
    auto leave = [&editor] {
        if (!settleUnsavedEdits(editor, true))
            return false;
        editor.savedText = buildModuleText(editor);
        return true;
    };
    editor.mayClose = leave;
    editor.onDestroying = [&editor] { settleUnsavedEdits(editor, false); };
    editor.列表框1.onItemSelected = [&editor](int index) { selectModule(editor, index); };
    editor.按钮3.onClicked = [&editor] { save(editor); };
    editor.按钮1.onClicked = [&editor] { newModule(editor); };
    editor.按钮6.onClicked = [&editor] { deleteModule(editor); };
    editor.按钮4.onClicked = [&editor] { addParameter(editor); };
    editor.按钮5.onClicked = [&editor] { removeParameter(editor); };
    editor.按钮7.onClicked = [&editor] { replaceText(editor); };
    editor.按钮2.onClicked = [&editor, leave] {
        if (leave())
            editor.close();
    };
    editor.组合框1.onItemSelected = [&editor, &code](int index) {
        code.setText(withCallAppended(code.text(), editor.组合框1.itemText(index)));
    };
    editor.组合框2.onItemSelected = [&editor, &code](int index) {
        code.setText(code.text() + eventBranch(exampleEventText(editor.组合框2.itemText(index))));
    };
    code.onLostFocus = [&code] { normaliseScriptText(code); };
}

} // namespace

ModuleEditorWindow::ModuleEditorWindow(ui::Application& app)
    : Window(app, "ModuleEditorWindow", {0, 0, 497, 345}) {
    setText("模块编辑器");
    编辑框1.setMultiline(true);
    组合框1.setStyle(ui::ComboStyle::dropDownList);
    组合框2.setStyle(ui::ComboStyle::dropDownList);
    按钮1.setText("新建");
    按钮3.setText("保存");
    按钮6.setText("删除");
    按钮4.setText("新建");
    按钮5.setText("删除");
    按钮7.setText("文本替换");
    按钮2.setText("退出");
    bind(*this);
}

// Must keep the same layout as moduleFileText, because hasUnsavedEdits compares the results of the
// two.
std::string buildModuleText(const ModuleEditorWindow& editor) {
    std::string text = editor.编辑框1.text();
    for (const std::string& parameter : editor.列表框2.items())
        text += std::string(parameterMark) + parameter;
    return text;
}

std::string moduleNameProblem(std::string_view name) {
    if (name.empty())
        return "模块名不能为空";
    if (base::findLastGbkChar(name, '\\') != std::string_view::npos ||
        base::findGbkText(name, "/") != std::string_view::npos ||
        base::findGbkText(name, "..") != std::string_view::npos)
        return "模块名不能含有“\\”、“/”或“..”";
    if (base::fileExists(moduleFilePath(name)) || base::folderExists(moduleFilePath(name)))
        return "已经有名为“" + std::string(name) + "”的模块";
    return {};
}

void openModuleEditorWindow(project::Studio& studio) {
    ModuleEditorWindow editor(studio.app);
    editor.setOwner(&studio.window);
    editor.openModal();
}

} // namespace editing
