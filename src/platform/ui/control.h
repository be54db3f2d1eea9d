// A control of a form: its common properties and events. The model is the
// truth: a setter changes the model, tells the view and raises what the run
// time raises (content changed when the text changes). Input from the user
// comes in through the input functions, which a backend or the headless
// driver calls; they change the model and raise the events.
#pragma once

#include "platform/ui/backend.h"
#include "platform/ui/event.h"
#include "platform/ui/types.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform::ui {

class Application;
class Window;

enum class ControlKind {
    window,
    label,
    pictureBox,
    editBox,
    button,
    checkBox,
    listBox,
    comboBox,
    treeView,
    timer,
    shapeBox,
    tabControl,
    colourPicker,
    fontList,
    fileDialog,
    menu,
    codeStyleEdit,
    webBrowser,
    videoBox,
    clientSocket,
    music,
    fileDropTarget,
};

class Control {
  public:
    Control(Window& window, std::string name, Rect rect = {});
    virtual ~Control();
    Control& operator=(const Control&) = delete;

    virtual ControlKind kind() const = 0;
    // Controls that hold others: picture box, shape box, tab control.
    virtual bool isContainer() const { return false; }
    // Controls that are never drawn: timer, dialog, socket, music, drop target.
    virtual bool isVisual() const { return true; }

    const std::string& name() const { return name_; }
    Window& window() const { return *window_; }
    Application& app() const;
    // The container the control lies in; nullptr for the window itself.
    Control* parent() const { return parent_; }
    // Puts the control into a container of its window (nullptr: the window).
    // `page` is the tab page when the container is a tab control.
    void setParent(Control* container, int page = -1);
    int parentPage() const { return parentPage_; }
    // A copy made at run time: it shares the handlers of its original.
    bool isClone() const { return clone_; }

    int left() const { return rect_.left; }
    int top() const { return rect_.top; }
    int width() const { return rect_.width; }
    int height() const { return rect_.height; }
    const Rect& rect() const { return rect_; }
    void setLeft(int v) { setRect({v, rect_.top, rect_.width, rect_.height}); }
    void setTop(int v) { setRect({rect_.left, v, rect_.width, rect_.height}); }
    void setWidth(int v) { setRect({rect_.left, rect_.top, v, rect_.height}); }
    void setHeight(int v) { setRect({rect_.left, rect_.top, rect_.width, v}); }
    void move(int left, int top) { setRect({left, top, rect_.width, rect_.height}); }
    void resize(int width, int height) { setRect({rect_.left, rect_.top, width, height}); }
    virtual void setRect(Rect rect);
    // The rectangle in the window's client area, through every container.
    Rect rectInWindow() const;

    bool visible() const { return visible_; }
    void setVisible(bool v);
    // Visible itself and every container up to the window.
    bool shown() const;
    bool enabled() const { return enabled_; }
    void setEnabled(bool v);

    // Caption or content, as the control has one.
    const std::string& text() const { return text_; }
    void setText(std::string text);

    Colour backColour() const { return backColour_; }
    Colour textColour() const { return textColour_; }
    void setBackColour(Colour c);
    void setTextColour(Colour c);

    const std::string& fontName() const { return fontName_; }
    int fontSize() const { return fontSize_; }
    int fontStyle() const { return fontStyle_; }
    void setFont(std::string name, int size, int style = fontRegular);
    void setFontName(std::string name) { setFont(std::move(name), fontSize_, fontStyle_); }
    void setFontSize(int size) { setFont(fontName_, size, fontStyle_); }
    void setFontStyle(int style) { setFont(fontName_, fontSize_, style); }

    // A picture from file bytes (PNG, BMP, JPEG...); "" shows none.
    const std::string& picture() const { return picture_; }
    void setPicture(std::string bytes);

    PointerShape pointer() const { return pointer_; }
    void setPointer(PointerShape shape);

    // A text of the program's own, never shown.
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }

    // Stacking among the controls of one container: a control made later
    // lies over those made before it, and these two move it to the top or
    // the bottom. Where controls overlap, the upper one is drawn over the
    // others and takes the presses (Window::controlAt).
    void bringToFront();
    void sendToBack();
    std::int64_t stackingOrder() const { return stacking_; }

    // Focus: a press gives it to the control pressed (when it can take
    // keys); setFocus gives it by program and raises got and lost focus like
    // the user's press. Only a user's choice raises item selected, whatever
    // the focus makes current.
    bool hasFocus() const;
    void setFocus();
    // Whether children placed on `page` show now (tab controls show one page).
    virtual bool showsPage(int) const { return true; }

    // Events common to controls and windows. Positions are in the control's
    // own client area; keys are Windows virtual-key codes.
    Event<int, int, int> onLeftPress;   // x, y, modifiers
    Event<int, int, int> onLeftRelease; // x, y, modifiers
    Event<int, int, int> onRightPress;
    Event<int, int, int> onRightRelease;
    Event<int, int, int> onDoubleClick;
    Event<int, int, int> onMouseMove;
    Event<int, int, int, int>
        onWheel;               // delta (120 a notch, away from the user positive), x, y, modifiers
    Event<int, int> onKeyDown; // key code, modifiers
    Event<int, int> onKeyUp;
    Event<int> onCharInput; // the character: a byte, or lead << 8 | trail for a GBK pair
    Event<> onGotFocus;
    Event<> onLostFocus;
    Event<> onContentChanged;
    Event<int> onItemSelected; // index of the item chosen by the user
    Event<int> onFeedback;     // hot key id delivered to the control

    // Input from the user, as a backend reports it.
    void inputLeftPress(int x, int y, int modifiers = 0);
    void inputLeftRelease(int x, int y, int modifiers = 0);
    void inputRightPress(int x, int y, int modifiers = 0);
    void inputRightRelease(int x, int y, int modifiers = 0);
    void inputDoubleClick(int x, int y, int modifiers = 0);
    void inputMouseMove(int x, int y, int modifiers = 0);
    void inputWheel(int delta, int x, int y, int modifiers = 0);
    // Returns false when a hot key of the active window took the key, so
    // the control never sees it.
    bool inputKeyDown(int key, int modifiers = 0);
    void inputKeyUp(int key, int modifiers = 0);
    void inputChar(int character);
    // The user typed or edited: the control's text is now `text`.
    void inputText(std::string text);
    void inputFocus(bool gained);
    // A hot key registered for this control was pressed.
    void inputFeedback(int hotKeyId);

    // Makes a copy at run time, owned by the window; see Window::clone.
    virtual std::unique_ptr<Control> cloneControl() const = 0;

  protected:
    // The window's own base.
    Control(std::string name, Rect rect);
    // Copies properties and handlers; the copy joins the same window.
    Control(const Control& other);

    void changed(Property what);
    bool live() const; // the window is open, so a view exists
    // Raises an event with this control as its source.
    template <class... Args, class... Given>
    void raise(const Event<Args...>& event, Given&&... args);
    // Text set without asking whether it differs (for derived controls).
    void storeText(std::string text, bool fromUser);
    // Text that a choice of an item puts in place, without content changed.
    void textFromChoice(std::string text) {
        text_ = std::move(text);
        changed(Property::text);
    }
    // The rectangle as the view already shows it.
    void setRectQuietly(Rect rect) { rect_ = rect; }

    friend class Window;
    friend class Application;
    Window* window_ = nullptr;

  private:
    void join();

    std::string name_;
    Control* parent_ = nullptr;
    int parentPage_ = -1;
    std::int64_t stacking_ = 0;
    bool clone_ = false;
    Rect rect_;
    bool visible_ = true;
    bool enabled_ = true;
    std::string text_;
    Colour backColour_ = kDefaultColour;
    Colour textColour_ = kDefaultColour;
    std::string fontName_;
    int fontSize_ = 9;
    int fontStyle_ = fontRegular;
    std::string picture_;
    PointerShape pointer_ = PointerShape::standard;
    std::string tag_;
};

// Makes copies of a concrete control class for Control::cloneControl.
template <class Derived, ControlKind Kind> class ControlOf : public Control {
  public:
    using Control::Control;
    ControlKind kind() const override { return Kind; }
    std::unique_ptr<Control> cloneControl() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }

  protected:
    ControlOf(const ControlOf&) = default;
};

} // namespace platform::ui

#include "platform/ui/application.h"

template <class... Args, class... Given>
void platform::ui::Control::raise(const Event<Args...>& event, Given&&... args) {
    if (!event)
        return;
    Application::SourceScope scope(app(), this);
    event(std::forward<Given>(args)...);
}
