#include "platform/ui/dialogs.h"

#include "platform/ui/window.h"

namespace platform::ui {

bool FileDialog::open() {
    FileDialogRequest request{mode_ == Mode::save, title_, filter_, initialFolder_, fileName_,
                              &window()};
    std::optional<std::string> chosen = app().services().chooseFile(request);
    if (!chosen)
        return false;
    fileName_ = std::move(*chosen);
    return true;
}

void Menu::setChecked(bool c) {
    checked_ = c;
    changed(Property::checked);
}

void Menu::inputClick() {
    raise(onClicked);
}

void Menu::popup(Point screenPoint) {
    app().backend().popupMenu(*this, screenPoint);
}

} // namespace platform::ui
