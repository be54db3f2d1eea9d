// An animation pack: split into frames and joined again, and loaded as the
// player and the studio load it.
#include "driver.h"
#include "scratch.h"

#include "base/animation_pack.h"

#include <cstdlib>

namespace {

void run(std::string_view bytes) {
    const std::vector<std::string> frames = base::splitAnimationPack(bytes);
    // Written and read again, a pack keeps its frames (leading empty frames
    // leave no trace when written).
    const std::string written = base::joinAnimationPack(frames);
    if (base::joinAnimationPack(base::splitAnimationPack(written)) != written)
        std::abort();
    const std::string path = fuzz::inScratch("包");
    base::writeScratchFile(path, bytes);
    if (base::readAnimationPack(path) != frames)
        std::abort();
}

} // namespace

fuzz::Harness fuzz::harness() {
    return {"animation_pack", run, [] { fuzz::enterScratchFolder("animation_pack"); },
            {"----------785---------", "BM", "\x89PNG"},
            {base::joinAnimationPack({"BM1234", "BM5678", ""}), "----------785---------"}};
}
