/*
 * Searches, replaces, splits and converts texts held as GBK bytes. Replacement and splitting are
 * written once, as templates that take a search function: findBytes gives the plain versions,
 * findGbkText those that match only where a character starts. findGbkText pairs a raw byte search
 * with a walk over whole characters. Numbers are read in 64 bits first and clamped to int
 * afterwards. No function keeps state between calls.
 */
#include "base/text.h"

#include <charconv>
#include <limits>

namespace base {

std::size_t findText(std::string_view text, std::string_view what, std::size_t from) {
    if (from > text.size())
        return std::string::npos;
    return text.find(what, from);
}

std::size_t findLastText(std::string_view text, std::string_view what) { return text.rfind(what); }

namespace {

// Replacement and splitting over a search that finds `what` at or after a
// position: plain bytes or whole GBK characters.
template <class Find>
std::string replaceFound(std::string_view text, std::string_view what, std::string_view with,
                         Find find) {
    // findBytes would find an empty `what` at `start` each time without moving on, and the loop
    // would never end.
    if (what.empty())
        return std::string(text);
    std::string result;
    result.reserve(text.size());
    std::size_t start = 0;
    for (;;) {
        const std::size_t hit = find(text, what, start);
        if (hit == std::string_view::npos)
            break;
        result.append(text.substr(start, hit - start));
        result.append(with);
        // The search resumes behind the match in the source, so matches never overlap: "aaa" with
        // "aa" replaced by "b" gives "ba". For findGbkText this position must be a character
        // boundary, which holds when `what` consists of whole characters.
        start = hit + what.size();
    }
    result.append(text.substr(start));
    return result;
}

template <class Find>
std::vector<std::string> splitFound(std::string_view text, std::string_view separator, Find find) {
    std::vector<std::string> pieces;
    if (separator.empty()) {
        pieces.emplace_back(text);
        return pieces;
    }
    std::size_t start = 0;
    for (;;) {
        const std::size_t hit = find(text, separator, start);
        if (hit == std::string_view::npos)
            break;
        pieces.emplace_back(text.substr(start, hit - start));
        start = hit + separator.size();
    }
    // The rest is added even when empty: for "a," split by "," `start` is 2, the size of the text,
    // and substr gives the closing "" piece.
    pieces.emplace_back(text.substr(start));
    return pieces;
}

std::size_t findBytes(std::string_view text, std::string_view what, std::size_t from) {
    return text.find(what, from);
}

} // namespace

std::string replaceAll(std::string_view text, std::string_view what, std::string_view with) {
    return replaceFound(text, what, with, findBytes);
}

std::vector<std::string> splitText(std::string_view text, std::string_view separator) {
    return splitFound(text, separator, findBytes);
}

std::int64_t textToInteger(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r' ||
                               text[i] == '\n' || text[i] == '\v' || text[i] == '\f'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // Accumulate as a negative number so that the minimum has room.
    constexpr std::int64_t lowest = std::numeric_limits<std::int64_t>::min();
    std::int64_t value = 0;
    bool saturated = false;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        int digit = text[i] - '0';
        if (saturated)
            continue;
        // Tested before multiplying, since signed overflow is undefined. The division rounds
        // towards zero: for digit 8 the bound is -922337203685477580, so that value still takes an
        // 8 and lands exactly on the minimum; for digit 9 the bound is one higher and the same
        // value saturates.
        if (value < (lowest + digit) / 10) {
            saturated = true;
            value = lowest;
            continue;
        }
        value = value * 10 - digit;
    }
    if (negative)
        return value;
    // The minimum has no positive counterpart, so negating it would overflow;
    // "9223372036854775808" gives 9223372036854775807.
    if (value == lowest)
        return std::numeric_limits<std::int64_t>::max();
    return -value;
}

int textToInt(std::string_view text) { return clampToInt(textToInteger(text)); }

int clampToInt(std::int64_t value) {
    if (value > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

std::string formatDecimal(std::int64_t value) {
    // The longest result, the 64-bit minimum, takes 20 characters, so to_chars has room for every
    // value. It writes no terminator, hence the end pointer below.
    char buffer[24];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::size_t findLastGbkChar(std::string_view text, char mark) {
    std::size_t found = std::string::npos;
    for (std::size_t i = 0; i < text.size();) {
        // A plain char may be signed, which would put bytes from 0x80 up below zero and outside
        // the lead byte range.
        auto byte = static_cast<unsigned char>(text[i]);
        if (isGbkLeadByte(byte) && i + 1 < text.size()) {
            i += 2;
            continue;
        }
        if (text[i] == mark)
            found = i;
        ++i;
    }
    return found;
}

namespace {
bool isGbkTrailByte(unsigned char byte) { return byte >= 0x40 && byte <= 0xFE && byte != 0x7F; }
} // namespace

std::size_t gbkCharLength(std::string_view text, std::size_t at) {
    if (at + 1 < text.size() && isGbkLeadByte(static_cast<unsigned char>(text[at])) &&
        isGbkTrailByte(static_cast<unsigned char>(text[at + 1])))
        return 2;
    return 1;
}

namespace {
// text.find(what, from) for a non-empty `what`; short texts (what scripts
// search most) are searched here, without a library call per candidate.
std::size_t findInShortText(std::string_view text, std::string_view what, std::size_t from) {
    constexpr std::size_t shortText = 64;
    // The first test comes before the subtraction, which would wrap round for a `from` behind the
    // end.
    if (from > text.size() || text.size() - from > shortText)
        return text.find(what, from);
    if (what.size() > text.size() - from)
        return std::string_view::npos;
    const char first = what[0];
    const std::size_t last = text.size() - what.size();
    for (std::size_t at = from; at <= last; ++at) {
        if (text[at] != first)
            continue;
        std::size_t k = 1;
        while (k < what.size() && text[at + k] == what[k])
            ++k;
        if (k == what.size())
            return at;
    }
    return std::string_view::npos;
}
} // namespace

std::size_t findGbkText(std::string_view text, std::string_view what, std::size_t from) {
    if (what.empty() || from > text.size())
        return std::string_view::npos;
    // A mark that begins below 0x40 can never start on a trail byte.
    if (static_cast<unsigned char>(what[0]) < 0x40)
        return findInShortText(text, what, from);
    std::size_t boundary = from;
    std::size_t searchFrom = from;
    for (;;) {
        const std::size_t hit = findInShortText(text, what, searchFrom);
        if (hit == std::string_view::npos)
            return hit;
        // `boundary` stays on character starts and never moves back, so the text is walked once.
        // Passing `hit` means that the match began on a trail byte: in C4 E3 BA C3 the mark E3 BA
        // is hit at 1, the walk goes from 0 to 2, and the search resumes at 2.
        while (boundary < hit)
            boundary += gbkCharLength(text, boundary);
        if (boundary == hit)
            return hit;
        searchFrom = boundary;
    }
}

std::string replaceAllGbk(std::string_view text, std::string_view what, std::string_view with) {
    return replaceFound(text, what, with, findGbkText);
}

std::vector<std::string> splitGbkText(std::string_view text, std::string_view separator) {
    return splitFound(text, separator, findGbkText);
}

} // namespace base
