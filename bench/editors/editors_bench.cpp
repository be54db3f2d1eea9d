// The code IDE's editor on the Qt backend, offscreen, as the author uses it:
// a code file of 5,000 lines opened (text shown and coloured), one key typed
// and coloured, one Ctrl+Z, and a code package whose library list has 20,000
// entries loaded into the list. Beside each, in the same run and round by
// round in turn, the same operation on a plain QScintilla editor without
// our styling (and a plain QListWidget filled with addItems): the floor.
// Compiled as UTF-8: texts go to the studio through base::utf8ToGbk.
#include "../bench_timing.h"
#include "base/encoding.h"
#include "base/files.h"
#include "editing/code_ide.h"
#include "platform/qt/qt_backend.h"
#include "platform/thread/threads.h"

#include <QApplication>
#include <QListWidget>
#include <QTest>
#include <Qsci/qsciscintillabase.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using Sci = QsciScintillaBase;
using bench::median;
using bench::nowMs;

constexpr int rounds = 9;
constexpr int fileLines = 5000;
constexpr int libraryEntries = 20000;

// Script-like lines with Chinese names, calls, strings, numbers, comments.
std::string codeText() {
    std::string text;
    for (int i = 0; i < fileLines; ++i) {
        switch (i % 4) {
        case 0: text += "如果(数量" + std::to_string(i) + " > 10, “你好 世界”)\r\n"; break;
        case 1: text += "    创建精灵(\"图片" + std::to_string(i) + ".png\", 100, 200)\r\n"; break;
        case 2: text += "    // 说明 " + std::to_string(i) + "\r\n"; break;
        default: text += "x" + std::to_string(i) + " = x + 1.5\r\n"; break;
        }
    }
    return text;
}

void settle() {
    for (int k = 0; k < 3; ++k)
        QApplication::processEvents();
}

struct Row {
    const char* name;
    double goalMs;
    std::vector<double> ours, floor;
};

void print(const Row& row) {
    const double o = median(row.ours), f = median(row.floor);
    std::printf("%-34s ours %8.2f ms  floor %8.2f ms  ratio %6.2f  goal < %.0f ms: %s\n", row.name,
                o, f, f > 0 ? o / f : 0.0, row.goalMs, o < row.goalMs ? "met" : "MISSED");
}

} // namespace

int main() {
    static int argc = 0;
    auto* backend = new platform::qt::QtBackend(argc, nullptr);
    const std::filesystem::path scratch =
        std::filesystem::temp_directory_path() / ("quilkit-editors-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(scratch / "IDE");
    base::setRunDirectory(base::systemPathFromNative(scratch.string()));
    auto inRun = [](const char* name) { return base::joinPath(base::runDirectory(), base::utf8ToGbk(name)); };

    std::string library;
    for (int i = 0; i < libraryEntries; ++i)
        library += "函数" + std::to_string(i) + "|";
    base::writeWholeFile(inRun("IDE/大包"), base::utf8ToGbk("头|fg|main.lua|fg|a|fs|run.exe|fg|x"));
    base::writeWholeFile(inRun("IDE/大包.ini"), base::utf8ToGbk(library));
    base::writeWholeFile(inRun("IDE/大包2.ini"), base::utf8ToGbk("另" + library));
    base::writeWholeFile(inRun("IDE/小包"), base::utf8ToGbk("头|fg|main.lua|fg|a|fs|run.exe|fg|x"));
    const std::string utf8Code = codeText();
    const std::string code = base::utf8ToGbk(utf8Code);
    const std::string codeFile = code + base::utf8ToGbk("|opl|小包");

    platform::ui::Application app(*backend);
    project::StudioState state;
    project::MainWindow window(app);
    project::Studio studio{app, state, window, {}};
    platform::thread::SystemThreads workers;
    editing::CodeIde ide(studio, workers);
    editing::bindCodeIdeOperations(studio, ide);
    studio.operations.openCodeFile(inRun("a.txt"), base::utf8ToGbk("x|opl|小包"));
    settle();
    auto* sci = qobject_cast<Sci*>(backend->widgetOf(ide.window()->代码编辑框1));

    Sci plain;
    plain.resize(800, 500);
    plain.show();
    plain.SendScintilla(Sci::SCI_SETCODEPAGE, static_cast<unsigned long>(Sci::SC_CP_UTF8));
    QListWidget plainList;
    plainList.show();
    QStringList plainItems;
    for (int i = 0; i < libraryEntries; ++i)
        plainItems << QString::fromUtf8("函数") + QString::number(i);

    Row open{"open a 5,000-line code file", 100, {}, {}};
    Row key{"one key in it", 5, {}, {}};
    Row undo{"one Ctrl+Z in it", 20, {}, {}};
    Row list{"a 20,000-entry library list", 100, {}, {}};
    auto typeKey = [](QWidget* editor) {
        QTest::keyClick(editor, Qt::Key_A);
        settle();
    };
    auto pressUndo = [](QWidget* editor) {
        QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
        settle();
    };
    for (int round = 0; round < rounds; ++round) {
        double t = nowMs();
        studio.operations.openCodeFile(inRun("a.txt"), codeFile);
        settle();
        open.ours.push_back(nowMs() - t);
        t = nowMs();
        plain.SendScintilla(Sci::SCI_SETTEXT, 0UL, utf8Code.c_str());
        settle();
        open.floor.push_back(nowMs() - t);

        for (QWidget* editor : {static_cast<QWidget*>(sci), static_cast<QWidget*>(&plain)}) {
            editor->setFocus();
            static_cast<Sci*>(editor)->SendScintilla(Sci::SCI_GOTOLINE, 2500UL);
            settle();
        }
        t = nowMs();
        typeKey(sci);
        key.ours.push_back(nowMs() - t);
        t = nowMs();
        typeKey(&plain);
        key.floor.push_back(nowMs() - t);

        t = nowMs();
        pressUndo(sci);
        undo.ours.push_back(nowMs() - t);
        t = nowMs();
        pressUndo(&plain);
        undo.floor.push_back(nowMs() - t);

        // A list that fills item by item takes minutes: measured once then.
        if (!list.ours.empty() && list.ours.front() > 5000)
            continue;
        t = nowMs();
        editing::loadPackageLibraryList(ide, base::utf8ToGbk(round % 2 ? "大包" : "大包2"));
        settle();
        list.ours.push_back(nowMs() - t);
        t = nowMs();
        plainList.clear();
        plainList.addItems(plainItems);
        plainItems.front() = QString::fromUtf8(round % 2 ? "函数0" : "另函数0");
        settle();
        list.floor.push_back(nowMs() - t);
    }
    // Each side did the work it is timed for: the whole file shown in both
    // editors, the view as long as the model, the plain list full.
    bool failed = false;
    if (ide.window()->代码编辑框1.length() != static_cast<int>(sci->SendScintilla(Sci::SCI_GETLENGTH))) {
        std::printf("the view and the model differ in length\n");
        failed = true;
    }
    for (Sci* editor : {sci, &plain})
        if (editor->SendScintilla(Sci::SCI_GETLINECOUNT) < fileLines) {
            std::printf("an editor does not show the whole file\n");
            failed = true;
        }
    if (plainList.count() != plainItems.size()) {
        std::printf("the plain list is not full\n");
        failed = true;
    }
    std::printf("median of %d rounds, each side in turn\n", rounds);
    for (const Row* row : {&open, &key, &undo, &list})
        print(*row);
    ide.close();
    settle();
    std::filesystem::remove_all(scratch);
    return failed ? 1 : 0;
}
