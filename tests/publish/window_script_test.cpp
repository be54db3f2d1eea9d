#include "publish/window_script.h"

#include "project/project_fixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using project::SceneObject;

class WindowScriptTest : public ProjectFixture {
  protected:
    SceneObject& sprite(std::string_view path, std::string_view name) {
        SceneObject& o = state.sceneObjects.emplace_back();
        o.imagePath = path;
        o.name = name;
        o.collisionChoice = 1;
        return o;
    }
};

TEST_F(WindowScriptTest, WindowWithoutObjects) {
    state.windowSettings = {"游戏", "标题", 300, 300};
    state.windowSections = {"记录", "开始", "事件", "时钟"};
    EXPECT_EQ(publish::windowScriptText(state), "\r\n.子程序开始.子程序事件.子程序时钟.子程序");
    EXPECT_EQ(publish::gameDataFile(studio),
              "创建引擎(“标题”,300,300)\r\n\r\n.子程序开始.子程序事件.子程序时钟.子程序");
}

TEST_F(WindowScriptTest, CreationLinesOfEveryKind) {
    struct Case {
        const char* what;
        std::function<void()> add;
        std::string line;
    };
    const std::vector<Case> cases = {
        {"sprite",
         [&] {
             SceneObject& o = sprite("/运行/lib/初始图片.bmp", "精灵1");
             o.x = 10;
             o.y = 20;
         },
         "精灵1＝创建精灵(“初始图片.bmp”,10,20,1,0,0,0)"},
        {"text",
         [&] {
             project::addTextObject(state, "你好", 255, "微软雅黑", 9, 0, 0);
             state.sceneObjects.back().name = "文字1";
         },
         "文字1＝创建文字(“你好”,255,“微软雅黑”,9,0,0,0,0,0,0)"},
        {"edit box",
         [&] {
             project::addEditBoxObject(state, "输入", 16777215, "宋体", 12, -3, 4);
             SceneObject& o = state.sceneObjects.back();
             o.name = "框";
             o.keyColour = -1;
             o.width = 80;
             o.height = 20;
         },
         "框＝创建编辑框(“输入”,16777215,“宋体”,12,-3,4,0,-1,80,20)"},
        {"button",
         [&] {
             SceneObject& o = sprite("/运行/lib/按钮图.bmp", "按钮1");
             o.text = "开始";
             o.fontOrCommand = "微软雅黑";
             o.fontSize = 9;
             o.collisionChoice = 0;
             o.keyColour = static_cast<std::int32_t>(0xFF00FF00u);
         },
         "按钮1＝创建按钮(“按钮图.bmp”,0,0,“开始”,0,“微软雅黑”,9,0,-16711936,0,0)"},
        {"animation", [&] { addExtension("创建动画", "飞鸟.bmp", 5, 6, "鸟", "0"); },
         "鸟＝创建动画(“飞鸟”,5,6,0,0,0)"},
        {"other extension shortens its resource too",
         [&] {
             SceneObject& o = addExtension("创建进度条", "/素材/条.png", 1, 2, "条", "100");
             o.width = 50;
             o.height = 8;
         },
         "条＝创建进度条(“条”,1,2,50,8,100)"},
        {"extension without a resource", [&] { addExtension("创建进度条", "", 0, 0, "空", "0"); },
         "空＝创建进度条(“”,0,0,0,0,0)"},
        {"extension marked as an edit box",
         [&] {
             addExtension("创建进度条", "t", 0, 0, "e", "0");
             state.sceneObjects.back().isEditBox = 1;
         },
         "e＝创建编辑框(“t”,16777215,“创建进度条”,9,0,0,0,0,0,0)"},
    };
    for (const Case& c : cases) {
        state.sceneObjects.clear();
        c.add();
        EXPECT_EQ(publish::creationLine(state.sceneObjects.back()), c.line) << c.what;
    }
}

TEST_F(WindowScriptTest, DeclaresEveryObjectBeforeCreatingAny) {
    sprite("/lib/a.bmp", "精灵1");
    project::addTextObject(state, "字", 0, "宋体", 9, 1, 2);
    state.sceneObjects.back().name = "文字1";
    state.windowSections = {"", "开始", "", ""};
    EXPECT_EQ(publish::windowScriptText(state), "变量 精灵1\r\n变量 文字1\r\n"
                                              "精灵1＝创建精灵(“a.bmp”,0,0,1,0,0,0)\r\n"
                                              "文字1＝创建文字(“字”,0,“宋体”,9,1,2,0,0,0,0)"
                                              ".子程序开始.子程序.子程序.子程序");
}

TEST_F(WindowScriptTest, EveryBuildLeavesOneProgressLine) {
    publish::bindScriptOperations(studio);
    window.编辑框5.setText("准备编译..");
    state.windowSettings = {"", "t", 1, 2};
    EXPECT_EQ(studio.operations.buildWindowScript(false), "\r\n.子程序.子程序.子程序.子程序");
    EXPECT_EQ(studio.operations.buildWindowScript(true),
              "创建引擎(“t”,1,2)\r\n\r\n.子程序.子程序.子程序.子程序");
    EXPECT_EQ(window.编辑框5.text(), "准备编译..\r\n正在编译组件中..\r\n正在编译组件中..");
}

} // namespace
