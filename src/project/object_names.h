// An object's name becomes a variable of the game script and, with letters
// appended (x, y, w, s, 大小, 颜色), the variables of its web page, so a name
// the author types is checked before it is taken.
#pragma once

#include <string>
#include <string_view>

namespace project {

// The message to show when `name` cannot name a scene object, or an empty
// text when it can. A name is made of Chinese characters, letters, digits
// and "_", does not begin with a digit, is no word of the page's script
// language or of the page itself, and holds none of the script's keywords
// and event words, which the translation of the event scripts rewrites
// wherever they stand.
std::string objectNameProblem(std::string_view name);

} // namespace project
