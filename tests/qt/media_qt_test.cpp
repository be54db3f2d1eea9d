/*
 * Tests the Qt backend's socket, file drop, web browser and code editor against real Qt objects.
 * Each test acts on one side, the form's control or the Qt widget or peer, and looks for the
 * effect on the other. What Qt delivers later is awaited with waitFor, which keeps the event loop
 * turning. The backend is the one shared by the whole test program, while the form is new for each
 * test.
 */
#include "platform/qt/media_modules.h"
#include "platform/qt/qt_backend.h"
#include "sample_form.h"

#include <base/encoding.h>
#include <base/files.h>

#include <QApplication>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QMimeData>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QUrl>
#include <QWebEngineView>
#include <Qsci/qsciscintillabase.h>

#include <gtest/gtest.h>

using platform::qt::QtBackend;

QtBackend& sharedBackend(); // qt_backend_test.cpp

namespace {

// Runs the event loop until the condition holds or ten seconds pass; the
// backend's own timers and sockets move only inside the loop.
bool waitFor(const std::function<bool()>& condition) {
    QElapsedTimer clock;
    clock.start();
    while (!condition() && clock.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // Asks once more, so a condition that came true in the last round of events still counts after
    // the time is up.
    return condition();
}

// The members are built in this order and destroyed in reverse, so the form goes before the
// application and backend it refers to.
struct MediaQtTest : ::testing::Test {
    QtBackend& backend = sharedBackend();
    ui::Application app{backend};
    MediaForm form{app};
    void SetUp() override { form.open(); }
};

} // namespace

TEST_F(MediaQtTest, ClientSocketTalksToAServerOnLoopback) {
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    std::string received;
    // Appends, because TCP may deliver one write in several pieces.
    form.客户1.onDataArrived = [&](const std::string& bytes) { received += bytes; };
    form.客户1.connectTo("127.0.0.1", server.serverPort());
    // The event loop has not run since connectTo, so these bytes are kept back and have to go out
    // ahead of the greeting.
    EXPECT_TRUE(form.客户1.send("early:")) << "held while connecting";
    // Both ends have to see the connection before the server can hand over its socket.
    ASSERT_TRUE(waitFor([&] { return form.客户1.connected() && server.hasPendingConnections(); }));
    QTcpSocket* peer = server.nextPendingConnection();

    const std::string hello = base::utf8ToGbk("你好");
    EXPECT_TRUE(form.客户1.send(hello));
    // Six bytes of "early:" and four of GBK text, ten in all; the wait below goes by that count,
    // not by the number of sends.
    const std::string expected = "early:" + hello;
    ASSERT_TRUE(
        waitFor([&] { return peer->bytesAvailable() >= static_cast<qint64>(expected.size()); }));
    EXPECT_EQ(peer->readAll().toStdString(), expected) << "the text's bytes, unchanged";

    peer->write("abc");
    ASSERT_TRUE(waitFor([&] { return received.size() >= 3; }));
    EXPECT_EQ(received, "abc");
    peer->disconnectFromHost();
    EXPECT_TRUE(waitFor([&] { return !form.客户1.connected(); }));
}

TEST_F(MediaQtTest, FilesDroppedOnARegisteredControlReachTheDropTarget) {
    std::vector<std::string> dropped;
    form.拖放对象1.onFileDropped = [&](const std::string& path) { dropped.push_back(path); };
    // Registering is what makes the list's widget accept drops.
    form.拖放对象1.registerOn(form.列表框3);
    QWidget* list = backend.widgetOf(form.列表框3);
    ASSERT_TRUE(list->acceptDrops());

    QMimeData data;
    data.setUrls(
        {QUrl::fromLocalFile(QString::fromUtf8("/资源/甲.png")), QUrl::fromLocalFile("/b.wav")});
    // The events are sent straight to the widget in the order of a real drag; Qt drops only where
    // the enter was accepted.
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list, &drop);
    // One call per file, in the order of the URLs, with the path turned from Qt's text into GBK.
    EXPECT_EQ(dropped, (std::vector<std::string>{base::utf8ToGbk("/资源/甲.png"), "/b.wav"}));
}

TEST_F(MediaQtTest, WebBrowserLoadsALocalPage) {
    std::string page = "media_qt_test_page.html";
    ASSERT_TRUE(base::writeWholeFile(page, "<html><body><p id=x>ok</p></body></html>"));
    // The browser is made inside the control's widget when the first page comes.
    form.超文本浏览框1.navigate(page);
    auto* view = backend.widgetOf(form.超文本浏览框1)->findChild<QWebEngineView*>();
    ASSERT_NE(view, nullptr);
    bool loaded = false;
    // Connecting after navigate is early enough, since the page finishes loading only when the
    // event loop runs. A failed load leaves the flag false, and the wait then times out.
    QObject::connect(view, &QWebEngineView::loadFinished, [&](bool ok) { loaded = ok; });
    EXPECT_TRUE(waitFor([&] { return loaded; }));
    EXPECT_TRUE(view->url().isLocalFile());
    base::deleteFile(page);
}

// The modules load one after another in one program, each with its own entry.
TEST(MediaModules, EachModuleLoadsBesideTheOthers) {
    // Makes sure the Qt application exists before the modules are loaded.
    sharedBackend();
    EXPECT_NE(platform::qt::codeModule(), nullptr);
    EXPECT_NE(platform::qt::mediaModule(), nullptr);
    EXPECT_NE(platform::qt::webModule(), nullptr);
}

// Positions and lengths in the model count UTF-8 bytes, as Scintilla's do. The text starts with 12
// bytes: six for 如果, three for (a), two for the line end and one for b.
TEST_F(MediaQtTest, CodeEditorShowsTheModelAndTheUsersEditsComeBackAsUtf8) {
    ui::CodeStyleEdit& code = form.代码编辑框1;
    auto* editor = qobject_cast<QsciScintillaBase*>(backend.widgetOf(code));
    ASSERT_NE(editor, nullptr);
    code.defineStyle(5, {"", 10, 0xFF0000, ui::kDefaultColour, false});
    code.setContent("如果(a)\r\nb");
    code.startStyling(0);
    code.setStyling(6, 5); // "如果" is six bytes
    auto styleAt = [&](int p) {
        return static_cast<int>(editor->SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, p));
    };
    EXPECT_EQ(editor->SendScintilla(QsciScintillaBase::SCI_GETLENGTH), code.length());
    // Byte 3 begins the second character and is inside the styled six; byte 6 is the bracket, the
    // first one left at style 0.
    EXPECT_EQ(styleAt(3), 5);
    EXPECT_EQ(styleAt(6), 0);
    // The colour arrives as the same number, with no swap of its red and blue bytes.
    EXPECT_EQ(editor->SendScintilla(QsciScintillaBase::SCI_STYLEGETFORE, 5), 0xFF0000);

    // The handler restyles the whole text on every change, as an editor of
    // code does; the user's edit reaches it once the editor is done.
    int changes = 0;
    // Styling must not itself raise a content change, or this handler would call itself without
    // end.
    code.onContentChanged = [&] {
        ++changes;
        code.startStyling(0);
        code.setStyling(code.length(), 7);
    };
    editor->setFocus();
    // Puts the caret at the end so that both edits are appended.
    editor->SendScintilla(QsciScintillaBase::SCI_GOTOPOS, code.length());
    QInputMethodEvent chinese;
    chinese.setCommitString(QString::fromUtf8("中"));
    QApplication::sendEvent(editor, &chinese);
    QTest::keyClicks(editor, "x");
    // The input method's text and the typed x are two changes, and neither is certain to be
    // reported before the loop runs.
    ASSERT_TRUE(waitFor([&] { return changes >= 2; }));
    EXPECT_EQ(code.content(), "如果(a)\r\nb中x");
    // 中 adds three bytes and x one, so the length is 16 and the x is at 15.
    EXPECT_EQ(styleAt(code.length() - 1), 7) << "styling from the handler reaches the editor";
    EXPECT_EQ(code.caret(), code.length());
}
