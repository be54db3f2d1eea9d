#include "platform/headless/headless.h"
#include "platform/ui/code_edit.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

class IdeForm : public ui::Window {
  public:
    explicit IdeForm(ui::Application& app) : Window(app, "CodeIdeWindow") {}
    ui::CodeStyleEdit 代码编辑框1{*this, "代码编辑框1", {0, 0, 400, 300}};
};

// The order of the members matters: app is built on backend and form on app, and they are
// destroyed in reverse.
struct CodeEditTest : ::testing::Test {
    headless::HeadlessBackend backend;
    ui::Application app{backend};
    IdeForm form{app};
    ui::CodeStyleEdit& edit = form.代码编辑框1;
    void SetUp() override { form.open(); }
};

// UTF-8 bytes written out, since this file's literals are GBK.
const std::string zhong = "\xE4\xB8\xAD"; // U+4E2D

} // namespace

TEST_F(CodeEditTest, LinesArePositionsInTheUtf8ContentWithAnyLineEnd) {
    edit.setContent("ab\r\n" + zhong + "x\nlast\rz");
    ASSERT_EQ(edit.lineCount(), 4);
    struct Case {
        int line, start, end, length;
        std::string text;
    };
    for (const Case& c : std::vector<Case>{{0, 0, 2, 4, "ab\r\n"},
                                           {1, 4, 8, 5, zhong + "x\n"},
                                           {2, 9, 13, 5, "last\r"},
                                           {3, 14, 15, 1, "z"}}) {
        EXPECT_EQ(edit.lineStart(c.line), c.start) << c.line;
        EXPECT_EQ(edit.lineEnd(c.line), c.end) << c.line;
        EXPECT_EQ(edit.lineLength(c.line), c.length) << c.line;
        EXPECT_EQ(edit.lineText(c.line), c.text) << c.line;
    }
    EXPECT_EQ(edit.lineFromPosition(5), 1);
    // A position past the content gives the last line, and a line that does not exist gives empty
    // text.
    EXPECT_EQ(edit.lineFromPosition(100), 3);
    EXPECT_EQ(edit.lineText(9), "");
    // Characters, not bytes: 中 is three bytes and one character.
    EXPECT_EQ(edit.characterIndexOf(7), 5);
    EXPECT_EQ(edit.positionOfCharacter(5), 7);
}

TEST_F(CodeEditTest, EditsKeepStylesAndLineStatesInStepAndRaiseContentChanged) {
    int changes = 0;
    edit.onContentChanged = [&] { ++changes; };
    edit.setContent("one\r\ntwo\r\nthree");
    edit.setLineState(0, 3);
    edit.setLineState(1, 5);
    edit.setLineState(2, 7);
    edit.startStyling(5);
    edit.setStyling(3, 6); // "two"

    // Text that brings a line end is new text on both lines it spans; the
    // lines after it keep their states.
    edit.insertText(2, "X\r\nY");
    EXPECT_EQ(edit.content(), "onX\r\nYe\r\ntwo\r\nthree");
    EXPECT_EQ(edit.lineCount(), 4);
    EXPECT_EQ(edit.lineState(0), ui::uncolouredLine);
    EXPECT_EQ(edit.lineState(1), ui::uncolouredLine);
    EXPECT_EQ(edit.lineState(2), 5);
    EXPECT_EQ(edit.lineState(3), 7);
    EXPECT_EQ(edit.styleAt(edit.lineStart(2)), 6) << "styles move with their bytes";
    EXPECT_EQ(edit.styleAt(2), 0);

    // Deleting across a line end joins the lines and drops the later state.
    edit.deleteRange(edit.lineEnd(0), 2);
    EXPECT_EQ(edit.content(), "onXYe\r\ntwo\r\nthree");
    EXPECT_EQ(edit.lineState(1), 5);
    EXPECT_EQ(edit.lineState(2), 7);

    edit.select(edit.lineStart(1), edit.lineEnd(1));
    edit.replaceSelection("2");
    EXPECT_EQ(edit.content(), "onXYe\r\n2\r\nthree");
    EXPECT_EQ(edit.caret(), 8);
    EXPECT_EQ(changes, 5) << "set, insert, delete, and the replace as delete then insert";

    // Typing inside a line keeps its state.
    edit.setLineState(0, 3);
    edit.insertText(1, "Z");
    EXPECT_EQ(edit.lineState(0), 3);
}

TEST_F(CodeEditTest, UserEditsChangeTheContentAtOnceAndRaiseWhenTheBackendSays) {
    int changes = 0;
    edit.onContentChanged = [&] {
        ++changes;
        edit.startStyling(0);
        edit.setStyling(edit.length(), 4); // a handler may edit and style now
    };
    edit.setContent("ab");
    // setContent has already raised the event once, so counting starts again for the user's edits.
    changes = 0;
    edit.inputInsert(1, zhong);
    edit.inputDelete(0, 1);
    EXPECT_EQ(edit.content(), zhong + "b");
    EXPECT_EQ(changes, 0);
    edit.inputChanged();
    EXPECT_EQ(changes, 1);
    // Byte 3 is the "b" behind the three-byte character. Its style shows that the handler saw the
    // finished content, and styling inside the handler did not raise the event again.
    EXPECT_EQ(edit.styleAt(3), 4);
}

TEST_F(CodeEditTest, TypingInTheDriverGoesInAtTheCaretAsUtf8) {
    edit.setContent("ab");
    edit.setCaret(1);
    std::vector<int> characters;
    edit.onCharInput = [&](int c) { characters.push_back(c); };
    backend.typeText("代码编辑框1", "中x");
    EXPECT_EQ(edit.content(), "a" + zhong + "xb");
    // The caret moves by bytes, 1 + 3 + 1 = 5, while onCharInput is called once per character, so
    // twice.
    EXPECT_EQ(edit.caret(), 5);
    EXPECT_EQ(characters.size(), 2u);
}

TEST_F(CodeEditTest, UndoStepsBackOverWholeUserEditsWithWhatTheProgramDidInBetween) {
    auto type = [&](int at, std::string_view text) {
        edit.inputInsert(at, text);
        edit.inputChanged();
    };
    type(0, "ab");
    // A replaced selection reaches the model as a delete and an insert.
    edit.inputDelete(0, 1);
    edit.inputInsert(0, "X");
    edit.inputChanged();
    edit.insertText(2, "!"); // the program's own edit, such as colouring
    EXPECT_EQ(edit.content(), "Xb!");
    edit.undo();
    EXPECT_EQ(edit.content(), "ab");
    edit.undo();
    EXPECT_EQ(edit.content(), "");
    EXPECT_FALSE(edit.canUndo());
    edit.undo(); // nothing left: nothing changes
    edit.redo();
    edit.redo();
    EXPECT_EQ(edit.content(), "Xb!");
    edit.undo();
    type(2, "c"); // a new edit drops what could be redone
    EXPECT_FALSE(edit.canRedo());
    EXPECT_EQ(edit.content(), "abc");
    edit.setContent("another file"); // nothing of the text before comes back
    EXPECT_FALSE(edit.canUndo());
    edit.undo();
    EXPECT_EQ(edit.content(), "another file");
}

TEST_F(CodeEditTest, LinesAfterAnyEditAreThoseOfTheTextReadAfresh) {
    // Edits of every kind around CR, LF and CR LF, checked against the same
    // text set whole.
    IdeForm other{app};
    ui::CodeStyleEdit& fresh = other.代码编辑框1;
    const std::string pieces[] = {"\r", "\n", "\r\n", "a", "bc", zhong, "x\r\ny", "\n\r"};
    unsigned seed = 7;
    auto next = [&seed](unsigned span) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 16) % span);
    };
    edit.setContent("ab\r\ncd\ref\ngh");
    for (int step = 0; step < 3000; ++step) {
        const int at = next(static_cast<unsigned>(edit.length() + 1));
        if (next(3) == 0 && edit.length() > 0)
            edit.deleteRange(at, 1 + next(4));
        else
            edit.insertText(at, pieces[next(std::size(pieces))]);
        fresh.setContent(edit.content());
        ASSERT_EQ(edit.lineCount(), fresh.lineCount()) << step;
        for (int line = 0; line < fresh.lineCount(); ++line)
            ASSERT_EQ(edit.lineStart(line), fresh.lineStart(line)) << step << " line " << line;
    }
}
