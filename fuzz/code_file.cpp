// A code file (its code, "|opl|", the package name): opened in the code IDE
// as the open commands do, saved, opened and saved once more, compiled into
// a folder, and typed into for the completion list. The same bytes also go
// through the IDE's event-script view as the author's text, cut into the
// window's scripts as a save does.
#include "code_ide.h"
#include "driver.h"

#include "base/encoding.h"
#include "base/files.h"
#include "base/text.h"
#include "project/window_file.h"

#include <cstdlib>
#include <memory>

namespace {

void run(std::string_view bytes) {
    auto ide = std::make_unique<fuzz::IdeOnHeadless>();
    project::Studio& studio = ide->studio;
    const std::string path = fuzz::inScratch("代码.lua");
    base::writeScratchFile(path, bytes);
    studio.operations.openCodeFile(path, std::string(bytes));
    editing::saveCodeIdeFile(ide->ide);
    const std::optional<std::string> saved = base::readWholeFile(path);
    FUZZ_EXPECT(saved);
    // What the IDE wrote it reads back as it was, but for the one final
    // CR LF of the code that the editor leaves out of a text it is given.
    // Not when the code shown holds the mark itself: a byte pair that is no
    // character of the code page (the editor keeps its second byte) can hide
    // one in the file opened, and the format has no way to write it.
    const bool markInCode = base::splitGbkText(ide->ide.codeEditBox().getText(), "|opl|").size() > 1;
    studio.operations.openCodeFile(path, *saved);
    // A save of code holding a byte pair the code page cannot give back is
    // refused and leaves the file as it was.
    const bool savedAgain = editing::saveCodeIdeFile(ide->ide);
    if (savedAgain) {
        std::string expected = *saved;
        const std::vector<std::string> pieces = base::splitGbkText(expected, "|opl|");
        FUZZ_EXPECT(pieces.size() >= 2);
        const std::size_t mark = pieces[0].size();
        if (mark >= 2 && expected.compare(mark - 2, 2, "\r\n") == 0)
            expected.erase(mark - 2, 2);
        FUZZ_EXPECT(markInCode || base::readWholeFile(path) == expected);
    } else {
        FUZZ_EXPECT(base::readWholeFile(path) == *saved);
    }
    editing::writeCodeProjectFiles(ide->ide, fuzz::emptyScratchFolder("编译"));
    // The first characters typed at the end of the code, one by one.
    editing::CodeIdeWindow* w = ide->ide.window();
    FUZZ_EXPECT(w != nullptr);
    w->代码编辑框1.setCaret(w->代码编辑框1.length());
    ide->ui.typeText(w->代码编辑框1, bytes.substr(0, 3));

    // The event scripts: the bytes as what the author made of the text
    // shown, cut into the scripts and checked as a save of them does.
    std::vector<std::string> sections = {"", "a=1", "", ""};
    if (editing::storeIdeScriptView(std::string(bytes), sections))
        for (std::size_t k = 1; k < 4; ++k)
            project::unstorableTextProblem(sections[k], project::StoredText::script);
}

void setUp() {
    fuzz::enterScratchFolder("code_file");
    fuzz::writeSamplePackage();
}

std::vector<std::string> seeds() {
    std::vector<std::string> files = {
        "print(\"你好\")\r\nlocal t = {1, 2}\r\nfor i = 1, #t do\r\n  print(t[i])\r\nend\r\n|opl|测试包",
        "创建精灵(\"a.bmp\", 1, 2)|opl|",
        "-- 注释\r\nfunction f(x) return x * 2 end|opl|没有的包",
        editing::ideScriptView({"", "a=\"1\"", "判断(取参数()=\"按下精灵1\")\r\n则\r\n结束判断", "})"}),
    };
    for (const std::string& code : fuzz::sourceFiles({"assets/code_packages/Lua程序/initial.lua"}))
        files.push_back(base::utf8ToGbk(code) + "|opl|测试包");
    return files;
}

} // namespace

fuzz::Harness fuzz::harness() {
    return {"code_file", run, setUp,
            {"|opl|", "测试包", "|", "\r\n", "\"", "=", "--", "[[", "]]", "function", "end", "local",
             ".子程序 启动事件({", ".子程序 键盘事件({", ".子程序 时钟事件({", "})", ".子程序",
             "[r-o=o-m]", "print", "创建精灵"},
            seeds()};
}
