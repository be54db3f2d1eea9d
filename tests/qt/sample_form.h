// A form with a control of each kind, for the tests of the Qt backend and
// the screenshot. Its names and captions are GBK; they live in the .cpp.
#pragma once

#include "platform/ui/ui.h"

namespace ui = platform::ui;

class SampleForm : public ui::Window {
  public:
    explicit SampleForm(ui::Application& app);

    ui::Label 标签1;
    ui::PictureBox 图片框4;
    ui::EditBox 编辑框1;
    ui::EditBox 编辑框2;
    ui::Button 按钮1;
    ui::CheckBox 选择框1;
    ui::ListBox 列表框5;
    ui::ComboBox 组合框1;
    ui::TreeView 树型框1;
    ui::Timer 时钟1;
    ui::ShapeBox 外形框1;
    ui::Label 标签2; // inside 外形框1
    ui::TabControl 选择夹1;
    ui::Label 标签3; // on the second page of 选择夹1
    ui::ColourPicker 颜色选择器1;
    ui::FontList 字体框1;
    ui::FileDialog 通用对话框1;
};

class SmallDialog : public ui::Window {
  public:
    explicit SmallDialog(ui::Application& app);
    ui::Button 按钮1;
};

class MediaForm : public ui::Window {
  public:
    explicit MediaForm(ui::Application& app);
    ui::ListBox 列表框3;
    ui::ClientSocket 客户1;
    ui::FileDropTarget 拖放对象1;
    ui::WebBrowser 超文本浏览框1;
    ui::VideoBox 高级影像框1;
    ui::Music 音乐1;
    ui::CodeStyleEdit 代码编辑框1;
};

// GBK texts the tests compare with, kept here with the form's other texts.
namespace sample {
extern const char* const chineseText; // "中文输入"
}
