// The page builder of the web export: the small call helpers, the object
// declarations and set-up, the creation lines, the drawing code through
// templates and modules, and where each generated piece lands in the page.
#include "publish/page_assembly.h"
#include "publish/window_script.h"

#include "base/files.h"
#include "base/text.h"
#include "platform/headless/headless.h"
#include "project/scratch_run_directory.h"

#include <gtest/gtest.h>

namespace {

using publish::WebExportState;

TEST(CallHelpers, ArgumentsKeepQuotesSpacesAndInnerCalls) {
    WebExportState s;
    const std::string sprite = "创建精灵(\"a.bmp\",10,20,0,0,0,0)";
    EXPECT_EQ(publish::argumentOfCall(s, sprite, 1), "\"a.bmp\"");
    EXPECT_EQ(publish::argumentOfCall(s, sprite, 2), "10");
    EXPECT_EQ(publish::argumentOfCall(s, sprite, 7), "0");
    EXPECT_EQ(publish::argumentOfCall(s, sprite, 8), "");
    EXPECT_EQ(publish::argumentOfCall(s, "f(g(1,2),3)", 1), "g(1,2)");
    EXPECT_EQ(publish::argumentOfCall(s, "f(g(1,2),3)", 2), "3");
    EXPECT_EQ(publish::argumentOfCall(s, "f(a, b)", 2), " b");
    EXPECT_EQ(publish::argumentOfCall(s, "no call", 1), "");
    // An unbalanced line leaves nothing behind for the next call.
    EXPECT_EQ(publish::argumentOfCall(s, "f(g(1,2)", 1), "g(1,2");
    EXPECT_EQ(publish::argumentOfCall(s, "h(x,y)", 2), "y");
    EXPECT_EQ(publish::commandNameOfCall("创建精灵(1)"), "创建精灵");
    EXPECT_EQ(publish::commandNameOfCall("{"), "{");
    EXPECT_EQ(publish::commandNameOfCall(""), "");
}

TEST(CallHelpers, HexColoursAndCleanImageNames) {
    const std::vector<std::pair<std::int64_t, std::string>> colours = {
        {255, "#FF"}, {0, "#0"}, {16777215, "#FFFFFF"}, {255 << 16, "#FF0000"}, {-1, "#"}};
    for (const auto& [value, hex] : colours)
        EXPECT_EQ(publish::numberToHexColour(value), hex) << value;
    EXPECT_EQ(publish::cleanImageName("a_b-c#1"), "abc1");
    EXPECT_EQ(publish::cleanImageName("#,_+-=*%^$@!x"), "x");
    // "荤" is 0xC8 0x40 in GBK: its trail byte is an "@" that must stay.
    EXPECT_EQ(publish::cleanImageName("荤_1"), "荤1");
}

class PageAssembly : public ScratchRunDirectory {
  protected:
    void SetUp() override {
        ScratchRunDirectory::SetUp();
        window.open();
        state.windowSettings.title = "标题一";
        base::createFolder(inRun("js"));
        base::createFolder(inRun("模块"));
    }

    project::SceneObject& sprite(std::string name, int x, int y, int w, int h,
                                 std::string image = "D:\\lib\\初始图片.bmp") {
        project::SceneObject o;
        o.imagePath = std::move(image);
        o.name = std::move(name);
        o.x = x;
        o.y = y;
        o.width = w;
        o.height = h;
        state.sceneObjects.push_back(o);
        return state.sceneObjects.back();
    }
    project::SceneObject& text(std::string name, std::string caption) {
        project::SceneObject& o = sprite(std::move(name), 1, 2, 3, 4, "");
        o.text = std::move(caption);
        o.fontOrCommand = "微软雅黑";
        o.fontSize = 9;
        o.textColour = 255;
        return o;
    }
    project::SceneObject& extension(std::string name, std::string command) {
        project::SceneObject& o = text(std::move(name), "D:\\lib\\飞鸟.bmp");
        o.imagePath = "拓展";
        o.fontOrCommand = std::move(command);
        o.extraParam = "7";
        return o;
    }
    std::string page(const publish::ScriptTranslator& translate = {}) {
        return publish::buildHtmlPage(studio, page_, translate);
    }

    platform::headless::HeadlessBackend ui;
    platform::ui::Application app{ui};
    project::StudioState state;
    project::MainWindow window{app};
    project::Studio studio{app, state, window, {}};
    WebExportState page_;
};

TEST_F(PageAssembly, ASpriteIsDeclaredSetUpAndTestedForCollisions) {
    sprite("精灵1", 10, 20, 32, 48);
    const std::string html = page();
    EXPECT_TRUE(
        html.starts_with("<!DOCTYPE html> \r\n<html> \r\n<head> \r\n<canvas width = \"300\" "
                         "height = \"300\" id = \"tCanvas\""));
    EXPECT_NE(html.find("<title>标题一</title>"), std::string::npos);
    EXPECT_EQ(page_.jsObjectDeclarations, "var 精灵1=new Image();\r\nvar 精灵1x=10;\r\nvar "
                                          "精灵1y=20;\r\nvar 精灵1s=48;\r\nvar 精灵1w=32;");
    EXPECT_NE(html.find("var 精灵1w=32;\r\n\r\nfunction pageLoaded() \r\n{ \r\n\r\n"
                        "精灵1.src=\"初始图片.png\"\r\n精灵数=1;\r\n"),
              std::string::npos);
    EXPECT_EQ(page_.jsCollisionTests,
              "if(精灵1x+精灵1w>=碰撞x && 精灵1x<=碰撞x+碰撞w && 精灵1y+精灵1s>=碰撞y && "
              "精灵1y<=碰撞y+碰撞s && 精灵名!=\"精灵1\"){\r\nreturn \"精灵1\";\r\n}\r\n");
    EXPECT_TRUE(html.ends_with("</body> \r\n</html> "));
}

TEST_F(PageAssembly, OnlyCollidingSpritesGetATestAndTheCountStopsAtThePagesOwnObjects) {
    sprite("甲", 0, 0, 1, 1).collisionChoice = 1;
    text("乙", "字");
    sprite("丙", 0, 0, 1, 1);
    base::writeWholeFile(inRun("模块/创建标记"), "[mk-125]名");
    extension("丁", "创建标记");
    const std::string html = page();
    EXPECT_EQ(base::splitText(page_.jsCollisionTests, "return").size(), 2u);
    EXPECT_NE(page_.jsCollisionTests.find("return \"丙\""), std::string::npos);
    EXPECT_NE(html.find("\r\n甲.src=\"初始图片.png\"\r\n乙=\"字\"\r\n丙.src=\"初始图片.png\"\r\n"
                        "丁.src=\"飞鸟.png\"\r\n精灵数=3;"),
              std::string::npos);
    EXPECT_NE(page_.jsObjectDeclarations.find("\r\nvar 乙=\"\";\r\nvar 乙x=1;\r\nvar 乙y=2;\r\nvar "
                                              "乙s=4;\r\nvar 乙w=3;\r\nvar 乙大小=\"9\";\r\nvar "
                                              "乙颜色=\"#FF\";\r\nvar 丙=new Image();"),
              std::string::npos);
    EXPECT_TRUE(page_.jsObjectDeclarations.ends_with("\r\nvar 丁=new Image();"));
}

TEST_F(PageAssembly, AWindowWithoutObjectsCountsNone) {
    const std::string html = page();
    EXPECT_EQ(page_.jsObjectDeclarations, "");
    EXPECT_NE(html.find("var 时钟id=0;\r\n\r\nfunction pageLoaded() \r\n{ \r\n\r\n\r\n精灵数=0;"),
              std::string::npos);
    EXPECT_EQ(page_.jsCollisionTests, "");
}

TEST_F(PageAssembly, CreationLinesOfEveryKind) {
    project::SceneObject button = sprite("按钮1", 5, 6, 0, 0, "D:\\lib\\开始.bmp");
    button.text = "开始";
    button.fontOrCommand = "微软雅黑";
    button.fontSize = 9;
    EXPECT_EQ(publish::creationLineOf(button),
              "按钮1＝创建按钮(\"开始.bmp\",5,6,\"开始\",0,\"微软雅黑\",9,0,0,0,0)");
    project::SceneObject sp = sprite("精灵1", -3, 4, 32, 48);
    sp.collisionChoice = 1;
    sp.keyColour = -16777216;
    EXPECT_EQ(publish::creationLineOf(sp),
              "精灵1＝创建精灵(\"初始图片.bmp\",-3,4,1,-16777216,32,48)");
    project::SceneObject label = text("文字1", "你好");
    EXPECT_EQ(publish::creationLineOf(label),
              "文字1＝创建文字(\"你好\",#FF,\"微软雅黑\",9,1,2,0,0,3,4)");
    label.isEditBox = 1;
    EXPECT_EQ(publish::creationLineOf(label),
              "文字1＝创建编辑框(\"你好\",255,\"微软雅黑\",9,1,2,0,0,3,4)");
    EXPECT_EQ(publish::creationLineOf(extension("标记1", "创建标记")),
              "标记1＝创建标记(\"飞鸟\",1,2,3,4,7)");
    // A text object without text is set up like a sprite yet still a text.
    project::SceneObject& empty = text("文字2", "");
    EXPECT_EQ(publish::creationLineOf(empty), "文字2＝创建文字(\"\",#FF,\"微软雅黑\",9,1,2,0,0,3,4)");
    page();
    EXPECT_NE(page_.jsObjectDeclarations.find("\r\nvar 文字2=new Image();"), std::string::npos);
}

TEST_F(PageAssembly, TemplatesDrawTheObjectsWithTheirVariables) {
    // A first name 物品 leaves argument 1 out; other lists take every argument.
    base::writeWholeFile(inRun("js/创建精灵.youdad"), "物品|横|纵[s]画(物品,横,纵)[s]ignored");
    base::writeWholeFile(inRun("js/创建文字.youdad"), "字|色[s]写(物品,字,色)");
    base::writeWholeFile(inRun("js/创建按钮.youdad"), "no separator");
    base::writeWholeFile(inRun("模块/创建按钮"), "画(名)[mk-125]名");
    sprite("精灵1", 10, 20, 32, 48);
    text("文字1", "你好");
    sprite("按钮1", 1, 1, 1, 1).text = "开始";
    const std::string html = page();
    const std::size_t refresh = html.find("context.fillRect(0, 0,9999, 9999);");
    const std::size_t events = html.find(" setInterval(\"刷新()\",100)");
    ASSERT_LT(refresh, events);
    const std::string drawing = html.substr(refresh, events - refresh);
    // The button's template has no "[s]": it draws nothing, and its module
    // does not stand in for the template.
    EXPECT_TRUE(
        drawing.ends_with("\t \r\n\r\n画(精灵1,10,20)\r\n写(文字1,\"你好\",#FF)\r\n\r\n }\r\n"))
        << drawing;
}

TEST_F(PageAssembly, ModulesDrawExtensionObjectsOnceEach) {
    base::writeWholeFile(inRun("js/创建精灵.youdad"), "物品|横|纵[s]画(物品,横,纵)");
    base::writeWholeFile(inRun("js/返回.youdad"), "值[s]不该出现(值)");
    base::writeWholeFile(inRun("模块/创建飞鸟"),
                         "创建精灵(“鸟.bmp”,横,纵,0,0,宽,高)\r\n返回(取精灵数())\r\n没有模板(1)"
                         "[mk-125]参[mk-125]横[mk-125]纵[mk-125]宽[mk-125]高");
    extension("鸟1", "创建飞鸟").x = 11;
    extension("鸟2", "创建飞鸟").x = 22;
    // A command that is not a plain file name is no module, even when the
    // file it would name exists.
    base::writeWholeFile(inRun("外面"), "画(名)[mk-125]名");
    extension("外1", "../外面");
    const std::string html = page();
    EXPECT_NE(html.find("\r\n\r\n画(鸟1,11,2)\r\n\r\n画(鸟2,22,2)\r\n"), std::string::npos);
    EXPECT_EQ(html.find("不该出现"), std::string::npos);
    EXPECT_EQ(html.find("外1,"), std::string::npos);
    EXPECT_NE(page_.jsDeclarations.find("\r\nvar 鸟1x=11;\r\nvar 鸟1y=2;\r\nvar 鸟1w=3;\r\nvar "
                                        "鸟1s=4;\r\nvar 鸟1大小=\"\";\r\nvar 鸟1颜色=\"\";"),
              std::string::npos);
    EXPECT_NE(html.find("\r\nvar 鸟2x=22;"), std::string::npos);
}

TEST_F(PageAssembly, TheRuntimeRunsTheGameDataAndTheObjectsScriptsMakeAreDeclaredAndDrawn) {
    base::writeWholeFile(inRun("js/创建精灵.youdad"), "物品|参横|参纵[s]画(物品,参纵)");
    // The translator is not asked: the runtime runs the routines as written.
    const publish::ScriptTranslator translate = [](WebExportState&, std::string_view) {
        ADD_FAILURE() << "a script was translated";
        return std::string();
    };
    state.windowSections = {"记录", "变量 新\r\n新＝创建精灵(“a.bmp”,1,2,0,0,5,5)\r\n坏(名)＝创建精灵()",
                            "判断(取参数()＝“按下精灵”＋新)", "调试输出(“---”)"};
    const std::string html = page(translate);
    const std::string data = publish::engineLine(state.windowSettings) + publish::windowScriptText(state);
    std::vector<std::string> inOrder = {
        "<script src=\"游戏运行.js\" charset=\"UTF-8\"></script> \r\n<script type=",
        "var 时钟id=0;\r\n\r\nvar 新=new Image();\r\nvar 新x=-9999;\r\nvar 新y=-9999;\r\nvar 新w=0;"
        "\r\nvar 新s=0;\r\nfunction pageLoaded()",
        "\r\n精灵数=0;\r\n游戏.开始(" + publish::jsStringLiteral(data) + ",{},{},{});\r\n\r\n}\r\n function 刷新()",
        "\r\n游戏.按序画({\"新\":function(){\r\n画(新,游戏.参数(\"新\",3))\r\n}});\r\n }\r\n setInterval(\"刷新()\",100)",
        "function 处理事件(类型,x,y)\r\n {\r\n游戏.事件(类型,x,y);\r\n\r\n}\r\n function 时钟()",
        "\r\n {\r\n\r\n\r\n游戏.时钟();\r\n\r\n }\r\n 时钟id=setInterval",
        "精灵名){\r\n\r\nreturn \"\";\r\n}\r\n function 动画()\r\n {\r\n\r\n }\r\n "
        "setInterval(\"动画()\",100)"};
    std::size_t from = 0;
    for (const std::string& piece : inOrder) {
        const std::size_t at = html.find(piece, from);
        ASSERT_NE(at, std::string::npos) << piece;
        from = at + piece.size();
    }
    EXPECT_EQ(html.find("---"), std::string::npos);
    EXPECT_EQ(html.find("坏(名)"), std::string::npos) << "no variable can have that name";
}

TEST_F(PageAssembly, TextsFontsImagesAndTitlesLandEscapedForWhereTheyStand) {
    // Quotes, a backslash, a line end, the page's own markers and the names
    // templates replace, in every field the author fills.
    const std::string typed = "他说\"好\"\\\r\n</script>,(=)---物品参字";
    const std::string literal = "\"他说\\x22好\\x22\\x5C\\x0D\\x0A\\x3C/script\\x3E\\x2C\\x28"
                                "\\x3D\\x29\\x2D\\x2D\\x2D物品参字\"";
    state.windowSettings.title = "标题</title><b>&---宽度";
    base::writeWholeFile(inRun("js/创建按钮.youdad"), "参图|参横|参纵|参字|参色|参体[s]画(物品,参字,参体)");
    text("文字1", typed).fontOrCommand = typed;
    sprite("按钮1", 1, 2, 3, 4, "D:\\lib\\红\"块.bmp").text = typed;
    state.sceneObjects.back().fontOrCommand = "宋体";
    sprite("精灵1", 1, 2, 3, 4, "D:\\lib\\红\"块.bmp");
    const std::string html = page();

    EXPECT_NE(html.find("<title>标题&lt;/title&gt;&lt;b&gt;&amp;&#45;&#45;&#45;宽度</title>"),
              std::string::npos);
    EXPECT_NE(html.find("\r\n文字1=" + literal + "\r\n按钮1=" + literal +
                        "\r\n精灵1.src=\"红\\x22块.png\"\r\n"),
              std::string::npos);
    EXPECT_EQ(publish::creationLineOf(state.sceneObjects[0]),
              "文字1＝创建文字(" + literal + ",#FF," + literal + ",9,1,2,0,0,3,4)");
    // The caption reaches the template as typed: neither 物品 nor 参字
    // inside it is replaced again.
    EXPECT_NE(html.find("画(按钮1," + literal + ",\"宋体\")"), std::string::npos);
    EXPECT_EQ(base::splitText(html, "</script>").size(), 3u)
        << "only the runtime's element and the page's own end";
    EXPECT_EQ(html.find("---"), std::string::npos);
    EXPECT_NE(html.find("charset=GBK"), std::string::npos);
}

TEST_F(PageAssembly, AnObjectWhoseNameCannotBeAVariableIsLeftOffWithANote) {
    sprite("精灵1", 1, 2, 3, 4);
    sprite("坏(名)", 1, 2, 3, 4);
    const std::string html = page();
    EXPECT_EQ(html.find("坏(名)"), std::string::npos);
    EXPECT_NE(html.find("精灵1.src"), std::string::npos);
    ASSERT_EQ(page_.notes.size(), 1u);
    EXPECT_TRUE(page_.notes[0].starts_with("跳过对象“坏(名)”：名称不能含有括号")) << page_.notes[0];
}

} // namespace
