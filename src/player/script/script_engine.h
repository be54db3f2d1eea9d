// The engine-script interpreter of the player: runs routine texts line by
// line and evaluates expressions and conditions. All values are texts.
//
// One ScriptEngine is the script part of the player's global state: the
// variable table, the return value, the routine table, and the caches that
// spare the work of cutting and classifying the same texts again. The player
// owns it and passes it by reference; nothing here is a hidden static.
//
// Choices where a script goes beyond what the language defines: reading a
// variable that was never declared, a missing argument or a missing routine
// piece gives the empty text and the game goes on; an assignment, 赋值,
// 输入框 or 打开文件对话框 naming an undeclared variable changes nothing; a
// cancelled 输入框 and an 打开文件对话框 closed without a file assign the empty
// text; 取精灵变量() before any declaration becomes the empty text; 取字体大小
// of a number that is no object gives the empty text. Division by 0 and
// fractions: see arithmetic.h. Runs nested deeper than maxRunNesting (a
// module that calls itself without end) do nothing, and expressions nested
// deeper than maxExpressionNesting give the empty text, instead of
// overflowing the stack.
#pragma once

#include "base/clock.h"
#include "player/script/module_folder.h"
#include "player/script/routine_table.h"
#include "player/script/script_host.h"
#include "player/script/text_hash.h"
#include "player/script/variable_table.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace player::script {

struct CompiledRoutine;
struct CompiledLine;
struct LineMark;
struct CompiledExpression;
struct CompiledTerm;
struct CompiledCondition;
struct NameFacts;
struct LinePlan;
struct PlanFacts;
struct NumberStep;

// One open 判断 block of a run.
enum class IfState { Open, Then, Else, Ended }; // "", "则", "否则", "结束"
struct IfEntry {
    int result = 0;
    IfState state = IfState::Open;
};
using IfStack = std::vector<IfEntry>;
// Line numbers (1-based) of the 循环 lines that ran.
using LoopStack = std::vector<int>;

class ScriptEngine {
  public:
    static constexpr int maxRunNesting = 200;
    static constexpr int maxExpressionNesting = 1000;

    // `runDirectory`: the player's folder without a final "\"; modules are in
    // its 模块 folder, the debug log is its 调试.txt. `random` serves 取随机数.
    ScriptEngine(ScriptHost& host, base::Random& random, std::string runDirectory);
    ~ScriptEngine();
    ScriptEngine(const ScriptEngine&) = delete;
    ScriptEngine& operator=(const ScriptEngine&) = delete;

    // The engine-command dispatch; until it is set, every engine command does
    // nothing and gives "". The player keeps it alive as long as the engine.
    void setEngineCommands(EngineCommands* commands);

    // Runs a routine text with the parameter that 取参数() returns in it.
    void runRoutineText(std::string_view text, std::string_view parameter);

    std::string evaluateExpression(std::string_view text);
    std::string evaluateTerm(std::string_view term);
    // 1 or 0.
    int evaluateCondition(std::string_view condition);
    int findVariable(std::string_view name) const { return variables_.findVariable(name); }

    // Argument k of a call line, evaluated; and that value as an integer.
    // What every engine command does with its arguments.
    std::string argumentValue(std::string_view line, int k);
    std::int64_t argumentInteger(std::string_view line, int k);
    // The same of a line cut once (what runPreparedCommand is given).
    std::string argumentValue(const CompiledTerm& call, int k);
    std::int64_t argumentInteger(const CompiledTerm& call, int k);
    // A line cut as a call, kept among the prepared texts.
    std::shared_ptr<const CompiledTerm> preparedCall(std::string_view line);

    // How many evaluations so far ran something whose value may differ when
    // run again or that may change the game: engine commands, module calls,
    // and the built-ins that ask outside the script (取随机数, the file
    // built-ins, 快照, 取回数据, 取字体大小). When it has not moved across an
    // evaluation, evaluating the same text again gives the same value and
    // does nothing.
    std::uint64_t effectCount() const { return effects_; }

    VariableTable& variables() { return variables_; }
    const VariableTable& variables() const { return variables_; }
    // Set by 返回; a module used as a term gives it.
    std::string& returnValue() { return returnValue_; }
    RoutineTable& routineTable() { return routines_; }
    const RoutineTable& routineTable() const { return routines_; }
    // The parameter of the innermost run, "" outside any run.
    const std::string& currentParameter() const;
    const std::string& runDirectory() const { return runDirectory_; }
    std::string debugLogPath() const;
    ModuleFolder& moduleFolder() { return modules_; }

    // True once 结束 ran, or the line limit was reached, or the host stopped
    // the runs (runMustStop).
    bool ended() const { return ended_; }
    // After runs the host stopped: runs start again (not after 结束 or the
    // line limit).
    void resumeRuns() {
        if (stoppedByHost_)
            ended_ = false;
        stoppedByHost_ = false;
    }
    // Runs at most `lines` more lines in all, then ends as after 结束 (0: no
    // limit, as in a game). Lets a harness run any script to an end.
    void setLineLimit(std::int64_t lines) { linesLeft_ = lines; }

    // The player tells the engine that time passed or files changed outside
    // a run (a modal dialog of its own, a file it wrote): the next module
    // test looks at the module folder again.
    void filesMayHaveChanged() { modules_.lookAgain(); }

  private:
    struct Run;
    friend struct Run;

    std::shared_ptr<const CompiledRoutine> compiledRoutine(std::string_view text);
    std::shared_ptr<const CompiledExpression> compiledExpression(std::string_view text);
    std::shared_ptr<const CompiledTerm> compiledCall(std::string_view line);
    // The prepared form of `text` from `cache`, prepared now when missing.
    template <typename Cache, typename Compile>
    auto prepared(Cache& cache, std::string_view text, Compile compile) ->
        typename Cache::mapped_type;
    void notePrepared(std::size_t bytes);
    void forgetPrepared();

    void runCompiled(const CompiledRoutine& routine, std::string_view parameter);
    // Where a run inside a skipped block goes on after `line`, whose index
    // is next - 1; a block it opens is passed over whole where it can be.
    std::size_t skipBlockLine(const CompiledRoutine& routine, std::size_t next,
                              const LineMark& line, Run& run);
    // Where a run inside a skipped block goes on from line index `next`,
    // past the block that line next - 1 opened when `opened`.
    std::size_t skipped(const CompiledRoutine& routine, std::size_t next, bool opened);
    // `to`, with the lines from `next` up to it counted as visited.
    std::size_t passedTo(std::size_t next, std::size_t to);
    // After the 判断 of line index next - 1 (see thenBranchEnd): where the
    // walk goes on, past the lines whose visits follow from the condition.
    std::size_t enterBranch(const CompiledRoutine& routine, std::size_t next, Run& run);
    // Counts a line against the line limit and the lines between stop
    // checks, asking the host when due; false when the runs must stop.
    bool countLine();
    // Runs one line that passed the block handling; false when the run ends.
    bool runLine(const CompiledLine& line, Run& run);
    // The line's plan (see LinePlan), made again unless the facts it was
    // made under still stand; whether it has steps the run may take.
    bool planStands(const PlanFacts& facts);
    void makePlan(const CompiledLine& line);
    // Whether the line runs as its plan, the plan made first when due.
    bool planReady(const CompiledLine& line);
    // The root step of `expression` read as integerOf reads it, appended to
    // `plan` at `depth` levels of nesting; -1 when it cannot be planned.
    int planExpression(LinePlan& plan, const CompiledExpression& expression, bool typed, int depth);
    // Runs a planned line as runLine would.
    bool runPlan(const CompiledLine& line, Run& run);
    std::int64_t stepValue(const NumberStep* steps, int k);
    // The same, a constant or a variable read in place.
    std::int64_t operandValue(const NumberStep* steps, int k);
    // A command's object number read from step k, as the commands read it.
    int stepObjectNumber(const NumberStep* steps, int k);
    // Statement k of the table; false when the run ends.
    bool runStatement(const CompiledLine& line, Run& run);
    void callModuleAsStatement(const std::string& name, const std::string& line);

    std::string evaluate(const CompiledExpression& expression);
    // The value of `expression` into `out`, which is empty.
    void evaluateInto(const CompiledExpression& expression, std::string& out);
    std::string evaluate(const CompiledTerm& term);
    // Where the value of a term is: a literal, a variable, the integer of its
    // text, or computed (a built-in, an engine command, a module) into
    // `computed`. Decided in the order the language gives.
    // With `number`, an engine command that gives a whole number may give it
    // there (Number) instead of its text.
    enum class Source { Computed, Literal, Variable, Integer, Number };
    Source locate(const CompiledTerm& term, std::string& computed, int& position,
                  std::int64_t* number = nullptr);
    // The value of `expression`: the text a literal, number or variable
    // holds where it is, or one computed into `scratch`, which is empty.
    // Valid until the next evaluation; keptTextOf's also across one, its
    // variable values copied into `scratch`.
    const std::string& textOf(const CompiledExpression& expression, std::string& scratch);
    const std::string& keptTextOf(const CompiledExpression& expression, std::string& scratch);
    // Appends the term's value to `out`.
    void appendValue(const CompiledTerm& term, std::string& out);
    // The value read as an integer: base::textToInteger(evaluate(...)), or with
    // `typed` typedInteger(evaluate(...)), without making the text when the
    // value is a number already.
    std::int64_t integerOf(const CompiledExpression& expression, bool typed);
    // The same where the expression is more than a term that runs nothing
    // (see runsNothing), or evaluates nothing at all.
    std::int64_t computedInteger(const CompiledExpression& expression, bool typed);
    // A term that is no built-in, read as an integer.
    std::int64_t commandModuleOrPlainInteger(const CompiledTerm& term, bool typed);
    // The same, in place where the term runs nothing; an expression's sole
    // term, once the run's end and the nesting bound are tested.
    std::int64_t soleTermInteger(const CompiledTerm& term, bool typed);
    bool runsNothing(const CompiledTerm& term);
    // The value of a term that runs nothing, where it is kept.
    const std::string& plainText(const CompiledTerm& term);
    std::int64_t plainInteger(const CompiledTerm& term, bool typed);
    // An arithmetic built-in: true and the whole number it gives in
    // `whole`, or false and its text in `text`. (Not an optional: a flag
    // written as a byte and read back with the number stalls the return.)
    bool arithmetic(const CompiledTerm& term, std::int64_t& whole, std::string& text);
    // evaluate(expression): true and a whole number in `number` when it is a
    // lone arithmetic built-in that gives one; else false and the text in `text`.
    bool evaluateNumberOrText(const CompiledExpression& expression, std::int64_t& number,
                              std::string& text);
    std::string evaluateBuiltin(const CompiledTerm& term);
    // 寻找文本: whether its second argument's text is found in its first.
    bool findsText(const CompiledTerm& term);
    std::string callModuleAsTerm(const CompiledTerm& term);
    int evaluate(const CompiledCondition& condition);
    // The term with its arguments prepared, their texts counted as prepared.
    const CompiledTerm& withArguments(const CompiledTerm& term);
    std::string argument(const CompiledTerm& term, int k);
    std::int64_t integerArgument(const CompiledTerm& term, int k);

    bool mayBeEngineCommand(const std::string& name, const NameFacts& facts) const;
    bool askDispatch(const std::string& name, const NameFacts& facts) const;
    std::string runEngineCommand(const CompiledTerm& call);
    bool runEngineCommandForNumber(const CompiledTerm& call, std::int64_t& number, std::string& text);
    // The module's code with each parameter name replaced by the raw argument
    // text of the call; nothing when the file cannot be read.
    std::string moduleCode(const std::string& name, const std::string& callLine);
    void assign(int position, std::string&& value);
    void writeDebugLog(std::string_view value);

    ScriptHost& host_;
    base::Random& random_;
    std::string runDirectory_;
    EngineCommands* commands_ = nullptr;

    VariableTable variables_;
    std::string returnValue_;
    RoutineTable routines_;
    ModuleFolder modules_;

    Run* currentRun_ = nullptr;
    int runNesting_ = 0;
    int expressionNesting_ = 0;
    bool ended_ = false;
    bool stoppedByHost_ = false;
    std::int64_t linesLeft_ = 0;
    // Lines until the host is asked whether the runs must stop.
    static constexpr int linesBetweenStopChecks = 4096;
    int linesToStopCheck_ = linesBetweenStopChecks;
    std::uint64_t effects_ = 0;

    // Prepared work, by the text it was prepared from.
    std::unordered_map<std::string, std::shared_ptr<const CompiledRoutine>, TextHash,
                       std::equal_to<>>
        routineCache_;
    std::unordered_map<std::string, std::shared_ptr<const CompiledExpression>, TextHash,
                       std::equal_to<>>
        expressionCache_;
    std::unordered_map<std::string, std::shared_ptr<const CompiledTerm>, TextHash, std::equal_to<>>
        callCache_;
    std::size_t cachedBytes_ = 0;
    // Bumped by setEngineCommands: what was prepared for another dispatch is stale.
    std::uint64_t commandsGeneration_ = 1;
};

} // namespace player::script
