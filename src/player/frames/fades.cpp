#include "player/frames/fades.h"

namespace player::frames {

namespace {

bool setTransparency(runtime::ObjectTables& objects, int n, int value) {
    return objects.update(n, [&](runtime::GameObject& object) { object.transparency = value; });
}

} // namespace

void fadeOutObject(runtime::ObjectTables& objects, int n, const Wait& wait) {
    for (int step = 1; step <= fadeSteps; ++step) {
        if (!setTransparency(objects, n, step * 10))
            return;
        wait(fadeStepMs);
    }
    objects.destroyObject(n);
}

void fadeInObject(runtime::ObjectTables& objects, int n, const Wait& wait) {
    for (int step = 1; step <= fadeSteps; ++step) {
        if (!setTransparency(objects, n, (fadeSteps - step) * 10))
            return;
        wait(fadeStepMs);
    }
    setTransparency(objects, n, 0);
}

} // namespace player::frames
