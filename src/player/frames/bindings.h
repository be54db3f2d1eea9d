// Packs, skeletons and fades hold object numbers together with the identity
// the object had when it was bound. 完全销毁精灵 shifts numbers and the window
// switch empties the tables, so a number may come to name another object, or
// none; such a binding is passed over, never followed.
#pragma once

#include "player/runtime/object_tables.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace player::frames {

// The identity of entry n, nothing when n is no entry.
inline std::optional<std::uint64_t> identityOf(const runtime::ObjectTables& objects, int n) {
    std::optional<runtime::GameObject> object = objects.object(n);
    if (!object)
        return std::nullopt;
    return object->identity;
}

// Changes entry n under the tables' lock when it is still the object bound;
// false (nothing done) otherwise.
inline bool updateBound(runtime::ObjectTables& objects, int n, std::uint64_t identity,
                        const std::function<void(runtime::GameObject&)>& change) {
    bool bound = false;
    objects.update(n, [&](runtime::GameObject& object) {
        if (object.identity != identity)
            return;
        bound = true;
        change(object);
    });
    return bound;
}

} // namespace player::frames
