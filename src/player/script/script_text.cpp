/*
 * Cuts a call line into its name and raw arguments, and turns values that hold the number marker
 * into integers. An argument request takes the text after the first "(", cuts it at commas and
 * rejoins pieces until their brackets balance. Nothing is kept between calls, so each request cuts
 * the line afresh.
 */
#include "player/script/script_text.h"

#include "base/text.h"
#include "player/script/gbk_search.h"

namespace player::script {

namespace {
// "(" and ")" are below 0x40 and never a trail byte, so counting bytes counts
// characters.
long openMinusClose(std::string_view text) {
    long balance = 0;
    for (char c : text) {
        if (c == '(')
            ++balance;
        else if (c == ')')
            --balance;
    }
    return balance;
}

std::string_view argumentPart(std::string_view line) {
    std::size_t open = line.find('(');
    if (open == std::string_view::npos)
        return {};
    // The last byte goes unseen: "f(a) " with a trailing space yields "a)". For "f(" nothing is
    // left, and remove_suffix on an empty view would be undefined.
    std::string_view rest = line.substr(open + 1);
    if (!rest.empty())
        rest.remove_suffix(1);
    return rest;
}
} // namespace

std::string callNameOf(std::string_view line) {
    std::size_t open = line.find('(');
    return std::string(open == std::string_view::npos ? line : line.substr(0, open));
}

std::vector<std::string> splitBalanced(std::string_view text, std::string_view separator,
                                       std::string_view joiner) {
    // "1,g(2,3),4" is cut into "1", "g(2", "3)" and "4"; the second piece has balance 1, takes in
    // "3)" and gives "g(2,3)". A surplus ")" also joins: "a),(b" stays one term.
    std::vector<std::string_view> pieces = splitGbkViews(text, separator);
    std::vector<std::string> joined;
    for (std::size_t i = 0; i < pieces.size();) {
        std::string term(pieces[i++]);
        long balance = openMinusClose(term);
        while (balance != 0 && i < pieces.size()) {
            term.append(joiner);
            term.append(pieces[i]);
            balance += openMinusClose(pieces[i]);
            ++i;
        }
        joined.push_back(std::move(term));
    }
    return joined;
}

std::vector<std::string> callArguments(std::string_view line) {
    return splitBalanced(argumentPart(line), ",", ",");
}

std::string callArgument(std::string_view line, int k) {
    // Stops k = 0, which would pass the size test below and then index before the first element.
    if (k < 1)
        return {};
    std::vector<std::string> arguments = callArguments(line);
    if (static_cast<std::size_t>(k) > arguments.size())
        return {};
    return std::move(arguments[static_cast<std::size_t>(k) - 1]);
}

std::string removeNumberMarkers(std::string_view value) {
    return replaceAllGbk(value, NumberMarker, "");
}

TypedValue toTypedValue(std::string_view value) {
    // "12" followed by the marker gives the integer 12; a plain "12" stays text.
    if (containsGbk(value, NumberMarker))
        return base::textToInteger(removeNumberMarkers(value));
    return std::string(value);
}

std::int64_t typedInteger(std::string_view value) {
    if (containsGbk(value, NumberMarker))
        return base::textToInteger(removeNumberMarkers(value));
    return base::textToInteger(value);
}

} // namespace player::script
