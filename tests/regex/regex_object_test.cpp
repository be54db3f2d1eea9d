/*
 * Exercises RegexObject from creation through searching, copying and replacing. An object gets its
 * expression from create(); test() answers yes or no, while execute() counts the matches and keeps
 * them for getMatchValue() and getSubMatch(), which count from one. The tests also fix the neutral
 * answers given without a usable expression and for indexes out of range. Replacing is a step of
 * its own that works on the values found, not on their positions.
 */
#include "platform/regex/regex_object.h"

#include <gtest/gtest.h>

#include <vector>

using platform::regex::RegexObject;

namespace {

// One row of the table below: whether test() must find pattern somewhere in text.
struct TestCase {
    const char* pattern;
    const char* text;
    bool matches;
};

} // namespace

// The patterns the code editor classifies its tokens with, and what they
// must say of typical tokens. Texts and patterns are GBK.
TEST(RegexObjectTest, TestsWithTheEditorsPatternsCaseInsensitively) {
    const char* delimiter = "[\\s\\=\\+\\-\\*\\/\\,\\)\\(\\<\\>\\[\\]\\≠\\－\\＝\\!]";
    // A run of "*" or "/" must be followed by one more "/". In "//" the class takes the first
    // slash and the literal the second; in "a / b" the single slash cannot serve as both, so there
    // is no match.
    const char* comment = "[\\s]*[\\*\\/]+/.*";
    // At least one digit must end the text, and at most one may follow a dot. "12" matches with
    // the dot left out, "12.34" has a digit too many and "1." lacks the last one.
    const char* number = "^\\d*(\\.?)\\d$";
    // The star lets the empty text match. "ABC" passes because create() ignores case unless told
    // otherwise.
    const char* key = "^[a-z\\<\\>]*$";
    // The group may be empty, so the two adjacent quotes in x""y are enough, while a lone opening
    // quote is not.
    const char* string = "\"(.*)\"";
    std::vector<TestCase> cases{
        {delimiter, "(", true},
        {delimiter, " ", true},
        {delimiter, "\t", true},
        {delimiter, "≠", true},
        {delimiter, "－", true},
        {delimiter, "＝", true},
        {delimiter, "!", true},
        {delimiter, "a", false},
        {delimiter, "中", false},
        {delimiter, "；", false},
        {delimiter, "a+b", true}, // unanchored: a match anywhere
        {comment, "// note", true},
        {comment, "a = 1 // note", true},
        {comment, "*/", true},
        {comment, "a / b", false},
        {number, "12", true},
        {number, "1.5", true},
        {number, "7", true},
        {number, "12.34", false},
        {number, "1.", false},
        {number, "a1", false},
        {number, "12\n", false}, // "$" is the end of the text, not of the line
        {key, "ABC", true},
        {key, "<zh>ong", true},
        {key, "", true},
        {key, "a1", false},
        {key, "中", false},
        {string, "\"如果 a\"", true},
        {string, "x\"\"y", true},
        {string, "\"open", false},
        {"\\s*", "anything", true},
        {"中文", "这是中文字", true},
        {"^中", "文中", false},
        {"ａ", "Ａ", true}, // full-width letters fold as well
    };
    for (const TestCase& c : cases) {
        // A fresh object for each row keeps one pattern's state out of the next.
        RegexObject r;
        ASSERT_TRUE(r.create(c.pattern)) << c.pattern;
        EXPECT_EQ(r.test(c.text), c.matches) << c.pattern << " on " << c.text;
    }
}

TEST(RegexObjectTest, CaseSensitiveAndNonGlobalWhenAsked) {
    RegexObject sensitive;
    // The second argument asks for case sensitivity; left out, as for the object global below,
    // "A3" is found by "a." too.
    ASSERT_TRUE(sensitive.create("^[a-z]*$", true));
    EXPECT_FALSE(sensitive.test("ABC"));
    EXPECT_TRUE(sensitive.test("abc"));

    RegexObject global;
    global.create("a.");
    EXPECT_EQ(global.execute("a1 a2 A3"), 3);
    EXPECT_EQ(global.getMatchValue(3), "A3");

    RegexObject first;
    // The third argument set to false stops the search at the first match, so index 2 is already
    // out of range although the text holds more.
    first.create("a.", false, false);
    EXPECT_EQ(first.execute("a1 a2 A3"), 1);
    EXPECT_EQ(first.getMatchValue(1), "a1");
    EXPECT_EQ(first.getMatchValue(2), "");
}

TEST(RegexObjectTest, MatchesAndSubMatchesCountFromOneAndComeBackAsGbk) {
    RegexObject r;
    // The optional digits make three matches: "宽度=300", "高度=" and "名字=". The last one ends at the
    // equals sign because "精灵1" does not start with a digit.
    ASSERT_TRUE(r.create("(\\S+)=(\\d+)?"));
    ASSERT_EQ(r.execute("宽度=300 高度= 名字=精灵1"), 3);
    EXPECT_EQ(r.getMatchValue(1), "宽度=300");
    EXPECT_EQ(r.getSubMatchCount(1), 2);
    EXPECT_EQ(r.getSubMatch(1, 1), "宽度");
    EXPECT_EQ(r.getSubMatch(1, 2), "300");
    EXPECT_EQ(r.getSubMatch(2, 1), "高度");
    EXPECT_EQ(r.getSubMatch(2, 2), "") << "a group that took no part";
    EXPECT_EQ(r.getSubMatch(3, 1), "名字");
    // Out of range in every direction: neutral results.
    for (int i : {0, 4, -1}) {
        EXPECT_EQ(r.getMatchValue(i), "") << i;
        EXPECT_EQ(r.getSubMatchCount(i), 0) << i;
    }
    // Index 0 does not give the whole match, as it does in many regex libraries; getMatchValue()
    // is for that. Index 3 is one past the two groups.
    EXPECT_EQ(r.getSubMatch(1, 0), "");
    EXPECT_EQ(r.getSubMatch(1, 3), "");

    EXPECT_EQ(r.execute("nothing here"), 0);
    EXPECT_EQ(r.getMatchValue(1), "") << "the last search replaced the matches";
}

// Three ways to have no usable expression are put through the same calls: no create() at all, a
// create() that failed, and a destroy() after a successful search.
TEST(RegexObjectTest, WithoutAUsableExpressionEverythingIsNeutral) {
    RegexObject never;
    RegexObject broken;
    EXPECT_FALSE(broken.create("([a"));
    EXPECT_TRUE(broken.holdsExpression()) << "a failed creation keeps its object";
    RegexObject destroyed;
    destroyed.create(".");
    destroyed.execute("x");
    destroyed.destroy();
    for (RegexObject* r : {&never, &broken, &destroyed}) {
        for (const char* text : {"", "x", "([a"}) {
            EXPECT_FALSE(r->test(text));
            EXPECT_EQ(r->execute(text), 0);
        }
        EXPECT_EQ(r->getMatchValue(1), "");
        EXPECT_EQ(r->getSubMatchCount(1), 0);
        EXPECT_EQ(r->getSubMatch(1, 1), "");
        // replaceAll() takes a variable that it may change, so the text is made anew for each
        // object.
        std::string text = "keep";
        EXPECT_EQ(r->replaceAll(text, "x"), "keep");
    }
    // Creating again replaces a broken expression.
    EXPECT_TRUE(broken.create("a"));
    EXPECT_TRUE(broken.test("A"));
}

// copy() hands over the expression together with the matches of the last execute(). From then on,
// a search, a create() or a destroy() on one object must leave the other as it was.
TEST(RegexObjectTest, ACopySharesTheExpressionAndItsLastMatchesButSearchesOnItsOwn) {
    RegexObject original;
    original.create("\\d+");
    original.execute("1 22");
    RegexObject copy = original.copy();
    // test() leaves the kept matches alone: the copy still answers "22", which the original found
    // before it was copied.
    EXPECT_TRUE(copy.test("7"));
    EXPECT_EQ(copy.getMatchValue(2), "22");

    copy.execute("333");
    EXPECT_EQ(copy.getMatchValue(1), "333");
    EXPECT_EQ(original.getMatchValue(2), "22") << "the original keeps its matches";

    copy.create("x");
    EXPECT_TRUE(original.test("5")) << "re-creating the copy leaves the original's expression";
    original.destroy();
    EXPECT_TRUE(copy.test("x"));
}

// The pattern is searched first, then each value found is replaced as plain text. The flag governs
// that second step and not the search: "^a" finds "A" in "A-a" even with the flag set, and then
// only the "A" is replaced, giving "z-a".
TEST(RegexObjectTest, ReplaceAllReplacesEveryMatchValueAsPlainText) {
    struct Case {
        const char* pattern;
        const char* text;
        const char* replacement;
        bool caseSensitive;
        const char* result;
    };
    for (const Case& c : std::vector<Case>{
             {"ab", "ab ab", "x", true, "x x"},
             // The match value "AB" is replaced case-sensitively, so "ab" stays...
             {"ab", "AB ab", "x", true, "x x"},
             {"b\\d", "b1 c b1", "", true, " c "},
             // ...and a value is replaced wherever it occurs, matched or not.
             {"^a", "a-a", "z", true, "z-z"},
             {"^a", "A-a", "z", true, "z-a"},
             {"^a", "A-a", "z", false, "z-z"},
             {"精灵", "精灵1,精灵2", "图", true, "图1,图2"},
             // "丄" is 0x81 0x41: its trail byte is "A" and must stay.
             {"a", "丄 a", "b", false, "丄 b"},
             {"\\s*", "a b", "-", true, "a-b"}, // empty values are skipped
             {"q", "abc", "x", true, "abc"},
         }) {
        RegexObject r;
        ASSERT_TRUE(r.create(c.pattern));
        std::string text = c.text;
        // The result is both returned and written back into text, which is why text is a variable
        // of its own and not the table's literal.
        std::string result = r.replaceAll(text, c.replacement, c.caseSensitive);
        EXPECT_EQ(result, c.result) << c.pattern << " in " << c.text;
        EXPECT_EQ(text, result) << "the caller's text holds the result";
    }
}
