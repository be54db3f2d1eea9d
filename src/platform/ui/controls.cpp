/*
 * Stores the settings of the simple controls and reports them to the view. Most setters report
 * even when the value is unchanged; the check mark and the colour compare first. The input
 * functions for clicks and selection update the model without reporting, as the view already shows
 * the result.
 */
#include "platform/ui/controls.h"

#include "platform/ui/window.h"

namespace platform::ui {

void Label::setAlignment(Alignment a) {
    alignment_ = a;
    changed(Property::style);
}

void Label::setTransparent(bool t) {
    transparent_ = t;
    changed(Property::style);
}

void Label::setWordWrap(bool w) {
    wordWrap_ = w;
    changed(Property::style);
}

void PictureBox::showFrame(PixelFrame frame) {
    frame_ = std::move(frame);
    changed(Property::frame);
}

void PictureBox::setStretched(bool s) {
    stretched_ = s;
    changed(Property::picture);
}

void PictureBox::setBordered(bool b) {
    bordered_ = b;
    changed(Property::style);
}

void EditBox::setMultiline(bool m) {
    multiline_ = m;
    changed(Property::style);
}

void EditBox::setReadOnly(bool r) {
    readOnly_ = r;
    changed(Property::style);
}

void EditBox::setPassword(bool p) {
    password_ = p;
    changed(Property::style);
}

void EditBox::setAlignment(Alignment a) {
    alignment_ = a;
    changed(Property::style);
}

void EditBox::setBordered(bool b) {
    bordered_ = b;
    changed(Property::style);
}

void EditBox::setSelection(int start, int length) {
    const int size = static_cast<int>(text().size());
    // Both values are cut to the text: with 10 bytes, start 8 and length 5 become 8 and 2, and
    // start -3 becomes 0. Start must be settled first, because the room left for length depends on
    // it.
    start = start < 0 ? 0 : (start > size ? size : start);
    length = length < 0 ? 0 : (length > size - start ? size - start : length);
    selectionStart_ = start;
    selectionLength_ = length;
    changed(Property::current);
}

void EditBox::inputSelection(int start, int length) {
    selectionStart_ = start;
    selectionLength_ = length;
}

void Button::inputClick() {
    raise(onClicked);
}

// Setting the mark by program raises no click; only inputClick does.
void CheckBox::setChecked(bool c) {
    if (c == checked_)
        return;
    checked_ = c;
    changed(Property::checked);
}

void CheckBox::inputClick() {
    // The mark turns before the event, so a handler reads the new state.
    checked_ = !checked_;
    raise(onClicked);
}

void ShapeBox::setShape(Shape s) {
    shape_ = s;
    changed(Property::style);
}

void ShapeBox::setLineColour(Colour c) {
    lineColour_ = c;
    changed(Property::colours);
}

// The colour is stored before the event, so a handler that sets the same colour again returns at
// the comparison instead of recursing.
void ColourPicker::setColour(Colour c) {
    if (c == colour_)
        return;
    colour_ = c;
    changed(Property::current);
    raise(onContentChanged);
}

void ColourPicker::inputColour(Colour c) {
    if (c == colour_)
        return;
    colour_ = c;
    // The view shows the colour chosen.
    changed(Property::current);
    raise(onContentChanged);
}

} // namespace platform::ui
