// Inside the Qt backend: the widgets of the controls and how they are kept
// in step with the model.
#pragma once

#include "platform/qt/qt_backend.h"
#include "platform/ui/ui.h"

#include <QApplication>
#include <QEventLoop>
#include <QIcon>
#include <QMenu>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class QTreeWidgetItem;

namespace platform::qt {

class FormWidget;

struct QtBackend::Impl : QObject {
    Impl();

    // ---- views (views.cpp)
    void buildWindow(ui::Window& window);
    // ---- menu bars (menu_bar.cpp): the window's top-level menu items as a
    // bar along the top of its widget, above the client area.
    void buildMenuBar(ui::Window& window, QWidget* form);
    // The sub-items of `menu` into a Qt menu (nested items as sub-menus),
    // for the bar and for pop-ups alike.
    void addMenuItems(ui::Window& window, ui::Menu& menu, QMenu* into);
    int menuBarHeight(const ui::Window& window) const;
    void placeMenuBar(const ui::Window& window, int width);
    QWidget* build(ui::Control& control, QWidget* parent);
    QWidget* containerWidgetFor(const ui::Control& control) const;
    void restack(const ui::Control* container);
    // Whether the widget shows in its container: visible, and on the current page if any.
    static bool shownInContainer(const ui::Control& control);
    void apply(ui::Control& control, ui::Property what);
    void applyAll(ui::Control& control);
    void applyGeometry(ui::Control& control);
    void applyText(ui::Control& control);
    void applyItems(ui::Control& control);
    // Items of lists, combo boxes and trees reach their widget once per
    // batch of changes: when control returns to the event loop, or before
    // anything reads the widget (its current item, a picture of the window,
    // input on it, widgetOf). A build that loads window after window thus
    // changes only the model.
    void deferItems(ui::Control& control);
    bool itemsPending(const ui::Control& control) const {
        return pendingItems.contains(const_cast<ui::Control*>(&control));
    }
    void flushAllItems();
    void applyCurrent(ui::Control& control);
    void applyStyle(ui::Control& control);
    void applyWindowGeometry(ui::Window& window);
    void forget(const ui::Control& control);
    void connectSignals(ui::Control& control, QWidget* widget);
    void watch(QWidget* widget, ui::Control& control);
    bool eventFilter(QObject* watched, QEvent* event) override;

    // ---- the code editor (code_view.cpp)
    QWidget* buildCodeEdit(ui::Control& control, QWidget* parent);
    void applyCodeChange(ui::Control& control);

    // ---- browser, video, music, sockets, drops (media.cpp)
    QWidget* buildMedia(ui::Control& control, QWidget* parent);
    void applyMedia(ui::Control& control);
    void forgetMedia(const ui::Control& control);
    void socketConnect(ui::ClientSocket& socket);
    bool socketSend(ui::ClientSocket& socket, std::string_view bytes);
    void socketClose(ui::ClientSocket& socket);
    void acceptDrops(ui::Control& control);
    bool dropEvent(ui::Control& control, QEvent* event);

    QWidget* dialogParent() const;

    // ---- what the form widgets report
    void userClosed(ui::Window& window);
    void userResized(ui::Window& window);
    void userActivated(ui::Window& window, bool active);

    QWidget* widget(const ui::Control& control) const {
        auto it = widgets.find(&control);
        return it == widgets.end() ? nullptr : it->second.data();
    }
    ui::Control* controlOf(QObject* object) const {
        auto it = controls.find(object);
        return it == controls.end() ? nullptr : it->second;
    }

    ui::Application* app = nullptr;
    // Where the ends of watched programs go: their watching threads may
    // outlive the application, which clears it when it goes.
    struct ProgramEndRelay {
        std::mutex mutex;
        ui::Application* app = nullptr;
    };
    std::shared_ptr<ProgramEndRelay> programEnds = std::make_shared<ProgramEndRelay>();
    base::SystemClock systemClock;
    QTimer timer;
    std::unordered_map<const ui::Control*, QPointer<QWidget>> widgets;
    std::unordered_map<QObject*, ui::Control*> controls; // every watched widget, viewports included
    std::unordered_map<const ui::Window*, QEventLoop*> modalLoops;
    std::unordered_map<const ui::Window*, QPointer<QWidget>> menuBars;
    // Objects of controls that are no widget (music, sockets), beside one (video
    // players) or inside one (the browser of a web browser).
    std::unordered_map<const ui::Control*, QPointer<QObject>> helpers;
    QObject* keyDelivery = nullptr; // the widget handling a key right now
    // The last mouse event given to a control, to know Qt's copies of it.
    struct DeliveredMouse {
        QEvent::Type type = QEvent::None;
        quint64 timestamp = 0;
        QPointF global;
        bool operator==(const DeliveredMouse&) const = default;
    };
    DeliveredMouse lastMouse;
    bool handedOn(const QEvent* event, quint64 timestamp, QPointF global);
    Qt::MouseButton pressedButton = Qt::NoButton; // of the last press
    // What a list, combo box or tree widget shows, as the model had it when
    // it was last written: a model that only grew appends to the widget, an
    // unchanged one leaves it alone.
    struct ShownItems {
        std::vector<std::string> texts;
        std::vector<int> parents, pictures;       // trees
        std::vector<QTreeWidgetItem*> nodes;      // trees: the widget item of each model item
        std::vector<std::string> pictureBytes;    // trees: what the icons were decoded from
        std::vector<QIcon> icons;                 // trees: decoded once per picture
        std::vector<bool> iconDecoded;
    };
    std::unordered_map<const ui::Control*, ShownItems> shownItems;
    std::unordered_set<ui::Control*> pendingItems;
    bool itemsFlushPosted = false;
    const QIcon& treeIcon(ShownItems& shown, int picture);
    void applyListItems(ui::Control& control, QWidget* w);
    void applyTreeItems(ui::Control& control, QWidget* w);

    bool mainLoopRunning = false;
    int updating = 0; // > 0 while the model is written into widgets
};

// Sets `updating` for a scope, so the widgets' signals are not taken for
// the user's input.
class Updating {
  public:
    explicit Updating(QtBackend::Impl& impl) : impl_(impl) { ++impl_.updating; }
    ~Updating() { --impl_.updating; }
    Updating(const Updating&) = delete;

  private:
    QtBackend::Impl& impl_;
};

} // namespace platform::qt
