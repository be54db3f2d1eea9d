// The system's texts: GBK bytes in std::string. Lengths and positions count
// bytes; every operation here works on bytes and is case-sensitive.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace base {

// A GBK lead byte starts a two-byte character; its trail byte may be any of
// 0x40..0xFE, "\" (0x5C) included, so byte searches for ASCII marks inside
// paths must step over whole characters.
inline bool isGbkLeadByte(unsigned char byte) { return byte >= 0x81 && byte <= 0xFE; }

// Position of the first occurrence of `what` at or after `from`, or npos.
std::size_t findText(std::string_view text, std::string_view what, std::size_t from = 0);

// Position of the last occurrence of `what`, or npos.
std::size_t findLastText(std::string_view text, std::string_view what);

// Every occurrence of `what` replaced by `with`, left to right, without
// rescanning what was put in. An empty `what` leaves the text as it is.
std::string replaceAll(std::string_view text, std::string_view what, std::string_view with);

// The pieces between the separators, empty pieces included: "a,,b" by ","
// gives a, "", b; an empty text gives one empty piece; an empty separator
// gives the whole text.
std::vector<std::string> splitText(std::string_view text, std::string_view separator);

// Text-to-integer conversion: leading blanks skipped, then an optional sign
// and the decimal digits that follow; anything else (a fraction, trailing
// letters) ends the number, and a text that does not begin with a number gives
// 0. A value beyond the 64-bit range saturates.
std::int64_t textToInteger(std::string_view text);

// The same, clamped to the 32-bit range that geometry and tables use.
int textToInt(std::string_view text);
// A 64-bit value clamped to that range.
int clampToInt(std::int64_t value);

// Decimal text of a number ("-12", "0").
std::string formatDecimal(std::int64_t value);

// Bytes of the character that starts at `at`: 2 for a lead byte followed by a
// valid trail byte, else 1.
std::size_t gbkCharLength(std::string_view text, std::size_t at);

// Searching character by character: a mark of two bytes matches only where a
// character starts, never across the trail byte of one character and the
// lead byte of the next. First occurrence of `what` starting at a character
// boundary at or after `from` (itself a boundary), or npos; an empty `what`
// is never found.
std::size_t findGbkText(std::string_view text, std::string_view what, std::size_t from = 0);

// replaceAll that matches at character boundaries only.
std::string replaceAllGbk(std::string_view text, std::string_view what, std::string_view with);

// splitText that cuts at character boundaries only.
std::vector<std::string> splitGbkText(std::string_view text, std::string_view separator);

// Position of the last single-byte character `mark` that is not the trail
// byte of a GBK character, or npos.
std::size_t findLastGbkChar(std::string_view text, char mark);

} // namespace base
