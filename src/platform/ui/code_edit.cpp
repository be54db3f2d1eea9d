/*
 * Holds a text as UTF-8 bytes, with one style byte per content byte and one state per line start.
 * Program edits and user input both pass through applyInsert() and applyDelete(), which keep these
 * arrays in step and move the caret and anchor. Program edits then go through report(), which
 * fills lastChange_ before changed() tells the view, or, inside a batch, widens a range that
 * endBatch() sends as one region. User input is applied without report(); the first edit of an
 * action stores a snapshot of the whole state, and undo() and redo() swap such snapshots with the
 * present one.
 */
#include "platform/ui/code_edit.h"

#include "platform/ui/window.h"

#include <algorithm>

namespace platform::ui {

CodeStyleEdit::CodeStyleEdit(Window& window, std::string name, Rect rect)
    : ControlOf(window, std::move(name), rect) {}

// Pairs with endBatch(). Only the outermost call copies the content; nested calls just count.
void CodeStyleEdit::beginBatch() {
    if (batchDepth_++ > 0)
        return;
    batchChanged_ = false;
    batchSelection_ = false;
    batchStartContent_ = content_;
    // Head and tail at the full length mean that nothing has changed; noteBatchRange() can only
    // shrink them.
    batchHead_ = length();
    batchTail_ = length();
}

// Takes a changed range in the coordinates of the text as it is now, so the edit must be applied
// before it is reported. What lies after `to` is measured from the end, because that distance
// stays right when later edits change the length.
void CodeStyleEdit::noteBatchRange(int from, int to) {
    batchChanged_ = true;
    batchHead_ = std::min(batchHead_, from);
    batchTail_ = std::min(batchTail_, length() - to);
}

// Compares the text at the start of the batch with the present one between the unchanged head and
// tail. From "hello", deleting 1 byte at 1 gives "hllo" with head 1 and tail 3; inserting "X" at 3
// then gives "hllXo" with tail 1. The region is 5 - 1 - 1 = 3 old bytes ("ell") replaced by 3 new
// ones ("llX").
void CodeStyleEdit::endBatch() {
    // An end without a begin is ignored, and an inner end only lowers the depth.
    if (batchDepth_ == 0 || --batchDepth_ > 0)
        return;
    std::string before = std::move(batchStartContent_);
    batchStartContent_.clear();
    // Without a changed range, at most a selection is left to tell. The depth is 0 by now, so
    // report() passes it straight on.
    if (!batchChanged_) {
        if (batchSelection_)
            report(CodeChange::Kind::selection);
        return;
    }
    // The limits keep head and tail from overlapping in the shorter of the two texts, so neither
    // middle length can be negative.
    const int head = std::min(batchHead_, std::min(length(), static_cast<int>(before.size())));
    const int tail = std::min(batchTail_, std::min(length(), static_cast<int>(before.size())) - head);
    const int removed = static_cast<int>(before.size()) - tail - head;
    const int now = length() - tail - head;
    // Equal bytes in the middle mean that only styles or line states changed; the text is then not
    // copied into the change.
    const bool same = removed == now && before.compare(static_cast<std::size_t>(head),
                                                       static_cast<std::size_t>(removed), content_,
                                                       static_cast<std::size_t>(head),
                                                       static_cast<std::size_t>(now)) == 0;
    lastChange_.kind = CodeChange::Kind::region;
    lastChange_.position = head;
    lastChange_.removed = removed;
    lastChange_.sameText = same;
    lastChange_.inserted =
        same ? std::string() : content_.substr(static_cast<std::size_t>(head), static_cast<std::size_t>(now));
    lastChange_.line = 0;
    changed(Property::content);
}

// Must be called after the model has changed, since both the batch range and the view work from
// the new content. Only the latest change is kept, each one overwriting the one before.
void CodeStyleEdit::report(CodeChange::Kind kind, int position, int count,
                           std::string_view inserted, int line) {
    if (batchDepth_ > 0) {
        switch (kind) {
        case CodeChange::Kind::edit:
            noteBatchRange(position, position + static_cast<int>(inserted.size()));
            return;
        case CodeChange::Kind::styling:
            noteBatchRange(position, position + count);
            return;
        // A state belongs to no byte of its own, so the whole line with its line end is counted as
        // changed.
        case CodeChange::Kind::lineState:
            noteBatchRange(lineStart(line), lineStart(line) + lineLength(line));
            return;
        case CodeChange::Kind::selection:
            batchSelection_ = true;
            return;
        case CodeChange::Kind::all:
            // The view takes everything now; the batch starts again from it.
            batchStartContent_ = content_;
            batchChanged_ = false;
            batchHead_ = batchTail_ = length();
            break;
        default:
            break; // styles and margins go at once
        }
    }
    lastChange_.kind = kind;
    lastChange_.position = position;
    lastChange_.removed = count;
    lastChange_.inserted = std::string(inserted);
    lastChange_.line = line;
    changed(Property::content);
}

// Builds the line starts from nothing. The first is 0 even for an empty text, so there is at least
// one line, and a text ending in a line end has an empty last line.
void CodeStyleEdit::indexLines() {
    lineStarts_.assign(1, 0);
    for (std::size_t i = 0; i < content_.size(); ++i) {
        char c = content_[i];
        // A "\r\n" pair is one line end: "a\r\nb" gives the starts 0 and 3, not 2 and 3.
        if (c == '\r' && i + 1 < content_.size() && content_[i + 1] == '\n')
            ++i;
        if (c == '\r' || c == '\n')
            lineStarts_.push_back(static_cast<int>(i + 1));
    }
}

void CodeStyleEdit::setContent(std::string utf8) {
    // Another text: undoing into the one before would put it in this one's
    // place.
    undo_.clear();
    redo_.clear();
    undoBytes_ = 0;
    userEditOpen_ = false;
    content_ = std::move(utf8);
    // Both arrays are sized anew with the text, the states only after indexLines() has found how
    // many lines there are.
    styleBytes_.assign(content_.size(), 0);
    indexLines();
    lineStates_.assign(lineStarts_.size(), 0);
    caret_ = anchor_ = 0;
    stylingAt_ = 0;
    report(CodeChange::Kind::all);
    raise(onContentChanged);
}

// Whether a line other than the first starts at x. Start 0 is refused because it is always in the
// index and reindexAfterEdit() never touches it. A "\r" starts a line only when no "\n" follows
// it.
bool CodeStyleEdit::startsLineAt(std::size_t x) const {
    if (x == 0 || x > content_.size())
        return false;
    const char before = content_[x - 1];
    if (before == '\n')
        return true;
    return before == '\r' && (x == content_.size() || content_[x] != '\n');
}

// Runs after content_ has changed but while lineStarts_ and lineStates_ still describe the old
// text. With "\n" inserted at 2 in "a\rb", the old start 2 is dropped because "\r\n" is now one
// line end, and start 3 is found; 3 - 1 = 2 leads back to the old line, whose state is kept.
void CodeStyleEdit::reindexAfterEdit(int position, int removed, int inserted) {
    // A line start depends on the two bytes around it, so only the starts
    // next to the changed bytes can differ; the others move with the text.
    const int delta = inserted - removed;
    // Starts are looked for from 1 on, in a window slightly wider than the change. The old and new
    // upper bounds differ by the same delta as the text behind them, so no start is lost or taken
    // twice.
    const int low = std::max(1, position - 1);
    const int oldHigh = position + removed + 1;
    const int newHigh = std::min(length(), position + inserted + 1);
    auto first = std::lower_bound(lineStarts_.begin(), lineStarts_.end(), low);
    auto last = std::upper_bound(first, lineStarts_.end(), oldHigh);
    const std::size_t at = static_cast<std::size_t>(first - lineStarts_.begin());
    const std::size_t gone = static_cast<std::size_t>(last - first);
    // States of the lines whose starts are looked at again, by old start.
    std::vector<std::pair<int, int>> oldStates;
    oldStates.reserve(gone);
    for (std::size_t k = at; k < at + gone; ++k)
        oldStates.emplace_back(lineStarts_[k], lineStates_[k]);
    std::vector<int> starts;
    std::vector<int> states;
    for (int x = low; x <= newHigh; ++x) {
        if (!startsLineAt(static_cast<std::size_t>(x)))
            continue;
        starts.push_back(x);
        // The same line when its start is outside the changed bytes.
        const int old = x < position ? x : (x >= position + inserted ? x - delta : -1);
        // A start within the inserted bytes has the old position -1, which matches no stored
        // start, so its line stays uncoloured.
        int state = uncolouredLine;
        for (const auto& [s, value] : oldStates)
            if (s == old)
                state = value;
        states.push_back(state);
    }
    // Has to come before the erase and insert below, which make `last` invalid.
    for (auto it = last; it != lineStarts_.end(); ++it)
        *it += delta;
    lineStarts_.erase(first, last);
    lineStarts_.insert(lineStarts_.begin() + static_cast<std::ptrdiff_t>(at), starts.begin(),
                       starts.end());
    lineStates_.erase(lineStates_.begin() + static_cast<std::ptrdiff_t>(at),
                      lineStates_.begin() + static_cast<std::ptrdiff_t>(at + gone));
    lineStates_.insert(lineStates_.begin() + static_cast<std::ptrdiff_t>(at), states.begin(),
                       states.end());
}

// Expects a position already within the text. It neither reports nor raises anything; that is left
// to the callers.
void CodeStyleEdit::applyInsert(int position, std::string_view utf8) {
    const int linesBefore = lineCount();
    const int line = lineFromPosition(position);
    // Saved first, because for text put in at a line's very start, reindexing takes that line for
    // a new one and drops its state.
    const int kept = lineStates_[static_cast<std::size_t>(line)];
    content_.insert(static_cast<std::size_t>(position), utf8);
    styleBytes_.insert(styleBytes_.begin() + position, utf8.size(), 0);
    reindexAfterEdit(position, 0, static_cast<int>(utf8.size()));
    // Typing inside a line keeps its state; text that brings lines of its
    // own is new text on every line it spans, whatever their lengths.
    const int last = lineFromPosition(position + static_cast<int>(utf8.size()));
    if (lineCount() > linesBefore) {
        for (int k = line; k <= last; ++k)
            lineStates_[static_cast<std::size_t>(k)] = uncolouredLine;
    } else {
        lineStates_[static_cast<std::size_t>(line)] = kept;
    }
    // A caret exactly at the insertion point moves behind the new text.
    auto shift = [&](int& p) {
        if (p >= position)
            p += static_cast<int>(utf8.size());
    };
    shift(caret_);
    shift(anchor_);
}

// Expects a range already cut to the text; like applyInsert(), it leaves reporting to the callers.
void CodeStyleEdit::applyDelete(int position, int count) {
    const int line = lineFromPosition(position);
    const int kept = lineStates_[static_cast<std::size_t>(line)];
    content_.erase(static_cast<std::size_t>(position), static_cast<std::size_t>(count));
    styleBytes_.erase(styleBytes_.begin() + position, styleBytes_.begin() + position + count);
    reindexAfterEdit(position, count, 0);
    // Joined lines keep the state of the first.
    lineStates_[static_cast<std::size_t>(lineFromPosition(position))] = kept;
    // Positions behind the deleted range move back, and those inside it fall to its start:
    // deleting 2 bytes at 4 takes 7 to 5, and 5 to 4.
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
    // A negative count becomes 0 and one past the end is cut: 5 bytes from 8 in a text of 10
    // deletes 2.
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

// A line past the last gives the length of the text, so the start of the line after the last one
// can serve as an end.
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

// Steps back over the line end but never past the line's start, so an empty line gives its own
// start.
int CodeStyleEdit::lineEnd(int line) const {
    int end = lineStart(line) + lineLength(line);
    int start = lineStart(line);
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

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), scanning from the start of
// the text. In "aéb", where "é" takes two bytes, position 3 gives 2; position 2, inside "é", gives
// 2 as well.
int CodeStyleEdit::characterIndexOf(int position) const {
    position = clampPosition(position);
    int count = 0;
    for (int i = 0; i < position; ++i)
        if ((static_cast<unsigned char>(content_[static_cast<std::size_t>(i)]) & 0xC0) != 0x80)
            ++count;
    return count;
}

// Gives the first byte of the character: index 2 in "aéb" is position 3. An index that no
// character has, negative ones included, gives the length of the text.
int CodeStyleEdit::positionOfCharacter(int index) const {
    int count = 0;
    for (int i = 0; i < length(); ++i) {
        if ((static_cast<unsigned char>(content_[static_cast<std::size_t>(i)]) & 0xC0) != 0x80) {
            if (count == index)
                return i;
            ++count;
        }
    }
    return length();
}

int CodeStyleEdit::lineState(int line) const {
    if (line < 0 || line >= lineCount())
        return 0;
    return lineStates_[static_cast<std::size_t>(line)];
}

// Reported even when the state is the same as before. Content changed is not raised, as the text
// stays as it is.
void CodeStyleEdit::setLineState(int line, int state) {
    if (line < 0 || line >= lineCount())
        return;
    lineStates_[static_cast<std::size_t>(line)] = state;
    report(CodeChange::Kind::lineState, 0, 0, {}, line);
}

// Starts where the run before ended and moves stylingAt_ on by the bytes really styled. A style
// keeps only its low 8 bits, so 256 is stored as 0. Content changed is not raised.
void CodeStyleEdit::setStyling(int count, int style) {
    int start = stylingAt_;
    count = std::clamp(count, 0, length() - start);
    std::fill(styleBytes_.begin() + start, styleBytes_.begin() + start + count,
              static_cast<std::uint8_t>(style & 0xFF));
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

// A setting never made reads as 0, the same as one set to 0.
int CodeStyleEdit::option(int id) const {
    auto it = options_.find(id);
    return it == options_.end() ? 0 : it->second;
}

// The values stand in the order of Snapshot's members. The anchor is not among them, so restoring
// a step leaves no selection.
CodeStyleEdit::Snapshot CodeStyleEdit::snapshot() const {
    return {content_, styleBytes_, lineStarts_, lineStates_, caret_};
}

// Must run before the edit is applied, since the step has to hold the text from before it. The
// step stays open until inputChanged() or a restore closes it.
void CodeStyleEdit::beginUserEdit() {
    // One user action may reach us as several edits (a replaced selection
    // is a delete and an insert) before the backend says it is done.
    if (userEditOpen_)
        return;
    userEditOpen_ = true;
    // At most 200 steps, and no more than 64 MB of them for a large text.
    constexpr std::size_t keptSteps = 200;
    constexpr std::size_t keptBytes = std::size_t{64} << 20;
    undo_.push_back(snapshot());
    undoBytes_ += undo_.back().bytes();
    // The oldest steps go first, and the newest stays even when it alone is over the byte limit,
    // so the last edit can always be undone.
    while (undo_.size() > 1 && (undo_.size() > keptSteps || undoBytes_ > keptBytes)) {
        undoBytes_ -= undo_.front().bytes();
        undo_.erase(undo_.begin());
    }
    // A new edit leaves the path that the undone steps belonged to, so they cannot be redone.
    redo_.clear();
}

// Moves one step from one stack to the other: the present state is stored in `to` before the taken
// step replaces it, so the opposite call can bring it back. undoBytes_ counts undo_ alone, hence
// the checks of which stack is which.
void CodeStyleEdit::restore(std::vector<Snapshot>& from, std::vector<Snapshot>& to) {
    if (from.empty())
        return;
    Snapshot step = std::move(from.back());
    from.pop_back();
    if (&from == &undo_)
        undoBytes_ -= step.bytes();
    to.push_back(snapshot());
    if (&to == &undo_)
        undoBytes_ += to.back().bytes();
    // The next input after a restore begins a step of its own.
    userEditOpen_ = false;
    content_ = std::move(step.content);
    styleBytes_ = std::move(step.styles);
    lineStarts_ = std::move(step.lineStarts);
    lineStates_ = std::move(step.lineStates);
    caret_ = anchor_ = clampPosition(step.caret);
    stylingAt_ = 0;
    // The whole state was exchanged, so no smaller kind of change would describe it to the view.
    report(CodeChange::Kind::all);
    raise(onContentChanged);
}

void CodeStyleEdit::undo() {
    restore(undo_, redo_);
}

void CodeStyleEdit::redo() {
    restore(redo_, undo_);
}

// Changes only the model: nothing is reported to the view, and content changed waits for
// inputChanged(). Empty text opens no undo step.
void CodeStyleEdit::inputInsert(int position, std::string_view utf8) {
    position = clampPosition(position);
    if (!utf8.empty()) {
        beginUserEdit();
        applyInsert(position, utf8);
    }
}

void CodeStyleEdit::inputDelete(int position, int count) {
    position = clampPosition(position);
    // The range is cut before the test, so a deletion at the end of the text leaves no empty undo
    // step.
    count = std::clamp(count, 0, length() - position);
    if (count > 0) {
        beginUserEdit();
        applyDelete(position, count);
    }
}

// The same as select(), but without a report to the view, as the selection was made by the user.
void CodeStyleEdit::inputSelection(int anchor, int caret) {
    anchor_ = clampPosition(anchor);
    caret_ = clampPosition(caret);
}

} // namespace platform::ui
