/*
 * Runs regular expressions over GBK text by converting pattern and subject to UTF-16 for Qt and
 * converting the captured texts back. An expression is created first; a search then builds a
 * complete list of matches, which the getters read by 1-based index. Expression and matches sit
 * behind shared pointers to const data, so new results are built aside and swapped in, never
 * changed in place. Replacement uses the search only to learn which values occur, then works on
 * the GBK bytes directly.
 */
#include "platform/regex/regex_object.h"

#include "base/encoding.h"
#include "base/text.h"

#include <QRegularExpression>
#include <QString>

#include <vector>

namespace platform::regex {

struct RegexObject::Expression {
    QRegularExpression re;
    bool global = true;
};

struct RegexObject::Matches {
    struct Match {
        std::string value;
        std::vector<std::string> subMatches;
    };
    std::vector<Match> list;
};

namespace {

// QString copies the units here, so the local buffer may go when the function returns.
QString fromText(std::string_view text) {
    std::u16string units = base::gbkToUtf16(text);
    return QString(reinterpret_cast<const QChar*>(units.data()),
                   static_cast<qsizetype>(units.size()));
}

std::string toText(const QString& text) {
    return base::utf16ToGbk(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()),
                                                static_cast<std::size_t>(text.size())));
}

// "$" ends the whole text only, not also before a final line break as the
// engine's own "$" does.
QString endAnchorsAtTheEnd(const QString& pattern) {
    // Copies the pattern and rewrites only a bare "$" outside a character class: "a$" becomes
    // "a\z", while "\$" and "[$]" stay as they are.
    QString out;
    bool inClass = false;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        QChar c = pattern[i];
        // An escaped character is copied together with its backslash, so "\[" opens no class and
        // "\$" stays a literal dollar sign. A lone backslash at the end falls through and is
        // copied as it is.
        if (c == u'\\' && i + 1 < pattern.size()) {
            out += c;
            out += pattern[++i];
            continue;
        }
        if (inClass) {
            if (c == u']')
                inClass = false;
        } else if (c == u'[') {
            inClass = true;
        } else if (c == u'$') {
            out += QStringLiteral("\\z");
            continue;
        }
        out += c;
    }
    return out;
}

bool sameByte(char a, char b, bool caseSensitive) {
    if (caseSensitive)
        return a == b;
    // Folds only A to Z, independent of the locale; other bytes must be equal.
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return lower(a) == lower(b);
}

// Plain replacement that finds `what` only where a character starts, so a
// GBK trail byte never matches the start of an ASCII text.
std::string replacePlain(std::string_view text, std::string_view what, std::string_view with,
                         bool caseSensitive) {
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        bool found = what.size() <= text.size() - i;
        for (std::size_t k = 0; found && k < what.size(); ++k)
            found = sameByte(text[i + k], what[k], caseSensitive);
        if (found) {
            out += with;
            i += what.size();
            continue;
        }
        // Steps over a two-byte character as a whole. With the bytes 81 41 41 and "A" to find, the
        // first 41 is copied as a trail byte and only the last one is replaced. A lead byte that
        // ends the text is copied alone.
        std::size_t step =
            base::isGbkLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size() ? 2 : 1;
        out += text.substr(i, step);
        i += step;
    }
    return out;
}

} // namespace

RegexObject::RegexObject() = default;
RegexObject::~RegexObject() = default;
RegexObject::RegexObject(const RegexObject&) = default;
RegexObject& RegexObject::operator=(const RegexObject&) = default;
RegexObject::RegexObject(RegexObject&&) noexcept = default;
RegexObject& RegexObject::operator=(RegexObject&&) noexcept = default;

void RegexObject::destroy() {
    expression_.reset();
    matches_.reset();
}

bool RegexObject::create(std::string_view pattern, bool caseSensitive, bool global) {
    auto expression = std::make_shared<Expression>();
    QRegularExpression::PatternOptions options;
    if (!caseSensitive)
        options |= QRegularExpression::CaseInsensitiveOption;
    expression->re = QRegularExpression(endAnchorsAtTheEnd(fromText(pattern)), options);
    expression->global = global;
    // Stored even when the pattern is invalid, which is why test and execute check isValid as well
    // as the pointer.
    expression_ = std::move(expression);
    return expression_->re.isValid();
}

bool RegexObject::test(std::string_view text) const {
    if (!expression_ || !expression_->re.isValid())
        return false;
    return expression_->re.match(fromText(text)).hasMatch();
}

int RegexObject::execute(std::string_view text) {
    if (!expression_)
        return 0;
    // Dropped before the validity check, so an invalid expression does not leave the matches of an
    // earlier search readable.
    matches_.reset();
    if (!expression_->re.isValid())
        return 0;
    auto found = std::make_shared<Matches>();
    auto take = [&](const QRegularExpressionMatch& m) {
        Matches::Match match{toText(m.captured(0)), {}};
        // Runs over the groups of the pattern, not those that took part, so every match has the
        // same number of sub-matches and group j is always at index j - 1.
        for (int j = 1; j <= expression_->re.captureCount(); ++j)
            match.subMatches.push_back(toText(m.captured(j)));
        found->list.push_back(std::move(match));
    };
    QString subject = fromText(text);
    if (expression_->global) {
        for (auto it = expression_->re.globalMatch(subject); it.hasNext();)
            take(it.next());
    } else if (QRegularExpressionMatch m = expression_->re.match(subject); m.hasMatch()) {
        take(m);
    }
    matches_ = std::move(found);
    return static_cast<int>(matches_->list.size());
}

std::string RegexObject::getMatchValue(int i) const {
    if (!expression_ || !matches_ || i < 1 || i > static_cast<int>(matches_->list.size()))
        return {};
    return matches_->list[static_cast<std::size_t>(i - 1)].value;
}

int RegexObject::getSubMatchCount(int i) const {
    if (!expression_ || !matches_ || i < 1 || i > static_cast<int>(matches_->list.size()))
        return 0;
    return static_cast<int>(matches_->list[static_cast<std::size_t>(i - 1)].subMatches.size());
}

std::string RegexObject::getSubMatch(int i, int j) const {
    // The count is 0 when there is no expression, no search result or no match i, so this one test
    // also covers a bad i: with i = 0 any j is rejected before the list is touched.
    if (j < 1 || j > getSubMatchCount(i))
        return {};
    return matches_->list[static_cast<std::size_t>(i - 1)]
        .subMatches[static_cast<std::size_t>(j - 1)];
}

std::string RegexObject::replaceAll(std::string& text, std::string_view replacement,
                                    bool caseSensitive) {
    // The search follows the case rule given to create; `caseSensitive` governs only the plain
    // replacement below. The values are copies held in the match list, so changing `text` in the
    // loop does not disturb them. The replacement is inserted literally, with no group references.
    int n = execute(text);
    for (int k = 1; k <= n; ++k) {
        std::string value = getMatchValue(k);
        // An empty value occurs everywhere; replacing it would only insert.
        if (!value.empty())
            text = replacePlain(text, value, replacement, caseSensitive);
    }
    return text;
}

} // namespace platform::regex
