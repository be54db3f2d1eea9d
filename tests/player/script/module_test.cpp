#include "script_fixture.h"

#include "base/text.h"

#include <sys/stat.h>

namespace player::script::testing {
namespace {

using ModuleTest = ScriptTest;
using Calls = std::vector<std::string>;

TEST_F(ModuleTest, ParametersTakeTheRawArgumentTexts) {
    writeModule("打招呼", "信息框(参数1)[mk-125]参数1");
    run({"打招呼(“你好”)"});
    EXPECT_EQ(host_.calls, Calls{"信息框:你好|0|"});

    // Each replacement works on the result of the one before; a missing
    // argument is the empty text.
    writeModule("两个", "信息框(甲＋乙,0,“[乙]”)[mk-125]甲[mk-125]乙");
    host_.calls.clear();
    run({"两个(“乙”)"});
    EXPECT_EQ(host_.calls, Calls{"信息框:0|0|[]"});
}

TEST_F(ModuleTest, TheSecondPartJoinsTheEventRoutineOnEveryCall) {
    engine_.routineTable().pieces = {"", "", "事件", ""};
    declare("log", "");
    writeModule("两段", "log＝log＋“A”[22dh22]log＝log＋“B”");
    run({"两段()", "两段()"});
    EXPECT_EQ(value("log"), "AA");
    EXPECT_EQ(engine_.routineTable().piece(3), "事件\r\nlog＝log＋“B”\r\nlog＝log＋“B”");
    engine_.runRoutineText(engine_.routineTable().piece(3), "");
    EXPECT_EQ(value("log"), "AABB");
}

TEST_F(ModuleTest, SpriteVariableIsReplacedInTheWholeCodeOrOnlyInTheEventPart) {
    engine_.routineTable().pieces = {"", "", "", ""};
    // A module declares a variable in its first part and names the variable
    // declared last in both parts.
    const std::string code = "变量 新[22dh22]log＝取精灵变量()";
    writeModule("创建物体", "变量 旧\r\n取精灵变量()＝“甲”\r\n" + code);
    declare("log", "");
    // Statement form: replaced before the code runs, so by the name declared
    // before the call.
    run({"创建物体()"});
    EXPECT_EQ(value("log"), "甲");
    EXPECT_EQ(engine_.routineTable().piece(3), "\r\nlog＝log");

    // Before any declaration the name is the empty text.
    ScriptEngine fresh(host_, random_, rootGbk_);
    fresh.runRoutineText("创建物体()", "");
    EXPECT_EQ(fresh.routineTable().piece(3), "\r\nlog＝");

    // Term form: only the event part, after the first part ran.
    engine_.routineTable().pieces = {"", "", "", ""};
    writeModule("造", "变量 乙[22dh22]取精灵变量()＝1");
    run({"log＝造()"});
    EXPECT_EQ(engine_.routineTable().piece(3), "\r\n乙＝1");
}

TEST_F(ModuleTest, AModuleTermGivesTheReturnValue) {
    writeModule("双倍", "返回(乘(数,2))[mk-125]数");
    declare("结果", "");
    run({"结果＝双倍(21)＋“!”"});
    EXPECT_EQ(value("结果"), "42!");
    // The module sees its caller's parameter; a whole-code module term.
    writeModule("参数", "返回(取参数())");
    run({"结果＝参数()"}, "按下精灵3");
    EXPECT_EQ(value("结果"), "按下精灵3");
}

TEST_F(ModuleTest, AModuleInAThenBranchDoesNotEndTheBlock) {
    writeModule("小事", "判断(1＝1)\r\n则\r\n鸣叫()");
    declare("log", "");
    run({"判断(1＝1)", "则", "小事()", "log＝log＋取参数()", "否则", "log＝log＋“否”", "结束判断"},
        "按下精灵1");
    EXPECT_EQ(host_.calls, Calls{"鸣叫"});
    EXPECT_EQ(value("log"), "按下精灵1");
}

TEST_F(ModuleTest, AModuleAddedOrChangedWhileTheGameRunsIsSeenOnTheNextRun) {
    declare("log", "");
    const std::string routine = "新模块()\r\nlog＝log＋“.”";
    engine_.runRoutineText(routine, "");
    EXPECT_EQ(value("log"), ".");
    writeModule("新模块", "log＝log＋“新”");
    engine_.runRoutineText(routine, "");
    EXPECT_EQ(value("log"), ".新.");
    writeModule("新模块", "log＝log＋“改”");
    engine_.runRoutineText(routine, "");
    EXPECT_EQ(value("log"), ".新.改.");
    ASSERT_TRUE(base::deleteFile(engine_.moduleFolder().filePath("新模块")));
    engine_.runRoutineText(routine, "");
    EXPECT_EQ(value("log"), ".新.改..");
}

TEST_F(ModuleTest, AQuietFolderIsRememberedUntilItChanges) {
    writeModule("甲", "");
    // The folder's times as an installed game's: long ago.
    std::int64_t wallNs = 0;
    engine_.moduleFolder().setWallClock([&] { return wallNs; });
    struct stat info {};
    ASSERT_EQ(::stat(base::nativePath(engine_.moduleFolder().path()).c_str(), &info), 0);
    wallNs = (static_cast<std::int64_t>(info.st_ctim.tv_sec) + 60) * 1'000'000'000;
    ModuleFolder::Memo memo;
    engine_.moduleFolder().lookAgain();
    EXPECT_TRUE(engine_.moduleFolder().contains("甲", memo));
    EXPECT_NE(memo.generation, 0u); // remembered
    ModuleFolder::Memo absent;
    EXPECT_FALSE(engine_.moduleFolder().contains("乙", absent));
    EXPECT_NE(absent.generation, 0u);

    // Adding a file moves the folder's times: the next look forgets.
    std::uint64_t before = absent.generation;
    writeModule("乙", "");
    engine_.moduleFolder().lookAgain();
    EXPECT_TRUE(engine_.moduleFolder().contains("乙", absent));
    EXPECT_GT(absent.generation, before);
    // A folder changed within the last two seconds is not trusted.
    ASSERT_EQ(::stat(base::nativePath(engine_.moduleFolder().path()).c_str(), &info), 0);
    wallNs = static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec;
    engine_.moduleFolder().lookAgain();
    EXPECT_TRUE(engine_.moduleFolder().contains("乙", absent));
    EXPECT_EQ(absent.generation, 0u);
    // A name that reaches into another folder is no module, whatever file
    // it would find there (as a character or on disk, where the byte 0x81
    // before "/" is no character of its own).
    ASSERT_TRUE(base::createFolder(engine_.moduleFolder().path() + "/子"));
    ASSERT_TRUE(base::writeWholeFile(engine_.moduleFolder().path() + "/子/丙", ""));
    ASSERT_TRUE(base::writeWholeFile(engine_.moduleFolder().path() + "/../外", ""));
    for (const char* name : {"子/丙", "子\\丙", "../外", "..\\外", "子", "", ".", ".."})
        EXPECT_FALSE(engine_.moduleFolder().contains(name)) << name;
    EXPECT_FALSE(engine_.moduleFolder().contains(std::string("\x81") + "/丙"));
}

// Lines of whole numbers that ran as prepared steps under a quiet folder see
// a module that appears, or that goes, as every other line does.
TEST_F(ModuleTest, ALineOfNumbersSeesAModuleThatAppearsOrGoes) {
    writeModule("甲", "");
    std::int64_t wallNs = 0;
    engine_.moduleFolder().setWallClock([&] { return wallNs; });
    auto quiet = [&] {
        struct stat info {};
        ASSERT_EQ(::stat(base::nativePath(engine_.moduleFolder().path()).c_str(), &info), 0);
        wallNs = (static_cast<std::int64_t>(info.st_ctim.tv_sec) + 60) * 1'000'000'000;
    };
    declare("n", "");
    const std::string routine = "n＝加(乙,1)\r\n判断(乙＞3)\r\n则\r\nn＝加(n,10)\r\n结束判断";
    quiet();
    engine_.runRoutineText(routine, "");
    engine_.runRoutineText(routine, "");
    EXPECT_EQ(value("n"), "1");
    writeModule("乙", "返回(5)");
    quiet();
    engine_.runRoutineText(routine, "");
    EXPECT_EQ(value("n"), "16");
    ASSERT_TRUE(base::deleteFile(engine_.moduleFolder().filePath("乙")));
    quiet();
    engine_.runRoutineText(routine, "");
    EXPECT_EQ(value("n"), "1");
}

TEST_F(ModuleTest, AModuleThatCallsItselfEndsInsteadOfOverflowing) {
    writeModule("自己", "计数＝加(计数,1)\r\n自己()");
    declare("计数", "0");
    run({"自己()"});
    EXPECT_GT(base::textToInteger(value("计数")), 10);
    EXPECT_LE(base::textToInteger(value("计数")), ScriptEngine::maxRunNesting);
    // A term that nests without end as well.
    writeModule("深", "返回(深())");
    EXPECT_EQ(engine_.evaluateExpression("深()"), "");
}

TEST_F(ModuleTest, StatementsAndBuiltInsComeBeforeModules) {
    writeModule("鸣叫", "信息框(“模块”)");
    writeModule("加", "返回(“模块”)");
    run({"鸣叫()"});
    EXPECT_EQ(host_.calls, Calls{"鸣叫"});
    EXPECT_EQ(engine_.evaluateExpression("加(1,2)"), "3");
}

} // namespace
} // namespace player::script::testing
