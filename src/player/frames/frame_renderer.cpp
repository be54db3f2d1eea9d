#include "player/frames/frame_renderer.h"

#include "player/frames/rotation.h"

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

void drawObject(const GameObject& object, Surface& work, Surface& target) {
    if (object.isDestroyed())
        return;
    // The work surface gets new pixels for every object (a new blank one, or
    // the picture loaded anew, which leaves it empty when the file cannot be
    // read), so it needs no emptying between objects.
    if (object.imagePath.empty())
        work.makeOffscreen(object.width, object.height);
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
    backBuffer_.fill(0x00000000u);
    advanceSkeletons(skeletons_, objects_);
    for (const GameObject& object : objects_.snapshot())
        drawObject(object, workSurface_, backBuffer_);
}

} // namespace player::frames
