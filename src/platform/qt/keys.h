// Qt keys as the Windows virtual-key codes that the programs test.
#pragma once

#include <Qt>

namespace platform::qt {

// 0 for a key without a code.
int virtualKeyOf(int qtKey, Qt::KeyboardModifiers modifiers);
// The modifier bits of platform::ui (shift 1, control 2, alt 4).
int modifiersOf(Qt::KeyboardModifiers modifiers);

} // namespace platform::qt
