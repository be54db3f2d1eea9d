// The simple controls of the forms.
#pragma once

#include "platform/ui/control.h"

namespace platform::ui {

enum class Alignment { left = 0, centre = 1, right = 2 };

class Label : public ControlOf<Label, ControlKind::label> {
  public:
    using ControlOf::ControlOf;
    Alignment alignment() const { return alignment_; }
    void setAlignment(Alignment a);
    // A label without background shows what lies behind it.
    bool transparent() const { return transparent_; }
    void setTransparent(bool t);
    // A caption wider than the label goes on in further lines.
    bool wordWrap() const { return wordWrap_; }
    void setWordWrap(bool w);

  private:
    Alignment alignment_ = Alignment::left;
    bool transparent_ = false;
    bool wordWrap_ = false;
};

// A container that shows a picture from file bytes (the common `picture`)
// or a frame of pixels, such as the 2D library's screen.
class PictureBox : public ControlOf<PictureBox, ControlKind::pictureBox> {
  public:
    using ControlOf::ControlOf;
    bool isContainer() const override { return true; }
    // Shows the pixels over the whole client area, at their own size.
    void showFrame(PixelFrame frame);
    void showFrame(int width, int height, int stride, const std::uint32_t* pixels) {
        showFrame(PixelFrame::copyOf(width, height, stride, pixels));
    }
    const PixelFrame& frame() const { return frame_; }
    void clearFrame() { showFrame(PixelFrame{}); }
    // Stretches the picture to the box instead of showing it at its size.
    bool stretched() const { return stretched_; }
    void setStretched(bool s);
    bool bordered() const { return bordered_; }
    void setBordered(bool b);

  private:
    PixelFrame frame_;
    bool stretched_ = false;
    bool bordered_ = false;
};

class EditBox : public ControlOf<EditBox, ControlKind::editBox> {
  public:
    using ControlOf::ControlOf;
    bool multiline() const { return multiline_; }
    void setMultiline(bool m);
    bool readOnly() const { return readOnly_; }
    void setReadOnly(bool r);
    bool password() const { return password_; }
    void setPassword(bool p);
    Alignment alignment() const { return alignment_; }
    void setAlignment(Alignment a);
    bool bordered() const { return bordered_; }
    void setBordered(bool b);
    // Selection in bytes of the text; the caret is at its end.
    int selectionStart() const { return selectionStart_; }
    int selectionLength() const { return selectionLength_; }
    void setSelection(int start, int length);
    // The user moved the caret or selection.
    void inputSelection(int start, int length);
    // Adds text at the end, as logs and output panes do.
    void appendText(std::string_view more) { setText(text() + std::string(more)); }

  private:
    bool multiline_ = false;
    bool readOnly_ = false;
    bool password_ = false;
    bool bordered_ = true;
    Alignment alignment_ = Alignment::left;
    int selectionStart_ = 0;
    int selectionLength_ = 0;
};

class Button : public ControlOf<Button, ControlKind::button> {
  public:
    using ControlOf::ControlOf;
    Event<> onClicked;
    void inputClick();
};

class CheckBox : public ControlOf<CheckBox, ControlKind::checkBox> {
  public:
    using ControlOf::ControlOf;
    bool checked() const { return checked_; }
    void setChecked(bool c);
    Event<> onClicked;
    // The user clicked: the mark turns over, then the click is raised.
    void inputClick();

  private:
    bool checked_ = false;
};

enum class Shape { rectangle = 0, roundedRectangle = 1, ellipse = 2, line = 3 };

// A container drawn as a shape, with its background colour as the fill.
class ShapeBox : public ControlOf<ShapeBox, ControlKind::shapeBox> {
  public:
    using ControlOf::ControlOf;
    bool isContainer() const override { return true; }
    Shape shape() const { return shape_; }
    void setShape(Shape s);
    Colour lineColour() const { return lineColour_; }
    void setLineColour(Colour c);

  private:
    Shape shape_ = Shape::rectangle;
    Colour lineColour_ = 0;
};

// A colour chosen by the user from a drop-down; content changed follows a
// new choice, by the user or the program.
class ColourPicker : public ControlOf<ColourPicker, ControlKind::colourPicker> {
  public:
    using ControlOf::ControlOf;
    Colour colour() const { return colour_; }
    void setColour(Colour c);
    void inputColour(Colour c);

  private:
    Colour colour_ = 0;
};

} // namespace platform::ui
