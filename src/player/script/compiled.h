// Routine texts, lines, expressions and conditions cut and classified once.
// Everything here follows from the text alone; what depends on the game's
// state (variables, module files, engine commands) is decided when it runs,
// in the order the language gives. Built-in arguments are prepared on first
// use, so preparing never recurses deeper than evaluating would.
#pragma once

#include "player/script/arithmetic.h"
#include "player/script/module_folder.h"
#include "player/script/variable_table.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace player::script {

// The built-in functions, in the order they are tested.
enum class Builtin {
    None,
    RandomNumber, // 取随机数
    FileExists,   // 文件是否存在
    ToText,       // 到文本
    ToInteger,    // 到整数
    Add,          // 加
    Subtract,     // 减
    Multiply,     // 乘
    Divide,       // 除
    Parameter,    // 取参数
    LineBreak,    // 换行
    RemoveText,   // 子文本替换
    RemoveBytes,  // 子字节集替换
    FindText,     // 寻找文本
    ReadText,     // 读入文本
    GetVariable,  // 取变量
    RunDirectory, // 取运行目录
    ReadFile,     // 读入文件
    Snapshot,     // 快照
    ReceivedData, // 取回数据
    FontSize,     // 取字体大小
};

// The statements, in the order they are tested.
enum class Statement {
    None,
    Return,          // 返回
    Pause,           // 延时
    Delay,           // 延迟
    MessageBox,      // 信息框
    End,             // 结束
    InputBox,        // 输入框
    Evaluate,        // 声明调用
    ConnectServer,   // 连接服务器
    SendData,        // 发送数据
    Beep,            // 鸣叫
    StartProgram,    // 运行
    WriteFile,       // 写到文件
    OpenWebPage,     // 打开网页
    PlayVideo,       // 播放视频
    DebugOutput,     // 调试输出
    CloseWebPage,    // 销毁网页
    BreakLoop,       // 跳出循环
    OpenFileDialog,  // 打开文件对话框
    If,              // 判断
    Loop,            // 循环
    AssignStatement, // 赋值
};

inline bool isArithmetic(Builtin builtin) {
    return builtin == Builtin::Add || builtin == Builtin::Subtract || builtin == Builtin::Multiply ||
           builtin == Builtin::Divide;
}
// Of an arithmetic built-in.
inline ArithmeticOp arithmeticOp(Builtin builtin) {
    switch (builtin) {
    case Builtin::Add:
        return ArithmeticOp::Add;
    case Builtin::Subtract:
        return ArithmeticOp::Subtract;
    case Builtin::Multiply:
        return ArithmeticOp::Multiply;
    default:
        return ArithmeticOp::Divide;
    }
}

Builtin builtinNamed(std::string_view name);
Statement statementNamed(std::string_view name);
// Every name of each table, in table order (what the studio's help text lists).
std::vector<std::string_view> builtinNameList();
std::vector<std::string_view> statementNameList();

// What a run has learnt about a name: whether the dispatch knows it as an
// engine command, and whether a module file of that name exists.
struct NameFacts {
    mutable std::uint64_t commandsGeneration = 0;
    mutable bool mayBeCommand = true;
    mutable ModuleFolder::Memo module;
};

struct CompiledExpression;

struct CompiledTerm {
    std::string text;
    std::string name; // callNameOf
    Builtin builtin = Builtin::None;
    bool isLiteral = false;
    std::string literal;      // the text without its quotes
    std::string integerText;  // the text's integer, as decimal text
    std::int64_t integer = 0; // that integer
    // The literal read as an integer and as a typed integer.
    std::int64_t literalInteger = 0, literalTypedInteger = 0;
    NameFacts facts;
    mutable VariableMemo variable; // of the text as a variable name
    // Arguments of a built-in, prepared on first use.
    mutable bool argumentsPrepared = false;
    mutable std::vector<std::string> rawArguments;
    mutable std::vector<std::unique_ptr<CompiledExpression>> arguments;
    // Of the first arguments, each one that is a single term: that term,
    // reached in one load rather than through its expression; null for the
    // others.
    static constexpr int soleTermSlots = 3;
    mutable std::array<const CompiledTerm*, soleTermSlots> soleTerms{};
    // What the engine-command dispatch `dispatchOwner` made of the call when it
    // first ran it, for its own use (the command it names).
    mutable const void* dispatchOwner = nullptr;
    mutable int dispatchSlot = 0;

    // Prepares the arguments unless done; the bytes of argument text
    // prepared now (0 when they were prepared before).
    std::size_t prepareArguments() const;
    // k from 1; an empty one when missing.
    const CompiledExpression& argument(int k) const {
        if (argumentsPrepared && k >= 1 && static_cast<std::size_t>(k) <= arguments.size())
            return *arguments[static_cast<std::size_t>(k) - 1];
        return preparedArgument(k);
    }
    const CompiledExpression& preparedArgument(int k) const;
    const std::string& rawArgument(int k) const;
};

struct CompiledExpression {
    std::vector<CompiledTerm> terms; // none for the empty text
};

struct CompiledCondition {
    // 0: no operator; else 1 "＝", 2 "＞", 3 "＜", 4 "≥", 5 "≤", 6 "≠".
    int op = 0;
    CompiledExpression left, right;
};

// A line reduced to steps over whole numbers: an assignment of an arithmetic
// built-in, a 判断 comparing whole numbers, or an engine command that sets a
// field of an object to a whole number. Its terms are numbers, variables,
// the arithmetic built-ins and the commands that read a field of an object.
// Names are looked up when the steps are made, so the steps stand only
// while what the look-ups answered stands: the engine-command dispatch,
// the module folder's generation and the number of variables (so that the
// places of the variables' values stay where they were too).
struct PlanFacts {
    std::uint64_t commands = 0;
    std::uint64_t modules = 0; // 0: made while the folder was not trusted
    int variables = -1;        // -1: never made
};

struct NumberStep {
    enum class Kind : std::uint8_t { Constant, Variable, TypedVariable, Getter, Arithmetic };
    Kind kind = Kind::Constant;
    ArithmeticOp op = ArithmeticOp::Add;
    bool typed = false; // of a getter: how its term reads when no object answers
    int field = 0;      // of a getter
    const VariableTable::Value* place = nullptr; // of a variable
    int first = 0, second = 0; // the steps of the operands; a getter's object number in first
    std::int64_t constant = 0;
    const CompiledTerm* term = nullptr; // a getter's call
};

enum class PlanKind : std::uint8_t { None, Assignment, Comparison, FieldSetter };

struct LinePlan {
    PlanFacts facts;
    PlanKind kind = PlanKind::None; // None: the line runs as written
    int op = 0;         // of a comparison, as CompiledCondition::op
    int target = 0;     // the assigned variable's position; a setter's field
    int first = 0, second = 0; // the roots: the value; the sides; object and value
    int depth = 0;      // the expression nesting the steps stand for
    std::vector<NumberStep> steps;
};

enum class LineBlock : std::uint8_t { None, EndIf, Then, Else };
enum class LineKind { Assignment, Declaration, Statement, Other };

struct CompiledLine {
    std::string text;
    std::string name; // callNameOf
    bool empty = false;
    bool loopTail = false; // name is 循环尾
    LineBlock block = LineBlock::None;
    bool opensIf = false; // holds "判断("
    LineKind kind = LineKind::Other;
    Statement statement = Statement::None;
    std::string target; // the assigned or declared name
    mutable VariableMemo targetVariable;
    CompiledExpression value; // the assigned value
    std::vector<std::string> rawArguments;
    std::vector<CompiledExpression> arguments;
    CompiledCondition condition; // of 判断
    NameFacts facts;
    // The line as a call, once it has run as an engine command.
    mutable std::shared_ptr<const CompiledTerm> call;
    // Whether the line's shape lets it be planned: an assignment of one
    // arithmetic built-in, a 判断 comparing by size, or a line that may be an
    // engine command.
    bool mayPlan = false;
    mutable LinePlan plan;

    const std::string& rawArgument(int k) const;
    const CompiledExpression& argument(int k) const;
};

// What the line walk reads of every line it passes, kept apart from the
// lines so that passing a line touches a few bytes only.
struct LineMark {
    bool empty = false;
    bool loopTail = false;
    bool opensIf = false;
    LineBlock block = LineBlock::None;
};

struct CompiledRoutine {
    std::vector<CompiledLine> lines;
    std::vector<LineMark> marks; // one for each line
    // For each line, the first line from it on that a skipped branch does
    // not pass over silently (a 循环尾, 结束判断, 则, 否则, or a line that
    // opens a 判断); the number of lines when there is none.
    std::vector<std::size_t> nextBlockLine;
    // For a line that opens a 判断, the 结束判断 that closes it again when
    // the lines between are passed over as a skipped block passes them (each
    // line that opens a 判断 opening one more, each 结束判断 closing one),
    // and no 循环尾 lies between; the number of lines otherwise.
    std::vector<std::size_t> closingLine;
    // For a 判断 statement followed by 则 whose branch, when not empty, starts
    // with a line that is not empty and holds no line that a skipped branch
    // stops at: the 结束判断 or 否则 that ends the branch, where a false
    // condition goes on at once; the number of lines otherwise.
    std::vector<std::size_t> thenBranchEnd;
};

CompiledExpression compileExpression(std::string_view text);
CompiledTerm compileTerm(std::string_view text);
CompiledCondition compileCondition(std::string_view text);
CompiledLine compileLine(std::string_view text);
CompiledRoutine compileRoutine(std::string_view text);

} // namespace player::script
