#include "designer/font_window.h"

#include "project/dialog_frame.h"
#include "project/scene_objects.h"
#include "project/window_file.h"

#include "base/text.h"

namespace designer {

namespace ui = platform::ui;

FontWindow::FontWindow(ui::Application& app) : Window(app, "FontWindow", {0, 0, 208, 201}) {
    setText("字体");
    标签1.setText("字体");
    标签2.setText("颜色");
    标签3.setText("大小");
    标签5.setText("内容");
    标签4.setText("确定");
    project::styleOkLabel(标签4);
}

std::string fontNameOfListText(std::string_view text) {
    // The desktop may add the foundry in brackets ("C059 [urw]").
    for (std::string_view words : {" (", " ["}) {
        const std::size_t cut = base::findText(text, words);
        if (cut != std::string_view::npos)
            text = text.substr(0, cut);
    }
    return std::string(text);
}

void openFontWindow(project::Studio& studio) {
    project::SceneObject* object = project::selectedObject(studio.state, studio.window);
    if (object == nullptr)
        return;
    const int index = project::selectedObjectIndex(studio.window);
    FontWindow dialog(studio.app);
    dialog.onCreated = [&dialog, object] {
        dialog.编辑框1.setText(base::formatDecimal(object->fontSize));
        dialog.编辑框2.setText(object->text);
        dialog.颜色选择器1.setColour(object->textColour);
        // A font that is not installed still shows, as the first entry.
        ui::FontList& fonts = dialog.字体列表框1;
        if (!fonts.selectFont(object->fontOrCommand) && !object->fontOrCommand.empty()) {
            std::vector<std::string> items = fonts.items();
            items.insert(items.begin(), object->fontOrCommand);
            fonts.setItems(std::move(items));
            fonts.selectFont(object->fontOrCommand);
        }
        fonts.setText(object->fontOrCommand);
    };
    dialog.编辑框2.onContentChanged = [] {};
    dialog.标签4.onLeftPress = [&dialog, &studio, index] {
        // A caption the window file could not give back stays in the box to
        // be mended, and the author is told which text cannot be used.
        const std::string problem =
            project::unstorableTextProblem(dialog.编辑框2.text(), project::StoredText::quoted);
        if (!problem.empty()) {
            project::showStudioMessage(studio, problem);
            return;
        }
        dialog.close();
        if (index < 1 || index > static_cast<int>(studio.state.sceneObjects.size()))
            return;
        project::SceneObject& o = studio.state.sceneObjects[index - 1];
        o.fontSize = base::textToInt(dialog.编辑框1.text());
        o.text = dialog.编辑框2.text();
        o.fontOrCommand = fontNameOfListText(dialog.字体列表框1.text());
        o.textColour = dialog.颜色选择器1.colour();
    };
    project::openOver(dialog, studio.window);
}

} // namespace designer
