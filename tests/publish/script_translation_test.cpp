// The two translation passes of event scripts into page JavaScript: event
// and collision tests, keywords, the function table, modules, animation
// packs and windows loaded into the page.
#include "publish/script_translation.h"

#include "base/animation_pack.h"
#include "base/files.h"
#include "base/text.h"
#include "project/scratch_run_directory.h"

#include <gtest/gtest.h>

namespace {

// Holds the two objects that a translation works on: studio is the design it reads, and page
// collects what does not belong in the returned text, such as declarations, drawing code and
// notes. Both last for a whole test, so later calls in one test see and extend what earlier ones
// left in the page.
class ScriptTranslation : public ScratchRunDirectory {
  protected:
    void SetUp() override {
        ScratchRunDirectory::SetUp();
        base::createFolder(inRun("js"));
        base::createFolder(inRun("模块"));
        // 精灵1 is the one object the design knows. Calls on a name outside the design, such as 精灵9,
        // can thus be told apart.
        project::SceneObject sprite;
        sprite.name = "精灵1";
        studio.sceneObjects.push_back(sprite);
    }
    // Runs the first pass alone. A window name makes the hit tests add that window's offset.
    std::string first(std::string_view script, std::string_view window = "") {
        return publish::translateSectionToJs(page, studio, script, window);
    }
    // The second pass works on the output of the first and shares its page, so neither the order
    // nor the page may change.
    std::string both(std::string_view script) {
        return publish::translateScriptToJs(page, studio, first(script));
    }
    // The non-empty lines of a translation.
    static std::vector<std::string> lines(const std::string& text) {
        // Commands that are dropped or moved to the page can leave blank lines behind; skipping
        // these lets a test compare only the code that remains.
        std::vector<std::string> result;
        for (std::string& line : base::splitText(text, "\r\n"))
            if (!line.empty())
                result.push_back(std::move(line));
        return result;
    }

    project::StudioState studio;
    publish::WebExportState page;
};

TEST_F(ScriptTranslation, ASpritePressBlockBecomesAHitTestThatClearsTheEventType) {
    const std::string block = "判断(取参数()＝“按下精灵”＋精灵1)\r\n则\r\n否则\r\n结束判断";
    // 类型 is blanked as soon as the block is entered, so a later block testing for the same press
    // no longer matches during this event.
    EXPECT_EQ(lines(both(block)),
              (std::vector<std::string>{"if(x>精灵1x && x<精灵1x+精灵1w && y>精灵1y && "
                                        "y<精灵1y+精灵1s && 类型==\"按下精灵\")",
                                        "{", "类型=\" \"", "}", "else", "{", "}"}));
    // Both edges of the box move with the window. A sprite at x 10 with width 32 in a window
    // placed at 100 is hit for x between 110 and 142.
    EXPECT_EQ(lines(first("判断(取参数()＝“放开精灵”＋精灵1)", "窗1"))[0],
              "if(x>精灵1x+窗1x && x<精灵1x+精灵1w+窗1x && y>精灵1y+窗1y && "
              "y<精灵1y+精灵1s+窗1y && 类型==\"放开精灵\")");
}

TEST_F(ScriptTranslation, KeyCollisionAndOtherTestsBecomeConditions) {
    // For key events x carries the key code: 按下键代码13 is split into x==13 and the event name
    // without its number.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"判断(取参数()＝“按下键代码13”)", "if(x==13 && 类型==\"按下键代码\")"},
        {"判断(取参数()＝“放开键代码27”)", "if(x==27 && 类型==\"放开键代码\")"},
        // An event text the pages never raise is a condition that never holds,
        // and outside 处理事件 there is no event text at all.
        {"判断(取参数()＝“收到数据”)",
         "if((typeof 类型==\"undefined\"?\"\":类型)==\"收到数据\")"},
        {"判断(取碰撞(精灵1)＝“碰撞到”＋精灵2)",
         "if(取碰撞(精灵1x,精灵1y,精灵1w,精灵1s,\"精灵1\")==\"精灵2\")"},
        {"信息框(“你好”)", "alert(\"你好\")"},
    };
    for (const auto& [script, js] : cases)
        EXPECT_EQ(lines(both(script)), std::vector<std::string>{js}) << script;
    // The first pass only rewrites the comparison. The second expands the sprite into its
    // position, size and quoted name.
    EXPECT_EQ(lines(first("判断(取碰撞(精灵1)＝“碰撞到”＋精灵2)"))[0],
              "if(取碰撞(精灵1)==\"精灵2\")");
}

TEST_F(ScriptTranslation, DeclarationsGoToThePageAndUnknownCommandsAreDropped) {
    // The declaration moves to the page, and 没有模板 is dropped because no template file bears its
    // name.
    EXPECT_EQ(lines(both("变量 分数\r\n没有模板(1)\r\n分数＝3")),
              std::vector<std::string>{"分数=3"});
    EXPECT_EQ(page.jsDeclarations, "var 分数\r\n");
}

TEST_F(ScriptTranslation, TheFunctionTableRewritesCallsOnTheWindowsObjects) {
    // Entries end at a bar and their fields are split by hyphens: name, replacement, kind. With
    // 代码类, id becomes the object, so idx+=1 gives 精灵1x+=1; without a kind, x is appended to the
    // object's name; with 无精灵 the replacement stands as it is. 无效 has an unknown kind and 精灵9 is
    // an unknown object, so both calls vanish.
    base::writeWholeFile(inRun("js/函数.youmom"),
                         "右移-idx+=1-代码类|取对象|取横坐标-x|取时间-Date.now()-无精灵|无效-a-b|");
    EXPECT_EQ(lines(both("右移(精灵1)\r\n取对象(精灵1)\r\n甲＝取横坐标(精灵1)\r\n乙＝取时间()\r\n"
                         "无效(精灵1)\r\n取对象(精灵9)")),
              (std::vector<std::string>{"精灵1x+=1", "精灵1", "甲=精灵1x", "乙=Date.now()"}));
}

TEST_F(ScriptTranslation, TemplatesReplaceCommandsAndModulesExpandIntoThem) {
    // A template lists its parameters before [s] and its body after it. For 移动精灵(精灵1,2), 精 becomes
    // 精灵1 and 步 becomes 2, giving 精灵1x+=2;.
    base::writeWholeFile(inRun("js/移动精灵.youdad"), "精|步[s]精x+=步;");
    // A module puts its body first and then its parameter names, separated by [mk-125]. 飞(精灵1,5)
    // turns into 移动精灵(精灵1,5), which the template then translates.
    base::writeWholeFile(inRun("模块/飞"), "移动精灵(参数1,参数2)[mk-125]参数1[mk-125]参数2");
    base::writeWholeFile(inRun("模块/自己"), "自己(1)[mk-125]a");
    EXPECT_EQ(lines(both("飞(精灵1,5)\r\n移动精灵(精灵1,2)")),
              (std::vector<std::string>{"精灵1x+=5;", "精灵1x+=2;"}));
    // A module that calls itself ends instead of running forever.
    EXPECT_EQ(lines(both("自己(1)")), std::vector<std::string>{});
}

TEST_F(ScriptTranslation, AnExtensionCreatedByScriptIsDeclaredAndDrawnThroughItsModule) {
    base::writeWholeFile(inRun("js/创建精灵.youdad"), "物品|横|纵[s]画(物品,横,纵)");
    // This template exists so that a translated 返回 line would be noticed: its text would show up
    // in the code checked below.
    base::writeWholeFile(inRun("js/返回.youdad"), "值[s]不该出现(值)");
    base::writeWholeFile(inRun("模块/创建飞鸟"),
                         "创建精灵(“参图”,横,纵,0,0,宽,高)\r\n返回(取精灵数())"
                         "[mk-125]参图[mk-125]横[mk-125]纵[mk-125]宽[mk-125]高");
    EXPECT_EQ(lines(both("鸟＝创建飞鸟(“图”,1,2,3,4)")), std::vector<std::string>{"鸟.src=\"图\""});
    // The call's arguments are matched to the module's parameters by position: 1 and 2 become the
    // place, 3 and 4 the size.
    EXPECT_EQ(page.jsDeclarations, "\r\nvar 鸟=new Image();\r\nvar 鸟x=1;\r\nvar 鸟y=2;\r\nvar "
                                   "鸟w=3;\r\nvar 鸟s=4;\r\nvar 鸟大小=\"\";\r\nvar 鸟颜色=\"\";");
    // The drawing call goes into the refresh code and names the variable instead of the picture.
    // The guard skips it as long as no picture has been set.
    EXPECT_EQ(page.jsRefreshCode, "\r\nif(鸟.src!=\"\"){\r\n画(鸟,1,2)\r\n}");
}

TEST_F(ScriptTranslation, APackWritesItsFramesAndSpriteAnimationsStepThroughThem) {
    page.exportFolder = inRun("web");
    base::createFolder(page.exportFolder);
    base::createFolder(inRun("素材"));
    ASSERT_TRUE(base::writeAnimationPack(inRun("素材/鸟.dh"), {"f1", "f2", "f3"}));
    ASSERT_TRUE(base::writeAnimationPack(inRun("素材/鱼.dh"), {"g1", "g2"}));
    // The script names a pack by its file name alone, so it must be found in either path spelling.
    studio.resourcePaths = {inRun("素材\\鸟.dh"), inRun("素材/鱼.dh")};

    EXPECT_EQ(lines(both("包1＝加载动画包(“鸟.dh”)")), std::vector<std::string>{});
    EXPECT_EQ(read(inRun("web/鸟1.png")), "f1");
    EXPECT_EQ(read(inRun("web/鸟3.png")), "f3");
    EXPECT_EQ(page.jsDeclarations, "\r\nvar 包1= new Array();");
    // Frame files count from 1 and the array from 0, so 包1[0] holds 鸟1.png.
    EXPECT_EQ(page.jsPageLoadedCode,
              "\r\n包1[0]=\"鸟1.png\"\r\n包1[1]=\"鸟2.png\"\r\n包1[2]=\"鸟3.png\"");

    page.jsDeclarations.clear();
    // A pack that is not among the resources registers no variable, so 包3 is missing from the
    // names checked next.
    both("包2＝加载动画包(“鱼.dh”)\r\n包3＝加载动画包(“没有.dh”)");
    EXPECT_EQ(page.packVariableNames, (std::vector<std::string>{"包1", "包2"}));
    EXPECT_EQ(lines(both("置精灵动画(精灵1,包2)\r\n置精灵动画(精灵2,包1)")),
              (std::vector<std::string>{"精灵1dhll=0", "精灵2dhll=0"}));
    EXPECT_NE(page.jsDeclarations.find("var 精灵1dhll;var 精灵2dhll;"), std::string::npos);
    // The counter is raised before it is used. With the two frames of 包2 it goes from 0 to 1 and
    // shows 包2[0], then to 2 and shows 包2[1], and is set back to 0. At -1 the animation stands
    // still.
    EXPECT_EQ(page.jsAnimationCode,
              "\r\nif(精灵1dhll!==-1)\r\n{\r\n精灵1dhll=精灵1dhll+1\r\n精灵1.src=包2[精灵1dhll-1]"
              "\r\nif(精灵1dhll==2)\r\n{\r\n精灵1dhll=0\r\n}\r\n}"
              "\r\nif(精灵2dhll!==-1)\r\n{\r\n精灵2dhll=精灵2dhll+1\r\n精灵2.src=包1[精灵2dhll-1]"
              "\r\nif(精灵2dhll==3)\r\n{\r\n精灵2dhll=0\r\n}\r\n}");
}

TEST_F(ScriptTranslation, AnAnimationBeforeAnyPackLeavesTheSpriteAlone) {
    // The counter is still set, but with no pack known there are no frames to step through, so no
    // animation code is written.
    EXPECT_EQ(lines(both("置精灵动画(精灵1,包1)")), std::vector<std::string>{"精灵1dhll=0"});
    EXPECT_EQ(page.jsAnimationCode, "");
}

TEST_F(ScriptTranslation, ALoadedWindowBringsItsObjectsAndScriptsWithItsOffset) {
    base::writeWholeFile(inRun("js/创建精灵.youdad"), "物品|横|纵[s]画(物品,物品x,物品y)");
    base::writeWholeFile(inRun("js/创建按钮.youdad"), "参图|参横|参纵|参字[s]钮(物品,物品x,参字)");
    base::writeWholeFile(inRun("js/创建编辑框.youdad"), "物品[s]框(物品,物品y)");
    base::writeWholeFile(inRun("js/创建文字.youdad"), "物品|色|体|号|横|纵|碰|透|宽|高[s]字(物品,物品x,透)");
    // Fields are separated by [r-o=o-m] and the script sections follow after .子程序. The line for
    // 短.bmp has too few fields and must be skipped without disturbing the objects after it.
    base::writeWholeFile(
        inRun("关卡2"),
        "创建精灵[r-o=o-m]x_1.bmp[r-o=o-m]10[r-o=o-m]20[r-o=o-m]精灵5[r-o=o-m]0[r-o=o-m]0"
        "[r-o=o-m]32[r-o=o-m]48\r\n创建精灵[r-o=o-m]短.bmp\r\n"
        "创建按钮[r-o=o-m]开始.bmp[r-o=o-m]1[r-o=o-m]2[r-o=o-m]开\"始[r-o=o-m]0[r-o=o-m]宋体"
        "[r-o=o-m]9[r-o=o-m]按钮5[r-o=o-m]0[r-o=o-m]0[r-o=o-m]40[r-o=o-m]20\r\n"
        "创建编辑框[r-o=o-m]写[r-o=o-m]0[r-o=o-m]宋体[r-o=o-m]9[r-o=o-m]3[r-o=o-m]4[r-o=o-m]框5"
        "[r-o=o-m]0[r-o=o-m]0[r-o=o-m]50[r-o=o-m]20\r\n"
        "创建文字[r-o=o-m]分[r-o=o-m]255[r-o=o-m]宋体[r-o=o-m]9[r-o=o-m]5[r-o=o-m]6[r-o=o-m]文5"
        "[r-o=o-m]0[r-o=o-m]16711935[r-o=o-m]60[r-o=o-m]20"
        ".子程序启动了()\r\n.子程序判断(取参数()＝“按下精灵”＋精灵5)\r\n.子程序计时()");
    // The second name climbs out of the folder, so that load yields no code and no 窗2 variables.
    const std::string out = both("窗1＝载入窗口(“关卡2”,100,50)\r\n窗2＝载入窗口(“../关卡2”,1,1)");
    // Objects keep the positions they have inside their own window, and the window's place is set
    // last. 精灵5 at 10 in 窗1 at 100 is therefore drawn at 110. The picture name x_1.bmp becomes
    // x1.png.
    EXPECT_EQ(lines(out), (std::vector<std::string>{
                              "精灵5.src=\"x1.png\";", "精灵5x=10;", "精灵5y=20;",
                              "按钮5=\"开\\x22始\";", "按钮5x=1;", "按钮5y=2;", "框5=\"写\";",
                              "框5x=3;", "框5y=4;", "文5=\"分\";", "文5x=5;", "文5y=6;",
                              "窗1x= 100", "窗1y= 50"}));
    // A text keeps its key colour and is drawn in the box it was given.
    EXPECT_NE(page.jsRefreshCode.find("字(文5,文5x + 窗1x,16711935)"), std::string::npos);
    EXPECT_NE(page.jsDeclarations.find("\r\nvar 文5w=60;\r\nvar 文5s=20;"), std::string::npos);
    EXPECT_NE(page.jsRefreshCode.find("钮(按钮5,按钮5x + 窗1x,\"开\\x22始\")"), std::string::npos);
    EXPECT_NE(page.jsRefreshCode.find("框(框5,框5y + 窗1y)"), std::string::npos);
    EXPECT_NE(page.jsDeclarations.find("\r\nvar 按钮5w=40;\r\nvar 按钮5s=20;"), std::string::npos);
    // Until the load command runs, the window's variables hold a place far outside the page, so
    // its objects are not seen early.
    EXPECT_NE(page.jsDeclarations.find("var 窗1x=-9999;\r\nvar 窗1y=-9999;\r\n"),
              std::string::npos);
    EXPECT_NE(page.jsDeclarations.find("\r\nvar 精灵5=new Image();\r\nvar 精灵5x=-9999;\r\nvar "
                                       "精灵5y=-9999;\r\nvar 精灵5w=32;\r\nvar 精灵5s=48;"),
              std::string::npos);
    EXPECT_NE(page.jsRefreshCode.find("画(精灵5,精灵5x + 窗1x,精灵5y + 窗1y)"), std::string::npos);
    // The press test inside the loaded window must use the same offset as the drawing, or clicks
    // would miss the sprite.
    EXPECT_NE(page.jsEventCode.find("if(x>精灵5x+窗1x && "), std::string::npos);
    EXPECT_EQ(page.jsDeclarations.find("窗2"), std::string::npos);
}

TEST_F(ScriptTranslation, KeywordsMatchWholeCharactersAndQuotedTextsStayAsTyped) {
    // Each of these texts holds a keyword's bytes across two of its
    // characters: 场比 holds ”, 场败 holds “, 停界 holds ＝, 吃蚯 holds 则
    // and 常獲 holds ＋.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"信息框(“一场比赛”)", "alert(\"一场比赛\")"},
        {"信息框(“这场败仗”)", "alert(\"这场败仗\")"},
        {"信息框(“暂停界面”)", "alert(\"暂停界面\")"},
        {"信息框(“吃蚯蚓”)", "alert(\"吃蚯蚓\")"},
        {"信息框(“常獲”)", "alert(\"常獲\")"},
        {"一场比赛＝暂停界面＋吃蚯蚓", "一场比赛=暂停界面+吃蚯蚓"},
        // Inside a text, keywords and marks are text: quotes, backslashes and
        // the marks that later passes cut at are escaped, Chinese stays.
        {"信息框(“否则他说\"好\"，\\路径＝则</script>(1,2)”)",
         "alert(\"否则他说\\x22好\\x22，\\x5C路径＝则\\x3C/script\\x3E\\x281\\x2C2\\x29\")"},
        // A text left open ends with its line.
        {"信息框(“没有关上", "alert(\"没有关上\""},
        {"判断(分数≥10)", "if(分数>=10)"},
        {"判断(分数≠10)", "if(分数!=10)"},
        {"判断(分数＞10)", "if(分数>10)"},
        {"判断(分数＝10)", "if(分数==10)"},
    };
    // Each script is translated alone. The last cases show that ＝ inside 判断 becomes ==, while in
    // the assignment case it becomes a single =.
    for (const auto& [script, js] : cases)
        EXPECT_EQ(lines(both(script)), std::vector<std::string>{js}) << script;
}

TEST_F(ScriptTranslation, WindowsThatLoadThemselvesAndEachOtherAreExpandedOncePerPage) {
    base::writeWholeFile(inRun("js/创建精灵.youdad"), "物品|横|纵[s]画(物品,物品x,物品y)");
    // Every section of both windows loads both windows again.
    const std::string loads = "甲＝载入窗口(“A”,1,1)\r\n乙＝载入窗口(“B”,2,2)\r\n"
                              "甲＝载入窗口(“A”,3,3)\r\n乙＝载入窗口(“B”,4,4)";
    // Both files have one sprite of their own and the same three script sections, so an expansion
    // without a stop would never end.
    for (const char* window : {"A", "B"})
        base::writeWholeFile(inRun(window), std::string("创建精灵[r-o=o-m]x.bmp[r-o=o-m]1[r-o=o-m]2") +
                                                "[r-o=o-m]精灵" + window +
                                                "[r-o=o-m]0[r-o=o-m]0[r-o=o-m]8[r-o=o-m]8" +
                                                ".子程序" + loads + ".子程序" + loads + ".子程序" +
                                                loads);
    // 窗1 is the first to load A, so A's sprite is drawn with 窗1's offset. The later load of A at
    // 3,3 adds no objects and only moves it.
    const std::string out = both("窗1＝载入窗口(“A”,100,50)\r\n窗2＝载入窗口(“B”,0,0)\r\n" + loads);
    const auto count = [](const std::string& text, const std::string& what) {
        // Splitting at the searched text gives one piece more than there are matches.
        return base::splitText(text, what).size() - 1;
    };
    for (const char* sprite : {"精灵A", "精灵B"}) {
        EXPECT_EQ(count(page.jsDeclarations, std::string("\r\nvar ") + sprite + "=new Image();"), 1u);
        EXPECT_EQ(count(page.jsRefreshCode, std::string("画(") + sprite), 1u);
    }
    EXPECT_EQ(count(page.jsEventCode, "if("), 0u);
    // Loading a window again places it: its own variable and the one its
    // objects were drawn with.
    EXPECT_NE(out.find("甲x= 3\r\n甲y= 3\r\n窗1x= 3\r\n窗1y= 3"), std::string::npos) << out;
    EXPECT_NE(page.jsDeclarations.find("var 甲x=-9999;"), std::string::npos);
}

TEST_F(ScriptTranslation, ModulesThatCallThemselvesOrEachOtherEndWithANote) {
    base::writeWholeFile(inRun("js/移动精灵.youdad"), "精|步[s]精x+=步;");
    // 甲 calls 乙 twice and 乙 calls 甲 twice, so a single call leads back to 甲 four times, and
    // without a stop the text would grow with each round.
    base::writeWholeFile(inRun("模块/甲"), "乙(参)\r\n乙(参)\r\n移动精灵(精灵1,参)[mk-125]参");
    base::writeWholeFile(inRun("模块/乙"), "甲(参)\r\n甲(参)[mk-125]参");
    // The argument passes through the module into the template as a quoted text and must arrive
    // whole.
    EXPECT_EQ(lines(both("甲(“一场比赛”)")),
              std::vector<std::string>{"精灵1x+=\"一场比赛\";"});
    // The four refused calls leave one note, not one each.
    EXPECT_EQ(page.notes, std::vector<std::string>{"模块甲调用了自己，网页中略去这次调用"});
}

} // namespace
