#include "player/frames/collision.h"

#include "base/text.h"
#include "player/frames/wrapping.h"

#include <cstdint>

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
    std::vector<GameObject> now = objects.snapshot();
    if (n < 1 || n > static_cast<int>(now.size()))
        return;
    GameObject& moved = now[static_cast<std::size_t>(n) - 1];
    int& coordinate = vertically ? moved.top : moved.left;
    coordinate = wrappingAdd(coordinate, amount);
    if (check == 1 && collidingObject(now, n) > 0)
        return; // taken back: the stored place never changed
    const int place = coordinate;
    objects.update(n, [&](GameObject& object) { (vertically ? object.top : object.left) = place; });
}

} // namespace

int collidingObject(const std::vector<GameObject>& objects, int n) {
    if (n < 1 || n > static_cast<int>(objects.size()))
        return 0;
    const GameObject& tested = objects[static_cast<std::size_t>(n) - 1];
    int hit = 0;
    for (int i = 1; i <= static_cast<int>(objects.size()); ++i) {
        const GameObject& other = objects[static_cast<std::size_t>(i) - 1];
        if (i != n && canBeHit(other) && boxesTouch(tested, other))
            hit = i;
    }
    return hit;
}

std::string collisionReport(int n, int m) {
    return base::formatDecimal(n) + "碰撞到" + base::formatDecimal(m);
}

std::string collisionTest(const runtime::ObjectTables& objects, int n) {
    return collisionReport(n, collidingObject(objects.snapshot(), n));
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
