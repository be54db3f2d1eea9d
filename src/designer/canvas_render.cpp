#include "designer/canvas_render.h"

#include "platform/gfx/screen.h"
#include "platform/gfx/surface.h"
#include "project/scene_objects.h"

#include "base/files.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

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

Area intersect(const Area& a, const Area& b) {
    const int left = std::max(a.left, b.left);
    const int top = std::max(a.top, b.top);
    const int right = std::min(a.left + a.width, b.left + b.width);
    const int bottom = std::min(a.top + a.height, b.top + b.height);
    return {left, top, std::max(right - left, 0), std::max(bottom - top, 0)};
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

// The handles are white, which the key 0 of their surface never drops, on a
// surface that is otherwise black and dropped: drawn straight onto the
// canvas they look the same, at no cost for the object's size.
void drawHandles(Surface& target, const SceneObject& object) {
    const int w = object.width;
    const int h = object.height;
    const int dx = object.x - 7;
    const int dy = object.y - 7;
    for (auto [cx, cy] : {std::pair{6, 6}, {w + 6, 6}, {6, h + 6}, {w + 6, h + 6}})
        target.fillCircle(cx + dx, cy + dy, 4, handleColour);
    target.drawRectangle(10 + dx, 6 + dy, w + 2 + dx, 6 + dy, handleColour);
    target.drawRectangle(6 + dx, 10 + dy, 6 + dx, h + 2 + dy, handleColour);
    target.drawRectangle(w + 6 + dx, h + 2 + dy, w + 6 + dx, 12 + dy, handleColour);
    target.drawRectangle(w + 2 + dx, h + 6 + dy, 12 + dx, h + 6 + dy, handleColour);
}

Area areaOfLine(int x1, int y1, int x2, int y2) {
    return {std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1) + 1, std::abs(y2 - y1) + 1};
}

// A box surface is transparent black except for its caption and its frame
// lines, so only the parts that hold them are drawn (each part from a
// surface of its own size with everything drawn on it, so that where parts
// overlap they agree): a box as large as the canvas costs no more than its
// caption. Under the opaque key the box is first filled black.
void drawBox(const SceneObject& object, Surface& surface, Surface& target, const Placement& at,
             bool framed, const Area& drawn) {
    const Area area = visiblePart(target, object.x, object.y, at.width, at.height);
    if (area.width <= 0 || area.height <= 0)
        return;
    const Area inPart = intersect(area, drawn);
    if (inPart.width <= 0 || inPart.height <= 0)
        return;
    const Argb key = storedColour(object.keyColour);
    if (key == opaqueKeyColour) {
        Surface black(1, 1);
        black.fill(opaqueBlack);
        target.drawStretched(black, area.left, area.top, area.width, area.height, KeyUse::Opaque);
    }
    std::vector<Area> parts; // in the box's own coordinates
    if (!object.text.empty()) {
        surface.setFont(object.fontOrCommand, static_cast<int>(object.fontSize / 1.6),
                        static_cast<int>(object.fontSize * 1.8));
        const int line = static_cast<int>(object.fontSize * 1.8);
        const int bytes = static_cast<int>(object.text.size());
        int tx = 0;
        int ty = 0;
        if (!object.imagePath.empty()) {
            tx = static_cast<int>(at.width / 2.0 - bytes * object.fontSize / 3.6);
            ty = static_cast<int>(at.height / 2.0 - object.fontSize * 1.8 / 2);
        }
        // Room around the caption for glyphs that reach past their cell.
        parts.push_back(
            {tx - line, ty - line, surface.textWidth(object.text) + 3 * line, 3 * line});
    }
    if (framed) {
        const int w = object.width;
        const int h = object.height;
        parts.push_back(areaOfLine(1, 1, w + 1, 1));
        parts.push_back(areaOfLine(1, 1, 1, h + 1));
        parts.push_back(areaOfLine(1, h - 1, w, h - 1));
        parts.push_back(areaOfLine(w - 1, 1, w - 1, h));
    }
    for (const Area& part : parts) {
        const Area box =
            visiblePart(target, object.x + part.left, object.y + part.top, part.width, part.height);
        const Area piece = intersect(box, area);
        if (piece.width <= 0 || piece.height <= 0)
            continue;
        const Placement here{at.width, at.height, object.x - piece.left, object.y - piece.top};
        surface.makeOffscreen(piece.width, piece.height);
        // The frame goes under the caption, which the game draws whole: its
        // first column and top row lie on the frame's lines.
        if (framed)
            drawBoxFrame(surface, object.width, object.height, here);
        if (!object.text.empty())
            drawCaption(object, surface, here);
        if (key == opaqueKeyColour || key == 0)
            surface.clearColourKey();
        else
            surface.setColourKey(platform::gfx::argbFromSystemColour(key));
        target.draw(surface, piece.left, piece.top);
    }
}

// Where a picture drawn at (x, y) with the size given lands; a negative
// size spans back from x (or y).
Area pictureArea(int x, int y, int width, int height) {
    const std::int64_t left = width < 0 ? std::int64_t{x} + width : x;
    const std::int64_t top = height < 0 ? std::int64_t{y} + height : y;
    const std::int64_t right = left + std::abs(std::int64_t{width});
    const std::int64_t bottom = top + std::abs(std::int64_t{height});
    auto cut = [](std::int64_t v) {
        return static_cast<int>(std::clamp<std::int64_t>(v, INT32_MIN / 2, INT32_MAX / 2));
    };
    return {cut(left), cut(top), cut(right) - cut(left), cut(bottom) - cut(top)};
}

// `drawn` is the part of the target being drawn: an object outside it is
// only measured.
void drawObject(SceneObject& object, bool selected, Surface& surface, Surface& target,
                NaturalSize& natural, const Area& drawn) {
    const int bytes = static_cast<int>(object.text.size());
    const Argb key = storedColour(object.keyColour);
    const bool unsized = object.width == 0 && object.height == 0;
    if (drawnAsBox(object)) {
        Placement at;
        at.width = unsized ? naturalTextWidth(object.fontSize, bytes) : object.width;
        at.height = unsized ? naturalTextHeight(object.fontSize) : object.height;
        // A box without text still gets a size of its own rather than the
        // previous object's: no width, one line high.
        natural = object.text.empty() ? NaturalSize{0, naturalTextHeight(object.fontSize)}
                                      : NaturalSize{naturalTextWidth(object.fontSize, bytes),
                                                    naturalTextHeight(object.fontSize)};
        // Drawn at the size it has now; the box surface is as large as the
        // box, so stretched and unstretched draws are the same.
        drawBox(object, surface, target, at, object.imagePath.empty() && !selected, drawn);
    } else {
        // Loading replaces every pixel, or empties the surface.
        surface.load(picturePathOf(object));
        natural = {surface.width(), surface.height()};
        const Placement at{surface.width(), surface.height(), 0, 0};
        if (!object.text.empty() && object.imagePath == extensionMarker)
            natural = {naturalTextWidth(object.fontSize, bytes),
                       naturalTextHeight(object.fontSize)};
        const bool stretched = key == opaqueKeyColour || !unsized;
        const Area lands =
            stretched ? pictureArea(object.x, object.y, unsized ? surface.width() : object.width,
                                    unsized ? surface.height() : object.height)
                      : pictureArea(object.x, object.y, surface.width(), surface.height());
        const Area seen = intersect(lands, drawn);
        if (surface.isEmpty() || seen.width <= 0 || seen.height <= 0) {
            if (unsized) {
                object.width = natural.width;
                object.height = natural.height;
            }
            if (selected)
                drawHandles(target, object);
            return;
        }
        if (!object.text.empty())
            drawCaption(object, surface, at);
        if (key != opaqueKeyColour) {
            if (key == 0)
                surface.clearColourKey();
            else
                surface.setColourKey(platform::gfx::argbFromSystemColour(key));
        }
        if (key == opaqueKeyColour) {
            const int w = unsized ? surface.width() : object.width;
            const int h = unsized ? surface.height() : object.height;
            target.drawStretched(surface, object.x, object.y, w, h, KeyUse::Opaque);
        } else if (unsized) {
            target.draw(surface, object.x, object.y);
        } else {
            target.drawStretched(surface, object.x, object.y, object.width, object.height,
                                 KeyUse::WithKey);
        }
    }
    if (unsized) {
        object.width = natural.width;
        object.height = natural.height;
    }
    if (selected)
        drawHandles(target, object);
}

} // namespace

int naturalTextWidth(int fontSize, std::size_t textBytes) {
    return static_cast<int>(fontSize / 1.5 * static_cast<double>(textBytes));
}

int naturalTextHeight(int fontSize) {
    return static_cast<int>(fontSize * 1.8);
}

namespace {

void render(project::StudioState& state, int selectedIndex, const Area& part) {
    Surface& surface = *state.drawSurface;
    Surface& back = state.canvasScreen->backBuffer();
    back.setClip(part.left, part.top, part.width, part.height);
    back.fill(0);

    surface.load(base::joinPath(base::runDirectory(), "操作编辑.bmp"));
    surface.clearColourKey();
    back.draw(surface, 0, 0);

    NaturalSize natural;
    const std::size_t count = state.sceneObjects.size();
    for (std::size_t i = 0; i < count; ++i)
        drawObject(state.sceneObjects[i], static_cast<int>(i) + 1 == selectedIndex, surface, back,
                   natural, part);
    back.clearClip();
}

// The part cut to the back buffer.
CanvasPart onBackBuffer(const platform::gfx::Screen& screen, const CanvasPart& part) {
    const Surface& back = screen.backBuffer();
    const Area cut = intersect({part.left, part.top, part.width, part.height},
                               {0, 0, back.width(), back.height()});
    return {cut.left, cut.top, cut.width, cut.height};
}

// Whether the latest drawing covers the part.
bool drawnOver(const project::StudioState& state, const CanvasPart& part) {
    if (state.canvasDrawnScreen.lock() != state.canvasScreen)
        return true; // drawn whole, or never: the same picture all over
    const CanvasPart& drawn = state.canvasDrawnPart;
    return part.empty() || (part.left >= drawn.left && part.top >= drawn.top &&
                            part.right() <= drawn.right() && part.bottom() <= drawn.bottom());
}

} // namespace

void renderDesignCanvas(project::StudioState& state, int selectedIndex) {
    if (!state.canvasScreen)
        return;
    if (!state.drawSurface)
        state.drawSurface = std::make_shared<Surface>();
    const Surface& back = state.canvasScreen->backBuffer();
    render(state, selectedIndex, {0, 0, back.width(), back.height()});
    state.canvasDrawnScreen.reset();
}

void renderDesignCanvas(project::StudioState& state, int selectedIndex, const CanvasPart& part) {
    if (!state.canvasScreen)
        return;
    if (!state.drawSurface)
        state.drawSurface = std::make_shared<Surface>();
    const CanvasPart cut = onBackBuffer(*state.canvasScreen, part);
    render(state, selectedIndex, {cut.left, cut.top, cut.width, cut.height});
    state.canvasDrawnScreen = state.canvasScreen;
    state.canvasDrawnPart = cut;
}

void renderDesignCanvas(project::Studio& studio) {
    renderDesignCanvas(studio.state, project::selectedObjectIndex(studio.window),
                       visibleCanvasPart(studio.window));
}

CanvasPart visibleCanvasPart(const project::MainWindow& window) {
    const platform::ui::Control* control = &window.图片框4;
    // What shows, carried out through one container after another, and
    // where the canvas's own (0, 0) lies, both in the coordinates reached.
    int originX = control->left();
    int originY = control->top();
    Area seen{originX, originY, control->width(), control->height()};
    for (const platform::ui::Control* container = control->parent(); container != nullptr;
         container = container->parent()) {
        seen = intersect(seen, {0, 0, container->width(), container->height()});
        seen.left += container->left();
        seen.top += container->top();
        originX += container->left();
        originY += container->top();
    }
    const platform::ui::Size client = window.clientSize();
    seen = intersect(seen, {0, 0, client.width, client.height});
    if (seen.width <= 0 || seen.height <= 0)
        return {};
    return {seen.left - originX, seen.top - originY, seen.width, seen.height};
}

void canvasRedrawTick(project::Studio& studio) {
    project::StudioState& state = studio.state;
    if (!state.canvasScreen) {
        renderDesignCanvas(studio);
        return;
    }
    const CanvasPart view = onBackBuffer(*state.canvasScreen, visibleCanvasPart(studio.window));
    // A part that has come into view since the latest drawing (a larger
    // viewport, a pan past the workspace's edge) has no picture yet.
    if (!drawnOver(state, view))
        renderDesignCanvas(state, project::selectedObjectIndex(studio.window), view);
    state.canvasScreen->present(std::min(studio.window.图片框4.width(), view.right()),
                                std::min(studio.window.图片框4.height(), view.bottom()));
    renderDesignCanvas(state, project::selectedObjectIndex(studio.window), view);
}

} // namespace designer
