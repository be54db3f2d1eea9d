/*
 * Joins frames into pack bytes and cuts pack bytes back into frames; the two file functions only
 * add the reading or writing around that.
 */
#include "base/animation_pack.h"

#include "base/files.h"
#include "base/text.h"

namespace base {

std::string joinAnimationPack(const std::vector<std::string>& frames) {
    std::string pack;
    for (const std::string& frame : frames) {
        // An empty pack stands for "no frame yet": the frames "", "A", "", "B" give A, two
        // separators, B.
        if (pack.empty()) {
            pack = frame;
        } else {
            pack += animationPackSeparator;
            pack += frame;
        }
    }
    return pack;
}

std::vector<std::string> splitAnimationPack(std::string_view bytes) {
    if (bytes.empty())
        return {};
    return splitText(bytes, animationPackSeparator);
}

std::optional<std::vector<std::string>> readAnimationPack(std::string_view path) {
    std::optional<std::string> bytes = readWholeFile(path);
    if (!bytes)
        return std::nullopt;
    return splitAnimationPack(*bytes);
}

bool writeAnimationPack(std::string_view path, const std::vector<std::string>& frames) {
    return writeWholeFile(path, joinAnimationPack(frames));
}

} // namespace base
