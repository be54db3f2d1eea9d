// The animation packs and rotation sequences of a running game. They live in
// the player state for the whole run; the frame, pack and skeleton steps that
// read them are built on top of the runtime (see scene_services.h).
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace player::runtime {

struct AnimationPack {
    std::vector<std::string> frames;   // each a whole picture file
    std::vector<int> attachedObjects;  // object numbers, in attaching order
    std::vector<int> frameCounters;    // parallel: the frame each one shows, 0 before the first step
    std::vector<std::uint64_t> attachedIdentities; // parallel: GameObject::identity when attached
};

struct PackTable {
    std::vector<AnimationPack> packs; // pack k is packs[k - 1]; never removed

    // The window switch: packs and frames stay, their bindings go.
    void clearBindings() {
        for (AnimationPack& pack : packs) {
            pack.attachedObjects.clear();
            pack.frameCounters.clear();
            pack.attachedIdentities.clear();
        }
    }
};

struct Skeleton {
    int step = 0;   // index of the angle shown last, 0 before the first frame
    int object = 0; // the object it turns
    std::uint64_t objectIdentity = 0; // GameObject::identity of that object
    std::vector<std::string> angles; // degrees, as texts
};

struct SkeletonTable {
    std::vector<Skeleton> skeletons; // never shortened
    // The frame worker steps the sequences while the UI thread adds to them.
    std::mutex mutex;
};

} // namespace player::runtime
