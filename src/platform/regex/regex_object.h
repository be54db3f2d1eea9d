// A regular expression with the dialect and the defaults the studio's
// editors expect: case-insensitive and global unless told otherwise, a test
// for a match anywhere in the text, and a search that lists every match with
// its sub-matches. Texts are GBK; matches and sub-matches count from 1.
// Nothing here reports an error: without a usable expression (never
// created, or its pattern does not compile) a test is false, counts are 0
// and texts are empty.
//
// A copy shares the compiled expression and the last search's matches with
// its original; creating or searching again on either replaces only its own.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace platform::regex {

class RegexObject {
  public:
    RegexObject();
    ~RegexObject();
    RegexObject(const RegexObject&);
    RegexObject& operator=(const RegexObject&);
    RegexObject(RegexObject&&) noexcept;
    RegexObject& operator=(RegexObject&&) noexcept;

    // Lets go of the expression and the matches; the object is empty again.
    void destroy();
    RegexObject copy() const { return *this; }
    // Compiles the pattern. False when it does not compile; the object then
    // holds an expression that matches nothing.
    bool create(std::string_view pattern, bool caseSensitive = false, bool global = true);
    bool test(std::string_view text) const;
    // Searches the text (every match when global, else the first) and keeps
    // the matches for the getters; returns how many there are.
    int execute(std::string_view text);
    std::string getMatchValue(int i) const;
    int getSubMatchCount(int i) const;
    // Sub-match j of match i; a group that took no part gives "".
    std::string getSubMatch(int i, int j) const;
    // Every value the search of `text` matches is then replaced as plain
    // text, wherever it occurs in the whole text; `text` is updated and
    // returned. Empty match values are left alone.
    std::string replaceAll(std::string& text, std::string_view replacement = {},
                           bool caseSensitive = true);

    // Whether an expression was created (even one that did not compile).
    bool holdsExpression() const { return expression_ != nullptr; }

    struct Expression;
    struct Matches;

  private:
    std::shared_ptr<const Expression> expression_;
    std::shared_ptr<const Matches> matches_;
};

} // namespace platform::regex
