/*
 * Takes a window through opening, showing and closing, and keeps track of its controls, its clones
 * and the focus. Setters such as setBorderless() and setWindowState() report a change onward,
 * while the input methods take in what the desktop has already done. Opening and closing tell the
 * application and the backend in a fixed order with event handlers running in between, so open(),
 * close() and setFocused() reread the state after raising an event.
 */
#include "platform/ui/window.h"

#include "platform/ui/lists.h"
#include "platform/ui/timer.h"

#include <algorithm>
#include <cstdint>

namespace platform::ui {

Window::Window(Application& app, std::string name, Rect rect)
    : Control(std::move(name), rect), app_(app) {
    window_ = this;
}

Window::~Window() {
    clones_.clear();
    if (open_) {
        // The derived window's controls are gone already: close quietly.
        open_ = false;
        app_.backend().windowClosed(*this);
        app_.windowClosed(*this);
    }
    app_.controlGone(*this);
}

bool Window::isActive() const {
    return app_.activeWindow() == this;
}

void Window::open() {
    if (open_)
        return;
    // Set first, because Timer::schedule() needs an open window and a created handler that calls
    // close() would otherwise have no effect.
    open_ = true;
    app_.windowOpened(*this);
    for (Control* c : controls_)
        if (c->kind() == ControlKind::fontList && static_cast<FontList*>(c)->itemCount() == 0)
            static_cast<FontList*>(c)->setItems(app_.services().fontNames());
    app_.backend().windowOpened(*this);
    for (Control* c : controls_)
        if (c->kind() == ControlKind::timer)
            static_cast<Timer*>(c)->schedule();
    app_.backend().timersChanged();
    raise(onCreated);
    // The created handler may have closed or hidden the window; then it is neither shown nor
    // activated.
    if (open_ && visible()) {
        app_.backend().windowShown(*this);
        app_.activate(this);
    }
}

void Window::openModal() {
    if (owner_ == nullptr && app_.activeWindow() != this)
        owner_ = app_.activeWindow();
    // Over the window it belongs to, not wherever the form's rectangle
    // happens to lie on the screen; the created event may move it.
    if (owner_ != nullptr && owner_->isOpen() && !open_) {
        Rect r = rect();
        // An owner at left 100 and 800 wide puts a 380 wide window at 100 + (800 - 380) / 2 = 310.
        r.left = owner_->left() + (owner_->width() - r.width) / 2;
        r.top = owner_->top() + (owner_->height() - r.height) / 2;
        Control::setRect(r);
    }
    modal_ = true;
    open();
    // If the created handler closed the window, there is nothing left to wait for.
    if (open_)
        app_.backend().runModal(*this);
    modal_ = false;
}

void Window::close() {
    if (!open_)
        return;
    raise(onDestroying);
    if (!open_)
        return; // the handler closed it already
    for (Control* c : controls_)
        if (c->kind() == ControlKind::timer)
            static_cast<Timer*>(c)->unschedule();
    app_.backend().timersChanged();
    // Cleared directly instead of through setFocused(), so closing raises no onLostFocus.
    focused_ = nullptr;
    app_.backend().windowClosed(*this);
    open_ = false;
    app_.windowClosed(*this);
}

void Window::setBorderless(bool borderless) {
    if (borderless == borderless_)
        return;
    borderless_ = borderless;
    changed(Property::style);
}

void Window::setWindowState(WindowState state) {
    if (state == state_)
        return;
    state_ = state;
    changed(Property::state);
}

namespace {

// For example, -5 becomes 0 and 100000 becomes 8192.
int boundedExtent(int extent) { return std::clamp(extent, 0, Window::maximumExtent); }

} // namespace

void Window::setRect(Rect rect) {
    rect.width = boundedExtent(rect.width);
    rect.height = boundedExtent(rect.height);
    Rect old = this->rect();
    Control::setRect(rect);
    // A pure move raises nothing, nor does a size set before the window opens.
    if (open_ && (old.width != rect.width || old.height != rect.height))
        raise(onSizeChanged, rect.width, rect.height);
}

Size Window::clientSize() const {
    // In 64 bits: the frame the backend reports may be anything.
    const Size extent = frameExtent();
    // A width of 380 with a frame of 10 leaves 370; a frame of 500 leaves 0.
    const auto inside = [](int outer, int frame) {
        return static_cast<int>(std::clamp<std::int64_t>(std::int64_t{outer} - frame, 0, outer));
    };
    return {inside(width(), extent.width), inside(height(), extent.height)};
}

void Window::showFrame(PixelFrame frame) {
    frame_ = std::move(frame);
    changed(Property::frame);
}

Control* Window::control(std::string_view name) const {
    for (Control* c : controls_)
        if (c->name() == name)
            return c;
    return nullptr;
}

std::vector<Control*> Window::childrenOf(const Control* container) const {
    // Controls lying directly in the window have a null parent.
    if (container == this)
        container = nullptr;
    std::vector<Control*> children;
    for (Control* c : controls_)
        if (c->parent() == container)
            children.push_back(c);
    return children;
}

std::vector<Control*> Window::stackedChildrenOf(const Control* container) const {
    std::vector<Control*> children = childrenOf(container);
    // Stable, so controls of equal order stay in the order they were made.
    std::stable_sort(children.begin(), children.end(), [](const Control* a, const Control* b) {
        return a->stackingOrder() < b->stackingOrder();
    });
    return children;
}

Control* Window::controlAt(Point point) const {
    // Walks down from the window: at each level the uppermost child holding
    // the point, in that child's own coordinates.
    const Control* container = nullptr;
    Control* reached = nullptr;
    for (;;) {
        Control* hit = nullptr;
        std::vector<Control*> children = stackedChildrenOf(container);
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            Control* c = *it;
            const Rect& r = c->rect();
            if (c->isVisual() && c->visible() &&
                (container == nullptr || container->showsPage(c->parentPage())) &&
                point.x >= r.left && point.x < r.left + r.width && point.y >= r.top &&
                point.y < r.top + r.height) {
                hit = c;
                break;
            }
        }
        if (hit == nullptr)
            return reached;
        // A disabled control still covers what lies beneath it: the search ends with its
        // container.
        if (hit->enabled())
            reached = hit;
        else
            return reached;
        // With a group at (100, 50), the point (115, 75) becomes (15, 25) for the group's
        // children.
        point = {point.x - hit->rect().left, point.y - hit->rect().top};
        container = hit;
    }
}

Control& Window::adopt(std::unique_ptr<Control> clone) {
    Control& made = *clone;
    clones_.push_back(std::move(clone));
    if (open_) {
        app_.backend().controlAdded(made);
        // open() started the timers that existed then; one added to an open window must be started
        // here.
        if (made.kind() == ControlKind::timer)
            static_cast<Timer&>(made).schedule();
    }
    return made;
}

void Window::destroyClone(Control& clone) {
    auto it = std::find_if(clones_.begin(), clones_.end(),
                           [&](const auto& c) { return c.get() == &clone; });
    if (it == clones_.end())
        return;
    // Moved out first, so that the clone's destructor runs when clones_ no longer lists it.
    std::unique_ptr<Control> gone = std::move(*it);
    clones_.erase(it);
}

void Window::forget(Control* control) {
    std::erase(controls_, control);
    if (focused_ == control)
        focused_ = nullptr;
    // Children of the removed control move up to its own container, so no parent_ is left pointing
    // at it.
    for (Control* c : controls_)
        if (c->parent_ == control)
            c->parent_ = control->parent_;
}

void Window::setFocused(Control* control) {
    if (control == focused_)
        return;
    Control* old = focused_;
    // Changed before either event. If the lost-focus handler moves the focus again, the check
    // below keeps `control` from being told it has a focus it already lost.
    focused_ = control;
    if (old != nullptr)
        old->raise(old->onLostFocus);
    if (control != nullptr && focused_ == control)
        control->raise(control->onGotFocus);
}

void Window::inputMoved(int left, int top) {
    Rect r = rect();
    r.left = left;
    r.top = top;
    Control::setRectQuietly(r);
}

void Window::inputResized(int width, int height) {
    width = boundedExtent(width);
    height = boundedExtent(height);
    Rect r = rect();
    // A report of the size already held raises no event.
    if (r.width == width && r.height == height)
        return;
    r.width = width;
    r.height = height;
    Control::setRectQuietly(r);
    if (open_)
        raise(onSizeChanged, width, height);
}

void Window::inputStateChanged(WindowState state) {
    // No changed() here, unlike setWindowState(): the desktop made this change itself.
    state_ = state;
}

void Window::inputCloseRequest() {
    if (app_.takingEvents())
        app_.deferClose(*this);
    else if (!mayClose || mayClose())
        close();
}

} // namespace platform::ui
