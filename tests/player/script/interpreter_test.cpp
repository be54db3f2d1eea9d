#include "script_fixture.h"

#include "player/script/script_text.h"

namespace player::script::testing {
namespace {

using InterpreterTest = ScriptTest;
using Calls = std::vector<std::string>;

TEST_F(InterpreterTest, DeclarationsAndAssignments) {
    // The first 赋值 comes before 文字 is declared and is dropped; the second joins 2 and 次. 未声明 and a
    // are not declared either, and assigning to them creates nothing, so two variables remain.
    run({"变量 计数", "计数＝加(计数,1)", "变量 计数", "计数＝加(计数,1)", "赋值(文字,“x”)",
         "变量 文字", "赋值(文字,计数＋“次”)", "未声明＝5", "a＝1＝2"});
    EXPECT_EQ(value("计数"), "2"); // a second declaration keeps the value
    EXPECT_EQ(value("文字"), "2次");
    EXPECT_EQ(engine_.variables().size(), 2);

    // An indented line names a variable that does not exist, and no statement.
    run({"  计数＝9", "\t信息框(“x”,0,“t”)"});
    EXPECT_EQ(value("计数"), "2");
    EXPECT_TRUE(host_.calls.empty());
}

TEST_F(InterpreterTest, ALineHoldingTheEqualsSignIsAnAssignmentUnlessItTests) {
    // An assignment does not create its variable, so one must already exist under the odd name to
    // the left of the sign for the result to be seen.
    declare("信息框(“a", "before");
    run({"信息框(“a＝b”,0,“t”)"});
    EXPECT_TRUE(host_.calls.empty());
    EXPECT_EQ(value("信息框(“a"), "b,0,t)"); // b”,0,“t”) holds both quotes

    declare("x", "3");
    run({"判断(x＝3)", "则", "信息框(“是”,0,“t”)", "结束判断"});
    EXPECT_EQ(host_.calls, Calls{"信息框:是|0|t"});
}

TEST_F(InterpreterTest, BlocksRunTheBranchOfTheCondition) {
    declare("log", "");
    auto block = [&](const char* condition) {
        engine_.variables().setValue(engine_.findVariable("log"), "");
        run({std::string("判断(") + condition + ")", "log＝log＋“前”", "则", "log＝log＋“则”",
             "否则", "log＝log＋“否”", "结束判断", "log＝log＋“后”"});
        return value("log");
    };
    // Lines between the 判断 line and 则 run in any case.
    EXPECT_EQ(block("1＝1"), "前则后");
    EXPECT_EQ(block("1＝2"), "前否后");
}

TEST_F(InterpreterTest, BlocksNestedInASkippedBranchAreSkippedWhole) {
    declare("log", "");
    // The first condition fails, so the 否则 and 结束判断 of the inner blocks must not be taken for
    // those of the outer one. If they were, b or c would show up in the log.
    run({"判断(1＝2)", "则", "判断(1＝1)", "则", "判断(1＝1)", "则", "log＝log＋“a”", "结束判断",
         "否则", "log＝log＋“b”", "结束判断", "判断(1＝1)", "则", "log＝log＋“c”", "结束判断",
         "否则", "log＝log＋“否”", "结束判断", "log＝log＋“后”"});
    EXPECT_EQ(value("log"), "否后");
}

// Skipped lines, passed over in bulk, count against a line limit one by one,
// and a loop tail inside a block nested in a skipped branch still goes back.
TEST_F(InterpreterTest, SkippedLinesCountAgainstTheLineLimitAndTheirTailsGoBack) {
    const std::string text = routine({"变量 a", "a＝0", "判断(1＝2)", "则", "判断(1＝1)", "则", "a＝1", "",
                                      "结束判断", "a＝2", "结束判断", "a＝加(a,10)"});
    // The line the limit falls on still runs, its values cut to the empty text.
    const std::vector<std::pair<int, std::string>> limits{
        {0, "10"}, {5, "0"}, {11, "0"}, {12, ""}, {13, "10"}};
    for (const auto& [limit, expected] : limits) {
        ScriptHost host;
        base::SystemRandom random;
        ScriptEngine engine(host, random, rootGbk_);
        engine.setLineLimit(limit);
        engine.runRoutineText(text, "");
        EXPECT_EQ(engine.variables().value(engine.findVariable("a")), expected) << limit;
        EXPECT_EQ(engine.ended(), limit != 0 && limit <= 12) << limit;
    }

    // The tail goes back for good: the blocks it leaves open skip the rest.
    ScriptHost host;
    base::SystemRandom random;
    ScriptEngine engine(host, random, rootGbk_);
    engine.setLineLimit(100);
    engine.runRoutineText(routine({"变量 n", "n＝0", "循环", "n＝加(n,1)", "判断(1＝2)", "则", "判断(1＝1)",
                                   "循环尾", "结束判断", "结束判断", "n＝100"}),
                          "");
    EXPECT_EQ(engine.variables().value(engine.findVariable("n")), "1");
}

TEST_F(InterpreterTest, LoopsRepeatUntilTheirTailAfterABreak) {
    declare("x", "0");
    declare("log", "");
    // On the third pass 跳出循环 does not jump: the 3 is still appended, and the tail then lets the
    // run go on to 完.
    run({"循环", "x＝加(x,1)", "判断(x＝3)", "则", "跳出循环", "结束判断", "log＝log＋x", "循环尾",
         "log＝log＋“完”"});
    EXPECT_EQ(value("x"), "3");
    EXPECT_EQ(value("log"), "123完"); // the pass that breaks still finishes

    // After a break in the inner loop its tail goes back to the outer loop.
    declare("i", "0");
    engine_.variables().setValue(engine_.findVariable("log"), "");
    run({"循环", "i＝加(i,1)", "判断(i＝3)", "则", "返回()", "结束判断", "log＝log＋“o”", "循环",
         "log＝log＋“i”", "跳出循环", "循环尾", "循环尾"});
    EXPECT_EQ(value("log"), "oioi");

    // A tail in a skipped branch still goes back.
    declare("n", "0");
    run({"循环", "n＝加(n,1)", "判断(n＝3)", "则", "返回()", "否则", "循环尾", "结束判断"});
    EXPECT_EQ(value("n"), "3");
}

// A 判断 whose branch follows at once is entered without visiting 则 and the
// lines a false condition passes over, unless a line limit or a stop check
// falls among them: the runs end as the line-by-line walk ends them, and the
// host is asked at the same lines.
TEST_F(InterpreterTest, BranchesEnteredAtOnceEndAsTheWalkEndsThem) {
    struct CountingHost : ScriptHost {
        int asked = 0;
        bool runMustStop() override {
            ++asked;
            return false;
        }
    };
    const std::vector<std::vector<std::string_view>> routines{
        {"变量 n", "变量 log", "n＝0", "循环", "n＝加(n,1)", "判断(n＞5000)", "则", "跳出循环", "结束判断", "循环尾"},
        {"变量 n", "变量 log", "n＝0", "循环", "n＝加(n,1)", "判断(n＝3)", "则", "log＝log＋“三”", "否则",
         "log＝log＋n", "结束判断", "判断(n≥9)", "则", "结束判断", "判断(n≥9)", "则", "跳出循环", "",
         "结束判断", "循环尾"},
        {"变量 n", "变量 log", "n＝0", "循环", "n＝加(n,1)", "判断(n＝2)", "则", "", "log＝log＋“空”",
         "结束判断", "判断(n＜4)", "则", "log＝log＋“小”", "log＝log＋n", "否则", "判断(n＝4)", "则",
         "log＝log＋“四”", "否则", "跳出循环", "结束判断", "结束判断", "循环尾"},
        {"变量 n", "变量 log", "n＝0", "判断(1＝2)", "则", "循环", "n＝1", "结束判断", "log＝log＋“后”"},
        {"变量 n", "变量 log", "n＝0", "判断(1＝1)", "则", "判断(1＝2)", "则", "log＝log＋“不”", "结束判断",
         "否则", "log＝log＋“外否”", "结束判断", "log＝log＋“后”"},
    };
    auto joined = [](const std::vector<std::string_view>& lines) {
        std::string text;
        for (std::string_view line : lines)
            text += (text.empty() ? "" : "\r\n") + std::string(line);
        return text;
    };
    for (const std::vector<std::string_view>& lines : routines) {
        std::vector<std::string> seen;
        std::vector<int> asked;
        for (const std::int64_t limit : {std::int64_t{0}, std::int64_t{1'000'000}}) {
            CountingHost host;
            base::SystemRandom random;
            ScriptEngine engine(host, random, rootGbk_);
            engine.setLineLimit(limit);
            engine.runRoutineText(joined(lines), "");
            seen.push_back(engine.variables().value(engine.findVariable("n")) + "|" +
                           engine.variables().value(engine.findVariable("log")));
            asked.push_back(host.asked);
        }
        EXPECT_EQ(seen[0], seen[1]) << lines[5];
        EXPECT_EQ(asked[0], asked[1]) << lines[5];
    }
    // 3 lines, then 5,001 passes of 6 lines: asked at every 4,096th.
    CountingHost host;
    base::SystemRandom random;
    ScriptEngine engine(host, random, rootGbk_);
    engine.runRoutineText(joined(routines[0]), "");
    EXPECT_EQ(host.asked, (4 + 5001 * 6) / 4096);
}

TEST_F(InterpreterTest, ReturnEndsOnlyItsRunAndEndStopsEverything) {
    run({"返回(“值”)", "信息框(“不”)"});
    EXPECT_EQ(engine_.returnValue(), "值");
    EXPECT_TRUE(host_.calls.empty());

    run({"鸣叫()", "结束()", "鸣叫()"});
    // A separate run, because 结束() must outlast the routine that called it, while 返回() above did
    // not keep this later routine from running.
    run({"鸣叫()"});
    EXPECT_EQ(host_.calls, (Calls{"鸣叫", "结束"}));
    EXPECT_TRUE(engine_.ended());
}

TEST_F(InterpreterTest, StatementsReachTheHost) {
    declare("答案", "旧");
    declare("文件", "旧");
    // Taken in order: 小明 by the first input box, the cancel by the second, the path by the dialog
    // whose variable is undeclared. The last dialog finds the queue empty, which also counts as
    // cancelled.
    host_.answers = {std::string("小明"), std::nullopt, std::string("/a/b.png")};
    // 延时 takes its milliseconds from the third argument, so 延时(500) pauses for 0. 延迟 differs in
    // letting the host process events meanwhile. The video name is placed under the run folder,
    // while the page address is passed on as written.
    run({"延时(0,0,500)", "延时(500)", "延迟(1,2,30)", "延时(0,0,到整数(“”)＋7)",
         "信息框(“你好”,48,“标题”)", "输入框(“名字?”,“问”,“无名”,答案)", "连接服务器(“h”,8080)",
         "发送数据(“包”)", "运行(“prog a”)", "打开网页(“page”,1,2,3,4)",
         "播放视频(“v.mp4”,5,6,7,8)", "销毁网页()", "声明调用(移动精灵(1,5,5))"});
    EXPECT_EQ(host_.calls,
              (Calls{"延时:500", "延时:0", "延迟:30", "延时:7", "信息框:你好|48|标题",
                     "输入框:名字?|问|无名", "连接:h:8080", "发送:包", "运行:prog a",
                     "网页:page@1,2,3,4", "视频:" + rootGbk_ + "/v.mp4@5,6,7,8", "销毁网页"}));
    EXPECT_EQ(value("答案"), "小明");
    EXPECT_EQ(commands_.lines, Calls{"移动精灵:1,5,5"});

    // A cancelled box and a dialog without a file assign the empty text; an
    // undeclared name gets nothing.
    run({"输入框(“?”,“”,“”,答案)", "打开文件对话框(“开”,“*.png”,“.”,未声明)",
         "打开文件对话框(“开”,“*.png”,“.”,文件)"});
    EXPECT_EQ(value("答案"), "");
    EXPECT_EQ(value("文件"), "");
    EXPECT_EQ(engine_.variables().size(), 2);
}

TEST_F(InterpreterTest, AnEventRoutineKeepsItsBlocksWhileTheClockRoutineRuns) {
    declare("log", "");
    // Starts a second run on the same engine while the outer one waits inside its 则 branch. Its
    // failed condition and empty parameter must not leak out, or the outer run would lose 则 or the
    // final 按下精灵1.
    host_.duringMessageBox = [&] {
        run({"判断(1＝2)", "则", "log＝log＋“钟则”", "否则", "log＝log＋“钟否”"}, "");
    };
    run({"判断(取参数()＝“按下精灵1”)", "则", "信息框(“x”)", "log＝log＋“则”", "否则",
         "log＝log＋“否”", "结束判断", "log＝log＋取参数()"},
        "按下精灵1");
    EXPECT_EQ(value("log"), "钟否则按下精灵1");
}

TEST_F(InterpreterTest, FilesAndTheDebugLog) {
    run({"写到文件(取运行目录()＋“/存档.txt”,“第一关”)", "调试输出(“a”)", "调试输出(“a”)"});
    EXPECT_EQ(base::readWholeFile(rootGbk_ + "/存档.txt").value_or("?"), "第一关");
    EXPECT_EQ(base::readWholeFile(engine_.debugLogPath()).value_or("?"), "\r\n*  a\r\n*  a");
    EXPECT_EQ(engine_.debugLogPath(), rootGbk_ + "/调试.txt");
}

TEST_F(InterpreterTest, APreparedRoutineStillLooksItsNamesUpWhenItRuns) {
    declare("结果", "");
    // An undeclared name and a command with an empty result each read as 0, hence 00 at first. The
    // same text is run again later, so a lookup kept from the first run would miss the new
    // variable.
    const std::string routine = "结果＝名字＋取标签文字(1)";
    engine_.runRoutineText(routine, "");
    EXPECT_EQ(value("结果"), "00");
    declare("名字", "小明");
    engine_.runRoutineText(routine, "");
    EXPECT_EQ(value("结果"), "小明0");
    // Without a dispatch the command is never asked for.
    engine_.setEngineCommands(nullptr);
    engine_.runRoutineText(routine, "");
    EXPECT_EQ(commands_.lines.size(), 2u);
}

TEST_F(InterpreterTest, LinesThatNameNothingDoNothing) {
    run({"", "乱七八糟", "(", ")", "则", "否则", "结束判断", "循环尾", "跳出循环()", "返回"});
    EXPECT_TRUE(host_.calls.empty());
    EXPECT_TRUE(commands_.lines.empty());
}

} // namespace
} // namespace player::script::testing
