#include "player/script/gbk_search.h"

#include "base/text.h"

namespace player::script {

namespace {
bool isTrailByte(unsigned char byte) {
    return byte >= 0x40 && byte <= 0xFE && byte != 0x7F;
}
} // namespace

std::size_t gbkCharLength(std::string_view text, std::size_t at) {
    if (at + 1 < text.size() && base::isGbkLeadByte(static_cast<unsigned char>(text[at])) &&
        isTrailByte(static_cast<unsigned char>(text[at + 1])))
        return 2;
    return 1;
}

std::size_t findGbk(std::string_view text, std::string_view what, std::size_t from) {
    if (what.empty() || from > text.size())
        return std::string_view::npos;
    if (static_cast<unsigned char>(what[0]) < 0x40)
        return text.find(what, from);
    std::size_t boundary = from;
    std::size_t searchFrom = from;
    for (;;) {
        std::size_t hit = text.find(what, searchFrom);
        if (hit == std::string_view::npos)
            return hit;
        while (boundary < hit)
            boundary += gbkCharLength(text, boundary);
        if (boundary == hit)
            return hit;
        searchFrom = boundary;
    }
}

std::vector<std::string_view> splitGbkViews(std::string_view text, std::string_view separator) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    for (;;) {
        std::size_t hit = findGbk(text, separator, start);
        if (hit == std::string_view::npos)
            break;
        pieces.push_back(text.substr(start, hit - start));
        start = hit + separator.size();
    }
    pieces.push_back(text.substr(start));
    return pieces;
}

std::vector<std::string> splitGbk(std::string_view text, std::string_view separator) {
    std::vector<std::string> pieces;
    for (std::string_view piece : splitGbkViews(text, separator))
        pieces.emplace_back(piece);
    return pieces;
}

std::string replaceAllGbk(std::string_view text, std::string_view what, std::string_view with) {
    std::string result;
    result.reserve(text.size());
    std::size_t start = 0;
    for (;;) {
        std::size_t hit = findGbk(text, what, start);
        if (hit == std::string_view::npos)
            break;
        result.append(text.substr(start, hit - start));
        result.append(with);
        start = hit + what.size();
    }
    result.append(text.substr(start));
    return result;
}

std::string replaceAllBytes(std::string_view text, std::string_view what, std::string_view with) {
    return base::replaceAll(text, what, with);
}

std::string_view upToZeroByte(std::string_view bytes) {
    std::size_t zero = bytes.find('\0');
    return zero == std::string_view::npos ? bytes : bytes.substr(0, zero);
}

} // namespace player::script
