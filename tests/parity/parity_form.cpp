/*
 * Builds a fixed window of overlapping, nested, disabled and paged controls, and turns the events
 * they raise into lines of text. The constructor places the controls, nests and fills them, and
 * then hooks one set of logging handlers to each. Positions, creation order and the wording of the
 * lines are what the parity tests compare, so a change here changes their expected values.
 */
#include "parity_form.h"

#include "base/encoding.h"
#include "base/text.h"

namespace {

// Puts a space before each value, so numbers({20, 10}) gives " 20 10" and can follow the event's
// word directly.
std::string numbers(std::initializer_list<int> values) {
    std::string text;
    for (int v : values)
        text += " " + base::formatDecimal(v);
    return text;
}

} // namespace

ParityForm::ParityForm(ui::Application& app)
    : Window(app, "ParityForm", {100, 100, 420, 320}), 图片框1(*this, "图片框1", {10, 10, 100, 100}),
      标签3(*this, "标签3", {5, 5, 30, 20}), 图片框2(*this, "图片框2", {60, 60, 100, 100}),
      图片框3(*this, "图片框3", {200, 10, 60, 60}), 标签1(*this, "标签1", {30, 30, 80, 20}),
      编辑框1(*this, "编辑框1", {10, 150, 120, 22}), 编辑框2(*this, "编辑框2", {10, 180, 120, 22}),
      列表框1(*this, "列表框1", {150, 120, 100, 80}), 树型框1(*this, "树型框1", {260, 120, 120, 80}),
      组合框1(*this, "组合框1", {150, 210, 100, 22}), 选择夹1(*this, "选择夹1", {260, 210, 140, 90}),
      标签2(*this, "标签2", {10, 40, 60, 20}) {
    setText("对照窗口");
    setBackColour(kGrey);
    图片框1.setBackColour(kRed);
    图片框2.setBackColour(kGreen);
    图片框3.setBackColour(kBlue);
    // A child's rectangle counts from its container's corner: 5,5 inside a box at 10,10 lies at
    // 15,15 in the window.
    标签3.setParent(&图片框1);
    标签3.setEnabled(false);
    标签3.setText("停用");
    标签1.setParent(&图片框3);
    标签1.setBackColour(kYellow);
    标签1.setText("超出容器");
    列表框1.setItems({"甲", "乙", "丙"});
    // Items are numbered in the order they are added: the root is 0, its children 1 and 2.
    // Expanding the root gives the children rows that can be clicked.
    树型框1.addItem(-1, "根");
    树型框1.addItem(0, "子一");
    树型框1.addItem(0, "子二");
    树型框1.expand(0);
    组合框1.setItems({"一", "二", "三"});
    组合框1.setStyle(ui::ComboStyle::dropDownList);
    选择夹1.setPages({"第一页", "第二页"});
    选择夹1.setCurrentPage(0);
    标签2.setParent(&选择夹1, 1);
    标签2.setText("第二页的");

    for (ui::Control* c : controls()) {
        // Captured by value below, since the handlers outlive this loop.
        const std::string name = base::gbkToUtf8(c->name());
        c->onLeftPress = [this, name](int x, int y) { log.push_back(name + " press" + numbers({x, y})); };
        c->onRightPress = [this, name](int x, int y) { log.push_back(name + " right" + numbers({x, y})); };
        c->onDoubleClick = [this, name](int x, int y) {
            log.push_back(name + " double" + numbers({x, y}));
        };
        c->onWheel = [this, name](int delta) { log.push_back(name + " wheel" + numbers({delta})); };
        c->onKeyDown = [this, name](int key, int modifiers) {
            log.push_back(name + " key" + numbers({key, modifiers}));
        };
        c->onGotFocus = [this, name] { log.push_back(name + " got focus"); };
        c->onLostFocus = [this, name] { log.push_back(name + " lost focus"); };
        c->onContentChanged = [this, name, c] {
            log.push_back(name + " changed " + base::gbkToUtf8(c->text()));
        };
        c->onItemSelected = [this, name](int index) {
            log.push_back(name + " chosen" + numbers({index}));
        };
        c->onFeedback = [this, name](int id) { log.push_back(name + " hot key" + numbers({id})); };
    }
    onLeftPress = [this](int x, int y) { log.push_back("window press" + numbers({x, y})); };
    onKeyDown = [this](int key) { log.push_back("window key" + numbers({key})); };
}
