// The code edit box on the headless editor control: tokens, their styles
// byte by byte, the normalising rewrite and the incremental recolouring.
#include "editing/code_edit_box.h"

#include "base/encoding.h"
#include "platform/headless/headless.h"
#include "platform/ui/code_edit.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

namespace ui = platform::ui;
using editing::CodeEditBox;

namespace {

class IdeForm : public ui::Window {
  public:
    explicit IdeForm(ui::Application& app) : Window(app, "CodeIdeWindow") {}
    ui::CodeStyleEdit 代码编辑框1{*this, "代码编辑框1", {0, 0, 600, 400}};
};

// A run of bytes of one style, its text back in GBK.
using Runs = std::vector<std::pair<std::string, int>>;

struct CodeEditBoxTest : ::testing::Test {
    platform::headless::HeadlessBackend backend;
    ui::Application app{backend};
    IdeForm form{app};
    ui::CodeStyleEdit& edit = form.代码编辑框1;
    CodeEditBox box;
    int changes = 0;

    void SetUp() override {
        form.open();
        box.init(edit);
        // As the code IDE binds it: every change recolours.
        edit.onContentChanged = [this] {
            ++changes;
            box.recolourAll();
        };
    }

    Runs runs(int line) const {
        Runs result;
        for (int p = edit.lineStart(line); p < edit.lineEnd(line); ++p) {
            int style = edit.styleAt(p);
            if (result.empty() || result.back().second != style)
                result.push_back({"", style});
            result.back().first += edit.content()[static_cast<std::size_t>(p)];
        }
        for (auto& run : result)
            run.first = base::utf8ToGbk(run.first);
        return result;
    }
    std::string line(int n) const { return base::utf8ToGbk(edit.lineText(n)); }
    // Marks a line's bytes with a style no token gets, to see whether it is
    // rewritten.
    void mark(int n) {
        edit.startStyling(edit.lineStart(n));
        edit.setStyling(edit.lineEnd(n) - edit.lineStart(n), 9);
    }
    // The user types at a byte position, as the editor reports it.
    void userInserts(int position, const std::string& gbk) {
        edit.inputInsert(position, base::gbkToUtf8(gbk));
        edit.inputChanged();
    }
};

} // namespace

TEST_F(CodeEditBoxTest, EveryTokenOfALineGetsTheStyleOfItsClass) {
    struct Case {
        const char* text;
        Runs expected;
    };
    const std::vector<Case> cases{
        // A name right before "(" is a call; before a blank it is not.
        {"调试输出(a)", {{"调试输出", 5}, {"(", 7}, {"a", 6}, {")", 7}}},
        {"f (x)", {{"f", 6}, {" (", 7}, {"x", 6}, {")", 7}}},
        // Full-width marks become ASCII; the string stays one token.
        {"如果(“你好 世界”，b）",
         {{"如果", 5}, {"(", 7}, {"\"你好 世界\"", 3}, {",", 7}, {"b", 6}, {")", 7}}},
        {"x = 12 + 1.5 - 12.34 * 1.",
         {{"x", 6},
          {" = ", 7},
          {"12", 8},
          {" + ", 7},
          {"1.5", 8},
          {" - ", 7},
          {"12.34", 6},
          {" * ", 7},
          {"1.", 6}}},
        {"a≠b－c＝d", {{"a", 6}, {"≠", 7}, {"b", 6}, {"－", 7}, {"c", 6}, {"＝", 7}, {"d", 6}}},
        // "//" or "*/" anywhere makes the whole line a comment.
        {"a = f(1) // 注释", {{"a = f(1) // 注释", 4}}},
        {"x */ y", {{"x */ y", 4}}},
        {"   ", {{"   ", 7}}},
        // Text touching a string stays in its token.
        {"a“b”c", {{"a\"b\"c", 3}}},
    };
    for (const Case& c : cases) {
        edit.setContent("");
        box.setText(c.text);
        EXPECT_EQ(runs(0), c.expected) << c.text;
        EXPECT_EQ(edit.lineState(0), edit.lineLength(0)) << c.text;
    }
}

TEST_F(CodeEditBoxTest, TokenizingNeverCutsOrReplacesAcrossAGbkCharacter) {
    // 啊 is B0 A1 and “ is A1 B0: "啊啊" holds the bytes of “ across its two
    // characters. 丂 is 81 40: its trail byte is an ASCII byte.
    struct Case {
        const char* text;
        std::vector<std::string> tokens;
    };
    for (const Case& c : std::vector<Case>{
             {"啊啊", {"啊啊"}},
             {"丂中(", {"丂中", "("}},
             {"（a，b）；", {"(", "a", ",", "b", ")", ";"}},
             {"a\r\nb", {"ab"}},
         }) {
        std::string text = c.text;
        EXPECT_EQ(box.tokenizeLine(text), c.tokens) << c.text;
    }
    box.setText("丂中(啊啊)");
    EXPECT_EQ(line(0), "丂中(啊啊)") << "the rewritten line keeps every character";
}

TEST_F(CodeEditBoxTest, SetTextInsertsOrAppendsAndDropsOneFinalLineEnd) {
    box.setText("");
    EXPECT_EQ(changes, 0) << "an empty text changes nothing";
    box.setText("a\r\n");
    EXPECT_EQ(edit.content(), "a");
    box.setText("b\r\n\r\n");
    EXPECT_EQ(edit.content(), "ab\r\n") << "only one CR LF is dropped";
    box.setText("中", 1, 1);
    EXPECT_EQ(base::utf8ToGbk(edit.content()), "a中b\r\n");
    box.setText("z", 0, 0);
    EXPECT_EQ(base::utf8ToGbk(edit.content()), "a中b\r\nz") << "appended, position ignored";
    EXPECT_EQ(box.getText(), "a中b\r\nz");

    int changesBefore = changes;
    box.replaceRange("（", 1, 4);
    EXPECT_EQ(box.getText(), "a(b\r\nz") << "replaced as UTF-8, then coloured";
    EXPECT_GT(changes, changesBefore);
}

TEST_F(CodeEditBoxTest, OnlyLinesWhoseLengthChangedAreRecoloured) {
    box.setText("a(1)\r\nb = 2\r\nc\r\n\r\n");
    ASSERT_EQ(edit.lineCount(), 4);
    EXPECT_EQ(runs(1), (Runs{{"b", 6}, {" = ", 7}, {"2", 8}}));
    for (int n : {0, 1, 2})
        mark(n);

    // Typing on line 1 recolours line 1 and no other.
    userInserts(edit.lineEnd(1), "3");
    EXPECT_EQ(runs(0), (Runs{{"a(1)", 9}}));
    EXPECT_EQ(runs(1), (Runs{{"b", 6}, {" = ", 7}, {"23", 8}}));
    EXPECT_EQ(runs(2), (Runs{{"c", 9}}));

    // The same length again: the line is not rewritten and keeps its old
    // colours; the typed byte has none yet.
    mark(1);
    edit.inputDelete(edit.lineEnd(1) - 2, 1);
    userInserts(edit.lineEnd(1) - 1, "x");
    EXPECT_EQ(line(1), "b = x3\r\n");
    EXPECT_EQ(runs(1), (Runs{{"b = ", 9}, {"x", 0}, {"3", 9}}));

    // A line break splits line 1: the new line takes its state, so both
    // halves are coloured; the lines after them are not.
    userInserts(edit.lineStart(1) + 3, "\r\n");
    ASSERT_EQ(edit.lineCount(), 5);
    EXPECT_EQ(runs(1), (Runs{{"b", 6}, {" =", 7}}));
    EXPECT_EQ(runs(2), (Runs{{" ", 7}, {"x3", 6}}));
    EXPECT_EQ(runs(3), (Runs{{"c", 9}}));
    EXPECT_EQ(edit.lineState(4), 0) << "the empty last line is never rewritten";
}

TEST_F(CodeEditBoxTest, RecolouringRewritesFullWidthMarksAndKeepsTheCaretOnItsCharacter) {
    box.setText("x");
    edit.setCaret(1);
    // The caret follows what the user types: after x（a， it is on
    // character 4, which is byte 4 once the marks are ASCII.
    userInserts(1, "（a，");
    EXPECT_EQ(edit.caret(), 4);
    userInserts(edit.lineEnd(0), "b）");
    EXPECT_EQ(line(0), "x(a,b)");
    EXPECT_EQ(edit.caret(), edit.lineEnd(0)) << "still after the last character";
    EXPECT_EQ(runs(0), (Runs{{"x", 5}, {"(", 7}, {"a", 6}, {",", 7}, {"b", 6}, {")", 7}}));
}

TEST_F(CodeEditBoxTest, LinesEndingInALoneLineFeedOrReturnKeepTheirLineEnds) {
    box.setText("a(b)\nc d\re");
    box.recolourAll();
    edit.setLineState(0, 0);
    edit.setLineState(1, 0);
    box.recolourAll();
    EXPECT_EQ(edit.content(), "a(b)\nc d\re") << "no line end is added or lost";
    EXPECT_EQ(runs(1), (Runs{{"c", 6}, {" ", 7}, {"d", 6}}));
}

TEST_F(CodeEditBoxTest, WithoutItsRegularExpressionsEveryLineIsOnePlainToken) {
    box.destroy();
    box.setText("a = f(\"x\") // c");
    EXPECT_EQ(runs(0), (Runs{{"a = f(\"x\") // c", 6}}));
}

TEST_F(CodeEditBoxTest, InitDefinesTheStylesAndMarginFromTheLookAndItsDefaults) {
    editing::CodeEditLook look;
    look.font = "宋体";
    look.size = 10;
    look.commentColour = 0x123456;
    box.init(edit, look);
    const auto& styles = edit.styles();
    struct Expected {
        int style, size;
        ui::Colour foreground, background;
    };
    for (const Expected& e : std::vector<Expected>{{1, 14, ui::kDefaultColour, ui::kDefaultColour},
                                                   {2, 10, 0x000000, 0xECECEC},
                                                   {3, 10, 0x000080, ui::kDefaultColour},
                                                   {4, 10, 0x123456, ui::kDefaultColour},
                                                   {5, 10, 0xFF0000, ui::kDefaultColour},
                                                   {6, 10, 0x000000, ui::kDefaultColour},
                                                   {7, 10, 0x0000FF, ui::kDefaultColour},
                                                   {8, 10, 0xFF0090, ui::kDefaultColour}}) {
        ASSERT_TRUE(styles.count(e.style)) << e.style;
        const ui::CodeStyle& s = styles.at(e.style);
        EXPECT_EQ(s.font, "宋体") << e.style;
        EXPECT_EQ(s.size, e.size) << e.style;
        EXPECT_EQ(s.foreground, e.foreground) << e.style;
        EXPECT_EQ(s.background, e.background) << e.style;
    }
    EXPECT_EQ(edit.margins().at(1).type, 1);
    EXPECT_EQ(edit.margins().at(1).width, 24);
}

TEST_F(CodeEditBoxTest, InitialsKeysAndWordsAndADeepCopy) {
    const std::map<std::string, std::string> initials{{"中", "zh"}, {"文", "w"}, {"啊", ""}};
    editing::PinyinInitial initialOf = [&](std::string_view c) {
        auto it = initials.find(std::string(c));
        return it == initials.end() ? std::string() : it->second;
    };
    EXPECT_EQ(box.makeInitialsKey("中文", initialOf), "<zh>w");
    EXPECT_EQ(box.makeInitialsKey("AB中", initialOf), "AB<zh>") << "letters of any case";
    EXPECT_EQ(box.makeInitialsKey("啊", initialOf), "") << "kept as itself, not a letter";
    EXPECT_EQ(box.makeInitialsKey("a1", initialOf), "");

    CodeEditBox copy = box.copy();
    EXPECT_TRUE(copy.addWord("中文", initialOf));
    EXPECT_FALSE(copy.addWord("1", initialOf));
    ASSERT_EQ(copy.words.size(), 1u);
    EXPECT_EQ(copy.words[0].word, base::gbkToUtf8("中文"));
    EXPECT_EQ(copy.words[0].initialsKey, "<zh>w");
    EXPECT_TRUE(box.words.empty()) << "the copy owns its words";
    EXPECT_TRUE(copy.isDelimiter("(")) << "and shares working regular expressions";

    int start = 0, end = 0;
    box.findUtf8(base::gbkToUtf8("a中文b"), "中文", start, end);
    EXPECT_EQ(start, 1);
    EXPECT_EQ(end, 7);
}

TEST_F(CodeEditBoxTest, AnUnboundBoxDoesNothing) {
    CodeEditBox unbound;
    unbound.setText("a");
    unbound.recolourAll();
    unbound.replaceRange("x", 0, 1);
    EXPECT_EQ(unbound.getText(), "");
    EXPECT_FALSE(unbound.isDelimiter("(")) << "no regular expressions before init";
    box.unbind();
    box.setText("a");
    EXPECT_EQ(edit.content(), "");
}
