#include "player/frames/fades.h"

#include "player/frames/bindings.h"

namespace player::frames {

namespace {

// Runs the steps of a fade on the object that is entry n now; false when it
// went (removed, or another object took its number) or the wait said stop
// before the end.
bool runSteps(runtime::ObjectTables& objects, int n, std::uint64_t identity, const Wait& wait,
              int (*transparencyAt)(int step)) {
    for (int step = 1; step <= fadeSteps; ++step) {
        const int value = transparencyAt(step);
        if (!updateBound(objects, n, identity,
                         [&](runtime::GameObject& object) { object.transparency = value; }))
            return false;
        if (!wait(fadeStepMs))
            return false;
    }
    return true;
}

} // namespace

void fadeOutObject(runtime::ObjectTables& objects, int n, std::uint64_t identity, const Wait& wait) {
    if (!runSteps(objects, n, identity, wait, [](int step) { return step * 10; }))
        return;
    objects.destroyObject(n, identity);
}

void fadeInObject(runtime::ObjectTables& objects, int n, std::uint64_t identity, const Wait& wait) {
    if (!runSteps(objects, n, identity, wait, [](int step) { return (fadeSteps - step) * 10; }))
        return;
    updateBound(objects, n, identity, [](runtime::GameObject& object) { object.transparency = 0; });
}

} // namespace player::frames
