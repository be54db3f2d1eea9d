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
// The two answers a built-in gives for yes and no; evaluate for conditions compares against these
// same texts.
const char* truth(bool value) {
    return value ? "真" : "假";
}

// A file that cannot be read gives the empty text, the same as an empty file. Contents stop at the
// first zero byte: a, b, zero, c gives "ab". The result is a copy because the view points into the
// local content.
std::string fileText(const std::string& path) {
    std::optional<std::string> content = base::readWholeFile(path);
    return content ? std::string(upToZeroByte(*content)) : std::string();
}
} // namespace

std::string ScriptEngine::evaluateExpression(std::string_view text) {
    // Holding the shared pointer here keeps the compiled expression alive for the whole
    // evaluation, whatever that evaluation runs or compiles in turn.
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
    std::string value;
    evaluateInto(expression, value);
    return value;
}

// Callers hand in an empty out: one term overwrites it, several terms append to it, and a run that
// has ended or nests too deeply leaves it as it came.
void ScriptEngine::evaluateInto(const CompiledExpression& expression, std::string& out) {
    if (ended_ || expressionNesting_ >= maxExpressionNesting)
        return;
    // Arguments and modules come back into these methods, so this count is what bounds the
    // recursion. Every path that raises it lowers it again before returning.
    ++expressionNesting_;
    if (expression.terms.size() == 1) {
        out = evaluate(expression.terms.front());
    } else {
        // Values are joined as texts, not added: terms worth "12" and "3" give "123". No terms
        // give the empty text.
        for (const CompiledTerm& term : expression.terms)
            appendValue(term, out);
    }
    --expressionNesting_;
}

// Runs whatever the term names and reports where its value lies, so that callers can avoid copies.
// The order decides which meaning wins: built-in, engine command, module, literal, variable,
// integer. computed holds the value for Computed, position is set for Variable, and number is
// filled only for Number.
ScriptEngine::Source ScriptEngine::locate(const CompiledTerm& term, std::string& computed,
                                          int& position, std::int64_t* number) {
    if (term.builtin != Builtin::None) {
        computed = evaluateBuiltin(term);
        return Source::Computed;
    }
    if (mayBeEngineCommand(term.name, term.facts)) {
        // The command has run even when its result is empty. One that gives
        // a number gives it without its text where a number is wanted.
        if (number) {
            if (runEngineCommandForNumber(term, *number, computed))
                return Source::Number;
        } else {
            computed = runEngineCommand(term);
        }
        // A command with an empty result falls through, so the term may still be taken as a
        // module, a literal, a variable or an integer.
        if (!computed.empty())
            return Source::Computed;
    }
    if (modules_.contains(term.name, term.facts.module)) {
        // Raised before the module runs, so that code comparing effects_ before and after a
        // reading can tell that something ran.
        ++effects_;
        computed = callModuleAsTerm(term);
        return Source::Computed;
    }
    if (term.isLiteral)
        return Source::Literal;
    position = variables_.findVariable(term.text, term.variable);
    // Position 0 means no such variable, and the term then stands for its integer text.
    return position != 0 ? Source::Variable : Source::Integer;
}

std::string ScriptEngine::evaluate(const CompiledTerm& term) {
    if (runsNothing(term))
        return plainText(term);
    std::string computed;
    int position = 0;
    switch (locate(term, computed, position)) {
    case Source::Number:
    case Source::Computed:
        break;
    case Source::Literal:
        return term.literal;
    case Source::Variable:
        return variables_.value(position);
    case Source::Integer:
        return term.integerText;
    }
    return computed;
}

// Returns a reference to avoid copying: into the term, a variable's value, the scratch or the
// static empty text. It holds only while those live and stay unchanged. scratch must come in
// empty, since several terms are appended to it.
const std::string& ScriptEngine::textOf(const CompiledExpression& expression, std::string& scratch) {
    // Static, because a reference to a local string would dangle once the method returns.
    static const std::string none;
    if (expression.terms.size() != 1) {
        evaluateInto(expression, scratch);
        return scratch;
    }
    if (ended_ || expressionNesting_ >= maxExpressionNesting)
        return none;
    const CompiledTerm& term = expression.terms.front();
    if (runsNothing(term))
        return plainText(term);
    ++expressionNesting_;
    int position = 0;
    const std::string* text = &scratch;
    switch (locate(term, scratch, position)) {
    case Source::Number:
    case Source::Computed:
        break;
    case Source::Literal:
        text = &term.literal;
        break;
    case Source::Variable:
        text = &variables_.value(position);
        break;
    case Source::Integer:
        text = &term.integerText;
        break;
    }
    --expressionNesting_;
    return *text;
}

// For the first of two values. If it is a variable holding "abc" and evaluating the second assigns
// "x" to that variable, the caller still sees "abc", copied into scratch. Literals, integer texts
// and values already in scratch need no copy.
const std::string& ScriptEngine::keptTextOf(const CompiledExpression& expression, std::string& scratch) {
    const std::string& text = textOf(expression, scratch);
    // A variable's value could change while the next value is evaluated.
    if (&text != &scratch && expression.terms.size() == 1 && !expression.terms.front().isLiteral &&
        &text != &expression.terms.front().integerText) {
        scratch = text;
        return scratch;
    }
    return text;
}

// Each value is copied into out at once, so a later term that changes a variable does not alter
// what an earlier term added.
void ScriptEngine::appendValue(const CompiledTerm& term, std::string& out) {
    if (runsNothing(term)) {
        out += plainText(term);
        return;
    }
    std::string computed;
    int position = 0;
    switch (locate(term, computed, position)) {
    case Source::Number:
    case Source::Computed:
        out += computed;
        break;
    case Source::Literal:
        out += term.literal;
        break;
    case Source::Variable:
        out += variables_.value(position);
        break;
    case Source::Integer:
        out += term.integerText;
        break;
    }
}

namespace {
std::int64_t readInteger(std::string_view text, bool typed) {
    return typed ? typedInteger(text) : base::textToInteger(text);
}
} // namespace

// The general path behind integerOf. Several terms are joined as texts before being read, so "1"
// and "2" read as 12, not 3.
std::int64_t ScriptEngine::computedInteger(const CompiledExpression& expression, bool typed) {
    if (expression.terms.size() != 1)
        return readInteger(evaluate(expression), typed);
    if (ended_ || expressionNesting_ >= maxExpressionNesting)
        return 0;
    const CompiledTerm& term = expression.terms.front();
    // In the order of locate, without making texts where numbers will do.
    std::int64_t value = 0;
    ++expressionNesting_;
    if (term.builtin != Builtin::None) {
        if (!isArithmetic(term.builtin)) {
            value = readInteger(evaluateBuiltin(term), typed);
        } else {
            // Its texts are decimal numbers without a marker.
            std::string text;
            // True means value already holds the whole result; false means the result is in text
            // and has to be read back.
            if (!arithmetic(term, value, text))
                value = base::textToInteger(text);
        }
    } else {
        // The nesting is already raised here; soleTermInteger raises it itself around the same
        // call.
        value = commandModuleOrPlainInteger(term, typed);
    }
    --expressionNesting_;
    return value;
}

// Follows the order of locate after the built-ins. The two must stay in step, or a term would have
// one value as a number and another as a text.
std::int64_t ScriptEngine::commandModuleOrPlainInteger(const CompiledTerm& term, bool typed) {
    if (mayBeEngineCommand(term.name, term.facts)) {
        // The command has run even when its result is empty.
        std::string computed;
        std::int64_t number = 0;
        if (runEngineCommandForNumber(term, number, computed))
            return number;
        if (!computed.empty())
            return readInteger(computed, typed);
    }
    if (modules_.contains(term.name, term.facts.module)) {
        ++effects_;
        return readInteger(callModuleAsTerm(term), typed);
    }
    return plainInteger(term, typed);
}

bool ScriptEngine::arithmetic(const CompiledTerm& term, std::int64_t& whole, std::string& text) {
    ArithmeticOp op = arithmeticOp(term.builtin);
    withArguments(term);
    // Separate statements fix the order: C++ does not promise to evaluate the arguments of one
    // call left to right, and an operand may run a command or module that changes the other.
    std::int64_t a = argumentInteger(term, 1);
    std::int64_t b = argumentInteger(term, 2);
    return arithmeticResult(op, a, b, whole, text);
}

// True only for a lone arithmetic term with a whole result, which is then in number and spares
// making its decimal text. Otherwise the value is in text, which must come in empty.
bool ScriptEngine::evaluateNumberOrText(const CompiledExpression& expression, std::int64_t& number,
                                        std::string& text) {
    if (expression.terms.size() != 1 || !isArithmetic(expression.terms.front().builtin) || ended_ ||
        expressionNesting_ >= maxExpressionNesting) {
        evaluateInto(expression, text);
        return false;
    }
    ++expressionNesting_;
    const bool whole = arithmetic(expression.terms.front(), number, text);
    --expressionNesting_;
    return whole;
}


std::string ScriptEngine::argument(const CompiledTerm& term, int k) {
    return evaluate(withArguments(term).argument(k));
}

std::int64_t ScriptEngine::integerArgument(const CompiledTerm& term, int k) {
    return integerOf(withArguments(term).argument(k), false);
}

namespace {
// Built-ins whose value comes from outside the script's own texts.
bool asksOutside(Builtin builtin) {
    switch (builtin) {
    case Builtin::RandomNumber:
    case Builtin::FileExists:
    case Builtin::ReadText:
    case Builtin::ReadFile:
    case Builtin::Snapshot:
    case Builtin::ReceivedData:
    case Builtin::FontSize:
        return true;
    default:
        return false;
    }
}
} // namespace

std::string ScriptEngine::evaluateBuiltin(const CompiledTerm& term) {
    // Counted before the arguments are evaluated. Two readings of such a built-in may differ, as
    // with a random number.
    if (asksOutside(term.builtin)) {
        ++effects_;
        modules_.timeMayHavePassed();
    }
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
        // Nothing is checked or converted: the argument's text just gets the marker appended,
        // which ToText takes off again.
        return argument(term, 1) + std::string(NumberMarker);
    case Builtin::Add:
    case Builtin::Subtract:
    case Builtin::Multiply:
    case Builtin::Divide: {
        std::string text;
        std::int64_t whole = 0;
        if (arithmetic(term, whole, text))
            return base::formatDecimal(whole);
        return text;
    }
    case Builtin::Parameter:
        return currentParameter();
    case Builtin::LineBreak:
        return "\r\n";
    case Builtin::RemoveText:
    case Builtin::RemoveBytes: {
        std::string textScratch, partScratch;
        // The first text is kept because evaluating the second argument may change the variable it
        // came from. The second is read last, so a plain reference will do.
        const std::string& text = keptTextOf(withArguments(term).argument(1), textScratch);
        const std::string& part = textOf(term.argument(2), partScratch);
        if (term.builtin == Builtin::RemoveText)
            return replaceAllGbk(text, part, "");
        return replaceAllBytes(text, part, "");
    }
    case Builtin::FindText:
        return truth(findsText(term));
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
        // An object without a size gives the empty text, not 0.
        return size ? base::formatDecimal(*size) : std::string();
    }
    case Builtin::None:
        break;
    }
    // Reached for None, which callers rule out before asking for a built-in.
    return {};
}

bool ScriptEngine::findsText(const CompiledTerm& term) {
    withArguments(term);
    const CompiledExpression& first = term.argument(1);
    const CompiledExpression& second = term.argument(2);
    if (first.terms.size() == 1 && second.terms.size() == 1 && !ended_ &&
        expressionNesting_ < maxExpressionNesting && runsNothing(first.terms.front())) {
        // Texts kept where they are; a copy of the first only when the
        // second may run something that changes it.
        const std::string& text = plainText(first.terms.front());
        // When neither term runs anything, both references stay valid and nothing is copied.
        if (runsNothing(second.terms.front()))
            return containsGbk(text, plainText(second.terms.front()));
        const std::string kept = text;
        std::string partScratch;
        return containsGbk(kept, textOf(second, partScratch));
    }
    // Also taken when the run has ended or nests too deeply: both texts are then empty, and since
    // an empty text is never found the answer is false.
    std::string textScratch, partScratch;
    const std::string& text = keptTextOf(withArguments(term).argument(1), textScratch);
    const std::string& part = textOf(term.argument(2), partScratch);
    return containsGbk(text, part);
}

std::string ScriptEngine::callModuleAsTerm(const CompiledTerm& term) {
    std::string code = moduleCode(term.name, term.text);
    std::vector<std::string> parts = splitGbk(code, "[22dh22]");
    // Exactly one mark splits the code: A[22dh22]B runs A now and adds B, after a line break, to
    // piece 3 of the routines. With no mark, or with two or more, the code runs whole.
    if (parts.size() == 2) {
        runRoutineText(parts[0], currentParameter());
        // Only the part that joins the event routine names the variable
        // declared last, and only once the first part has run.
        routines_.appendToPiece(
            3, "\r\n" + replaceAllGbk(parts[1], "取精灵变量()", variables_.lastName()));
    } else {
        runRoutineText(code, currentParameter());
    }
    // The value is whatever the run left in returnValue_; the appended part has not run by then
    // and cannot affect it.
    return returnValue_;
}

// Gives 1 if the condition holds, else 0; op 0 gives 0 without evaluating either side. Ops 1 and 6
// compare texts, so "1" and "01" are unequal; the others compare typed integers.
int ScriptEngine::evaluate(const CompiledCondition& condition) {
    if (condition.op == 0)
        return 0;
    if (condition.op == 1 || condition.op == 6) {
        const bool equalWanted = condition.op == 1;
        if (condition.left.terms.size() == 1 && condition.left.terms.front().builtin == Builtin::FindText &&
            !ended_ && expressionNesting_ < maxExpressionNesting) {
            // A lone 寻找文本 on the left gives 真 or 假: compared as such,
            // its text never made.
            ++expressionNesting_;
            const char* left = truth(findsText(condition.left.terms.front()));
            --expressionNesting_;
            std::string rightScratch;
            const std::string& right = textOf(condition.right, rightScratch);
            // With op 6, left 真 and right 假, the texts differ and equality is not wanted, so false
            // equals false and the result is 1.
            return (right == left) == equalWanted ? 1 : 0;
        }
        std::string leftScratch, rightScratch;
        const std::string& left = keptTextOf(condition.left, leftScratch);
        const std::string& right = textOf(condition.right, rightScratch);
        return (left == right) == (condition.op == 1) ? 1 : 0;
    }
    std::int64_t a = integerOf(condition.left, true);
    std::int64_t b = integerOf(condition.right, true);
    switch (condition.op) {
    case 2:
        return a > b ? 1 : 0;
    case 3:
        return a < b ? 1 : 0;
    case 4:
        return a >= b ? 1 : 0;
    // Takes op 5 and every other value not handled above.
    default:
        return a <= b ? 1 : 0;
    }
}

} // namespace player::script
