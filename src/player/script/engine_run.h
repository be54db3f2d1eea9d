// The state of one run of a routine text, private to the engine's files.
#pragma once

#include "player/script/script_engine.h"

#include <string>

namespace player::script {

struct ScriptEngine::Run {
    std::string parameter; // CurrentParameter
    LoopStack loopStack;
    IfStack ifStack;
    int lineNumber = 0; // of the line being run, from 1
};

} // namespace player::script
