// The studio's main window as its form draws it: a borderless window whose
// outer frame holds the caption, the menu strip, the workspace with every
// designer pane, and the start page. Rectangles are the form's, relative to
// each control's container; the program resizes and lays the window out when
// it is created. Behaviour is bound by the subsystems that own it.
#pragma once

#include "platform/ui/ui.h"

namespace project {

namespace ui = platform::ui;

class MainWindow : public ui::Window {
  public:
    explicit MainWindow(ui::Application& app);

    // ---- frame, caption and caption buttons
    ui::ShapeBox 外形框1{*this, "外形框1", {0, 0, 746, 484}};
    ui::Label 标签1{*this, "标签1", {1, 1, 742, 31}};
    ui::Label 标签2{*this, "标签2", {700, 1, 45, 31}};
    ui::Label 标签12{*this, "标签12", {656, 1, 45, 31}};
    ui::Label 标签13{*this, "标签13", {612, 1, 45, 31}};
    // Edge drags of the borderless window: left, right, top, bottom.
    ui::Timer 时钟2{*this, "时钟2"};
    ui::Timer 时钟3{*this, "时钟3"};
    ui::Timer 时钟5{*this, "时钟5"};
    ui::Timer 时钟6{*this, "时钟6"};

    // ---- menu strip
    ui::PictureBox 图片框54{*this, "图片框54", {1, 32, 748, 30}};
    ui::Label 标签71{*this, "标签71", {8, 7, 56, 16}};
    ui::Label 标签72{*this, "标签72", {68, 7, 56, 16}};
    ui::Label 标签76{*this, "标签76", {128, 7, 56, 16}};
    ui::Label 标签74{*this, "标签74", {188, 7, 56, 16}};
    ui::Label 标签73{*this, "标签73", {248, 7, 56, 16}};
    ui::Label 标签75{*this, "标签75", {308, 7, 56, 16}};
    ui::Label 标签77{*this, "标签77", {650, 7, 55, 16}};
    ui::Label 标签78{*this, "标签78", {713, 7, 31, 16}};
    ui::PictureBox 图片框37{*this, "图片框37", {0, 29, 748, 1}};
    // The chat and login openers.
    ui::PictureBox 图片框49{*this, "图片框49", {370, 8, 15, 15}};
    ui::Label 标签66{*this, "标签66", {390, 7, 31, 16}};

    // ---- workspace
    ui::PictureBox 图片框2{*this, "图片框2", {1, 62, 744, 451}};

    // Toolbox at the left.
    ui::PictureBox 图片框5{*this, "图片框5", {0, 0, 39, 420}};
    ui::ShapeBox 外形框3{*this, "外形框3", {2, 0, 35, 173}};
    ui::Label 标签19{*this, "标签19", {6, 8, 25, 25}};
    ui::Label 标签8{*this, "标签8", {6, 41, 25, 25}};
    ui::Label 标签9{*this, "标签9", {6, 74, 25, 25}};
    ui::Label 标签16{*this, "标签16", {6, 107, 25, 25}};
    ui::Label 标签17{*this, "标签17", {6, 140, 25, 25}};
    ui::Label 标签10{*this, "标签10", {6, 174, 25, 25}}; // template of the module buttons
    ui::Label 设置{*this, "设置", {0, 389, 39, 31}};

    ui::Label 标签14{*this, "标签14", {0, 420, 744, 25}};

    // Property panel at the right, with the quick-command list.
    ui::PictureBox 图片框1{*this, "图片框1", {542, 0, 202, 420}};
    ui::Label 标签3{*this, "标签3", {0, 0, 190, 32}};
    ui::Label 标签33{*this, "标签33", {8, 100, 40, 18}};
    ui::EditBox 编辑框15{*this, "编辑框15", {52, 76, 130, 20}};
    ui::EditBox 编辑框14{*this, "编辑框14", {52, 100, 130, 20}};
    ui::EditBox 编辑框13{*this, "编辑框13", {52, 124, 130, 20}};
    ui::EditBox 编辑框1{*this, "编辑框1", {0, 0, 10, 10}}; // selected object, hidden
    ui::ShapeBox 外形框2{*this, "外形框2", {190, 48, 12, 200}};
    ui::PictureBox 图片框44{*this, "图片框44", {190, 0, 12, 249}};
    ui::Label 标签65{*this, "标签65", {190, 249, 12, 16}};
    ui::PictureBox 图片框9{*this, "图片框9", {0, 265, 202, 155}};
    ui::PictureBox 图片框10{*this, "图片框10", {4, 24, 180, 110}}; // preview picture
    ui::Label 标签28{*this, "标签28", {4, 4, 180, 16}};
    ui::Label 标签57{*this, "标签57", {184, 4, 16, 16}}; // collapses the preview

    // Property groups: the game window's (窗口框) or the selected object's
    // (外形框4..6, 特殊框 for a module's extra parameter), under the header
    // strip 图片框11.
    ui::PictureBox 图片框11{*this, "图片框11", {0, 32, 190, 44}};
    ui::Label 标签22{*this, "标签22", {4, 4, 90, 16}};
    ui::EditBox 编辑框11{*this, "编辑框11", {4, 22, 180, 20}};
    ui::ShapeBox 窗口框{*this, "窗口框", {0, 77, 190, 100}};
    ui::Label 标签32{*this, "标签32", {0, 0, 190, 24}};
    // Captions of the game window's boxes; 标签33 (高度) also opens the
    // window list.
    ui::Label 标签29{*this, "标签29", {8, 30, 40, 18}};
    ui::Label 标签30{*this, "标签30", {8, 78, 40, 18}};
    ui::ShapeBox 外形框4{*this, "外形框4", {0, 78, 190, 148}};
    ui::Label 标签47{*this, "标签47", {0, 0, 190, 24}};
    // Captions of the object's boxes: name, left, top, width, height.
    ui::Label 标签23{*this, "标签23", {8, 30, 40, 18}};
    ui::Label 标签26{*this, "标签26", {8, 54, 40, 18}};
    ui::Label 标签31{*this, "标签31", {8, 78, 40, 18}};
    ui::Label 标签43{*this, "标签43", {8, 102, 40, 18}};
    ui::Label 标签44{*this, "标签44", {8, 126, 40, 18}};
    ui::EditBox 编辑框6{*this, "编辑框6", {52, 28, 130, 20}};
    ui::EditBox 编辑框2{*this, "编辑框2", {52, 52, 130, 20}};
    ui::EditBox 编辑框3{*this, "编辑框3", {52, 76, 130, 20}};
    ui::EditBox 编辑框9{*this, "编辑框9", {52, 100, 130, 20}};
    ui::EditBox 编辑框10{*this, "编辑框10", {52, 124, 130, 20}};
    ui::ShapeBox 外形框5{*this, "外形框5", {0, 228, 190, 51}};
    ui::Label 标签48{*this, "标签48", {0, 0, 190, 24}};
    ui::Label 标签7{*this, "标签7", {8, 28, 40, 18}};
    ui::EditBox 编辑框4{*this, "编辑框4", {52, 27, 130, 20}};
    ui::ShapeBox 外形框6{*this, "外形框6", {0, 281, 190, 102}};
    ui::Label 标签49{*this, "标签49", {0, 0, 190, 24}};
    // Captions: collision, key colour, events.
    ui::Label 标签54{*this, "标签54", {8, 30, 40, 18}};
    ui::Label 标签55{*this, "标签55", {8, 54, 44, 18}};
    ui::Label 标签58{*this, "标签58", {8, 78, 40, 18}};
    ui::EditBox 编辑框7{*this, "编辑框7", {52, 28, 112, 20}};
    ui::Label 标签39{*this, "标签39", {166, 28, 16, 20}};
    ui::EditBox 编辑框8{*this, "编辑框8", {52, 52, 112, 20}};
    ui::Label 标签40{*this, "标签40", {166, 52, 16, 20}};
    ui::Label 标签11{*this, "标签11", {52, 76, 130, 20}};
    ui::ShapeBox 特殊框{*this, "特殊框", {0, 281, 190, 51}};
    ui::Label sudf{*this, "sudf", {0, 0, 190, 24}};
    ui::Label 标签53{*this, "标签53", {8, 28, 40, 18}};
    ui::EditBox 编辑框12{*this, "编辑框12", {52, 27, 130, 20}};
    // Declared after the panel's boxes, so that it drops down over them.
    ui::ListBox 列表框1{*this, "列表框1", {2, 32, 198, 169}};

    // Designer toolbar.
    ui::PictureBox 工具条1{*this, "工具条1", {39, 0, 512, 32}};
    ui::Label 标签21{*this, "标签21", {8, 8, 30, 16}};
    ui::ComboBox 组合框1{*this, "组合框1", {40, 6, 80, 20}};
    ui::Label 标签41{*this, "标签41", {120, 6, 14, 20}};
    ui::PictureBox 图片框22{*this, "图片框22", {140, 6, 1, 20}};
    ui::Label 标签51{*this, "标签51", {146, 6, 26, 20}};  // grow by 20
    ui::Label 标签52{*this, "标签52", {174, 6, 26, 20}};  // shrink by 20
    ui::PictureBox 图片框25{*this, "图片框25", {206, 6, 1, 20}};
    ui::PictureBox 图片框27{*this, "图片框27", {212, 6, 20, 20}}; // centre across
    ui::PictureBox 图片框28{*this, "图片框28", {236, 6, 20, 20}}; // centre down
    ui::PictureBox 图片框26{*this, "图片框26", {262, 6, 1, 20}};
    ui::PictureBox 图片框30{*this, "图片框30", {268, 6, 20, 20}}; // width of the picture
    ui::PictureBox 图片框31{*this, "图片框31", {292, 6, 20, 20}}; // height of the picture
    ui::PictureBox 图片框32{*this, "图片框32", {316, 6, 20, 20}}; // size of the picture
    ui::PictureBox 图片框33{*this, "图片框33", {342, 6, 1, 20}};
    ui::Label 标签20{*this, "标签20", {350, 8, 76, 16}}; // shows the side panes again
    ui::PictureBox 图片框16{*this, "图片框16", {39, 32, 512, 1}};

    // Components pane: window list and object tree.
    ui::PictureBox 图片框8{*this, "图片框8", {39, 32, 160, 288}};
    ui::Label 标签34{*this, "标签34", {112, 7, 10, 10}};
    ui::Label 标签35{*this, "标签35", {126, 7, 10, 10}};
    ui::Label 标签27{*this, "标签27", {144, 4, 16, 16}};
    ui::ListBox 列表框5{*this, "列表框5", {0, 24, 158, 140}};
    ui::ListBox 列表框8{*this, "列表框8", {10, 40, 190, 76}}; // window menu, hidden
    ui::Label 标签56{*this, "标签56", {144, 172, 16, 16}};
    ui::TreeView 列表框4{*this, "列表框4", {0, 196, 158, 88}};
    ui::PictureBox 图片框52{*this, "图片框52", {146, 196, 12, 88}};
    ui::Label 标签69{*this, "标签69", {0, 70, 12, 16}};
    ui::PictureBox 图片框12{*this, "图片框12", {158, 0, 2, 288}};
    ui::PictureBox 图片框42{*this, "图片框42", {0, 286, 160, 1}};

    // Resource pane with the frame panel.
    ui::PictureBox 图片框15{*this, "图片框15", {399, 32, 152, 288}};
    ui::PictureBox 图片框13{*this, "图片框13", {0, 0, 2, 288}};
    ui::Label 标签36{*this, "标签36", {136, 4, 16, 16}};
    ui::EditBox 编辑框16{*this, "编辑框16", {3, 42, 146, 22}};
    ui::Label 标签15{*this, "标签15", {8, 4, 40, 16}};
    ui::Label 标签25{*this, "标签25", {82, 4, 16, 16}};
    ui::Label 标签24{*this, "标签24", {100, 4, 16, 16}};
    ui::Label 标签61{*this, "标签61", {118, 4, 16, 16}};
    ui::TreeView 列表框3{*this, "列表框3", {0, 72, 150, 100}};
    ui::ListBox 列表框10{*this, "列表框10", {4, 90, 144, 20}}; // resource menu, hidden
    ui::ListBox 列表框9{*this, "列表框9", {4, 200, 144, 40}};   // frame menu, hidden
    ui::PictureBox 图片框41{*this, "图片框41", {0, 172, 152, 1}};
    ui::Label 标签42{*this, "标签42", {4, 180, 20, 16}};
    ui::Label 标签45{*this, "标签45", {100, 180, 16, 16}};
    ui::Label 标签46{*this, "标签46", {118, 180, 16, 16}};
    ui::Label 标签63{*this, "标签63", {136, 180, 16, 16}};
    ui::PictureBox 图片框50{*this, "图片框50", {0, 230, 152, 1}};
    ui::PictureBox 图片框21{*this, "图片框21", {0, 204, 152, 80}};
    ui::Label 标签50{*this, "标签50", {104, 4, 48, 16}};
    ui::PictureBox 图片框23{*this, "图片框23", {4, 6, 16, 16}};  // preview start
    ui::PictureBox 图片框24{*this, "图片框24", {24, 6, 16, 16}}; // preview stop
    ui::ListBox 列表框6{*this, "列表框6", {0, 28, 150, 80}};
    ui::PictureBox 图片框51{*this, "图片框51", {138, 28, 12, 80}};
    ui::Label 标签68{*this, "标签68", {0, 0, 12, 16}};

    // Render tab strip above the canvas.
    ui::PictureBox 图片框34{*this, "图片框34", {199, 33, 200, 32}};
    ui::Label 标签62{*this, "标签62", {184, 8, 16, 16}};
    ui::PictureBox 图片框43{*this, "图片框43", {0, 31, 200, 1}};

    // Canvas viewport with the design canvas and its redraw timer.
    ui::PictureBox 图片框14{*this, "图片框14", {239, 32, 300, 300}};
    ui::PictureBox 图片框4{*this, "图片框4", {0, 0, 2000, 2000}};
    ui::Timer 时钟1{*this, "时钟1"};
    ui::Timer 时钟7{*this, "时钟7"}; // pan
    // Corner handles: top-left, bottom-right, top-right, bottom-left.
    ui::Timer tuola{*this, "tuola"};
    ui::Timer tuola1{*this, "tuola1"};
    ui::Timer tuola2{*this, "tuola2"};
    ui::Timer tuola3{*this, "tuola3"};
    ui::Timer 时钟8{*this, "时钟8"};                         // frame preview
    ui::ListBox 列表框2{*this, "列表框2", {0, 0, 150, 120}}; // canvas menu, hidden

    // Output panel.
    ui::PictureBox 图片框6{*this, "图片框6", {39, 318, 512, 104}};
    ui::Label 标签18{*this, "标签18", {8, 4, 496, 20}};
    ui::Label 标签37{*this, "标签37", {488, 4, 16, 20}};
    ui::EditBox 编辑框5{*this, "编辑框5", {0, 28, 512, 76}};

    ui::Label 标签38{*this, "标签38", {312, 424, 424, 12}};

    // ---- start page over the canvas area
    ui::PictureBox 图片框48{*this, "图片框48", {40, 94, 752, 424}};
    ui::PictureBox 图片框55{*this, "图片框55", {0, 0, 220, 424}};
    ui::Label 标签79{*this, "标签79", {24, 24, 180, 40}};
    ui::Label 标签82{*this, "标签82", {24, 88, 120, 20}};
    ui::PictureBox 图片框56{*this, "图片框56", {24, 112, 172, 72}};
    ui::Label 标签80{*this, "标签80", {12, 8, 140, 24}};
    ui::Label 标签81{*this, "标签81", {12, 40, 140, 24}};
    ui::Label 标签83{*this, "标签83", {240, 24, 120, 20}};
    ui::PictureBox 图片框57{*this, "图片框57", {240, 48, 280, 240}};
    ui::ListBox 列表框7{*this, "列表框7", {0, 0, 280, 240}};
    ui::Label 标签84{*this, "标签84", {540, 24, 120, 20}};
    ui::PictureBox 图片框60{*this, "图片框60", {540, 48, 190, 72}};
    ui::Label 标签87{*this, "标签87", {0, 52, 190, 20}};
    ui::PictureBox 图片框59{*this, "图片框59", {540, 128, 190, 72}};
    ui::Label 标签86{*this, "标签86", {0, 52, 190, 20}};
    ui::PictureBox 图片框58{*this, "图片框58", {240, 300, 490, 40}};
    ui::Label 标签85{*this, "标签85", {10, 10, 470, 20}};

    // ---- dialogs
    ui::FileDialog 通用对话框1{*this, "通用对话框1"};
    ui::FileDialog 通用对话框4{*this, "通用对话框4"};
    // The resource of an extension object, and the frame pictures.
    ui::FileDialog 通用对话框2{*this, "通用对话框2"};
    ui::FileDialog 通用对话框3{*this, "通用对话框3"};
    // Files dropped on the resource tree 列表框3.
    ui::FileDropTarget 拖放对象1{*this, "拖放对象1"};
};

} // namespace project
