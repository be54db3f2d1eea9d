#include "player/script/compiled.h"

#include "base/text.h"
#include "player/script/gbk_search.h"
#include "player/script/script_text.h"

#include <array>
#include <utility>

namespace player::script {

namespace {
// Static, because argument() returns a reference that must outlive the call.
const CompiledExpression& emptyExpression() {
    static const CompiledExpression empty;
    return empty;
}

const std::string& emptyText() {
    static const std::string empty;
    return empty;
}

// The array size must follow the list. With too few entries the rest would be empty names paired
// with None, and builtinNameList would hand them out.
constexpr std::array<std::pair<std::string_view, Builtin>, 20> builtinNames{{
    {"取随机数", Builtin::RandomNumber},
    {"文件是否存在", Builtin::FileExists},
    {"到文本", Builtin::ToText},
    {"到整数", Builtin::ToInteger},
    {"加", Builtin::Add},
    {"减", Builtin::Subtract},
    {"乘", Builtin::Multiply},
    {"除", Builtin::Divide},
    {"取参数", Builtin::Parameter},
    {"换行", Builtin::LineBreak},
    {"子文本替换", Builtin::RemoveText},
    {"子字节集替换", Builtin::RemoveBytes},
    {"寻找文本", Builtin::FindText},
    {"读入文本", Builtin::ReadText},
    {"取变量", Builtin::GetVariable},
    {"取运行目录", Builtin::RunDirectory},
    {"读入文件", Builtin::ReadFile},
    {"快照", Builtin::Snapshot},
    {"取回数据", Builtin::ReceivedData},
    {"取字体大小", Builtin::FontSize},
}};

constexpr std::array<std::pair<std::string_view, Statement>, 21> statementNames{{
    {"返回", Statement::Return},
    {"延时", Statement::Pause},
    {"延迟", Statement::Delay},
    {"信息框", Statement::MessageBox},
    {"结束", Statement::End},
    {"输入框", Statement::InputBox},
    {"声明调用", Statement::Evaluate},
    {"连接服务器", Statement::ConnectServer},
    {"发送数据", Statement::SendData},
    {"鸣叫", Statement::Beep},
    {"运行", Statement::StartProgram},
    {"写到文件", Statement::WriteFile},
    {"打开网页", Statement::OpenWebPage},
    {"播放视频", Statement::PlayVideo},
    {"调试输出", Statement::DebugOutput},
    {"销毁网页", Statement::CloseWebPage},
    {"跳出循环", Statement::BreakLoop},
    {"打开文件对话框", Statement::OpenFileDialog},
    {"判断", Statement::If},
    {"循环", Statement::Loop},
    {"赋值", Statement::AssignStatement},
}};

// The order is part of the meaning: compileCondition stores the index plus 1 as op, and
// ScriptEngine::evaluate switches on those numbers. It also decides which operator wins when a
// text holds several.
constexpr std::array<std::string_view, 6> conditionOperators{"＝", "＞", "＜", "≥", "≤", "≠"};
} // namespace

Builtin builtinNamed(std::string_view name) {
    for (const auto& [text, builtin] : builtinNames)
        if (text == name)
            return builtin;
    return Builtin::None;
}

std::vector<std::string_view> builtinNameList() {
    std::vector<std::string_view> names;
    for (const auto& entry : builtinNames)
        names.push_back(entry.first);
    return names;
}

std::vector<std::string_view> statementNameList() {
    std::vector<std::string_view> names;
    for (const auto& entry : statementNames)
        names.push_back(entry.first);
    return names;
}

Statement statementNamed(std::string_view name) {
    for (const auto& [text, statement] : statementNames)
        if (text == name)
            return statement;
    return Statement::None;
}

std::size_t CompiledTerm::prepareArguments() const {
    if (argumentsPrepared)
        return 0;
    rawArguments = callArguments(text);
    std::size_t bytes = 0;
    for (const std::string& raw : rawArguments) {
        arguments.push_back(std::make_unique<CompiledExpression>(compileExpression(raw)));
        bytes += raw.size();
        const std::vector<CompiledTerm>& terms = arguments.back()->terms;
        if (arguments.size() <= soleTerms.size() && terms.size() == 1)
            soleTerms[arguments.size() - 1] = &terms.front();
    }
    argumentsPrepared = true;
    return bytes;
}

const CompiledExpression& CompiledTerm::preparedArgument(int k) const {
    prepareArguments();
    if (k < 1 || static_cast<std::size_t>(k) > arguments.size())
        return emptyExpression();
    return *arguments[static_cast<std::size_t>(k) - 1];
}

const std::string& CompiledTerm::rawArgument(int k) const {
    prepareArguments();
    if (k < 1 || static_cast<std::size_t>(k) > rawArguments.size())
        return emptyText();
    return rawArguments[static_cast<std::size_t>(k) - 1];
}

const std::string& CompiledLine::rawArgument(int k) const {
    if (k < 1 || static_cast<std::size_t>(k) > rawArguments.size())
        return emptyText();
    return rawArguments[static_cast<std::size_t>(k) - 1];
}

// Unlike a term's, these were filled by compileLine. For 判断 the list stays empty and only the raw
// arguments and the condition are set.
const CompiledExpression& CompiledLine::argument(int k) const {
    if (k < 1 || static_cast<std::size_t>(k) > arguments.size())
        return emptyExpression();
    return arguments[static_cast<std::size_t>(k) - 1];
}

// Fills in every reading the text alone allows. Which one counts is settled in
// ScriptEngine::locate, since a command, module or variable may take precedence.
CompiledTerm compileTerm(std::string_view text) {
    CompiledTerm term;
    term.text = std::string(text);
    term.name = callNameOf(text);
    term.builtin = builtinNamed(term.name);
    // Both marks anywhere in the text are enough; they need not enclose it.
    term.isLiteral = containsGbk(text, "“") && containsGbk(text, "”");
    if (term.isLiteral) {
        term.literal = replaceAllGbk(replaceAllGbk(text, "“", ""), "”", "");
        term.literalInteger = base::textToInteger(term.literal);
        term.literalTypedInteger = typedInteger(term.literal);
    }
    // Worked out for any text, as this is the value a term falls back on when nothing else claims
    // its name.
    term.integer = base::textToInteger(text);
    term.integerText = base::formatDecimal(term.integer);
    return term;
}

CompiledExpression compileExpression(std::string_view text) {
    CompiledExpression expression;
    // No terms at all, so that evaluating the expression gives empty text.
    if (text.empty())
        return expression;
    // Chosen once for the whole text: a single full-width plus makes that the separator instead of
    // the half-width one.
    bool fullWidth = containsGbk(text, "＋");
    for (std::string& term : splitBalanced(text, fullWidth ? "＋" : "+", "＋"))
        expression.terms.push_back(compileTerm(term));
    return expression;
}

CompiledCondition compileCondition(std::string_view text) {
    CompiledCondition condition;
    // Operators are tried in table order, not in the order they stand in the text. "a＞b＝c" is
    // therefore cut at ＝, with "a＞b" on the left and "c" on the right. Pieces after the second are
    // not used.
    for (std::size_t i = 0; i < conditionOperators.size(); ++i) {
        if (!containsGbk(text, conditionOperators[i]))
            continue;
        condition.op = static_cast<int>(i) + 1;
        std::vector<std::string_view> pieces = splitGbkViews(text, conditionOperators[i]);
        condition.left = compileExpression(pieces[0]);
        condition.right = compileExpression(pieces.size() > 1 ? pieces[1] : std::string_view{});
        break;
    }
    return condition;
}

CompiledLine compileLine(std::string_view text) {
    CompiledLine line;
    line.text = std::string(text);
    line.empty = text.empty();
    line.name = callNameOf(text);
    line.loopTail = line.name == "循环尾";
    if (text == "结束判断")
        line.block = LineBlock::EndIf;
    else if (text == "则")
        line.block = LineBlock::Then;
    else if (text == "否则")
        line.block = LineBlock::Else;
    line.opensIf = containsGbk(text, "判断(");

    if (containsGbk(text, "＝") && !containsGbk(text, "判断")) {
        line.kind = LineKind::Assignment;
        std::vector<std::string_view> pieces = splitGbkViews(text, "＝");
        line.target = std::string(pieces[0]);
        line.value = compileExpression(pieces.size() > 1 ? pieces[1] : std::string_view{});
        line.mayPlan = line.value.terms.size() == 1 && isArithmetic(line.value.terms.front().builtin);
        return line;
    }
    if (containsGbk(text, "变量 ")) {
        line.kind = LineKind::Declaration;
        line.target = replaceAllGbk(text, "变量 ", "");
        return line;
    }
    line.statement = statementNamed(line.name);
    if (line.statement != Statement::None) {
        line.kind = LineKind::Statement;
        line.rawArguments = callArguments(text);
        if (line.statement == Statement::If) {
            line.condition = compileCondition(line.rawArgument(1));
            line.mayPlan = line.condition.op >= 2 && line.condition.op <= 5;
        } else {
            for (const std::string& raw : line.rawArguments)
                line.arguments.push_back(compileExpression(raw));
        }
    } else {
        line.mayPlan = !line.empty && line.block == LineBlock::None && !line.loopTail;
    }
    return line;
}

CompiledRoutine compileRoutine(std::string_view text) {
    CompiledRoutine routine;
    for (std::string_view line : splitGbkViews(text, "\r\n"))
        routine.lines.push_back(compileLine(line));
    for (const CompiledLine& line : routine.lines)
        routine.marks.push_back({line.empty, line.loopTail, line.opensIf, line.block});
    routine.nextBlockLine.resize(routine.lines.size());
    std::size_t next = routine.lines.size();
    for (std::size_t i = routine.lines.size(); i-- > 0;) {
        const CompiledLine& line = routine.lines[i];
        if (line.loopTail || line.block != LineBlock::None || line.opensIf)
            next = i;
        routine.nextBlockLine[i] = next;
    }
    routine.closingLine.assign(routine.lines.size(), routine.lines.size());
    struct Open {
        std::size_t line;
        std::size_t loopTailsBefore;
    };
    std::vector<Open> open;
    std::size_t loopTails = 0;
    for (std::size_t i = 0; i < routine.lines.size(); ++i) {
        const CompiledLine& line = routine.lines[i];
        if (line.loopTail)
            ++loopTails;
        else if (line.opensIf)
            open.push_back({i, loopTails});
        else if (line.block == LineBlock::EndIf && !open.empty()) {
            if (open.back().loopTailsBefore == loopTails)
                routine.closingLine[open.back().line] = i;
            open.pop_back();
        }
    }
    const std::size_t count = routine.lines.size();
    routine.thenBranchEnd.assign(count, count);
    for (std::size_t i = 0; i + 2 < count; ++i) {
        if (routine.lines[i].statement != Statement::If || routine.lines[i + 1].block != LineBlock::Then)
            continue;
        const std::size_t end = routine.nextBlockLine[i + 2];
        if (end < count &&
            (routine.lines[end].block == LineBlock::EndIf || routine.lines[end].block == LineBlock::Else) &&
            (end == i + 2 || !routine.lines[i + 2].empty))
            routine.thenBranchEnd[i] = end;
    }
    return routine;
}

} // namespace player::script
