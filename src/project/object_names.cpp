#include "project/object_names.h"

#include "base/encoding.h"
#include "base/text.h"

#include <algorithm>
#include <array>

namespace project {

namespace {

bool isAsciiLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool isAsciiDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool isWideDigit(char16_t c) { return c >= u'０' && c <= u'９'; }

// What a variable of both the game script and the page's JavaScript may be
// made of; GBK holds no other letters that both read as part of a name.
bool isNameCharacter(char16_t c) {
    return isAsciiLetter(c) || isAsciiDigit(c) || c == u'_' || (c >= 0x4E00 && c <= 0x9FFF) ||
           (c >= 0x3400 && c <= 0x4DBF) || (c >= 0xF900 && c <= 0xFAFF) || isWideDigit(c) ||
           (c >= u'Ａ' && c <= u'Ｚ') || (c >= u'ａ' && c <= u'ｚ') || (c >= 0x0391 && c <= 0x03C9) ||
           (c >= 0x0410 && c <= 0x044F);
}

// What kind of mark breaks the name, so the message says why.
std::string markKind(char16_t c) {
    if (c == u' ' || c == u'\t' || c == u'　' || c == u'\r' || c == u'\n')
        return "空格或换行";
    if (c == u'"' || c == u'\'' || c == u'“' || c == u'”' || c == u'‘' || c == u'’')
        return "引号";
    if (c == u',' || c == u'，' || c == u'、')
        return "逗号";
    if (c == u'(' || c == u')' || c == u'（' || c == u'）')
        return "括号";
    return "符号“" + base::utf16ToGbk(std::u16string(1, c)) + "”";
}

// Words the page's script or the page itself already uses.
constexpr std::array reservedWords = {
    "break",    "case",     "catch",    "class",      "const",    "continue", "debugger",
    "default",  "delete",   "do",       "else",       "enum",     "export",   "extends",
    "false",    "finally",  "for",      "function",   "if",       "import",   "in",
    "instanceof", "let",    "new",      "null",       "return",   "super",    "switch",
    "this",     "throw",    "true",     "try",        "typeof",   "var",      "void",
    "while",    "with",     "yield",    "await",      "static",   "implements", "interface",
    "package",  "private",  "protected", "public",    "arguments", "eval",    "undefined",
    "NaN",      "Infinity", "window",   "document",   "canvas",   "context",  "event",
    "Number",   "String",   "Math",     "Image",      "Array",    "Date",     "Audio",
    "location", "alert",    "parseInt", "setInterval", "clearInterval", "pageLoaded",
    "whichButton", "whichup", "x",      "y",          "类型",     "精灵数",   "时钟id",
    "鼠标x",    "鼠标y",    "刷新",     "时钟",       "动画",     "处理事件", "加",
    "减",       "乘",       "除",       "取随机数",   "取碰撞",   "碰撞x",    "碰撞y",
    "碰撞w",    "碰撞s",    "精灵名",   "窗口类",     "色值",     "按钮宽",   "按钮高",
    "游戏", // the game runtime the pages run their scripts with
};

// Words the translation of the event scripts replaces or recognises in a
// whole line, wherever they stand.
constexpr std::array scriptWords = {"判断", "则", "否则", "信息框", "变量", "按下精灵",
                                    "放开精灵", "按下键代码", "放开键代码", "碰撞到", "物品"};

// Whether every character of `name` is an ASCII letter, digit or "_" or a
// GB2312 hanzi (lead byte B0-F7, trail byte A1-FE, without the five empty
// places at the end of row D7), which are all unified ideographs: such a
// name is made of name characters without decoding it.
bool isPlainName(std::string_view name) {
    for (std::size_t i = 0; i < name.size();) {
        const auto byte = static_cast<unsigned char>(name[i]);
        if (byte < 0x80) {
            if (!isAsciiLetter(byte) && !isAsciiDigit(byte) && byte != '_')
                return false;
            ++i;
            continue;
        }
        if (i + 1 >= name.size())
            return false;
        const auto trail = static_cast<unsigned char>(name[i + 1]);
        if (byte < 0xB0 || byte > 0xF7 || trail < 0xA1 || trail > 0xFE ||
            (byte == 0xD7 && trail >= 0xFA))
            return false;
        i += 2;
    }
    return true;
}

} // namespace

std::string objectNameProblem(std::string_view name) {
    if (name.empty())
        return "名称不能为空";
    if (isPlainName(name)) {
        if (isAsciiDigit(static_cast<unsigned char>(name.front())))
            return "名称不能以数字开头，它在脚本和网页中都是变量名";
    } else {
        const std::u16string units = base::gbkToUtf16(name);
        if (isAsciiDigit(units.front()) || isWideDigit(units.front()))
            return "名称不能以数字开头，它在脚本和网页中都是变量名";
        for (const char16_t c : units)
            if (!isNameCharacter(c))
                return "名称不能含有" + markKind(c) +
                       "，它在脚本和网页中都是变量名；请只用汉字、字母、数字和下划线";
    }
    // Measured once, not at every comparison.
    static const auto reserved = [] {
        std::array<std::string_view, reservedWords.size()> words{};
        std::copy(reservedWords.begin(), reservedWords.end(), words.begin());
        return words;
    }();
    for (const std::string_view word : reserved)
        if (name == word)
            return "名称“" + std::string(name) + "”是网页脚本自己用的词，请换一个名称";
    static const auto keywords = [] {
        std::array<std::string_view, scriptWords.size()> words{};
        std::copy(scriptWords.begin(), scriptWords.end(), words.begin());
        return words;
    }();
    for (const std::string_view word : keywords)
        if (base::findGbkText(name, word) != std::string_view::npos)
            return "名称不能含有脚本关键字“" + std::string(word) + "”";
    return std::string();
}

} // namespace project
