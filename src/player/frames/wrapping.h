// Sums of script integers wrap at 32 bits, as the game scripts' integers do,
// instead of overflowing.
#pragma once

#include <cstdint>

namespace player::frames {

inline int wrappingAdd(int a, int b) {
    return static_cast<int>(static_cast<std::int64_t>(a) + b);
}

} // namespace player::frames
