#include "player/frames/frame_renderer.h"

#include "player/frames/rotation.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace player::frames {

namespace {

using platform::gfx::Argb;
using platform::gfx::KeyUse;
using platform::gfx::Surface;
using runtime::GameObject;

constexpr Argb opaqueKey = 0xFF000000u;

Argb libraryColourOf(std::int64_t stored) {
    // Colours are kept as 32-bit integers; a key with its top bit set may
    // come back from a file as a negative number.
    return static_cast<Argb>(static_cast<std::uint32_t>(stored));
}

void drawCaption(const GameObject& object, Surface& work) {
    work.setFont(object.fontName, static_cast<int>(object.fontSize / 1.6),
                 static_cast<int>(object.fontSize * 1.8));
    // The objects keep blue-green-red colours; the library draws ARGB.
    const Argb colour = platform::gfx::argbFromSystemColour(libraryColourOf(object.textColour));
    if (object.imagePath.empty()) {
        work.drawText(object.text, 0, 0, colour);
        return;
    }
    const CaptionPlace place = buttonCaptionPlace(work.width(), work.height(),
                                                  static_cast<int>(object.text.size()),
                                                  object.fontSize);
    work.drawText(object.text, place.x, place.y, colour);
}

using Area = FrameRenderer::Area;

Area unite(const Area& a, const Area& b) {
    if (a.left >= a.right || a.top >= a.bottom)
        return b;
    if (b.left >= b.right || b.top >= b.bottom)
        return a;
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

// A rectangle of the given (maybe negative, mirroring) size at (x, y).
Area spanArea(std::int64_t x, std::int64_t y, std::int64_t width, std::int64_t height) {
    return {std::min(x, x + width), std::min(y, y + height), std::max(x, x + width),
            std::max(y, y + height)};
}

// Where drawObject may have put pixels of `object` on the target, `work`
// holding the object as it was prepared: a pixel more on every side than
// any of the ways of drawing reaches. Empty when nothing was drawn.
Area areaDrawn(const GameObject& object, const Surface& work) {
    if (object.isDestroyed() || work.isEmpty())
        return {};
    constexpr std::int64_t margin = 1;
    Area area;
    if (object.rotation != 0 && libraryColourOf(object.keyColour) != opaqueKey) {
        // The turned and scaled picture stays within its half diagonal, which
        // is at most half its width plus half its height, of its centre.
        const double reach =
            (work.width() / 2.0 + work.height() / 2.0) * std::abs(static_cast<double>(object.scale));
        if (!std::isfinite(reach))
            return {};
        const auto extent = static_cast<std::int64_t>(std::min(std::ceil(reach), 1e12)) + 2;
        area = {object.left - extent, object.top - extent, object.left + extent, object.top + extent};
    } else {
        // Unstretched at its own size, or stretched to the object's.
        area = unite(spanArea(object.left, object.top, work.width(), work.height()),
                     spanArea(object.left, object.top, object.width, object.height));
    }
    return {area.left - margin, area.top - margin, area.right + margin, area.bottom + margin};
}

} // namespace

CaptionPlace buttonCaptionPlace(int pictureWidth, int pictureHeight, int textBytes, int fontSize) {
    const double x = pictureWidth / 2.0 - static_cast<double>(textBytes) * fontSize / 3.6;
    const double y = pictureHeight / 2.0 - fontSize * 1.8 / 2;
    return {static_cast<int>(x), static_cast<int>(y)};
}

float rotationRadians(int degrees) {
    // 6.295, not two pi: the turn the games were made with.
    return static_cast<float>(degrees * 6.295 / 360);
}

void FramePictures::load(Surface& work, const std::string& path) {
    if (auto found = loaded_.find(path); found != loaded_.end()) {
        work.takePicture(found->second);
        return;
    }
    work.load(path);
    Surface picture;
    picture.takePicture(work);
    loaded_.emplace(path, std::move(picture));
}

void drawObject(const GameObject& object, Surface& work, Surface& target, FramePictures* pictures) {
    if (object.isDestroyed())
        return;
    // The work surface gets new pixels for every object (a new blank one, or
    // the picture loaded anew, which leaves it empty when the file cannot be
    // read), so it needs no emptying between objects.
    if (object.imagePath.empty())
        work.makeOffscreen(object.width, object.height);
    else if (pictures)
        pictures->load(work, object.imagePath);
    else
        work.load(object.imagePath);
    if (!object.text.empty())
        drawCaption(object, work);

    const Argb key = libraryColourOf(object.keyColour);
    if (key == opaqueKey) {
        target.drawStretched(work, object.left, object.top, object.width, object.height,
                             KeyUse::Opaque);
        return;
    }
    if (key == 0)
        work.clearColourKey();
    else
        work.setColourKey(platform::gfx::argbFromSystemColour(key));

    if (object.rotation != 0) {
        target.drawRotated(work, object.left, object.top, rotationRadians(object.rotation),
                           object.scale);
    } else if (object.transparency == 0 || object.transparency == 255) {
        // A stretch to the picture's own size is a plain draw, and that is
        // the common case of sprites drawn at their size.
        const bool ownSize = object.width == work.width() && object.height == work.height();
        if ((object.imagePath.empty() && !object.text.empty()) || ownSize)
            target.draw(work, object.left, object.top);
        else
            target.drawStretched(work, object.left, object.top, object.width, object.height,
                                 KeyUse::WithKey);
    } else if (object.transparency <= 255) {
        target.drawBlended(work, object.left, object.top, object.transparency);
    }
}

void FrameRenderer::renderFrame() {
    std::lock_guard drawing(drawingLock_);
    if (!drawnAreaKnown_) {
        backBuffer_.fill(0x00000000u);
    } else {
        const Area cut{std::max<std::int64_t>(drawnArea_.left, 0), std::max<std::int64_t>(drawnArea_.top, 0),
                       std::min<std::int64_t>(drawnArea_.right, backBuffer_.width()),
                       std::min<std::int64_t>(drawnArea_.bottom, backBuffer_.height())};
        if (cut.left < cut.right && cut.top < cut.bottom)
            backBuffer_.fillArea(static_cast<int>(cut.left), static_cast<int>(cut.top),
                                 static_cast<int>(cut.right - cut.left),
                                 static_cast<int>(cut.bottom - cut.top), 0x00000000u);
    }
    drawnAreaKnown_ = true;
    drawnArea_ = {};
    advanceSkeletons(skeletons_, objects_);
    pictures_.clear();
    for (const GameObject& object : objects_.snapshot()) {
        drawObject(object, workSurface_, backBuffer_, &pictures_);
        drawnArea_ = unite(drawnArea_, areaDrawn(object, workSurface_));
    }
}

} // namespace player::frames
