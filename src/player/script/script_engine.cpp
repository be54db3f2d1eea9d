#include "player/script/script_engine.h"

#include "base/files.h"
#include "base/text.h"
#include "player/script/compiled.h"
#include "player/script/engine_run.h"
#include "player/script/gbk_search.h"
#include "player/script/script_text.h"

namespace player::script {

namespace {
// Prepared texts are dropped all at once beyond this many bytes; a game's
// routines are far smaller, so this only bounds scripts that build ever new
// texts (a module called with ever new arguments).
constexpr std::size_t cacheLimitBytes = 4 * 1024 * 1024;
} // namespace

ScriptEngine::ScriptEngine(ScriptHost& host, base::Random& random, std::string runDirectory)
    : host_(host), random_(random), runDirectory_(std::move(runDirectory)),
      modules_(base::joinPath(runDirectory_, "模块")) {}

ScriptEngine::~ScriptEngine() = default;

void ScriptEngine::setEngineCommands(EngineCommands* commands) {
    commands_ = commands;
    // Facts that askDispatch stored on names carry the older number and can thus be told to be
    // stale.
    ++commandsGeneration_;
}

const std::string& ScriptEngine::currentParameter() const {
    static const std::string none;
    return currentRun_ ? currentRun_->parameter : none;
}

std::string ScriptEngine::debugLogPath() const {
    return base::joinPath(runDirectory_, "调试.txt");
}

void ScriptEngine::notePrepared(std::size_t bytes) {
    cachedBytes_ += bytes;
    if (cachedBytes_ > cacheLimitBytes)
        forgetPrepared();
}

// The caller gets shared ownership, so a prepared form in use survives when forgetPrepared empties
// the caches.
template <typename Cache, typename Compile>
auto ScriptEngine::prepared(Cache& cache, std::string_view text, Compile compile) ->
    typename Cache::mapped_type {
    if (auto found = cache.find(text); found != cache.end())
        return found->second;
    auto result = std::make_shared<typename Cache::mapped_type::element_type>(compile(text));
    // Counted before it is stored: notePrepared may clear every cache, and the new entry would be
    // lost with them.
    notePrepared(text.size());
    cache.emplace(std::string(text), result);
    return result;
}

void ScriptEngine::forgetPrepared() {
    routineCache_.clear();
    expressionCache_.clear();
    callCache_.clear();
    cachedBytes_ = 0;
}

std::shared_ptr<const CompiledRoutine> ScriptEngine::compiledRoutine(std::string_view text) {
    return prepared(routineCache_, text, compileRoutine);
}

std::shared_ptr<const CompiledExpression> ScriptEngine::compiledExpression(std::string_view text) {
    return prepared(expressionCache_, text, compileExpression);
}

std::shared_ptr<const CompiledTerm> ScriptEngine::compiledCall(std::string_view line) {
    return prepared(callCache_, line, compileTerm);
}

void ScriptEngine::runRoutineText(std::string_view text, std::string_view parameter) {
    if (ended_ || runNesting_ >= maxRunNesting)
        return;
    // A module file may have appeared since the last run.
    modules_.lookAgain();
    // This pointer keeps the routine alive for the whole run, even if a nested run makes the
    // caches drop it.
    std::shared_ptr<const CompiledRoutine> routine = compiledRoutine(text);
    runCompiled(*routine, parameter);
}

std::size_t ScriptEngine::skipped(const CompiledRoutine& routine, std::size_t next, bool opened) {
    if (next > routine.lines.size() || ended_)
        return next;
    // A block opened inside a skipped one ends at its closing line, which
    // closes only it: all of it is passed over.
    if (opened) {
        const std::size_t closing = routine.closingLine[next - 1];
        if (closing < routine.lines.size())
            next = passedTo(next, closing + 1);
        else
            return next;
    }
    if (next >= routine.lines.size() || ended_)
        return next;
    return passedTo(next, routine.nextBlockLine[next]);
}

std::size_t ScriptEngine::passedTo(std::size_t next, std::size_t to) {
    // The lines passed over count against the line limit as if visited.
    if (linesLeft_ > 0) {
        const auto passed = static_cast<std::int64_t>(to - next);
        if (passed >= linesLeft_) {
            // The limit falls on a passed line, which would have done nothing.
            linesLeft_ = 0;
            ended_ = true;
            stoppedByHost_ = false;
            return next;
        }
        linesLeft_ -= passed;
    }
    return to;
}

std::size_t ScriptEngine::skipBlockLine(const CompiledRoutine& routine, std::size_t next,
                                        const LineMark& line, Run& run) {
    if (line.opensIf && routine.closingLine[next - 1] >= routine.lines.size()) {
        run.ifStack.push_back({0, IfState::Ended});
        return skipped(routine, next, false);
    }
    return skipped(routine, next, line.opensIf);
}

std::size_t ScriptEngine::enterBranch(const CompiledRoutine& routine, std::size_t next, Run& run) {
    // The walk would visit 则, then for a false condition the branch's first
    // line, which passes over the rest of it, and the line that ends it.
    // Those visits are made here at once, where no line limit and no stop
    // check fall among them.
    const std::size_t end = routine.thenBranchEnd[next - 1];
    IfEntry& top = run.ifStack.back();
    const int visits = top.result == 1 ? 1 : end == next + 1 ? 2 : 3;
    if (linesLeft_ > 0 || linesToStopCheck_ <= visits)
        return next;
    linesToStopCheck_ -= visits;
    if (top.result == 1) {
        top.state = IfState::Then;
        return next + 1;
    }
    if (routine.lines[end].block == LineBlock::EndIf)
        run.ifStack.pop_back();
    else
        top.state = IfState::Else;
    return end + 1;
}

bool ScriptEngine::countLine() {
    if (linesLeft_ > 0 && --linesLeft_ == 0) {
        ended_ = true;
        stoppedByHost_ = false;
    }
    if (--linesToStopCheck_ == 0) {
        linesToStopCheck_ = linesBetweenStopChecks;
        if (!ended_ && host_.runMustStop()) {
            ended_ = true;
            stoppedByHost_ = true;
            return false;
        }
    }
    return true;
}

void ScriptEngine::runCompiled(const CompiledRoutine& routine, std::string_view parameter) {
    Run run;
    run.parameter = std::string(parameter);
    Run* outer = currentRun_;
    currentRun_ = &run;
    ++runNesting_;

    const LineMark* const marks = routine.marks.data();
    const std::size_t count = routine.marks.size();
    std::size_t next = 0; // index of the line to run; line number next + 1
    while (next < count && !ended_) {
        const LineMark& line = marks[next];
        run.lineNumber = static_cast<int>(next) + 1;
        ++next;
        if (linesLeft_ > 0 || linesToStopCheck_ <= 1) [[unlikely]] {
            if (!countLine())
                break;
        } else {
            --linesToStopCheck_;
        }
        if (line.empty)
            continue;
        // A loop tail goes back even inside a skipped branch.
        if (line.loopTail && !run.loopStack.empty()) {
            next = static_cast<std::size_t>(run.loopStack.back());
            continue;
        }
        if (!run.ifStack.empty()) {
            IfEntry& top = run.ifStack.back();
            if (line.block == LineBlock::EndIf) {
                run.ifStack.pop_back();
                continue;
            }
            // Inside a skipped block, the lines up to the next one that
            // changes the blocks are passed over at once.
            if (top.state == IfState::Ended) {
                next = skipBlockLine(routine, next, line, run);
                continue;
            }
            if (line.block == LineBlock::Then) {
                top.state = IfState::Then;
                continue;
            }
            if (line.block == LineBlock::Else) {
                top.state = IfState::Else;
                continue;
            }
            if ((top.state == IfState::Then && top.result != 1) ||
                (top.state == IfState::Else && top.result != 0)) {
                // The skipped block's own 结束判断 closes only it.
                next = skipBlockLine(routine, next, line, run);
                continue;
            }
        }
        const CompiledLine& current = routine.lines[next - 1];
        if (!(current.mayPlan && planReady(current) ? runPlan(current, run) : runLine(current, run)))
            break;
        if (routine.thenBranchEnd[next - 1] < count)
            next = enterBranch(routine, next, run);
    }

    --runNesting_;
    currentRun_ = outer;
}

// commands_ must be set here, as it is used without a test. The answer is stored in facts together
// with the generation it holds for.
bool ScriptEngine::askDispatch(const std::string& name, const NameFacts& facts) const {
    facts.mayBeCommand = commands_->isEngineCommand(name);
    facts.commandsGeneration = commandsGeneration_;
    return facts.mayBeCommand;
}

std::string ScriptEngine::runEngineCommand(const CompiledTerm& call) {
    ++effects_;
    std::string result = commands_ ? commands_->runPreparedCommand(call) : std::string();
    // A command may take its time (a frame drawn).
    modules_.commandRan();
    return result;
}

std::string EngineCommands::runPreparedCommand(const CompiledTerm& call) {
    return runEngineCommand(call.text);
}

bool EngineCommands::runPreparedCommandForNumber(const CompiledTerm& call, std::int64_t&,
                                                 std::string& text) {
    text = runPreparedCommand(call);
    return false;
}

int EngineCommands::objectField(const CompiledTerm&) { return 0; }
bool EngineCommands::readObjectField(int, int, std::int64_t&) { return false; }
void EngineCommands::writeObjectField(int, int, int) {}

bool ScriptEngine::runEngineCommandForNumber(const CompiledTerm& call, std::int64_t& number,
                                             std::string& text) {
    ++effects_;
    const bool isNumber = commands_ && commands_->runPreparedCommandForNumber(call, number, text);
    modules_.commandRan();
    return isNumber;
}

void ScriptEngine::assign(int position, std::string&& value) {
    variables_.setValue(position, std::move(value));
}

std::string ScriptEngine::moduleCode(const std::string& name, const std::string& callLine) {
    std::optional<std::string> content = base::readWholeFile(modules_.filePath(name));
    if (!content)
        return {};
    // The piece before the first mark is the code, and piece k after it is the name of parameter
    // k. A call with fewer arguments replaces the remaining names by the empty text.
    std::vector<std::string> pieces = splitGbk(upToZeroByte(*content), "[mk-125]");
    std::string code = std::move(pieces[0]);
    if (pieces.size() > 1) {
        std::vector<std::string> arguments = callArguments(callLine);
        // Names are replaced one after another, so a later name is also replaced where an earlier
        // argument brought it in: code "A+B" with names A, B and arguments "B", "2" becomes "B+B",
        // then "2+2".
        for (std::size_t k = 1; k < pieces.size(); ++k)
            code = replaceAllGbk(code, pieces[k], k <= arguments.size() ? arguments[k - 1] : "");
    }
    return code;
}

std::string ScriptEngine::argumentValue(std::string_view line, int k) {
    std::shared_ptr<const CompiledTerm> call = compiledCall(line);
    return argumentValue(*call, k);
}

std::int64_t ScriptEngine::argumentInteger(std::string_view line, int k) {
    std::shared_ptr<const CompiledTerm> call = compiledCall(line);
    return argumentInteger(*call, k);
}

std::string ScriptEngine::argumentValue(const CompiledTerm& call, int k) {
    return evaluate(withArguments(call).argument(k));
}

std::shared_ptr<const CompiledTerm> ScriptEngine::preparedCall(std::string_view line) {
    return compiledCall(line);
}

} // namespace player::script
