// The styled code editor control. Its content is UTF-8 bytes (not the
// system's GBK): positions are byte offsets into it and lines count from 0.
// Every byte has a style number, every line an integer state (0 until set);
// styles are defined by number (font, size, colours). Content changed
// follows every change of the content, by the program or the user.
#pragma once

#include "platform/ui/control.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace platform::ui {

struct CodeStyle {
    std::string font; // GBK, "" for the control's font
    int size = 0;     // points, 0 for the control's size
    Colour foreground = kDefaultColour;
    Colour background = kDefaultColour;
    bool bold = false;
};

// What changed last, for a view that follows the model step by step.
// The state of a line that text with line ends of its own was inserted
// into: no length a line can have.
inline constexpr int uncolouredLine = -1;

struct CodeChange {
    // region: what a batch changed, as one edit (`removed` bytes at
    // `position` replaced by `inserted`, or, with `sameText`, the `removed`
    // bytes from `position` restyled only), its line states and the
    // selection.
    enum class Kind { all, edit, styling, lineState, selection, styles, margins, region };
    Kind kind = Kind::all;
    int position = 0; // edit: where; styling: first byte
    int removed = 0;  // edit: bytes removed; styling: bytes styled
    std::string inserted;
    int line = 0; // lineState
    bool sameText = false;
};

class CodeStyleEdit : public ControlOf<CodeStyleEdit, ControlKind::codeStyleEdit> {
  public:
    CodeStyleEdit(Window& window, std::string name, Rect rect = {});
    CodeStyleEdit(const CodeStyleEdit& other) = default;

    const std::string& content() const { return content_; }
    int length() const { return static_cast<int>(content_.size()); }
    // Replaces everything: styles and line states start again at 0, and
    // there is nothing to undo or redo.
    void setContent(std::string utf8);
    void insertText(int position, std::string_view utf8);
    void appendText(std::string_view utf8) { insertText(length(), utf8); }
    void deleteRange(int position, int length);

    // Lines end with "\r\n", "\n" or "\r"; there is always at least one.
    int lineCount() const { return static_cast<int>(lineStarts_.size()); }
    // The line's bytes with its line end; "" outside the text.
    std::string lineText(int line) const;
    int lineStart(int line) const;
    // Before the line end.
    int lineEnd(int line) const;
    // With the line end.
    int lineLength(int line) const;
    int lineFromPosition(int position) const;

    int caret() const { return caret_; }
    int anchor() const { return anchor_; }
    void setCaret(int position) { select(position, position); }
    // Selects from `anchor` to `caret` (either order).
    void select(int anchor, int caret);
    int selectionStart() const { return std::min(anchor_, caret_); }
    int selectionEnd() const { return std::max(anchor_, caret_); }
    // Replaces the selection by the text; the caret follows the text.
    void replaceSelection(std::string_view utf8);

    // Characters (UTF-8 sequences) before a position, and back.
    int characterIndexOf(int position) const;
    int positionOfCharacter(int index) const;

    int lineState(int line) const;
    void setLineState(int line, int state);

    // Styling: from a position, the next bytes get a style, run after run.
    void startStyling(int position) { stylingAt_ = clampPosition(position); }
    void setStyling(int length, int style);
    int styleAt(int position) const;
    void defineStyle(int style, CodeStyle definition);
    const std::map<int, CodeStyle>& styles() const { return styles_; }

    struct Margin {
        int type = 0;
        int width = 0;
    };
    void setMargin(int margin, int type, int width);
    const std::map<int, Margin>& margins() const { return margins_; }
    // Settings of the editor kept by number (tab width, caret period...).
    void setOption(int id, int value) { options_[id] = value; }
    int option(int id) const;

    const CodeChange& lastChange() const { return lastChange_; }

    // Between the two, the program's changes reach the view as one change
    // when the batch ends (content changed is raised as always). Batches
    // nest; the outermost one reports.
    void beginBatch();
    void endBatch();

    // Undo and redo of the user's edits, one step per edit; changes the
    // program makes in between (such as colouring) belong to the step
    // before. Restoring a step brings back its content with the styles and
    // line states it had.
    void undo();
    void redo();
    bool canUndo() const { return !undo_.empty(); }
    bool canRedo() const { return !redo_.empty(); }

    // Input from the user, as a backend reports it. The content changes at
    // once; the backend raises content changed with inputChanged() when the
    // editor can take edits again.
    void inputInsert(int position, std::string_view utf8);
    void inputDelete(int position, int length);
    void inputChanged() {
        userEditOpen_ = false;
        raise(onContentChanged);
    }
    void inputSelection(int anchor, int caret);

  private:
    int clampPosition(int p) const { return p < 0 ? 0 : (p > length() ? length() : p); }
    void applyInsert(int position, std::string_view utf8);
    void applyDelete(int position, int length);
    void indexLines();
    bool startsLineAt(std::size_t position) const;
    void reindexAfterEdit(int position, int removed, int inserted);
    void report(CodeChange::Kind kind, int position = 0, int count = 0,
                std::string_view inserted = {}, int line = 0);

    // The batch: the content when it began, and how far from the start
    // and from the end nothing has changed since.
    void noteBatchRange(int from, int to);
    int batchDepth_ = 0;
    bool batchChanged_ = false;
    bool batchSelection_ = false;
    std::string batchStartContent_;
    int batchHead_ = 0;
    int batchTail_ = 0;

    std::string content_;
    std::vector<std::uint8_t> styleBytes_;
    std::vector<int> lineStarts_{0};
    std::vector<int> lineStates_{0};
    int caret_ = 0;
    int anchor_ = 0;
    int stylingAt_ = 0;
    std::map<int, CodeStyle> styles_;
    std::map<int, Margin> margins_;
    std::map<int, int> options_;
    CodeChange lastChange_;
    // A step keeps the colours with the text, so that coming back to it
    // needs no recolouring.
    struct Snapshot {
        std::string content;
        std::vector<std::uint8_t> styles;
        std::vector<int> lineStarts;
        std::vector<int> lineStates;
        int caret = 0;
        std::size_t bytes() const {
            return content.size() + styles.size() +
                   (lineStarts.size() + lineStates.size()) * sizeof(int);
        }
    };
    Snapshot snapshot() const;
    std::size_t undoBytes_ = 0;
    void beginUserEdit();
    void restore(std::vector<Snapshot>& from, std::vector<Snapshot>& to);
    std::vector<Snapshot> undo_;
    std::vector<Snapshot> redo_;
    bool userEditOpen_ = false;
};

} // namespace platform::ui
