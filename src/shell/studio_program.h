// The studio program: its global state, its main window and the message loop.
#pragma once

#include "platform/ui/backend.h"

namespace shell {

// Runs the studio on `backend` until no studio window is open; returns the
// program's exit code, 0.
int runStudio(platform::ui::Backend& backend);

} // namespace shell
