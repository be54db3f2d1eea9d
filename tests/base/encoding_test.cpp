#include "base/encoding.h"

#include <gtest/gtest.h>

namespace {

TEST(Encoding, EveryGbkCharacterRoundTrips) {
    // Every two-byte code of GBK's range, and every single byte below 0x80.
    int checked = 0;
    for (int lead = 0x81; lead <= 0xFE; ++lead) {
        for (int trail = 0x40; trail <= 0xFE; ++trail) {
            if (trail == 0x7F)
                continue;
            std::string text{static_cast<char>(lead), static_cast<char>(trail)};
            std::u16string units = base::gbkToUtf16(text);
            // Unassigned codes and the user-defined areas (mapped into the
            // private use range) are no characters GBK can hold.
            if (units.size() != 1 || units[0] == u'\uFFFD' ||
                (units[0] >= 0xE000 && units[0] < 0xF900))
                continue;
            ASSERT_EQ(base::utf16ToGbk(units), text) << std::hex << lead << " " << trail;
            ASSERT_EQ(base::utf8ToGbk(base::gbkToUtf8(text)), text);
            ++checked;
        }
    }
    EXPECT_GT(checked, 21000);
    for (int c = 1; c < 0x80; ++c) {
        std::string text(1, static_cast<char>(c));
        EXPECT_EQ(base::utf8ToGbk(base::gbkToUtf8(text)), text);
    }
}

TEST(Encoding, FailuresUseReplacementAndDefaultCharacters) {
    EXPECT_EQ(base::utf8ToUtf16("a\xFF" "b"), u"a\uFFFDb");
    EXPECT_EQ(base::utf8ToUtf16("\xE4\xB8"), u"\uFFFD\uFFFD"); // cut sequence
    EXPECT_EQ(base::utf8ToUtf16("\xC0\x80"), u"\uFFFD\uFFFD"); // overlong
    EXPECT_EQ(base::utf16ToGbk(u"a\uD55Cb"), "a?b");            // Hangul: not in GBK
    EXPECT_EQ(base::utf16ToGbk(u"\U0001F600"), "?");            // one character, one "?"
    EXPECT_EQ(base::gbkToUtf16("\x81"), u"\uFFFD");             // a lone lead byte
    EXPECT_EQ(base::gbkToUtf8("精灵"), "\xE7\xB2\xBE\xE7\x81\xB5");
}

} // namespace
