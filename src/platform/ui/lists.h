// Controls that hold items: list box, combo box, font list, tree view, tab
// control. Choosing an item by program changes the current item and raises
// no event; a choice of the user raises item selected with its index.
#pragma once

#include "platform/ui/control.h"

#include <string>
#include <vector>

namespace platform::ui {

// A list of texts with one current item (-1: none).
class ItemList {
  public:
    const std::vector<std::string>& items() const { return items_; }
    int itemCount() const { return static_cast<int>(items_.size()); }
    // The item's text, "" outside the list.
    std::string itemText(int index) const;
    int currentIndex() const { return current_; }
    // Index of the first item with exactly this text, -1 when none.
    int findItem(std::string_view text) const;

  protected:
    // Removes an item, the current one moving with its text; false when
    // there is no such item.
    bool eraseItem(int index);
    void replaceItems(std::vector<std::string> items) {
        items_ = std::move(items);
        current_ = -1;
    }
    bool validIndex(int index) const { return index >= 0 && index < itemCount(); }

    std::vector<std::string> items_;
    int current_ = -1;
};

class ListBox : public ControlOf<ListBox, ControlKind::listBox>, public ItemList {
  public:
    using ControlOf::ControlOf;
    // Returns the index of the new item.
    int addItem(std::string text);
    void insertItem(int index, std::string text);
    void removeItem(int index);
    void setItemText(int index, std::string text);
    void setItems(std::vector<std::string> items);
    void clear() { setItems({}); }
    void setCurrentIndex(int index);
    // The user chose an item: it becomes current and item selected follows.
    void inputSelect(int index);
    // Items lie in rows of this height (from the font) down from the top of
    // the list's client area; a press on a row chooses its item.
    int rowHeight() const { return fontSize() * 4 / 3 + 4; }
    // The item of the row at y, -1 below the last one.
    int itemAt(int y) const;
};

enum class ComboStyle { dropDown = 0, dropDownList = 1 };

// An edit text (the common text) with a list of items beneath it.
class ComboBox : public ControlOf<ComboBox, ControlKind::comboBox>, public ItemList {
  public:
    using ControlOf::ControlOf;
    int addItem(std::string text);
    void removeItem(int index);
    void setItems(std::vector<std::string> items);
    void clear() { setItems({}); }
    // Makes the item current and shows its text in the edit part.
    void setCurrentIndex(int index);
    ComboStyle style() const { return style_; }
    void setStyle(ComboStyle s);
    void inputSelect(int index);

  private:
    void applyCurrent(int index);
    ComboStyle style_ = ComboStyle::dropDown;
};

// A combo box of the installed font families, filled when its window opens.
class FontList : public ControlOf<FontList, ControlKind::fontList>, public ItemList {
  public:
    using ControlOf::ControlOf;
    void setItems(std::vector<std::string> fonts);
    void setCurrentIndex(int index);
    // Chooses the font of that name when it is in the list.
    bool selectFont(std::string_view name);
    void inputSelect(int index);
};

// Items with a parent, a text and a picture index, numbered from 0 in the
// order they were added.
class TreeView : public ControlOf<TreeView, ControlKind::treeView> {
  public:
    struct Item {
        int parent = -1; // -1: top level
        std::string text;
        int picture = -1; // index into pictures(), -1: none
        bool expanded = false;
    };
    using ControlOf::ControlOf;

    // Returns the new item's number; -1 when the parent does not exist.
    int addItem(int parent, std::string text, int picture = -1);
    void clear();
    int itemCount() const { return static_cast<int>(items_.size()); }
    const std::vector<Item>& items() const { return items_; }
    std::string itemText(int index) const;
    void setItemText(int index, std::string text);
    int itemParent(int index) const;
    std::vector<int> childrenOf(int parent) const;
    void expand(int index, bool expanded = true);
    bool isExpanded(int index) const;
    int currentItem() const { return current_; }
    void setCurrentItem(int index);
    // The pictures of the items, as file bytes.
    const std::vector<std::string>& pictures() const { return pictures_; }
    void setPictures(std::vector<std::string> pictures);
    void inputSelect(int index);
    void inputExpand(int index, bool expanded);

  private:
    bool valid(int index) const { return index >= 0 && index < itemCount(); }
    std::vector<Item> items_;
    std::vector<std::string> pictures_;
    int current_ = -1;
};

// Pages with captions; a control set on page k of the tab control (see
// Control::setParent) shows while k is the current page.
class TabControl : public ControlOf<TabControl, ControlKind::tabControl> {
  public:
    using ControlOf::ControlOf;
    bool isContainer() const override { return true; }
    bool showsPage(int page) const override { return page < 0 || page == current_; }
    int addPage(std::string caption);
    void setPages(std::vector<std::string> captions);
    int pageCount() const { return static_cast<int>(pages_.size()); }
    const std::vector<std::string>& pages() const { return pages_; }
    int currentPage() const { return current_; }
    void setCurrentPage(int page);
    void inputSelect(int page);

  private:
    std::vector<std::string> pages_;
    int current_ = -1;
};

} // namespace platform::ui
