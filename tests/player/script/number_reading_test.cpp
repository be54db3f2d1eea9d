// Values read as numbers: the variable table keeps the number of each value
// and arithmetic hands whole results on without writing them out, so every
// reading must still be the one of converting the text at that moment.
#include "script_fixture.h"

#include "base/text.h"
#include "player/script/arithmetic.h"
#include "player/script/script_text.h"
#include "player/script/variable_table.h"

#include <cstdint>
#include <vector>

namespace player::script::testing {
namespace {

// Texts whose readings are easy to get wrong.
std::vector<std::string> awkwardTexts() {
    const std::string marker(NumberMarker);
    return {
        "",
        "0",
        "12",
        " 12",
        "\t\r\n-7",
        "+5",
        "-0",
        "--3",
        "1e3",
        "3.9",
        "-3.9",
        "\xA3\xB0",         // a full-width 0
        "\xA3\xB1\xA3\xB2", // full-width 12
        "12ab",
        "ab12",
        "9223372036854775807",
        "9223372036854775808",
        "-9223372036854775808",
        "-99999999999999999999",
        "5" + marker,
        marker + "7",
        "1" + marker + "2",
        "a" + marker + "3",
        marker,
        "<22%1,1,12>o(x", // the marker less its last byte
        " " + marker + "8",
    };
}

TEST(VariableTableTest, NumbersOfValuesAreTheConversionsOfTheirTexts) {
    VariableTable table;
    int k = table.declare("v");
    EXPECT_EQ(table.integerValue(k), 0); // a new variable holds the empty text
    for (const std::string& text : awkwardTexts()) {
        table.setValue(k, text);
        for (int reading = 0; reading < 2; ++reading) { // converted, then kept
            EXPECT_EQ(table.integerValue(k), base::textToInteger(text)) << text;
            EXPECT_EQ(table.typedIntegerValue(k), typedInteger(text)) << text;
        }
    }
    const std::int64_t numbers[] = {0, -1, 42, INT64_MAX, INT64_MIN};
    for (std::int64_t number : numbers) {
        table.setValue(k, "99" + std::string(NumberMarker)); // read once, then overwritten
        ASSERT_EQ(table.typedIntegerValue(k), 99);
        table.setNumber(k, number);
        EXPECT_EQ(table.value(k), base::formatDecimal(number));
        EXPECT_EQ(table.integerValue(k), number);
        EXPECT_EQ(table.typedIntegerValue(k), number);
    }
    table.setValue(k, "x");
    EXPECT_EQ(table.integerValue(k), 0);
    table.setNumber(0, 5); // no such entry
    table.setNumber(2, 5);
    EXPECT_EQ(table.integerValue(0), 0);
    EXPECT_EQ(table.integerValue(2), 0);
    EXPECT_EQ(table.size(), 1);
}

TEST(ArithmeticTest, WholeResultsAreTheNumbersOfTheResultTexts) {
    const std::int64_t operands[] = {0,  1,       -1,        2,         -2,           3, 7, 10,
                                     -6, 3000000, INT64_MAX, INT64_MIN, INT64_MAX - 1};
    const ArithmeticOp ops[] = {ArithmeticOp::Add, ArithmeticOp::Subtract, ArithmeticOp::Multiply,
                                ArithmeticOp::Divide};
    for (ArithmeticOp op : ops) {
        for (std::int64_t a : operands) {
            for (std::int64_t b : operands) {
                const std::string text = resultText(op, a, b);
                const std::optional<std::int64_t> whole = wholeResult(op, a, b);
                if (whole) {
                    EXPECT_EQ(base::formatDecimal(*whole), text) << a << " " << b;
                }
            }
        }
    }
    EXPECT_EQ(resultText(ArithmeticOp::Add, 2, 3), addValues(2, 3));
    EXPECT_EQ(resultText(ArithmeticOp::Subtract, 2, 3), subtractValues(2, 3));
    EXPECT_EQ(resultText(ArithmeticOp::Multiply, INT64_MAX, 3), multiplyValues(INT64_MAX, 3));
    EXPECT_EQ(resultText(ArithmeticOp::Divide, 7, 2), divideValues(7, 2));
}

using NumberReadingTest = ScriptTest;

TEST_F(NumberReadingTest, ArithmeticAndOrderingReadTheTextsOfVariables) {
    declare("v", "");
    for (const std::string& text : awkwardTexts()) {
        engine_.variables().setValue(engine_.findVariable("v"), text);
        const std::int64_t plain = base::textToInteger(text);
        const std::int64_t typed = typedInteger(text);
        EXPECT_EQ(engine_.evaluateExpression("加(v,0)"), addValues(plain, 0)) << text;
        EXPECT_EQ(engine_.evaluateExpression("乘(v,加(v,0))"), multiplyValues(plain, plain))
            << text;
        EXPECT_EQ(engine_.evaluateCondition("v＞0"), typed > 0 ? 1 : 0) << text;
        EXPECT_EQ(engine_.evaluateCondition("v≤加(v,0)"), typed <= plain ? 1 : 0) << text;
        EXPECT_EQ(engine_.evaluateExpression("“[”＋v＋“]”"), "[" + text + "]");
    }
    // A literal and a term that names nothing read as their texts do.
    EXPECT_EQ(engine_.evaluateExpression("加(“ 12”,“1e3”)"), "13");
    EXPECT_EQ(engine_.evaluateCondition("到整数(“ 4”)＞“3.9”"), 1);
    EXPECT_EQ(engine_.evaluateExpression("减(12ab,0)"), "12");
}

TEST_F(NumberReadingTest, EveryWriteReplacesTheNumberOfAValue) {
    // Each write follows a reading of the old value as a number.
    run({"变量 n", "n＝加(1,1)", "判断(n＞1)", "则", "n＝“ 30”", "结束判断", "变量 结果",
         "结果＝加(n,0)", "赋值(n,“7x”)", "结果＝结果＋“,”＋加(n,0)", "n＝到整数(5)",
         "结果＝结果＋“,”＋加(n,0)", "判断(n≥5)", "则", "结果＝结果＋“,”＋n", "结束判断"});
    EXPECT_EQ(value("结果"), "30,7,5,5" + std::string(NumberMarker));

    host_.answers = {"41", "/游戏/42.txt"};
    run({"输入框(“问”,“题”,“”,n)", "结果＝加(n,0)", "打开文件对话框(“开”,“*”,“”,n)",
         "结果＝结果＋“,”＋加(n,0)"});
    EXPECT_EQ(value("结果"), "41,0");

    // An arithmetic result beyond the range is written as text, then read.
    run({"n＝乘(9223372036854775807,2)", "结果＝n＋“,”＋加(n,0)", "n＝除(7,2)",
         "结果＝结果＋“,”＋n＋“,”＋加(n,0)"});
    EXPECT_EQ(value("结果"), "18446744073709551616,9223372036854775807,3.5,3");

    // The player and engine commands write through the table as well.
    engine_.variables().setValue(engine_.findVariable("n"), std::string("-8"));
    run({"结果＝加(n,0)"});
    EXPECT_EQ(value("结果"), "-8");
}

TEST_F(NumberReadingTest, ACountingLoopCountsAndJoinsTexts) {
    run({"变量 计数", "变量 文字", "计数＝0", "循环", "计数＝加(计数,1)", "判断(计数＞1000)", "则",
         "跳出循环", "结束判断", "文字＝“第”＋计数＋“次”", "循环尾"});
    EXPECT_EQ(value("计数"), "1001");
    EXPECT_EQ(value("文字"), "第1001次");
}

TEST_F(NumberReadingTest, ATermLooksItsVariableUpAgainAfterADeclaration) {
    const std::string routine = "结果＝加(后来,1)＋“,”＋后来";
    declare("结果", "");
    engine_.runRoutineText(routine, "");
    EXPECT_EQ(value("结果"), "1,0");
    declare("别的", "3");
    declare("后来", "5");
    engine_.runRoutineText(routine, "");
    EXPECT_EQ(value("结果"), "6,5");
}

} // namespace
} // namespace player::script::testing
