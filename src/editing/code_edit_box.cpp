#include "editing/code_edit_box.h"

#include "base/encoding.h"
#include "base/text.h"
#include "platform/ui/code_edit.h"

namespace editing {

namespace ui = platform::ui;

std::vector<std::string> gbkCharacters(std::string_view text) {
    std::vector<std::string> characters;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = base::gbkCharLength(text, i);
        characters.emplace_back(text.substr(i, length));
        i += length;
    }
    return characters;
}

namespace {

// The full-width marks typed with a Chinese input method, as the script
// language reads them.
std::string_view asciiFormOf(std::string_view character) {
    if (character == "“" || character == "”")
        return "\"";
    if (character == "，")
        return ",";
    if (character == "；")
        return ";";
    if (character == "（")
        return "(";
    if (character == "）")
        return ")";
    return character;
}

// Whether UTF-8 text comes back unchanged from the code page.
bool holdsInCodePage(const std::string& utf8) {
    return base::gbkToUtf8(base::utf8ToGbk(utf8)) == utf8;
}

std::string_view withoutLineEnd(std::string_view line) {
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.remove_suffix(1);
    return line;
}

} // namespace

// Releases the words, the regexes and the pattern texts but leaves the control bound, which is
// unbind's part. The token tests need init again after this.
void CodeEditBox::destroy() {
    words.clear();
    for (platform::regex::RegexObject* r :
         {&delimiterRegex, &blankRegex, &commentRegex, &quoteRegex, &stringRegex, &numberRegex,
          &keyCheckRegex})
        r->destroy();
    delimiterPattern.clear();
    blankPattern.clear();
    commentPattern.clear();
    quotePattern.clear();
    spareText.clear();
}

void CodeEditBox::init(ui::CodeStyleEdit& control, const CodeEditLook& look) {
    windowId = &control.window();
    controlId = &control;

    const std::string font = look.font.value_or("宋体");
    const int size = look.size.value_or(9);
    auto define = [&](int style, int fontSize, ui::Colour foreground,
                      ui::Colour background = ui::kDefaultColour) {
        control.defineStyle(style, {font, fontSize, foreground, background, false});
    };
    // Styles 1 and 2 are the editor's own (no token gets them); style 2
    // carries the background.
    define(1, size + look.extraSize.value_or(4), ui::kDefaultColour);
    define(2, size, look.textColour.value_or(0x000000), look.background.value_or(0xECECEC));
    define(commentStyle, size, look.commentColour.value_or(0x008000));
    define(stringStyle, size, look.stringColour.value_or(0x000080));
    define(delimiterStyle, size, look.operatorColour.value_or(0x0000FF));
    define(callStyle, size, 0xFF0000);
    define(plainStyle, size, 0x000000);
    define(numberStyle, size, 0xFF0090);
    // Line numbers beside the lines.
    control.setMargin(1, 1, 24);

    delimiterPattern = "[\\s\\=\\+\\-\\*\\/\\,\\)\\(\\<\\>\\[\\]\\≠\\－\\＝\\!]";
    blankPattern = "\\s*";
    commentPattern = "[\\s]*[\\*\\/]+/.*";
    quotePattern = "[\\\"]+";
    delimiterRegex.create(delimiterPattern);
    blankRegex.create(blankPattern);
    commentRegex.create(commentPattern);
    quoteRegex.create(quotePattern);
    stringRegex.create("\"(.*)\"");
    numberRegex.create("^\\d*(\\.?)\\d$");
    keyCheckRegex.create("^[a-z\\<\\>]*$");
    initialised = 1;
}

std::string CodeEditBox::makeInitialsKey(std::string_view text,
                                         const PinyinInitial& initialOf) const {
    std::string key;
    for (const std::string& character : gbkCharacters(text)) {
        std::string initial = initialOf ? initialOf(character) : std::string();
        // A one-letter initial is added as it is, a longer one in angle brackets so that it reads
        // as one unit: zh followed by g gives a bracketed zh and then a bare g. A character
        // without an initial stands for itself.
        if (initial.empty())
            key += character;
        else if (initial.size() >= 2)
            key += "<" + initial + ">";
        else
            key += initial;
    }
    // Only lowercase letters and angle brackets may remain, so a digit or capital that came
    // through unchanged empties the whole key, and addWord then refuses the word.
    return keyCheckRegex.test(key) ? key : std::string();
}

bool CodeEditBox::addWord(std::string_view text, const PinyinInitial& initialOf) {
    std::string key = makeInitialsKey(text, initialOf);
    if (key.empty())
        return false;
    words.push_back({base::gbkToUtf8(text), std::move(key), 0, 0});
    return true;
}

void CodeEditBox::replaceRange(std::string_view text, int start, int end) {
    if (controlId == nullptr)
        return;
    controlId->select(start, end);
    controlId->replaceSelection(base::gbkToUtf8(text));
}

void CodeEditBox::setText(std::string_view text, int position, int insert) {
    if (text.empty() || controlId == nullptr)
        return;
    std::string utf8 = base::gbkToUtf8(text);
    // One closing line break is cut off, not more. The position counts only when insert is not 0;
    // otherwise the text goes to the end.
    if (utf8.size() >= 2 && utf8.compare(utf8.size() - 2, 2, "\r\n") == 0)
        utf8.resize(utf8.size() - 2);
    if (insert != 0)
        controlId->insertText(position, utf8);
    else
        controlId->appendText(utf8);
}

void CodeEditBox::colourLine(int line) {
    // Rewriting the line raises content changed, whose handler lands here
    // again: those nested calls must do nothing.
    if (busy == 1 || controlId == nullptr)
        return;
    busy = 1;
    struct Release {
        int& flag;
        ~Release() { flag = 0; }
    } release{busy};

    ui::CodeStyleEdit& c = *controlId;
    if (line < 0 || line >= c.lineCount() || c.lineState(line) == c.lineLength(line))
        return;
    // The line end stays out of the tokens, whatever its form, so that
    // rewriting never adds a line break.
    const std::string before(withoutLineEnd(c.lineText(line)));
    std::string text = base::utf8ToGbk(before);
    const int start = c.lineStart(line);
    const int end = c.lineEnd(line);
    std::vector<StyledToken> styled = classifyTokens(tokenizeLine(text));
    if (!styled.empty()) {
        // Tokens are whole characters, so each one's UTF-8 form is its part
        // of the line.
        std::string lineText;
        std::vector<int> lengths;
        for (const StyledToken& token : styled) {
            std::string utf8 = base::gbkToUtf8(token.text);
            lengths.push_back(static_cast<int>(utf8.size()));
            lineText += utf8;
        }
        // A character the code page cannot hold came back as "?": that line
        // keeps its own text (a save refuses it), and its styles follow its
        // characters, one for one with the tokens'.
        if (!holdsInCodePage(before)) {
            lengths.clear();
            std::size_t at = 0;
            for (const StyledToken& token : styled) {
                const std::size_t from = at;
                for (std::size_t n = gbkCharacters(token.text).size(); n > 0 && at < before.size();
                     --n) {
                    ++at;
                    while (at < before.size() &&
                           (static_cast<unsigned char>(before[at]) & 0xC0) == 0x80)
                        ++at;
                }
                lengths.push_back(static_cast<int>(at - from));
            }
            lineText = before;
        }
        // Only a line that normalising changed is rewritten, as one edit;
        // the caret stays on its character (normalising can shorten the
        // line in bytes, never in characters).
        if (lineText != before) {
            const int caret = c.caret();
            int caretAfter = caret;
            if (caret > end) {
                caretAfter = caret + static_cast<int>(lineText.size()) - (end - start);
            } else if (caret > start) {
                const auto characters = [](std::string_view bytes) {
                    int n = 0;
                    for (unsigned char b : bytes)
                        n += (b & 0xC0) != 0x80;
                    return n;
                };
                const int wanted = characters(std::string_view(before).substr(
                    0, static_cast<std::size_t>(caret - start)));
                std::size_t at = 0;
                for (int seen = 0; at < lineText.size(); ++at) {
                    if ((static_cast<unsigned char>(lineText[at]) & 0xC0) == 0x80)
                        continue;
                    if (seen == wanted)
                        break;
                    ++seen;
                }
                caretAfter = start + static_cast<int>(at);
            }
            c.select(start, end);
            c.replaceSelection(lineText);
            c.setCaret(caretAfter);
        }
        c.startStyling(start);
        for (std::size_t k = 0; k < styled.size(); ++k)
            c.setStyling(lengths[k], styled[k].style);
    }
    c.setLineState(line, c.lineLength(line));
}

std::vector<StyledToken> CodeEditBox::classifyTokens(const std::vector<std::string>& tokens) const {
    std::vector<StyledToken> styled;
    styled.reserve(tokens.size());
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const std::string& token = tokens[i];
        int style = plainStyle;
        // The first test that fits wins. Strings come before delimiters, so a quoted text holding
        // a comma keeps its string colour, and calls come before numbers.
        if (isComment(token))
            style = commentStyle;
        else if (isString(token))
            style = stringStyle;
        else if (isDelimiter(token))
            style = delimiterStyle;
        else if (isCall(i, tokens))
            style = callStyle;
        else if (isNumber(token))
            style = numberStyle;
        styled.push_back({token, style});
    }
    return styled;
}

std::vector<std::string> CodeEditBox::tokenizeLine(std::string& text) const {
    // Character by character, so that no mark is ever found across the
    // boundary of two GBK characters.
    std::vector<std::string> characters = gbkCharacters(text);
    std::vector<std::string> normal;
    normal.reserve(characters.size());
    text.clear();
    for (std::size_t i = 0; i < characters.size(); ++i) {
        if (characters[i] == "\r" && i + 1 < characters.size() && characters[i + 1] == "\n") {
            ++i;
            continue;
        }
        normal.emplace_back(asciiFormOf(characters[i]));
        text += normal.back();
    }
    if (isComment(text))
        return {text};

    std::vector<std::string> tokens;
    std::string pending;
    bool inString = false;
    for (const std::string& character : normal) {
        // Both quotes stay in the token, and delimiters between them do not split it: say("a,b")
        // gives say, the opening bracket, "a,b" and the closing bracket. An unclosed quote takes
        // in the rest of the line.
        if (character == "\"")
            inString = !inString;
        if (!inString && isDelimiter(character)) {
            if (!pending.empty())
                tokens.push_back(std::move(pending));
            // A moved-from string has unspecified content, so it is emptied before it collects the
            // next token.
            pending.clear();
            tokens.push_back(character);
        } else {
            pending += character;
        }
    }
    if (!pending.empty())
        tokens.push_back(std::move(pending));
    return tokens;
}

bool CodeEditBox::isNumber(std::string_view token) const {
    return numberRegex.test(token);
}

bool CodeEditBox::isBlank(std::string_view token) const {
    return blankRegex.test(token);
}

bool CodeEditBox::isDelimiter(std::string_view token) const {
    return delimiterRegex.test(token);
}

bool CodeEditBox::isCall(std::size_t index, const std::vector<std::string>& tokens) const {
    // Only the nearest delimiter after the token decides. In f(x) the f is a call and x is not; a
    // blank before the bracket is itself a delimiter, so f (x) has no call.
    for (std::size_t k = index + 1; k < tokens.size(); ++k)
        if (isDelimiter(tokens[k]))
            return tokens[k] == "(";
    return false;
}

bool CodeEditBox::isComment(std::string_view text) const {
    return commentRegex.test(text);
}

bool CodeEditBox::isString(std::string_view token) const {
    return stringRegex.test(token);
}

void CodeEditBox::findUtf8(std::string_view bytes, std::string_view text, int& start,
                           int& end) const {
    std::string utf8 = base::gbkToUtf8(text);
    std::size_t at = bytes.find(utf8);
    // The end is one past the last byte: b in abc gives 1 and 2. No match sets both to -1, and an
    // empty text matches at 0 and 0.
    if (at == std::string_view::npos) {
        start = end = -1;
        return;
    }
    start = static_cast<int>(at);
    end = start + static_cast<int>(utf8.size());
}

std::string CodeEditBox::getText() const {
    if (controlId == nullptr)
        return {};
    std::string text;
    for (int line = 0; line < controlId->lineCount(); ++line)
        text += base::utf8ToGbk(controlId->lineText(line));
    return text;
}

void CodeEditBox::recolourAll() {
    // Nested in a rewrite every line would return at once anyway.
    if (busy == 1 || controlId == nullptr)
        return;
    // The rewrites and styles reach the editor's view as one change.
    ui::CodeStyleEdit& c = *controlId;
    c.beginBatch();
    struct End {
        ui::CodeStyleEdit& c;
        ~End() { c.endBatch(); }
    } end{c};
    int count = c.lineCount();
    for (int line = 0; line < count; ++line)
        colourLine(line);
}

void CodeEditBox::tokenizeBeforeCaret() {
    if (initialised == 0 || controlId == nullptr)
        return;
    const ui::CodeStyleEdit& c = *controlId;
    int start = c.lineStart(c.lineFromPosition(c.caret()));
    std::string text = base::utf8ToGbk(
        std::string_view(c.content())
            .substr(static_cast<std::size_t>(start), static_cast<std::size_t>(c.caret() - start)));
    // The tokens are dropped: nothing reads them.
    tokenizeLine(text);
}

void CodeEditBox::recolourCaretLine() {
    if (controlId != nullptr)
        colourLine(controlId->lineFromPosition(controlId->caret()));
}

void CodeEditBox::unbind() {
    // From here on the methods that need the control return at once; words and regexes stay until
    // destroy.
    windowId = nullptr;
    controlId = nullptr;
}

} // namespace editing
