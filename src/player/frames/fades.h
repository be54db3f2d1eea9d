// Fades, each run on a worker thread of its own: 淡出 raises an object's
// transparency in 26 steps of 300 ms until it is no longer drawn and then
// destroys it; 淡入 lowers it from 250 to 0. Several fades may run on one
// object at once, each writing its own values.
#pragma once

#include "player/runtime/object_tables.h"

#include <cstdint>
#include <functional>

namespace player::frames {

inline constexpr int fadeSteps = 26;
inline constexpr int fadeStepMs = 300;

// Waits the given milliseconds on the program's clock; false when the fade
// must stop at once (the game is ending).
using Wait = std::function<bool(int ms)>;

// Transparency 10, 20, ..., 260 (no longer drawn), a wait after each, then
// the object is destroyed. Stops early, touching nothing more, once the
// object is gone (removed, or its number taken by another).
// `identity` is the object's when the fade was asked for.
void fadeOutObject(runtime::ObjectTables& objects, int n, std::uint64_t identity, const Wait& wait);

// Transparency 250, 240, ..., 0, a wait after each, then 0. Stops early
// once the object is gone.
void fadeInObject(runtime::ObjectTables& objects, int n, std::uint64_t identity, const Wait& wait);

} // namespace player::frames
