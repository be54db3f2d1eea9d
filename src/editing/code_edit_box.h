// The code edit box: the styled code editor control of the code IDE with
// syntax colouring. The control holds UTF-8; the box speaks the system's GBK
// texts and converts at the control. Colouring is incremental: a line is
// cut into tokens, classified and rewritten token by token with its styles
// only when its length differs from the length stored as its line state the
// last time it was coloured. Rewriting also normalises the full-width
// quotes, comma, semicolon and parentheses of the line to their ASCII forms.
//
// One box lives in the code IDE for the whole run; the IDE binds it to its
// control each time it creates its window. UI thread only.
#pragma once

#include "platform/regex/regex_object.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::ui {
class CodeStyleEdit;
class Window;
} // namespace platform::ui

namespace editing {

// A word of the completion list: its UTF-8 bytes and its pinyin-initials key.
struct WordEntry {
    std::string word;
    std::string initialsKey;
    int reserved1 = 0;
    int reserved2 = 0;
};

struct StyledToken {
    std::string text; // GBK
    int style = 6;
};

// Style numbers the tokens get.
enum TokenStyle {
    stringStyle = 3,
    commentStyle = 4,
    callStyle = 5,
    plainStyle = 6,
    delimiterStyle = 7,
    numberStyle = 8,
};

// The look of the editor; what is not given takes the default (extra size
// 4, font 宋体 9, black text on 0xECECEC, comments 0x008000, strings
// 0x000080, delimiters 0x0000FF; colours are 0x00BBGGRR).
struct CodeEditLook {
    std::optional<int> extraSize;
    std::optional<std::string> font; // GBK
    std::optional<int> size;
    std::optional<int> textColour;
    std::optional<int> background;
    std::optional<int> commentColour;
    std::optional<int> stringColour;
    std::optional<int> operatorColour;
};

// The initial consonant of one GBK character's first pinyin reading ("zh"
// for 中), or "" when it has none (not a Chinese character, or a syllable
// without one).
using PinyinInitial = std::function<std::string(std::string_view character)>;

class CodeEditBox {
  public:
    platform::ui::Window* windowId = nullptr;
    platform::ui::CodeStyleEdit* controlId = nullptr;
    std::vector<WordEntry> words;
    platform::regex::RegexObject delimiterRegex;
    std::string delimiterPattern;
    platform::regex::RegexObject blankRegex;
    std::string blankPattern;
    platform::regex::RegexObject commentRegex;
    std::string commentPattern;
    platform::regex::RegexObject quoteRegex;
    std::string quotePattern;
    platform::regex::RegexObject stringRegex;
    platform::regex::RegexObject numberRegex;
    platform::regex::RegexObject keyCheckRegex;
    int initialised = 0;
    int busy = 0;
    std::string spareText;

    // Frees the words, the regular expressions and the texts.
    void destroy();
    // Deep copy; its regular expressions share their compiled forms.
    CodeEditBox copy() const { return *this; }
    // Binds the control, defines its styles and margin and creates the
    // regular expressions. May run again for a new control.
    void init(platform::ui::CodeStyleEdit& control, const CodeEditLook& look = {});
    // The pinyin-initials key of a text: per character its initial (an
    // initial of two letters or more between "<" and ">"), or the character
    // itself when it has none; "" unless the key is letters and angle
    // brackets only.
    std::string makeInitialsKey(std::string_view text, const PinyinInitial& initialOf) const;
    // Appends the word when its key is not empty.
    bool addWord(std::string_view text, const PinyinInitial& initialOf);
    int noOperation(int, int) const { return 1; }
    // Replaces the bytes start..end of the control's UTF-8 text by the text.
    void replaceRange(std::string_view text, int start, int end);
    // Inserts the text at the byte position (insert != 0) or appends it; an
    // empty text does nothing, and one final CR LF is dropped.
    void setText(std::string_view text, int position = 0, int insert = 0);
    // Re-colours the line (0-based) when its length changed since it was
    // last coloured.
    void colourLine(int line);
    std::vector<StyledToken> classifyTokens(const std::vector<std::string>& tokens) const;
    // Normalises the text in place and cuts it into tokens.
    std::vector<std::string> tokenizeLine(std::string& text) const;
    bool isNumber(std::string_view token) const;
    bool isBlank(std::string_view token) const;
    bool isDelimiter(std::string_view token) const;
    // Whether the first delimiter token after tokens[index] is "(".
    bool isCall(std::size_t index, const std::vector<std::string>& tokens) const;
    bool isComment(std::string_view text) const;
    bool isString(std::string_view token) const;
    // Where the UTF-8 form of the text occurs in the bytes: start and end
    // (start + its length); both -1 when it does not.
    void findUtf8(std::string_view bytes, std::string_view text, int& start, int& end) const;
    // The control's whole text in GBK, with the control's own line ends.
    std::string getText() const;
    void recolourAll();
    void tokenizeBeforeCaret();
    void recolourCaretLine();

    // Lets go of the control (its window is going), so no later call can
    // reach it. Not part of the table of operations.
    void unbind();
};

// The characters of a GBK text, each as its bytes: a lead byte takes the
// byte after it, anything else stands alone.
std::vector<std::string> gbkCharacters(std::string_view text);

} // namespace editing
