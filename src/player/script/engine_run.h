// The state of one run of a routine text and the engine's quick answers,
// private to the engine's files and the engine-command dispatch.
#pragma once

#include "player/script/compiled.h"
#include "player/script/script_engine.h"

#include <string>

namespace player::script {

struct ScriptEngine::Run {
    std::string parameter; // CurrentParameter
    LoopStack loopStack;
    IfStack ifStack;
    int lineNumber = 0; // of the line being run, from 1
};

inline bool ScriptEngine::mayBeEngineCommand(const std::string& name,
                                             const NameFacts& facts) const {
    if (!commands_)
        return false;
    if (facts.commandsGeneration == commandsGeneration_) [[likely]]
        return facts.mayBeCommand;
    return askDispatch(name, facts);
}

// No built-in, no engine command and no module file: the term's value is
// its literal, its variable or its integer, and evaluating it runs nothing.
[[gnu::always_inline]] inline bool ScriptEngine::runsNothing(const CompiledTerm& term) {
    return term.builtin == Builtin::None && !mayBeEngineCommand(term.name, term.facts) &&
           !modules_.contains(term.name, term.facts.module);
}

[[gnu::always_inline]] inline const std::string& ScriptEngine::plainText(const CompiledTerm& term) {
    if (term.isLiteral)
        return term.literal;
    const int position = variables_.findVariable(term.text, term.variable);
    return position != 0 ? variables_.valueAt(position) : term.integerText;
}

[[gnu::always_inline]] inline std::int64_t ScriptEngine::plainInteger(const CompiledTerm& term, bool typed) {
    if (term.isLiteral)
        return typed ? term.literalTypedInteger : term.literalInteger;
    const int position = variables_.findVariable(term.text, term.variable);
    if (position == 0)
        return term.integer;
    return typed ? variables_.typedIntegerAt(position) : variables_.integerAt(position);
}

[[gnu::always_inline]] inline std::int64_t ScriptEngine::soleTermInteger(const CompiledTerm& term,
                                                                         bool typed) {
    if (!mayBeEngineCommand(term.name, term.facts) && !modules_.contains(term.name, term.facts.module))
        return plainInteger(term, typed);
    ++expressionNesting_;
    const std::int64_t value = commandModuleOrPlainInteger(term, typed);
    --expressionNesting_;
    return value;
}

[[gnu::always_inline]] inline std::int64_t ScriptEngine::integerOf(const CompiledExpression& expression, bool typed) {
    if (expression.terms.size() == 1 && !ended_ && expressionNesting_ < maxExpressionNesting &&
        expression.terms.front().builtin == Builtin::None)
        return soleTermInteger(expression.terms.front(), typed);
    return computedInteger(expression, typed);
}

[[gnu::always_inline]] inline bool ScriptEngine::planStands(const PlanFacts& facts) {
    return facts.commands == commandsGeneration_ && facts.variables == variables_.size() &&
           modules_.stands(facts.modules);
}

[[gnu::always_inline]] inline bool ScriptEngine::planReady(const CompiledLine& line) {
    // A line the line limit fell on runs as written: its values are cut.
    if (ended_)
        return false;
    if (!planStands(line.plan.facts)) [[unlikely]]
        makePlan(line);
    return line.plan.kind != PlanKind::None && expressionNesting_ + line.plan.depth < maxExpressionNesting;
}

inline const CompiledTerm& ScriptEngine::withArguments(const CompiledTerm& term) {
    // Nested arguments count against the bound of prepared texts like the
    // texts they were cut from: a deeply nested call prepares a copy of
    // nearly its whole text at every level.
    if (!term.argumentsPrepared)
        notePrepared(term.prepareArguments());
    return term;
}

[[gnu::always_inline]] inline std::int64_t ScriptEngine::argumentInteger(const CompiledTerm& call,
                                                                         int k) {
    withArguments(call);
    // A single term, read as integerOf reads it.
    if (k >= 1 && k <= CompiledTerm::soleTermSlots && !ended_ &&
        expressionNesting_ < maxExpressionNesting) {
        if (const CompiledTerm* term = call.soleTerms[static_cast<std::size_t>(k) - 1];
            term && term->builtin == Builtin::None)
            return soleTermInteger(*term, false);
    }
    return integerOf(call.argument(k), false);
}

} // namespace player::script
