#include "editing/code_ide_window.h"

#include "base/files.h"

namespace editing {

namespace {

// The list holds base pointers, so labels, boxes and lists can stand in one call. Every control is
// a member of the window, so a new parent changes where it is drawn, not how long it lives.
void place(ui::Control* container, std::initializer_list<ui::Control*> children) {
    for (ui::Control* child : children)
        child->setParent(container);
}

// A toolbar picture from the run directory's icons; none when it is missing.
std::string icon(std::string_view name) {
    return base::readWholeFile(base::joinPath(base::joinPath(base::runDirectory(), "icons"), name))
        .value_or(std::string());
}

} // namespace

CodeIdeWindow::CodeIdeWindow(ui::Application& app)
    : Window(app, "CodeIdeWindow", {0, 0, 1000, 550}) {
    setBorderless(true);
    setText("代码编辑器");

    place(&图片框54, {&标签71, &标签72, &标签76, &标签73, &标签74, &标签75, &标签66});
    place(&图片框3, {&图片框9, &图片框10, &图片框11, &图片框8, &图片框7, &图片框13, &图片框14,
                     &图片框15, &标签6, &组合框1, &标签4});
    place(&图片框2, {&标签1, &标签2, &编辑框1, &列表框1, &标签16, &标签17});
    place(&图片框4, {&标签19});
    place(&图片框18, {&标签10, &标签15, &组合框2, &编辑框2, &标签11, &标签12});

    标签9.setText("  代码编辑器");
    标签3.setText("×");
    标签13.setText("□");
    标签14.setText("—");
    for (ui::Label* button : {&标签3, &标签13, &标签14})
        button->setAlignment(ui::Alignment::centre);

    标签71.setText("&F.新建");
    标签72.setText("&H.打开");
    标签76.setText("&R.保存");
    标签73.setText("&G.运行");
    标签74.setText("&D.编译");
    标签75.setText("&S.帮助");
    标签66.setText("游客");

    图片框9.setPicture(icon("ide_new.png"));
    图片框10.setPicture(icon("ide_open.png"));
    图片框11.setPicture(icon("ide_save.png"));
    图片框8.setPicture(icon("ide_undo.png"));
    图片框7.setPicture(icon("ide_redo.png"));
    图片框13.setPicture(icon("ide_cut.png"));
    图片框14.setPicture(icon("ide_copy.png"));
    图片框15.setPicture(icon("ide_paste.png"));
    标签4.setPicture(icon("ide_run.png"));
    标签6.setText("风格");
    组合框1.setItems({"默认"});
    组合框1.setStyle(ui::ComboStyle::dropDownList);

    标签1.setText("支持库");
    标签2.setText("×");
    编辑框1.setText("搜索代码");
    标签16.setText("代码资源管理器");
    标签17.setText("文件资源管理器");
    标签19.setText("<");
    标签19.setAlignment(ui::Alignment::centre);

    标签18.setText(" 代码包      ×");
    列表框2.setVisible(false);

    标签10.setText(" 输出");
    标签15.setText("  显示输出位置：");
    编辑框2.setMultiline(true);
    编辑框2.setReadOnly(true);
    标签11.setText("错误列表");
    标签12.setText("错误列表");

    标签5.setText(" 就绪");

    for (ui::Control* unused : {static_cast<ui::Control*>(&图片框20),
                                static_cast<ui::Control*>(&图片框19),
                                static_cast<ui::Control*>(&标签7), static_cast<ui::Control*>(&标签8)})
        unused->setVisible(false);

    // Colours: light panes, a dark caption, grey lines.
    for (ui::Control* pane :
         {static_cast<ui::Control*>(&图片框1), static_cast<ui::Control*>(&图片框54),
          static_cast<ui::Control*>(&图片框3), static_cast<ui::Control*>(&图片框2),
          static_cast<ui::Control*>(&图片框4), static_cast<ui::Control*>(&图片框18)})
        pane->setBackColour(0xF0F0F0);
    for (ui::Label* caption : {&标签9, &标签3, &标签13, &标签14}) {
        caption->setBackColour(0x533E2D);
        caption->setTextColour(0xFFFFFF);
    }
    for (ui::Control* line :
         {static_cast<ui::Control*>(&图片框37), static_cast<ui::Control*>(&图片框5),
          static_cast<ui::Control*>(&图片框21)})
        line->setBackColour(0xD0D0D0);
    for (ui::Control* edge : {&图片框25, &图片框26, &图片框23, &图片框27, &图片框24})
        edge->setBackColour(0x808080);
    标签10.setBackColour(0xE0E0E0);
    标签18.setBackColour(0xFFFFFF);
    标签5.setBackColour(0xCC7A00);
    标签5.setTextColour(0xFFFFFF);
    // The edges take the resize pointer at once; the background sets it
    // itself when the pointer reaches its outermost pixels.
    图片框25.setPointer(ui::PointerShape::sizeWestEast);
    图片框26.setPointer(ui::PointerShape::sizeWestEast);
    图片框23.setPointer(ui::PointerShape::sizeNorthSouth);
    图片框27.setPointer(ui::PointerShape::sizeNorthSouth);
    // The second bottom strip lies in the same place and does nothing: the
    // edge that resizes is the one the pointer finds.
    图片框27.bringToFront();
}

void layoutCodeIdeWindow(CodeIdeWindow& w) {
    const int W = w.width();
    const int H = w.height();
    w.图片框1.resize(W, H);
    for (ui::Control* part :
         {static_cast<ui::Control*>(&w.标签9), static_cast<ui::Control*>(&w.图片框37),
          static_cast<ui::Control*>(&w.图片框54), static_cast<ui::Control*>(&w.图片框3),
          static_cast<ui::Control*>(&w.图片框5), static_cast<ui::Control*>(&w.标签5),
          static_cast<ui::Control*>(&w.标签10), static_cast<ui::Control*>(&w.图片框18),
          static_cast<ui::Control*>(&w.编辑框2), static_cast<ui::Control*>(&w.图片框23)})
        part->setWidth(W);
    // With H = 550 the status line starts at 525 and its 24 rows end at 549, which leaves the last
    // row to the bottom edge strips.
    w.标签5.setTop(H - 25);
    // Needs the status line's new top: 525 - 176 = 349.
    w.图片框18.setTop(w.标签5.top() - w.图片框18.height());
    // Takes what is left between toolbar and output panel: 550 - 31 - 30 - 30 - 24 - 176 - 2 =
    // 257. The 2 stands for a free row above the panel and the row of the edge strips.
    w.图片框2.setHeight(H - w.标签9.height() - w.图片框54.height() - w.图片框3.height() -
                        w.标签5.height() - w.图片框18.height() - 2);
    // Must follow the explorer's new height. The editor starts 24 rows lower (115 against 91), so
    // with 257 - 24 = 233 rows both end level.
    w.代码编辑框1.resize(W - w.图片框2.width() - 2, w.图片框2.height() - 24);
    w.图片框21.setWidth(w.代码编辑框1.width() - 24);
    w.图片框4.setLeft(W - 26);
    w.图片框4.setHeight(w.图片框2.height());
    // The list comes before the two labels below it: 257 - 50 - 25 = 182 rows, which puts them at
    // 50 + 182 + 5 = 237.
    w.列表框1.setHeight(w.图片框2.height() - w.列表框1.top() - 25);
    w.标签16.setTop(w.列表框1.top() + w.列表框1.height() + 5);
    w.标签17.setTop(w.列表框1.top() + w.列表框1.height() + 5);
    w.标签3.setLeft(W - w.标签3.width() - 1);
    // Chained from the right: 969, 939, 909 for a width of 1000. Using 标签3's width throughout
    // works because the three buttons are equally wide.
    w.标签13.setLeft(w.标签3.left() - w.标签3.width());
    w.标签14.setLeft(w.标签13.left() - w.标签3.width());
    w.图片框20.setWidth(W - 8);
    w.图片框19.setLeft(W - 8);
    w.标签7.setWidth(W - 8 - w.标签7.left() - 25);
    w.标签8.setLeft(W - 25);
    // The third field is a width, not a right edge; H - 1 is the window's last row.
    w.图片框24.setRect({w.图片框24.left(), H - 1, W, w.图片框24.height()});
    w.图片框27.setRect({0, H - 1, W, w.图片框27.height()});
    w.图片框25.setHeight(H);
    w.图片框26.setRect({W - 1, w.图片框26.top(), w.图片框26.width(), H});
}

} // namespace editing
