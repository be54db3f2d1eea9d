// Menus on Qt: a window whose menu items have the window itself as parent
// shows them in a bar along its top, each with its sub-items as a drop-down;
// pop-ups take the same items. The bar counts as part of the frame: the
// controls sit below it at their client coordinates.
#include "platform/qt/impl.h"
#include "platform/qt/text.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace platform::qt {

namespace {

std::vector<ui::Menu*> menuItemsOf(ui::Window& window, const ui::Control* parent) {
    std::vector<ui::Menu*> items;
    for (ui::Control* c : window.childrenOf(parent))
        if (c->kind() == ui::ControlKind::menu && c->visible())
            items.push_back(static_cast<ui::Menu*>(c));
    return items;
}

} // namespace

void QtBackend::Impl::addMenuItems(ui::Window& window, ui::Menu& menu, QMenu* into) {
    QObject* context = this;
    for (ui::Menu* item : menuItemsOf(window, &menu)) {
        if (item->text() == "-") {
            into->addSeparator();
            continue;
        }
        if (!menuItemsOf(window, item).empty()) {
            addMenuItems(window, *item, into->addMenu(toQt(item->text())));
            continue;
        }
        QAction* action = into->addAction(toQt(item->text()));
        action->setEnabled(item->enabled());
        action->setCheckable(item->checked());
        action->setChecked(item->checked());
        std::string name = item->name();
        QObject::connect(action, &QAction::triggered, context, [&window, item, name] {
            // The item is looked up again: the window may have dropped it.
            for (ui::Control* c : window.controls())
                if (c == item && c->name() == name)
                    item->inputClick();
        });
    }
}

void QtBackend::Impl::buildMenuBar(ui::Window& window, QWidget* form) {
    const std::vector<ui::Menu*> menus = menuItemsOf(window, nullptr);
    if (menus.empty())
        return;
    auto* bar = new QMenuBar(form);
    for (ui::Menu* menu : menus) {
        if (menuItemsOf(window, menu).empty()) {
            // A top-level item without sub-items acts when it is chosen.
            QAction* action = bar->addAction(toQt(menu->text()));
            QObject::connect(action, &QAction::triggered, this, [menu] { menu->inputClick(); });
            continue;
        }
        addMenuItems(window, *menu, bar->addMenu(toQt(menu->text())));
    }
    bar->adjustSize();
    menuBars[&window] = bar;
}

int QtBackend::Impl::menuBarHeight(const ui::Window& window) const {
    auto found = menuBars.find(&window);
    return found == menuBars.end() || !found->second ? 0 : found->second->sizeHint().height();
}

void QtBackend::Impl::placeMenuBar(const ui::Window& window, int width) {
    auto found = menuBars.find(&window);
    if (found != menuBars.end() && found->second)
        found->second->setGeometry(0, 0, width, menuBarHeight(window));
}

} // namespace platform::qt
