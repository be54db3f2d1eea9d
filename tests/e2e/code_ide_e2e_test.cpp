// The code IDE in the real studio, driven on an X display by the pointer and
// the keyboard: a code project made from the shipped Lua package is edited
// with pinyin completion, saved, compiled into a folder and run; and the
// event scripts of a window are edited in the IDE and saved with the project.
#include "e2e/desktop.h"
#include "e2e/studio_mirror.h"

#include "base/encoding.h"
#include "base/text.h"
#include "editing/code_ide_window.h"
#include "editing/script_editor_window.h"
#include "platform/headless/headless.h"
#include "shell/start_page.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace {

namespace fs = std::filesystem;
namespace ui = platform::ui;


// Waits until what the window shows in `area` differs from `before` there:
// something was drawn over it.
bool waitForChange(const e2e::Window& window, const e2e::Picture& before, ui::Rect area) {
    return e2e::waitUntil(
        [&] {
            const e2e::Picture now = window.picture();
            if (now.width != before.width || now.height != before.height)
                return false;
            int changed = 0;
            for (int y = area.top; y < area.top + area.height && y < now.height; ++y)
                for (int x = area.left; x < area.left + area.width && x < now.width; ++x)
                    changed += now.at(x, y) != before.at(x, y);
            return changed > area.width * area.height / 20;
        },
        10);
}

class CodeIdeEndToEnd : public ::testing::Test {
  protected:
    // Lists `file` (in the run directory) on the start page, starts the
    // studio and opens the entry with a double click.
    void startAndOpen(const fs::path& file) {
        const std::u8string name = file.filename().u8string();
        const std::string path = base::joinPath(
            run.systemPath(),
            base::utf8ToGbk(std::string(reinterpret_cast<const char*>(name.data()), name.size())));
        e2e::writeFileBytes(run.path() / "notes.i", path + "fas[]wfd");
        studio = std::make_unique<e2e::Program>(display, run.path() / "QUILKIT4", run.path());
        main = std::make_unique<e2e::Window>(
            e2e::Window::find(display, *studio, "Quilmere游戏引擎"));
        e2e::settle(0.5);
        const ui::Rect list = mirror.window.列表框7.rectInWindow();
        main->doubleClickAt(list.left + 30, list.top + 8);
        mirror.window.列表框7.setItems({path});
        mirror.window.列表框7.setCurrentIndex(0);
        shell::openRecentProject(mirror.studio);
    }
    // A project whose main window has three scripts, written by the studio's
    // own writer, opened in the real studio.
    fs::path openProjectWithThreeScripts() {
        mirror.state.windowSettings = {"游戏", "测试", 300, 300};
        mirror.state.windowSections = {"", "启动脚本", "事件脚本", "时钟脚本"};
        const fs::path project = run.path() / "game.txt";
        e2e::writeFileBytes(project, mirror.studio.operations.serializeCurrentWindow());
        startAndOpen(project);
        e2e::settle(0.5);
        return project;
    }
    // The IDE's form as the program lays it out, for its rectangles.
    editing::CodeIdeWindow& ideForm() {
        if (!ideMirror) {
            ideMirror = std::make_unique<editing::CodeIdeWindow>(mirror.app);
            ideMirror->open();
            editing::layoutCodeIdeWindow(*ideMirror);
        }
        return *ideMirror;
    }

    e2e::Display display;
    e2e::RunDirectory run;
    e2e::StudioMirror mirror;
    std::unique_ptr<editing::CodeIdeWindow> ideMirror;
    std::unique_ptr<e2e::Program> studio;
    std::unique_ptr<e2e::Window> main;
};

TEST_F(CodeIdeEndToEnd, ACodeProjectFromTheLuaPackageIsCompletedSavedCompiledAndRun) {
    // The project as the new-project dialog makes it: the package's initial
    // code and the package's name.
    const std::vector<std::string> pieces =
        base::splitText(e2e::fileBytes(run.path() / u8"IDE" / u8"Lua程序"), "|fg|");
    ASSERT_GE(pieces.size(), 4u);
    const fs::path codeFile = run.path() / u8"我的项目.txt";
    e2e::writeFileBytes(codeFile, pieces.back() + "|opl|Lua程序");
    startAndOpen(codeFile);
    e2e::Window ide = e2e::Window::find(display, *studio, "代码编辑器");
    e2e::settle(0.5);
    editing::CodeIdeWindow& form = ideForm();
    e2e::keepShot(ide, "ide-code-project");

    // A new line at the end; the pinyin initials of 输出 offer it, a click
    // puts the call in, and the argument goes between its parentheses.
    const ui::Rect editor = form.代码编辑框1.rectInWindow();
    const ui::Point press{editor.left + 300, editor.top + editor.height - 40};
    ide.clickAt(press.x, press.y);
    ide.key("ctrl+End");
    ide.key("Return");
    e2e::settle();
    const e2e::Picture beforeList = ide.picture();
    ide.type("sc");
    ASSERT_TRUE(waitForChange(ide, beforeList, {press.x, press.y, 150, 40}))
        << "the completion list shows at the pointer";
    e2e::keepShot(ide, "ide-completion");
    ide.clickAt(press.x + 20, press.y + 8); // the first entry of the list at the pointer
    e2e::settle();
    // ASCII: xdotool's remapped keys for Chinese text can race under load.
    ide.type("\"ok\"");
    e2e::settle();

    ide.click(form.标签76.rectInWindow()); // &R.保存
    ASSERT_TRUE(e2e::waitForText(codeFile, "输出(\"ok\")|opl|Lua程序", 10))
        << e2e::fileBytes(codeFile);

    // 编译 into a folder the author names in the folder browser.
    const fs::path out = run.path() / "out";
    fs::create_directories(out);
    ide.click(form.标签74.rectInWindow());
    e2e::Window browser = e2e::Window::find(display, *studio, "选择编译目录");
    e2e::settle(0.5);
    browser.focus();
    browser.type(out.string());
    browser.key("Return");
    ASSERT_TRUE(e2e::waitForFile(out / u8"运行.exe", 10));
    ASSERT_TRUE(e2e::waitForFile(out / "main.lua", 10));
    EXPECT_EQ(std::system(("'" + (out / u8"运行.exe").string() + "' > /dev/null").c_str()), 0);
    const std::string printed = e2e::fileBytes(out / u8"输出.txt");
    EXPECT_NE(printed.find(base::gbkToUtf8("你好！这是 Lua 程序\n第1行\n第2行\n第3行\nok")),
              std::string::npos)
        << printed;

    // &G.运行 writes the same into <run dir>/ew and starts it there.
    ide.click(form.标签73.rectInWindow());
    e2e::Window notice = e2e::Window::find(display, *studio, "提示");
    e2e::settle();
    notice.focus();
    notice.key("Return");
    EXPECT_TRUE(e2e::waitForText(run.path() / "ew" / u8"输出.txt", "ok\n", 10));
}

TEST_F(CodeIdeEndToEnd, TheEventScriptsAreEditedInTheIdeAndSavedWithTheProject) {
    const fs::path project = openProjectWithThreeScripts();

    // The canvas menu's 脚本编辑器 (its sixth item).
    const ui::Point at{50, 50};
    mirror.ui.rightClick(mirror.window.图片框4, at.x, at.y);
    const ui::Rect canvas = mirror.window.图片框4.rectInWindow();
    const ui::Rect menu = mirror.window.列表框2.rectInWindow();
    const e2e::Picture beforeMenu = main->picture();
    main->clickAt(canvas.left + at.x, canvas.top + at.y, e2e::rightButton);
    ASSERT_TRUE(waitForChange(*main, beforeMenu, menu));
    e2e::keepShot(*main, "canvas-menu");
    main->clickAt(menu.left + 30, menu.top + 7 + 15 * 5);
    e2e::Window ide = e2e::Window::find(display, *studio, "代码编辑器");
    e2e::settle(0.5);
    editing::CodeIdeWindow& form = ideForm();

    // The end of the start-up script's line, then the edit and 保存.
    const ui::Rect editor = form.代码编辑框1.rectInWindow();
    ide.clickAt(editor.left + 100, editor.top + 8);
    ide.key("Down");
    ide.key("End");
    ide.type("=1+\"a\"");
    e2e::settle();
    e2e::keepShot(ide, "ide-event-scripts");
    ide.click(form.标签76.rectInWindow());
    e2e::settle();

    // Closing asks; No closes, and the main window's own save writes the
    // project with the edit.
    ide.click(form.标签3.rectInWindow());
    e2e::Window question = e2e::Window::find(display, *studio, "询问：");
    e2e::settle();
    question.focus();
    question.key("alt+n");
    e2e::settle(0.5);
    main->click(mirror.window.标签76.rectInWindow());
    EXPECT_TRUE(e2e::waitForText(project, ".子程序启动脚本＝1+“a”.子程序事件脚本.子程序时钟脚本", 10))
        << e2e::fileBytes(project);

    // The script editor shows the same text (its picture is kept for a look).
    main->click(mirror.window.图片框12.rectInWindow());
    e2e::Window scripts = e2e::Window::find(display, *studio, "脚本");
    e2e::settle(0.5);
    e2e::keepShot(scripts, "script-editor");
}

TEST_F(CodeIdeEndToEnd, TheScriptEditorTakesThePressAfterItsEventListAndKeepsEveryTypedLine) {
    const fs::path project = openProjectWithThreeScripts();

    main->click(mirror.window.图片框12.rectInWindow());
    e2e::Window scripts = e2e::Window::find(display, *studio, "脚本");
    e2e::settle(0.5);
    platform::headless::HeadlessBackend formUi;
    ui::Application formApp{formUi};
    editing::ScriptEditorWindow form(formApp);
    const e2e::Picture opened = scripts.picture();
    const ui::Rect tree = shownAt(opened, form.列表框1.rectInWindow());
    const ui::Rect box = shownAt(opened, form.编辑框1.rectInWindow());
    std::vector<int> rows;
    ASSERT_TRUE(e2e::waitUntil(
        [&] {
            rows = textLines(scripts.picture(), tree);
            return rows.size() >= 4;
        },
        10));

    // A press in the box shows the event list; the next press, on 时钟处理,
    // chooses that section.
    scripts.clickAt(box.left + 60, box.top + 10);
    e2e::settle();
    scripts.clickAt(tree.left + 30, rows[3]);
    e2e::settle();
    // Three lines typed at its end.
    scripts.clickAt(box.left + 200, box.top + 10);
    scripts.key("ctrl+End");
    for (const char* line : {"a1", "b2", "c3"}) {
        scripts.key("Return");
        scripts.type(line);
    }
    e2e::settle();
    e2e::keepShot(scripts, "script-editor-typed-lines");
    scripts.clickAt(tree.left + 30, rows[1]);
    e2e::settle();
    scripts.close();
    ASSERT_TRUE(scripts.waitUntilGone());

    main->click(mirror.window.标签76.rectInWindow());
    EXPECT_TRUE(e2e::waitForText(project, ".子程序事件脚本.子程序时钟脚本\r\na1\r\nb2\r\nc3", 10))
        << e2e::fileBytes(project);
}

} // namespace
