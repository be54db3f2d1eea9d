// The sub-windows loaded by 载入窗口: one record each, numbered from 1 in load
// order and never removed. A record names a run of object numbers and the
// offset currently applied to them.
#pragma once

#include <vector>

namespace player::runtime {

class ObjectTables;

struct SubWindowRecord {
    int objectCount = 0; // objects the sub-window's file created
    int x = 0;           // offset now applied to them
    int y = 0;
    int firstObject = 0; // objects that existed before the load
};

class SubWindowTable {
  public:
    int size() const { return static_cast<int>(records_.size()); }
    bool contains(int w) const { return w >= 1 && w <= size(); }
    // Record w; only for w that contains() accepts.
    const SubWindowRecord& record(int w) const { return records_[static_cast<std::size_t>(w) - 1]; }

    // Appends the record of a load that found `before` objects and left
    // `after`; returns its number.
    int append(int before, int after);

    // 移动窗口位置: moves the sub-window's objects from their current offset to
    // (x, y). Destroyed objects move too; object numbers that no longer
    // exist are left alone. An unknown sub-window changes nothing.
    void moveSubWindow(ObjectTables& objects, int w, int x, int y);

    // 销毁窗口: marks the sub-window's objects destroyed without counting
    // them as destroyed, so 取精灵数 still counts them.
    void destroySubWindow(ObjectTables& objects, int w) const;

  private:
    std::vector<SubWindowRecord> records_;
};

} // namespace player::runtime
