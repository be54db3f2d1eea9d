// One contract, two backends: every case runs on the headless backend and on
// the Qt backend (offscreen), where it is driven by real Qt input events at
// window coordinates, dispatched by Qt itself to the widget under the point or
// with the focus; never by calling the model.
#include "parity_form.h"

#include "base/encoding.h"
#include "platform/headless/headless.h"
#include "platform/qt/qt_backend.h"

#include <QApplication>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QListWidget>
#include <QTest>
#include <QTreeWidget>
#include <QWheelEvent>
#include <QWindow>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

using Log = std::vector<std::string>;

// One application for the whole run, never destroyed (see main).
platform::qt::QtBackend& sharedQt() {
    // QApplication keeps its argument count by reference, so argc must live as long as the
    // application. Both are made on the first call, so a run of headless cases alone starts no Qt.
    static int argc = 0;
    static auto* backend = new platform::qt::QtBackend(argc, nullptr);
    return *backend;
}

// What a user does, as each backend receives it.
class Driver {
  public:
    // The fixture deletes its driver through a pointer to this base.
    virtual ~Driver() = default;
    virtual ui::Backend& backend() = 0;
    virtual void click(ui::Window& window, ui::Point p) = 0;
    virtual void rightClick(ui::Window& window, ui::Point p) = 0;
    virtual void doubleClick(ui::Window& window, ui::Point p) = 0;
    virtual void wheel(ui::Window& window, ui::Point p, int delta) = 0;
    // A press on item `index` of a list box, tree or combo box.
    virtual void choose(ui::Control& control, int index) = 0;
    // A key (a letter, or Delete) to whatever has the focus.
    virtual void key(int virtualKey, int modifiers = 0) = 0;
    // Text typed into the focused control (Chinese through an input method).
    virtual void type(ui::Control& focused, const std::string& gbk) = 0;
    // The colour shown at a point of the client area (blue-green-red).
    virtual ui::Colour colourAt(ui::Window& window, ui::Point p) = 0;
};

// Hands each action straight to a backend of its own, so no state carries over from one case to
// the next.
class HeadlessDriver final : public Driver {
  public:
    ui::Backend& backend() override { return ui_; }
    void click(ui::Window& w, ui::Point p) override { ui_.clickAt(w, p); }
    void rightClick(ui::Window& w, ui::Point p) override { ui_.rightClickAt(w, p); }
    void doubleClick(ui::Window& w, ui::Point p) override { ui_.doubleClickAt(w, p); }
    void wheel(ui::Window& w, ui::Point p, int delta) override { ui_.wheelAt(w, p, delta); }
    void choose(ui::Control& c, int index) override {
        // The focus goes first, as a real click on the item would move it; select then finds the
        // control by its name.
        ui_.focus(c);
        ui_.select(c.name(), index);
    }
    void key(int virtualKey, int modifiers) override { ui_.pressKey(virtualKey, modifiers); }
    void type(ui::Control& focused, const std::string& gbk) override { ui_.typeText(focused, gbk); }
    // Nothing is painted here: the answer is the background of the control the model finds at the
    // point, or the window's where there is none. The Qt driver reads a real pixel, so points
    // compared across both must avoid text and borders.
    ui::Colour colourAt(ui::Window& w, ui::Point p) override {
        ui::Control* c = w.controlAt(p);
        return c != nullptr ? c->backColour() : w.backColour();
    }

  private:
    platform::headless::HeadlessBackend ui_;
};

// Sends input to the one shared Qt application. Each action ends in settle(), so that what it
// queued has reached the form's log before the test reads it.
class QtDriver final : public Driver {
  public:
    ui::Backend& backend() override { return sharedQt(); }
    void click(ui::Window& w, ui::Point p) override {
        QTest::mouseClick(handle(w), Qt::LeftButton, {}, QPoint(p.x, p.y));
        settle();
    }
    void rightClick(ui::Window& w, ui::Point p) override {
        QTest::mouseClick(handle(w), Qt::RightButton, {}, QPoint(p.x, p.y));
        settle();
    }
    void doubleClick(ui::Window& w, ui::Point p) override {
        QTest::mouseDClick(handle(w), Qt::LeftButton, {}, QPoint(p.x, p.y));
        settle();
    }
    void wheel(ui::Window& w, ui::Point p, int delta) override {
        // QTest has no wheel; Qt finds the widget under the point itself.
        QWidget* form = sharedQt().widgetOf(w);
        // childAt gives null where no child lies; the form itself then takes the event.
        QWidget* target = form->childAt(p.x, p.y);
        if (target == nullptr)
            target = form;
        QPoint local = target->mapFrom(form, QPoint(p.x, p.y));
        // The event carries the same point twice, local to the target and on the screen. The turn
        // goes in as a vertical angle delta, 120 being one usual wheel notch, and the pixel delta
        // stays empty.
        QWheelEvent event(local, form->mapToGlobal(QPoint(p.x, p.y)), {}, {0, delta},
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(target, &event);
        settle();
    }
    // Lists and trees only work out the item's rectangle and share the click at the end; a combo
    // box must first be opened and returns early. The item must exist and be visible, as the click
    // goes to the middle of its rectangle.
    void choose(ui::Control& c, int index) override {
        QWidget* w = sharedQt().widgetOf(c);
        QRect item;
        QWidget* viewport = nullptr;
        if (auto* list = qobject_cast<QListWidget*>(w)) {
            item = list->visualItemRect(list->item(index));
            viewport = list->viewport();
        } else if (auto* tree = qobject_cast<QTreeWidget*>(w)) {
            QTreeWidgetItem* found = nullptr;
            // Tree rows are not found by position: each item holds its number under Qt::UserRole,
            // and the iterator also visits nested items.
            for (QTreeWidgetItemIterator it(tree); *it != nullptr; ++it)
                if ((*it)->data(0, Qt::UserRole).toInt() == index)
                    found = *it;
            item = tree->visualItemRect(found);
            viewport = tree->viewport();
        } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
            QTest::mouseClick(handle(c.window()), Qt::LeftButton, {},
                              combo->mapTo(combo->window(), combo->rect().center()));
            // The drop-down takes no release until a double-click time has passed.
            QTest::qWait(QApplication::doubleClickInterval() + 50);
            // The open list is a window of its own, so its row is clicked through the view's
            // viewport and not through the form's handle.
            QAbstractItemView* view = combo->view();
            QRect r = view->visualRect(view->model()->index(index, 0));
            QTest::mouseMove(view->viewport(), r.center());
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, r.center());
            settle();
            return;
        }
        // Reached with null for a widget that is none of the three kinds. The assertion leaves
        // this function, not the test that called it.
        ASSERT_NE(viewport, nullptr);
        // Item rectangles are relative to the scrolled viewport, whereas the click is sent to the
        // window.
        QPoint at = viewport->mapTo(viewport->window(), item.center());
        QTest::mouseClick(handle(c.window()), Qt::LeftButton, {}, at);
        settle();
    }
    // Calls go through Driver, so its default of no modifiers applies here too. Apart from 46,
    // codes pass unchanged, which holds for capital letters: 'A' is 65 in both sets.
    void key(int virtualKey, int modifiers) override {
        int qtKey = virtualKey == 46 ? Qt::Key_Delete : virtualKey; // letters are the same
        Qt::KeyboardModifiers mods;
        if (modifiers & ui::controlKey)
            mods |= Qt::ControlModifier;
        if (modifiers & ui::shiftKey)
            mods |= Qt::ShiftModifier;
        QWindow* window = QGuiApplication::focusWindow();
        ASSERT_NE(window, nullptr) << "a window has the keyboard";
        QTest::keyClick(window, static_cast<Qt::Key>(qtKey), mods);
        settle();
    }
    void type(ui::Control& focused, const std::string& gbk) override {
        QWidget* w = QApplication::focusWidget();
        // The commit goes to whichever widget has the focus, so a test must focus the control
        // first; this catches one that did not.
        ASSERT_EQ(w, sharedQt().widgetOf(focused));
        QInputMethodEvent typed;
        typed.setCommitString(QString::fromStdString(base::gbkToUtf8(gbk)));
        QApplication::sendEvent(w, &typed);
        settle();
    }
    ui::Colour colourAt(ui::Window& w, ui::Point p) override {
        QColor c = sharedQt().widgetOf(w)->grab().toImage().pixelColor(p.x, p.y);
        // Turns Qt's red, green and blue into the blue-green-red order of ui::Colour: (255, 0, 0)
        // becomes 0x0000FF, which is kRed.
        return ui::colourFromRgb(c.red(), c.green(), c.blue());
    }

  private:
    // A widget has a window handle only once its native window exists, so the form must have been
    // opened before.
    static QWindow* handle(ui::Window& w) { return sharedQt().widgetOf(w)->windowHandle(); }
    static void settle() { QApplication::processEvents(); }
};

enum class Backend { headless, qt };

class Parity : public ::testing::TestWithParam<Backend> {
  protected:
    // Keys go to Qt's focus window, so the Qt case waits until the form is shown and active. The
    // log is cleared last, to drop the events that opening and activating cause.
    void SetUp() override {
        form.open();
        if (GetParam() == Backend::qt) {
            QWidget* w = sharedQt().widgetOf(form);
            ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
            w->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        }
        form.clearLog();
    }
    // The log since the last look, with focus changes left out unless asked.
    Log take(bool withFocus = false) {
        Log seen;
        for (const std::string& line : form.log)
            if (withFocus || line.find("focus") == std::string::npos)
                seen.push_back(line);
        // Clears the skipped focus lines as well; a later take(true) will not bring them back.
        form.clearLog();
        return seen;
    }

    // Only the key events: what a key does to a text is the view's (the
    // headless backend edits no text on keys; typing is its own input).
    Log keys() {
        // Goes through take(), so lines of other kinds are used up too. The match is on text: hot
        // key lines also contain " key" and stay, while a code that merely begins with 16, such as
        // 160, is dropped along with 16.
        Log seen;
        for (const std::string& line : take())
            if (line.find(" key") != std::string::npos && line.find(" key 16") == std::string::npos)
                seen.push_back(line);
        return seen;
    }

    // The order of these three members matters: the application is built on the driver's backend
    // and the form on the application, and they are destroyed in reverse.
    std::unique_ptr<Driver> driver = GetParam() == Backend::qt
                                         ? std::unique_ptr<Driver>(new QtDriver)
                                         : std::unique_ptr<Driver>(new HeadlessDriver);
    ui::Application app{driver->backend()};
    ParityForm form{app};
};

std::string nameOf(const ::testing::TestParamInfo<Backend>& info) {
    return info.param == Backend::qt ? "Qt" : "Headless";
}

INSTANTIATE_TEST_SUITE_P(Backends, Parity, ::testing::Values(Backend::headless, Backend::qt),
                         nameOf);

TEST_P(Parity, ThePressReachesTheUppermostControlWhichIsDrawnOverTheOthers) {
    // The boxes start at 10,10 and 60,60 and are 100 wide and high, so both cover 80,80: that is
    // 20,20 in the later box and 70,70 in the earlier one.
    driver->click(form, {80, 80}); // where 图片框2 lies over 图片框1
    driver->click(form, {30, 90}); // 图片框1 alone
    EXPECT_EQ(take(), (Log{"图片框2 press 20 20", "图片框1 press 20 80"}));
    EXPECT_EQ(driver->colourAt(form, {80, 80}), kGreen);

    form.图片框1.bringToFront();
    driver->click(form, {80, 80});
    EXPECT_EQ(take(), (Log{"图片框1 press 70 70"}));
    EXPECT_EQ(driver->colourAt(form, {80, 80}), kRed);
    form.图片框1.sendToBack();
    EXPECT_EQ(driver->colourAt(form, {80, 80}), kGreen);

    // A control made visible again keeps its place in the stack.
    form.图片框2.setVisible(false);
    driver->click(form, {80, 80});
    form.图片框2.setVisible(true);
    driver->click(form, {80, 80});
    EXPECT_EQ(take(), (Log{"图片框1 press 70 70", "图片框2 press 20 20"}));
}

TEST_P(Parity, AChildIsClippedToItsContainerAndADisabledOnePassesThePressOn) {
    // The label starts at 200 + 30, 10 + 30 = 230,40, so this press is at 20,10 in it. It would
    // reach to x = 310, but its container ends at 260, which leaves 280 to the window.
    driver->click(form, {250, 50}); // 标签1 inside 图片框3
    driver->click(form, {280, 50}); // 标签1 beyond 图片框3's right edge: the window
    driver->click(form, {20, 20});  // the disabled 标签3: its container
    EXPECT_EQ(take(), (Log{"标签1 press 20 10", "window press 280 50", "图片框1 press 10 10"}));
    EXPECT_EQ(driver->colourAt(form, {250, 50}), kYellow);
    EXPECT_EQ(driver->colourAt(form, {280, 50}), kGrey);
}

TEST_P(Parity, APageChildTakesPressesOnlyWhileItsPageShows) {
    // The label is at 10,40 in the tab control, counted from the control's own corner with the tab
    // strip included, so this point is 10,10 inside the label.
    const ui::Point onChild{260 + 20, 210 + 50};
    driver->click(form, onChild);
    Log first = take();
    ASSERT_EQ(first.size(), 1u);
    // Just the beginning is compared, which leaves the coordinates open.
    EXPECT_TRUE(first[0].starts_with("选择夹1 press")) << first[0];
    // Must log nothing apart from focus changes, as the next check expects the label's press
    // alone.
    form.选择夹1.setCurrentPage(1);
    driver->click(form, onChild);
    EXPECT_EQ(take(), (Log{"标签2 press 10 10"}));
}

TEST_P(Parity, FocusFollowsThePressAndTheProgramAndKeysGoWhereItIs) {
    driver->click(form, {20, 160});
    // The order counts: the focus arrives before the press is reported.
    EXPECT_EQ(take(true), (Log{"编辑框1 got focus", "编辑框1 press 10 10"}));
    driver->key('A');
    EXPECT_EQ(keys(), (Log{"编辑框1 key 65 0"}));

    form.编辑框2.setFocus();
    EXPECT_EQ(take(true), (Log{"编辑框1 lost focus", "编辑框2 got focus"}));
    driver->key('B', ui::shiftKey);
    EXPECT_EQ(keys(), (Log{"编辑框2 key 66 1"}));
}

TEST_P(Parity, AHotKeyOfTheActiveWindowTakesTheKeyBeforeTheFocusedControl) {
    // The hot key belongs to a label on the page that is not showing; it must be told all the
    // same.
    const int id = app.registerHotKey(form, form.标签2, 0, 46);
    form.编辑框1.setFocus();
    form.编辑框1.setText("abc");
    // Drops the change that setText has just logged, so that the next comparison sees the key
    // alone.
    take();
    driver->key(46);
    // The whole log is compared, not keys(), which also proves that the focused edit box received
    // no key.
    EXPECT_EQ(take(), (Log{"标签2 hot key " + std::to_string(id)}));
    EXPECT_EQ(form.编辑框1.text(), "abc");
    app.unregisterHotKey(id);
    driver->key('D');
    EXPECT_EQ(keys(), (Log{"编辑框1 key 68 0"}));
}

TEST_P(Parity, EveryChoiceOfTheUserIsAnEventTheSameItemAgainIncluded) {
    driver->choose(form.列表框1, 1);
    driver->choose(form.列表框1, 1);
    driver->choose(form.列表框1, 2);
    driver->choose(form.树型框1, 1);
    driver->choose(form.树型框1, 1);
    driver->choose(form.组合框1, 2);
    driver->choose(form.组合框1, 2);
    Log choices;
    // Clicks may log presses and other events besides; only the choices have to agree between the
    // backends.
    for (const std::string& line : take())
        if (line.find("chosen") != std::string::npos)
            choices.push_back(line);
    EXPECT_EQ(choices, (Log{"列表框1 chosen 1", "列表框1 chosen 1", "列表框1 chosen 2",
                            "树型框1 chosen 1", "树型框1 chosen 1", "组合框1 chosen 2",
                            "组合框1 chosen 2"}));
    EXPECT_EQ(form.列表框1.currentIndex(), 2);
    EXPECT_EQ(form.组合框1.currentIndex(), 2);
}

TEST_P(Parity, APressOnARowOfAListChoosesItsItem) {
    const ui::Rect list = form.列表框1.rectInWindow();
    const int row = form.列表框1.rowHeight();
    // Aims just below the middle of each row: with rows of 16, item 2 is pressed 2 * 16 + 8 + 1 =
    // 41 below the top. The extra press after the loop aims at a fourth row, which stays inside
    // the 80 high list for rows up to 22.
    for (int item : {2, 0, 0})
        driver->click(form, {list.left + 20, list.top + item * row + row / 2 + 1});
    driver->click(form, {list.left + 20, list.top + 3 * row + row / 2 + 1}); // below the items
    Log choices;
    for (const std::string& line : take())
        if (line.find("chosen") != std::string::npos)
            choices.push_back(line);
    EXPECT_EQ(choices, (Log{"列表框1 chosen 2", "列表框1 chosen 0", "列表框1 chosen 0"}));
}

TEST_P(Parity, TheProgramsChoicesAndFocusRaiseNoChoice) {
    form.列表框1.setFocus(); // nothing current yet: Qt makes row 0 current on focus
    form.树型框1.setFocus();
    form.列表框1.setCurrentIndex(2);
    form.树型框1.setCurrentItem(2);
    form.组合框1.setCurrentIndex(1);
    form.编辑框1.setFocus();
    for (const std::string& line : take())
        EXPECT_EQ(line.find("chosen"), std::string::npos) << line;
    // The later focus changes must not have moved the current row either.
    EXPECT_EQ(form.列表框1.currentIndex(), 2);
}

TEST_P(Parity, DoubleClicksRightPressesAndTheWheelReachTheControlUnderThePointer) {
    driver->doubleClick(form, {80, 80});
    // This point lies on the disabled label, which spans 15,15 to 45,35, so the right press passes
    // on to the box beneath it, at 20,20.
    driver->rightClick(form, {30, 30});
    driver->wheel(form, {230, 20}, 120);
    Log seen = take();
    EXPECT_EQ(seen, (Log{"图片框2 press 20 20", "图片框2 double 20 20", "图片框1 right 20 20",
                         "图片框3 wheel 120"}));
}

TEST_P(Parity, TextChangesByTheUserAndByTheProgramEachRaiseContentChangedOnce) {
    driver->click(form, {20, 160});
    take();
    driver->type(form.编辑框1, base::utf8ToGbk("你好"));
    Log typed = take();
    ASSERT_FALSE(typed.empty());
    // Only the last line is compared, since typing may report steps on the way to the full text.
    EXPECT_EQ(typed.back(), "编辑框1 changed 你好");
    EXPECT_EQ(form.编辑框1.text(), base::utf8ToGbk("你好"));
    form.编辑框1.setText(base::utf8ToGbk("程序"));
    // Setting the same text again must raise nothing: the log below holds one change for the two
    // calls.
    form.编辑框1.setText(base::utf8ToGbk("程序"));
    EXPECT_EQ(take(), (Log{"编辑框1 changed 程序"}));
}

} // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    int result = RUN_ALL_TESTS();
    // _Exit skips the usual flushing of the C streams, so without this the last test output could
    // be lost.
    std::fflush(nullptr);
    std::_Exit(result); // Qt does not end well among the static destructors
}
