// The text rules of the engine script that need no state: a call line's name
// and arguments, the number marker and typed values. Values are texts
// throughout; quotes protect nothing.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace player::script {

// Appended by 到整数, removed by 到文本; a value holding it compares as an
// integer in the ordering conditions. Elsewhere it is ordinary text.
inline constexpr std::string_view NumberMarker = "<22%1,1,12>o(x)";

// The text before the first "(", or the whole line; not trimmed.
std::string callNameOf(std::string_view line);

// The raw text of argument k (1-based) of the call in the line, "" when the
// call has fewer arguments. The part after the first "(" loses its last byte
// (the closing ")"), is cut at every "," and pieces are joined again while
// their "(" and ")" do not balance. A line without "(" has one empty argument.
std::string callArgument(std::string_view line, int k);

// All raw arguments of the line, at least one.
std::vector<std::string> callArguments(std::string_view line);

// Cuts `text` at every `separator` and joins neighbouring pieces with
// `joiner` while the "(" and ")" of the joined text do not balance; a piece
// still open when the pieces run out ends there.
std::vector<std::string> splitBalanced(std::string_view text, std::string_view separator,
                                       std::string_view joiner);

// Every NumberMarker removed.
std::string removeNumberMarkers(std::string_view value);

// An integer when the value holds NumberMarker (the value without markers,
// converted), else the text itself.
using TypedValue = std::variant<std::int64_t, std::string>;
TypedValue toTypedValue(std::string_view value);

// What every caller of toTypedValue does with it: markers removed, then the
// text-to-integer conversion.
std::int64_t typedInteger(std::string_view value);

} // namespace player::script
