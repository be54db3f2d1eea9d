// The generated reading table: every Han character with a Mandarin reading,
// ordered by code point, and the distinct syllables they point into.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform::pinyin::table {

struct Entry {
    std::uint32_t codePoint;
    std::uint16_t syllable;
};

extern const char* const syllables[];
extern const Entry entries[];
extern const std::size_t entryCount;

} // namespace platform::pinyin::table
