#include "player/frames/packs.h"

#include "base/animation_pack.h"
#include "base/files.h"
#include "base/text.h"
#include "player/frames/bindings.h"

#include <algorithm>
#include <array>

namespace player::frames {

namespace {

using runtime::AnimationPack;

AnimationPack* packNumbered(runtime::PackTable& packs, int pack) {
    if (pack < 1 || pack > static_cast<int>(packs.packs.size()))
        return nullptr;
    return &packs.packs[static_cast<std::size_t>(pack) - 1];
}

template <typename T> void eraseAt(std::vector<T>& list, std::size_t position) {
    if (position < list.size())
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(position));
}

// Frame file names for one step: drawn at random, and when a drawn name is
// already used in this step, the next free one after it.
class FrameNames {
  public:
    explicit FrameNames(base::Random& random) : random_(random) {}

    int next() {
        int k = static_cast<int>(random_.between(1, frameFileNames));
        if (handedOut_ < frameFileNames) {
            while (used_[static_cast<std::size_t>(k) - 1])
                k = k % frameFileNames + 1;
            used_[static_cast<std::size_t>(k) - 1] = true;
            ++handedOut_;
        }
        return k;
    }

  private:
    base::Random& random_;
    std::array<bool, frameFileNames> used_{};
    int handedOut_ = 0;
};

} // namespace

std::optional<int> loadAnimationPack(runtime::PackTable& packs, std::string_view runDirectory,
                                     std::string_view file) {
    const std::string path = base::joinPath(runDirectory, file);
    if (!base::fileExists(path))
        return std::nullopt;
    AnimationPack pack;
    pack.frames = base::readAnimationPack(path).value_or(std::vector<std::string>{});
    packs.packs.push_back(std::move(pack));
    return static_cast<int>(packs.packs.size());
}

void attachAnimation(runtime::PackTable& packs, const runtime::ObjectTables& objects, int n,
                     int pack) {
    AnimationPack* record = packNumbered(packs, pack);
    const std::optional<std::uint64_t> identity = identityOf(objects, n);
    if (!record || !identity)
        return;
    record->attachedIdentities.resize(record->attachedObjects.size());
    record->frameCounters.resize(record->attachedObjects.size());
    auto at = std::find(record->attachedObjects.begin(), record->attachedObjects.end(), n);
    if (at != record->attachedObjects.end()) {
        const auto position = static_cast<std::size_t>(at - record->attachedObjects.begin());
        if (record->attachedIdentities[position] != *identity) {
            record->attachedIdentities[position] = *identity;
            record->frameCounters[position] = 0;
        }
        return;
    }
    record->attachedObjects.push_back(n);
    record->frameCounters.push_back(0);
    record->attachedIdentities.push_back(*identity);
}

void detachAnimation(runtime::PackTable& packs, int pack, int n) {
    AnimationPack* record = packNumbered(packs, pack);
    if (!record)
        return;
    auto at = std::find(record->attachedObjects.begin(), record->attachedObjects.end(), n);
    if (at == record->attachedObjects.end())
        return;
    const auto position = static_cast<std::size_t>(at - record->attachedObjects.begin());
    record->attachedObjects.erase(at);
    eraseAt(record->frameCounters, position);
    eraseAt(record->attachedIdentities, position);
}

void animationStep(runtime::PackTable& packs, runtime::ObjectTables& objects,
                   std::string_view framesFolder, base::Random& random) {
    FrameNames names(random);
    for (AnimationPack& pack : packs.packs) {
        const int frameCount = static_cast<int>(pack.frames.size());
        if (frameCount == 0)
            continue;
        const std::size_t bindings = std::min({pack.attachedObjects.size(), pack.frameCounters.size(),
                                                pack.attachedIdentities.size()});
        for (std::size_t j = 0; j < bindings; ++j) {
            const int n = pack.attachedObjects[j];
            const std::uint64_t identity = pack.attachedIdentities[j];
            const std::optional<runtime::GameObject> object = objects.object(n);
            if (!object || object->identity != identity || object->isDestroyed())
                continue;
            int& counter = pack.frameCounters[j];
            if (counter >= frameCount)
                counter = 0;
            ++counter;
            const std::string path =
                base::joinPath(framesFolder, base::formatDecimal(names.next()));
            // A failed write is not reported: the object shows what the file holds.
            base::writeScratchFile(path, pack.frames[static_cast<std::size_t>(counter) - 1]);
            updateBound(objects, n, identity, [&](runtime::GameObject& target) {
                if (!target.isDestroyed()) // a fade-out may have ended meanwhile
                    target.imagePath = path;
            });
        }
    }
}

} // namespace player::frames
