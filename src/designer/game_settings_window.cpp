/*
 * Fills a modal dialog from the window settings in the studio state and writes them back in one go
 * once the OK label is pressed and all four boxes pass their checks. The icon goes its own way:
 * chooseGameIcon writes its file at once, so closing the dialog without OK drops edited texts but
 * keeps a new icon. The preview is read from that file on disk, at opening and again once a
 * picture has been chosen, so it shows what is stored and not what was picked.
 */
#include "designer/game_settings_window.h"

#include "designer/toolbar.h"

#include "platform/image/image.h"
#include "project/dialog_frame.h"
#include "project/path_text.h"
#include "project/window_file.h"

#include "base/files.h"
#include "base/text.h"

namespace designer {

namespace ui = platform::ui;

namespace {

// The eight bytes every PNG file begins with; the format is told by them and not by the extension.
constexpr std::string_view pngSignature = "\x89PNG\r\n\x1a\n";

void showIcon(project::Studio& studio, GameSettingsWindow& dialog) {
    const std::string icon = project::gameIconPath(studio.state.projectFilePath);
    dialog.图片框1.setPicture(icon.empty() ? "" : base::readWholeFile(icon).value_or(""));
}

// The icon file is a PNG whatever was chosen: the Android package takes it
// as one.
bool writeIcon(const std::string& picture, const std::string& icon) {
    // A PNG is copied byte for byte, even one named photo.jpg. Other formats, and a file that
    // could not be read, go to the converter, whose result is then the answer.
    const std::optional<std::string> bytes = base::readWholeFile(picture);
    if (bytes && bytes->starts_with(pngSignature))
        return base::copyFile(picture, icon);
    return platform::image::convertToPng24(picture, icon);
}

} // namespace

GameSettingsWindow::GameSettingsWindow(ui::Application& app)
    : Window(app, "GameSettingsWindow", {0, 0, 355, 240}) {
    setText("游戏设置");
    标签1.setText("窗口标题");
    标签2.setText("窗口宽度");
    标签3.setText("窗口高度");
    标签4.setText("游戏名称");
    图片框1.setBordered(true);
    图片框1.setStretched(true);
    图片框1.setBackColour(0xFFFFFF);
    标签6.setText("修改图标");
    标签6.setAlignment(ui::Alignment::centre);
    标签5.setText("确定");
    project::styleOkLabel(标签5);
    通用对话框1.setFilter("图片|*.png;*.bmp;*.jpg;*.jpeg;*.gif|所有文件|*.*");
}

void chooseGameIcon(project::Studio& studio, GameSettingsWindow& dialog) {
    const std::string icon = project::gameIconPath(studio.state.projectFilePath);
    if (icon.empty()) {
        project::showStudioMessage(studio, "工程还没有文件，请先保存工程再修改图标");
        return;
    }
    dialog.通用对话框1.setMode(ui::FileDialog::Mode::open);
    if (!dialog.通用对话框1.open())
        return;
    const std::string chosen = dialog.通用对话框1.fileName();
    // Each test needs the one before it, and the first that fails gives the only message. A 64 x
    // 48 picture stops at the comparison of its sides, before writeIcon could touch the present
    // icon.
    const std::optional<platform::image::PictureSize> size = platform::image::pictureSize(chosen);
    if (!size)
        project::showStudioMessage(studio, "无法读取图片：" + chosen);
    else if (size->width != size->height)
        project::showStudioMessage(studio, "图片比例不一");
    else if (!writeIcon(chosen, icon))
        project::showStudioMessage(studio, "无法写入图标：" + icon);
    showIcon(studio, dialog);
}

void openGameSettingsWindow(project::Studio& studio) {
    GameSettingsWindow dialog(studio.app);
    project::WindowSettings& settings = studio.state.windowSettings;
    dialog.onCreated = [&dialog, &studio, &settings] {
        dialog.编辑框1.setText(settings.title);
        // The box numbers run against the labels: 编辑框2 holds the height and 编辑框3 the width.
        // Reading them back on OK must keep the same pairing, or the sides would be swapped.
        dialog.编辑框2.setText(base::formatDecimal(settings.height));
        dialog.编辑框3.setText(base::formatDecimal(settings.width));
        dialog.编辑框4.setText(settings.gameName);
        showIcon(studio, dialog);
    };
    // Nothing is written until every box has passed, so a refusal leaves all settings as they were
    // and the dialog open.
    dialog.标签5.onLeftPress = [&dialog, &settings, &studio] {
        // A title or name the window file could not give back stays in its
        // box to be mended.
        for (const ui::EditBox* box : {&dialog.编辑框1, &dialog.编辑框4}) {
            const std::string problem = project::unstorableTextProblem(
                box->text(), box == &dialog.编辑框1 ? project::StoredText::quoted
                                                     : project::StoredText::field);
            if (!problem.empty()) {
                project::showStudioMessage(studio, problem);
                return;
            }
        }
        // So does a width or height that is no game size.
        for (const ui::EditBox* box : {&dialog.编辑框3, &dialog.编辑框2}) {
            if (!gameSide(box->text())) {
                project::showStudioMessage(studio, gameSideProblem(box->text()));
                return;
            }
        }
        settings.title = dialog.编辑框1.text();
        // Both values can be dereferenced because the loop above returned for any text gameSide
        // does not accept.
        settings.height = *gameSide(dialog.编辑框2.text());
        settings.width = *gameSide(dialog.编辑框3.text());
        settings.gameName = dialog.编辑框4.text();
        dialog.close();
    };
    dialog.标签6.onLeftPress = [&dialog, &studio] { chooseGameIcon(studio, dialog); };
    dialog.图片框1.onLeftPress = [&dialog, &studio] { chooseGameIcon(studio, dialog); };
    // Tied to the end of the window and not to OK, so the redraw timer also gets its period back
    // when the dialog is closed without saving.
    dialog.onDestroying = [&studio] { studio.window.时钟1.setPeriod(30); };
    project::openOver(dialog, studio.window);
}

} // namespace designer
