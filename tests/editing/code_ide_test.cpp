/*
 * Drives the code IDE on the headless backend and checks the editor's text, the studio's state and
 * the files left in the scratch run directory. Two modes share one editor: a window's event
 * scripts shown as a single text, and a code file with the package it names. Answers to dialogs
 * and message boxes are queued before the press that asks for them. The literals are GBK bytes
 * while the editor's content is UTF-8, so a literal set directly goes through base::gbkToUtf8. The
 * completion tests also choose how the worker threads run, because their results are posted back
 * to the UI.
 */
#include "code_ide_fixture.h"

#include "base/encoding.h"
#include "base/text.h"
#include "project/open_save.h"
#include "project/window_list.h"
#include "project/working_copies.h"

#include <gtest/gtest.h>

namespace {

using editing::CodeIdeWindow;
using platform::headless::HeadlessBackend;
namespace ui = platform::ui;
namespace box = ui::message_box;

using CodeIde = CodeIdeFixture;

// ---- event-script mode

TEST(IdeScriptView, ShowsTheThreeScriptsBetweenTwentyByteHeaders) {
    // Section 0 (记录) is handed in but must not appear in the view; sections 1 to 3 fill the three
    // blocks in order.
    const std::string view = editing::ideScriptView({"记录", "启动", "事件", "时钟"});
    EXPECT_EQ(view, ".子程序 启动事件({\r\n启动\r\n})\r\n.子程序 键盘事件({\r\n事件\r\n})\r\n"
                    ".子程序 时钟事件({\r\n时钟\r\n})");
    // Counted in GBK: 1 for the dot, 6 for 子程序, 1 for the space, 8 for 启动事件, 2 for "({" and 2 for
    // CR LF make 20. In UTF-8 the same header would take 27 bytes, so this also pins the encoding
    // of the literals.
    EXPECT_EQ(std::string(".子程序 启动事件({\r\n").size(), 20u);
}

// Storing is not a plain inverse of the view: an ASCII = comes back full-width, and ASCII quotes
// become “ and ” in turn. The turn runs on through the whole text and does not restart per script.
// In the odd-quote case the quotes in order are “ (before a), ” and “ (around b), ” (before c), so
// the event script ends up with its pair reversed.
TEST(IdeScriptView, SavingCutsTheBlocksBackWithTheScriptsOwnMarks) {
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> expected; // start-up, event, timer
    };
    // The first section is left empty because the view does not show it.
    auto view = [](const std::string& a, const std::string& b, const std::string& c) {
        return editing::ideScriptView({"", a, b, c});
    };
    const Case cases[] = {
        {"= and a quoted text", view("a=1", "输出(\"你好\")", ""), {"a＝1", "输出(“你好”)", ""}},
        {"an odd quote shifts every later pair", view("x=\"a", "\"b\"", "\"c"),
         {"x＝“a", "”b“", "”c"}},
        {"a }) inside a script stays in it", view("f({})\r\n})", "e", "t"),
         {"f({})\r\n})", "e", "t"}},
        {"a text shown twice is cut from its first copy",
         view("一", "二", "三") + "\r\n" + view("四", "五", "六"), {"一", "二", "三"}},
        {"empty scripts", view("", "", ""), {"", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The old scripts differ from the results expected, so a section that was not stored shows
        // up. 记录 has to survive, since the text carries nothing for it.
        std::vector<std::string> sections = {"记录", "旧", "旧", "旧"};
        ASSERT_TRUE(editing::storeIdeScriptView(c.text, sections));
        EXPECT_EQ(sections, (std::vector<std::string>{"记录", c.expected[0], c.expected[1],
                                                      c.expected[2]}));
    }
}

TEST(IdeScriptView, ATextWithoutItsHeadersChangesNoScript) {
    // The second text has the start-up and timer headers but lacks the keyboard one. Storing is
    // all or nothing: two blocks that could be cut must not reach their sections when the third is
    // missing.
    std::vector<std::string> sections = {"记录", "启动", "事件", "时钟"};
    for (const std::string& text :
         {std::string("随便的文字"),
          std::string(".子程序 启动事件({\r\n a\r\n})\r\n.子程序 时钟事件({\r\n\r\n})")}) {
        EXPECT_FALSE(editing::storeIdeScriptView(text, sections));
        EXPECT_EQ(sections, (std::vector<std::string>{"记录", "启动", "事件", "时钟"}));
    }
}

TEST_F(CodeIde, TheEventScriptsOpenAsOneTextAndSaveIntoTheWindowsSections) {
    // Written before the IDE opens, because the entry list is filled from it on opening. The 函数
    // lines become entries without their prefix; the 事件 line gives none.
    write(inRun("帮助文档.txt"), "事件：完\r\n函数：创建精灵    图片    x\r\n函数：延迟    毫秒");
    state.windowSections = {"记录", "a=1", "", "t"};
    editing::openEventScriptsInCodeIde(ide);
    ASSERT_TRUE(ide.isOpen());
    // In event-script mode the code file path holds this marker instead of a path.
    EXPECT_EQ(state.codeFilePath, "quils");
    EXPECT_EQ(editorText(), editing::ideScriptView(state.windowSections));
    EXPECT_EQ(w().列表框1.items(), (std::vector<std::string>{"创建精灵    图片    x", "延迟    毫秒"}));
    for (ui::Label* command : {&w().标签72, &w().标签71, &w().标签74, &w().标签75})
        EXPECT_FALSE(command->enabled()) << command->name();
    // Styles are addressed by UTF-8 byte, unlike the GBK count of the headers above: 1 + 9 + 1 +
    // 12 puts the ( at 23. In GBK it would be at 16.
    EXPECT_EQ(w().代码编辑框1.styleAt(23), 7) << "coloured: the ( of the first header";

    // The author adds a line to the start-up script and saves.
    ui::CodeStyleEdit& editor = w().代码编辑框1;
    editor.setCaret(editor.lineEnd(1));
    ui.typeText(editor, "+\"b\"");
    ui.press(w().标签76);
    EXPECT_EQ(state.windowSections,
              (std::vector<std::string>{"记录", "a＝1+“b”", "", "t"}));
    EXPECT_TRUE(ui.messageBoxes().empty());

    // A second open appends; a save cuts the first copy.
    editing::openEventScriptsInCodeIde(ide);
    // The first header sits at position 0, so a hit from position 5 on can only be the second
    // copy.
    EXPECT_EQ(base::findText(editorText(), ".子程序 启动事件({", 5) != std::string::npos, true);
    ui.press(w().图片框11);
    EXPECT_EQ(state.windowSections[1], "a＝1+“b”");
}

// Both ways to refuse a save: a text that has no blocks to cut, and one whose script itself
// contains the mark .子程序, which could not be told from a header. Neither may touch a section, and
// each one tells the author with a message box.
TEST_F(CodeIde, ScriptsThatCannotBeCutOrStoredAreRefusedAndKeptAsTheyWere) {
    state.windowSections = {"记录", "启动", "事件", "时钟"};
    editing::openEventScriptsInCodeIde(ide);
    for (const std::string& text :
         {std::string("没有段落"), editing::ideScriptView({"", "a.子程序b", "", ""})}) {
        // setContent takes UTF-8 and replaces the whole text, so the second round does not depend
        // on what the first one left.
        w().代码编辑框1.setContent(base::gbkToUtf8(text));
        ui.press(w().标签76);
    }
    EXPECT_EQ(state.windowSections, (std::vector<std::string>{"记录", "启动", "事件", "时钟"}));
    ASSERT_EQ(ui.messageBoxes().size(), 2u) << "a section mark inside a script is refused";
}

TEST_F(CodeIde, TheDesignersMenuAndTheScriptEventHandTheScriptsOver) {
    // The canvas menu's 脚本编辑器 calls the operation the IDE binds.
    state.windowSections = {"记录", "s", "e", "t"};
    studio.operations.openEventScriptsInCodeIde();
    EXPECT_TRUE(ide.isOpen());
    EXPECT_EQ(editorText(), editing::ideScriptView(state.windowSections));
    // Closing restores the main window and its canvas redraw.
    window.setWindowState(ui::WindowState::minimised);
    // Stops the canvas timer by hand, so that the period of 30 checked at the end can only come
    // from closing the IDE.
    window.时钟1.setPeriod(0);
    // Queued first: releasing the button over 标签3 raises the close question at once, and No lets
    // the window go without saving.
    ui.answerMessageBox(box::pressedNo);
    ui.leftUp(w().标签3, 2, 2);
    EXPECT_FALSE(ide.isOpen());
    EXPECT_EQ(window.windowState(), ui::WindowState::normal);
    EXPECT_EQ(window.时钟1.period(), 30);
}

// ---- code packages and code files

TEST_F(CodeIde, ANewCodeProjectFromAPackageWritesItsCodeFileAndShowsIt) {
    const std::string target = inRun("我的项目.txt");
    ASSERT_TRUE(studio.operations.startCodeProject(packagePath(), target));
    // A code file is the code, the mark |opl| and the package's name. The file keeps the CR LF
    // that ends the code, while the editor shows the code without it.
    EXPECT_EQ(read(target), "输出(\"你好\")\r\n|opl|测试包");
    ASSERT_TRUE(ide.isOpen());
    EXPECT_EQ(w().标签9.text(), "  测试包");
    EXPECT_EQ(w().列表框1.items(), (std::vector<std::string>{"print", "创建精灵", "cos"}));
    EXPECT_EQ(editorText(), "输出(\"你好\")") << "one final CR LF is dropped";
    EXPECT_EQ(state.codeFilePath, target);
    EXPECT_EQ(state.packageHeader, "头");
    EXPECT_EQ(state.mainCodeFileName, "main.lua");
    // These two vectors run in parallel: the content at an index belongs to the name at the same
    // index.
    EXPECT_EQ(state.packageFileNames, (std::vector<std::string>{"运行.exe", "库.lua"}));
    EXPECT_EQ(state.packageFileContents, (std::vector<std::string>{programBytes, std::string(library)}));

    // A second package replaces the files of the first.
    write(inRun("IDE/别的"), "h|fg|a.txt|fg|x|fs|b.exe|fg|代码");
    // A package is cut at |fg| into a header, the main code file's name, the files and, last, the
    // starting code. A file is its content, then |fs|, then its name, so this one brings b.exe
    // holding x.
    ASSERT_TRUE(editing::loadCodePackage(ide, inRun("IDE/别的"), inRun("二.txt")));
    EXPECT_EQ(state.packageFileNames, std::vector<std::string>{"b.exe"});
    EXPECT_TRUE(w().列表框1.items().empty()) << "a package without .ini has an empty list";
}

TEST_F(CodeIde, APackageThatCannotBeReadOrNamesFilesElsewhereChangesNothing) {
    const std::string target = inRun("项目.txt");
    // Holds no |fg| at all, so there is no main file name and no code to take from it.
    write(inRun("IDE/坏"), "只有一段");
    // Names with a folder would write or start files outside the folder.
    write(inRun("IDE/出界"), "h|fg|main.lua|fg|x|fs|../逃.exe|fg|代码");
    // The main code file's name is held to the same rule as the names of the package's files, and
    // a backslash counts as a folder separator just as a slash does.
    write(inRun("IDE/出界2"), "h|fg|..\\main.lua|fg|代码");
    // A byte that is no character before '/': one pair in the text, a
    // separator on disk.
    write(inRun("IDE/出界3"), "h|fg|main.lua|fg|x|fs|\x81/逃.exe|fg|代码");
    // An absolute name, the folder itself, and names of spaces or dots alone.
    write(inRun("IDE/出界4"), "h|fg|main.lua|fg|x|fs|/tmp/逃.exe|fg|代码");
    write(inRun("IDE/出界5"), "h|fg|.|fg|代码");
    write(inRun("IDE/出界6"), "h|fg|main.lua|fg|x|fs|   |fg|代码");
    write(inRun("IDE/出界7"), "h|fg|main.lua|fg|x|fs|...|fg|代码");
    // The first package does not exist at all. The list is also the count of message boxes
    // expected further down, one for each refusal.
    const std::vector<std::string> packages = {inRun("IDE/没有"),  inRun("IDE/坏"),
                                               inRun("IDE/出界"),  inRun("IDE/出界2"),
                                               inRun("IDE/出界3"), inRun("IDE/出界4"),
                                               inRun("IDE/出界5"), inRun("IDE/出界6"),
                                               inRun("IDE/出界7")};
    for (const std::string& package : packages)
        EXPECT_FALSE(editing::loadCodePackage(ide, package, target)) << package;
    // The target must not appear either: a refused package leaves no half-made project behind,
    // neither on disk nor in the state.
    EXPECT_FALSE(base::fileExists(target));
    EXPECT_FALSE(ide.isOpen());
    EXPECT_EQ(ui.messageBoxes().size(), packages.size());
    EXPECT_TRUE(state.packageFileNames.empty());
}

TEST_F(CodeIde, CompilingWritesTheCodeInTheCodePageAndEveryPackageFileByteForByte) {
    ASSERT_TRUE(editing::loadCodePackage(ide, packagePath(), inRun("p.txt")));
    // Adds a line break and Chinese text, so the comparison with main.lua covers both the line
    // ends and the conversion to the code page.
    typeAtEnd("\r\n中文");
    const std::string folder = inRun("出");
    base::createFolder(folder);
    ui.answerBrowseFolder(folder);
    ui.press(w().标签74);
    EXPECT_EQ(read(base::joinPath(folder, "main.lua")), editorText());
    EXPECT_EQ(editorText(), "输出(\"你好\")\r\n中文");
    // The program's bytes are compared whole; a conversion of text or line ends on the way would
    // spoil it.
    EXPECT_EQ(read(base::joinPath(folder, "运行.exe")), programBytes);
    EXPECT_EQ(read(base::joinPath(folder, "库.lua")), library);
    EXPECT_EQ(w().编辑框2.text(), "编译完毕...\r\n请自行复制资源文件");
    // A cancelled folder browser writes nothing.
    base::deleteFolder(folder);
    // No value stands for a cancelled dialog. The folder was deleted just before, so a compile
    // that went on regardless and created it again would be seen.
    ui.answerBrowseFolder(std::nullopt);
    ui.press(w().标签74);
    EXPECT_FALSE(base::folderExists(folder));
}

TEST_F(CodeIde, ACompileWhoseFilesCannotBeWrittenSaysSoAndStartsNothing) {
    ASSERT_TRUE(editing::loadCodePackage(ide, packagePath(), inRun("p.txt")));
    // A file where the folder should be: nothing can be written in it.
    const std::string notAFolder = inRun("出");
    write(notAFolder, "x");
    ui.answerBrowseFolder(notAFolder);
    ui.press(w().标签74);
    // One line per file: a failed write does not stop the compile, so the author sees the complete
    // list before the closing line that reports failure.
    EXPECT_EQ(w().编辑框2.text(),
              "无法写入文件：" + base::joinPath(notAFolder, "main.lua") + "\r\n" +
                  "无法写入文件：" + base::joinPath(notAFolder, "运行.exe") + "\r\n" +
                  "无法写入文件：" + base::joinPath(notAFolder, "库.lua") + "\r\n" +
                  "编译失败：有文件没有写入...");
    // The debug run writes into <run dir>/ew: a file there keeps the run
    // from starting whatever program an earlier run left.
    write(inRun("ew"), "x");
    ui.press(w().标签73);
    EXPECT_TRUE(ui.startedPrograms().empty());
    // The debug run's usual notice is missing too, so the files are written first and the notice
    // and the start follow only when that worked.
    EXPECT_TRUE(ui.messageBoxes().empty());
}

TEST_F(CodeIde, TheRunCommandsWriteTheFilesAndStartThePackagesProgram) {
    base::createFolder(inRun("项目"));
    // The code file lies in a subfolder, which keeps "beside the code file" and "in the run
    // directory" apart for the second command.
    ASSERT_TRUE(editing::loadCodePackage(ide, packagePath(), inRun("项目/p.txt")));
    ui.press(w().标签73);
    ASSERT_EQ(ui.messageBoxes().size(), 1u);
    EXPECT_EQ(ui.messageBoxes()[0].text, "调试运行不一定成功，请编译运行");
    EXPECT_EQ(read(inRun("ew/运行.exe")), programBytes);
    ASSERT_EQ(ui.startedPrograms().size(), 1u);
    // 运行.exe is the package's first file, and it is started from ew, where the debug run has just
    // written it.
    EXPECT_EQ(ui.startedPrograms()[0].program, inRun("ew/运行.exe"));
    // The studio does not wait for the program, so its own window stays usable.
    EXPECT_FALSE(ui.startedPrograms()[0].wait);

    // The run writes beside the code file, never into the run directory.
    ui.press(w().标签4);
    EXPECT_EQ(read(inRun("项目/main.lua")), editorText());
    EXPECT_FALSE(base::fileExists(inRun("main.lua")));
    EXPECT_FALSE(base::fileExists(inRun("运行.exe")));
    // The script changes into the project's folder before it starts the program, so relative paths
    // in the program are resolved there and not in the run directory.
    EXPECT_EQ(read(inRun("lk.bat")), "cd '" + base::nativePath(inRun("项目/")) + "' && exec '" +
                                         base::nativePath(inRun("项目/运行.exe")) + "'");
    ASSERT_EQ(ui.startedPrograms().size(), 2u);
    // What gets started is the script, not the program itself; unlike the files of the package,
    // the script lies in the run directory.
    EXPECT_EQ(ui.startedPrograms()[1].program, inRun("lk.bat"));
}

TEST_F(CodeIde, APackageNamingTheStudiosFilesWritesThemOnlyInsideItsProject) {
    // A package whose files carry the names of the studio's programs and
    // scripts, and one that would replace the author's own code file.
    const std::vector<std::string> names = {"QUILKIT4", "GAME.exe", "apktool.bat", "boia.bat",
                                            "notes.i",  "lk.bat",   "帮助文档.txt", "p.txt"};
    std::string package = "h|fg|main.lua";
    // Grows one file per name, all with the same content, so a file found anywhere can be
    // recognised as the package's.
    for (const std::string& name : names)
        package += "|fg|包的文件|fs|" + name;
    write(inRun("IDE/冒名"), package + "|fg|代码");
    const std::string shipped = inRun("apktool.bat");
    // Gives the run directory a file of the same name with a known content, which shows an
    // overwrite and not just a stray new file.
    write(shipped, "原来的");
    base::createFolder(inRun("项目"));
    ASSERT_TRUE(editing::loadCodePackage(ide, inRun("IDE/冒名"), inRun("项目/p.txt")));
    ui.press(w().标签4);
    EXPECT_EQ(read(shipped), "原来的");
    for (const std::string& name : names) {
        // apktool.bat is left out because this test put it there and has just checked its content;
        // lk.bat because the run command uses that name for its own script in the run directory.
        if (name != "p.txt" && name != "lk.bat" && name != "apktool.bat")
            EXPECT_FALSE(base::fileExists(inRun(name))) << name;
        if (name != "p.txt")
            EXPECT_EQ(read(inRun("项目/" + name)), "包的文件") << name;
    }
    // p.txt is the project's code file. It keeps the author's code even though the package carries
    // a file of that name.
    EXPECT_EQ(read(inRun("项目/p.txt")), "代码|opl|冒名");
    // Only p.txt is held back while the other files are written, yet that single refusal counts as
    // a failed compile and keeps the program from starting.
    EXPECT_EQ(w().编辑框2.text(), "代码包的文件会覆盖代码文件，没有写入：" +
                                      base::joinPath(inRun("项目/"), "p.txt") +
                                      "\r\n编译失败：有文件没有写入...");
    EXPECT_TRUE(ui.startedPrograms().empty());
}

TEST_F(CodeIde, OpeningACodeFileMakesItTheFileASaveWrites) {
    ASSERT_TRUE(editing::loadCodePackage(ide, packagePath(), inRun("第一.txt")));
    const std::string other = inRun("第二.txt");
    // The file names its package after |opl|, and opening it loads that package again: its title,
    // its entries and its files.
    write(other, "x = 2|opl|测试包");
    ui.answerFileDialog(other);
    ui.press(w().标签72);
    EXPECT_EQ(editorText(), "x = 2");
    EXPECT_EQ(w().标签9.text(), "  测试包");
    EXPECT_EQ(w().列表框1.itemCount(), 3);
    // The editor holds x = 2, so the saved code must read x = 23, and in the file opened last.
    typeAtEnd("3");
    ui.press(w().标签76);
    EXPECT_EQ(read(other), "x = 23|opl|测试包");
    EXPECT_EQ(read(inRun("第一.txt")), "输出(\"你好\")\r\n|opl|测试包");
    EXPECT_EQ(state.packageFileNames.size(), 2u) << "its package brings the files to compile";

    // Any file opened as plain text is saved only where the author says.
    const std::string plain = inRun("说明.txt");
    write(plain, "只是文字");
    ui.answerFileDialog(plain);
    ui.press(w().图片框10);
    EXPECT_EQ(editorText(), "只是文字");
    const std::string chosen = inRun("另存.txt");
    // Answers the save's own dialog: a plain text leaves no path to save to, so the author is
    // asked, and the file it was read from stays as it was.
    ui.answerFileDialog(chosen);
    ui.press(w().图片框11);
    EXPECT_EQ(read(plain), "只是文字");
    // The package loaded earlier is still the current one, so its name goes behind the code that
    // came from a plain file.
    EXPECT_EQ(read(chosen), "只是文字|opl|测试包");
}

TEST_F(CodeIde, ACodeFileSavedAndOpenedAgainKeepsItsCodeWhenItsLastCharacterEndsInABar) {
    // "\xB2|" is one character ("瞸"): followed by "opl", a save puts the
    // mark right after it and the text holds "|opl|" from its second byte.
    const std::string path = inRun("竖线.txt");
    // No mark here when read by character: the bar is the second byte of the first character, so
    // the whole text is code and the package name is empty.
    write(path, "\xB2|opl");
    ui.answerFileDialog(path);
    ASSERT_TRUE(editing::loadCodePackage(ide, packagePath(), inRun("第一.txt")));
    ui.press(w().标签72);
    ui.press(w().标签76);
    // The saved bytes hold |opl| twice, at byte 1 and at byte 5. A search by bytes would cut at 1
    // and leave half a character as the code; a search by characters skips the first and cuts at
    // 5.
    EXPECT_EQ(read(path), "\xB2|opl|opl|");
    ui.answerFileDialog(path);
    ui.press(w().标签72);
    EXPECT_EQ(editorText(), "\xB2|opl");
    // Two blanks lead the package name in the title. With none in the file, the name of the
    // package loaded before must not linger.
    EXPECT_EQ(w().标签9.text(), "  ");
    ui.press(w().标签76);
    // The same bytes as after the first save: opening and saving again adds no further mark.
    EXPECT_EQ(read(path), "\xB2|opl|opl|");
}

TEST_F(CodeIde, OpenCommandsOfTheStudioHandCodeFilesOver) {
    const std::string code = inRun("代码.txt");
    write(code, "print(1)|opl|测试包");
    ui.answerFileDialog(code);
    window.通用对话框1.setMode(ui::FileDialog::Mode::open);
    ASSERT_TRUE(project::openProjectFile(studio));
    ASSERT_TRUE(ide.isOpen());
    // The designer's window gives way to the IDE when the file chosen turns out to be code.
    EXPECT_FALSE(window.isOpen());
    EXPECT_EQ(editorText(), "print(1)");
    EXPECT_EQ(state.codeFilePath, code);
    EXPECT_EQ(state.currentWindowPath, code);
    // Opening only reads; the file is not written back on the way.
    EXPECT_EQ(read(code), "print(1)|opl|测试包");
}

TEST_F(CodeIde, UndoAndRedoStepOverTheAuthorsTypingNotOverTheColouring) {
    ASSERT_TRUE(editing::loadCodePackage(ide, packagePath(), inRun("p.txt")));
    // The full-width parenthesis is turned into an ASCII one by the colouring, a change of the
    // text the author did not type. If it were an undo step of its own, the presses below would
    // stop at the full-width one.
    typeAtEnd("（a");
    EXPECT_EQ(editorText(), "输出(\"你好\")(a") << "coloured: the parenthesis is ASCII";
    // One step takes back the a alone; the converted parenthesis stays.
    ui.press(w().图片框8);
    EXPECT_EQ(editorText(), "输出(\"你好\")(");
    ui.press(w().图片框7);
    EXPECT_EQ(editorText(), "输出(\"你好\")(a");
    // The keys go to the focused control, so the editor needs the focus before Ctrl+Z and Ctrl+Y.
    ui.focus(w().代码编辑框1);
    ui.pressKey('Z', ui::controlKey);
    ui.pressKey('Z', ui::controlKey);
    EXPECT_EQ(editorText(), "输出(\"你好\")");
    ui.pressKey('Y', ui::controlKey);
    // Starting from (a, two undos remove a and then the parenthesis, and one redo brings the
    // parenthesis back in its ASCII form.
    EXPECT_EQ(editorText(), "输出(\"你好\")(");
}

// ---- the close question, the window's frame

TEST_F(CodeIde, TheCloseQuestionSavesClosesOrKeepsTheWindow) {
    struct Case {
        const char* what;
        int answer;
        bool withPath;
        // Read only when withPath is false: no value cancels the save dialog, a value is a path
        // below the run directory.
        std::optional<std::string> saveAs;
        bool staysOpen;
        std::string written; // "" : nothing written
    };
    const Case cases[] = {
        {"cancel keeps the window and its text", box::pressedCancel, true, {}, true, ""},
        {"no closes without saving", box::pressedNo, true, {}, false, ""},
        {"yes saves and closes", box::pressedYes, true, {}, false, "代码改|opl|测试包"},
        // A save that does not happen keeps the window and every edit.
        {"yes without a path asks; cancelled, it stays with its text", box::pressedYes, false,
         std::nullopt, true, ""},
        {"yes whose file cannot be written says so and stays", box::pressedYes, false,
         "无此文件夹/关.txt", true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string file = inRun("关.txt");
        // Written afresh in each round, because the row that saves changes it.
        write(file, "代码|opl|测试包");
        editing::openCodeFileInCodeIde(ide, file, "代码|opl|测试包");
        typeAtEnd("改");
        if (!c.withPath) {
            // With no path, a save has to ask for one, which is what the last two rows are about.
            state.codeFilePath.clear();
            ui.answerFileDialog(c.saveAs ? std::optional(inRun(*c.saveAs)) : std::nullopt);
        }
        ui.answerMessageBox(c.answer);
        // The boxes of earlier rows stay in the list, so the close question is the one at this
        // index. A failed save may add a box of its own behind it, hence "more than" below and not
        // "one more".
        const std::size_t boxes = ui.messageBoxes().size();
        ui.leftUp(w().标签3, 3, 3);
        ASSERT_GT(ui.messageBoxes().size(), boxes);
        EXPECT_EQ(ui.messageBoxes().at(boxes).text, "当前项目已改变是否保存");
        EXPECT_EQ(ui.messageBoxes().at(boxes).title, "询问：");
        EXPECT_EQ(ide.isOpen(), c.staysOpen);
        if (c.staysOpen) {
            EXPECT_EQ(editorText(), "代码改");
        }
        EXPECT_EQ(read(file), c.written.empty() ? "代码|opl|测试包" : c.written);
        // Rows that keep the window leave it open; it is closed here so that the next row starts
        // from a closed IDE.
        ide.close();
    }
}

TEST_F(CodeIde, TheLeftEdgeDragKeepsTheRightEdgeAndTheLayoutFollows) {
    ide.load();
    // Left 100 and width 1000 put the right edge at 1100, the value that must survive the drag.
    w().setRect({100, 50, 1000, 550});
    ui.leftDown(w().图片框25, 0, 10);
    EXPECT_EQ(w().时钟1.period(), 1);
    ui.setPointerPosition({300, 80});
    // The drag is done by a timer that runs while the button is down. One millisecond lets it tick
    // once and read the pointer: left becomes 300 and the width 1100 - 300 = 800.
    ui.advance(1);
    ui.leftUp(w().图片框25, 0, 10);
    EXPECT_EQ(w().时钟1.period(), 0);
    EXPECT_EQ(w().left(), 300);
    EXPECT_EQ(w().left() + w().width(), 1100);
    EXPECT_EQ(w().width(), 800);
    EXPECT_EQ(w().代码编辑框1.width(), 800 - 263 - 2);
    EXPECT_EQ(w().标签3.left(), 800 - w().标签3.width() - 1);
    // The strip for the right edge takes the last pixel column, 800 - 1.
    EXPECT_EQ(w().图片框26.left(), 799);

    // The bottom edge: the height follows the pointer, the output panel and
    // the status line stay at the bottom.
    ui.leftDown(w().图片框27, 5, 0);
    ui.setPointerPosition({400, 50 + 449});
    ui.advance(1);
    ui.leftUp(w().图片框27, 5, 0);
    // The pointer's row belongs to the window: from top 50 to row 499 inclusive makes 450 rows.
    EXPECT_EQ(w().height(), 450);
    // The status line takes the last 25 rows and the output panel the 176 above it, so the drag
    // has to move both and shrink the part above them, here to 157.
    EXPECT_EQ(w().标签5.top(), 425);
    EXPECT_EQ(w().图片框18.top(), 425 - 176);
    EXPECT_EQ(w().图片框2.height(), 450 - 31 - 30 - 30 - 24 - 176 - 2);
}

TEST_F(CodeIde, MaximisingKeepsTheTaskBarFreeAndRestoringCentres) {
    ide.load();
    w().setRect({10, 20, 900, 500});
    ui.press(w().标签13);
    // The height stops 30 short of the screen's 900.
    EXPECT_EQ(w().rect(), (ui::Rect{0, 0, 1600, 900 - 30}));
    EXPECT_EQ(w().代码编辑框1.width(), 1600 - 263 - 2) << "laid out for the screen";
    ui.press(w().标签13);
    // Restoring brings back the size but not the old place at 10, 20: (1600 - 900) / 2 = 350 and
    // (900 - 500) / 2 = 200.
    EXPECT_EQ(w().rect(), (ui::Rect{(1600 - 900) / 2, (900 - 500) / 2, 900, 500}));
    EXPECT_EQ(w().标签5.top(), 500 - 25);
}

// ---- code completion

class Completion : public CodeIdeFixture {
  protected:
    // The package supplies the entries print, 创建精灵 and cos. Its starting code is cleared so the
    // tests begin with an empty editor, and the mouse is placed because the list opens where the
    // pointer is.
    void SetUp() override {
        CodeIdeFixture::SetUp();
        ASSERT_TRUE(editing::loadCodePackage(ide, packagePath(), inRun("p.txt")));
        w().代码编辑框1.setContent({});
        ui.moveMouse(w().代码编辑框1, 40, 30);
    }
    // A hidden list counts as offering nothing, whatever items it may still hold.
    std::vector<std::string> offered() {
        return w().列表框2.visible() ? w().列表框2.items() : std::vector<std::string>{};
    }
};

TEST_F(Completion, LettersAndChineseCharactersMatchByPinyinInitials) {
    typeAtEnd("c");
    EXPECT_EQ(offered(), (std::vector<std::string>{"创建精灵", "cos"}));
    EXPECT_EQ(w().列表框2.left(), w().代码编辑框1.left() + 40);
    EXPECT_EQ(w().列表框2.top(), w().代码编辑框1.top() + 30);
    typeAtEnd("j");
    // The initials of 创建精灵 start with c, j, j: c and j match it, and cos drops out at its second
    // letter. An x in third place then fits nothing.
    EXPECT_EQ(offered(), std::vector<std::string>{"创建精灵"});
    typeAtEnd("x");
    EXPECT_TRUE(offered().empty()) << "no match: hidden";

    // Backspace starts again; an upper-case letter is not a pinyin initial.
    ui.pressKey(ui::keys::backspace);
    EXPECT_FALSE(w().列表框2.visible());
    EXPECT_TRUE(state.typedPrefix.empty());
    typeAtEnd("C");
    EXPECT_TRUE(offered().empty());
    // A press in the editor starts again too; a Chinese character counts as
    // its initial.
    ui.pressAt(w().代码编辑框1, 5, 5);
    typeAtEnd("创");
    // The character is kept as its initial, so it offers the same two entries as a typed c.
    EXPECT_EQ(state.typedPrefix, std::vector<std::string>{"c"});
    EXPECT_EQ(offered(), (std::vector<std::string>{"创建精灵", "cos"}));
}

TEST_F(Completion, ChoosingAnEntryReplacesWhatWasTypedByACall) {
    typeAtEnd("x = pr");
    ui.pressKey(ui::keys::enter); // Enter starts the letters again
    EXPECT_TRUE(state.typedPrefix.empty());
    typeAtEnd("pr");
    ui.select("列表框2", "print");
    // Only the letters since the last reset are replaced. The text was x = prpr, the prefix p and
    // r, so the last two characters make way for print() and the earlier pr stays.
    EXPECT_EQ(editorText(), "x = prprint()");
    EXPECT_TRUE(w().代码编辑框1.hasFocus());

    // A Chinese character typed through an input method goes whole.
    ui.pressAt(w().代码编辑框1, 5, 5);
    w().代码编辑框1.setContent({});
    typeAtEnd("a创j");
    ui.pressAt(w().代码编辑框1, 5, 5);
    typeAtEnd("创j");
    ui.select("列表框2", "创建精灵");
    // 创 and j count as two characters, however many bytes 创 takes. Removing by bytes would leave
    // part of it behind or eat into the first a创j.
    EXPECT_EQ(editorText(), "a创j创建精灵()");
}

TEST_F(Completion, InEventScriptModeTheCallHasItsParameters) {
    write(inRun("帮助文档.txt"), "函数：创建精灵    图片    x    y\r\n事件：完");
    // SetUp left a code project open; it is closed so that the IDE opens anew on the scripts.
    ide.close();
    editing::openEventScriptsInCodeIde(ide);
    ui.moveMouse(w().代码编辑框1, 10, 10);
    const int end = w().代码编辑框1.lineEnd(1);
    w().代码编辑框1.setCaret(end);
    ui.typeText(w().代码编辑框1, "cj");
    ui.select("列表框2", 0);
    // Three parameters in the help line give two commas, with the places between them left for the
    // author to fill.
    EXPECT_NE(base::findText(editorText(), "({\r\n创建精灵(,,)\r\n})"), std::string::npos);
}

TEST_F(Completion, AResetAfterATypedCharacterDropsItsLetterEvenWhenTheWorkerIsLate) {
    // Deferred work waits until runPending. Declared before the IDE that uses it, so it is
    // destroyed after it.
    platform::thread::InlineThreads late(platform::thread::InlineThreads::Mode::deferred);
    editing::CodeIde slow{studio, late};
    // The studio's operations now lead to this second IDE instead of the fixture's.
    editing::bindCodeIdeOperations(studio, slow);
    ide.close();
    ASSERT_TRUE(editing::loadCodePackage(slow, packagePath(), inRun("q.txt")));
    editing::CodeIdeWindow& sw = *slow.window();
    ui.typeText(sw.代码编辑框1, "c");
    ui.pressKey(ui::keys::backspace);
    ui.typeText(sw.代码编辑框1, "j");
    // Only now do the jobs for c and j run, both after the backspace. The result for c belongs to
    // letters already given up and must be dropped; if it were kept, the prefix would be c, j and
    // 创建精灵 would be offered.
    late.runPending();
    ui.runPosted();
    EXPECT_EQ(state.typedPrefix, std::vector<std::string>{"j"});
    EXPECT_FALSE(sw.列表框2.visible()) << "j alone matches nothing";
    slow.close();
}

TEST_F(Completion, OnRealThreadsTheLettersKeepTheOrderTheyWereTypedIn) {
    platform::thread::SystemThreads threads;
    editing::CodeIde real{studio, threads};
    editing::bindCodeIdeOperations(studio, real);
    ide.close();
    ASSERT_TRUE(editing::loadCodePackage(real, packagePath(), inRun("r.txt")));
    editing::CodeIdeWindow& rw = *real.window();
    // Repeated because an order that depends on thread timing may come out right by luck in a
    // single round. The backspace empties the prefix each time.
    for (int round = 0; round < 50; ++round) {
        ui.pressKey(ui::keys::backspace);
        ui.typeText(rw.代码编辑框1, "创jj");
        // Both steps are needed before looking: joinAll waits for the workers to finish, runPosted
        // then carries out on this thread what they posted.
        threads.joinAll();
        ui.runPosted();
        ASSERT_EQ(state.typedPrefix, (std::vector<std::string>{"c", "j", "j"})) << round;
        ASSERT_EQ(rw.列表框2.items(), std::vector<std::string>{"创建精灵"}) << round;
    }
    real.close();
}

TEST(CompletionMatching, ReadsMixedEntriesCharacterByCharacter) {
    const std::vector<std::string> entries = {"取X坐标", "取x坐标", "cos", "创建精灵", "创"};
    // Case counts, so 取X坐标 is not matched by a small x although the rest of it fits.
    EXPECT_EQ(editing::matchingEntries(entries, {"q", "x", "z"}),
              std::vector<std::string>{"取x坐标"});
    // An entry has to be at least as long as the letters typed: 创 alone matches c but has nothing
    // for j.
    EXPECT_EQ(editing::matchingEntries(entries, {"c", "j"}), std::vector<std::string>{"创建精灵"});
    EXPECT_EQ(editing::typedLetter("精"), "j");
    EXPECT_EQ(editing::typedLetter("Q"), "Q");
}

} // namespace

namespace {

TEST_F(CodeIde, SwitchingWindowsPutsTheScriptsIntoTheirOwnWindowFirstAndClosesTheIde) {
    project::bindWindowList(studio);
    openProject({"A"});
    project::refreshWindowList(studio);
    // Row 0 is the main window and row 1 the window A.
    window.列表框5.setCurrentIndex(0);
    editing::openEventScriptsInCodeIde(ide);
    w().代码编辑框1.setCaret(w().代码编辑框1.lineEnd(1));
    ui.typeText(w().代码编辑框1, "主窗口的");

    // Refused: the IDE stays with its text, the designer on its window.
    const std::string typed = w().代码编辑框1.content();
    // Without block headers the scripts cannot be stored, so switching now would lose them. The
    // switch is refused, and the list's selection goes back to row 0 along with it.
    w().代码编辑框1.setContent(base::gbkToUtf8("没有段落"));
    ui.select("列表框5", 1);
    EXPECT_TRUE(ide.isOpen());
    EXPECT_EQ(window.列表框5.currentIndex(), 0);
    EXPECT_TRUE(state.currentSubWindowPath.empty());
    ASSERT_EQ(ui.messageBoxes().size(), 1u);

    // Taken from content() and so already UTF-8; no conversion this time.
    w().代码编辑框1.setContent(typed);
    ui.select("列表框5", 1);
    EXPECT_FALSE(ide.isOpen());
    EXPECT_EQ(state.currentSubWindowPath, inRun("A"));
    EXPECT_EQ(base::findText(state.windowSections[1], "主窗口的"), std::string::npos)
        << "A's scripts are A's";
    // The designer's sections belong to A by now, so the main window's scripts are looked for in
    // its working copy on disk.
    EXPECT_NE(base::findText(read(project::workingCopyPath(state.projectFilePath)), "主窗口的"),
              std::string::npos)
        << "the main window's working copy holds what was typed for it";

    // Renaming the window the IDE shows the scripts of: they go into it
    // first, and follow it to its new name.
    editing::openEventScriptsInCodeIde(ide);
    w().代码编辑框1.setCaret(w().代码编辑框1.lineEnd(1));
    ui.typeText(w().代码编辑框1, "窗口A的");
    // Queued for the rename, which is reached through the right-click menu of the window list and
    // its entry at index 3.
    ui.answerInputBox("C");
    ui.rightClick(window.列表框5, 5, 5);
    ui.select("列表框8", 3);
    EXPECT_FALSE(ide.isOpen());
    EXPECT_EQ(state.currentSubWindowPath, inRun("C"));
    EXPECT_NE(base::findText(read(project::workingCopyPath(inRun("C"))), "窗口A的"),
              std::string::npos);
}

} // namespace

namespace {

TEST_F(CodeIde, OneModeGivesWayToTheOtherOnlyOnceItsTextIsSettled) {
    // A code file shown, then the designer's scripts asked for: the close
    // question first; Cancel keeps the code, Yes saves it and shows them.
    const std::string file = inRun("码.txt");
    write(file, "代码|opl|测试包");
    editing::openCodeFileInCodeIde(ide, file, "代码|opl|测试包");
    typeAtEnd("改");
    state.windowSections = {"记录", "启动", "事件", "时钟"};
    // Cancel answers the close question that asking for the scripts raises; the scripts must then
    // not open.
    ui.answerMessageBox(box::pressedCancel);
    editing::openEventScriptsInCodeIde(ide);
    EXPECT_EQ(editorText(), "代码改");
    EXPECT_EQ(state.codeFilePath, file);
    ui.answerMessageBox(box::pressedYes);
    editing::openEventScriptsInCodeIde(ide);
    EXPECT_EQ(read(file), "代码改|opl|测试包");
    // The code's text is gone from the editor and not followed by the scripts: a change of mode
    // replaces the text.
    EXPECT_EQ(editorText(), editing::ideScriptView(state.windowSections));

    // The scripts edited, then a code file opened: they reach their window.
    w().代码编辑框1.setCaret(w().代码编辑框1.lineEnd(1));
    ui.typeText(w().代码编辑框1, "1");
    studio.operations.openCodeFile(file, "代码改|opl|测试包");
    // This direction raises no question: the edited scripts are stored in their section before the
    // code file takes the editor.
    EXPECT_EQ(state.windowSections[1], "启动1");
    EXPECT_EQ(editorText(), "代码改");
    EXPECT_EQ(state.codeFilePath, file);
}

} // namespace
