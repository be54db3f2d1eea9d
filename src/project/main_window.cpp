/*
 * Builds the studio's main window in one constructor. It first nests the controls, then goes
 * through the window area by area, setting texts, positions, colours, stacking and what is hidden
 * at the start. No event handlers are attached and no project data is read here, so the lists and
 * boxes hold only their starting contents.
 */
#include "project/main_window.h"

namespace project {

namespace {

// Gives each child its parent, in list order. Position, stacking and visibility are then relative
// to that parent, which is why the nesting comes before the rest.
void place(ui::Control* container, std::initializer_list<ui::Control*> children) {
    for (ui::Control* child : children)
        child->setParent(container);
}

} // namespace

MainWindow::MainWindow(ui::Application& app) : Window(app, "MainWindow", {50, 50, 746, 484}) {
    // The window draws its own caption instead: 标签1 carries the title, and 标签2, 标签12 and 标签13
    // carry the button signs.
    setBorderless(true);
    setText("Quilmere游戏引擎");

    // The outer frame holds the caption label, the menu strip 图片框54, the work area 图片框2 and the
    // start page 图片框48. 标签2, 标签12, 标签13 and 列表框2 appear in none of these lists, so their parent is
    // left as it was.
    place(&外形框1, {&标签1, &图片框54, &图片框2, &图片框48});
    place(&图片框54, {&标签71, &标签72, &标签76, &标签74, &标签73, &标签75, &标签77, &标签78,
                      &图片框37, &图片框49, &标签66});
    // The work area: toolbox 图片框5, property panel 图片框1, designer toolbar 工具条1, resources 图片框15,
    // canvas viewport 图片框14 and output 图片框6 are siblings here, so their stacking order decides
    // which one covers another.
    place(&图片框2, {&图片框5, &标签14, &图片框1, &工具条1, &图片框16, &图片框8, &图片框15,
                     &图片框34, &图片框14, &图片框6, &标签38});
    place(&图片框5, {&外形框3, &标签19, &标签8, &标签9, &标签16, &标签17, &标签10, &设置});
    // The property panel holds one group for the game window, 窗口框, and further groups for a
    // selected object, which start hidden.
    place(&图片框1, {&标签3, &编辑框1, &外形框2, &图片框44, &标签65, &图片框9, &列表框1,
                     &图片框11, &窗口框, &外形框4, &外形框5, &外形框6, &特殊框});
    place(&图片框9, {&图片框10, &标签28, &标签57});
    place(&图片框11, {&标签22, &编辑框11});
    place(&窗口框, {&标签32, &标签29, &标签33, &标签30, &编辑框15, &编辑框14, &编辑框13});
    place(&外形框4, {&标签47, &标签23, &标签26, &标签31, &标签43, &标签44, &编辑框6, &编辑框2,
                     &编辑框3, &编辑框9, &编辑框10});
    place(&外形框5, {&标签48, &标签7, &编辑框4});
    place(&外形框6, {&标签49, &标签54, &标签55, &标签58, &编辑框7, &标签39, &编辑框8, &标签40,
                     &标签11});
    place(&特殊框, {&sudf, &标签53, &编辑框12});
    place(&工具条1, {&标签21, &组合框1, &标签41, &图片框22, &标签51, &标签52, &图片框25, &图片框27,
                     &图片框28, &图片框26, &图片框30, &图片框31, &图片框32, &图片框33, &标签20});
    place(&图片框8, {&标签34, &标签35, &标签27, &列表框5, &标签56, &列表框4, &图片框52, &图片框12,
                     &图片框42, &列表框8});
    place(&图片框52, {&标签69});
    place(&图片框15,
          {&图片框13, &标签15, &标签25, &标签24, &标签61, &标签36, &编辑框16, &列表框3, &列表框10,
           &图片框41, &标签42, &标签45, &标签46, &标签63, &图片框50, &图片框21, &列表框9});
    // The frame area is itself a child of the resource pane, while its menu 列表框9 is a child of the
    // pane and can therefore reach beyond this area.
    place(&图片框21, {&标签50, &图片框23, &图片框24, &列表框6, &图片框51});
    place(&图片框51, {&标签68});
    place(&图片框34, {&标签62, &图片框43});
    // The canvas 图片框4 is the viewport's only child, so the viewport's place in the stack governs
    // the canvas too.
    place(&图片框14, {&图片框4});
    place(&图片框6, {&标签18, &标签37, &编辑框5});
    place(&图片框48, {&图片框55, &标签82, &图片框56, &标签83, &图片框57, &标签84, &图片框60,
                      &图片框59, &图片框58});
    place(&图片框55, {&标签79});
    place(&图片框56, {&标签80, &标签81});
    place(&图片框57, {&列表框7});
    place(&图片框60, {&标签87});
    place(&图片框59, {&标签86});
    place(&图片框58, {&标签85});

    // Caption and its buttons.
    标签1.setText("     Quilmere游戏引擎");
    标签2.setText("×");
    标签12.setText("□");
    标签13.setText("—");
    for (ui::Label* button : {&标签2, &标签12, &标签13})
        button->setAlignment(ui::Alignment::centre);

    // Menu strip.
    标签71.setText("&F.新建");
    标签72.setText("&H.打开");
    标签76.setText("&R.保存");
    标签74.setText("&D.编译");
    标签73.setText("&G.运行");
    标签75.setText("&S.帮助");
    标签77.setText("进入官网");
    标签78.setText("教程");
    标签66.setText("游客");

    // Toolbox.
    标签9.setText("T");
    标签16.setText("ab|");
    标签17.setText("an");
    标签10.setText("拓展");
    // Hidden, yet it still gets its text and alignment, so showing it takes no further setup.
    标签10.setVisible(false);
    for (ui::Label* tool : {&标签19, &标签8, &标签9, &标签16, &标签17, &标签10})
        tool->setAlignment(ui::Alignment::centre);

    标签14.setText(" 就绪");
    // The canvas viewport lies under the panes around it: a game wider than
    // the free space shows between them, never over them.
    图片框14.sendToBack();

    // Property panel.
    标签3.setText("属性                    ◢");
    // The shortcuts are only text, padded with spaces into a column; no key is bound here. Letters
    // differ between menus: F stands for 新建 in the menu strip but 打开 here, and Ctrl+V is 编译 here
    // but 复制 in the object, window and animation menus.
    列表框1.setItems({"  F.打开                 Ctrl+F", "  E.保存                 Ctrl+E",
                      "  V.编译                 Ctrl+V", "  A.运行                 Ctrl+A",
                      "  K.帮助                 Ctrl+K", "  W.截图                 Ctrl+W",
                      "  J.模块                 Ctrl+J", "  Q.新建                 Ctrl+Q"});
    列表框1.setVisible(false);
    // It drops down over the panel's groups and boxes.
    列表框1.bringToFront();
    // Left, top, width, height: the label spans 54 to 72 and ends level with its box 编辑框14, which
    // spans 52 to 72. It ends at 48 across, 4 short of the box.
    标签33.setRect({8, 54, 40, 18});
    标签33.setText("高度");
    标签29.setText("名称");
    标签30.setText("宽度");
    const std::pair<ui::Label*, const char*> captions[] = {
        {&标签23, "名称"}, {&标签26, "左边"}, {&标签31, "顶边"}, {&标签43, "宽度"},
        {&标签44, "高度"}, {&标签54, "碰撞"}, {&标签55, "关键色"}, {&标签58, "事件"}};
    for (auto [label, caption] : captions)
        label->setText(caption);
    // The game window's boxes, now inside 窗口框.
    编辑框15.setRect({52, 28, 130, 20});
    // The boxes stand 24 apart, at 28, 52 and 76; with a height of 20 that leaves gaps of 4. A
    // fourth row would start at 100.
    编辑框14.setRect({52, 52, 130, 20});
    编辑框13.setRect({52, 76, 130, 20});
    标签22.setText("◢ 窗口");
    // The hint is the box's real text, leading space included, so code reading the box before
    // anything is typed gets the hint. The resource search box works the same way.
    编辑框11.setText(" 搜索属性");
    for (ui::Label* header : {&标签32, &标签47})
        header->setText("◢ 常规");
    标签48.setText("◢ 特殊属性");
    标签49.setText("◢ 显示属性");
    sudf.setText("◢ 显示属性");
    编辑框4.setText("双击编辑独特属性");
    标签39.setText("∨");
    标签40.setText("∨");
    标签11.setText("脚本事件");
    // The panel starts on the game window: no object is selected.
    for (ui::ShapeBox* group : {&外形框4, &外形框5, &外形框6, &特殊框})
        group->setVisible(false);
    // The menu for a selected object. Like the other pop-up lists it is filled once here and
    // hidden, so opening it needs only a position and visibility.
    列表框2.setItems({" 删除        DEL", " 复制        Ctrl+V", " 置于顶层   Ctrl+H",
                      " 置于底层   Ctrl+B", " 设置碰撞   Ctrl+J", " 脚本编辑器   Ctrl+K"});
    列表框2.setVisible(false);
    编辑框1.setText("0");
    编辑框1.setVisible(false);
    标签65.setText("▼");
    组合框1.setText("300×300");
    标签57.setText("◢");
    // The preview lies under the groups where a short window makes them
    // meet, so that every box stays within reach.
    图片框9.setBackColour(0xFAFAFA);
    图片框9.sendToBack();
    // 窗口框 is in this list but not in the hiding loop above: it is the one group visible at the
    // start.
    for (ui::ShapeBox* group : {&窗口框, &外形框4, &外形框5, &外形框6, &特殊框})
        group->setBackColour(0xFAFAFA);

    // Designer toolbar.
    标签21.setText("画布");
    标签41.setText("∨");
    标签51.setText("□+");
    标签52.setText("□-");
    标签20.setText("◢高级模式");
    for (ui::Label* command : {&标签51, &标签52})
        command->setAlignment(ui::Alignment::centre);
    // These picture boxes hold no picture and serve as dividing lines; the back colour is all that
    // makes them stand out from the 0xFAFAFA toolbar.
    for (ui::PictureBox* separator : {&图片框22, &图片框25, &图片框26, &图片框33})
        separator->setBackColour(0xD0D0D0);

    // Components and resource panes.
    列表框5.setItems({"  主窗口"});
    列表框8.setItems({" 删除窗口        DEL", " 复制窗口        Ctrl+V",
                      " 导出成骨骼动画        Ctrl+G", " 重命名        NUW"});
    列表框8.setVisible(false);
    标签15.setText("资源");
    标签24.setText("+");
    标签61.setText("○");
    编辑框16.setText(" 搜索资源");
    标签36.setText("◢");
    标签27.setText("◢");
    列表框10.setItems({"  删除资源     Ctrl+F"});
    列表框10.setVisible(false);
    标签42.setText("帧");
    标签45.setText("+");
    标签46.setText("-");
    标签50.setText("0帧");
    列表框9.setItems({" 复制动画        Ctrl+V", " 删除动画        Ctrl+D"});
    列表框9.setVisible(false);
    // Raises the menu above its siblings in the resource pane, among them 图片框21 with the frame
    // list, which could otherwise cover it.
    列表框9.bringToFront();
    // Only a title: it tells the author about the rule but does not restrict the choice.
    通用对话框2.setTitle("只能选择运行目录下的");

    // Output panel.
    标签18.setText("输出");
    标签37.setText("∧");
    编辑框5.setMultiline(true);
    // The author can't type into the output; the program still fills it through the control's
    // text.
    编辑框5.setReadOnly(true);

    // Colours of the panes (the caption's follow activation).
    for (ui::Control* pane :
         {static_cast<ui::Control*>(&外形框1), static_cast<ui::Control*>(&图片框2),
          static_cast<ui::Control*>(&图片框54), static_cast<ui::Control*>(&标签14)})
        pane->setBackColour(0xF0F0F0);
    // These are all PictureBox pointers, so the braced list has a single type. The list before it
    // mixes control classes and needs the casts to Control*.
    for (ui::PictureBox* pane :
         {&图片框5, &图片框8, &图片框15, &图片框1, &工具条1, &图片框34, &图片框6})
        pane->setBackColour(0xFAFAFA);
    for (ui::PictureBox* line : {&图片框37, &图片框16, &图片框42, &图片框41, &图片框50, &图片框43})
        line->setBackColour(0xD0D0D0);
    // Black shows wherever the canvas does not fill the viewport.
    图片框14.setBackColour(0);
    图片框48.setBackColour(0xFFFFFF);
    图片框55.setBackColour(0xF3EDE8);
    // The tiles share the banner's colour. 图片框57 with the recent projects is left out and keeps
    // its own.
    for (ui::PictureBox* tile : {&图片框56, &图片框60, &图片框59, &图片框58})
        tile->setBackColour(0xF3EDE8);

    // Start page.
    标签79.setText("QUILKIT4");
    // Larger type for the banner, the only font size set in this constructor.
    标签79.setFontSize(20);
    标签82.setText("选择");
    标签80.setText("新建项目");
    // Shares the tile 图片框56 with 标签80, so creating and opening a project are told apart by label,
    // not by tile; the three help tiles hold one label each.
    标签81.setText("打开项目");
    标签83.setText("最近项目");
    标签84.setText("帮助");
    标签87.setText("人物移动教程视频");
    标签86.setText("碰撞检测脚本视频");
    标签85.setText("安卓编译窗口名与资源图片不能有中文否则会bug");
}

} // namespace project
