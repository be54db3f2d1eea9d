// The files of the media modules as they were built, carried inside the
// program (see media_modules.h).
#pragma once

#include <string_view>

namespace platform::qt {

std::string_view webModuleFile();
std::string_view mediaModuleFile();
std::string_view codeModuleFile();

} // namespace platform::qt
