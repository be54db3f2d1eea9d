/*
 * Gives the script code its GBK searching, splitting and replacing, mostly by handing the work to
 * the text helpers in base; the split into views and the cut at a zero byte are done here.
 */
#include "player/script/gbk_search.h"

#include "base/text.h"

namespace player::script {

std::size_t gbkCharLength(std::string_view text, std::size_t at) {
    return base::gbkCharLength(text, at);
}

std::size_t findGbk(std::string_view text, std::string_view what, std::size_t from) {
    return base::findGbkText(text, what, from);
}

// The views point into the caller's text, which must outlive them.
std::vector<std::string_view> splitGbkViews(std::string_view text, std::string_view separator) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    for (;;) {
        std::size_t hit = findGbk(text, separator, start);
        if (hit == std::string_view::npos)
            break;
        pieces.push_back(text.substr(start, hit - start));
        // Going on behind the whole separator keeps start on a character boundary, as findGbk
        // requires.
        start = hit + separator.size();
    }
    // The rest counts even when empty: "a,b," cut at "," gives "a", "b" and "".
    pieces.push_back(text.substr(start));
    return pieces;
}

std::vector<std::string> splitGbk(std::string_view text, std::string_view separator) {
    return base::splitGbkText(text, separator);
}

std::string replaceAllGbk(std::string_view text, std::string_view what, std::string_view with) {
    return base::replaceAllGbk(text, what, with);
}

std::string replaceAllBytes(std::string_view text, std::string_view what, std::string_view with) {
    return base::replaceAll(text, what, with);
}

std::string_view upToZeroByte(std::string_view bytes) {
    std::size_t zero = bytes.find('\0');
    return zero == std::string_view::npos ? bytes : bytes.substr(0, zero);
}

} // namespace player::script
