/*
 * Keeps the game's objects in one vector behind one mutex, with script number n at index n - 1.
 * Every access method takes the lock once and holds it until it returns; the private helper
 * markDestroyed takes none and relies on its caller. Destroying only marks an entry, so the later
 * numbers stay put, and a running count lets objectCount subtract instead of scanning. Callers get
 * copies or a callback run under the lock, never a reference into the vector.
 */
#include "player/runtime/object_tables.h"

namespace player::runtime {

const std::string& destroyedMarker() {
    static const std::string marker = "销毁";
    return marker;
}

int ObjectTables::size() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(entries_.size());
}

bool ObjectTables::contains(int n) const {
    std::lock_guard lock(mutex_);
    return n >= 1 && n <= static_cast<int>(entries_.size());
}

int ObjectTables::append(GameObject object) {
    std::lock_guard lock(mutex_);
    // Counting starts at 1, so the default 0 is never handed out, and whatever identity the caller
    // had filled in is overwritten.
    object.identity = ++lastIdentity_;
    entries_.push_back(Entry{std::move(object), false});
    return static_cast<int>(entries_.size());
}

std::optional<GameObject> ObjectTables::object(int n) const {
    std::lock_guard lock(mutex_);
    // The range is tested in place, since contains() would lock the non-recursive mutex a second
    // time.
    if (n < 1 || n > static_cast<int>(entries_.size()))
        return std::nullopt;
    return entries_[static_cast<std::size_t>(n) - 1].object;
}

bool ObjectTables::update(int n, const std::function<void(GameObject&)>& change) {
    std::lock_guard lock(mutex_);
    if (n < 1 || n > static_cast<int>(entries_.size()))
        return false;
    change(entries_[static_cast<std::size_t>(n) - 1].object);
    return true;
}

bool ObjectTables::updateIdentity(std::uint64_t identity, const std::function<void(GameObject&)>& change) {
    std::lock_guard lock(mutex_);
    for (Entry& entry : entries_) {
        if (entry.object.identity == identity) {
            change(entry.object);
            return true;
        }
    }
    return false;
}

void ObjectTables::updateAll(const std::function<void(int, GameObject&)>& change) {
    std::lock_guard lock(mutex_);
    for (std::size_t i = 0; i < entries_.size(); ++i)
        change(static_cast<int>(i) + 1, entries_[i].object);
}

std::vector<GameObject> ObjectTables::snapshot() const {
    std::lock_guard lock(mutex_);
    std::vector<GameObject> objects;
    objects.reserve(entries_.size());
    for (const Entry& entry : entries_)
        objects.push_back(entry.object);
    return objects;
}

void ObjectTables::forEach(const std::function<void(int, const GameObject&)>& visit) const {
    std::lock_guard lock(mutex_);
    for (std::size_t i = 0; i < entries_.size(); ++i)
        visit(static_cast<int>(i) + 1, entries_[i].object);
}

// The caller holds mutex_. The marker is written even on an entry already counted, because an
// update may have changed imagePath since; the count rises only the first time, when the result is
// true.
bool ObjectTables::markDestroyed(Entry& entry) {
    entry.object.imagePath = destroyedMarker();
    if (entry.countedDestroyed)
        return false;
    entry.countedDestroyed = true;
    ++destroyedCount_;
    return true;
}

bool ObjectTables::destroyObject(int n) {
    std::lock_guard lock(mutex_);
    if (n < 1 || n > static_cast<int>(entries_.size()))
        return false;
    markDestroyed(entries_[static_cast<std::size_t>(n) - 1]);
    return true;
}

bool ObjectTables::destroyObject(int n, std::uint64_t identity) {
    std::lock_guard lock(mutex_);
    if (n < 1 || n > static_cast<int>(entries_.size()))
        return false;
    Entry& entry = entries_[static_cast<std::size_t>(n) - 1];
    // If 3 was removed and the former 4 moved down to it, the identities differ and the newcomer
    // is spared.
    if (entry.object.identity != identity)
        return false;
    markDestroyed(entry);
    return true;
}

void ObjectTables::destroyAllObjects() {
    std::lock_guard lock(mutex_);
    for (Entry& entry : entries_)
        markDestroyed(entry);
}

int ObjectTables::objectCount() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(entries_.size()) - destroyedCount_;
}

int ObjectTables::destroyedCount() const {
    std::lock_guard lock(mutex_);
    return destroyedCount_;
}

void ObjectTables::removeObjectCompletely(int n) {
    std::lock_guard lock(mutex_);
    if (n < 1 || n > static_cast<int>(entries_.size()))
        return;
    auto at = entries_.begin() + (n - 1);
    // With 5 entries, 2 of them destroyed, 3 are live. Removing a destroyed one must leave 4 - 1 =
    // 3; removing a live one leaves 4 - 2 = 2.
    if (at->countedDestroyed)
        --destroyedCount_;
    entries_.erase(at);
}

void ObjectTables::clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
    // lastIdentity_ is kept, so an identity remembered from before the clear cannot match an
    // object appended later.
    destroyedCount_ = 0;
}

} // namespace player::runtime
