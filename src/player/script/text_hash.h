// A hash for maps keyed by texts that can be looked up by a string_view,
// without making a string of the key first.
#pragma once

#include <functional>
#include <string_view>

namespace player::script {

struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const {
        return std::hash<std::string_view>{}(text);
    }
};

} // namespace player::script
