// What the designer's small modal windows share: opened centred over the main
// window, and an OK label that looks like a button.
#pragma once

#include "platform/ui/ui.h"

namespace designer {

inline void styleOkLabel(platform::ui::Label& label) {
    label.setAlignment(platform::ui::Alignment::centre);
    label.setBackColour(platform::ui::colourFromRgb(0x2F, 0x7B, 0xD8));
    label.setTextColour(0xFFFFFF);
}

// Opens `dialog` modally, centred over `owner`; returns when it has closed.
inline void openOver(platform::ui::Window& dialog, platform::ui::Window& owner) {
    dialog.setOwner(&owner);
    dialog.move(owner.left() + (owner.width() - dialog.width()) / 2,
                owner.top() + (owner.height() - dialog.height()) / 2);
    dialog.openModal();
}

} // namespace designer
