#include "player/runtime/sub_window_table.h"

#include "player/runtime/object_tables.h"

namespace player::runtime {

int SubWindowTable::append(int before, int after) {
    records_.push_back(SubWindowRecord{after - before, 0, 0, before});
    return size();
}

void SubWindowTable::moveSubWindow(ObjectTables& objects, int w, int x, int y) {
    if (!contains(w))
        return;
    SubWindowRecord& r = records_[static_cast<std::size_t>(w) - 1];
    const int dx = x - r.x;
    const int dy = y - r.y;
    for (int i = 1; i <= r.objectCount; ++i) {
        objects.update(r.firstObject + i, [&](GameObject& o) {
            o.left += dx;
            o.top += dy;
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
