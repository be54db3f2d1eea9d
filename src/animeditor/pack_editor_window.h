// The pack editor's one window: the frame list with its two buttons on the
// first page of a tab control, the preview beside it with the write button,
// the two file dialogs and the drop target of the list and the preview.
#pragma once

#include "platform/ui/ui.h"

namespace animeditor {

namespace ui = platform::ui;

class PackEditorWindow : public ui::Window {
  public:
    explicit PackEditorWindow(ui::Application& app);

    // Page 0 of 选择夹1 holds the frame list and its buttons; page 1 is empty.
    ui::TabControl 选择夹1;
    ui::ListBox 列表框1; // one full path of a BMP frame file per item, in frame order
    ui::Button 按钮1;
    ui::Button 按钮3;
    ui::PictureBox 图片框1; // the preview
    ui::Button 按钮2;       // inside 图片框1
    ui::FileDialog 通用对话框1;
    ui::FileDialog 通用对话框2;
    ui::FileDropTarget 拖放对象1; // registered on 列表框1 and 图片框1 at creation
};

} // namespace animeditor
