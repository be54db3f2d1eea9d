/*
 * Takes the first GBK character of a text, converts it to a single UTF-16 unit and finds that in
 * the generated table by binary search. The initial is then cut from the syllable found. Each step
 * that fails gives "".
 */
#include "platform/pinyin/pinyin.h"

#include "base/encoding.h"
#include "base/text.h"
#include "platform/pinyin/pinyin_table.h"

#include <algorithm>

namespace platform::pinyin {

namespace {

std::string_view firstCharacter(std::string_view text) {
    if (text.empty())
        return {};
    // A lead byte that ends the text comes back alone, and pinyinOf turns it away by its size.
    const bool pair = base::isGbkLeadByte(static_cast<unsigned char>(text[0])) && text.size() > 1;
    return text.substr(0, pair ? 2 : 1);
}

} // namespace

std::string pinyinOf(std::string_view gbkText) {
    std::string_view character = firstCharacter(gbkText);
    // A byte below 0x80 is never a Han character; skip the conversion.
    if (character.size() < 2)
        return {};
    std::u16string units = base::gbkToUtf16(character);
    if (units.size() != 1)
        return {};
    const std::uint32_t codePoint = units[0];
    const table::Entry* begin = table::entries;
    const table::Entry* end = table::entries + table::entryCount;
    // The search relies on entries ascending by code point, the order of the generator's std::map.
    const table::Entry* found = std::lower_bound(
        begin, end, codePoint,
        [](const table::Entry& entry, std::uint32_t value) { return entry.codePoint < value; });
    if (found == end || found->codePoint != codePoint)
        return {};
    return table::syllables[found->syllable];
}

std::string initialOf(std::string_view gbkText) {
    std::string syllable = pinyinOf(gbkText);
    if (syllable.empty())
        return {};
    // Tested before the single letter, or "zhong" would give "z".
    if (syllable.size() >= 2 && syllable[1] == 'h' &&
        (syllable[0] == 'z' || syllable[0] == 'c' || syllable[0] == 's'))
        return syllable.substr(0, 2);
    // "y" and "w" count as initials here: "yi" gives "y", "an" gives "".
    static constexpr std::string_view vowels = "aeiouv";
    if (vowels.find(syllable[0]) != std::string_view::npos)
        return {};
    return syllable.substr(0, 1);
}

} // namespace platform::pinyin
