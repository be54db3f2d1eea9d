#include "editing/code_ide.h"

#include "base/encoding.h"
#include "base/files.h"
#include "base/text.h"
#include "editing/help_text.h"
#include "platform/thread/threads.h"
#include "project/file_names.h"
#include "project/path_text.h"
#include "project/window_file.h"

#include <algorithm>

namespace editing {

namespace {

using project::StudioState;

constexpr int canvasRedrawMs = 30;
constexpr int edgeDragMs = 1;
constexpr int maximisedHeightTrim = 30;
constexpr std::string_view codeFileMark = "|opl|";
constexpr std::string_view packagePieceMark = "|fg|";
constexpr std::string_view packageFileMark = "|fs|";

// The event-script blocks as the editor shows them; each header with its
// CR LF is 20 bytes, and a body ends with CR LF before its "})".
constexpr std::string_view startupHeader = ".子程序 启动事件({";
constexpr std::string_view eventHeader = ".子程序 键盘事件({";
constexpr std::string_view timerHeader = ".子程序 时钟事件({";
constexpr std::size_t headerLength = 20;

bool inEventScriptMode(const StudioState& s) {
    return s.codeFilePath == eventScriptMarker;
}

// Which window the designer edits: the project, and the sub-window (none
// for the main window).
std::string designedWindowOf(const StudioState& s) {
    return s.projectFilePath + '\n' + s.currentSubWindowPath;
}

void showPackageName(CodeIdeWindow& w, const std::string& name) {
    w.标签9.setText("  " + name);
}

// Puts a text into the emptied editor and colours it. The completion list
// of what was shown before goes with it.
void showCode(CodeIde& ide, const std::string& code) {
    editing::CodeEditBox& box = ide.codeEditBox();
    resetTypedPrefix(ide, true);
    if (CodeIdeWindow* w = ide.window())
        w->代码编辑框1.setContent({});
    box.setText(code, 0, 0);
    box.recolourAll();
}

// The editor's text converted to the code page, as it is written to disk.
std::string editorText(CodeIde& ide) {
    return ide.codeEditBox().getText();
}

// Shell quoting for one word of the run script.
std::string quoted(std::string_view word) {
    std::string q = "'";
    for (char c : word)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// A package names files to write into the folder it is compiled into; a
// name with a folder in it would write, or start, something elsewhere.
using project::isPlainFileName;

// The folder of the code project: the one holding its code file.
std::string codeProjectFolder(const StudioState& s) {
    const std::string_view name = project::lastPathComponentView(s.codeFilePath);
    std::string folder = s.codeFilePath.substr(0, s.codeFilePath.size() - name.size());
    return folder.empty() ? std::string(".") : folder;
}

std::string firstProgramName(const StudioState& s) {
    for (const std::string& name : s.packageFileNames)
        if (base::findGbkText(name, ".exe") != std::string::npos)
            return name;
    return {};
}

void restoreMainWindow(CodeIde& ide) {
    project::MainWindow& main = ide.studio().window;
    if (main.isOpen())
        main.setWindowState(ui::WindowState::normal);
}

// The window has no frame for the desktop to maximise, so it fills the
// screen itself and keeps the size it had to come back to.
struct Maximised {
    bool on = false;
    ui::Size normal;
};

void maximiseOrRestore(CodeIde& ide, CodeIdeWindow& w, Maximised& maximised) {
    const ui::Size screen = ide.studio().app.services().screenSize();
    if (maximised.on) {
        maximised.on = false;
        const ui::Size n = maximised.normal;
        w.setRect({(screen.width - n.width) / 2, (screen.height - n.height) / 2, n.width, n.height});
    } else {
        maximised = {true, {w.width(), w.height()}};
        w.setRect({0, 0, screen.width, screen.height});
        if (w.height() == screen.height)
            w.setHeight(w.height() - maximisedHeightTrim);
    }
    layoutCodeIdeWindow(w);
}

// The file chosen in the open dialog with its text; nothing when the dialog
// was cancelled or the file cannot be read (which is said).
std::optional<std::pair<std::string, std::string>> chooseFileToOpen(CodeIde& ide,
                                                                    CodeIdeWindow& w) {
    if (!w.通用对话框1.open())
        return std::nullopt;
    const std::string path = w.通用对话框1.fileName();
    std::optional<std::string> text = base::readWholeFile(path);
    if (!text) {
        project::showStudioMessage(ide.studio(), "无法读取文件：" + path);
        return std::nullopt;
    }
    return std::pair{path, std::move(*text)};
}

void openCodeFileFromDialog(CodeIde& ide, CodeIdeWindow& w) {
    if (auto chosen = chooseFileToOpen(ide, w))
        openCodeFileInCodeIde(ide, chosen->first, chosen->second);
}

// Any file as plain text. Its text is not a code file of ours, so the next
// save asks where to write instead of overwriting the file opened before.
void openAnyFileAsText(CodeIde& ide, CodeIdeWindow& w) {
    auto chosen = chooseFileToOpen(ide, w);
    if (!chosen)
        return;
    StudioState& s = ide.studio().state;
    // The event scripts shown go into their window before the file takes
    // their place.
    if (inEventScriptMode(s) && !storeCodeIdeScripts(ide))
        return;
    showCode(ide, chosen->second);
    if (!inEventScriptMode(s))
        s.codeFilePath.clear();
}

void compileIntoChosenFolder(CodeIde& ide) {
    std::optional<std::string> folder = ide.studio().app.services().browseForFolder("选择编译目录");
    if (folder)
        writeCodeProjectFiles(ide, *folder);
}

void bindCaption(CodeIde& ide, CodeIdeWindow& w) {
    ui::Services& services = ide.studio().app.services();
    struct Drag {
        bool active = false;
        ui::Point grab;
    };
    auto drag = std::make_shared<Drag>();
    auto maximised = std::make_shared<Maximised>();
    w.标签9.onLeftPress = [&w, &services, drag, maximised] {
        const ui::Point p = services.pointerPosition();
        drag->active = !maximised->on;
        drag->grab = {p.x - w.left(), p.y - w.top()};
    };
    w.标签9.onMouseMove = [&w, &services, drag] {
        if (!drag->active)
            return;
        const ui::Point p = services.pointerPosition();
        w.move(p.x - drag->grab.x, p.y - drag->grab.y);
    };
    w.标签9.onLeftRelease = [drag] { drag->active = false; };
    w.标签3.onLeftRelease = [&ide] { askToCloseCodeIde(ide); };
    w.标签13.onLeftPress = [&ide, &w, maximised] { maximiseOrRestore(ide, w, *maximised); };
}

void bindEdges(CodeIde& ide, CodeIdeWindow& w) {
    ui::Services& services = ide.studio().app.services();
    const std::pair<ui::PictureBox*, ui::Timer*> edges[] = {
        {&w.图片框25, &w.时钟1}, {&w.图片框26, &w.时钟2}, {&w.图片框23, &w.时钟3},
        {&w.图片框27, &w.时钟4}};
    for (auto [strip, timer] : edges) {
        strip->onLeftPress = [timer] { timer->setPeriod(edgeDragMs); };
        strip->onLeftRelease = [timer] { timer->setPeriod(0); };
    }
    // Each tick puts the held edge under the pointer; the size change lays
    // the window out.
    auto follow = [&w, &services](ui::Timer& timer, auto place) {
        timer.onTick = [&w, &services, place] {
            w.setRect(place(w.rect(), services.pointerPosition()));
        };
    };
    follow(w.时钟1, [](ui::Rect r, ui::Point p) {
        return ui::Rect{p.x, r.top, r.width - (p.x - r.left), r.height};
    });
    follow(w.时钟2, [](ui::Rect r, ui::Point p) {
        return ui::Rect{r.left, r.top, p.x - r.left + 1, r.height};
    });
    follow(w.时钟3, [](ui::Rect r, ui::Point p) {
        return ui::Rect{r.left, p.y, r.width, r.height - (p.y - r.top)};
    });
    follow(w.时钟4, [](ui::Rect r, ui::Point p) {
        return ui::Rect{r.left, r.top, r.width, p.y - r.top + 1};
    });
    w.图片框1.onMouseMove = [&w](int x, int y) {
        if (x == 0 || x == w.width() - 1)
            w.图片框1.setPointer(ui::PointerShape::sizeWestEast);
        if (y == 0 || y == w.height() - 1)
            w.图片框1.setPointer(ui::PointerShape::sizeNorthSouth);
    };
}

void bindCommands(CodeIde& ide, CodeIdeWindow& w) {
    project::Studio& studio = ide.studio();
    auto newProject = [&studio] {
        if (studio.operations.openNewProjectWindow)
            studio.operations.openNewProjectWindow();
    };
    w.标签71.onLeftPress = newProject;
    w.图片框9.onLeftPress = newProject;
    w.标签72.onLeftPress = [&ide, &w] { openCodeFileFromDialog(ide, w); };
    w.图片框10.onLeftPress = [&ide, &w] { openAnyFileAsText(ide, w); };
    w.标签76.onLeftPress = [&ide] { saveCodeIdeFile(ide); };
    w.图片框11.onLeftPress = [&ide] { saveCodeIdeFile(ide); };
    w.标签73.onLeftPress = [&ide] { debugRunCodeProject(ide); };
    w.标签4.onLeftPress = [&ide] { runCodeProject(ide); };
    w.标签74.onLeftPress = [&ide] { compileIntoChosenFolder(ide); };
    w.标签75.onLeftPress = [&studio, &w] {
        namespace box = ui::message_box;
        studio.app.services().messageBox(w.列表框1.itemCount() > 0 ? w.列表框1.itemText(0) : "",
                                         box::ok, "帮助");
    };
    w.图片框8.onLeftPress = [&w] { w.代码编辑框1.undo(); };
    w.图片框7.onLeftPress = [&w] { w.代码编辑框1.redo(); };
    w.列表框1.onItemSelected = [&w](int index) { w.编辑框2.setText(w.列表框1.itemText(index)); };
}

void bindEditor(CodeIde& ide, CodeIdeWindow& w) {
    StudioState& s = ide.studio().state;
    w.代码编辑框1.onContentChanged = [&ide] { ide.codeEditBox().recolourAll(); };
    w.代码编辑框1.onCharInput = [&ide](int character) { onCodeTyped(ide, character); };
    w.代码编辑框1.onMouseMove = [&s](int x, int y) {
        s.codeMouseX = x;
        s.codeMouseY = y;
    };
    w.代码编辑框1.onLeftPress = [&ide] { resetTypedPrefix(ide, true); };
    w.代码编辑框1.onKeyDown = [&ide, &w](int key, int modifiers) {
        // The editor's own undo keys step over the author's edits.
        if (modifiers == ui::controlKey && key == 'Z')
            w.代码编辑框1.undo();
        else if (modifiers == ui::controlKey && key == 'Y')
            w.代码编辑框1.redo();
        if (key == ui::keys::backspace)
            resetTypedPrefix(ide, true);
        else if (key == ui::keys::enter)
            resetTypedPrefix(ide, false);
    };
    w.列表框2.onItemSelected = [&ide] { insertCompletion(ide); };
}

void bindWindow(CodeIde& ide, CodeIdeWindow& w) {
    project::Studio& studio = ide.studio();
    w.onCreated = [&ide, &w] {
        CodeEditLook look;
        look.font = "宋体";
        look.size = 10;
        ide.codeEditBox().init(w.代码编辑框1, look);
        w.组合框1.setCurrentIndex(0);
        layoutCodeIdeWindow(w);
    };
    w.onSizeChanged = [&w] { layoutCodeIdeWindow(w); };
    w.onDestroying = [&studio] {
        if (studio.window.isOpen())
            studio.window.时钟1.setPeriod(canvasRedrawMs);
    };
    bindCaption(ide, w);
    bindEdges(ide, w);
    bindCommands(ide, w);
    bindEditor(ide, w);
}

} // namespace

CodeIde::CodeIde(project::Studio& studio, platform::thread::Threads& threads)
    : studio_(studio), threads_(threads) {}

CodeIde::~CodeIde() {
    // Workers read the state and post to the window: none may outlive us.
    threads_.joinAll();
    studio_.app.runPosted();
    codeEditBox_.unbind();
}

CodeIdeWindow& CodeIde::load() {
    if (isOpen())
        return *window_;
    if (window_) {
        // A closed window may still be running the handler that closed it:
        // it goes once the message loop has taken its next turn.
        std::shared_ptr<CodeIdeWindow> old(window_.release());
        studio_.app.post([old] {});
    }
    codeEditBox_.unbind();
    ++windowGeneration_;
    window_ = std::make_unique<CodeIdeWindow>(studio_.app);
    bindWindow(*this, *window_);
    const ui::Size screen = studio_.app.services().screenSize();
    window_->move(std::max(0, (screen.width - window_->width()) / 2),
                  std::max(0, (screen.height - window_->height()) / 2));
    window_->open();
    return *window_;
}

void CodeIde::close() {
    if (isOpen())
        window_->close();
}

std::string ideScriptView(const std::vector<std::string>& sections) {
    auto section = [&](std::size_t i) { return i < sections.size() ? sections[i] : std::string(); };
    return std::string(startupHeader) + "\r\n" + section(1) + "\r\n})\r\n" +
           std::string(eventHeader) + "\r\n" + section(2) + "\r\n})\r\n" +
           std::string(timerHeader) + "\r\n" + section(3) + "\r\n})";
}

bool storeIdeScriptView(const std::string& text, std::vector<std::string>& sections) {
    std::string t = base::replaceAllGbk(text, "=", "＝");
    // Quotes pair over the whole text, not per string: an odd count in one
    // block shifts the pairs of every later block.
    std::string paired;
    bool opening = true;
    for (const std::string& character : gbkCharacters(t)) {
        if (character == "\"") {
            paired += opening ? "“" : "”";
            opening = !opening;
        } else {
            paired += character;
        }
    }
    // Each block runs from the end of its header line to the last "})" line
    // before the next block's header, so a "})" inside a script stays in it.
    // A text shown twice is cut from its first copy.
    const std::string_view headers[4] = {startupHeader, eventHeader, timerHeader, startupHeader};
    std::size_t starts[4];
    std::size_t from = 0;
    for (int k = 0; k < 4; ++k) {
        starts[k] = base::findGbkText(paired, headers[k], from);
        if (starts[k] == std::string::npos) {
            if (k < 3)
                return false;
            starts[k] = paired.size();
        }
        from = starts[k] + headerLength;
    }
    std::string bodies[3];
    for (int k = 0; k < 3; ++k) {
        const std::size_t bodyStart = starts[k] + headerLength;
        if (bodyStart > starts[k + 1])
            return false;
        const std::string_view block =
            std::string_view(paired).substr(bodyStart, starts[k + 1] - bodyStart);
        const std::size_t end = block.rfind("\r\n})");
        if (end == std::string_view::npos && !block.starts_with("})"))
            return false;
        bodies[k] = std::string(block.substr(0, end == std::string_view::npos ? 0 : end));
    }
    if (sections.size() < 4)
        sections.resize(4);
    for (int k = 0; k < 3; ++k)
        sections[static_cast<std::size_t>(k) + 1] = bodies[k];
    return true;
}

std::string codePackageFolder() {
    return base::joinPath(base::runDirectory(), "IDE");
}

std::string codePackagePath(const std::string& name) {
    return base::joinPath(codePackageFolder(), name);
}

void openEventScriptsInCodeIde(CodeIde& ide) {
    // A code file shown in the IDE is settled first (saved, dropped, or the
    // scripts wait), since the scripts would take the place of its file.
    if (ide.isOpen() && !inEventScriptMode(ide.studio().state)) {
        askToCloseCodeIde(ide);
        if (ide.isOpen())
            return;
    }
    CodeIdeWindow& w = ide.load();
    StudioState& s = ide.studio().state;
    ide.codeEditBox().setText(ideScriptView(s.windowSections), 0, 0);
    for (ui::Label* command : {&w.标签72, &w.标签71, &w.标签74, &w.标签75})
        command->setEnabled(false);
    s.codeFilePath = std::string(eventScriptMarker);
    // List items are one line each; the list is not cleared first.
    std::vector<std::string> entries;
    for (int i = 0; i < w.列表框1.itemCount(); ++i)
        entries.push_back(w.列表框1.itemText(i));
    for (const std::string& entry : functionEntries(readHelpText()))
        entries.push_back(base::replaceAllGbk(entry, "\r\n", ""));
    w.列表框1.setItems(std::move(entries));
    // The scripts shown belong to this window: a save puts them nowhere else.
    ide.rememberScriptsWindow(designedWindowOf(s));
    ide.codeEditBox().recolourAll();
}

void openCodeFileInCodeIde(CodeIde& ide, const std::string& path, const std::string& text) {
    // Event scripts shown in the IDE go into their window before the code
    // takes their place.
    if (!leaveEventScriptsOfWindow(ide))
        return;
    CodeIdeWindow& w = ide.load();
    // Cut at characters: the code is text, and a character whose second
    // byte is '|' may stand just before the mark a save puts after it.
    std::vector<std::string> pieces = base::splitGbkText(text, codeFileMark);
    const std::string code = pieces[0];
    const std::string package = pieces.size() > 1 ? pieces[1] : std::string();
    // The package is a file of the IDE folder: a name leading elsewhere loads
    // nothing, and stays in the code file as it stands.
    const bool usable = package.empty() || isPlainFileName(package);
    if (!usable)
        project::showStudioMessage(ide.studio(),
                                   "代码文件所用的代码包名不是一个文件名，没有载入：" + package);
    showCode(ide, {});
    loadPackageLibraryList(ide, usable ? package : std::string());
    showCode(ide, code);
    showPackageName(w, package);
    StudioState& s = ide.studio().state;
    // The file shown is the one a save writes, and its own package brings
    // the files that compiling and running need.
    if (!package.empty() && usable)
        loadCodePackage(ide, codePackagePath(package), "");
    s.codeFilePath = path;
    s.codePackageName = package;
}

// The editor's text in the code page; nothing, after saying so, when it holds
// characters the code page cannot (they would be saved as "?").
std::optional<std::string> storableEditorText(CodeIde& ide) {
    std::string text = editorText(ide);
    CodeIdeWindow* w = ide.window();
    if (w != nullptr && base::gbkToUtf8(text) != w->代码编辑框1.content()) {
        project::showStudioMessage(ide.studio(),
                                   "代码中有无法保存的字符（GBK 以外的字符），没有保存");
        return std::nullopt;
    }
    return text;
}

bool storeCodeIdeScripts(CodeIde& ide) {
    project::Studio& studio = ide.studio();
    StudioState& s = studio.state;
    if (ide.scriptsWindow() != designedWindowOf(s)) {
        project::showStudioMessage(
            studio, "代码编辑器里的脚本属于另一个窗口，那个窗口已不在编辑中，脚本没有保存");
        return false;
    }
    const std::optional<std::string> text = storableEditorText(ide);
    if (!text)
        return false;
    std::vector<std::string> sections = s.windowSections;
    if (!storeIdeScriptView(*text, sections)) {
        project::showStudioMessage(
            studio, "找不到三段事件脚本的开头“.子程序 …({”或结尾“})”，脚本没有保存");
        return false;
    }
    // A script the window file cannot hold as it is would come back cut.
    for (std::size_t k = 1; k < 4 && k < sections.size(); ++k) {
        const std::string problem =
            project::unstorableTextProblem(sections[k], project::StoredText::script);
        if (!problem.empty()) {
            project::showStudioMessage(studio, problem);
            return false;
        }
    }
    s.windowSections = std::move(sections);
    return true;
}

bool saveCodeIdeFile(CodeIde& ide) {
    project::Studio& studio = ide.studio();
    StudioState& s = studio.state;
    if (inEventScriptMode(s))
        return storeCodeIdeScripts(ide);
    CodeIdeWindow* w = ide.window();
    if (s.codeFilePath.empty()) {
        if (w == nullptr)
            return false;
        w->通用对话框2.setMode(ui::FileDialog::Mode::save);
        if (!w->通用对话框2.open())
            return false;
        s.codeFilePath = w->通用对话框2.fileName();
    }
    const std::optional<std::string> code = storableEditorText(ide);
    if (!code)
        return false;
    const std::string content = *code + std::string(codeFileMark) + s.codePackageName;
    if (!base::writeWholeFile(s.codeFilePath, content)) {
        project::showStudioMessage(studio, "无法保存文件：" + s.codeFilePath);
        return false;
    }
    return true;
}

bool writeCodeProjectFiles(CodeIde& ide, const std::string& folder) {
    StudioState& s = ide.studio().state;
    const std::optional<std::string> code = storableEditorText(ide);
    if (!code)
        return false;
    // Each file that could not be written is named in the output box, and
    // then the compile says it failed instead of that it is done.
    std::string unwritten;
    auto write = [&unwritten](const std::string& path, std::string_view bytes) {
        if (!base::writeWholeFile(path, bytes)) {
            unwritten += "无法写入文件：" + path + "\r\n";
            return false;
        }
        return true;
    };
    // The author's code file is never replaced by a file of the package.
    auto isTheCodeFile = [&](const std::string& path) {
        if (s.codeFilePath.empty() || !base::sameFile(path, s.codeFilePath))
            return false;
        unwritten += "代码包的文件会覆盖代码文件，没有写入：" + path + "\r\n";
        return true;
    };
    const std::string mainFile = base::joinPath(folder, s.mainCodeFileName);
    if (!isTheCodeFile(mainFile))
        write(mainFile, *code);
    for (std::size_t i = 0; i < s.packageFileNames.size() && i < s.packageFileContents.size(); ++i) {
        const std::string path = base::joinPath(folder, s.packageFileNames[i]);
        if (isTheCodeFile(path))
            continue;
        // The package's program has to be runnable where it is written.
        if (write(path, s.packageFileContents[i]) &&
            base::findGbkText(s.packageFileNames[i], ".exe") != std::string::npos)
            base::setExecutable(path);
    }
    if (CodeIdeWindow* w = ide.window())
        w->编辑框2.setText(unwritten.empty() ? "编译完毕...\r\n请自行复制资源文件"
                                             : unwritten + "编译失败：有文件没有写入...");
    return unwritten.empty();
}

void debugRunCodeProject(CodeIde& ide) {
    project::Studio& studio = ide.studio();
    // The event scripts are the project's: it runs as the studio runs it,
    // with the scripts as the editor shows them.
    if (inEventScriptMode(studio.state)) {
        if (storeCodeIdeScripts(ide) && studio.operations.debugRunProject)
            studio.operations.debugRunProject();
        return;
    }
    const std::string folder = base::joinPath(base::runDirectory(), "ew");
    base::createFolder(folder);
    // Nothing is started when the files are not all written: the program
    // found there would be an older one.
    if (!writeCodeProjectFiles(ide, folder))
        return;
    const std::string program = firstProgramName(studio.state);
    namespace box = ui::message_box;
    studio.app.services().messageBox("调试运行不一定成功，请编译运行", box::ok, "提示");
    if (program.empty())
        return;
    studio.app.services().startProgram({base::joinPath(folder, program), {}, folder, false});
}

void runCodeProject(CodeIde& ide) {
    project::Studio& studio = ide.studio();
    StudioState& s = studio.state;
    // The package's files go beside the code file, never among the studio's
    // own programs and scripts: a code project without a file is saved first.
    if (s.codeFilePath.empty())
        saveCodeIdeFile(ide);
    if (s.codeFilePath.empty() || inEventScriptMode(s))
        return;
    const std::string folder = codeProjectFolder(s);
    if (!writeCodeProjectFiles(ide, folder))
        return;
    const std::string program = firstProgramName(s);
    // One line without a line end: into the project's folder, then the
    // program. The shell reads native (UTF-8) paths.
    const std::string runDirectory = base::runDirectory();
    const std::string script = "cd " + quoted(base::nativePath(folder)) + " && exec " +
                               quoted(base::nativePath(base::joinPath(folder, program)));
    const std::string batch = base::joinPath(runDirectory, "lk.bat");
    base::writeWholeFile(batch, script);
    if (program.empty())
        return;
    studio.app.services().startProgram({batch, {}, folder, false});
}

void loadPackageLibraryList(CodeIde& ide, const std::string& name) {
    StudioState& s = ide.studio().state;
    s.codePackageName = name;
    CodeIdeWindow* w = ide.window();
    if (w == nullptr)
        return;
    const std::string list =
        base::readWholeFile(codePackagePath(name + ".ini")).value_or(std::string());
    std::vector<std::string> entries;
    for (std::string& entry : base::splitGbkText(list, "|"))
        if (!entry.empty())
            entries.push_back(std::move(entry));
    w->列表框1.setItems(std::move(entries));
}

bool loadCodePackage(CodeIde& ide, const std::string& packagePath, const std::string& targetPath) {
    project::Studio& studio = ide.studio();
    StudioState& s = studio.state;
    std::optional<std::string> bytes = base::readWholeFile(packagePath);
    std::vector<std::string> pieces =
        bytes ? base::splitText(*bytes, packagePieceMark) : std::vector<std::string>();
    if (pieces.size() < 3) {
        project::showStudioMessage(studio, "无法读取代码包：" + packagePath);
        return false;
    }
    std::vector<std::string> names;
    std::vector<std::string> contents;
    for (std::size_t i = 2; i + 1 < pieces.size(); ++i) {
        std::vector<std::string> parts = base::splitText(pieces[i], packageFileMark);
        contents.push_back(parts[0]);
        names.push_back(parts.size() > 1 ? parts[1] : std::string());
    }
    std::vector<std::string> written = names;
    written.push_back(pieces[1]);
    for (const std::string& name : written)
        if (!isPlainFileName(name)) {
            project::showStudioMessage(studio, "代码包的文件名不能含有文件夹：" + name);
            return false;
        }
    s.packageHeader = pieces.front();
    s.mainCodeFileName = pieces[1];
    // The files of the package loaded before would otherwise be written and
    // run with this one's.
    s.packageFileNames = std::move(names);
    s.packageFileContents = std::move(contents);
    if (targetPath.empty())
        return true;
    const std::string& code = pieces.back();
    const std::string name = project::baseNameOfPath(packagePath);
    if (!base::writeWholeFile(targetPath, code + std::string(codeFileMark) + name)) {
        project::showStudioMessage(studio, "无法写入文件：" + targetPath);
        return false;
    }
    CodeIdeWindow& w = ide.load();
    showPackageName(w, name);
    loadPackageLibraryList(ide, name);
    showCode(ide, code);
    s.codeFilePath = targetPath;
    return true;
}

void askToCloseCodeIde(CodeIde& ide) {
    project::Studio& studio = ide.studio();
    namespace box = ui::message_box;
    const int answer = studio.app.services().messageBox(
        "当前项目已改变是否保存", box::yesNoCancel | box::iconQuestion, "询问：");
    if (answer == box::pressedCancel)
        return;
    // A save that is refused, fails or is cancelled keeps the window and
    // its text: closing would lose every edit since it was opened.
    if (answer == box::pressedYes && !saveCodeIdeFile(ide))
        return;
    ide.close();
    restoreMainWindow(ide);
}

bool leaveEventScriptsOfWindow(CodeIde& ide) {
    CodeIdeWindow* w = ide.window();
    if (w == nullptr || !inEventScriptMode(ide.studio().state) ||
        ide.scriptsWindow() != designedWindowOf(ide.studio().state))
        return true;
    if (!storeCodeIdeScripts(ide))
        return false;
    ide.close();
    return true;
}

void bindCodeIdeOperations(project::Studio& studio, CodeIde& ide) {
    studio.operations.openEventScriptsInCodeIde = [&ide] { openEventScriptsInCodeIde(ide); };
    studio.operations.openCodeFile = [&ide](const std::string& path, const std::string& text) {
        openCodeFileInCodeIde(ide, path, text);
    };
    studio.operations.startCodeProject = [&ide](const std::string& package,
                                               const std::string& target) {
        return loadCodePackage(ide, package, target);
    };
    studio.operations.closeCodeIde = [&ide] { ide.close(); };
    studio.operations.leaveDesignedWindow = [&ide] { return leaveEventScriptsOfWindow(ide); };
}

} // namespace editing
