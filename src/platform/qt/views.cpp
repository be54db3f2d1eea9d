// Widgets of the controls: made when their window opens, written from the
// model on every change, read back into the model on the user's input.
#include "platform/qt/impl.h"
#include "platform/qt/keys.h"
#include "platform/qt/text.h"
#include "platform/qt/widgets.h"

#include <base/text.h>

#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QColorDialog>
#include <QDateTime>
#include <QVariant>
#include <QScreen>
#include <QWindow>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTreeWidget>

namespace platform::qt {

using ui::ControlKind;
using ui::Property;

namespace {

QColor toColour(ui::Colour c) {
    return QColor(ui::redOf(c), ui::greenOf(c), ui::blueOf(c));
}

// A shape without a case of its own shows the arrow, so a new PointerShape value stays usable
// until it is added here.
Qt::CursorShape cursorOf(ui::PointerShape shape) {
    switch (shape) {
    case ui::PointerShape::cross:
        return Qt::CrossCursor;
    case ui::PointerShape::ibeam:
        return Qt::IBeamCursor;
    case ui::PointerShape::wait:
        return Qt::WaitCursor;
    case ui::PointerShape::hand:
        return Qt::PointingHandCursor;
    case ui::PointerShape::sizeAll:
        return Qt::SizeAllCursor;
    case ui::PointerShape::sizeNorthWestSouthEast:
        return Qt::SizeFDiagCursor;
    case ui::PointerShape::sizeNorthEastSouthWest:
        return Qt::SizeBDiagCursor;
    case ui::PointerShape::sizeWestEast:
        return Qt::SizeHorCursor;
    case ui::PointerShape::sizeNorthSouth:
        return Qt::SizeVerCursor;
    case ui::PointerShape::forbidden:
        return Qt::ForbiddenCursor;
    case ui::PointerShape::hidden:
        return Qt::BlankCursor;
    default:
        return Qt::ArrowCursor;
    }
}

// Every result carries AlignVCenter: the model's alignment speaks only of the horizontal, and
// setting a Qt alignment without a vertical part would move a label's text. What is neither centre
// nor right counts as left.
Qt::Alignment alignmentOf(ui::Alignment a) {
    switch (a) {
    case ui::Alignment::centre:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    case ui::Alignment::right:
        return Qt::AlignRight | Qt::AlignVCenter;
    default:
        return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

// Byte offset in the GBK text of a character position in the Qt text.
int gbkOffset(const QString& text, int position) {
    // The text before the position is encoded and its bytes are counted. In "a中b" position 2
    // stands before "b"; "a中" takes 1 + 2 bytes, so the offset is 3. The two counts agree only as
    // long as the text is plain ASCII.
    return static_cast<int>(fromQt(text.left(position)).size());
}

// Character position in the Qt text of a byte offset in the GBK text.
int qtPosition(std::string_view gbk, int offset) {
    // A negative offset counts as the start and one past the end as the end. Without the lower
    // bound, -1 would become a huge count in the cast below and select the whole text.
    offset = std::clamp(offset, 0, static_cast<int>(gbk.size()));
    // The reverse of gbkOffset: in "a中b" offset 3 cuts off "a中", which is 2 characters long in Qt.
    return static_cast<int>(toQt(gbk.substr(0, static_cast<std::size_t>(offset))).size());
}

// Character input, one event per character: a byte, or a GBK pair as
// lead << 8 | trail. Control characters other than backspace, tab and
// enter are no characters.
void raiseTyped(ui::Control& control, const QString& text) {
    // Encoded as a whole first, so that the loop can walk over bytes and join the pairs itself.
    std::string typed = fromQt(text);
    for (std::size_t i = 0; i < typed.size(); ++i) {
        // A plain char may be signed: a lead byte would then be negative and fall under the test
        // for control characters below.
        unsigned char b = static_cast<unsigned char>(typed[i]);
        // Backspace (8), tab (9) and enter (13) pass. A line feed (10) does not, nor do the codes
        // that Ctrl with a letter gives as key text.
        if (b < 32 && b != 8 && b != 9 && b != 13)
            continue;
        // The trail byte is consumed together with its lead, so a pair raises one event: 0xD6 0xD0
        // arrives as 0xD6D0. A lead byte that ends the text has no partner and goes out alone.
        int character = b;
        if (base::isGbkLeadByte(b) && i + 1 < typed.size())
            character = character << 8 | static_cast<unsigned char>(typed[++i]);
        control.inputChar(character);
    }
}

// A caption as a label shows it: "&" marks the mnemonic letter and is not
// shown, "&&" shows one "&". A label shows plain text, never markup.
QString shownCaption(std::string_view caption) {
    // The bytes can be searched without decoding: "&" is 0x26 and a GBK trail byte starts at 0x40,
    // so no half of a pair is taken for the mark.
    std::string shown;
    // An "&" is skipped and whatever follows it is copied unseen, which is how the second of "&&"
    // survives: "Save && E&xit" gives "Save & Exit". An "&" at the very end has nothing to mark
    // and is kept.
    for (std::size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&' && i + 1 < caption.size())
            ++i;
        shown += caption[i];
    }
    return toQt(shown);
}

// Rows of the height the model gives a list.
// The client size last asked of a top-level widget and until when the
// answer is waited for.
constexpr const char* pendingClientProperty = "quilkitPendingClient";

// Must have the list as its parent: sizeHint reaches the viewport through it, and without it the
// width would not be capped.
class RowHeightDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Stands only until applyRowHeight writes the model's value, which happens with the first
    // applyItems of the list.
    int height = 16;
    // The base class measures the row; its height is then replaced and its width cut to the
    // viewport. A row of 300 in a viewport of 200 reports 200, so no horizontal scrolling arises.
    // A viewport that has no width yet counts as 1.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(height);
        // No wider than the list: a longer row is elided, not scrolled.
        if (auto* list = qobject_cast<QListWidget*>(parent()))
            size.setWidth(std::min(size.width(), std::max(list->viewport()->width(), 1)));
        return size;
    }
};

// The view does not notice a changed field of its delegate, so the layout is asked for explicitly.
// A list with a delegate of another type is left as it is.
void applyRowHeight(ui::ListBox& model, QListWidget* list) {
    if (auto* rows = dynamic_cast<RowHeightDelegate*>(list->itemDelegate())) {
        rows->height = model.rowHeight();
        list->doItemsLayout();
    }
}

// Decides when eventFilter writes the deferred items early. Paint, focus and timer events are not
// among these, so they leave the items waiting for the queued flush.
bool isInput(QEvent::Type type) {
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::InputMethod:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}

// Passive widgets take a mouse event whole; it would reach the window too.
bool passive(ControlKind kind) {
    // For these kinds eventFilter returns true once the model has had the event, so neither the
    // widget nor its containers see it. The window itself counts as passive, too.
    return kind == ControlKind::label || kind == ControlKind::pictureBox ||
           kind == ControlKind::shapeBox || kind == ControlKind::window;
}

} // namespace

void QtBackend::Impl::buildWindow(ui::Window& window) {
    // Widgets signal changes made by the program as they do the user's. While a guard lives, the
    // handlers that test `updating` do not report such changes to the model as input.
    Updating guard(*this);
    auto* form = new FormWidget(*this, window);
    // Entered before any child is built, because the children find their container and the height
    // of the menu bar through the window.
    widgets[&window] = form;
    watch(form, window);
    buildMenuBar(window, form); // first: the controls are placed below it
    for (ui::Control* child : window.childrenOf(nullptr))
        build(*child, form);
    // Only now do all the direct children exist; each was created on top of the one before,
    // whatever the model's order says.
    restack(&window);
    applyAll(window);
}

// A tab page's children count their rectangle from the tab control's top-left, tab bar
// included, so they live in the QTabWidget itself (not in the page widget below the bar)
// and are shown only while their page is the current one.
QWidget* QtBackend::Impl::containerWidgetFor(const ui::Control& control) const {
    // The result is null when the parent is of a kind that has no widget; applyGeometry then
    // leaves the control where it is.
    ui::Control* parent = control.parent();
    return parent != nullptr ? widget(*parent) : widget(control.window());
}

// The model's wish to be visible and the page it lies on, taken together. Only the direct parent
// is asked: Qt itself does not show the children of a hidden widget.
bool QtBackend::Impl::shownInContainer(const ui::Control& control) {
    ui::Control* parent = control.parent();
    return control.visible() && (parent == nullptr || parent->showsPage(control.parentPage()));
}

// Makes the widget for the kind, enters it in the maps, connects it, writes the whole model state
// into it, then does the same for the children in turn. A kind without a widget returns null
// before its children are looked at.
QWidget* QtBackend::Impl::build(ui::Control& control, QWidget* parent) {
    QWidget* w = nullptr;
    switch (control.kind()) {
    case ControlKind::label:
        w = new LabelWidget(control, parent);
        break;
    case ControlKind::pictureBox:
    case ControlKind::shapeBox:
        w = new PictureWidget(control, parent);
        break;
    case ControlKind::editBox:
        // One line and many lines are different widget classes, so a later change of multiline
        // cannot be applied in place; applyStyle then comes back here for a new widget.
        if (static_cast<ui::EditBox&>(control).multiline())
            w = new QPlainTextEdit(parent);
        else
            w = new QLineEdit(parent);
        break;
    // A colour picker is an ordinary button whose face shows the colour, painted by applyCurrent;
    // the click handler opens the dialog.
    case ControlKind::button:
    case ControlKind::colourPicker:
        w = new QPushButton(parent);
        break;
    case ControlKind::checkBox:
        w = new QCheckBox(parent);
        break;
    case ControlKind::listBox: {
        auto* list = new QListWidget(parent);
        // setItemDelegate does not take ownership. The list as parent both deletes the delegate
        // with the list and lets sizeHint find the viewport.
        list->setItemDelegate(new RowHeightDelegate(list));
        // Rows share one height, so Qt may ask for one size and use it for the rest, instead of
        // measuring each row of a long list.
        list->setUniformItemSizes(true);
        // A row too long for the list keeps its start and its end (of paths
        // that share a folder, the names that tell them apart).
        list->setTextElideMode(Qt::ElideMiddle);
        // Lays the rows out again when the list is resized; otherwise they would keep the width
        // they were capped to earlier.
        list->setResizeMode(QListView::Adjust);
        w = list;
        break;
    }
    case ControlKind::comboBox:
    case ControlKind::fontList:
        w = new QComboBox(parent);
        break;
    case ControlKind::treeView: {
        auto* tree = new QTreeWidget(parent);
        tree->setHeaderHidden(true);
        w = tree;
        break;
    }
    // The pages are not made here but by applyItems, which applyAll calls below.
    case ControlKind::tabControl:
        w = new QTabWidget(parent);
        break;
    case ControlKind::webBrowser:
    case ControlKind::videoBox:
        w = buildMedia(control, parent);
        break;
    case ControlKind::codeStyleEdit:
        w = buildCodeEdit(control, parent);
        break;
    default:
        return nullptr; // timers, dialogs, menus and the like have no widget
    }
    // Must come before the calls that follow: the apply methods look the widget up by its control
    // and do nothing when they find none.
    widgets[&control] = w;
    watch(w, control);
    // A scroll area gets its mouse events at the viewport, not at itself. Both are entered for the
    // same control, and eventFilter translates the viewport's positions.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(w))
        watch(area->viewport(), control);
    connectSignals(control, w);
    applyAll(control);
    if (app != nullptr && !app->dropTargetsOn(control).empty())
        acceptDrops(control);
    // Built after the parent is in the map, as containerWidgetFor has to find it. Menu entries,
    // timers and other children without widgets simply return null.
    for (ui::Control* child : control.window().childrenOf(&control))
        build(*child, containerWidgetFor(*child));
    // Orders the children of this control only; its place among its own siblings is left to the
    // restack of their container.
    restack(&control);
    return w;
}

// Qt stacks siblings by the order they were raised; the model's order is
// written over it, bottom first.
void QtBackend::Impl::restack(const ui::Control* container) {
    // The container is a window or a control. A null one has no window to ask and ends the method;
    // for a window the model is asked with null, its name for "directly in the window".
    const ui::Window* window =
        container == nullptr ? nullptr
                             : (container->kind() == ControlKind::window
                                    ? static_cast<const ui::Window*>(container)
                                    : &container->window());
    if (window == nullptr)
        return;
    // The last one raised ends on top: for the order A, B, C the calls leave C above B above A.
    // Children without a widget are passed over.
    for (ui::Control* child :
         window->stackedChildrenOf(container == window ? nullptr : container))
        if (QWidget* w = widget(*child))
            w->raise();
}

// Several widgets may stand for one control: an edit area and its viewport, or a combo box and its
// line edit. The entry in `controls` is what leads eventFilter from an event back to the model.
void QtBackend::Impl::watch(QWidget* w, ui::Control& control) {
    controls[w] = &control;
    w->installEventFilter(this);
    // Without tracking, Qt reports moves only while a button is held, and the model would miss the
    // others.
    w->setMouseTracking(true);
}

// Cuts every tie between the control and its widgets but does not delete the widget; the caller
// does that. Needed before the control goes away and before a second widget is built for it.
void QtBackend::Impl::forget(const ui::Control& control) {
    forgetMedia(control);
    // The cast also covers a control that has no widget, since a null pointer casts to null.
    if (auto* view = dynamic_cast<ModelView*>(widget(control)))
        view->detach();
    // The widget is deleted later; until then it must not speak for the control.
    std::erase_if(controls, [&](const auto& entry) {
        // Goes through the whole map, as it is keyed by widget and more than one entry may belong
        // to the control.
        if (entry.second != &control)
            return false;
        // The lambdas made in connectSignals hold a bare pointer to the control. They are
        // connected with this object as receiver, so this call removes them too.
        QObject::disconnect(entry.first, nullptr, this, nullptr);
        return true;
    });
    widgets.erase(&control);
    // The queued flush follows these pointers, so an entry must not outlive its control.
    pendingItems.erase(const_cast<ui::Control*>(&control));
    // A new widget for the same control starts empty. With the old record kept, applyListItems
    // would take the items for already shown and add nothing, and the tree nodes would point into
    // the old widget.
    shownItems.erase(&control);
}

// The order matters: items come before the current one that refers to them, the style before the
// text because only an editable combo box takes text, and the text before the selection in it.
void QtBackend::Impl::applyAll(ui::Control& control) {
    Updating guard(*this);
    if (control.kind() == ControlKind::window) {
        applyStyle(control);
        applyText(control);
        applyWindowGeometry(static_cast<ui::Window&>(control));
    } else {
        applyItems(control);
        applyStyle(control);
        applyText(control);
        applyCurrent(control);
        applyGeometry(control);
    }
    for (Property p : {Property::enabled, Property::colours, Property::font, Property::pointer,
                       Property::checked})
        apply(control, p);
    // A window is left out: building it must not show it. It appears when its own visible property
    // is applied.
    if (control.kind() != ControlKind::window)
        apply(control, Property::visible);
}

void QtBackend::Impl::applyGeometry(ui::Control& control) {
    QWidget* w = widget(control);
    if (w == nullptr)
        return;
    QWidget* container = containerWidgetFor(control);
    // Happens when the model moved the control to another parent. In Qt, setParent hides the
    // widget and puts it on top of its new siblings, so both the visibility and the stacking are
    // written again.
    if (container != nullptr && w->parentWidget() != container) {
        w->setParent(container);
        w->setVisible(shownInContainer(control));
        restack(control.parent() != nullptr ? control.parent() : &control.window());
    }
    const ui::Rect& r = control.rect();
    // Only controls directly in the window start below the menu bar. With a bar of 24, a top of 10
    // becomes 34 there, but stays 10 inside another control.
    const int below = control.parent() == nullptr ? menuBarHeight(control.window()) : 0;
    // A size below zero in the model is taken as zero.
    w->setGeometry(r.left, r.top + below, std::max(0, r.width), std::max(0, r.height));
}

void QtBackend::Impl::applyWindowGeometry(ui::Window& window) {
    QWidget* w = widget(window);
    if (w == nullptr)
        return;
    ui::Size client = window.clientSize();
    // To Qt the menu bar is part of the widget's height, to the model it is not part of the client
    // area; so it is added wherever a height is written.
    const int bar = menuBarHeight(window);
    // A window that a window manager holds maximised is not resized (that
    // would end the maximised state): a smaller size becomes the largest it
    // may take, and the manager fits the maximised window to it.
    QWindow* handle = w->windowHandle();
    // The frame must still span the free width of the screen. A maximised window that is already
    // narrower goes on to the plain resize below.
    if (handle != nullptr && window.windowState() == ui::WindowState::maximised &&
        w->isMaximized() && w->screen() != nullptr &&
        w->frameGeometry().width() >= w->screen()->availableGeometry().width()) {
        // A client area of 800 x 600 with a bar of 24 gives a largest size of 800 x 624.
        handle->setMaximumSize(QSize(std::max(1, client.width), std::max(1, client.height) + bar));
        return;
    }
    // The limit set above belongs to the maximised state. Left in place it would cap the resize
    // that follows.
    if (handle != nullptr && handle->maximumSize() != QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX) &&
        window.windowState() != ui::WindowState::maximised)
        handle->setMaximumSize(QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    w->resize(std::max(1, client.width), std::max(1, client.height) + bar);
    // After the resize, since the bar takes the window's new width.
    placeMenuBar(window, w->width());
    w->move(window.left(), window.top()); // a top-level's position is that of its frame
}

void QtBackend::Impl::applyText(ui::Control& control) {
    QWidget* w = widget(control);
    if (w == nullptr)
        return;
    const std::string& text = control.text();
    switch (control.kind()) {
    case ControlKind::window:
        w->setWindowTitle(toQt(text));
        break;
    case ControlKind::label:
        // The caption is stripped of its marks for labels only; buttons and check boxes below get
        // it whole, because Qt reads "&" and "&&" there in the same way.
        static_cast<QLabel*>(w)->setText(shownCaption(text));
        break;
    case ControlKind::button:
    case ControlKind::checkBox:
        static_cast<QAbstractButton*>(w)->setText(toQt(text));
        break;
    case ControlKind::editBox:
        if (auto* line = qobject_cast<QLineEdit*>(w)) {
            // Setting the text moves the cursor to the end and drops selection and undo history.
            // When the user's own typing comes back from the model the texts are equal, and the
            // box is left alone.
            if (fromQt(line->text()) != text)
                line->setText(toQt(text));
        } else if (auto* area = qobject_cast<QPlainTextEdit*>(w)) {
            // Compared with the model's line ends restored: the widget's "a\nb" has to count as
            // equal to "a\r\nb", or each apply would rewrite the text.
            if (fromQtLines(area->toPlainText()) != text)
                area->setPlainText(toQtLines(text));
        }
        break;
    case ControlKind::comboBox:
    case ControlKind::fontList: {
        auto* combo = static_cast<QComboBox*>(w);
        // A combo box that is not editable shows its current item and has no place for a text of
        // its own.
        if (combo->isEditable() && fromQt(combo->currentText()) != text)
            combo->setEditText(toQt(text));
        break;
    }
    default:
        break;
    }
}

// Many changes in a row cost one write: the control is noted once in the set, and a single queued
// call serves all the noted controls. Without a widget nothing is noted, as build writes the items
// anyway.
void QtBackend::Impl::deferItems(ui::Control& control) {
    if (widget(control) == nullptr)
        return;
    pendingItems.insert(&control);
    if (itemsFlushPosted)
        return;
    itemsFlushPosted = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before the flush, so that items changed while it runs can post another one.
            itemsFlushPosted = false;
            flushAllItems();
        },
        Qt::QueuedConnection);
}

// applyItems takes the control out of the set, and the first entry is read afresh each time
// because the set changes underneath. The loop ends only if each noted control has a widget:
// deferItems checks that, and forget removes both together.
void QtBackend::Impl::flushAllItems() {
    while (!pendingItems.empty())
        applyItems(**pendingItems.begin());
}

// Decodes a picture when the first item uses it and keeps the icon. Bytes that cannot be decoded
// give an empty icon and are marked as decoded as well, so they are not tried again. The index
// must be in range; the caller tests it.
const QIcon& QtBackend::Impl::treeIcon(ShownItems& shown, int picture) {
    if (!shown.iconDecoded[picture]) {
        const std::string& bytes = shown.pictureBytes[picture];
        QPixmap icon;
        icon.loadFromData(reinterpret_cast<const uchar*>(bytes.data()),
                          static_cast<uint>(bytes.size()));
        shown.icons[picture] = QIcon(icon);
        shown.iconDecoded[picture] = true;
    }
    return shown.icons[picture];
}

void QtBackend::Impl::applyListItems(ui::Control& control, QWidget* w) {
    // Whatever is neither a list box nor a combo box is read as a font list, so only these three
    // kinds may be passed in.
    const std::vector<std::string>& items =
        control.kind() == ControlKind::listBox    ? static_cast<ui::ListBox&>(control).items()
        : control.kind() == ControlKind::comboBox ? static_cast<ui::ComboBox&>(control).items()
                                                  : static_cast<ui::FontList&>(control).items();
    // The first call for a control creates an empty record, which any list of items counts as an
    // extension of.
    ShownItems& shown = shownItems[&control];
    // The widget keeps its items when the model only added some after them.
    const bool grown = shown.texts.size() <= items.size() &&
                       std::equal(shown.texts.begin(), shown.texts.end(), items.begin());
    // With "a, b" shown and "a, b, c" in the model, 2 are kept and "c" is added. With "a, c" in
    // the model the start differs, so nothing is kept and the widget is filled anew.
    const std::size_t kept = grown ? shown.texts.size() : 0;
    const bool same = grown && kept == items.size();
    QStringList added;
    added.reserve(static_cast<qsizetype>(items.size() - kept));
    for (std::size_t i = kept; i < items.size(); ++i)
        added.append(toQt(items[i]));
    // The record must match the widget after each call, as the next comparison relies on it. When
    // nothing is kept this empties it.
    shown.texts.resize(kept);
    shown.texts.insert(shown.texts.end(), items.begin() + static_cast<std::ptrdiff_t>(kept),
                       items.end());
    if (control.kind() == ControlKind::listBox) {
        auto* list = static_cast<QListWidget*>(w);
        if (!grown)
            list->clear();
        if (!added.isEmpty())
            list->addItems(added);
        // Done even if the items are the same, because the model's row height may have changed
        // without them.
        applyRowHeight(static_cast<ui::ListBox&>(control), list);
        return;
    }
    // An unchanged combo box returns early, so its current index and the text in its edit field
    // are not disturbed.
    if (same)
        return;
    auto* combo = static_cast<QComboBox*>(w);
    if (!grown)
        combo->clear();
    combo->addItems(added);
    // Qt makes the first item current when items are added to an empty combo box. That choice is
    // not the model's; applyItems writes the real one afterwards through applyCurrent.
    combo->setCurrentIndex(-1);
    // Setting the index to -1 also cleared the edit field, so the model's text is put back.
    if (combo->isEditable())
        combo->setEditText(toQt(control.text()));
}

void QtBackend::Impl::applyTreeItems(ui::Control& control, QWidget* w) {
    auto* tree = static_cast<QTreeWidget*>(w);
    const auto& model = static_cast<ui::TreeView&>(control);
    const std::vector<ui::TreeView::Item>& items = model.items();
    ShownItems& shown = shownItems[&control];
    // Tested first, so that the comparison below cannot read past the end of a shorter model list.
    bool grown = shown.texts.size() <= items.size();
    if (shown.pictureBytes != model.pictures()) {
        // Other pictures: every item is made anew with the new icons.
        shown.pictureBytes = model.pictures();
        // The icons are only given their places here; treeIcon fills those that items really use.
        shown.icons.assign(shown.pictureBytes.size(), QIcon());
        shown.iconDecoded.assign(shown.pictureBytes.size(), false);
        grown = false;
    }
    // Stops at the first difference in parent, picture or text. The expanded state is not
    // compared: it can change without new nodes and is written at the end.
    for (std::size_t i = 0; grown && i < shown.texts.size(); ++i)
        grown = shown.parents[i] == items[i].parent && shown.pictures[i] == items[i].picture &&
                shown.texts[i] == items[i].text;
    if (!grown) {
        // Deletes the nodes that shown.nodes points to, so the list of nodes has to be emptied
        // along with it.
        tree->clear();
        shown.texts.clear();
        shown.parents.clear();
        shown.pictures.clear();
        shown.nodes.clear();
    }
    // The new items are made apart from the tree and go in at once under
    // each parent already shown, in their order.
    const std::size_t kept = shown.nodes.size();
    // Each batch is a run of new items under one parent that is already in the tree, or at the top
    // level.
    std::vector<std::pair<int, QList<QTreeWidgetItem*>>> batches;
    for (std::size_t i = kept; i < items.size(); ++i) {
        const ui::TreeView::Item& item = items[i];
        auto* node = new QTreeWidgetItem;
        node->setText(0, toQt(item.text));
        // The item's index in the model, read back by the handlers in connectSignals. It stays
        // right because items are only appended to the tree or all made anew.
        node->setData(0, Qt::UserRole, static_cast<int>(i));
        // An index outside the pictures, such as -1, leaves the item without an icon.
        if (item.picture >= 0 && item.picture < static_cast<int>(shown.pictureBytes.size()))
            node->setIcon(0, treeIcon(shown, item.picture));
        // The parent is itself new, so the node can hang on it at once, outside the tree. With 3
        // kept, a new item 3 under parent 1 goes into a batch, and item 4 under parent 3 goes
        // directly to node 3. A parent must come before its children in the model's list.
        if (item.parent >= static_cast<int>(kept)) {
            shown.nodes[static_cast<std::size_t>(item.parent)]->addChild(node);
        } else {
            // A change of parent starts a new batch. The same parent may get several; they are
            // added in order, so its children keep the model's sequence.
            if (batches.empty() || batches.back().first != item.parent)
                batches.emplace_back(item.parent, QList<QTreeWidgetItem*>());
            batches.back().second.append(node);
        }
        shown.nodes.push_back(node);
        shown.texts.push_back(item.text);
        shown.parents.push_back(item.parent);
        shown.pictures.push_back(item.picture);
    }
    for (auto& [parent, nodes] : batches) {
        if (parent < 0)
            tree->addTopLevelItems(nodes);
        else
            shown.nodes[static_cast<std::size_t>(parent)]->addChildren(nodes);
    }
    // Has to wait until the nodes are in the tree, as an item outside a view cannot be expanded.
    // The items kept from before are brought up to date here, too.
    for (std::size_t i = 0; i < items.size(); ++i)
        if (shown.nodes[i]->isExpanded() != items[i].expanded)
            shown.nodes[i]->setExpanded(items[i].expanded);
}

void QtBackend::Impl::applyItems(ui::Control& control) {
    QWidget* w = widget(control);
    if (w == nullptr)
        return;
    // A direct call does the work of the queued one, which then finds nothing left for this
    // control.
    pendingItems.erase(&control);
    Updating guard(*this);
    switch (control.kind()) {
    case ControlKind::listBox:
    case ControlKind::comboBox:
    case ControlKind::fontList:
        applyListItems(control, w);
        break;
    case ControlKind::treeView:
        applyTreeItems(control, w);
        break;
    case ControlKind::tabControl: {
        auto* tabs = static_cast<QTabWidget*>(w);
        const auto& pages = static_cast<ui::TabControl&>(control).pages();
        // Deleting a page removes its tab from the QTabWidget. The controls shown on it are not
        // lost, because they are children of the tab control, not of the page.
        while (tabs->count() > static_cast<int>(pages.size()))
            delete tabs->widget(tabs->count() - 1);
        for (int i = 0; i < static_cast<int>(pages.size()); ++i) {
            // The pages are empty widgets that only give the bar its tabs.
            if (i >= tabs->count())
                tabs->addTab(new QWidget, QString());
            tabs->setTabText(i, toQt(pages[i]));
        }
        // The current page may have changed with the pages.
        for (ui::Control* child : control.window().childrenOf(&control))
            apply(*child, Property::visible);
        break;
    }
    default:
        break;
    }
    // Clearing and filling changed what Qt holds as current, so the model's choice is written
    // last.
    applyCurrent(control);
}

void QtBackend::Impl::applyCurrent(ui::Control& control) {
    QWidget* w = widget(control);
    if (w == nullptr)
        return;
    Updating guard(*this);
    switch (control.kind()) {
    case ControlKind::listBox:
        static_cast<QListWidget*>(w)->setCurrentRow(
            static_cast<ui::ListBox&>(control).currentIndex());
        break;
    case ControlKind::comboBox:
        static_cast<QComboBox*>(w)->setCurrentIndex(
            static_cast<ui::ComboBox&>(control).currentIndex());
        // Setting the index copied the item's text into the edit field; the model's text may be
        // another one and wins.
        applyText(control);
        break;
    case ControlKind::fontList:
        static_cast<QComboBox*>(w)->setCurrentIndex(
            static_cast<ui::FontList&>(control).currentIndex());
        break;
    case ControlKind::treeView: {
        auto* tree = static_cast<QTreeWidget*>(w);
        const int current = static_cast<ui::TreeView&>(control).currentItem();
        // Stays null when the model has no current item or names one that is not shown yet;
        // setting null as current clears the choice in the tree.
        QTreeWidgetItem* found = nullptr;
        if (auto shown = shownItems.find(&control);
            shown != shownItems.end() && current >= 0 &&
            current < static_cast<int>(shown->second.nodes.size()))
            found = shown->second.nodes[static_cast<std::size_t>(current)];
        tree->setCurrentItem(found);
        break;
    }
    case ControlKind::tabControl:
        static_cast<QTabWidget*>(w)->setCurrentIndex(
            static_cast<ui::TabControl&>(control).currentPage());
        break;
    case ControlKind::editBox: {
        auto& box = static_cast<ui::EditBox&>(control);
        int start = qtPosition(box.text(), box.selectionStart());
        // Both ends are converted as offsets and then subtracted, since a length in bytes is not
        // one in characters. In "a中b" a start of 1 and a length of 2 give the positions 1 and 2,
        // so one character is selected.
        int end = qtPosition(box.text(), box.selectionStart() + box.selectionLength());
        if (auto* line = qobject_cast<QLineEdit*>(w)) {
            line->setSelection(start, end - start);
        } else if (auto* area = qobject_cast<QPlainTextEdit*>(w)) {
            // Qt counts a "\r\n" as one character.
            QTextCursor cursor = area->textCursor();
            // Counts the "\r" that the widget does not have before an offset, which must lie
            // within the text. In "a\r\nb" offset 3 stands before "b"; less one "\r" it is
            // position 2, where "b" stands in "a\nb".
            auto lineEnds = [&](int bytes) {
                return static_cast<int>(
                    std::count(box.text().begin(), box.text().begin() + bytes, '\r'));
            };
            // The first call places the anchor, the second drags the cursor away from it and so
            // forms the selection.
            cursor.setPosition(start - lineEnds(box.selectionStart()));
            cursor.setPosition(end - lineEnds(box.selectionStart() + box.selectionLength()),
                               QTextCursor::KeepAnchor);
            // textCursor() gave a copy; the widget follows it only once it is set back.
            area->setTextCursor(cursor);
        }
        break;
    }
    case ControlKind::colourPicker: {
        QColor c = toColour(static_cast<ui::ColourPicker&>(control).colour());
        w->setStyleSheet(QStringLiteral("QPushButton { background-color: %1 }").arg(c.name()));
        break;
    }
    default:
        break;
    }
}

void QtBackend::Impl::applyStyle(ui::Control& control) {
    QWidget* w = widget(control);
    if (w == nullptr)
        return;
    switch (control.kind()) {
    case ControlKind::window: {
        auto& window = static_cast<ui::Window&>(control);
        bool frameless = w->windowFlags().testFlag(Qt::FramelessWindowHint);
        // Changing a window flag hides the window in Qt, so it is done only on a real change, and
        // the window is shown again only if it was visible.
        if (frameless != window.borderless()) {
            bool wasVisible = w->isVisible();
            w->setWindowFlag(Qt::FramelessWindowHint, window.borderless());
            if (wasVisible)
                w->show();
        }
        break;
    }
    case ControlKind::label: {
        auto& label = static_cast<ui::Label&>(control);
        static_cast<QLabel*>(w)->setAlignment(alignmentOf(label.alignment()));
        static_cast<QLabel*>(w)->setWordWrap(label.wordWrap());
        // A label paints its own ground only if it has a colour and is not transparent. As this
        // depends on the colour, a change of colours calls applyStyle for labels as well.
        w->setAutoFillBackground(!label.transparent() && label.backColour() != ui::kDefaultColour);
        break;
    }
    case ControlKind::editBox: {
        auto& box = static_cast<ui::EditBox&>(control);
        bool isArea = qobject_cast<QPlainTextEdit*>(w) != nullptr;
        if (isArea != box.multiline()) {
            // A box that changes between one line and many is made anew.
            QWidget* parent = w->parentWidget();
            // Before the new widget is built: forget erases the map entry by control and would
            // otherwise remove the new one. The old widget is deleted later because one of its own
            // events may still be running.
            forget(control);
            w->deleteLater();
            // build applies the style again, but the new widget now fits multiline, so this branch
            // is not entered a second time. The old `w` must not be used after it.
            build(control, parent)->show();
            return;
        }
        if (auto* line = qobject_cast<QLineEdit*>(w)) {
            line->setReadOnly(box.readOnly());
            line->setEchoMode(box.password() ? QLineEdit::Password : QLineEdit::Normal);
            line->setAlignment(alignmentOf(box.alignment()));
            line->setFrame(box.bordered());
        } else if (auto* area = qobject_cast<QPlainTextEdit*>(w)) {
            area->setReadOnly(box.readOnly());
            area->setFrameShape(box.bordered() ? QFrame::StyledPanel : QFrame::NoFrame);
        }
        break;
    }
    case ControlKind::comboBox: {
        auto* combo = static_cast<QComboBox*>(w);
        bool editable = static_cast<ui::ComboBox&>(control).style() == ui::ComboStyle::dropDown;
        // Only on a change: becoming editable creates a new line edit, which needs its own watch
        // and connection each time.
        if (combo->isEditable() != editable) {
            combo->setEditable(editable);
            if (editable && combo->lineEdit() != nullptr) {
                // The line edit, not the combo box, receives the keys and the mouse while the user
                // types, so it has to lead to the same control.
                watch(combo->lineEdit(), control);
                QObject::connect(combo->lineEdit(), &QLineEdit::textEdited, this,
                                 [this, &control](const QString& t) {
                                     if (updating == 0)
                                         control.inputText(fromQt(t));
                                 });
            }
        }
        break;
    }
    default:
        break;
    }
    w->update();
}

void QtBackend::Impl::apply(ui::Control& control, Property what) {
    // Handled before the widget is looked up and without a guard here; the two methods called take
    // care of both themselves or need neither.
    if (what == Property::content) {
        if (control.kind() == ControlKind::codeStyleEdit)
            applyCodeChange(control);
        else
            applyMedia(control);
        return;
    }
    QWidget* w = widget(control);
    if (w == nullptr)
        return;
    Updating guard(*this);
    switch (what) {
    case Property::geometry:
        if (control.kind() == ControlKind::window)
            applyWindowGeometry(static_cast<ui::Window&>(control));
        else
            applyGeometry(control);
        break;
    case Property::visible:
        if (control.kind() == ControlKind::window) {
            if (control.visible())
                w->show();
            else
                w->hide();
        } else {
            w->setVisible(shownInContainer(control));
        }
        break;
    case Property::enabled:
        w->setEnabled(control.enabled());
        break;
    case Property::text:
        // So does a combo box its edit text.
        if (!itemsPending(control))
            applyText(control);
        break;
    case Property::colours: {
        QPalette palette = w->palette();
        if (control.backColour() != ui::kDefaultColour) {
            // Widgets paint their ground from different roles: labels from Window, edit boxes and
            // lists from Base, buttons from Button. The same holds for the three text roles below.
            palette.setColor(QPalette::Window, toColour(control.backColour()));
            palette.setColor(QPalette::Base, toColour(control.backColour()));
            palette.setColor(QPalette::Button, toColour(control.backColour()));
        }
        if (control.textColour() != ui::kDefaultColour) {
            palette.setColor(QPalette::WindowText, toColour(control.textColour()));
            palette.setColor(QPalette::Text, toColour(control.textColour()));
            palette.setColor(QPalette::ButtonText, toColour(control.textColour()));
        }
        w->setPalette(palette);
        if (control.kind() == ControlKind::label)
            applyStyle(control);
        w->update();
        break;
    }
    case Property::font: {
        // Starts from the widget's present font, so an empty name or a size of 0 leaves that part
        // as it is.
        QFont font = w->font();
        if (!control.fontName().empty())
            font.setFamily(toQt(control.fontName()));
        if (control.fontSize() > 0)
            font.setPointSize(control.fontSize());
        font.setBold(control.fontStyle() & ui::fontBold);
        font.setItalic(control.fontStyle() & ui::fontItalic);
        font.setUnderline(control.fontStyle() & ui::fontUnderline);
        font.setStrikeOut(control.fontStyle() & ui::fontStrikeOut);
        w->setFont(font);
        // The measured width of the rows depends on the font, so they are laid out again.
        if (auto* list = qobject_cast<QListWidget*>(w))
            applyRowHeight(static_cast<ui::ListBox&>(control), list);
        break;
    }
    case Property::picture:
    case Property::frame:
        w->update();
        break;
    case Property::pointer:
        w->setCursor(cursorOf(control.pointer()));
        break;
    case Property::items:
        // Tabs are written at once, as the visibility of the children hangs on them; other items
        // wait for the queued flush.
        if (control.kind() == ControlKind::tabControl)
            applyItems(control);
        else
            deferItems(control);
        break;
    case Property::current:
        // Items on their way bring the current item with them.
        if (itemsPending(control))
            break;
        applyCurrent(control);
        // Needed here although the tab widget's own signal does the same: that signal does not
        // come when Qt already has the page as current.
        if (control.kind() == ControlKind::tabControl)
            for (ui::Control* child : control.window().childrenOf(&control))
                apply(*child, Property::visible);
        break;
    case Property::checked:
        // setChecked does not send clicked(), so the click handler is not run by this.
        if (control.kind() == ControlKind::checkBox)
            static_cast<QCheckBox*>(w)->setChecked(static_cast<ui::CheckBox&>(control).checked());
        break;
    case Property::style:
        applyStyle(control);
        break;
    case Property::state:
        // The show calls below would bring a hidden window onto the screen.
        if (control.kind() == ControlKind::window && w->isVisible()) {
            switch (static_cast<ui::Window&>(control).windowState()) {
            case ui::WindowState::minimised:
                w->showMinimized();
                break;
            case ui::WindowState::maximised:
                // Lifts the limit that applyWindowGeometry may have put on a maximised window; it
                // would hold the window below full size.
                if (QWindow* handle = w->windowHandle())
                    handle->setMaximumSize(QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
                w->showMaximized();
                break;
            default:
                if (QWindow* handle = w->windowHandle())
                    handle->setMaximumSize(QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
                w->showNormal();
                break;
            }
        }
        break;
    case Property::focus:
        w->setFocus(Qt::OtherFocusReason);
        break;
    case Property::stacking:
        restack(control.parent() != nullptr ? control.parent() : &control.window());
        break;
    case Property::content:
        break; // above
    }
}

void QtBackend::Impl::connectSignals(ui::Control& control, QWidget* w) {
    ui::Control* c = &control;
    // True while no guard is alive, that is, when a signal stems from the user rather than from an
    // apply method.
    auto user = [this] { return updating == 0; };
    switch (control.kind()) {
    case ControlKind::editBox:
        if (auto* line = qobject_cast<QLineEdit*>(w)) {
            // Qt sends textEdited only for the user's edits, so no test is needed;
            // cursorPositionChanged below comes for the program's moves as well.
            QObject::connect(line, &QLineEdit::textEdited, this,
                             [c](const QString& t) { c->inputText(fromQt(t)); });
            QObject::connect(
                line, &QLineEdit::cursorPositionChanged, this, [c, line, user](int, int) {
                    if (!user())
                        return;
                    QString t = line->text();
                    // With a selection the cursor may stand at either end of it, so the start is
                    // taken from the selection itself.
                    int start =
                        line->hasSelectedText() ? line->selectionStart() : line->cursorPosition();
                    int length =
                        line->hasSelectedText() ? static_cast<int>(line->selectedText().size()) : 0;
                    // The model counts in bytes, so both ends are converted and the length is
                    // their difference.
                    int from = gbkOffset(t, start);
                    static_cast<ui::EditBox*>(c)->inputSelection(
                        from, gbkOffset(t, start + length) - from);
                });
        } else if (auto* area = qobject_cast<QPlainTextEdit*>(w)) {
            // textChanged also comes when the program sets the text, unlike textEdited of the
            // single line, hence the test.
            QObject::connect(area, &QPlainTextEdit::textChanged, this, [c, area, user] {
                if (user())
                    c->inputText(fromQtLines(area->toPlainText()));
            });
        }
        break;
    case ControlKind::button:
        QObject::connect(static_cast<QPushButton*>(w), &QPushButton::clicked, this,
                         [c] { static_cast<ui::Button*>(c)->inputClick(); });
        break;
    case ControlKind::checkBox:
        QObject::connect(static_cast<QCheckBox*>(w), &QCheckBox::clicked, this,
                         [c] { static_cast<ui::CheckBox*>(c)->inputClick(); });
        break;
    case ControlKind::colourPicker:
        QObject::connect(static_cast<QPushButton*>(w), &QPushButton::clicked, this, [c, w] {
            auto* picker = static_cast<ui::ColourPicker*>(c);
            // Owned by the window, not by the button: the button's colour
            // sheet would paint every part of the dialog in that colour.
            QColor chosen = QColorDialog::getColor(toColour(picker->colour()), w->window());
            // The colour is invalid when the dialog was cancelled; the model then hears nothing.
            if (chosen.isValid())
                picker->inputColour(ui::colourFromRgb(chosen.red(), chosen.green(), chosen.blue()));
        });
        break;
    case ControlKind::listBox: {
        // Each press of the user on an item is a choice, the current item
        // again included; so is a move with the keys. A current row that the
        // program sets, or that Qt sets when the list gets the focus, is none.
        auto* list = static_cast<QListWidget*>(w);
        QObject::connect(list, &QListWidget::itemPressed, this, [this, c, list](QListWidgetItem* item) {
            // Qt reports a press with any button here. eventFilter has stored the button before
            // the widget got the event, so the value is that of this press.
            if (pressedButton == Qt::LeftButton)
                static_cast<ui::ListBox*>(c)->inputSelect(list->row(item));
        });
        QObject::connect(list, &QListWidget::currentRowChanged, this, [this, c, list](int row) {
            // keyDelivery names the list only while eventFilter is passing it a key, which tells
            // the user's moves from other changes. The row is -1 when nothing is current.
            if (updating == 0 && keyDelivery == list && row >= 0)
                static_cast<ui::ListBox*>(c)->inputSelect(row);
        });
        break;
    }
    case ControlKind::comboBox:
        // Sent only for the user's choice, also when the same item is chosen again, so it needs no
        // test.
        QObject::connect(static_cast<QComboBox*>(w), &QComboBox::activated, this,
                         [c](int index) { static_cast<ui::ComboBox*>(c)->inputSelect(index); });
        break;
    case ControlKind::fontList:
        QObject::connect(static_cast<QComboBox*>(w), &QComboBox::activated, this,
                         [c](int index) { static_cast<ui::FontList*>(c)->inputSelect(index); });
        break;
    case ControlKind::treeView: {
        auto* tree = static_cast<QTreeWidget*>(w);
        // As for lists: the user's presses and key moves choose, the program
        // and the focus do not.
        QObject::connect(tree, &QTreeWidget::itemPressed, this, [this, c](QTreeWidgetItem* item) {
            if (item != nullptr && pressedButton == Qt::LeftButton)
                static_cast<ui::TreeView*>(c)->inputSelect(item->data(0, Qt::UserRole).toInt());
        });
        QObject::connect(tree, &QTreeWidget::currentItemChanged, this,
                         [this, c, tree](QTreeWidgetItem* item) {
                             if (updating == 0 && keyDelivery == tree && item != nullptr)
                                 static_cast<ui::TreeView*>(c)->inputSelect(
                                     item->data(0, Qt::UserRole).toInt());
                         });
        QObject::connect(tree, &QTreeWidget::itemExpanded, this, [c, user](QTreeWidgetItem* item) {
            if (user())
                static_cast<ui::TreeView*>(c)->inputExpand(item->data(0, Qt::UserRole).toInt(),
                                                           true);
        });
        QObject::connect(tree, &QTreeWidget::itemCollapsed, this, [c, user](QTreeWidgetItem* item) {
            if (user())
                static_cast<ui::TreeView*>(c)->inputExpand(item->data(0, Qt::UserRole).toInt(),
                                                           false);
        });
        break;
    }
    case ControlKind::tabControl:
        QObject::connect(static_cast<QTabWidget*>(w), &QTabWidget::currentChanged, this,
                         [this, c, user](int page) {
                             // Only the report to the model depends on the user; the children's
                             // visibility has to follow any change of page. The model is told
                             // first, because shownInContainer asks it which page is current.
                             if (user())
                                 static_cast<ui::TabControl*>(c)->inputSelect(page);
                             for (ui::Control* child : c->window().childrenOf(c))
                                 apply(*child, Property::visible);
                         });
        break;
    default:
        break;
    }
}

// A mouse event that a widget left is handed on by Qt to its container as a
// copy; the control under the pointer had it already.
bool QtBackend::Impl::handedOn(const QEvent* event, quint64 timestamp, QPointF global) {
    // A copy has the type, time and place of the event before it and was not sent by the system.
    // The record is renewed on each call, so a copy that climbs through several containers is
    // recognised at each.
    const DeliveredMouse delivered{event->type(), timestamp, global};
    const bool copy = !event->spontaneous() && delivered == lastMouse;
    lastMouse = delivered;
    return copy;
}

bool QtBackend::Impl::eventFilter(QObject* watched, QEvent* event) {
    // Widgets that forget has dropped lead to no control, so they handle their events without the
    // model.
    ui::Control* control = controlOf(watched);
    if (control == nullptr || app == nullptr)
        return false;
    // Input meets the items the model holds.
    if (!pendingItems.empty() && isInput(event->type()))
        flushAllItems();
    auto* widget = static_cast<QWidget*>(watched);
    // Positions are those of the control, also when a viewport reports them.
    QWidget* main = this->widget(*control);
    auto pointOf = [&](const QPointF& p) {
        // A viewport that lies at (1, 1) in its list reports a press at (10, 5), which the model
        // gets as (11, 6). Events of the main widget pass unchanged.
        QPoint q = p.toPoint();
        return main != nullptr && main != widget ? widget->mapTo(main, q) : q;
    };
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // A disabled control takes no press: Qt hands it to the container.
        if (!widget->isEnabled())
            return false;
        if (handedOn(event, mouse->timestamp(), mouse->globalPosition()))
            return passive(control->kind());
        QPoint p = pointOf(mouse->position());
        int mods = modifiersOf(mouse->modifiers());
        // Stored before the widget handles the press, as the itemPressed handlers ask for it
        // during that handling.
        if (event->type() == QEvent::MouseButtonPress)
            pressedButton = mouse->button();
        // Moves are tested first since they carry no button of their own. Buttons other than left
        // and right raise nothing.
        if (event->type() == QEvent::MouseMove)
            control->inputMouseMove(p.x(), p.y(), mods);
        else if (event->type() == QEvent::MouseButtonDblClick && mouse->button() == Qt::LeftButton)
            control->inputDoubleClick(p.x(), p.y(), mods);
        else if (mouse->button() == Qt::LeftButton)
            event->type() == QEvent::MouseButtonPress
                ? control->inputLeftPress(p.x(), p.y(), mods)
                : control->inputLeftRelease(p.x(), p.y(), mods);
        else if (mouse->button() == Qt::RightButton)
            event->type() == QEvent::MouseButtonPress
                ? control->inputRightPress(p.x(), p.y(), mods)
                : control->inputRightRelease(p.x(), p.y(), mods);
        if (passive(control->kind())) {
            event->accept();
            return true;
        }
        // Other widgets handle the event after the model has had it.
        return false;
    }
    case QEvent::Wheel: {
        auto* wheel = static_cast<QWheelEvent*>(event);
        if (!widget->isEnabled())
            return false;
        if (handedOn(event, wheel->timestamp(), wheel->globalPosition()))
            return passive(control->kind());
        QPoint p = pointOf(wheel->position());
        // Only the vertical turn is passed on; an ordinary wheel notch is 120, away from the user
        // positive.
        control->inputWheel(wheel->angleDelta().y(), p.x(), p.y(), modifiersOf(wheel->modifiers()));
        return passive(control->kind());
    }
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        // The event sent below passes through this filter a second time. Letting it by keeps the
        // model from hearing the key twice and ends the recursion.
        if (watched == keyDelivery)
            return false; // the widget's own handling, below
        auto* key = static_cast<QKeyEvent*>(event);
        int code = virtualKeyOf(key->key(), key->modifiers());
        int mods = modifiersOf(key->modifiers());
        if (event->type() == QEvent::KeyRelease) {
            // While a key is held, Qt sends releases between the repeats; only the real one
            // counts. A code of 0 means a key that the model has no code for.
            if (!key->isAutoRepeat() && code != 0)
                control->inputKeyUp(code, mods);
        } else {
            if (code != 0 && !control->inputKeyDown(code, mods))
                return true; // a hot key took it
            // After the key itself, so the model sees the key go down before its character. A key
            // that a hot key took types nothing.
            raiseTyped(*control, key->text());
        }
        // The widget handles the key itself; a key it leaves would travel
        // on to its containers, but a key belongs to the focused control
        // alone.
        QPointer<QObject> target = watched;
        // Remembered because the handling may run an event loop, as a dialog does, in which other
        // keys are delivered.
        QObject* outer = keyDelivery;
        keyDelivery = watched;
        QApplication::sendEvent(watched, event);
        keyDelivery = target ? outer : nullptr;
        // The widget has already had the key, so the first event stops here.
        return true;
    }
    case QEvent::InputMethod: {
        // Text composed with an input method comes without key text. While composing, the commit
        // string is empty and raises nothing; the widget inserts the finished text itself.
        raiseTyped(*control, static_cast<QInputMethodEvent*>(event)->commitString());
        return false;
    }
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        return dropEvent(*control, event);
    case QEvent::FocusIn:
        if (control->kind() != ControlKind::window)
            control->inputFocus(true);
        return false;
    case QEvent::FocusOut:
        if (control->kind() != ControlKind::window)
            control->inputFocus(false);
        return false;
    default:
        return false;
    }
}

void QtBackend::Impl::userClosed(ui::Window& window) {
    // Only passes the wish on; whether the window closes is for the model to decide.
    window.inputCloseRequest();
}

void QtBackend::Impl::userResized(ui::Window& window) {
    QWidget* w = widget(window);
    // Sizes set under a guard are the program's own, and a window not yet shown has nothing the
    // user could have changed.
    if (w == nullptr || updating > 0 || !w->isVisible())
        return;
    // What the frame adds: an outer 816 x 639 around 800 x 600 gives 16 x 39. With a menu bar of
    // 24 the model's frame extent becomes 16 x 63.
    QSize extent = w->frameGeometry().size() - w->size();
    // The menu bar is outside the client area, as the frame is.
    placeMenuBar(window, w->width());
    const ui::Size frame{extent.width(), extent.height() + menuBarHeight(window)};
    // Reported before the size is judged, so a new position is kept even when the size is passed
    // over.
    window.inputMoved(w->frameGeometry().left(), w->frameGeometry().top());
    // A client size asked for below is on its way: what comes before it is
    // the old size, no choice of the user's.
    const QVariant pending = w->property(pendingClientProperty);
    if (pending.isValid()) {
        const QVariantList asked = pending.toList();
        // The wait ends when the wanted size arrives or its time has run out, so a size the window
        // manager refuses cannot block the user's later resizing. The current size is then judged
        // like any other.
        if (w->size() == asked.value(0).toSize() ||
            QDateTime::currentMSecsSinceEpoch() > asked.value(1).toLongLong()) {
            w->setProperty(pendingClientProperty, QVariant());
        } else {
            window.setFrameExtent(frame);
            return;
        }
    }
    // A frame that a window manager has just put around the window (or
    // changed) takes its room from the client area: the window keeps the
    // outer size the program gave it.
    if (!window.borderless() && !(frame == window.frameExtent())) {
        // Stored before the client size is read, so that the size asked for below already allows
        // for the new frame.
        window.setFrameExtent(frame);
        const ui::Size client = window.clientSize();
        const QSize wanted(std::max(1, client.width),
                           std::max(1, client.height) + menuBarHeight(window));
        // A maximised or full-screen window has its size from the window manager and is not
        // resized against it.
        if (w->size() != wanted && !w->isMaximized() && !w->isFullScreen()) {
            // The guard below covers events that come during the resize; this record, good for
            // 2000 ms, covers those that arrive after it.
            w->setProperty(pendingClientProperty,
                           QVariantList{wanted, QDateTime::currentMSecsSinceEpoch() + 2000});
            Updating guard(*this);
            w->resize(wanted);
            placeMenuBar(window, w->width());
        }
        return;
    }
    window.setFrameExtent(frame);
    // The model takes the outer size. The widget's height already contains the menu bar, so only
    // the frame is added: 800 x 600 and 16 x 39 give 816 x 639.
    window.inputResized(w->width() + extent.width(), w->height() + extent.height());
}

void QtBackend::Impl::userActivated(ui::Window& window, bool active) {
    // An activation that comes when the window is no longer open in the model is ignored.
    if (app == nullptr || !window.isOpen())
        return;
    if (active) {
        app->activate(&window);
        return;
    }
    // Another of our windows may take over at once; only when the focus
    // leaves the program is no window active.
    QPointer<QWidget> w = widget(window);
    const ui::Window* which = &window; // compared only: it may be gone by then
    // Runs once control is back in the event loop. If another window took over meanwhile, the
    // model's active window is no longer this one, or Qt names an active one, and nothing is done.
    QTimer::singleShot(0, this, [this, w, which] {
        if (w && app->activeWindow() == which && QApplication::activeWindow() == nullptr)
            app->activate(nullptr);
    });
}

} // namespace platform::qt
