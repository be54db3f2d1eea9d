/*
 * Pins the path helpers and the conversions between GBK text and UTF-8 or UTF-16 to exact results,
 * edge cases included.
 */
#include "project/path_text.h"

#include <gtest/gtest.h>

namespace {

using namespace project;

TEST(PathHelpers, TakePathsApart) {
    struct Case {
        const char* path;
        const char* fileName;
        const char* baseName;
        const char* last;
    } cases[] = {
        {"", "VORI", "", ""},
        {"创建动画", "创建动画", "创建动画", "创建动画"},
        {"D:\\游戏\\a.b.png", "a.b.png", "a", "a.b.png"},
        {"/home/作者/数据.date", "数据.date", "数据", "数据.date"},
        {"a/b\\c.txt", "c.txt", "c", "c.txt"},
        {"a\\b/c", "c", "c", "c"},
        {"dir\\", "", "", ""},
        {".hidden", ".hidden", "", ".hidden"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fileNameOfPath(c.path), c.fileName) << c.path;
        EXPECT_EQ(baseNameOfPath(c.path), c.baseName) << c.path;
        EXPECT_EQ(lastPathComponent(c.path), c.last) << c.path;
    }
}

// Conversion to UTF appends a zero unit, one byte or two. The explicit lengths keep those zeros in
// the expected strings, which a plain literal would lose.
TEST(TextConversions, FollowTheirByteRules) {
    EXPECT_EQ(textToUtf8(""), std::string(1, '\0'));
    EXPECT_EQ(textToUtf8("abc"), std::string("abc\0", 4));
    EXPECT_EQ(textToUtf16("a"), std::string("a\0\0\0", 4));
    EXPECT_EQ(textToUtf16(""), std::string("\0\0", 2));
    EXPECT_EQ(textToUtf8("精灵"), std::string("\xE7\xB2\xBE\xE7\x81\xB5\0", 7));

    EXPECT_EQ(utf8ToText(std::string("ab\0cd", 5)), "ab");
    EXPECT_EQ(utf16ToText(std::string("a\0b\0\0\0c\0", 8)), "ab");
    EXPECT_EQ(utf16ToText(std::string("a\0b", 3)), "a"); // an odd last byte is no unit
    EXPECT_EQ(utf8ToText("\xFF"), "?");                  // U+FFFD is not in GBK
    EXPECT_EQ(utf8ToText("\xED\x95\x9C"), "?");          // Hangul: not in GBK

    // The appended zero ends the reading back, so the round trip returns the text without it.
    for (const char* text : {"", "abc", "创建精灵", "按下精灵12", "“你好”＋\\a.txt"})
        EXPECT_EQ(utf8ToText(textToUtf8(text)), text);
    EXPECT_EQ(utf16ToText(textToUtf16("游戏")), "游戏");
}

} // namespace
