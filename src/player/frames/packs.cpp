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

// Frame file names for one step. A name that another object still shows is
// never handed out while a free one is left: a stopped animation keeps its
// last frame, and no object is drawn with another's frame. An object may keep
// the name it shows itself. Names are drawn at random; a drawn name that is
// taken gives the next free one after it. Only when every name is in use are
// the names of this step's objects reused first, then the others'.
class FrameNames {
  public:
    explicit FrameNames(base::Random& random) : random_(random) {}

    void markShown(int k, bool byStepped) {
        Name& name = names_[static_cast<std::size_t>(k) - 1];
        ++name.shownBy;
        if (!byStepped)
            name.shownByStill = true;
    }

    // A name for an object that shows the frame file `own` now (0: none).
    int next(int own) {
        const int drawn = static_cast<int>(random_.between(1, frameFileNames));
        for (int tier = 0; tier < 3; ++tier) {
            for (int i = 0; i < frameFileNames; ++i) {
                const int k = (drawn - 1 + i) % frameFileNames + 1;
                Name& name = names_[static_cast<std::size_t>(k) - 1];
                if (name.handedOut)
                    continue;
                const bool free = name.shownBy == 0 || (k == own && name.shownBy == 1);
                if ((tier == 0 && free) || (tier == 1 && !name.shownByStill) || tier == 2) {
                    name.handedOut = true;
                    return k;
                }
            }
        }
        return drawn; // more bindings than names in one step
    }

  private:
    struct Name {
        int shownBy = 0;
        bool shownByStill = false;
        bool handedOut = false;
    };
    base::Random& random_;
    std::array<Name, frameFileNames> names_{};
};

// k when `path` is the frame file `<framesFolder>\<k>`; 0 otherwise.
int frameFileNumber(std::string_view path, std::string_view framesFolder) {
    const std::string prefix = base::joinPath(framesFolder, "");
    if (path.size() <= prefix.size() || path.substr(0, prefix.size()) != prefix)
        return 0;
    const std::string_view name = path.substr(prefix.size());
    if (name.size() > 4 || name[0] == '0')
        return 0;
    int k = 0;
    for (char c : name) {
        if (c < '0' || c > '9')
            return 0;
        k = k * 10 + (c - '0');
    }
    return k <= frameFileNames ? k : 0;
}

bool steps(const AnimationPack& pack, std::size_t j, const runtime::GameObject& object) {
    return !pack.frames.empty() && object.identity == pack.attachedIdentities[j] &&
           !object.isDestroyed();
}

std::size_t bindingCount(const AnimationPack& pack) {
    return std::min(
        {pack.attachedObjects.size(), pack.frameCounters.size(), pack.attachedIdentities.size()});
}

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
    std::vector<std::uint64_t> stepped;
    for (const AnimationPack& pack : packs.packs)
        for (std::size_t j = 0; j < bindingCount(pack); ++j)
            if (const auto object = objects.object(pack.attachedObjects[j]);
                object && steps(pack, j, *object))
                stepped.push_back(object->identity);
    std::sort(stepped.begin(), stepped.end());
    objects.forEach([&](int, const runtime::GameObject& object) {
        if (const int k = frameFileNumber(object.imagePath, framesFolder))
            names.markShown(k, std::binary_search(stepped.begin(), stepped.end(), object.identity));
    });

    for (AnimationPack& pack : packs.packs) {
        const int frameCount = static_cast<int>(pack.frames.size());
        for (std::size_t j = 0; j < bindingCount(pack); ++j) {
            const int n = pack.attachedObjects[j];
            const std::uint64_t identity = pack.attachedIdentities[j];
            const std::optional<runtime::GameObject> object = objects.object(n);
            if (!object || !steps(pack, j, *object))
                continue;
            int& counter = pack.frameCounters[j];
            if (counter >= frameCount)
                counter = 0;
            ++counter;
            const std::string path = base::joinPath(
                framesFolder,
                base::formatDecimal(names.next(frameFileNumber(object->imagePath, framesFolder))));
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
