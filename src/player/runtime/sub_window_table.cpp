/*
 * Keeps one record per loaded sub-window and reaches its objects by number through the
 * ObjectTables passed in. A record's objects are firstObject + 1 to firstObject + objectCount.
 * Moves add the difference to the stored offset, so record and objects must change together.
 */
#include "player/runtime/sub_window_table.h"

#include "player/runtime/object_tables.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace player::runtime {

int SubWindowTable::append(int before, int after) {
    // A load that found 5 objects and left 8 stores objectCount 3 and firstObject 5, which names
    // objects 6 to 8.
    records_.push_back(SubWindowRecord{after - before, 0, 0, before});
    return size();
}

void SubWindowTable::moveSubWindow(ObjectTables& objects, int w, int x, int y) {
    if (!contains(w))
        return;
    SubWindowRecord& r = records_[static_cast<std::size_t>(w) - 1];
    // Far offsets stop at the ends of the integer range instead of wrapping.
    auto shifted = [](int v, std::int64_t by) {
        return static_cast<int>(std::clamp<std::int64_t>(v + by, std::numeric_limits<int>::min(),
                                                         std::numeric_limits<int>::max()));
    };
    // Widened first, as the difference of two ints may not fit an int.
    const std::int64_t dx = std::int64_t{x} - r.x;
    const std::int64_t dy = std::int64_t{y} - r.y;
    for (int i = 1; i <= r.objectCount; ++i) {
        objects.update(r.firstObject + i, [&](GameObject& o) {
            o.left = shifted(o.left, dx);
            o.top = shifted(o.top, dy);
        });
    }
    r.x = x;
    r.y = y;
}

void SubWindowTable::destroySubWindow(ObjectTables& objects, int w) const {
    if (!contains(w))
        return;
    const SubWindowRecord& r = record(w);
    for (int i = 1; i <= r.objectCount; ++i)
        objects.update(r.firstObject + i, [](GameObject& o) { o.imagePath = destroyedMarker(); });
}

} // namespace player::runtime
