#include "editing/help_window.h"

#include "base/files.h"
#include "editing/help_text.h"

namespace editing {

namespace ui = platform::ui;

HelpWindow::HelpWindow(ui::Application& app) : Window(app, "HelpWindow", {0, 0, 380, 250}) {
    setText("帮助");
    编辑框1.setMultiline(true);
    // Edits here would go nowhere: the help text is the studio's own file.
    编辑框1.setReadOnly(true);
    onCreated = [this] { 编辑框1.setText(helpWindowText()); };
}

std::string helpWindowText() {
    if (!base::fileExists(helpTextPath()))
        return "找不到帮助文档：" + helpTextPath();
    return readHelpText();
}

void openHelpWindow(ui::Application& app, ui::Window& owner) {
    HelpWindow help(app);
    help.setOwner(&owner);
    help.openModal();
}

} // namespace editing
