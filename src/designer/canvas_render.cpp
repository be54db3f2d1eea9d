#include "designer/canvas_render.h"

#include "platform/gfx/screen.h"
#include "platform/gfx/surface.h"
#include "project/scene_objects.h"

#include "base/files.h"

#include <cstdint>
#include <memory>

namespace designer {

namespace {

using platform::gfx::Argb;
using platform::gfx::KeyUse;
using platform::gfx::Surface;
using project::SceneObject;

constexpr Argb opaqueBlack = 0xFF000000u;
constexpr std::string_view extensionMarker = "拓展";
constexpr std::string_view noResourceText = "无素材或资源";
constexpr std::string_view animationCommand = "创建动画";

// Stored colours are signed: a key with its top bit set is negative.
Argb storedColour(std::int32_t colour) {
    return static_cast<Argb>(static_cast<std::uint32_t>(colour));
}

bool drawnAsBox(const SceneObject& object) {
    return object.imagePath.empty() ||
           (object.imagePath == extensionMarker && object.text == noResourceText);
}

std::string picturePathOf(const SceneObject& object) {
    if (object.imagePath != extensionMarker)
        return object.imagePath;
    // An animation object shows the preview frame written beside its pack.
    const std::string name =
        object.fontOrCommand == animationCommand ? object.text + ".bmp" : object.text;
    return base::joinPath(project::libraryFolder(), name);
}

struct NaturalSize {
    int width = 0;
    int height = 0;
};

void drawCaption(const SceneObject& object, Surface& surface) {
    const int bytes = static_cast<int>(object.text.size());
    surface.setFont(object.fontOrCommand, static_cast<int>(object.fontSize / 1.6),
                    static_cast<int>(object.fontSize * 1.8));
    // The objects keep blue-green-red colours, as the game does; the library
    // draws ARGB.
    const Argb colour = platform::gfx::argbFromSystemColour(storedColour(object.textColour));
    if (object.imagePath.empty()) {
        surface.drawText(object.text, 0, 0, colour);
        return;
    }
    const int x = static_cast<int>(surface.width() / 2.0 - bytes * object.fontSize / 3.6);
    const int y = static_cast<int>(surface.height() / 2.0 - object.fontSize * 1.8 / 2);
    surface.drawText(object.text, x, y, colour);
}

// Thin lines along the edges of a text or edit box, placed by its stored
// size (drawn as rectangles with two corners on one line).
void drawBoxFrame(Surface& surface, int w, int h) {
    surface.drawRectangle(1, 1, w + 1, 1, frameColour);
    surface.drawRectangle(1, 1, 1, h + 1, frameColour);
    surface.drawRectangle(1, h - 1, w, h - 1, frameColour);
    surface.drawRectangle(w - 1, 1, w - 1, h, frameColour);
}

void drawHandles(Surface& surface, Surface& target, const SceneObject& object) {
    const int w = object.width;
    const int h = object.height;
    surface.makeOffscreen(w + 12, h + 12);
    surface.fill(opaqueBlack);
    for (auto [cx, cy] : {std::pair{6, 6}, {w + 6, 6}, {6, h + 6}, {w + 6, h + 6}})
        surface.fillCircle(cx, cy, 4, handleColour);
    surface.drawRectangle(10, 6, w + 2, 6, handleColour);
    surface.drawRectangle(6, 10, 6, h + 2, handleColour);
    surface.drawRectangle(w + 6, h + 2, w + 6, 12, handleColour);
    surface.drawRectangle(w + 2, h + 6, 12, h + 6, handleColour);
    // Everything black drops out: only the handles and lines show.
    surface.setColourKey(0);
    target.draw(surface, object.x - 7, object.y - 7);
}

void drawObject(SceneObject& object, bool selected, Surface& surface, Surface& target,
                NaturalSize& natural) {
    const int bytes = static_cast<int>(object.text.size());
    surface.fill(opaqueBlack);
    if (drawnAsBox(object)) {
        const bool sized = object.width != 0 || object.height != 0;
        surface.makeOffscreen(sized ? object.width : naturalTextWidth(object.fontSize, bytes),
                              sized ? object.height : naturalTextHeight(object.fontSize));
        // A box without text still gets a size of its own rather than the
        // previous object's: no width, one line high.
        if (object.text.empty())
            natural = {0, naturalTextHeight(object.fontSize)};
    } else {
        surface.load(picturePathOf(object));
        natural = {surface.width(), surface.height()};
    }

    if (!object.text.empty()) {
        if (object.imagePath.empty() || object.imagePath == extensionMarker)
            natural = {naturalTextWidth(object.fontSize, bytes),
                       naturalTextHeight(object.fontSize)};
        drawCaption(object, surface);
    }

    if (object.imagePath.empty() && !selected)
        drawBoxFrame(surface, object.width, object.height);

    const Argb key = storedColour(object.keyColour);
    const bool unsized = object.width == 0 && object.height == 0;
    if (unsized) {
        object.width = natural.width;
        object.height = natural.height;
    }
    if (key == opaqueKeyColour) {
        const int w = unsized ? surface.width() : object.width;
        const int h = unsized ? surface.height() : object.height;
        target.drawStretched(surface, object.x, object.y, w, h, KeyUse::Opaque);
    } else {
        if (key == 0)
            surface.clearColourKey();
        else
            surface.setColourKey(platform::gfx::argbFromSystemColour(key));
        if (unsized || (!object.text.empty() && object.imagePath.empty()))
            target.draw(surface, object.x, object.y);
        else
            target.drawStretched(surface, object.x, object.y, object.width, object.height,
                                 KeyUse::WithKey);
    }
    surface.fill(opaqueBlack);

    if (selected)
        drawHandles(surface, target, object);
    surface.fill(opaqueBlack);
}

} // namespace

int naturalTextWidth(int fontSize, std::size_t textBytes) {
    return static_cast<int>(fontSize / 1.5 * static_cast<double>(textBytes));
}

int naturalTextHeight(int fontSize) {
    return static_cast<int>(fontSize * 1.8);
}

void renderDesignCanvas(project::StudioState& state, int selectedIndex) {
    if (!state.canvasScreen)
        return;
    if (!state.drawSurface)
        state.drawSurface = std::make_shared<Surface>();
    Surface& surface = *state.drawSurface;
    Surface& back = state.canvasScreen->backBuffer();
    back.fill(0);

    surface.load(base::joinPath(base::runDirectory(), "操作编辑.bmp"));
    surface.clearColourKey();
    back.draw(surface, 0, 0);

    NaturalSize natural;
    const std::size_t count = state.sceneObjects.size();
    for (std::size_t i = 0; i < count; ++i)
        drawObject(state.sceneObjects[i], static_cast<int>(i) + 1 == selectedIndex, surface, back,
                   natural);
}

void renderDesignCanvas(project::Studio& studio) {
    renderDesignCanvas(studio.state, project::selectedObjectIndex(studio.window));
}

void canvasRedrawTick(project::Studio& studio) {
    if (studio.state.canvasScreen)
        studio.state.canvasScreen->present(studio.window.图片框4.width(),
                                           studio.window.图片框4.height());
    renderDesignCanvas(studio);
}

} // namespace designer
