// The studio's editors on the Qt backend, offscreen, under real mouse and
// key events: the event-script editor, the code IDE's closing, saving and
// running in event-script mode, its bottom edge and its editor's margin.
// Compiled as UTF-8: its texts go to the studio through base::utf8ToGbk.
#include "editing/code_ide.h"
#include "editing/module_editor_window.h"
#include "editing/module_file.h"
#include "editing/script_editor_window.h"

#include "base/encoding.h"
#include "base/files.h"
#include "platform/qt/qt_backend.h"
#include "platform/thread/threads.h"
#include "project/scratch_run_directory.h"
#include "qt/qt_wait.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QInputDialog>
#include <QInputMethodEvent>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <Qsci/qsciscintillabase.h>

#include <gtest/gtest.h>

#include <functional>

namespace {

namespace ui = platform::ui;
using Sci = QsciScintillaBase;

// The texts below are UTF-8 in the source, while the studio's state and files hold GBK.
std::string gbk(const char* utf8) {
    return base::utf8ToGbk(utf8);
}

platform::qt::QtBackend& backend() {
    // Static because a QApplication keeps a reference to argc for as long as it lives.
    static int argc = 0;
    // Never destroyed: Qt does not take kindly to an application that ends
    // among the static destructors.
    static auto* b = new platform::qt::QtBackend(argc, nullptr);
    return *b;
}

// Runs an editor against a complete studio. The members are built in the order declared and
// destroyed in reverse, so the IDE goes before the workers and the studio it was given, and the
// application outlasts the windows.
class EditorsQt : public ScratchRunDirectory {
  protected:
    void SetUp() override {
        ScratchRunDirectory::SetUp();
        state.windowSections = {gbk("记录"), gbk("启动"), gbk("事件"), gbk("时钟")};
        editing::bindCodeIdeOperations(studio, ide);
        editing::bindScriptEditorOpeners(studio);
    }
    void TearDown() override {
        // Closed while the run directory still exists; the events still waiting are then delivered
        // before the members they may refer to are destroyed.
        ide.close();
        QApplication::processEvents();
        ScratchRunDirectory::TearDown();
    }
    // Runs `script` once the modal window titled `title` is open.
    void whenOpen(const std::string& title, std::function<void(ui::Window&)> script, int delay = 0) {
        // The call that opens a modal window returns only when that window is closed, so what is
        // to happen inside must be scheduled beforehand. The timer fires within the modal event
        // loop.
        QTimer::singleShot(delay, [this, title, script] {
            for (ui::Window* w : app.openWindows())
                if (w->text() == title && w->isOpen() && backend().widgetOf(*w) != nullptr &&
                    backend().widgetOf(*w)->isVisible()) {
                    script(*w);
                    return;
                }
            // Not open or not yet visible: look again in 10 ms. A script therefore runs once, on
            // the first look that finds its window shown.
            whenOpen(title, script, 10);
        });
    }
    // Delivers text the way an input method does, as one commit, which also carries characters
    // that no key event stands for.
    void typeInto(QWidget* widget, const char* utf8) {
        QInputMethodEvent input;
        input.setCommitString(QString::fromUtf8(utf8));
        QApplication::sendEvent(widget, &input);
        QApplication::processEvents();
    }

    ui::Application app{backend()};
    project::StudioState state;
    project::MainWindow window{app};
    project::Studio studio{app, state, window, {}};
    platform::thread::SystemThreads workers;
    editing::CodeIde ide{studio, workers};
};

// The rectangle is in the coordinates of the tree's viewport, so the click has to be sent to the
// viewport and not to the tree.
QPoint centreOf(QTreeWidget* tree, int item) {
    return tree->visualItemRect(tree->topLevelItem(item)).center();
}

// Answers the next message boxes with the buttons given, in turn, and
// keeps their texts.
void answerBoxes(std::vector<QMessageBox::StandardButton> buttons,
                 std::shared_ptr<std::vector<std::string>> texts) {
    if (buttons.empty())
        return;
    const QMessageBox::StandardButton first = buttons.front();
    buttons.erase(buttons.begin());
    whenModalShows<QMessageBox>([first, buttons, texts](QMessageBox* box) {
        // Qt hands the text out as UTF-8, so the tests compare these texts with plain literals and
        // not with gbk().
        texts->push_back(box->text().toStdString());
        // Armed before the click: the click closes this box, and the next one may open right
        // after. The shared pointer keeps the texts alive for as long as a callback is waiting.
        answerBoxes(buttons, texts);
        QTest::mouseClick(box->button(first), Qt::LeftButton);
    });
}

Sci* editorOf(editing::CodeIdeWindow& w) {
    return qobject_cast<Sci*>(backend().widgetOf(w.代码编辑框1));
}

void clickLabel(const ui::Control& label) {
    QWidget* widget = backend().widgetOf(label);
    // A failed ASSERT here leaves only this helper; the calling test goes on.
    ASSERT_NE(widget, nullptr) << label.name();
    QTest::mouseClick(widget, Qt::LeftButton, {}, {3, 3});
    QApplication::processEvents();
}

// Replaces the editor's whole text as the author would: select all, type.
void retype(Sci* sci, const char* utf8) {
    sci->setFocus();
    // With everything selected, the committed text takes the place of the old one.
    sci->SendScintilla(Sci::SCI_SELECTALL);
    QInputMethodEvent input;
    input.setCommitString(QString::fromUtf8(utf8));
    QApplication::sendEvent(sci, &input);
    QApplication::processEvents();
}

TEST_F(EditorsQt, APressAfterTheEventListChoosesTheSectionAndTypingGoesThere) {
    whenOpen(gbk("脚本"), [this](ui::Window& window) {
        auto& e = static_cast<editing::ScriptEditorWindow&>(window);
        QWidget* box = backend().widgetOf(e.编辑框1);
        auto* sections = qobject_cast<QTreeWidget*>(backend().widgetOf(e.列表框1));
        ASSERT_NE(sections, nullptr);
        // In a scroll area the mouse events belong to the inner viewport, which Qt gives this
        // object name. An edit box without one takes the press itself.
        QWidget* boxView = box->findChild<QWidget*>("qt_scrollarea_viewport");
        QWidget* target = boxView != nullptr ? boxView : box;
        // A press in the box shows the event list and places the caret.
        QTest::mouseClick(target, Qt::LeftButton, {}, {30, 8});
        QApplication::processEvents();
        EXPECT_TRUE(e.组合框2.visible());
        // The next press is on 时钟处理: the section is chosen.
        QTest::mouseClick(sections->viewport(), Qt::LeftButton, {}, centreOf(sections, 3));
        QApplication::processEvents();
        EXPECT_FALSE(e.组合框2.visible()) << "the press closed the event list";
        EXPECT_EQ(e.列表框1.currentItem(), 3);
        EXPECT_EQ(e.编辑框1.text(), gbk("时钟"));
        // Three lines typed into it all arrive there.
        QTest::mouseClick(target, Qt::LeftButton, {}, {60, 8});
        QApplication::processEvents();
        for (const char* line : {"\n一", "\n二", "\n三"})
            typeInto(box, line);
        QTest::keyClick(box, Qt::Key_End, Qt::ControlModifier);
        QApplication::processEvents();
        e.close();
    });
    // Returns once the script above has closed the window, so the sections read below are the
    // final ones.
    editing::openScriptEditorWindow(studio);
    const std::string timer = state.windowSections[4 - 1];
    EXPECT_NE(timer.find(gbk("一")), std::string::npos) << timer;
    EXPECT_NE(timer.find(gbk("二")), std::string::npos) << timer;
    EXPECT_NE(timer.find(gbk("三")), std::string::npos) << timer;
    // The event script keeps its text, so none of the typed lines went to a neighbouring section.
    EXPECT_EQ(state.windowSections[2], gbk("事件"));
}

TEST_F(EditorsQt, TypingWhileThePressedEventListIsUpGoesIntoTheBox) {
    whenOpen(gbk("脚本"), [this](ui::Window& window) {
        auto& e = static_cast<editing::ScriptEditorWindow&>(window);
        QWidget* box = backend().widgetOf(e.编辑框1);
        QWidget* boxView = box->findChild<QWidget*>("qt_scrollarea_viewport");
        auto* events = qobject_cast<QTreeWidget*>(backend().widgetOf(e.组合框2));
        ASSERT_NE(events, nullptr);
        QTest::mouseClick(boxView != nullptr ? boxView : box, Qt::LeftButton, {}, {30, 8});
        QApplication::processEvents();
        ASSERT_TRUE(events->isVisible());
        // A press on the list where no entry is: it stays up.
        QTest::mouseClick(events->viewport(), Qt::LeftButton, {}, {20, 100});
        QApplication::processEvents();
        // Sent to whatever has the focus after the press, as real typing would be. If the list had
        // taken the focus and kept the keys, the box would not receive abc.
        QTest::keyClicks(QApplication::focusWidget(), "abc");
        QApplication::processEvents();
        EXPECT_NE(e.编辑框1.text().find("abc"), std::string::npos) << e.编辑框1.text();
        e.close();
    });
    editing::openScriptEditorWindow(studio);
    EXPECT_NE(state.windowSections[1].find("abc"), std::string::npos) << "the start-up script";
}

TEST_F(EditorsQt, ARefusedSaveInTheCloseQuestionKeepsTheIdeAndItsText) {
    editing::openEventScriptsInCodeIde(ide);
    editing::CodeIdeWindow& w = *ide.window();
    // A broken block header: the save is refused, the IDE stays.
    retype(editorOf(w), "坏了的脚本");
    auto texts = std::make_shared<std::vector<std::string>>();
    // Yes asks for the save, Ok dismisses the message that refuses it. Both answers are armed
    // before the click, since the boxes are modal.
    answerBoxes({QMessageBox::Yes, QMessageBox::Ok}, texts);
    clickLabel(w.标签3);
    ASSERT_TRUE(waitFor([&] { return texts->size() == 2; }));
    EXPECT_EQ(texts->at(0), "当前项目已改变是否保存");
    EXPECT_NE(texts->at(1).find("脚本没有保存"), std::string::npos) << texts->at(1);
    ASSERT_TRUE(ide.isOpen());
    EXPECT_EQ(w.代码编辑框1.content(), "坏了的脚本");
    EXPECT_EQ(state.windowSections[1], gbk("启动"));
}

TEST_F(EditorsQt, CodeWithCharactersGbkCannotHoldIsNotSavedAndStaysInTheIde) {
    base::createFolder(inRun("IDE"));
    write(inRun(gbk("IDE/包")), gbk("头|fg|main.lua|fg|a|fs|run.exe|fg|x"));
    // The same text goes to disk and to the IDE, so the check at the end can tell whether the
    // refused save touched the file.
    write(inRun("a.txt"), gbk("旧|opl|包"));
    studio.operations.openCodeFile(inRun("a.txt"), gbk("旧|opl|包"));
    editing::CodeIdeWindow& w = *ide.window();
    // GBK has no code for 한, though the editor, which works in UTF-8, can hold it. Saving would
    // have to drop or replace the character, so it is refused as a whole.
    retype(editorOf(w), "print(\"한\")");
    auto texts = std::make_shared<std::vector<std::string>>();
    answerBoxes({QMessageBox::Yes, QMessageBox::Ok}, texts);
    clickLabel(w.标签3);
    ASSERT_TRUE(waitFor([&] { return texts->size() == 2; }))
        << texts->size() << " " << ide.isOpen() << " " << read(inRun("a.txt")) << " "
        << (ide.isOpen() ? w.代码编辑框1.content() : std::string());
    EXPECT_NE(texts->at(1).find("无法保存的字符"), std::string::npos) << texts->at(1);
    EXPECT_TRUE(ide.isOpen());
    EXPECT_EQ(w.代码编辑框1.content(), "print(\"한\")") << "colouring keeps the character";
    EXPECT_EQ(read(inRun("a.txt")), gbk("旧|opl|包"));
}

TEST_F(EditorsQt, YesThenCancelInTheSaveDialogKeepsTheIdeAndItsText) {
    base::createFolder(inRun("IDE"));
    write(inRun(gbk("IDE/包")), gbk("头|fg|main.lua|fg|a|fs|run.exe|fg|x"));
    studio.operations.openCodeFile(inRun("a.txt"), gbk("旧代码|opl|包"));
    editing::CodeIdeWindow& w = *ide.window();
    state.codeFilePath.clear(); // a text with no file yet
    retype(editorOf(w), "新代码");
    auto texts = std::make_shared<std::vector<std::string>>();
    // A single answer: the file dialog comes next, and cancelling it has to count as a save that
    // did not happen, so the window stays.
    answerBoxes({QMessageBox::Yes}, texts);
    bool dialogShown = false;
    whenModalShows<QFileDialog>([&](QFileDialog* dialog) {
        dialogShown = true;
        dialog->reject();
    });
    clickLabel(w.标签3);
    ASSERT_TRUE(waitFor([&] { return dialogShown; }));
    QApplication::processEvents();
    ASSERT_TRUE(ide.isOpen());
    EXPECT_EQ(w.代码编辑框1.content(), "新代码");
}

TEST_F(EditorsQt, TheScriptsOfOneWindowAreNeverSavedIntoAnother) {
    state.projectFilePath = inRun(gbk("游戏.gm"));
    editing::openEventScriptsInCodeIde(ide);
    editing::CodeIdeWindow& w = *ide.window();
    // Leaves the old text to be replaced by the commit that follows.
    retype(editorOf(w), "");
    // Three complete blocks, so the text could be cut without trouble. What is left to refuse the
    // save is that the designer has moved to another window.
    typeInto(editorOf(w), ".子程序 启动事件({\r\n主窗口的\r\n})\r\n.子程序 键盘事件({\r\n\r\n})"
                          "\r\n.子程序 时钟事件({\r\n\r\n})");
    // The designer now edits another window, with scripts of its own.
    state.currentSubWindowPath = inRun(gbk("窗口2"));
    state.windowSections = {gbk("记录"), gbk("二启动"), gbk("二事件"), gbk("二时钟")};
    auto texts = std::make_shared<std::vector<std::string>>();
    answerBoxes({QMessageBox::Ok}, texts);
    clickLabel(w.标签76);
    ASSERT_TRUE(waitFor([&] { return texts->size() == 1; }));
    // Had the scripts been stored, 二启动 would now read 主窗口的.
    EXPECT_EQ(state.windowSections,
              (std::vector<std::string>{gbk("记录"), gbk("二启动"), gbk("二事件"), gbk("二时钟")}));
    EXPECT_TRUE(ide.isOpen());
}

TEST_F(EditorsQt, RunInEventScriptModeStoresTheScriptsAndStartsTheStudiosDebugRun) {
    std::vector<std::string> scriptsAtRun;
    // Takes the place of the studio's debug run and notes the start-up script at the moment of the
    // call. That shows the order: the scripts must be stored before the run begins.
    studio.operations.debugRunProject = [&] { scriptsAtRun.push_back(state.windowSections[1]); };
    editing::openEventScriptsInCodeIde(ide);
    editing::CodeIdeWindow& w = *ide.window();
    Sci* sci = editorOf(w);
    sci->setFocus();
    sci->SendScintilla(Sci::SCI_GOTOPOS,
                       static_cast<unsigned long>(w.代码编辑框1.lineEnd(1)));
    typeInto(sci, "1");
    std::string shown;
    // Accepts a box should one appear, so that an unexpected one fails the check below and does
    // not block the test.
    QTimer* anyBox = whenModalShows<QMessageBox>([&](QMessageBox* box) {
        shown = box->text().toStdString();
        box->accept();
    });
    clickLabel(w.标签73);
    // Gives a late box time to show. The watcher is then deleted, because it refers to a local
    // variable of this test.
    QTest::qWait(50);
    delete anyBox;
    EXPECT_EQ(shown, "") << "no box: neither a failure nor the code project's run";
    EXPECT_EQ(scriptsAtRun, std::vector<std::string>{gbk("启动1")});
}

TEST_F(EditorsQt, TheBottomEdgeThePointerFindsResizes) {
    editing::CodeIdeWindow& w = ide.load();
    QWidget* top = backend().widgetOf(w);
    ASSERT_TRUE(waitFor([&] { return top->isVisible(); }));
    // Asks Qt which widget lies at the middle of the window's last pixel row. A wider control on
    // top of the edge strip would be found here and would make the edge impossible to grab.
    QWidget* edge = top->childAt(w.width() / 2, w.height() - 1);
    EXPECT_EQ(edge, backend().widgetOf(w.图片框27));
    ASSERT_NE(edge, nullptr);
    QTest::mousePress(edge, Qt::LeftButton, {}, {5, 0});
    QApplication::processEvents();
    // The resizing timer runs only while the button is held: period 1 after the press, 0 after the
    // release.
    EXPECT_EQ(w.时钟4.period(), 1);
    QTest::mouseRelease(edge, Qt::LeftButton, {}, {5, 0});
    QApplication::processEvents();
    EXPECT_EQ(w.时钟4.period(), 0);
}

TEST_F(EditorsQt, APastedLineIsColouredTheMarginFitsTheLinesAndANewFileClosesTheCompletion) {
    base::createFolder(inRun("IDE"));
    write(inRun(gbk("IDE/包")), gbk("头|fg|main.lua|fg|a|fs|run.exe|fg|x"));
    write(inRun(gbk("IDE/包.ini")), gbk("cos|创建精灵"));
    studio.operations.openCodeFile(inRun("a.txt"), gbk("abcde\r\nxyz|opl|包"));
    editing::CodeIdeWindow& w = *ide.window();
    Sci* sci = editorOf(w);
    sci->setFocus();
    // A line as long as the one it lands on.
    QApplication::clipboard()->setText("x = 1\r\n");
    // The pasted line and abcde with its line end are both 7 bytes long, so a comparison of line
    // lengths alone would not notice that the first line has changed.
    sci->SendScintilla(Sci::SCI_GOTOPOS, 0UL);
    QTest::keyClick(sci, Qt::Key_V, Qt::ControlModifier);
    ASSERT_TRUE(waitFor([&] { return w.代码编辑框1.lineText(0) == "x = 1\r\n"; }))
        << w.代码编辑框1.content();
    // Position 2 in "x = 1" is the equals sign. The style is read through the studio's control and
    // then from Scintilla itself, so the two have to agree.
    ASSERT_TRUE(waitFor([&] { return w.代码编辑框1.styleAt(2) == editing::delimiterStyle; }));
    EXPECT_EQ(sci->SendScintilla(Sci::SCI_GETSTYLEAT, 2UL), editing::delimiterStyle);

    // The completion list is up...
    auto* list = qobject_cast<QListWidget*>(backend().widgetOf(w.列表框2));
    // (a press in the editor starts the letters again)
    QTest::mouseClick(sci->viewport(), Qt::LeftButton, {}, {120, 20});
    QTest::keyClick(sci, Qt::Key_C);
    ASSERT_TRUE(waitFor([&] { return list->isVisible(); }))
        << w.列表框2.visible() << " " << w.列表框2.itemCount() << " " << state.typedPrefix.size()
        << " " << w.列表框1.itemCount() << " " << w.代码编辑框1.content();
    // ...and goes with the file when another one is opened, of 1,000 lines
    // whose numbers all fit the margin.
    std::string lines;
    for (int i = 0; i < 1000; ++i)
        lines += "a\r\n";
    studio.operations.openCodeFile(inRun("b.txt"), gbk((lines + "|opl|包").c_str()));
    QApplication::processEvents();
    EXPECT_FALSE(list->isVisible());
    // Measured in the style the line numbers are drawn in, so the width needed follows the font in
    // use. Four digits are enough for a thousand lines.
    const long needed = sci->SendScintilla(Sci::SCI_TEXTWIDTH,
                                           static_cast<unsigned long>(Sci::STYLE_LINENUMBER), "1001");
    EXPECT_GE(sci->SendScintilla(Sci::SCI_GETMARGINWIDTHN, 1UL), needed);
}

TEST_F(EditorsQt, AModuleNameGbkCannotHoldIsRefusedWithAMessage) {
    base::createFolder(editing::moduleFolder());
    auto texts = std::make_shared<std::vector<std::string>>();
    whenOpen(gbk("模块编辑器"), [&](ui::Window& window) {
        auto& e = static_cast<editing::ModuleEditorWindow&>(window);
        whenModalShows<QInputDialog>([&](QInputDialog* dialog) {
            // Armed inside the input dialog's callback and before accept, since the refusal comes
            // as soon as the name has been entered.
            answerBoxes({QMessageBox::Ok}, texts);
            dialog->setTextValue(QString::fromUtf8("한模块"));
            dialog->accept();
        });
        // The click opens the input dialog and comes back after it is done, so the list can be
        // checked straight away.
        QTest::mouseClick(backend().widgetOf(e.按钮1), Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_EQ(e.列表框1.itemCount(), 0);
        e.close();
    });
    editing::openModuleEditorWindow(studio);
    ASSERT_EQ(texts->size(), 1u);
    EXPECT_NE(texts->front().find("无法保存的字符"), std::string::npos) << texts->front();
    // Neither the list nor the folder may hold the module, not even under a name with the
    // character replaced.
    EXPECT_TRUE(editing::moduleEntriesOfFolder(editing::moduleFolder()).empty());
}

TEST_F(EditorsQt, TheModuleEditorsCloseBoxKeepsItOpenWhenTheSaveFailsOrIsCancelled) {
    base::createFolder(editing::moduleFolder());
    write(editing::moduleFilePath(gbk("闪烁")), "x");
    auto texts = std::make_shared<std::vector<std::string>>();
    whenOpen(gbk("模块编辑器"), [&](ui::Window& window) {
        auto& e = static_cast<editing::ModuleEditorWindow&>(window);
        auto* modules = qobject_cast<QListWidget*>(backend().widgetOf(e.列表框1));
        ASSERT_NE(modules, nullptr);
        QTest::mouseClick(modules->viewport(), Qt::LeftButton, {},
                          modules->visualItemRect(modules->item(0)).center());
        QApplication::processEvents();
        ASSERT_EQ(e.编辑框1.text(), "x");
        QWidget* code = backend().widgetOf(e.编辑框1);
        code->setFocus();
        QTest::keyClick(code, Qt::Key_End, Qt::ControlModifier);
        typeInto(code, "改");
        // The close box, Cancel: it stays with the edit.
        answerBoxes({QMessageBox::Cancel}, texts);
        // Closes the Qt widget and not the studio's window object, which takes the same way as the
        // close box and so raises the question.
        backend().widgetOf(e)->close();
        QApplication::processEvents();
        EXPECT_TRUE(e.isOpen());
        // Yes, and the save fails (a folder where the file was): it stays.
        std::filesystem::remove(native_ / u8"模块" / u8"闪烁");
        // A folder under the module's own name makes writing that file impossible, so the save
        // fails for real.
        std::filesystem::create_directory(native_ / u8"模块" / u8"闪烁");
        answerBoxes({QMessageBox::Yes, QMessageBox::Ok}, texts);
        backend().widgetOf(e)->close();
        QApplication::processEvents();
        EXPECT_TRUE(e.isOpen());
        // The failed save keeps the edit: x from the file and 改 typed behind it.
        EXPECT_EQ(e.编辑框1.text(), gbk("x改"));
        // No lets the window close, which ends the modal call that the test is waiting in.
        answerBoxes({QMessageBox::No}, texts);
        backend().widgetOf(e)->close();
    });
    editing::openModuleEditorWindow(studio);
    // One question for Cancel, a question and a failure message for Yes, and one question for No
    // make four.
    EXPECT_EQ(texts->size(), 4u);
}

} // namespace
