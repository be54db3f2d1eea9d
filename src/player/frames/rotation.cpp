#include "player/frames/rotation.h"

#include "base/text.h"
#include "player/frames/bindings.h"
#include "player/frames/wrapping.h"

#include <mutex>
#include <optional>

namespace player::frames {

namespace {

using runtime::GameObject;

// Scale and centre (left and top become the point about which the object is
// drawn turned), then `alsoChange`, in one write so that no frame sees half
// of it. The identity of the object, nothing when n is no entry.
std::optional<std::uint64_t> centreForRotation(runtime::ObjectTables& objects, int n,
                                               const PictureWidth& pictureWidth,
                                               const std::function<void(GameObject&)>& alsoChange) {
    const std::optional<GameObject> before = objects.object(n);
    if (!before)
        return std::nullopt;
    // The picture is measured outside the tables' lock; only the UI thread
    // changes an object's geometry, so nothing moves meanwhile.
    const float scale = rotationScale(before->width, pictureWidth(before->imagePath));
    const bool bound = updateBound(objects, n, before->identity, [&](GameObject& object) {
        object.scale = scale;
        object.left = wrappingAdd(object.left, object.width / 2);
        object.top = wrappingAdd(object.top, object.height / 2);
        alsoChange(object);
    });
    if (!bound)
        return std::nullopt;
    return before->identity;
}

} // namespace

float rotationScale(int objectWidth, int pictureWidth) {
    if (pictureWidth <= 0)
        return 1.0f;
    return static_cast<float>(static_cast<double>(objectWidth) / pictureWidth);
}

void loadSkeleton(runtime::SkeletonTable& skeletons, runtime::ObjectTables& objects,
                  std::string_view angles, int n, const PictureWidth& pictureWidth) {
    const std::optional<std::uint64_t> identity =
        centreForRotation(objects, n, pictureWidth, [](GameObject&) {});
    if (!identity)
        return;
    runtime::Skeleton skeleton;
    skeleton.object = n;
    skeleton.objectIdentity = *identity;
    skeleton.angles = base::splitText(angles, ">");
    std::lock_guard lock(skeletons.mutex);
    skeletons.skeletons.push_back(std::move(skeleton));
}

void advanceSkeletons(runtime::SkeletonTable& skeletons, runtime::ObjectTables& objects) {
    std::lock_guard lock(skeletons.mutex);
    for (runtime::Skeleton& skeleton : skeletons.skeletons) {
        if (skeleton.angles.empty())
            continue;
        const int step = skeleton.step >= static_cast<int>(skeleton.angles.size()) ? 1 : skeleton.step + 1;
        const int angle = base::textToInt(skeleton.angles[static_cast<std::size_t>(step) - 1]);
        if (updateBound(objects, skeleton.object, skeleton.objectIdentity,
                        [&](GameObject& object) { object.rotation = angle; }))
            skeleton.step = step;
    }
}

void setRotation(runtime::ObjectTables& objects, int n, int degrees, const PictureWidth& pictureWidth) {
    centreForRotation(objects, n, pictureWidth, [&](GameObject& object) { object.rotation = degrees; });
}

} // namespace player::frames
