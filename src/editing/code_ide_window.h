// The code IDE's window as its form draws it: a borderless window with its
// own caption, a menu strip and a toolbar, the library explorer at the left,
// the code edit box, the completion list, the output panel and the status
// line, and four one-pixel edge strips for resizing. Rectangles are the
// form's, relative to each control's container; layoutCodeIdeWindow places
// the parts that follow the window's size. Behaviour is bound in code_ide.
#pragma once

#include "platform/ui/ui.h"

namespace editing {

namespace ui = platform::ui;

class CodeIdeWindow : public ui::Window {
  public:
    explicit CodeIdeWindow(ui::Application& app);

    // ---- background (first, so that it lies under everything)
    ui::PictureBox 图片框1{*this, "图片框1", {0, 0, 1000, 550}};

    // ---- caption and its buttons
    ui::Label 标签9{*this, "标签9", {0, 0, 1000, 31}};
    ui::Label 标签14{*this, "标签14", {909, 0, 30, 31}};
    ui::Label 标签13{*this, "标签13", {939, 0, 30, 31}};
    ui::Label 标签3{*this, "标签3", {969, 0, 30, 31}};

    // ---- menu strip
    ui::PictureBox 图片框54{*this, "图片框54", {0, 31, 1000, 30}};
    ui::Label 标签71{*this, "标签71", {8, 7, 56, 16}};
    ui::Label 标签72{*this, "标签72", {68, 7, 56, 16}};
    ui::Label 标签76{*this, "标签76", {128, 7, 56, 16}};
    ui::Label 标签73{*this, "标签73", {188, 7, 56, 16}};
    ui::Label 标签74{*this, "标签74", {248, 7, 56, 16}};
    ui::Label 标签75{*this, "标签75", {308, 7, 56, 16}};
    ui::Label 标签66{*this, "标签66", {380, 7, 40, 16}};
    ui::PictureBox 图片框37{*this, "图片框37", {0, 60, 1000, 1}};

    // ---- toolbar
    ui::PictureBox 图片框3{*this, "图片框3", {0, 61, 1000, 30}};
    ui::PictureBox 图片框9{*this, "图片框9", {8, 5, 20, 20}};
    ui::PictureBox 图片框10{*this, "图片框10", {34, 5, 20, 20}};
    ui::PictureBox 图片框11{*this, "图片框11", {60, 5, 20, 20}};
    ui::PictureBox 图片框8{*this, "图片框8", {94, 5, 20, 20}};
    ui::PictureBox 图片框7{*this, "图片框7", {120, 5, 20, 20}};
    ui::PictureBox 图片框13{*this, "图片框13", {154, 5, 20, 20}};
    ui::PictureBox 图片框14{*this, "图片框14", {180, 5, 20, 20}};
    ui::PictureBox 图片框15{*this, "图片框15", {206, 5, 20, 20}};
    ui::Label 标签6{*this, "标签6", {240, 7, 32, 16}};
    ui::ComboBox 组合框1{*this, "组合框1", {274, 4, 90, 22}};
    ui::Label 标签4{*this, "标签4", {372, 5, 20, 20}};
    ui::PictureBox 图片框5{*this, "图片框5", {0, 90, 1000, 1}};

    // ---- explorer at the left
    ui::PictureBox 图片框2{*this, "图片框2", {0, 91, 263, 257}};
    ui::Label 标签1{*this, "标签1", {4, 3, 200, 18}};
    ui::Label 标签2{*this, "标签2", {240, 3, 18, 18}};
    ui::EditBox 编辑框1{*this, "编辑框1", {4, 24, 255, 22}};
    ui::ListBox 列表框1{*this, "列表框1", {4, 50, 255, 182}};
    ui::Label 标签16{*this, "标签16", {4, 237, 120, 18}};
    ui::Label 标签17{*this, "标签17", {130, 237, 120, 18}};

    // ---- toolbox strip at the right (made before the editor, which lies
    // over its lower part so that the editor's scroll bar stays usable)
    ui::PictureBox 图片框4{*this, "图片框4", {974, 91, 24, 257}};
    ui::Label 标签19{*this, "标签19", {0, 3, 24, 18}};

    // ---- strip above the editor and the editor
    ui::Label 标签18{*this, "标签18", {265, 91, 120, 22}};
    ui::PictureBox 图片框21{*this, "图片框21", {265, 113, 711, 1}};
    ui::CodeStyleEdit 代码编辑框1{*this, "代码编辑框1", {265, 115, 735, 233}};
    // Completion list, shown over the editor when it has entries.
    ui::ListBox 列表框2{*this, "列表框2", {300, 150, 200, 120}};

    // ---- output panel
    ui::PictureBox 图片框18{*this, "图片框18", {0, 349, 1000, 176}};
    ui::Label 标签10{*this, "标签10", {0, 0, 1000, 22}};
    ui::Label 标签15{*this, "标签15", {0, 24, 110, 20}};
    ui::ComboBox 组合框2{*this, "组合框2", {112, 23, 150, 22}};
    ui::EditBox 编辑框2{*this, "编辑框2", {0, 47, 1000, 107}};
    ui::Label 标签11{*this, "标签11", {0, 156, 70, 18}};
    ui::Label 标签12{*this, "标签12", {72, 156, 70, 18}};

    // ---- status line
    ui::Label 标签5{*this, "标签5", {0, 525, 1000, 24}};

    // ---- parts of the form without a role of their own, kept hidden
    ui::PictureBox 图片框20{*this, "图片框20", {4, 31, 992, 1}};
    ui::PictureBox 图片框19{*this, "图片框19", {992, 31, 8, 8}};
    ui::Label 标签7{*this, "标签7", {4, 31, 938, 16}};
    ui::Label 标签8{*this, "标签8", {975, 31, 20, 16}};

    // ---- edge strips: left, right, top, bottom, and a second bottom strip
    ui::PictureBox 图片框25{*this, "图片框25", {0, 0, 1, 550}};
    ui::PictureBox 图片框26{*this, "图片框26", {999, 0, 1, 550}};
    ui::PictureBox 图片框23{*this, "图片框23", {0, 0, 1000, 1}};
    ui::PictureBox 图片框27{*this, "图片框27", {0, 549, 1000, 1}};
    ui::PictureBox 图片框24{*this, "图片框24", {0, 549, 1000, 1}};
    // Follow the pointer for the left, right, top and bottom edge.
    ui::Timer 时钟1{*this, "时钟1"};
    ui::Timer 时钟2{*this, "时钟2"};
    ui::Timer 时钟3{*this, "时钟3"};
    ui::Timer 时钟4{*this, "时钟4"};

    // ---- dialogs: open, save
    ui::FileDialog 通用对话框1{*this, "通用对话框1"};
    ui::FileDialog 通用对话框2{*this, "通用对话框2"};
};

// Places the parts of the window for its current width and height.
void layoutCodeIdeWindow(CodeIdeWindow& w);

} // namespace editing
