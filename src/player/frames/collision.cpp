#include "player/frames/collision.h"

#include "base/text.h"
#include "player/frames/wrapping.h"

#include <cstdint>
#include <optional>

namespace player::frames {

namespace {

using runtime::GameObject;

bool canBeHit(const GameObject& object) {
    return object.visible != 0 && !object.isDestroyed() && !object.imagePath.empty() &&
           object.collisionChoice != 1;
}

// Inclusive on every side, so boxes that share only an edge or a corner
// touch. Exact integer arithmetic in 64 bits: sums of two fields never
// overflow, and the comparisons come out as the tolerant floating-point ones
// do for whole numbers.
bool boxesTouch(const GameObject& a, const GameObject& b) {
    const std::int64_t aLeft = a.left, aTop = a.top, bLeft = b.left, bTop = b.top;
    return aLeft + a.width >= bLeft && aLeft <= bLeft + b.width && aTop + a.height >= bTop &&
           aTop <= bTop + b.height;
}

void step(runtime::ObjectTables& objects, int n, int amount, int check, bool vertically) {
    std::optional<GameObject> moved = objects.object(n);
    if (!moved)
        return;
    int& coordinate = vertically ? moved->top : moved->left;
    coordinate = wrappingAdd(coordinate, amount);
    // Only the UI thread moves objects, so the place tested is the place kept.
    if (check == 1 && collidingObject(objects, *moved, n) > 0)
        return; // taken back: the stored place never changed
    const int place = coordinate;
    objects.update(n, [&](GameObject& object) { (vertically ? object.top : object.left) = place; });
}

} // namespace

int collidingObject(const runtime::ObjectTables& objects, const GameObject& box, int n) {
    int hit = 0;
    objects.forEach([&](int i, const GameObject& other) {
        if (i != n && canBeHit(other) && boxesTouch(box, other))
            hit = i;
    });
    return hit;
}

std::string collisionReport(int n, int m) {
    return base::formatDecimal(n) + "碰撞到" + base::formatDecimal(m);
}

std::string collisionTest(const runtime::ObjectTables& objects, int n) {
    const std::optional<GameObject> tested = objects.object(n);
    return collisionReport(n, tested ? collidingObject(objects, *tested, n) : 0);
}

void moveVertically(runtime::ObjectTables& objects, int n, int amount, int check) {
    step(objects, n, amount, check, true);
}

void moveHorizontally(runtime::ObjectTables& objects, int n, int amount, int check) {
    step(objects, n, amount, check, false);
}

void moveObject(runtime::ObjectTables& objects, int n, int left, int top) {
    objects.update(n, [&](GameObject& object) {
        object.left = left;
        object.top = top;
    });
}

} // namespace player::frames
