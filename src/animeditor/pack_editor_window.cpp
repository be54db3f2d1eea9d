/*
 * Builds the pack editor's window in its constructor: the controls are created at fixed places,
 * then put on the tab page or into the preview, and given their captions and dialog modes. No
 * handler is bound here; PackEditor's constructor does that.
 */
#include "animeditor/pack_editor_window.h"

namespace animeditor {

PackEditorWindow::PackEditorWindow(ui::Application& app)
    : Window(app, "PackEditorWindow", {50, 50, 509, 334}),
      选择夹1(*this, "选择夹1", {0, 0, 144, 304}), 列表框1(*this, "列表框1", {3, 24, 136, 240}),
      按钮1(*this, "按钮1", {3, 264, 68, 32}), 按钮3(*this, "按钮3", {72, 264, 68, 32}),
      图片框1(*this, "图片框1", {136, 0, 368, 312}), 按钮2(*this, "按钮2", {264, 264, 88, 32}),
      通用对话框1(*this, "通用对话框1"), 通用对话框2(*this, "通用对话框2"),
      拖放对象1(*this, "拖放对象1") {
    setText("动画制作器");
    选择夹1.setPages({"打包", "解包"});
    选择夹1.setCurrentPage(0);
    列表框1.setParent(&选择夹1, 0);
    按钮1.setParent(&选择夹1, 0);
    按钮3.setParent(&选择夹1, 0);
    按钮1.setText("加入");
    按钮3.setText("删除");
    按钮2.setParent(&图片框1);
    按钮2.setText("写出");
    通用对话框1.setMode(ui::FileDialog::Mode::open);
    通用对话框2.setMode(ui::FileDialog::Mode::save);
}

} // namespace animeditor
