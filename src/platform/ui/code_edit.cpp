/*
 * Edits UTF-8 text and keeps in step with it one style byte for each content byte, the line
 * starts, one state for each line, and the caret and anchor. applyInsert() and applyDelete() do
 * this for single edits; setContent() starts it all afresh. Edits by the program then report() the
 * step to the view and raise content changed. The user's edits come in through the input
 * functions, which first save a snapshot for undo and report nothing; inputChanged() raises the
 * event later.
 */
#include "platform/ui/code_edit.h"

#include "platform/ui/window.h"

#include <algorithm>

namespace platform::ui {

CodeStyleEdit::CodeStyleEdit(Window& window, std::string name, Rect rect)
    : ControlOf(window, std::move(name), rect) {}

void CodeStyleEdit::report(CodeChange::Kind kind, int position, int count,
                           std::string_view inserted, int line) {
    // A view reads the step through lastChange(), so the record must be complete before changed().
    // The next report overwrites it.
    lastChange_.kind = kind;
    lastChange_.position = position;
    lastChange_.removed = count;
    lastChange_.inserted = std::string(inserted);
    lastChange_.line = line;
    changed(Property::content);
}

void CodeStyleEdit::indexLines() {
    lineStarts_.assign(1, 0);
    for (std::size_t i = 0; i < content_.size(); ++i) {
        char c = content_[i];
        // c keeps the "\r" while i steps onto the "\n", so the pair counts as one line end:
        // "a\r\nb" gives starts 0 and 3. Text that ends with a line end has an empty last line.
        if (c == '\r' && i + 1 < content_.size() && content_[i + 1] == '\n')
            ++i;
        if (c == '\r' || c == '\n')
            lineStarts_.push_back(static_cast<int>(i + 1));
    }
}

void CodeStyleEdit::setContent(std::string utf8) {
    content_ = std::move(utf8);
    styleBytes_.assign(content_.size(), 0);
    indexLines();
    lineStates_.assign(lineStarts_.size(), 0);
    caret_ = anchor_ = 0;
    stylingAt_ = 0;
    report(CodeChange::Kind::all);
    raise(onContentChanged);
}

void CodeStyleEdit::applyInsert(int position, std::string_view utf8) {
    int line = lineFromPosition(position);
    content_.insert(static_cast<std::size_t>(position), utf8);
    styleBytes_.insert(styleBytes_.begin() + position, utf8.size(), 0);
    std::vector<int> states = lineStates_;
    int before = lineCount();
    indexLines();
    // New lines take the state of the line they were inserted in.
    int added = lineCount() - before;
    states.insert(states.begin() + line + 1, static_cast<std::size_t>(std::max(0, added)),
                  states[line]);
    lineStates_ = std::move(states);
    lineStates_.resize(lineStarts_.size(), 0);
    // A caret exactly at the position moves behind the new text: with 3 bytes inserted at 5, a
    // caret at 5 goes to 8 and one at 4 stays.
    auto shift = [&](int& p) {
        if (p >= position)
            p += static_cast<int>(utf8.size());
    };
    shift(caret_);
    shift(anchor_);
}

void CodeStyleEdit::applyDelete(int position, int count) {
    int firstLine = lineFromPosition(position);
    int lastLine = lineFromPosition(position + count);
    content_.erase(static_cast<std::size_t>(position), static_cast<std::size_t>(count));
    styleBytes_.erase(styleBytes_.begin() + position, styleBytes_.begin() + position + count);
    std::vector<int> states = lineStates_;
    if (lastLine > firstLine)
        states.erase(states.begin() + firstLine + 1, states.begin() + lastLine + 1);
    indexLines();
    lineStates_ = std::move(states);
    lineStates_.resize(lineStarts_.size(), 0);
    // With 3 bytes deleted at 4, a caret at 9 goes to 6, one at 5 falls back to 4, and one at 2
    // stays.
    auto shift = [&](int& p) {
        if (p >= position + count)
            p -= count;
        else if (p > position)
            p = position;
    };
    shift(caret_);
    shift(anchor_);
}

void CodeStyleEdit::insertText(int position, std::string_view utf8) {
    position = clampPosition(position);
    if (utf8.empty())
        return;
    applyInsert(position, utf8);
    report(CodeChange::Kind::edit, position, 0, utf8);
    raise(onContentChanged);
}

void CodeStyleEdit::deleteRange(int position, int count) {
    position = clampPosition(position);
    // Cut to what is there: at position 8 of 10 bytes, a count of 5 becomes 2. A negative count
    // becomes 0 and raises nothing.
    count = std::clamp(count, 0, length() - position);
    if (count == 0)
        return;
    applyDelete(position, count);
    report(CodeChange::Kind::edit, position, count);
    raise(onContentChanged);
}

void CodeStyleEdit::replaceSelection(std::string_view utf8) {
    int start = selectionStart();
    int count = selectionEnd() - start;
    if (count == 0 && utf8.empty())
        return;
    // One change in the view; content changed follows the delete and the
    // insert, as a real editor reports them.
    if (count > 0) {
        applyDelete(start, count);
        report(CodeChange::Kind::edit, start, count);
        raise(onContentChanged);
    }
    if (!utf8.empty()) {
        applyInsert(start, utf8);
        caret_ = anchor_ = start + static_cast<int>(utf8.size());
        report(CodeChange::Kind::edit, start, 0, utf8);
        report(CodeChange::Kind::selection);
        raise(onContentChanged);
    }
}

std::string CodeStyleEdit::lineText(int line) const {
    if (line < 0 || line >= lineCount())
        return {};
    return content_.substr(static_cast<std::size_t>(lineStart(line)),
                           static_cast<std::size_t>(lineLength(line)));
}

int CodeStyleEdit::lineStart(int line) const {
    if (line < 0)
        return 0;
    if (line >= lineCount())
        return length();
    return lineStarts_[static_cast<std::size_t>(line)];
}

int CodeStyleEdit::lineLength(int line) const {
    if (line < 0 || line >= lineCount())
        return 0;
    int next = line + 1 < lineCount() ? lineStarts_[static_cast<std::size_t>(line) + 1] : length();
    return next - lineStart(line);
}

int CodeStyleEdit::lineEnd(int line) const {
    int end = lineStart(line) + lineLength(line);
    int start = lineStart(line);
    // For a first line "ab\r\n" this gives 2. The test against start keeps an empty line from
    // eating the line end before it.
    while (end > start && (content_[static_cast<std::size_t>(end) - 1] == '\n' ||
                           content_[static_cast<std::size_t>(end) - 1] == '\r'))
        --end;
    return end;
}

int CodeStyleEdit::lineFromPosition(int position) const {
    position = clampPosition(position);
    auto it = std::upper_bound(lineStarts_.begin(), lineStarts_.end(), position);
    return static_cast<int>(it - lineStarts_.begin()) - 1;
}

void CodeStyleEdit::select(int anchor, int caret) {
    anchor_ = clampPosition(anchor);
    caret_ = clampPosition(caret);
    report(CodeChange::Kind::selection);
}

int CodeStyleEdit::characterIndexOf(int position) const {
    position = clampPosition(position);
    int count = 0;
    // Bytes of the form 10xxxxxx continue a UTF-8 sequence, so only first bytes count. After an
    // "a" and a two-byte character, position 3 gives 2.
    for (int i = 0; i < position; ++i)
        if ((static_cast<unsigned char>(content_[static_cast<std::size_t>(i)]) & 0xC0) != 0x80)
            ++count;
    return count;
}

int CodeStyleEdit::positionOfCharacter(int index) const {
    int count = 0;
    for (int i = 0; i < length(); ++i) {
        if ((static_cast<unsigned char>(content_[static_cast<std::size_t>(i)]) & 0xC0) != 0x80) {
            if (count == index)
                return i;
            ++count;
        }
    }
    // An index past the last character, or a negative one, ends here.
    return length();
}

int CodeStyleEdit::lineState(int line) const {
    if (line < 0 || line >= lineCount())
        return 0;
    return lineStates_[static_cast<std::size_t>(line)];
}

void CodeStyleEdit::setLineState(int line, int state) {
    if (line < 0 || line >= lineCount())
        return;
    lineStates_[static_cast<std::size_t>(line)] = state;
    report(CodeChange::Kind::lineState, 0, 0, {}, line);
}

void CodeStyleEdit::setStyling(int count, int style) {
    int start = stylingAt_;
    count = std::clamp(count, 0, length() - start);
    std::fill(styleBytes_.begin() + start, styleBytes_.begin() + start + count,
              static_cast<std::uint8_t>(style & 0xFF));
    // The next call goes on from here: startStyling(10) with runs of 5 and 3 styles bytes 10 to 14
    // and 15 to 17. Content changed is not raised, so its handler can style without being called
    // again.
    stylingAt_ = start + count;
    report(CodeChange::Kind::styling, start, count);
}

int CodeStyleEdit::styleAt(int position) const {
    if (position < 0 || position >= length())
        return 0;
    return styleBytes_[static_cast<std::size_t>(position)];
}

void CodeStyleEdit::defineStyle(int style, CodeStyle definition) {
    styles_[style] = std::move(definition);
    report(CodeChange::Kind::styles);
}

void CodeStyleEdit::setMargin(int margin, int type, int width) {
    margins_[margin] = {type, width};
    report(CodeChange::Kind::margins);
}

int CodeStyleEdit::option(int id) const {
    auto it = options_.find(id);
    return it == options_.end() ? 0 : it->second;
}

void CodeStyleEdit::beginUserEdit() {
    // One user action may reach us as several edits (a replaced selection
    // is a delete and an insert) before the backend says it is done.
    if (userEditOpen_)
        return;
    userEditOpen_ = true;
    constexpr std::size_t kept = 200;
    // The oldest step is dropped at 200, as each holds a full copy of the content.
    if (undo_.size() == kept)
        undo_.erase(undo_.begin());
    undo_.push_back({content_, caret_});
    // The undone steps no longer follow from the text once the user edits it.
    redo_.clear();
}

void CodeStyleEdit::restore(std::vector<Snapshot>& from, std::vector<Snapshot>& to) {
    if (from.empty())
        return;
    Snapshot step = std::move(from.back());
    from.pop_back();
    to.push_back({content_, caret_});
    // Closed here so that the next user edit saves a step of its own.
    userEditOpen_ = false;
    setContent(std::move(step.content));
    setCaret(step.caret);
}

void CodeStyleEdit::undo() {
    restore(undo_, redo_);
}

void CodeStyleEdit::redo() {
    restore(redo_, undo_);
}

void CodeStyleEdit::inputInsert(int position, std::string_view utf8) {
    position = clampPosition(position);
    // An empty insert must not open an undo step or clear the redo steps.
    if (!utf8.empty()) {
        beginUserEdit();
        applyInsert(position, utf8);
    }
}

void CodeStyleEdit::inputDelete(int position, int count) {
    position = clampPosition(position);
    count = std::clamp(count, 0, length() - position);
    if (count > 0) {
        beginUserEdit();
        applyDelete(position, count);
    }
}

// Sets both ends without report(), as the change comes from the backend.
void CodeStyleEdit::inputSelection(int anchor, int caret) {
    anchor_ = clampPosition(anchor);
    caret_ = clampPosition(caret);
}

} // namespace platform::ui
