// Searching the system's texts character by character: a mark of two bytes
// matches only where a character starts, never across the trail byte of one
// character and the lead byte of the next. Marks that begin with a byte below
// 0x40 ("(", ",", "+", "<") can never be a trail byte and take the plain path.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace player::script {

// Bytes of the character that starts at `at`: 2 for a lead byte followed by a
// valid trail byte, else 1.
std::size_t gbkCharLength(std::string_view text, std::size_t at);

// First occurrence of `what` starting at a character boundary at or after
// `from` (itself a boundary), or npos. An empty `what` is never found.
std::size_t findGbk(std::string_view text, std::string_view what, std::size_t from = 0);
inline bool containsGbk(std::string_view text, std::string_view what) {
    return findGbk(text, what) != std::string_view::npos;
}

// Pieces between the occurrences; an empty text gives one empty piece.
std::vector<std::string> splitGbk(std::string_view text, std::string_view separator);
std::vector<std::string_view> splitGbkViews(std::string_view text, std::string_view separator);

// Every occurrence replaced, left to right, without rescanning what was put in.
std::string replaceAllGbk(std::string_view text, std::string_view what, std::string_view with);

// The same on plain bytes: a match may straddle two characters.
std::string replaceAllBytes(std::string_view text, std::string_view what, std::string_view with);

// A file or a socket's bytes taken as text: a zero byte ends it.
std::string_view upToZeroByte(std::string_view bytes);

} // namespace player::script
