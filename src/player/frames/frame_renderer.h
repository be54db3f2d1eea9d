// One frame of the game: the back buffer emptied, the rotation sequences
// stepped, then every object that is not destroyed prepared in the work
// surface and put on the back buffer in number order, later ones over
// earlier ones. Hidden objects are drawn too; the flag only keeps them out
// of hit tests and collisions.
//
// Threads: frames are drawn by a frame worker and, for 刷新, on the UI thread,
// while the UI thread and fade workers change the tables. A frame walks a
// snapshot of the tables taken after the sequences are stepped, so no change
// overlaps the walk; and the back buffer and the work surface are only used
// with drawingLock() held, which 刷新, the worker and presenting all take.
#pragma once

#include "platform/gfx/surface.h"
#include "player/runtime/animation_tables.h"
#include "player/runtime/object_tables.h"

#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

namespace player::frames {

// The pictures one frame has loaded, by file name: each file is looked at
// once a frame, so a picture rewritten between two frames (an animation's
// frame file) is read anew in the next one.
class FramePictures {
  public:
    // What work.load(path) gives, the file looked at only the first time in
    // the frame.
    void load(platform::gfx::Surface& work, const std::string& path);
    // A new frame begins.
    void clear() { loaded_.clear(); }

  private:
    std::unordered_map<std::string, platform::gfx::Surface> loaded_;
};

class FrameRenderer {
  public:
    FrameRenderer(runtime::ObjectTables& objects, runtime::SkeletonTable& skeletons,
                  platform::gfx::Surface& backBuffer, platform::gfx::Surface& workSurface)
        : objects_(objects), skeletons_(skeletons), backBuffer_(backBuffer),
          workSurface_(workSurface) {}

    // Draws one frame into the back buffer; waits for a frame being drawn on
    // another thread to be done first.
    void renderFrame();

    // Held while the back buffer or the work surface is in use.
    std::mutex& drawingLock() { return drawingLock_; }

    // A rectangle of back-buffer pixels, right and bottom edges excluded.
    struct Area {
        std::int64_t left = 0;
        std::int64_t top = 0;
        std::int64_t right = 0;
        std::int64_t bottom = 0;
    };

  private:
    runtime::ObjectTables& objects_;
    runtime::SkeletonTable& skeletons_;
    platform::gfx::Surface& backBuffer_;
    platform::gfx::Surface& workSurface_;
    std::mutex drawingLock_;
    // Every pixel of the back buffer outside this area is 0x00000000, so
    // only the area needs emptying before the next frame: what the objects
    // of the frame before covered. The whole buffer until the first frame.
    bool drawnAreaKnown_ = false;
    Area drawnArea_;
    FramePictures pictures_;
};

// Prepares one object in `work` and puts it on `target` by the four ways of
// drawing: stretched opaque (key colour 0xFF000000), turned, plain or
// stretched with the colour key, blended. Destroyed objects draw nothing.
// Pictures come from `pictures` when given, else from their files.
void drawObject(const runtime::GameObject& object, platform::gfx::Surface& work,
                platform::gfx::Surface& target, FramePictures* pictures = nullptr);

// Where a button's caption goes on its picture of the given size.
struct CaptionPlace {
    int x = 0;
    int y = 0;
};
CaptionPlace buttonCaptionPlace(int pictureWidth, int pictureHeight, int textBytes, int fontSize);

// The turn of a rotated draw in radians: degrees x 6.295 / 360, in double
// precision, handed on as a float.
float rotationRadians(int degrees);

} // namespace player::frames
