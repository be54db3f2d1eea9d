/*
 * Checks the byte-level text helpers: number parsing, replacing, splitting and searching. The
 * first test comes before the rest in meaning, since the expected values elsewhere assume that
 * Chinese literals are compiled as GBK. Most helpers compare plain bytes, and only findLastGbkChar
 * pays heed to two-byte characters.
 */
#include "base/text.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(GbkLiterals, AreCompiledAsGbkBytes) {
    const std::string literal = "创建精灵";
    // Four characters at two bytes each make eight; compiled as UTF-8 the literal would have
    // twelve.
    EXPECT_EQ(literal, std::string("\xB4\xB4\xBD\xA8\xBE\xAB\xC1\xE9"));
}

TEST(TextToInteger, ReadsLeadingSignAndDigits) {
    struct Case {
        const char* text;
        std::int64_t value;
    } cases[] = {
        {"12", 12},      {"-5", -5},   {"3.7", 3},     {"12ab", 12}, {"abc", 0},
        {"", 0},         {"  42", 42}, {"\t-7x", -7},  {"+9", 9},    {"-", 0},
        {"- 5", 0},      {"0012", 12}, {"１２", 0},    {"a12", 0},   {"-0", 0},
        {"99999999999999999999", std::numeric_limits<std::int64_t>::max()},
        {"-99999999999999999999", std::numeric_limits<std::int64_t>::min()},
    };
    // Parsing skips leading blanks, takes one sign and stops at the first byte that is no digit.
    // So \"- 5\" is 0, as is \"１２\" in full-width digits, and values beyond 64 bits stop at the
    // limit.
    for (const Case& c : cases)
        EXPECT_EQ(base::textToInteger(c.text), c.value) << "text: " << c.text;
    // Five thousand million fits 64 bits but not an int, so it is held at the int limit instead of
    // wrapping round.
    EXPECT_EQ(base::textToInt("5000000000"), std::numeric_limits<int>::max());
    EXPECT_EQ(base::textToInt("-5000000000"), std::numeric_limits<int>::min());
}

TEST(Text, ReplaceSplitAndFindWorkOnBytes) {
    EXPECT_EQ(base::replaceAll("aXbXXc", "X", "YY"), "aYYbYYYYc");
    EXPECT_EQ(base::replaceAll("aaa", "aa", "a"), "aa"); // no rescan of what was put in
    EXPECT_EQ(base::replaceAll("Abc", "a", "z"), "Abc"); // case-sensitive
    EXPECT_EQ(base::replaceAll("abc", "", "z"), "abc");

    using Pieces = std::vector<std::string>;
    EXPECT_EQ(base::splitText("a,,b", ","), (Pieces{"a", "", "b"}));
    EXPECT_EQ(base::splitText("", ","), (Pieces{""}));
    // A separator at the very end leaves an empty last piece: two separators, three pieces.
    EXPECT_EQ(base::splitText("x.子程序y.子程序", ".子程序"), (Pieces{"x", "y", ""}));
    EXPECT_EQ(base::splitText("abc", ""), (Pieces{"abc"}));

    EXPECT_EQ(base::findText("abcabc", "c", 3), 5u);
    EXPECT_EQ(base::findText("abc", "c", 10), std::string::npos);
    EXPECT_EQ(base::formatDecimal(-120), "-120");
    EXPECT_EQ(base::formatDecimal(0), "0");
}

TEST(Text, FindLastGbkCharSkipsTrailBytes) {
    // 琝 is 0xAC 0x5C in GBK: its trail byte is "\" but it is no separator.
    const std::string path = "a\\\xAC\x5C";
    // The bytes are \"a\", \"\\\", 0xAC, 0x5C. A plain search from the end would stop at 3, inside
    // 琝; the real separator is at 1.
    EXPECT_EQ(base::findLastGbkChar(path, '\\'), 1u);
    EXPECT_EQ(base::findLastGbkChar("abc", '\\'), std::string::npos);
}

} // namespace
