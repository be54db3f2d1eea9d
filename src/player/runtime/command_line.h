// A command line as 运行 receives it, cut into the program and its
// arguments: blanks separate words, double quotes group blanks into a word
// and are dropped. No shell is involved, so nothing in the text is expanded.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace player::runtime {

std::vector<std::string> splitCommandLine(std::string_view commandLine);

} // namespace player::runtime
