#include "project/dialog_frame.h"

#include <memory>

namespace project {

namespace ui = platform::ui;

namespace {

constexpr int canvasRedrawMs = 30;

void centreOver(ui::Window& dialog, ui::Window& owner) {
    dialog.setOwner(&owner);
    dialog.move(owner.left() + (owner.width() - dialog.width()) / 2,
                owner.top() + (owner.height() - dialog.height()) / 2);
}

} // namespace

void frameOnBackground(ui::Window& window, ui::PictureBox& background) {
    window.setBorderless(true);
    for (ui::Control* c : window.controls())
        if (c != &background)
            c->setParent(&background);
}

void bindCaptionMove(ui::Window& window, ui::Label& caption) {
    struct Drag {
        bool active = false;
        ui::Point grab; // pointer minus window position at the press
    };
    auto drag = std::make_shared<Drag>();
    ui::Services& services = window.application().services();
    caption.onLeftPress = [&window, &services, drag] {
        const ui::Point p = services.pointerPosition();
        drag->active = true;
        drag->grab = {p.x - window.left(), p.y - window.top()};
    };
    caption.onMouseMove = [&window, &services, drag] {
        if (!drag->active)
            return;
        const ui::Point p = services.pointerPosition();
        window.move(p.x - drag->grab.x, p.y - drag->grab.y);
    };
    caption.onLeftRelease = [drag] { drag->active = false; };
}

void styleOkLabel(ui::Label& label) {
    label.setAlignment(ui::Alignment::centre);
    label.setBackColour(ui::colourFromRgb(0x2F, 0x7B, 0xD8));
    label.setTextColour(0xFFFFFF);
}

void openOver(ui::Window& dialog, ui::Window& owner) {
    centreOver(dialog, owner);
    dialog.openModal();
}

void openWithRedrawStopped(Studio& studio, ui::Window& window) {
    studio.window.时钟1.setPeriod(0);
    window.openModal();
    studio.window.时钟1.setPeriod(canvasRedrawMs);
}

void openModalOverMainWindow(Studio& studio, ui::Window& window) {
    centreOver(window, studio.window);
    openWithRedrawStopped(studio, window);
}

} // namespace project
