// Lines run as steps over whole numbers (see LinePlan): the same reads, in
// the same order, with the same results and effect counts as the line run
// as written, without asking at every term what its name is.
#include "base/text.h"
#include "player/script/arithmetic.h"
#include "player/script/compiled.h"
#include "player/script/engine_run.h"
#include "player/script/script_engine.h"

#include <algorithm>

namespace player::script {

namespace {
// Bigger expressions run as written: a plan pays off on short lines.
constexpr std::size_t maxSteps = 32;
constexpr int maxDepth = 16;
} // namespace

int ScriptEngine::planExpression(LinePlan& plan, const CompiledExpression& expression, bool typed,
                                 int depth) {
    if (expression.terms.size() > 1 || depth > maxDepth || plan.steps.size() >= maxSteps)
        return -1;
    plan.depth = std::max(plan.depth, depth + 1);
    const int index = static_cast<int>(plan.steps.size());
    plan.steps.emplace_back();
    if (expression.terms.empty())
        return index; // the empty text reads as 0
    const CompiledTerm& term = expression.terms.front();
    if (isArithmetic(term.builtin)) {
        withArguments(term);
        const int first = planExpression(plan, term.argument(1), false, depth + 1);
        const int second = first < 0 ? -1 : planExpression(plan, term.argument(2), false, depth + 1);
        if (second < 0)
            return -1;
        NumberStep& step = plan.steps[static_cast<std::size_t>(index)];
        step.kind = NumberStep::Kind::Arithmetic;
        step.op = arithmeticOp(term.builtin);
        step.first = first;
        step.second = second;
        return index;
    }
    if (term.builtin != Builtin::None || modules_.contains(term.name, term.facts.module))
        return -1;
    if (mayBeEngineCommand(term.name, term.facts)) {
        const int field = commands_->objectField(term);
        if (field <= 0)
            return -1;
        withArguments(term);
        const int object = planExpression(plan, term.argument(1), false, depth + 1);
        if (object < 0)
            return -1;
        NumberStep& step = plan.steps[static_cast<std::size_t>(index)];
        step.kind = NumberStep::Kind::Getter;
        step.field = field;
        step.first = object;
        step.typed = typed;
        step.term = &term;
        return index;
    }
    NumberStep& step = plan.steps[static_cast<std::size_t>(index)];
    if (term.isLiteral) {
        step.constant = typed ? term.literalTypedInteger : term.literalInteger;
    } else if (const int position = variables_.findVariable(term.text, term.variable)) {
        step.kind = typed ? NumberStep::Kind::TypedVariable : NumberStep::Kind::Variable;
        step.place = &variables_.place(position);
    } else {
        step.constant = term.integer;
    }
    return index;
}

void ScriptEngine::makePlan(const CompiledLine& line) {
    LinePlan& plan = line.plan;
    plan.kind = PlanKind::None;
    plan.steps.clear();
    plan.depth = 0;
    plan.facts = {commandsGeneration_, modules_.trustedGeneration(), variables_.size()};
    // Answers the folder gives while it is not trusted are not remembered.
    if (plan.facts.modules == 0)
        return;
    PlanKind kind = PlanKind::None;
    if (line.kind == LineKind::Assignment) {
        plan.first = planExpression(plan, line.value, false, 0);
        plan.target = variables_.findVariable(line.target, line.targetVariable);
        kind = PlanKind::Assignment;
    } else if (line.kind == LineKind::Statement && line.statement == Statement::If) {
        plan.op = line.condition.op;
        plan.first = planExpression(plan, line.condition.left, true, 0);
        plan.second = plan.first < 0 ? -1 : planExpression(plan, line.condition.right, true, 0);
        kind = PlanKind::Comparison;
    } else if (line.kind == LineKind::Other && !modules_.contains(line.name, line.facts.module) &&
               mayBeEngineCommand(line.name, line.facts)) {
        if (!line.call)
            line.call = compiledCall(line.text);
        const CompiledTerm& call = withArguments(*line.call);
        plan.target = -commands_->objectField(call);
        if (plan.target > 0) {
            plan.first = planExpression(plan, call.argument(1), false, 0);
            plan.second = plan.first < 0 ? -1 : planExpression(plan, call.argument(2), false, 0);
            kind = PlanKind::FieldSetter;
        }
    }
    // Looking the names up may have looked at the folder again: then the
    // answers are of two generations, and the plan is made again.
    if (plan.facts.modules != modules_.trustedGeneration()) {
        plan.facts.modules = 0;
        return;
    }
    // A line that cannot be planned runs as written until the facts change.
    if (plan.first >= 0 && (kind == PlanKind::Assignment || plan.second >= 0))
        plan.kind = kind;
    else
        plan.steps.clear();
}

[[gnu::always_inline]] inline std::int64_t ScriptEngine::operandValue(const NumberStep* steps, int k) {
    // Each read tests the kinds it meets most in its own place.
    const NumberStep& step = steps[k];
    if (step.kind == NumberStep::Kind::Variable)
        return VariableTable::integerAt(*step.place);
    if (step.kind == NumberStep::Kind::Constant)
        return step.constant;
    return stepValue(steps, k);
}

[[gnu::always_inline]] inline int ScriptEngine::stepObjectNumber(const NumberStep* steps, int k) {
    // As the commands do: once to test it, once more to use it unless the
    // first reading ran nothing.
    const std::uint64_t effects = effects_;
    const std::int64_t first = operandValue(steps, k);
    if (first == 0)
        return 0;
    return base::clampToInt(effects_ == effects ? first : operandValue(steps, k));
}

std::int64_t ScriptEngine::stepValue(const NumberStep* steps, int k) {
    const NumberStep& step = steps[k];
    if (step.kind == NumberStep::Kind::Getter) {
        ++effects_;
        const int n = stepObjectNumber(steps, step.first);
        std::int64_t value = 0;
        const bool found = n != 0 && commands_->readObjectField(step.field, n, value);
        modules_.commandRan();
        // No object gives the empty text, which reads as the term itself.
        return found ? value : plainInteger(*step.term, step.typed);
    }
    if (step.kind == NumberStep::Kind::Arithmetic) {
        const std::int64_t a = operandValue(steps, step.first);
        const std::int64_t b = operandValue(steps, step.second);
        std::int64_t whole = 0;
        std::string text;
        // Its texts are decimal numbers without a marker.
        return arithmeticResult(step.op, a, b, whole, text) ? whole : base::textToInteger(text);
    }
    if (step.kind == NumberStep::Kind::TypedVariable)
        return VariableTable::typedIntegerAt(*step.place);
    return operandValue(steps, k);
}

bool ScriptEngine::runPlan(const CompiledLine& line, Run& run) {
    const LinePlan& plan = line.plan;
    const NumberStep* steps = plan.steps.data();
    switch (plan.kind) {
    case PlanKind::Assignment: {
        const NumberStep& root = steps[plan.first];
        const std::int64_t a = operandValue(steps, root.first);
        const std::int64_t b = operandValue(steps, root.second);
        std::int64_t whole = 0;
        std::string text;
        if (arithmeticResult(root.op, a, b, whole, text))
            variables_.setNumber(plan.target, whole);
        else
            assign(plan.target, std::move(text));
        break;
    }
    case PlanKind::Comparison: {
        const std::int64_t a = stepValue(steps, plan.first);
        const std::int64_t b = operandValue(steps, plan.second);
        const bool holds = plan.op == 2 ? a > b : plan.op == 3 ? a < b : plan.op == 4 ? a >= b : a <= b;
        run.ifStack.push_back({holds ? 1 : 0, IfState::Open});
        break;
    }
    case PlanKind::FieldSetter: {
        ++effects_;
        if (const int n = stepObjectNumber(steps, plan.first))
            commands_->writeObjectField(plan.target, n, base::clampToInt(operandValue(steps, plan.second)));
        modules_.commandRan();
        break;
    }
    case PlanKind::None:
        break;
    }
    return !ended_;
}

} // namespace player::script
