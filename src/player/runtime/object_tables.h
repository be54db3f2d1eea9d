// The game's objects (texts, edit boxes, sprites, buttons), one entry per
// object number. Numbers are positions from 1; creation appends, only a
// complete removal shifts later numbers down, and the window switch empties
// the tables.
//
// The entries are read by the frame worker and written by fade workers while
// the UI thread changes them, so every access goes through this class, which
// holds a lock for the length of one access. The lock favours the thread
// that made the tables, the UI thread, whose scripts read and write fields
// all the time; the workers' few accesses a frame cost them more. A frame
// works on a snapshot.
#pragma once

#include "base/biased_lock.h"

#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace player::runtime {

// The marker that a destroyed object's imagePath holds ("销毁").
const std::string& destroyedMarker();

// One object: the sixteen fields that each creation command fills.
struct GameObject {
    std::string imagePath;  // picture file; "" for texts and edit boxes; the destroyed marker
    int left = 0;
    int top = 0;
    int transparency = 0;   // 0 and 255 opaque, 1 to 254 blended, above 255 not drawn
    std::string text;
    int textColour = 0;     // 0x00BBGGRR
    std::string fontName;
    int fontSize = 0;
    int isEditBox = 0;
    int visible = 1;
    int width = 0;
    int height = 0;
    int collisionChoice = 0; // 1: never hit by a collision test
    // 0 no key, 0xFF000000 stretched opaque, else the key colour. Kept as the
    // 32 bits the studio means: it writes 0xFF000000 as -16777216.
    std::uint32_t keyColour = 0;
    float scale = 0.0f;
    int rotation = 0;        // degrees, 0 unrotated
    // Set by ObjectTables::append, never reused in the run, so that bindings
    // made to an object can tell it from whatever later takes its number.
    std::uint64_t identity = 0;

    bool isDestroyed() const { return imagePath == destroyedMarker(); }
};

class ObjectTables {
  public:
    ObjectTables() = default;
    ObjectTables(const ObjectTables&) = delete;
    ObjectTables& operator=(const ObjectTables&) = delete;

    // Number of entries, destroyed ones included.
    int size() const;
    bool contains(int n) const;

    // Appends an entry with a new identity; returns its number.
    int append(GameObject object);

    // A copy of entry n, nothing when n is no entry.
    std::optional<GameObject> object(int n) const;

    // Shows entry n to `look` under the lock, without copying it; false
    // (nothing shown) when n is no entry. `look` must not call back into the
    // tables.
    template <typename Look>
    bool read(int n, Look&& look) const {
        std::lock_guard lock(mutex_);
        if (n < 1 || n > static_cast<int>(entries_.size()))
            return false;
        look(entries_[static_cast<std::size_t>(n) - 1].object);
        return true;
    }

    // Changes entry n under the lock; false (nothing done) when n is no entry.
    // `change` must not call back into the tables.
    bool update(int n, const std::function<void(GameObject&)>& change);
    // The same for a change known where it is called.
    template <typename Change>
    bool updateWith(int n, Change&& change) {
        std::lock_guard lock(mutex_);
        if (n < 1 || n > static_cast<int>(entries_.size()))
            return false;
        change(entries_[static_cast<std::size_t>(n) - 1].object);
        return true;
    }

    // Changes the entry of that identity, wherever numbers have moved it;
    // false when it no longer exists.
    bool updateIdentity(std::uint64_t identity, const std::function<void(GameObject&)>& change);

    // Changes every entry under the lock, in increasing order.
    void updateAll(const std::function<void(int n, GameObject&)>& change);

    // Every entry as it is now.
    std::vector<GameObject> snapshot() const;
    // Visits every entry under the lock, in increasing order, without
    // copying; `visit` must not call back into the tables.
    void forEach(const std::function<void(int n, const GameObject&)>& visit) const;

    // 销毁精灵: marks entry n destroyed. False when n is no entry.
    bool destroyObject(int n);
    // The same, only while entry n is still the object of that identity (a
    // worker that found the object earlier may have lost it since).
    bool destroyObject(int n, std::uint64_t identity);
    // 销毁所有精灵.
    void destroyAllObjects();
    // 取精灵数: the entries minus those that destroy commands took out.
    int objectCount() const;
    // The entries that destroy commands took out and that still exist.
    int destroyedCount() const;
    // 完全销毁精灵: removes entry n, later numbers fall by one; a number
    // outside the entries changes nothing.
    void removeObjectCompletely(int n);
    // The window switch: every list emptied.
    void clear();

  private:
    struct Entry {
        GameObject object;
        // Set by the destroy commands once, so that a second destroy of the
        // same entry, or its removal, keeps the count of live objects right.
        bool countedDestroyed = false;
    };
    bool markDestroyed(Entry& entry);

    mutable base::BiasedLock mutex_;
    std::vector<Entry> entries_;
    int destroyedCount_ = 0;
    std::uint64_t lastIdentity_ = 0;
};

} // namespace player::runtime
