// The animation pack: one file holding the frames of an animation, each the
// whole content of a picture file, joined by a fixed 22-byte separator. There
// is no header, count, length or trailer, and nothing is escaped, so frame
// bytes that contain the separator read back as two frames. The studio, the
// pack editor and the player all read and write packs through here.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace base {

// "----------785---------": ten hyphens, 785, nine hyphens.
inline constexpr std::string_view animationPackSeparator = "----------785---------";

// The pack bytes of `frames`: an empty frame while nothing has been written
// yet leaves no trace; after that every frame is put behind a separator. So
// no frame gives "", and one frame gives that frame's bytes alone.
std::string joinAnimationPack(const std::vector<std::string>& frames);

// The frames of pack bytes, in file order: the pieces between separators.
// An empty pack holds no frame; an empty piece elsewhere (two separators in a
// row, a separator at the end) is kept as an empty frame, so that the frame
// count and order of what was written survive.
std::vector<std::string> splitAnimationPack(std::string_view bytes);

// The frames of the pack file at `path` (a system path); nothing when the
// file cannot be read.
std::optional<std::vector<std::string>> readAnimationPack(std::string_view path);

// Writes the pack file whole (through a temporary file and a rename).
bool writeAnimationPack(std::string_view path, const std::vector<std::string>& frames);

} // namespace base
