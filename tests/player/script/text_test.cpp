/*
 * Checks the text functions beneath the interpreter by calling them directly with literals: taking
 * calls apart, reading and writing numbers, searching two-byte text and cutting a file into
 * routines. No engine, host or file is involved, so the cases do not depend on each other. The
 * expected bytes hold only if the string literals are compiled as GBK.
 */
#include "player/script/arithmetic.h"
#include "player/script/gbk_search.h"
#include "player/script/routine_table.h"
#include "player/script/script_text.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace player::script {
namespace {

// Spaces stay part of the name, so an indented or spaced call does not match the plain name.
TEST(CallTextTest, NameIsTheUntrimmedTextBeforeTheFirstParenthesis) {
    EXPECT_EQ(callNameOf("移动精灵(1,2,3)"), "移动精灵");
    EXPECT_EQ(callNameOf("循环尾"), "循环尾");
    EXPECT_EQ(callNameOf("  信息框(1)"), "  信息框");
    EXPECT_EQ(callNameOf("f (1)"), "f ");
}

// Arguments count from 1 and lie between the first parenthesis and the last byte. In f(1,2 that
// last byte is the 2, which leaves an empty second argument.
TEST(CallTextTest, ArgumentsKeepNestedCallsTogether) {
    struct Case {
        const char* line;
        int k;
        const char* argument;
    } cases[] = {
        {"f(g(1,2),3)", 1, "g(1,2)"},
        {"f(g(1,2),3)", 2, "3"},
        {"f(1)", 2, ""},
        {"f()", 1, ""},
        {"f", 1, ""},
        {"f(“a,b”)", 1, "“a"}, // quotes protect nothing
        {"f(“a,b”)", 2, "b”"},
        {"f(1,2", 2, ""},             // the last byte goes whatever it is
        {"f(g(1,2,3)", 1, "g(1,2,3"}, // unbalanced to the end
        {"f(a)(b)", 1, "a)(b"},
        {"f(1,2)", 0, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(callArgument(c.line, c.k), c.argument) << c.line << " #" << c.k;
    // Empty parentheses give one empty argument, not none.
    EXPECT_EQ(callArguments("f()").size(), 1u);
}

TEST(CallTextTest, BalancedSplitJoinsWithTheGivenSign) {
    using Pieces = std::vector<std::string>;
    EXPECT_EQ(splitBalanced("f(a＋b)＋c", "＋", "＋"), (Pieces{"f(a＋b)", "c"}));
    // Signs inside parentheses do not split, but they come back as the third argument: the inner +
    // becomes ＋. That lets a caller bring both forms to one.
    EXPECT_EQ(splitBalanced("f(a+b)+c", "+", "＋"), (Pieces{"f(a＋b)", "c"}));
    EXPECT_EQ(splitBalanced("f(＋", "＋", "＋"), (Pieces{"f(＋"}));
}

TEST(TypedValueTest, TheMarkerMakesAnInteger) {
    const std::string marked = "12" + std::string(NumberMarker);
    EXPECT_EQ(std::get<std::int64_t>(toTypedValue(marked)), 12);
    EXPECT_EQ(std::get<std::string>(toTypedValue("12")), "12");
    // A marker in front does not stop the reading, although it is not part of a number.
    EXPECT_EQ(typedInteger(std::string(NumberMarker) + "7" + std::string(NumberMarker)), 7);
    EXPECT_EQ(typedInteger("3.7"), 3);
    EXPECT_EQ(typedInteger("abc"), 0);
    EXPECT_EQ(removeNumberMarkers(marked + marked), "1212");
}

TEST(ArithmeticTest, ResultsAreDecimalTexts) {
    EXPECT_EQ(addValues(1, 1), "2");
    EXPECT_EQ(subtractValues(1, 5), "-4");
    EXPECT_EQ(multiplyValues(-3, 4), "-12");
    EXPECT_EQ(divideValues(7, 2), "3.5");
    EXPECT_EQ(divideValues(6, 3), "2");
    // Fractions are rounded to six places and trailing zeros dropped, so 1/3000000 becomes 0, and
    // the negative case must not become -0.
    EXPECT_EQ(divideValues(1, 3), "0.333333");
    EXPECT_EQ(divideValues(2, 3), "0.666667");
    EXPECT_EQ(divideValues(-1, 3), "-0.333333");
    EXPECT_EQ(divideValues(1, 3000000), "0");
    EXPECT_EQ(divideValues(-1, 3000000), "0");
    EXPECT_EQ(divideValues(5, 0), "0");
    // The quotient is one more than the largest 64-bit integer, so the division cannot be done in
    // that type.
    EXPECT_EQ(divideValues(INT64_MIN, -1), "9223372036854775808");
    // Exact beyond the 53 bits of a double, and whole beyond 64 bits.
    EXPECT_EQ(addValues(9007199254740993, 0), "9007199254740993");
    EXPECT_EQ(multiplyValues(10000000000, 10000000000), "100000000000000000000");
}

TEST(GbkSearchTest, TwoByteMarksMatchOnlyWhereACharacterStarts) {
    // The characters B0A3 and BDA1 hold A3 BD, the bytes of "＝", across them.
    const std::string straddling = "\xB0\xA3\xBD\xA1";
    EXPECT_FALSE(containsGbk(straddling, "＝"));
    EXPECT_EQ(replaceAllGbk(straddling, "＝", ""), straddling);
    // The plain byte search does match across the two characters and leaves B0 A1, a different
    // character. This is what the GBK versions must avoid.
    EXPECT_EQ(replaceAllBytes(straddling, "＝", ""), "\xB0\xA1");
    EXPECT_EQ(findGbk(straddling + "＝", "＝"), 4u);
    EXPECT_EQ(splitGbk("a＝b＝", "＝"), (std::vector<std::string>{"a", "b", ""}));
    EXPECT_FALSE(containsGbk("abc", ""));
}

TEST(RoutineTableTest, FileTextIsCutAtTheRoutineMarks) {
    using Pieces = std::vector<std::string>;
    // A mark ends a routine: two in a row give an empty one, but the last mark adds none after it.
    EXPECT_EQ(cutIntoRoutines("a.子程序b.子程序.子程序d.子程序"), (Pieces{"a", "b", "", "d"}));
    EXPECT_EQ(cutIntoRoutines(""), Pieces{});
    // The length is given because the literal would otherwise stop at the zero byte. Cutting stops
    // there too, so b is dropped.
    EXPECT_EQ(cutIntoRoutines(std::string("a\0.子程序b", 10)), Pieces{"a"});

    RoutineTable table;
    EXPECT_EQ(table.piece(3), "");
    // Pieces count from 1; appending past the end grows the table, here from 0 to 3.
    table.appendToPiece(3, "x");
    EXPECT_EQ(table.size(), 3);
    EXPECT_EQ(table.piece(3), "x");
}

} // namespace
} // namespace player::script
