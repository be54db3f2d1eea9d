/*
 * Translates Qt's key values and modifier flags into the codes of platform::ui. A key is tried as
 * a keypad key first, then in the contiguous ranges of letters, digits and function keys, and last
 * in a switch. The order matters, because Qt uses the same key value for a keypad key and its twin
 * on the main block.
 */
#include "platform/qt/keys.h"

#include "platform/ui/types.h"

namespace platform::qt {

namespace k = ui::keys;

// The bits add up: Shift with Alt gives 1 | 4 = 5. Other flags, such as the keypad's, are dropped.
int modifiersOf(Qt::KeyboardModifiers modifiers) {
    int bits = 0;
    if (modifiers & Qt::ShiftModifier)
        bits |= ui::shiftKey;
    if (modifiers & Qt::ControlModifier)
        bits |= ui::controlKey;
    if (modifiers & Qt::AltModifier)
        bits |= ui::altKey;
    return bits;
}

int virtualKeyOf(int key, Qt::KeyboardModifiers modifiers) {
    // With the keypad flag Key_5 gives numpad0 + 5; without it, digit0 + 5.
    if (modifiers & Qt::KeypadModifier) {
        if (key >= Qt::Key_0 && key <= Qt::Key_9)
            return k::numpad0 + (key - Qt::Key_0);
        switch (key) {
        case Qt::Key_Asterisk:
            return k::multiply;
        case Qt::Key_Plus:
            return k::add;
        case Qt::Key_Minus:
            return k::subtract;
        case Qt::Key_Period:
        // Some layouts have a comma on the keypad's decimal key.
        case Qt::Key_Comma:
            return k::decimal;
        case Qt::Key_Slash:
            return k::divide;
        // Keypad Enter, arrows and the like go on to the general codes below.
        default:
            break;
        }
    }
    // Qt names a letter key by its capital, shifted or not, so Key_C gives letterA + 2 either way.
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return k::letterA + (key - Qt::Key_A);
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return k::digit0 + (key - Qt::Key_0);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return k::f1 + (key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Backspace:
        return k::backspace;
    case Qt::Key_Tab:
    // Qt reports Shift+Tab as Backtab; the shift itself shows in modifiersOf.
    case Qt::Key_Backtab:
        return k::tab;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return k::enter;
    case Qt::Key_Shift:
        return k::shift;
    case Qt::Key_Control:
        return k::control;
    case Qt::Key_Alt:
        return k::alt;
    case Qt::Key_Pause:
        return k::pause;
    case Qt::Key_CapsLock:
        return k::capsLock;
    case Qt::Key_Escape:
        return k::escape;
    case Qt::Key_Space:
        return k::space;
    case Qt::Key_PageUp:
        return k::pageUp;
    case Qt::Key_PageDown:
        return k::pageDown;
    case Qt::Key_End:
        return k::end;
    case Qt::Key_Home:
        return k::home;
    case Qt::Key_Left:
        return k::left;
    case Qt::Key_Up:
        return k::up;
    case Qt::Key_Right:
        return k::right;
    case Qt::Key_Down:
        return k::down;
    case Qt::Key_Insert:
        return k::insert;
    case Qt::Key_Delete:
        return k::del;
    case Qt::Key_NumLock:
        return k::numLock;
    case Qt::Key_ScrollLock:
        return k::scrollLock;
    // Punctuation keys of a US layout, shifted or not.
    case Qt::Key_Semicolon:
    case Qt::Key_Colon:
        return k::semicolon;
    case Qt::Key_Equal:
    // Only the main block's plus gets here; the keypad's has already returned add.
    case Qt::Key_Plus:
        return k::plus;
    case Qt::Key_Comma:
    case Qt::Key_Less:
        return k::comma;
    case Qt::Key_Minus:
    case Qt::Key_Underscore:
        return k::minus;
    case Qt::Key_Period:
    case Qt::Key_Greater:
        return k::period;
    case Qt::Key_Slash:
    case Qt::Key_Question:
        return k::slash;
    case Qt::Key_QuoteLeft:
    case Qt::Key_AsciiTilde:
        return k::backquote;
    case Qt::Key_BracketLeft:
    case Qt::Key_BraceLeft:
        return k::openBracket;
    case Qt::Key_Backslash:
    case Qt::Key_Bar:
        return k::backslash;
    case Qt::Key_BracketRight:
    case Qt::Key_BraceRight:
        return k::closeBracket;
    case Qt::Key_Apostrophe:
    case Qt::Key_QuoteDbl:
        return k::quote;
    // The shifted digits give the digit's code.
    case Qt::Key_Exclam:
        // The code follows the character, not the key's place: a slash typed as Shift+7 on another
        // layout gives slash, not digit0 + 7.
        return k::digit0 + 1;
    case Qt::Key_At:
        return k::digit0 + 2;
    case Qt::Key_NumberSign:
        return k::digit0 + 3;
    case Qt::Key_Dollar:
        return k::digit0 + 4;
    case Qt::Key_Percent:
        return k::digit0 + 5;
    case Qt::Key_AsciiCircum:
        return k::digit0 + 6;
    case Qt::Key_Ampersand:
        return k::digit0 + 7;
    case Qt::Key_Asterisk:
        return k::digit0 + 8;
    case Qt::Key_ParenLeft:
        return k::digit0 + 9;
    // Shift+0 on a US layout, hence no offset.
    case Qt::Key_ParenRight:
        return k::digit0;
    // Reached by keys outside every range and case, such as F25.
    default:
        return 0;
    }
}

} // namespace platform::qt
