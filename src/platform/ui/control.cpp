/*
 * Holds the state common to controls and carries changes in both directions. A setter stores the
 * new value and then tells the backend through changed(), which does nothing while the window is
 * not open. An input function goes the other way: it records what the user did and raises the
 * event for it. Constructing a control with a window, or copying one, registers it there and draws
 * its stacking number from counters the window keeps; the destructor undoes the registration.
 * Several methods return early when window_ is the control itself, since such a control has no
 * place in a window's stacking or focus.
 */
#include "platform/ui/control.h"

#include "platform/ui/window.h"

namespace platform::ui {

Control::Control(Window& window, std::string name, Rect rect)
    : window_(&window), name_(std::move(name)), rect_(rect) {
    join();
}

// Leaves window_ null and does not join anything. live() and the destructor allow for that, but
// app(), and so raise() with a handler bound, needs window_ to be set first.
Control::Control(std::string name, Rect rect) : name_(std::move(name)), rect_(rect) {}

// The copy keeps the container and tab page of its original but not its stacking number: join()
// gives it a new one, so it lies on top.
Control::Control(const Control& other)
    : window_(other.window_), name_(other.name_), parent_(other.parent_),
      parentPage_(other.parentPage_), clone_(true), rect_(other.rect_), visible_(other.visible_),
      enabled_(other.enabled_), text_(other.text_), backColour_(other.backColour_),
      textColour_(other.textColour_), fontName_(other.fontName_), fontSize_(other.fontSize_),
      fontStyle_(other.fontStyle_), picture_(other.picture_), pointer_(other.pointer_),
      tag_(other.tag_) {
    // Event to Event uses the plain copy assignment, so each control holds its own handler and
    // rebinding one later leaves the other alone.
    onLeftPress = other.onLeftPress;
    onLeftRelease = other.onLeftRelease;
    onRightPress = other.onRightPress;
    onRightRelease = other.onRightRelease;
    onDoubleClick = other.onDoubleClick;
    onMouseMove = other.onMouseMove;
    onWheel = other.onWheel;
    onKeyDown = other.onKeyDown;
    onKeyUp = other.onKeyUp;
    onCharInput = other.onCharInput;
    onGotFocus = other.onGotFocus;
    onLostFocus = other.onLostFocus;
    onContentChanged = other.onContentChanged;
    onItemSelected = other.onItemSelected;
    onFeedback = other.onFeedback;
    join();
}

void Control::join() {
    stacking_ = window_->topStacking_++;
    // Only the Control part exists at this point, so a virtual call through this pointer would not
    // reach the derived class.
    window_->add(this);
}

void Control::bringToFront() {
    if (window_ == this)
        return;
    // The top counter holds the next free number and the bottom counter the last one used, hence
    // the increment after and the decrement before. With top at 5 the control gets 5 and the
    // counter becomes 6; with bottom at 0, sendToBack gives -1.
    stacking_ = window_->topStacking_++;
    changed(Property::stacking);
}

void Control::sendToBack() {
    if (window_ == this)
        return;
    stacking_ = --window_->bottomStacking_;
    changed(Property::stacking);
}

// The derived part is already destroyed here, so those told can use no more than Control's own
// members. The backend and the application hear of it while the window still lists the control;
// forget() comes last.
Control::~Control() {
    if (window_ == nullptr || window_ == this)
        return;
    if (live())
        app().backend().controlRemoved(*this);
    app().controlGone(*this);
    window_->forget(this);
}

Application& Control::app() const {
    return window_->application();
}

bool Control::live() const {
    return window_ != nullptr && window_->isOpen();
}

// A change made before the window opens is not queued; it stays in the model alone.
void Control::changed(Property what) {
    if (live())
        app().backend().changed(*this, what);
}

// The walk begins at the container itself, so putting A into A, or into B when B lies in A, is
// refused and the old parent and page stay. The numbers in rect_ are kept, but they now count from
// the new container, which is why geometry is reported.
void Control::setParent(Control* container, int page) {
    if (container == window_)
        container = nullptr;
    // A control cannot hold itself, directly or through another.
    for (Control* c = container; c != nullptr; c = c->parent_)
        if (c == this)
            return;
    parent_ = container;
    parentPage_ = page;
    changed(Property::geometry);
}

void Control::setRect(Rect rect) {
    if (rect == rect_)
        return;
    rect_ = rect;
    changed(Property::geometry);
}

// Adds up the offsets of the containers: a control at (5, 6) in a box at (10, 20) inside a box at
// (100, 50) gives (115, 76). The window's own position is not added, because a parent of nullptr
// ends the walk.
Rect Control::rectInWindow() const {
    Rect r = rect_;
    for (Control* c = parent_; c != nullptr; c = c->parent_) {
        r.left += c->rect_.left;
        r.top += c->rect_.top;
    }
    return r;
}

void Control::setVisible(bool v) {
    if (v == visible_)
        return;
    visible_ = v;
    changed(Property::visible);
}

bool Control::shown() const {
    if (!visible_)
        return false;
    if (parent_ == nullptr)
        return true;
    // A control on page 1 is not shown while its tab control shows page 0, although its own
    // visible_ stays true.
    return parent_->showsPage(parentPage_) && parent_->shown();
}

void Control::setEnabled(bool v) {
    if (v == enabled_)
        return;
    enabled_ = v;
    changed(Property::enabled);
}

// The comparison also ends the recursion when a content changed handler sets the same text again.
void Control::setText(std::string text) {
    if (text == text_)
        return;
    storeText(std::move(text), false);
}

void Control::storeText(std::string text, bool fromUser) {
    text_ = std::move(text);
    // Text typed by the user is already in the view, so it is not sent back. The event follows in
    // both cases, after text_ is stored, so that a handler reads the new text.
    if (!fromUser)
        changed(Property::text);
    raise(onContentChanged);
}

void Control::inputText(std::string text) {
    if (text == text_)
        return;
    storeText(std::move(text), true);
}

void Control::setBackColour(Colour c) {
    if (c == backColour_)
        return;
    backColour_ = c;
    changed(Property::colours);
}

void Control::setTextColour(Colour c) {
    if (c == textColour_)
        return;
    textColour_ = c;
    changed(Property::colours);
}

void Control::setFont(std::string name, int size, int style) {
    if (name == fontName_ && size == fontSize_ && style == fontStyle_)
        return;
    fontName_ = std::move(name);
    fontSize_ = size;
    fontStyle_ = style;
    changed(Property::font);
}

void Control::setPicture(std::string bytes) {
    picture_ = std::move(bytes);
    changed(Property::picture);
}

void Control::setPointer(PointerShape shape) {
    if (shape == pointer_)
        return;
    pointer_ = shape;
    changed(Property::pointer);
}

bool Control::hasFocus() const {
    return window_->focusedControl() == this;
}

void Control::setFocus() {
    if (window_ == this)
        return;
    window_->setFocused(this);
    changed(Property::focus);
}

// raise() names this control as the event's source while the handler runs, and does nothing when
// no handler is bound.
void Control::inputLeftPress(int x, int y, int modifiers) {
    raise(onLeftPress, x, y, modifiers);
}
void Control::inputLeftRelease(int x, int y, int modifiers) {
    raise(onLeftRelease, x, y, modifiers);
}
void Control::inputRightPress(int x, int y, int modifiers) {
    raise(onRightPress, x, y, modifiers);
}
void Control::inputRightRelease(int x, int y, int modifiers) {
    raise(onRightRelease, x, y, modifiers);
}
void Control::inputDoubleClick(int x, int y, int modifiers) {
    raise(onDoubleClick, x, y, modifiers);
}
void Control::inputMouseMove(int x, int y, int modifiers) {
    raise(onMouseMove, x, y, modifiers);
}
void Control::inputWheel(int delta, int x, int y, int modifiers) {
    raise(onWheel, delta, x, y, modifiers);
}

bool Control::inputKeyDown(int key, int modifiers) {
    // The hot key is tried before the event, so a key it takes never reaches onKeyDown. The result
    // is true even when onKeyDown has no handler.
    if (app().deliverHotKey(modifiers, key))
        return false;
    raise(onKeyDown, key, modifiers);
    return true;
}

void Control::inputKeyUp(int key, int modifiers) {
    raise(onKeyUp, key, modifiers);
}
void Control::inputChar(int character) {
    raise(onCharInput, character);
}
void Control::inputFeedback(int hotKeyId) {
    raise(onFeedback, hotKeyId);
}

void Control::inputFocus(bool gained) {
    if (window_ == this)
        return;
    // A loss counts only while this control still holds the focus. If B reports its gain before A
    // reports its loss, A's late report must not clear B's focus. Nothing goes to the backend,
    // unlike in setFocus, since the view has already moved.
    if (gained)
        window_->setFocused(this);
    else if (hasFocus())
        window_->setFocused(nullptr);
}

} // namespace platform::ui
