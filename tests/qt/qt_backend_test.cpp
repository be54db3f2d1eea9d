/*
 * Checks the Qt backend in both directions on a freshly opened sample form: a change to a model
 * control must show in its Qt widget, and input sent to the widget must come back as model state
 * and events. Model texts are GBK while Qt's are Unicode, so expected values are converted on one
 * side or the other. The fixture's tests share a single backend, made on first use and also used
 * by the item view tests, and main ends the process without destroying it. Tests that open a modal
 * window start a timer beforehand, because the opening call returns only after the window has
 * closed.
 */
#include "platform/qt/keys.h"
#include "platform/qt/qt_backend.h"
#include "sample_form.h"

#include <base/encoding.h>

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QImage>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

using platform::qt::QtBackend;

// One application for the whole run, never destroyed: Qt does not take
// kindly to an application that ends among the static destructors, so the
// run ends without them (see main).
QtBackend& sharedBackend() {
    // Static because QApplication keeps a reference to argc, which must stay valid for as long as
    // the application exists.
    static int argc = 0;
    // Made on the first call, when the first fixture is constructed, and thus after main has
    // handed the command line to GoogleTest.
    static QtBackend* backend = new QtBackend(argc, nullptr);
    return *backend;
}

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    int result = RUN_ALL_TESTS();
    // _Exit does not flush the C streams, so buffered test output would be lost without this.
    std::fflush(nullptr);
    // Skips the static destructors but still passes on the test result as the exit code.
    std::_Exit(result);
}

namespace {

std::string gbk(const char* utf8) {
    return base::utf8ToGbk(utf8);
}

// Each test starts with its own form, opened in SetUp, so changes made to controls do not carry
// over to the next test. The backend is only referenced here and outlives them all.
struct QtBackendTest : ::testing::Test {
    QtBackend& backend = sharedBackend();
    ui::Application app{backend};
    SampleForm form{app};

    void SetUp() override { form.open(); }
    template <class W> W* widget(const ui::Control& c) {
        return qobject_cast<W*>(backend.widgetOf(c));
    }
};

} // namespace

TEST_F(QtBackendTest, EveryControlIsAWidgetAtItsRectangleWithItsTextInUtf8) {
    QWidget* window = backend.widgetOf(form);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), QString::fromUtf8("示例窗口：控件一览"));
    // The form's size counts the window frame, hence frameGeometry here; the next check compares
    // the widget's own size, which excludes the frame, with the client size.
    EXPECT_EQ(window->frameGeometry().size(), QSize(640, 420)) << "the outer size";
    EXPECT_EQ(window->size(), (QSize(form.clientSize().width, form.clientSize().height)));

    ASSERT_NE(widget<QLabel>(form.标签1), nullptr);
    EXPECT_EQ(widget<QLabel>(form.标签1)->text(), QString::fromUtf8("标签：你好"));
    EXPECT_EQ(widget<QLabel>(form.标签1)->geometry(), QRect(10, 10, 120, 24));
    EXPECT_EQ(widget<QPushButton>(form.按钮1)->text(), QString::fromUtf8("确定按钮"));
    EXPECT_NE(widget<QLineEdit>(form.编辑框1), nullptr);
    EXPECT_EQ(widget<QPlainTextEdit>(form.编辑框2)->toPlainText(),
              QString::fromUtf8("第一行\n第二行"));
    EXPECT_NE(widget<QCheckBox>(form.选择框1), nullptr);
    EXPECT_EQ(widget<QListWidget>(form.列表框5)->count(), 3);
    EXPECT_EQ(widget<QComboBox>(form.组合框1)->currentText(), QString::fromUtf8("组合框"));
    auto* tree = widget<QTreeWidget>(form.树型框1);
    ASSERT_NE(tree, nullptr);
    ASSERT_EQ(tree->topLevelItemCount(), 2);
    EXPECT_TRUE(tree->topLevelItem(0)->isExpanded());
    EXPECT_EQ(tree->topLevelItem(0)->child(0)->text(0), QString::fromUtf8("工程一"));
    EXPECT_EQ(widget<QTabWidget>(form.选择夹1)->count(), 2);
    EXPECT_GT(widget<QComboBox>(form.字体框1)->count(), 0) << "the installed fonts";
    EXPECT_NE(backend.widgetOf(form.图片框4), nullptr);
    // A timer has nothing to show, so null is the expected answer here and not a failed lookup.
    EXPECT_EQ(backend.widgetOf(form.时钟1), nullptr);

    // Children sit in their containers, at the rectangle the form gives.
    QWidget* inShape = backend.widgetOf(form.标签2);
    // geometry() is relative to the parent widget, so the rectangle below means something only
    // once the parent is known to be the shape box.
    EXPECT_EQ(inShape->parentWidget(), backend.widgetOf(form.外形框1));
    EXPECT_EQ(inShape->geometry(), QRect(10, 10, 110, 24));
}

// A page child's rectangle counts from the tab control's top-left, tab bar included, as in
// the model's rectInWindow; it shows only while its page is the current one.
TEST_F(QtBackendTest, TabPageChildrenSitAtTheirRectangleInTheTabControlAndFollowThePage) {
    auto* tabs = widget<QTabWidget>(form.选择夹1);
    QWidget* onPage = backend.widgetOf(form.标签3);
    ASSERT_NE(tabs, nullptr);
    ASSERT_NE(onPage, nullptr);
    // Qt places a page below the tab bar, so the label's own pos() would be counted from the page.
    // Mapping to the tab control gives the coordinates the form uses.
    EXPECT_EQ(onPage->mapTo(tabs, QPoint(0, 0)), QPoint(10, 10));
    EXPECT_EQ(onPage->size(), QSize(200, 24));
    const ui::Rect inWindow = form.标签3.rectInWindow();
    EXPECT_EQ(onPage->mapTo(backend.widgetOf(form), QPoint(0, 0)),
              QPoint(inWindow.left, inWindow.top));

    // isVisibleTo asks whether the label would show if the tab control did, so the result depends
    // on the page alone and not on the window's state.
    EXPECT_FALSE(onPage->isVisibleTo(tabs)) << "page 0 is current";
    form.选择夹1.setCurrentPage(1);
    EXPECT_TRUE(onPage->isVisibleTo(tabs));
    // Moving the label later must apply the same tab bar offset as its first placement did.
    form.标签3.setRect({20, 30, 100, 20});
    EXPECT_EQ(onPage->mapTo(tabs, QPoint(0, 0)), QPoint(20, 30));
    // Goes through the widget instead of the model, so the model has to learn of the new page from
    // Qt.
    tabs->setCurrentIndex(0); // the user's choice
    EXPECT_EQ(form.选择夹1.currentPage(), 0);
    EXPECT_FALSE(onPage->isVisibleTo(tabs));
    // Showing the label in the model must not override the page: it stays hidden until page 1 is
    // current again.
    form.标签3.setVisible(true);
    EXPECT_FALSE(onPage->isVisibleTo(tabs)) << "visible, but not on the current page";
}

// The picture is the client area, as in the headless backend.
TEST_F(QtBackendTest, WindowPictureIsTheClientArea) {
    QImage picture = QImage::fromData(QByteArray::fromStdString(backend.windowPicture(form)));
    EXPECT_EQ(picture.size(), QSize(form.clientSize().width, form.clientSize().height));
}

TEST_F(QtBackendTest, ClicksAndTypingReachTheModelsEvents) {
    std::vector<std::string> events;
    form.按钮1.onLeftPress = [&](int x, int y) {
        events.push_back("press " + std::to_string(x) + "," + std::to_string(y));
    };
    form.按钮1.onClicked = [&] { events.push_back("click"); };
    form.标签1.onLeftPress = [&](int x, int y) {
        events.push_back("label " + std::to_string(x) + "," + std::to_string(y));
    };
    form.onLeftPress = [&] { events.push_back("window"); };
    int changes = 0;
    form.编辑框1.onContentChanged = [&] { ++changes; };
    std::vector<int> characters;
    form.编辑框1.onCharInput = [&](int c) { characters.push_back(c); };

    // mouseClick sends a press and a release; the button reports the first with its position
    // inside the button and the pair as a click, in that order.
    QTest::mouseClick(backend.widgetOf(form.按钮1), Qt::LeftButton, {}, QPoint(5, 6));
    QTest::mouseClick(backend.widgetOf(form.标签1), Qt::LeftButton, {}, QPoint(7, 8));
    QTest::mouseClick(backend.widgetOf(form), Qt::LeftButton, {}, QPoint(630, 410));
    EXPECT_EQ(events, (std::vector<std::string>{"press 5,6", "click", "label 7,8", "window"}))
        << "a press on a label does not reach the window as well";

    QLineEdit* edit = widget<QLineEdit>(form.编辑框1);
    edit->setFocus();
    QTest::keyClicks(edit, "ab");
    // Text from an input method arrives as one commit event, not as key presses, so it takes a
    // separate path into the edit box.
    QInputMethodEvent chinese;
    chinese.setCommitString(QString::fromUtf8("中文输入"));
    QApplication::sendEvent(edit, &chinese);
    EXPECT_EQ(form.编辑框1.text(), "ab" + std::string(sample::chineseText));
    // One change each for "a" and "b", and one for the whole four-character commit.
    EXPECT_EQ(changes, 3);
    // Characters are reported singly even from one commit: 2 typed + 4 committed = 6.
    ASSERT_EQ(characters.size(), 6u);
    EXPECT_EQ(characters[0], 'a');
    const std::string zhong = gbk("中");
    // A two-byte character is reported as lead byte * 256 + trail byte; 中 is D6 D0 in GBK, so
    // 0xD6D0. The casts matter where char is signed: without them bytes above 0x7F would extend to
    // negative numbers and spoil the result.
    EXPECT_EQ(characters[2],
              (static_cast<unsigned char>(zhong[0]) << 8) | static_cast<unsigned char>(zhong[1]));

    // Many lines come back with the form's "\r\n".
    auto* area = widget<QPlainTextEdit>(form.编辑框2);
    area->setFocus();
    area->moveCursor(QTextCursor::End);
    // Return starts a line that Qt stores as a single "\n", while the model's text must hold
    // "\r\n" for it and for the lines already there.
    QTest::keyClick(area, Qt::Key_Return);
    QTest::keyClicks(area, "x");
    EXPECT_EQ(form.编辑框2.text(), gbk("第一行\r\n第二行\r\nx"));
}

TEST_F(QtBackendTest, ModelChangesReachTheWidgets) {
    form.编辑框1.setText(gbk("程序设置"));
    EXPECT_EQ(widget<QLineEdit>(form.编辑框1)->text(), QString::fromUtf8("程序设置"));
    form.按钮1.move(20, 300);
    EXPECT_EQ(backend.widgetOf(form.按钮1)->pos(), QPoint(20, 300));
    form.按钮1.setVisible(false);
    EXPECT_FALSE(backend.widgetOf(form.按钮1)->isVisible());
    form.选择框1.setChecked(true);
    EXPECT_TRUE(widget<QCheckBox>(form.选择框1)->isChecked());
    form.列表框5.addItem(gbk("新的一项"));
    // The form's list starts with three rows, so index 3 is the one just added; selecting it works
    // only if the widget has the new row too.
    form.列表框5.setCurrentIndex(3);
    EXPECT_EQ(widget<QListWidget>(form.列表框5)->currentItem()->text(),
              QString::fromUtf8("新的一项"));
    form.选择夹1.setCurrentPage(1);
    EXPECT_EQ(widget<QTabWidget>(form.选择夹1)->currentIndex(), 1);
    form.setText(gbk("新标题"));
    EXPECT_EQ(backend.widgetOf(form)->windowTitle(), QString::fromUtf8("新标题"));
    form.resize(500, 300);
    EXPECT_EQ(backend.widgetOf(form)->frameGeometry().size(), QSize(500, 300));

    // A frame of pixels shows in the picture box.
    std::vector<std::uint32_t> red(120 * 90, 0xFFFF0000u);
    // The third argument is the length of a row in bytes: 120 pixels of 4 bytes each. A pixel is
    // 0xAARRGGBB, so the frame is opaque red.
    form.图片框4.showFrame(120, 90, 120 * 4, red.data());
    QImage shot = backend.widgetOf(form.图片框4)->grab().toImage();
    // Samples the middle of the 120 x 90 frame, away from any border of the box.
    EXPECT_EQ(shot.pixelColor(60, 45), QColor(255, 0, 0));
}

// A module button of the studio's toolbox: four characters in 25 x 25 go on two lines.
TEST_F(QtBackendTest, WordWrapBreaksALongCaptionIntoLines) {
    form.标签1.setRect({10, 10, 25, 25});
    form.标签1.setFont(gbk("宋体"), 9, 0);
    form.标签1.setText(gbk("精灵动画"));
    auto* label = widget<QLabel>(form.标签1);
    // Measured from the font the label really has, since the installed fonts decide what the
    // requested one turns into.
    const int line = QFontMetrics(label->font()).lineSpacing();
    EXPECT_FALSE(label->wordWrap());
    form.标签1.setWordWrap(true);
    EXPECT_TRUE(label->wordWrap());
    // At least two lines, not exactly two, because a wider substitute font may need more.
    EXPECT_GE(label->heightForWidth(25), 2 * line) << "two lines at the button's width";
    form.标签1.setWordWrap(false);
    EXPECT_FALSE(label->wordWrap());
}

// "&" marks a mnemonic letter and is not shown; "&&" shows one "&". A
// caption is plain text, never markup.
TEST_F(QtBackendTest, LabelCaptionsHideTheMnemonicMark) {
    auto* label = widget<QLabel>(form.标签1);
    // Each pair is the caption given and the text expected on the label. A lone "&" at the end has
    // no letter to mark, so it stays.
    for (const auto& [caption, shown] : std::vector<std::pair<const char*, const char*>>{
             {"&F.新建", "F.新建"}, {"甲&&乙", "甲&乙"}, {"<b>粗</b>", "<b>粗</b>"}, {"末尾&", "末尾&"}}) {
        form.标签1.setText(gbk(caption));
        EXPECT_EQ(label->text(), QString::fromUtf8(shown)) << caption;
        // A QLabel guesses by default whether its text is markup, so the format has to be fixed
        // for the "<b>" caption to show as written.
        EXPECT_EQ(label->textFormat(), Qt::PlainText);
    }
}

TEST_F(QtBackendTest, ListRowsHaveTheModelsHeight) {
    auto* list = widget<QListWidget>(form.列表框5);
    // Two sizes, so that a row height fixed once and not adjusted to the font would be noticed.
    for (int size : {9, 14}) {
        form.列表框5.setFontSize(size);
        EXPECT_EQ(list->visualItemRect(list->item(1)).height(), form.列表框5.rowHeight()) << size;
        // Row 1 starts exactly one row height down, so there is no gap between rows or above the
        // first. Code that turns a y position into a row by dividing relies on this.
        EXPECT_EQ(list->visualItemRect(list->item(1)).top(), form.列表框5.rowHeight());
    }
}

TEST_F(QtBackendTest, UsersChoiceRaisesItemSelectedAndTheProgramsDoesNot) {
    std::vector<int> chosen;
    form.列表框5.onItemSelected = [&](int i) { chosen.push_back(i); };
    // The handler is already in place, so if the program's own choice raised the event, `chosen`
    // would end as {0, 1} and not {1}.
    form.列表框5.setCurrentIndex(0);
    auto* list = widget<QListWidget>(form.列表框5);
    QRect second = list->visualItemRect(list->item(1));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second.center());
    EXPECT_EQ(chosen, std::vector<int>{1});
    EXPECT_EQ(form.列表框5.currentIndex(), 1);
}

TEST_F(QtBackendTest, KeysArriveWithTheirVirtualKeyCodesAndHotKeysTakeTheirs) {
    std::vector<int> keys;
    form.编辑框1.onKeyDown = [&](int key, int modifiers) {
        // Packs key and modifiers into one number: V with Ctrl, whose modifier value is 2, gives
        // 86 + 1000 * 2 = 2086.
        keys.push_back(key + 1000 * modifiers);
    };
    std::vector<int> feedback;
    form.标签1.onFeedback = [&](int id) { feedback.push_back(id); };
    int id = app.registerHotKey(form, form.标签1, ui::noModifier, ui::keys::del);
    app.activate(&form);

    QLineEdit* edit = widget<QLineEdit>(form.编辑框1);
    edit->setFocus();
    edit->setText("abc");
    for (Qt::Key k :
         {Qt::Key_Left, Qt::Key_Space, Qt::Key_A, Qt::Key_5, Qt::Key_F5, Qt::Key_Return})
        QTest::keyClick(edit, k);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    // Delete is registered as a hot key, so its code 46 must be missing from `keys` and the hot
    // key's id must reach the label instead.
    QTest::keyClick(edit, Qt::Key_Delete);
    // Ctrl+V comes as the Control key (17) and then V (86), both with Ctrl held.
    EXPECT_EQ(keys, (std::vector<int>{37, 32, 65, 53, 116, 13, 2017, 2086}));
    EXPECT_EQ(feedback, std::vector<int>{id});
}

TEST(QtKeysTest, QtKeysMapToWindowsVirtualKeys) {
    using platform::qt::virtualKeyOf;
    struct Case {
        int qtKey;
        Qt::KeyboardModifiers modifiers;
        int expected;
    };
    // Qt names the symbol typed while Windows names the key, so "!" with Shift has to lead back to
    // the 1 key, 49. The modifiers also separate the two zeros: 48 on the main keys, 96 on the
    // keypad. A key without a counterpart gives 0.
    for (const Case& c : std::vector<Case>{{Qt::Key_Left, {}, 37},
                                           {Qt::Key_Up, {}, 38},
                                           {Qt::Key_Right, {}, 39},
                                           {Qt::Key_Down, {}, 40},
                                           {Qt::Key_Z, {}, 90},
                                           {Qt::Key_0, {}, 48},
                                           {Qt::Key_Exclam, Qt::ShiftModifier, 49},
                                           {Qt::Key_0, Qt::KeypadModifier, 96},
                                           {Qt::Key_Enter, Qt::KeypadModifier, 13},
                                           {Qt::Key_Backspace, {}, 8},
                                           {Qt::Key_Delete, {}, 46},
                                           {Qt::Key_Escape, {}, 27},
                                           {Qt::Key_F1, {}, 112},
                                           {Qt::Key_F12, {}, 123},
                                           {Qt::Key_Control, {}, 17},
                                           {Qt::Key_Semicolon, {}, 186},
                                           {Qt::Key_unknown, {}, 0}})
        EXPECT_EQ(virtualKeyOf(c.qtKey, c.modifiers), c.expected) << c.qtKey;
}

TEST_F(QtBackendTest, ModalWindowRunsTheLoopUntilItsButtonClosesIt) {
    SmallDialog dialog(app);
    dialog.按钮1.onClicked = [&] { dialog.close(); };
    int ticks = 0;
    form.时钟1.onTick = [&] { ++ticks; };
    form.时钟1.setPeriod(5);
    bool deactivated = false;
    form.onDeactivated = [&] { deactivated = true; };
    // Once the form has ticked a few times inside the modal loop, press the
    // dialog's button as a user would.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        // Polled because the press may come only when the modal loop is running and the form's
        // timer has fired in it three times; isOpen keeps later polls from pressing a button of a
        // closed dialog.
        if (ticks >= 3 && dialog.isOpen())
            QTest::mouseClick(backend.widgetOf(dialog.按钮1), Qt::LeftButton);
    });
    poll.start(1);
    QTimer::singleShot(5000, [&] { dialog.close(); }); // a safety net, never reached when it works
    // Blocks until the dialog closes, so the timers that will close it have to be started before
    // this line.
    dialog.openModal();
    EXPECT_GE(ticks, 3) << "the owner's timer runs while the modal window is open";
    EXPECT_TRUE(deactivated);
    EXPECT_FALSE(dialog.isOpen());
    // Closing the dialog must hand activation back to the form that lost it.
    EXPECT_TRUE(form.isActive());
}

TEST_F(QtBackendTest, TheColourDialogOfADarkPickerShowsItsOwnColours) {
    form.颜色选择器1.setColour(0); // black, the default key and text colour
    // Lets the picker take on its black colour before the dialog is opened from it.
    QApplication::processEvents();
    // Stays -1 if no colour dialog ever appears, which the check for at least 0 at the end turns
    // into a failure.
    double darkShare = -1;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr)
            return;
        // qWait runs the event loop, so a timer still going would enter this handler a second
        // time.
        poll.stop();
        // Gives the dialog time to paint before its picture is taken.
        QTest::qWait(50);
        const QImage shot = dialog->grab().toImage();
        int dark = 0;
        // Counts the pixels with a grey value below 40 of 255; each comparison adds 0 or 1.
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                dark += qGray(shot.pixel(x, y)) < 40;
        darkShare = static_cast<double>(dark) / (shot.width() * shot.height());
        // Ends the dialog's own loop, which lets the mouse click below return.
        dialog->reject();
    });
    poll.start(10);
    // Returns only after the handler above has rejected the dialog, so darkShare is final when it
    // is checked.
    QTest::mouseClick(backend.widgetOf(form.颜色选择器1), Qt::LeftButton);
    // The colour field and the picked colour are dark; the dialog's own
    // background and buttons are not.
    EXPECT_GE(darkShare, 0);
    // A dialog that took the picker's black for its background would be dark over most of its
    // area.
    EXPECT_LT(darkShare, 0.5);
}

TEST_F(QtBackendTest, ListRowsTooLongForTheListShowTheirEnds) {
    // The rows differ only in their last three characters, so if the ends were cut off both would
    // look alike.
    const std::string folder = "/home/author/games/animations/scratch/frames/";
    form.列表框5.setItems({folder + "101", folder + "202"});
    QApplication::processEvents();
    auto* list = widget<QListWidget>(form.列表框5);
    ASSERT_NE(list, nullptr);
    // Grabs the viewport and not the whole list, because visualItemRect counts from the viewport's
    // corner.
    const QImage shot = list->viewport()->grab().toImage();
    const QRect first = list->visualItemRect(list->item(0));
    const QRect second = list->visualItemRect(list->item(1));
    ASSERT_EQ(first.height(), second.height());
    ASSERT_LE(first.width(), list->viewport()->width()) << "no scrolling sideways";
    bool differ = false;
    // Compares the two rows pixel by pixel at equal offsets, which is why their heights had to
    // match, and stops at the first difference.
    for (int y = 0; y < first.height() && !differ; ++y)
        for (int x = 0; x < std::min(first.width(), shot.width()) && !differ; ++x)
            differ = shot.pixel(x, first.top() + y) != shot.pixel(x, second.top() + y);
    EXPECT_TRUE(differ) << "both rows show the same text";
}
