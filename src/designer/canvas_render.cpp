#include "designer/canvas_render.h"

#include "platform/gfx/screen.h"
#include "platform/gfx/surface.h"
#include "project/scene_objects.h"

#include "base/files.h"

#include <algorithm>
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

// The part of a rectangle that lies on the canvas, where a box or the
// handles are drawn: a huge box costs no more than the canvas it covers.
struct Area {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

Area visiblePart(const Surface& target, int x, int y, int width, int height) {
    if (width <= 0 || height <= 0)
        return {x, y, 0, 0};
    const std::int64_t right = std::min<std::int64_t>(std::int64_t{x} + width, target.width());
    const std::int64_t bottom = std::min<std::int64_t>(std::int64_t{y} + height, target.height());
    const int left = std::max(x, 0);
    const int top = std::max(y, 0);
    return {left, top, static_cast<int>(std::max<std::int64_t>(right - left, 0)),
            static_cast<int>(std::max<std::int64_t>(bottom - top, 0))};
}

// Where the drawing of a whole `width` x `height` picture lands on a
// surface that holds only `area` of it: coordinates shift by (dx, dy).
struct Placement {
    int width = 0;
    int height = 0;
    int dx = 0;
    int dy = 0;
};

void drawCaption(const SceneObject& object, Surface& surface, const Placement& at) {
    const int bytes = static_cast<int>(object.text.size());
    surface.setFont(object.fontOrCommand, static_cast<int>(object.fontSize / 1.6),
                    static_cast<int>(object.fontSize * 1.8));
    // The objects keep blue-green-red colours, as the game does; the library
    // draws ARGB.
    const Argb colour = platform::gfx::argbFromSystemColour(storedColour(object.textColour));
    if (object.imagePath.empty()) {
        surface.drawText(object.text, at.dx, at.dy, colour);
        return;
    }
    const int x = static_cast<int>(at.width / 2.0 - bytes * object.fontSize / 3.6);
    const int y = static_cast<int>(at.height / 2.0 - object.fontSize * 1.8 / 2);
    surface.drawText(object.text, x + at.dx, y + at.dy, colour);
}

// Thin lines along the edges of a text or edit box, placed by its stored
// size (drawn as rectangles with two corners on one line).
void drawBoxFrame(Surface& surface, int w, int h, const Placement& at) {
    const int dx = at.dx;
    const int dy = at.dy;
    surface.drawRectangle(1 + dx, 1 + dy, w + 1 + dx, 1 + dy, frameColour);
    surface.drawRectangle(1 + dx, 1 + dy, 1 + dx, h + 1 + dy, frameColour);
    surface.drawRectangle(1 + dx, h - 1 + dy, w + dx, h - 1 + dy, frameColour);
    surface.drawRectangle(w - 1 + dx, 1 + dy, w - 1 + dx, h + dy, frameColour);
}

void drawHandles(Surface& surface, Surface& target, const SceneObject& object) {
    const int w = object.width;
    const int h = object.height;
    const Area area = visiblePart(target, object.x - 7, object.y - 7, w + 12, h + 12);
    const int dx = object.x - 7 - area.left;
    const int dy = object.y - 7 - area.top;
    surface.makeOffscreen(area.width, area.height);
    surface.fill(opaqueBlack);
    for (auto [cx, cy] : {std::pair{6, 6}, {w + 6, 6}, {6, h + 6}, {w + 6, h + 6}})
        surface.fillCircle(cx + dx, cy + dy, 4, handleColour);
    surface.drawRectangle(10 + dx, 6 + dy, w + 2 + dx, 6 + dy, handleColour);
    surface.drawRectangle(6 + dx, 10 + dy, 6 + dx, h + 2 + dy, handleColour);
    surface.drawRectangle(w + 6 + dx, h + 2 + dy, w + 6 + dx, 12 + dy, handleColour);
    surface.drawRectangle(w + 2 + dx, h + 6 + dy, 12 + dx, h + 6 + dy, handleColour);
    // Everything black drops out: only the handles and lines show.
    surface.setColourKey(0);
    target.draw(surface, area.left, area.top);
}

void drawObject(SceneObject& object, bool selected, Surface& surface, Surface& target,
                NaturalSize& natural) {
    const int bytes = static_cast<int>(object.text.size());
    surface.fill(opaqueBlack);
    // A box is drawn only where it lies on the canvas; a picture is whole.
    const bool box = drawnAsBox(object);
    Placement at;
    Area area;
    if (box) {
        const bool sized = object.width != 0 || object.height != 0;
        at.width = sized ? object.width : naturalTextWidth(object.fontSize, bytes);
        at.height = sized ? object.height : naturalTextHeight(object.fontSize);
        area = visiblePart(target, object.x, object.y, at.width, at.height);
        at.dx = object.x - area.left;
        at.dy = object.y - area.top;
        surface.makeOffscreen(area.width, area.height);
        // A box without text still gets a size of its own rather than the
        // previous object's: no width, one line high.
        if (object.text.empty())
            natural = {0, naturalTextHeight(object.fontSize)};
    } else {
        surface.load(picturePathOf(object));
        natural = {surface.width(), surface.height()};
        at.width = surface.width();
        at.height = surface.height();
    }

    if (!object.text.empty()) {
        if (object.imagePath.empty() || object.imagePath == extensionMarker)
            natural = {naturalTextWidth(object.fontSize, bytes),
                       naturalTextHeight(object.fontSize)};
        drawCaption(object, surface, at);
    }

    if (object.imagePath.empty() && !selected)
        drawBoxFrame(surface, object.width, object.height, at);

    const Argb key = storedColour(object.keyColour);
    const bool unsized = object.width == 0 && object.height == 0;
    if (unsized) {
        object.width = natural.width;
        object.height = natural.height;
    }
    if (key != opaqueKeyColour) {
        if (key == 0)
            surface.clearColourKey();
        else
            surface.setColourKey(platform::gfx::argbFromSystemColour(key));
    }
    if (box) {
        // The box surface has the box's own size, so a stretched draw would
        // copy it pixel for pixel.
        if (key == opaqueKeyColour)
            target.drawStretched(surface, area.left, area.top, area.width, area.height,
                                 KeyUse::Opaque);
        else
            target.draw(surface, area.left, area.top);
    } else if (key == opaqueKeyColour) {
        const int w = unsized ? surface.width() : object.width;
        const int h = unsized ? surface.height() : object.height;
        target.drawStretched(surface, object.x, object.y, w, h, KeyUse::Opaque);
    } else if (unsized) {
        target.draw(surface, object.x, object.y);
    } else {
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
