#include "script_fixture.h"

#include "player/script/script_text.h"

#include <malloc.h>

namespace player::script::testing {
namespace {

using ExpressionTest = ScriptTest;

TEST_F(ExpressionTest, TermsAreCutAtThePlusSign) {
    declare("名字", "小明");
    declare("a", "1");
    declare("b", "2");
    declare("c", "3");
    struct Case {
        const char* expression;
        const char* value;
    } cases[] = {
        {"“你好”＋名字＋“!”", "你好小明!"},
        {"f(a＋b)＋c", "[12]3"}, // one call, then c
        {"f(a+b)+c", "[12]3"},   // the same with the ASCII sign
        {"“a+b”", "00"},         // quotes protect nothing
        {"“a+b”＋“c”", "a+bc"},  // with "＋" present "+" does not cut
        {"a+b", "12"},
        {"", ""},
        {"未声明", "0"}, // no variable: the integer of the text
        {"12ab", "12"},
        {"“前”后", "前后"}, // text outside the quotes stays
        {"f(1＋", "[1]"},   // open to the end; the argument loses its last byte
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine_.evaluateExpression(c.expression), c.value) << c.expression;
}

TEST_F(ExpressionTest, BuiltInsComeBeforeCommandsModulesLiteralsAndVariables) {
    declare("名字", "小明");
    declare("取参数()", "variable");
    ASSERT_TRUE(base::writeWholeFile(rootGbk_ + "/a.txt", std::string("ab\0cd", 5)));
    host_.snapshot = std::string("PIC\0rest", 8);
    host_.received = "数据";
    host_.fontSizes[1] = 12;
    const std::string marked = "5" + std::string(NumberMarker);
    struct Case {
        std::string expression;
        std::string value;
    } cases[] = {
        {"取随机数(1,6)", "4"},
        {"取随机数(1,6)", "6"}, // the test source gives 9, clamped into the range
        {"文件是否存在(取运行目录()＋“/a.txt”)", "真"},
        {"文件是否存在(“/没有/文件”)", "假"},
        {"到整数(5)", marked},
        {"到文本(到整数(5))", "5"},
        {"加(1.9,1)", "2"},
        {"减(2,5)", "-3"},
        {"乘(3,4)", "12"},
        {"除(7,2)", "3.5"},
        {"除(7,0)", "0"},
        {"加(,)", "0"},
        {"换行()", "\r\n"},
        {"子文本替换(“甲乙甲丙”,“甲”,“丁”)", "乙丙"},
        {"子字节集替换(“\xB0\xA3\xBD\xA1”,“＝”)", "\xB0\xA1"},
        {"子文本替换(“\xB0\xA3\xBD\xA1”,“＝”)", "\xB0\xA3\xBD\xA1"},
        {"寻找文本(“你好世界”,“世界”)", "真"},
        {"寻找文本(“你好世界”,“再见”)", "假"},
        {"读入文本(取运行目录()＋“/a.txt”)", "ab"},
        {"读入文件(“/没有/文件”)", ""},
        {"取变量(名字)", "小明"},
        {"取变量(没有)", ""},
        {"取运行目录()", rootGbk_},
        {"快照()", "PIC"},
        {"取回数据()", "数据"},
        {"取字体大小(1)", "12"},
        {"取字体大小(9)", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine_.evaluateExpression(c.expression), c.value) << c.expression;

    // 取参数 is the parameter of the running routine, "" outside any run.
    run({"返回(取参数())"}, "按下精灵1");
    EXPECT_EQ(engine_.returnValue(), "按下精灵1");
    EXPECT_EQ(engine_.evaluateExpression("取参数()"), "");
}

TEST_F(ExpressionTest, EngineCommandsRunAndAnEmptyResultFallsThrough) {
    // 取标签文字 of an object whose text is empty: the term's own integer.
    EXPECT_EQ(engine_.evaluateTerm("取标签文字(1)"), "0");
    EXPECT_EQ(commands_.lines, (std::vector<std::string>{"取标签文字(1)"}));
    // A name that is no command never reaches the dispatch.
    EXPECT_EQ(engine_.evaluateTerm("名字"), "0");
    EXPECT_EQ(commands_.lines.size(), 1u);
}

TEST_F(ExpressionTest, ConditionsFindTheirOperatorByPresence) {
    declare("a", "10");
    declare("b", "9");
    declare("x", "5");
    declare("y", "05");
    declare("t", "真");
    struct Case {
        const char* condition;
        int result;
    } cases[] = {
        {"a＞b", 1}, // integers
        {"a＜b", 0},
        {"x＝y", 0}, // texts
        {"x≠y", 1},
        {"x≥5", 1},
        {"x≤4", 0},
        {"到整数(5)＝5", 0}, // the marker is part of the text
        {"到整数(5)＞4", 1},
        {"“b”＞“a”", 0},   // texts without digits are 0
        {"3＜5＝3＜5", 1}, // "＝" decides wherever it stands
        {"a", 0},          // no operator
        {"a＝", 0},        // nothing after it: the empty text
        {"＝", 1},
        // 寻找文本 gives the text 真 or 假 to compare.
        {"寻找文本(“你好世界”,“世界”)＝“真”", 1},
        {"寻找文本(“你好世界”,“世界”)≠“真”", 0},
        {"寻找文本(“你好世界”,“再见”)＝“假”", 1},
        {"寻找文本(“你好世界”,“再见”)≠“真”", 1},
        {"寻找文本(“你好世界”,“世界”)＝t", 1},
        {"寻找文本(“你好世界”,“世界”)＝“真真”", 0},
        {"寻找文本(“你好世界”,“世界”)＝", 0},
        {"寻找文本(x,“5”)＝寻找文本(y,“5”)", 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine_.evaluateCondition(c.condition), c.result) << c.condition;

    run({"判断(取参数()＝“按下精灵1”)", "则", "返回(“yes”)", "结束判断", "返回(“no”)"},
        "按下精灵1");
    EXPECT_EQ(engine_.returnValue(), "yes");
    run({"判断(取参数()＝“按下精灵1”)", "则", "返回(“yes”)", "结束判断", "返回(“no”)"},
        "按下精灵2");
    EXPECT_EQ(engine_.returnValue(), "no");

    // A number a sum stored reads back as its text.
    run({"变量 n", "n＝加(2,3)", "判断(n＝“5”)", "则", "n＝减(n,7)", "结束判断", "返回(n＋“!”)"});
    EXPECT_EQ(engine_.returnValue(), "-2!");
}

// 加(1,加(1,...1)) with `depth` calls, after `head`.
std::string nestedSums(const std::string& head, int depth) {
    std::string text = head;
    for (int i = 0; i < depth; ++i)
        text += "加(1,";
    text += "1";
    text.append(static_cast<std::size_t>(depth), ')');
    return text;
}

TEST_F(ExpressionTest, CallsNestedBeyondTheLimitGiveTheEmptyTextInsteadOfOverflowing) {
    const int limit = ScriptEngine::maxExpressionNesting;
    EXPECT_EQ(engine_.evaluateExpression(nestedSums("", limit - 1)), std::to_string(limit));
    // The calls at the limit see empty arguments (0); every call above adds 1.
    EXPECT_EQ(engine_.evaluateExpression(nestedSums("", limit + 100)), std::to_string(limit - 1));
    run({"声明调用(" + nestedSums("", limit + 100) + ")",
         "判断(" + nestedSums("", limit + 100) + "＞1)", "则", "返回(“yes”)", "结束判断"});
    EXPECT_EQ(engine_.returnValue(), "yes");
}

TEST_F(ExpressionTest, ArgumentsPreparedForNestedCallsCountAgainstWhatTheEngineKeeps) {
    // Every level of a nested call keeps a copy of nearly the whole text, so
    // unless those copies count, a few kilobytes of script text pin tens of
    // megabytes.
    auto heapInUse = [] {
        const struct mallinfo2 info = mallinfo2();
        return static_cast<long long>(info.uordblks + info.hblkhd);
    };
    const long long before = heapInUse();
    for (int n = 0; n < 60; ++n) {
        const std::string expression = nestedSums("“" + std::to_string(n) + "”＋", 400);
        ASSERT_EQ(engine_.evaluateExpression(expression), std::to_string(n) + "401");
    }
    EXPECT_LT(heapInUse() - before, 32LL * 1024 * 1024);
}

} // namespace
} // namespace player::script::testing
