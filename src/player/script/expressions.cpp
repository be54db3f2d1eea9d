// Expressions, terms, built-in functions and conditions.
#include "base/files.h"
#include "base/text.h"
#include "player/script/arithmetic.h"
#include "player/script/compiled.h"
#include "player/script/engine_run.h"
#include "player/script/gbk_search.h"
#include "player/script/script_engine.h"
#include "player/script/script_text.h"

namespace player::script {

namespace {
const char* truth(bool value) {
    return value ? "真" : "假";
}

std::string fileText(const std::string& path) {
    std::optional<std::string> content = base::readWholeFile(path);
    return content ? std::string(upToZeroByte(*content)) : std::string();
}
} // namespace

std::string ScriptEngine::evaluateExpression(std::string_view text) {
    std::shared_ptr<const CompiledExpression> expression = compiledExpression(text);
    return evaluate(*expression);
}

std::string ScriptEngine::evaluateTerm(std::string_view text) {
    CompiledTerm term = compileTerm(text);
    return evaluate(term);
}

int ScriptEngine::evaluateCondition(std::string_view text) {
    CompiledCondition condition = compileCondition(text);
    return evaluate(condition);
}

std::string ScriptEngine::evaluate(const CompiledExpression& expression) {
    if (ended_ || expressionNesting_ >= maxExpressionNesting)
        return {};
    ++expressionNesting_;
    std::string value;
    if (expression.terms.size() == 1) {
        value = evaluate(expression.terms.front());
    } else {
        for (const CompiledTerm& term : expression.terms)
            value += evaluate(term);
    }
    --expressionNesting_;
    return value;
}

std::string ScriptEngine::evaluate(const CompiledTerm& term) {
    if (term.builtin != Builtin::None)
        return evaluateBuiltin(term);
    if (mayBeEngineCommand(term.name, term.facts)) {
        // The command has run even when its result is empty.
        std::string result = runEngineCommand(term.text);
        if (!result.empty())
            return result;
    }
    if (modules_.contains(term.name, term.facts.module))
        return callModuleAsTerm(term);
    if (term.isLiteral)
        return term.literal;
    if (int position = variables_.findVariable(term.text))
        return variables_.value(position);
    return term.integerText;
}

const CompiledTerm& ScriptEngine::withArguments(const CompiledTerm& term) {
    // Nested arguments count against the bound of prepared texts like the
    // texts they were cut from: a deeply nested call prepares a copy of
    // nearly its whole text at every level.
    if (!term.argumentsPrepared)
        notePrepared(term.prepareArguments());
    return term;
}

std::string ScriptEngine::argument(const CompiledTerm& term, int k) {
    return evaluate(withArguments(term).argument(k));
}

std::int64_t ScriptEngine::integerArgument(const CompiledTerm& term, int k) {
    return base::textToInteger(argument(term, k));
}

std::string ScriptEngine::evaluateBuiltin(const CompiledTerm& term) {
    // Arguments are evaluated first to last, as written.
    switch (term.builtin) {
    case Builtin::RandomNumber: {
        std::int64_t low = integerArgument(term, 1);
        std::int64_t high = integerArgument(term, 2);
        return base::formatDecimal(random_.between(low, high));
    }
    case Builtin::FileExists:
        return truth(base::fileExists(argument(term, 1)));
    case Builtin::ToText:
        return removeNumberMarkers(argument(term, 1));
    case Builtin::ToInteger:
        return argument(term, 1) + std::string(NumberMarker);
    case Builtin::Add:
    case Builtin::Subtract:
    case Builtin::Multiply:
    case Builtin::Divide: {
        std::int64_t a = integerArgument(term, 1);
        std::int64_t b = integerArgument(term, 2);
        switch (term.builtin) {
        case Builtin::Add:
            return addValues(a, b);
        case Builtin::Subtract:
            return subtractValues(a, b);
        case Builtin::Multiply:
            return multiplyValues(a, b);
        default:
            return divideValues(a, b);
        }
    }
    case Builtin::Parameter:
        return currentParameter();
    case Builtin::LineBreak:
        return "\r\n";
    case Builtin::RemoveText:
    case Builtin::RemoveBytes:
    case Builtin::FindText: {
        std::string text = argument(term, 1);
        std::string part = argument(term, 2);
        if (term.builtin == Builtin::RemoveText)
            return replaceAllGbk(text, part, "");
        if (term.builtin == Builtin::RemoveBytes)
            return replaceAllBytes(text, part, "");
        return truth(containsGbk(text, part));
    }
    case Builtin::ReadText:
    case Builtin::ReadFile:
        return fileText(argument(term, 1));
    case Builtin::GetVariable:
        return variables_.value(variables_.findVariable(withArguments(term).rawArgument(1)));
    case Builtin::RunDirectory:
        return runDirectory_;
    case Builtin::Snapshot:
        return std::string(upToZeroByte(host_.takeSnapshot()));
    case Builtin::ReceivedData:
        return host_.receivedData();
    case Builtin::FontSize: {
        std::optional<int> size = host_.fontSizeOfObject(base::textToInt(argument(term, 1)));
        return size ? base::formatDecimal(*size) : std::string();
    }
    case Builtin::None:
        break;
    }
    return {};
}

std::string ScriptEngine::callModuleAsTerm(const CompiledTerm& term) {
    std::string code = moduleCode(term.name, term.text);
    std::vector<std::string> parts = splitGbk(code, "[22dh22]");
    if (parts.size() == 2) {
        runRoutineText(parts[0], currentParameter());
        // Only the part that joins the event routine names the variable
        // declared last, and only once the first part has run.
        routines_.appendToPiece(
            3, "\r\n" + replaceAllGbk(parts[1], "取精灵变量()", variables_.lastName()));
    } else {
        runRoutineText(code, currentParameter());
    }
    return returnValue_;
}

int ScriptEngine::evaluate(const CompiledCondition& condition) {
    if (condition.op == 0)
        return 0;
    std::string left = evaluate(condition.left);
    std::string right = evaluate(condition.right);
    switch (condition.op) {
    case 1:
        return left == right ? 1 : 0;
    case 6:
        return left != right ? 1 : 0;
    default:
        break;
    }
    std::int64_t a = typedInteger(left);
    std::int64_t b = typedInteger(right);
    switch (condition.op) {
    case 2:
        return a > b ? 1 : 0;
    case 3:
        return a < b ? 1 : 0;
    case 4:
        return a >= b ? 1 : 0;
    default:
        return a <= b ? 1 : 0;
    }
}

} // namespace player::script
