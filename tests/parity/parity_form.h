// The form of the parity suite: overlapping boxes, a child larger than its
// container, a disabled label, edit boxes, a list, a tree, a combo box and a
// tab control with a page child. Its names and captions are GBK; they live
// in the .cpp. Every event of interest is written into `log`.
#pragma once

#include "platform/ui/ui.h"

#include <string>
#include <vector>

namespace ui = platform::ui;

class ParityForm : public ui::Window {
  public:
    explicit ParityForm(ui::Application& app);

    ui::PictureBox 图片框1; // red, 10,10 100×100
    ui::Label 标签3;        // disabled, inside 图片框1
    ui::PictureBox 图片框2; // green, 60,60 100×100: made later, so over 图片框1
    ui::PictureBox 图片框3; // blue, 200,10 60×60
    ui::Label 标签1;        // yellow, inside 图片框3 and wider than it
    ui::EditBox 编辑框1;
    ui::EditBox 编辑框2;
    ui::ListBox 列表框1;
    ui::TreeView 树型框1;
    ui::ComboBox 组合框1;
    ui::TabControl 选择夹1;
    ui::Label 标签2; // on page 1 of 选择夹1

    // "<control> <event> <arguments>", control names as UTF-8.
    std::vector<std::string> log;
    void clearLog() { log.clear(); }
};

inline constexpr ui::Colour kRed = 0x0000FF, kGreen = 0x00FF00, kBlue = 0xFF0000,
                            kYellow = 0x00FFFF, kGrey = 0xC0C0C0;
