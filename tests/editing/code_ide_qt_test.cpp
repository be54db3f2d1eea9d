// The code IDE on the Qt backend, offscreen, with its completion on real
// worker threads: a Chinese character committed through an input method
// and a typed letter offer the entry, a click on it puts the call in place of
// both. Compiled as UTF-8: its texts go to the studio through
// base::utf8ToGbk.
#include "editing/code_ide.h"

#include "base/encoding.h"
#include "base/files.h"
#include "platform/qt/qt_backend.h"
#include "qt/qt_wait.h"
#include "platform/thread/threads.h"
#include "project/scratch_run_directory.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QListWidget>
#include <QTest>
#include <Qsci/qsciscintillabase.h>

#include <gtest/gtest.h>

namespace {

using Sci = QsciScintillaBase;

std::string gbk(const char* utf8) {
    return base::utf8ToGbk(utf8);
}

using CodeIdeQt = ScratchRunDirectory;

TEST_F(CodeIdeQt, AnInputMethodCharacterAndALetterAreReplacedWholeByTheChosenCall) {
    static int argc = 0;
    static auto* backend = new platform::qt::QtBackend(argc, nullptr);
    platform::ui::Application app(*backend);
    project::StudioState state;
    project::MainWindow window(app);
    project::Studio studio{app, state, window, {}};
    platform::thread::SystemThreads workers;
    editing::CodeIde ide(studio, workers);
    editing::bindCodeIdeOperations(studio, ide);

    base::createFolder(inRun("IDE"));
    write(inRun(gbk("IDE/包")), gbk("头|fg|main.lua|fg|a|fs|run.exe|fg|x = "));
    write(inRun(gbk("IDE/包.ini")), gbk("cos|创建精灵|创作"));
    ASSERT_TRUE(studio.operations.startCodeProject(inRun(gbk("IDE/包")), inRun("p.txt")));
    editing::CodeIdeWindow& w = *ide.window();
    auto* sci = qobject_cast<Sci*>(backend->widgetOf(w.代码编辑框1));
    auto* list = qobject_cast<QListWidget*>(backend->widgetOf(w.列表框2));
    ASSERT_NE(sci, nullptr);
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isHidden());

    sci->setFocus();
    sci->SendScintilla(Sci::SCI_DOCUMENTEND);
    QTest::mouseMove(sci->viewport(), {120, 20});
    QInputMethodEvent input;
    input.setCommitString(QString::fromUtf8("创"));
    QApplication::sendEvent(sci, &input);
    QTest::keyClick(sci, Qt::Key_J);
    ASSERT_TRUE(waitFor([&] { return list->isVisible() && list->count() == 1; }))
        << list->count();
    EXPECT_EQ(list->item(0)->text(), QString::fromUtf8("创建精灵"));

    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(0)).center());
    ASSERT_TRUE(waitFor([&] { return w.代码编辑框1.content() == "x = 创建精灵()"; }))
        << w.代码编辑框1.content();
    EXPECT_EQ(sci->SendScintilla(Sci::SCI_GETLENGTH), w.代码编辑框1.length());
    EXPECT_TRUE(sci->hasFocus()) << "typing goes on in the editor";
    ide.close();
}

} // namespace
