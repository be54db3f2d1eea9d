// The pictures that Surface::load decodes are kept, keyed by native file name
// together with the file's modification time, size and inode, so that loading
// the same unchanged file again costs one stat. A file written anew (in place
// or through a temporary file and a rename) is read again at its next load.
// One cache serves the whole process and is locked; surfaces share the
// cached pixels until they change them.
#pragma once

#include <cstddef>

namespace platform::gfx {

// The most bytes of decoded pixels kept (64 MiB to begin with); the pictures
// loaded longest ago go first. 0 turns the cache off and empties it.
void setPictureCacheLimit(std::size_t bytes);
std::size_t pictureCacheLimit();

void clearPictureCache();

} // namespace platform::gfx
