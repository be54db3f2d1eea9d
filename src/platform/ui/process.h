// Starting programs and opening addresses on the desktop, for the real
// backend: posix_spawn with the arguments as given (no shell between),
// shell scripts named "*.bat" through /bin/sh, addresses through xdg-open.
#pragma once

#include "platform/ui/services.h"

#include <string>
#include <string_view>
#include <vector>

namespace platform::ui {

ProgramResult startProcess(const ProgramStart& start);
// Starts without waiting and calls `ended` from a thread of its own when the
// program ends; the backend hands that on to the UI thread.
ProgramResult startWatchedProcess(const ProgramStart& start, ProgramEnded ended);
bool openWithDesktop(std::string_view address);

// Cuts a command line into the program and its arguments: blanks separate,
// double quotes group (a doubled quote inside quotes is one quote).
std::vector<std::string> splitCommandLine(std::string_view commandLine);

} // namespace platform::ui
