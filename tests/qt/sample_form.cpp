/*
 * Builds three windows whose controls are members, each handed its window, a name, and for most of
 * them a rectangle. The constructor bodies then fill in captions, list items, tree nodes and
 * colours, and SampleForm also moves two labels into other controls. Nothing is shown here: the
 * caller constructs a form on an application and opens it.
 */
#include "sample_form.h"

// The qualified name needs the extern declaration in the header, which also gives this constant
// external linkage.
const char* const sample::chineseText = "中文输入";

SampleForm::SampleForm(ui::Application& app)
    : Window(app, "SampleForm", {40, 40, 640, 420}), 标签1(*this, "标签1", {10, 10, 120, 24}),
      图片框4(*this, "图片框4", {10, 40, 120, 90}), 编辑框1(*this, "编辑框1", {140, 10, 160, 24}),
      编辑框2(*this, "编辑框2", {140, 40, 160, 90}), 按钮1(*this, "按钮1", {310, 10, 90, 28}),
      选择框1(*this, "选择框1", {310, 44, 120, 24}), 列表框5(*this, "列表框5", {10, 140, 120, 100}),
      组合框1(*this, "组合框1", {140, 140, 160, 26}),
      树型框1(*this, "树型框1", {140, 172, 160, 110}), 时钟1(*this, "时钟1", 0),
      外形框1(*this, "外形框1", {310, 80, 140, 80}), 标签2(*this, "标签2", {10, 10, 110, 24}),
      选择夹1(*this, "选择夹1", {310, 170, 300, 120}), 标签3(*this, "标签3", {10, 10, 200, 24}),
      颜色选择器1(*this, "颜色选择器1", {460, 10, 60, 28}),
      字体框1(*this, "字体框1", {460, 44, 150, 26}), 通用对话框1(*this, "通用对话框1") {
    setText("示例窗口：控件一览");
    标签1.setText("标签：你好");
    按钮1.setText("确定按钮");
    选择框1.setText("选择框");
    编辑框2.setMultiline(true);
    编辑框2.setText("第一行\r\n第二行");
    列表框5.setItems({"新建项目", "打开项目", "保存"});
    组合框1.setItems({"甲", "乙", "丙"});
    组合框1.setText("组合框");
    // Parent -1 puts an item at the top level. The returned index is kept because the child item
    // and expand() refer to it.
    int root = 树型框1.addItem(-1, "最近");
    树型框1.addItem(root, "工程一");
    树型框1.addItem(-1, "模板");
    树型框1.expand(root);
    外形框1.setBackColour(ui::colourFromRgb(255, 240, 200));
    外形框1.setShape(ui::Shape::roundedRectangle);
    // Its rectangle starts at 10, 10 just as that of 标签1 does, so the parent is what sets the two
    // labels apart.
    标签2.setParent(&外形框1);
    标签2.setText("外形框里的标签");
    标签2.setTransparent(true);
    选择夹1.setPages({"打包", "预览"});
    // Pages count from 0, so 1 is "预览". The pages are set before a label is put on one.
    标签3.setParent(&选择夹1, 1);
    标签3.setText("第二页的标签");
    颜色选择器1.setColour(ui::colourFromRgb(0, 0, 255));
    图片框4.setBackColour(ui::colourFromRgb(30, 30, 30));
}

SmallDialog::SmallDialog(ui::Application& app)
    : Window(app, "SmallDialog", {200, 200, 240, 120}), 按钮1(*this, "按钮1", {20, 20, 100, 30}) {
    setText("对话框");
    按钮1.setText("关闭");
}

MediaForm::MediaForm(ui::Application& app)
    : Window(app, "MediaForm", {0, 0, 500, 400}), 列表框3(*this, "列表框3", {0, 0, 100, 100}),
      客户1(*this, "客户1"), 拖放对象1(*this, "拖放对象1"),
      超文本浏览框1(*this, "超文本浏览框1", {100, 0, 300, 200}),
      高级影像框1(*this, "高级影像框1", {100, 200, 200, 150}), 音乐1(*this, "音乐1"),
      代码编辑框1(*this, "代码编辑框1", {0, 100, 100, 200}) {
    setText("媒体");
}
