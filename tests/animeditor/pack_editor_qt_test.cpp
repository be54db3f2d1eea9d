// The pack editor's window on the Qt backend, offscreen: its widgets and
// captions, a frame chosen with the mouse, a file dropped on the preview,
// and the close button.
#include "animeditor/pack_editor.h"
#include "base/files.h"
#include "picture_files.h"
#include "platform/qt/qt_backend.h"

#include <QApplication>
#include <QDropEvent>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

namespace animeditor {
namespace {

TEST(PackEditorQt, ShowsTheFormInChinesePreviewsAChosenFrameAndClosesWithItsScratchFolder) {
    // QApplication keeps a reference to argc, so the count has to live as long as the backend,
    // which outlasts this test.
    static int argc = 0;
    // Never destroyed: Qt does not take kindly to an application that ends
    // among the static destructors.
    static auto* backend = new platform::qt::QtBackend(argc, nullptr);
    testpictures::ScratchFolder scratch;
    std::string run = base::systemPathFromNative(scratch.native());
    // Paths stay in the system form that base and the editor work with; base::nativePath turns
    // them back wherever Qt opens the file itself.
    std::string frame = base::joinPath(run, "a.bmp");
    ASSERT_TRUE(
        testpictures::writePicture(base::nativePath(frame), testpictures::pattern(4, 3), "bmp"));
    base::SequenceRandom random({1});
    platform::ui::Application app(*backend);
    PackEditor editor(app, run, random);
    editor.window.open();

    QWidget* window = backend->widgetOf(editor.window);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QString::fromUtf8("动画制作器"));
    // qobject_cast gives null when the widget is of another class, so the assertion both checks
    // the kind of widget and guards the calls below it.
    auto* tabs = qobject_cast<QTabWidget*>(backend->widgetOf(editor.window.选择夹1));
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->count(), 2);
    EXPECT_EQ(tabs->tabText(0), QString::fromUtf8("打包"));
    EXPECT_EQ(tabs->tabText(1), QString::fromUtf8("解包"));
    const std::pair<const platform::ui::Button*, const char*> buttons[] = {
        {&editor.window.按钮1, "加入"},
        {&editor.window.按钮3, "删除"},
        {&editor.window.按钮2, "写出"}};
    for (const auto& [button, caption] : buttons) {
        auto* pushButton = qobject_cast<QPushButton*>(backend->widgetOf(*button));
        ASSERT_NE(pushButton, nullptr) << caption;
        EXPECT_EQ(pushButton->text(), QString::fromUtf8(caption));
    }
    EXPECT_TRUE(base::folderExists(scratchFolder(editor)));

    addFrameImage(editor, frame);
    auto* list = qobject_cast<QListWidget*>(backend->widgetOf(editor.window.列表框1));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 1);
    // An item view takes its mouse events on the viewport, and visualItemRect answers in viewport
    // coordinates, so the click must go there and not to the list widget.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(0)).center());
    EXPECT_EQ(editor.window.图片框1.picture(), base::readWholeFile(frame).value_or(""));

    // The click has already put this picture in the preview. It is cleared so that the check after
    // the drop can only pass if the drop sets it again.
    editor.window.图片框1.setPicture("");
    QWidget* preview = backend->widgetOf(editor.window.图片框1);
    ASSERT_TRUE(preview->acceptDrops());
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(base::nativePath(frame)))});
    // Qt offers a drag to a widget before it drops on it, so the enter event goes first and must
    // be accepted. sendEvent returns after the handlers have run, which lets each result be
    // checked at once.
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(preview, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(preview, &drop);
    // The same file was added before, by addFrameImage, and now stands in the list twice:
    // duplicates are kept.
    EXPECT_EQ(editor.window.列表框1.items(), (std::vector<std::string>{frame, frame}));
    EXPECT_EQ(editor.window.图片框1.picture(), base::readWholeFile(frame).value_or(""));

    window->close();
    EXPECT_FALSE(editor.window.isOpen());
    EXPECT_FALSE(base::folderExists(scratchFolder(editor)));
}

} // namespace
} // namespace animeditor
