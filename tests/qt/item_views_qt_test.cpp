// Lists, combo boxes and trees of the sample form on the Qt backend: after
// any sequence of model changes the widget shows exactly the model (items,
// tree shape, icons, expansion, current item), the changes of one go reach
// the widget when control returns to the event loop, and items the model
// only appended or left as they were keep their widget items.
#include "platform/qt/qt_backend.h"
#include "sample_form.h"

#include <base/encoding.h>

#include <QBuffer>
#include <QComboBox>
#include <QCoreApplication>
#include <QImage>
#include <QListWidget>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

using platform::qt::QtBackend;

// Defined in qt_backend_test.cpp, whose main also runs these tests, so both files belong in one
// test program. Qt allows one application object per process, which is why this file borrows the
// backend and makes none of its own.
QtBackend& sharedBackend();

namespace {

std::string gbk(const char* utf8) { return base::utf8ToGbk(utf8); }
QString qt(const std::string& gbkText) { return QString::fromStdString(base::gbkToUtf8(gbkText)); }

// Returns the bytes of a 16 x 16 PNG in one solid colour. The format has no alpha and PNG is
// lossless, so a pixel read back later equals `colour` exactly.
std::string png(QColor colour) {
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

// Reads the centre pixel of the item's icon, which is enough because the pictures are solid.
// Without an icon the result is an invalid QColor, which equals none of the picture colours.
QColor iconColour(const QTreeWidgetItem* node) {
    const QIcon icon = node->icon(0);
    if (icon.isNull())
        return {};
    return icon.pixmap(16, 16).toImage().pixelColor(8, 8);
}

// Decodes a picture and samples the same centre pixel as iconColour, so the two results can be
// compared directly.
QColor colourOf(const std::string& picture) {
    return QImage::fromData(reinterpret_cast<const uchar*>(picture.data()),
                            static_cast<int>(picture.size()))
        .pixelColor(8, 8);
}

// Every test gets a new app and form on the one shared backend. Members are destroyed in reverse
// order, so the form goes before the application it was built on; keep the declarations in this
// order.
struct ItemViewsQt : ::testing::Test {
    QtBackend& backend = sharedBackend();
    ui::Application app{backend};
    SampleForm form{app};
    std::vector<std::string> pictures = {png(Qt::red), png(Qt::blue)};

    void SetUp() override { form.open(); }
    // Null means either that the control has no widget or that its widget is not a W, since
    // qobject_cast passes null through and rejects other types.
    template <class W> W* widget(const ui::Control& c) {
        return qobject_cast<W*>(backend.widgetOf(c));
    }

    // The list widget holds the model's items and current row.
    void expectListShowsModel(const std::string& step) {
        auto* list = widget<QListWidget>(form.列表框5);
        // A failed ASSERT leaves only this helper, not the test that called it, so the test goes
        // on to its next step.
        ASSERT_NE(list, nullptr);
        std::vector<std::string> shown;
        // The rows are turned back into GBK and compared as one vector, so a missing, surplus or
        // misplaced row fails along with a wrong text.
        for (int i = 0; i < list->count(); ++i)
            shown.push_back(base::utf8ToGbk(list->item(i)->text().toStdString()));
        EXPECT_EQ(shown, form.列表框5.items()) << step;
        // Qt gives -1 when no row is current, so the model has to report -1 as well once nothing
        // is chosen.
        EXPECT_EQ(list->currentRow(), form.列表框5.currentIndex()) << step;
    }

    void expectComboShowsModel(const std::string& step) {
        auto* combo = widget<QComboBox>(form.组合框1);
        ASSERT_NE(combo, nullptr);
        std::vector<std::string> shown;
        for (int i = 0; i < combo->count(); ++i)
            shown.push_back(base::utf8ToGbk(combo->itemText(i).toStdString()));
        EXPECT_EQ(shown, form.组合框1.items()) << step;
        EXPECT_EQ(combo->currentIndex(), form.组合框1.currentIndex()) << step;
        // The text is checked apart from the index because a combo box can hold a text that is
        // none of its items, as in the "clear then refill" step.
        EXPECT_EQ(combo->currentText(), qt(form.组合框1.text())) << step;
    }

    // Every model item is one widget item under its parent's, children in
    // the order they were added, with its text, icon and expansion; the
    // current item is the model's.
    void expectTreeShowsModel(const std::string& step) {
        auto* tree = widget<QTreeWidget>(form.树型框1);
        ASSERT_NE(tree, nullptr);
        const ui::TreeView& model = form.树型框1;
        // Maps a model index to its widget item. The index is read from the item's UserRole data,
        // because the iterator walks the tree depth first, which need not be the order in which
        // the model numbers its items.
        std::map<int, QTreeWidgetItem*> nodes;
        int count = 0;
        for (QTreeWidgetItemIterator it(tree); *it != nullptr; ++it, ++count)
            nodes[(*it)->data(0, Qt::UserRole).toInt()] = *it;
        ASSERT_EQ(count, model.itemCount()) << step;
        // Catches two widget items carrying the same index: the walk would count both, but the map
        // would keep one.
        ASSERT_EQ(static_cast<int>(nodes.size()), model.itemCount()) << step;
        for (int i = 0; i < model.itemCount(); ++i) {
            const ui::TreeView::Item& item = model.items()[i];
            QTreeWidgetItem* node = nodes.at(i);
            EXPECT_EQ(node->text(0), qt(item.text)) << step << " item " << i;
            // A negative parent means a top-level item, for which Qt's parent() is null.
            EXPECT_EQ(node->parent(), item.parent < 0 ? nullptr : nodes.at(item.parent))
                << step << " item " << i;
            EXPECT_EQ(node->isExpanded(), item.expanded) << step << " item " << i;
            // An index outside the picture list, such as 5 with two pictures, must give no icon,
            // just as a negative one does.
            if (item.picture >= 0 && item.picture < static_cast<int>(model.pictures().size()))
                EXPECT_EQ(iconColour(node), colourOf(model.pictures()[item.picture]))
                    << step << " item " << i;
            else
                EXPECT_TRUE(node->icon(0).isNull()) << step << " item " << i;
        }
        for (const auto& [index, node] : nodes) {
            // The parent check above says nothing about order among siblings; this compares the
            // stored indices position by position.
            const std::vector<int> children = model.childrenOf(index);
            ASSERT_EQ(node->childCount(), static_cast<int>(children.size())) << step;
            for (int c = 0; c < node->childCount(); ++c)
                EXPECT_EQ(node->child(c)->data(0, Qt::UserRole).toInt(), children[c]) << step;
        }
        const int current = model.currentItem();
        EXPECT_EQ(tree->currentItem(), current < 0 ? nullptr : nodes.at(current)) << step;
    }
};

} // namespace

TEST_F(ItemViewsQt, ListAndComboShowTheModelAfterEveryKindOfChange) {
    ui::ListBox& list = form.列表框5;
    ui::ComboBox& combo = form.组合框1;
    // The steps build on each other: each starts from what the one before left, so moving or
    // dropping one changes what the later ones exercise. The list starts with three rows, so the
    // first append makes index 3, which the next step selects.
    const std::vector<std::pair<const char*, std::function<void()>>> steps = {
        {"append", [&] { list.addItem(gbk("四")); combo.addItem(gbk("丁")); }},
        {"current", [&] { list.setCurrentIndex(3); combo.setCurrentIndex(3); }},
        {"append after current", [&] { list.addItem(gbk("五")); combo.addItem(gbk("戊")); }},
        {"insert at the top", [&] { list.insertItem(0, gbk("零")); }},
        {"rename", [&] { list.setItemText(2, gbk("改名")); }},
        {"remove the first", [&] { list.removeItem(0); combo.removeItem(0); }},
        {"append then remove",
         [&] {
             // Both changes happen before the widget is checked, so the temporary row must leave
             // no trace in it.
             list.addItem(gbk("临时"));
             list.removeItem(list.itemCount() - 1);
             combo.addItem(gbk("临时"));
             combo.removeItem(combo.itemCount() - 1);
         }},
        {"replace all", [&] { list.setItems({gbk("甲"), gbk("乙")}); combo.setItems({gbk("子")}); }},
        {"the same again",
         [&] {
             // Setting equal items may change nothing, yet the current index set right after must
             // still arrive.
             list.setItems({gbk("甲"), gbk("乙")});
             list.setCurrentIndex(1);
             combo.setItems({gbk("子")});
             combo.setCurrentIndex(0);
         }},
        {"clear then refill",
         [&] {
             // The refill begins with the two texts the list held before the clear and adds a
             // third.
             list.clear();
             for (const char* text : {"甲", "乙", "丙"})
                 list.addItem(gbk(text));
             combo.clear();
             combo.setText(gbk("编辑的文字"));
         }},
        {"empty", [&] { list.clear(); combo.clear(); }},
    };
    for (const auto& [step, change] : steps) {
        change();
        expectListShowsModel(step);
        expectComboShowsModel(step);
    }
}

TEST_F(ItemViewsQt, TreeShowsTheModelAfterEveryKindOfChange) {
    ui::TreeView& tree = form.树型框1;
    // The form's tree starts with three items, 0 to 2, so the second step adds 3, 4 and 5 and the
    // grandchild under 3 becomes 6, the item made current afterwards.
    const std::vector<std::pair<const char*, std::function<void()>>> steps = {
        {"pictures", [&] { tree.setPictures(pictures); }},
        {"children with icons under an earlier parent",
         [&] {
             tree.addItem(0, gbk("工程二"), 1);
             tree.addItem(2, gbk("模板一"), 0);
             tree.addItem(0, gbk("工程三"), 5); // no such picture
         }},
        {"a grandchild", [&] { tree.addItem(3, gbk("孙"), 0); }},
        {"expand and current", [&] { tree.expand(3); tree.expand(2); tree.setCurrentItem(6); }},
        {"rename in the middle", [&] { tree.setItemText(1, gbk("工程一改")); }},
        {"other pictures", [&] { tree.setPictures({pictures[1], pictures[0]}); }},
        {"the first pictures again", [&] { tree.setPictures(pictures); }},
        {"collapse", [&] { tree.expand(0, false); }},
        {"clear and refill",
         [&] {
             // Numbering restarts after a clear: the root is 0 and child i is i + 1. Current item
             // 7 is therefore the child made with i = 6, with picture 0.
             tree.clear();
             int root = tree.addItem(-1, gbk("根"));
             for (int i = 0; i < 50; ++i)
                 tree.addItem(root, gbk("子") + std::to_string(i), i % 2);
             tree.expand(root);
             tree.setCurrentItem(7);
         }},
        {"clear", [&] { tree.clear(); }},
    };
    for (const auto& [step, change] : steps) {
        change();
        expectTreeShowsModel(step);
    }
}

// The user collapses an item; the program then expands it again.
TEST_F(ItemViewsQt, ProgramsExpansionFollowsTheUsersCollapse) {
    auto* tree = widget<QTreeWidget>(form.树型框1);
    QTreeWidgetItem* root = tree->topLevelItem(0);
    ASSERT_TRUE(root->isExpanded());
    tree->collapseItem(root);
    // The collapse has to be recorded in the model. Otherwise the item would still count as
    // expanded there, and the expand below would be no change to pass on.
    EXPECT_FALSE(form.树型框1.isExpanded(0));
    form.树型框1.expand(0);
    expectTreeShowsModel("expanded again");
    EXPECT_TRUE(root->isExpanded());
}

// Many changes in one go are written once control returns to the event
// loop; items the model appended or left as they were keep their widget
// items.
TEST_F(ItemViewsQt, ChangesOfOneGoReachTheWidgetInTheLoopKeepingWhatStayed) {
    auto* list = widget<QListWidget>(form.列表框5);
    auto* tree = widget<QTreeWidget>(form.树型框1);
    // These pointers are kept from before the changes; comparing addresses later shows whether an
    // item was kept or replaced by an equal one.
    QListWidgetItem* firstRow = list->item(0);
    QTreeWidgetItem* firstNode = tree->topLevelItem(0);
    QTreeWidgetItem* secondNode = tree->topLevelItem(1);
    for (int i = 0; i < 1000; ++i) {
        form.列表框5.addItem(gbk("项") + std::to_string(i));
        form.树型框1.addItem(0, gbk("项") + std::to_string(i));
    }
    form.树型框1.setCurrentItem(500);
    // From here the test reads through the pointers it holds, so the pending changes need this
    // turn of the loop to be written.
    QCoreApplication::processEvents();
    EXPECT_EQ(list->count(), 1003);
    EXPECT_EQ(list->item(0), firstRow);
    EXPECT_EQ(firstNode->childCount(), 1001);
    // The tree held three items, so index 500 was added with i = 497. The first node already had
    // one child, which puts it at position 1 + 497 = 498.
    EXPECT_EQ(tree->currentItem(), firstNode->child(498));
    EXPECT_EQ(tree->topLevelItem(1), secondNode);

    // The same items made again, as a window loaded twice makes them.
    const std::vector<ui::TreeView::Item> items = form.树型框1.items();
    // `items` is a copy, so it outlives this clear and can be used to rebuild the tree.
    form.树型框1.clear();
    for (const ui::TreeView::Item& item : items)
        form.树型框1.addItem(item.parent, item.text, item.picture);
    // addItem takes no expansion state, so the root is expanded again by hand.
    form.树型框1.expand(0);
    QCoreApplication::processEvents();
    EXPECT_EQ(tree->topLevelItem(0), firstNode);
    // Position 999 is one earlier child plus i = 998.
    EXPECT_EQ(firstNode->child(999)->text(0), QString::fromUtf8("项998"));
    expectTreeShowsModel("made again");

    // A press meets the items of the model, even before the loop runs.
    form.列表框5.setItems({gbk("一"), gbk("二")});
    std::vector<int> chosen;
    form.列表框5.onItemSelected = [&](int i) { chosen.push_back(i); };
    // No events are processed after setItems, so the click itself must find the new rows. The
    // mouse goes to the viewport, where item views take it, and two pixels below one row height
    // lies in the second row, index 1.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      QPoint(5, form.列表框5.rowHeight() + 2));
    EXPECT_EQ(chosen, std::vector<int>{1});
    EXPECT_EQ(list->count(), 2);
}
