#include "editing/help_text.h"

#include "base/files.h"
#include "base/text.h"

#include <algorithm>

namespace editing {

namespace {

constexpr std::string_view fieldSeparator = "    ";

std::vector<std::string> piecesAfterFirst(std::string_view text, std::string_view mark) {
    std::vector<std::string> pieces = base::splitGbkText(text, mark);
    pieces.erase(pieces.begin());
    return pieces;
}

} // namespace

std::string helpTextPath() {
    return base::joinPath(base::runDirectory(), "帮助文档.txt");
}

std::string readHelpText() {
    return base::readWholeFile(helpTextPath()).value_or(std::string());
}

std::vector<std::string> functionEntries(std::string_view helpText) {
    return piecesAfterFirst(helpText, "函数：");
}

std::vector<std::string> eventEntries(std::string_view helpText) {
    std::vector<std::string> entries = piecesAfterFirst(helpText, "事件：");
    if (!entries.empty())
        entries.pop_back();
    return entries;
}

std::string entryName(std::string_view entry) {
    return base::replaceAllGbk(base::splitGbkText(entry, fieldSeparator).front(), "\r\n", "");
}

std::string eventName(std::string_view entry) {
    return std::string(entry.substr(0, base::findGbkText(entry, "（")));
}

bool eventCarriesNumber(std::string_view entry) {
    const std::size_t open = base::findGbkText(entry, "（");
    if (open == std::string_view::npos)
        return true;
    const std::size_t start = open + std::string_view("（").size();
    return base::findGbkText(entry, "）", start) != start;
}

std::string eventBranch(std::string_view eventText) {
    return "\r\n判断(取参数()＝“" + std::string(eventText) + "”)\r\n则\r\n否则\r\n结束判断";
}

std::string exampleEventText(std::string_view entry) {
    return eventName(entry) + (eventCarriesNumber(entry) ? "1" : "");
}

std::string callTemplate(std::string_view entry) {
    int pieces = static_cast<int>(base::splitGbkText(entry, fieldSeparator).size());
    int commas = pieces - (base::findGbkText(entry, "返回值类型") == std::string::npos ? 2 : 3);
    return entryName(entry) + "(" + std::string(std::max(commas, 0), ',') + ")";
}

} // namespace editing
