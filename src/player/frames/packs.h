// Animation packs in a running game: loading, attaching objects, and the
// pack step of the 200 ms animation timer, which writes each attached
// object's next frame to a frame file and points the object at it. All of it
// runs on the UI thread.
#pragma once

#include "base/clock.h"
#include "player/runtime/animation_tables.h"
#include "player/runtime/object_tables.h"

#include <optional>
#include <string>
#include <string_view>

namespace player::frames {

// The highest frame file number; names are 1 to this, without extension.
inline constexpr int frameFileNames = 1000;

// 加载动画包: reads `<run dir>\<file>` and appends it as a pack; its number.
// Nothing when the file does not exist (the caller reports that and ends the
// game). A file that exists but cannot be read gives a pack without frames.
std::optional<int> loadAnimationPack(runtime::PackTable& packs, std::string_view runDirectory,
                                     std::string_view file);

// 置精灵动画: object n shows the pack's frames from the next step on. An
// unknown pack or object, or an object already attached to the pack, changes
// nothing; an attachment left under n by an object that is gone is taken
// over by the object now numbered n, from frame 1.
void attachAnimation(runtime::PackTable& packs, const runtime::ObjectTables& objects, int n,
                     int pack);

// 停止动画: the first attachment of object n to the pack goes; nothing else.
void detachAnimation(runtime::PackTable& packs, int pack, int n);

// The pack step: every attached object moves to its next frame (1, 2, ...,
// the last, then 1 again). The frame is written to `<framesFolder>\<k>` with
// k drawn from 1 to 1000, no name twice in one step and no name that an
// object still shows while names are left (a stopped animation keeps its
// frame); then the object's imagePath names that file. A file is replaced through a
// temporary file and a rename, so a frame being drawn never reads one that
// is half written. Packs without frames, destroyed objects and attachments
// whose object was removed or replaced under its number are passed over.
void animationStep(runtime::PackTable& packs, runtime::ObjectTables& objects,
                   std::string_view framesFolder, base::Random& random);

} // namespace player::frames
