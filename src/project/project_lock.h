// One studio per project: a studio that opens a project marks it with a lock
// file naming the studio's process (its id and start time, see
// base::processIdentity). The lock lives beside the project file as
// ".<file name>.lock"; where that folder cannot be written, in the user's
// runtime folder ($XDG_RUNTIME_DIR/QUILKIT4; without one, the run
// directory's tep/QUILKIT4) under a name made from the project's path. A
// lock whose studio has ended (a reused process id does not count as the
// studio) is taken over without a word.
#pragma once

#include "project/studio.h"

#include <optional>
#include <string>

namespace project {

// Where the lock of `projectFile` is, or is to be made.
std::string projectLockPath(const std::string& projectFile);

// The identity in the lock of `projectFile` when a running studio other than
// this one holds it; nothing when no other running studio does.
std::optional<std::string> projectLockHolder(const std::string& projectFile);

// Before the studio opens or creates `projectFile`: takes its lock and
// returns true. When another running studio holds it, asks the author first
// whether to open it anyway (the two studios' saves may overwrite each
// other) and returns false when the author says no; the other studio keeps
// its lock. The lock of the project this studio had before is given up
// once the new one is taken.
bool claimProject(Studio& studio, const std::string& projectFile);

// Gives up this studio's lock, as when it ends.
void releaseProjectLock(StudioState& state);

} // namespace project
