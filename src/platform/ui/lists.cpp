/*
 * Keeps the items and the current choice of the list, combo, font, tree and tab controls, with -1
 * for no choice. Setters called by the program store the change and report it to the view, and
 * raise no item selected. The inputSelect functions ignore an index out of range, store a good one
 * and raise item selected. Code that inserts or erases items must also move current_, so that it
 * goes on naming the same item.
 */
#include "platform/ui/lists.h"

#include "platform/ui/window.h"

namespace platform::ui {

namespace {

// Needs an exact match and returns the first of equal items, or -1.
int findIn(const std::vector<std::string>& items, std::string_view text) {
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i] == text)
            return static_cast<int>(i);
    return -1;
}

} // namespace

int ItemList::findItem(std::string_view text) const {
    return findIn(items_, text);
}

// Erasing item 1 while 3 is current makes 2 current; erasing 3 itself leaves none, and erasing 5
// changes nothing. The false for a bad index lets callers skip the report.
bool ItemList::eraseItem(int index) {
    if (!validIndex(index))
        return false;
    items_.erase(items_.begin() + index);
    if (current_ == index)
        current_ = -1;
    else if (current_ > index)
        --current_;
    return true;
}

std::string ItemList::itemText(int index) const {
    if (index < 0 || index >= itemCount())
        return {};
    return items_[static_cast<std::size_t>(index)];
}

int ListBox::addItem(std::string text) {
    items_.push_back(std::move(text));
    changed(Property::items);
    return itemCount() - 1;
}

void ListBox::insertItem(int index, std::string text) {
    // An index equal to the count is valid and means the end; anything outside the range goes
    // there too.
    if (index < 0 || index > itemCount())
        index = itemCount();
    items_.insert(items_.begin() + index, std::move(text));
    // With item 2 current, an insertion at 2 pushes it to 3, so the index follows. A current_ of
    // -1 is never raised, as index is at least 0 here.
    if (current_ >= index)
        ++current_;
    changed(Property::items);
}

void ListBox::removeItem(int index) {
    if (eraseItem(index))
        changed(Property::items);
}

void ListBox::setItemText(int index, std::string text) {
    if (index < 0 || index >= itemCount())
        return;
    items_[static_cast<std::size_t>(index)] = std::move(text);
    changed(Property::items);
}

void ListBox::setItems(std::vector<std::string> items) {
    replaceItems(std::move(items));
    changed(Property::items);
}

void ListBox::setCurrentIndex(int index) {
    if (index < -1 || index >= itemCount())
        index = -1;
    if (index == current_)
        return;
    current_ = index;
    changed(Property::current);
}

void ListBox::inputSelect(int index) {
    if (index < 0 || index >= itemCount())
        return;
    current_ = index;
    raise(onItemSelected, index);
}

int ListBox::itemAt(int y) const {
    // A negative y needs its own test, since division rounds towards zero and -5 / 16 would name
    // row 0. The height test prevents a division by zero.
    if (y < 0 || rowHeight() <= 0)
        return -1;
    // With rows of 16, y = 40 falls in row 2; a list of two items gives -1 there.
    const int row = y / rowHeight();
    return row < itemCount() ? row : -1;
}

int ComboBox::addItem(std::string text) {
    items_.push_back(std::move(text));
    changed(Property::items);
    return itemCount() - 1;
}

void ComboBox::removeItem(int index) {
    if (eraseItem(index))
        changed(Property::items);
}

void ComboBox::setItems(std::vector<std::string> items) {
    replaceItems(std::move(items));
    changed(Property::items);
}

// Clearing the choice with -1 leaves the text as it was.
void ComboBox::applyCurrent(int index) {
    current_ = index;
    // The edit part shows the chosen item; a choice is no edit, so no
    // content changed.
    if (index >= 0)
        textFromChoice(itemText(index));
}

// There is no early return for an unchanged index, unlike in ListBox: choosing the current item
// again puts its text back after the user has edited it.
void ComboBox::setCurrentIndex(int index) {
    if (index < -1 || index >= itemCount())
        index = -1;
    applyCurrent(index);
    changed(Property::current);
}

void ComboBox::setStyle(ComboStyle s) {
    style_ = s;
    changed(Property::style);
}

void ComboBox::inputSelect(int index) {
    if (index < 0 || index >= itemCount())
        return;
    applyCurrent(index);
    raise(onItemSelected, index);
}

void FontList::setItems(std::vector<std::string> fonts) {
    replaceItems(std::move(fonts));
    changed(Property::items);
}

void FontList::setCurrentIndex(int index) {
    if (index < -1 || index >= itemCount())
        index = -1;
    current_ = index;
    if (index >= 0)
        textFromChoice(itemText(index));
    changed(Property::current);
}

// An unknown name leaves the present choice alone.
bool FontList::selectFont(std::string_view name) {
    int index = findIn(items_, name);
    if (index < 0)
        return false;
    setCurrentIndex(index);
    return true;
}

void FontList::inputSelect(int index) {
    if (index < 0 || index >= itemCount())
        return;
    current_ = index;
    // The text is set before the event, so a handler finds the chosen font in text().
    textFromChoice(itemText(index));
    raise(onItemSelected, index);
}

// The tree is a flat vector in which items name their parent by index, -1 for the top level. The
// parent must already be present, so a new item's parent has a smaller index than its own and no
// loop can form. New items start collapsed.
int TreeView::addItem(int parent, std::string text, int picture) {
    if (parent != -1 && !valid(parent))
        return -1;
    items_.push_back({parent, std::move(text), picture, false});
    changed(Property::items);
    return itemCount() - 1;
}

void TreeView::clear() {
    items_.clear();
    current_ = -1;
    changed(Property::items);
}

std::string TreeView::itemText(int index) const {
    return valid(index) ? items_[index].text : std::string();
}

void TreeView::setItemText(int index, std::string text) {
    if (!valid(index))
        return;
    items_[index].text = std::move(text);
    changed(Property::items);
}

int TreeView::itemParent(int index) const {
    return valid(index) ? items_[index].parent : -1;
}

// Scans the whole vector and keeps the order of adding. With parents -1, 0, -1, 0, the children of
// 0 are 1 and 3, and -1 gives the top items 0 and 2.
std::vector<int> TreeView::childrenOf(int parent) const {
    std::vector<int> children;
    for (int i = 0; i < itemCount(); ++i)
        if (items_[i].parent == parent)
            children.push_back(i);
    return children;
}

void TreeView::expand(int index, bool expanded) {
    if (!valid(index))
        return;
    items_[index].expanded = expanded;
    changed(Property::items);
}

bool TreeView::isExpanded(int index) const {
    return valid(index) && items_[index].expanded;
}

void TreeView::setCurrentItem(int index) {
    if (!valid(index))
        index = -1;
    current_ = index;
    changed(Property::current);
}

void TreeView::setPictures(std::vector<std::string> pictures) {
    pictures_ = std::move(pictures);
    changed(Property::items);
}

void TreeView::inputSelect(int index) {
    if (!valid(index))
        return;
    current_ = index;
    raise(onItemSelected, index);
}

// The view has already opened or closed the branch, so the model follows without a report or an
// event.
void TreeView::inputExpand(int index, bool expanded) {
    if (valid(index))
        items_[index].expanded = expanded;
}

int TabControl::addPage(std::string caption) {
    pages_.push_back(std::move(caption));
    // The first page added becomes current; later ones leave the choice alone.
    if (current_ < 0)
        current_ = 0;
    changed(Property::items);
    return pageCount() - 1;
}

void TabControl::setPages(std::vector<std::string> captions) {
    pages_ = std::move(captions);
    // New captions always bring back the first page, whatever was current before.
    current_ = pages_.empty() ? -1 : 0;
    changed(Property::items);
}

void TabControl::setCurrentPage(int page) {
    // A bad page is ignored rather than turned into -1 as in the lists, so a control with pages
    // keeps its current one.
    if (page < 0 || page >= pageCount())
        return;
    current_ = page;
    changed(Property::current);
}

void TabControl::inputSelect(int page) {
    if (page < 0 || page >= pageCount())
        return;
    current_ = page;
    raise(onItemSelected, page);
}

} // namespace platform::ui
