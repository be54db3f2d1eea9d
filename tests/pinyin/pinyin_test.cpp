/*
 * Checks that the pinyin lookup reads only the first character of a text and gives empty strings
 * when that is not a Chinese character.
 */
#include "platform/pinyin/pinyin.h"

#include <gtest/gtest.h>

namespace {

using platform::pinyin::initialOf;
using platform::pinyin::pinyinOf;

TEST(Pinyin, FirstReadingAndInitialOfTheFirstCharacter) {
    struct Case {
        const char* text;
        const char* pinyin;
        const char* initial;
    };
    // 爱 has a reading but no initial, so an empty initial alone does not mean an unknown
    // character.
    const Case cases[] = {
        {"中文", "zhong", "zh"}, {"创建", "chuang", "ch"}, {"水", "shui", "sh"},
        {"精灵", "jing", "j"},   {"爱", "ai", ""},         {"绿", "lv", "l"},
        {"余弦", "yu", "y"},     {"a中", "", ""},          {"，", "", ""},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(pinyinOf(c.text), c.pinyin);
        EXPECT_EQ(initialOf(c.text), c.initial);
    }
}

TEST(Pinyin, ALoneLeadByteIsNoCharacter) {
    EXPECT_EQ(pinyinOf("\xB4"), "");
}

} // namespace
