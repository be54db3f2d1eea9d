// Pinyin of Chinese characters, from a table made at build time from the
// Unicode Han database's Mandarin readings (the first reading of each
// character). Syllables are plain lower-case ASCII without tone marks; ü is
// written v. Safe to call from any thread.
#pragma once

#include <string>
#include <string_view>

namespace platform::pinyin {

// The first pinyin reading of the first character of a GBK text ("zhong"
// for 中), or "" when that character is not a Chinese character.
std::string pinyinOf(std::string_view gbkText);

// The initial consonant of that reading ("zh" for 中, "c" for 创), or ""
// when the character has no reading or its syllable starts with a vowel.
std::string initialOf(std::string_view gbkText);

} // namespace platform::pinyin
