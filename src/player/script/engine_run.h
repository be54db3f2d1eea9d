// The state of one run of a routine text and the engine's quick answers,
// private to the engine's files.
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
    if (facts.commandsGeneration == commandsGeneration_)
        return facts.mayBeCommand;
    return askDispatch(name, facts);
}

inline const CompiledTerm& ScriptEngine::withArguments(const CompiledTerm& term) {
    // Nested arguments count against the bound of prepared texts like the
    // texts they were cut from: a deeply nested call prepares a copy of
    // nearly its whole text at every level.
    if (!term.argumentsPrepared)
        notePrepared(term.prepareArguments());
    return term;
}

} // namespace player::script
