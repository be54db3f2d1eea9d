// Lines that passed the block handling: assignments, declarations, the
// statements, module calls and engine commands.
#include "base/files.h"
#include "base/text.h"
#include "player/script/compiled.h"
#include "player/script/engine_run.h"
#include "player/script/gbk_search.h"
#include "player/script/script_engine.h"
#include "player/script/script_text.h"

#include <algorithm>

namespace player::script {

bool ScriptEngine::runLine(const CompiledLine& line, Run& run) {
    switch (line.kind) {
    case LineKind::Assignment: {
        // The value is evaluated before the name is looked up.
        std::string text;
        std::int64_t number = 0;
        const bool whole = evaluateNumberOrText(line.value, number, text);
        int position = variables_.findVariable(line.target, line.targetVariable);
        if (whole)
            variables_.setNumber(position, number);
        else
            assign(position, std::move(text));
        break;
    }
    case LineKind::Declaration:
        variables_.declare(line.target);
        break;
    case LineKind::Statement:
        // The block statements, run in every pass of a loop, first.
        if (line.statement == Statement::If) {
            run.ifStack.push_back({evaluate(line.condition), IfState::Open});
            return !ended_;
        }
        return runStatement(line, run);
    case LineKind::Other:
        if (modules_.contains(line.name, line.facts.module)) {
            ++effects_;
            callModuleAsStatement(line.name, line.text);
        }
        else if (mayBeEngineCommand(line.name, line.facts)) {
            // The line keeps its call alive even when the prepared texts are
            // dropped, and the run keeps the line.
            if (!line.call)
                line.call = compiledCall(line.text);
            runEngineCommand(*line.call);
        }
        break;
    }
    return !ended_;
}

bool ScriptEngine::runStatement(const CompiledLine& line, Run& run) {
    auto value = [&](int k) { return evaluate(line.argument(k)); };
    auto integer = [&](int k) { return base::textToInt(evaluate(line.argument(k))); };
    switch (line.statement) {
    case Statement::Return:
        returnValue_ = value(1);
        return false;
    case Statement::Pause:
    case Statement::Delay: {
        // Only the third argument is read.
        int milliseconds = base::textToInt(removeNumberMarkers(value(3)));
        host_.pause(std::max(milliseconds, 0), line.statement == Statement::Delay);
        modules_.lookAgain();
        // The window may have been closed meanwhile.
        linesToStopCheck_ = 1;
        break;
    }
    case Statement::MessageBox: {
        std::string text = value(1);
        int flags = integer(2);
        std::string title = value(3);
        host_.showMessageBox(text, flags, title);
        modules_.lookAgain();
        linesToStopCheck_ = 1;
        break;
    }
    case Statement::End:
        ended_ = true;
        stoppedByHost_ = false;
        host_.endProgram();
        return false;
    case Statement::InputBox:
    case Statement::OpenFileDialog: {
        std::string first = value(1);
        std::string second = value(2);
        std::string third = value(3);
        std::optional<std::string> answer = line.statement == Statement::InputBox
                                                ? host_.askForText(first, second, third)
                                                : host_.chooseFileToOpen(first, second, third);
        modules_.lookAgain();
        linesToStopCheck_ = 1;
        assign(variables_.findVariable(line.rawArgument(4)), answer.value_or(std::string()));
        break;
    }
    case Statement::Evaluate:
        value(1);
        break;
    case Statement::ConnectServer: {
        std::string host = value(1);
        int port = integer(2);
        host_.connectToServer(host, port);
        break;
    }
    case Statement::SendData:
        host_.sendData(value(1));
        break;
    case Statement::Beep:
        host_.beep();
        break;
    case Statement::StartProgram:
        host_.startProgram(value(1));
        break;
    case Statement::WriteFile: {
        std::string file = value(1);
        std::string data = value(2);
        base::writeWholeFile(file, data);
        modules_.lookAgain();
        break;
    }
    case Statement::OpenWebPage:
    case Statement::PlayVideo: {
        std::string target = value(1);
        int left = integer(2);
        int top = integer(3);
        int width = integer(4);
        int height = integer(5);
        if (line.statement == Statement::OpenWebPage)
            host_.openWebPage(target, left, top, width, height);
        else
            host_.playVideo(base::joinPath(runDirectory_, target), left, top, width, height);
        break;
    }
    case Statement::DebugOutput:
        writeDebugLog(value(1));
        break;
    case Statement::CloseWebPage:
        host_.closeWebPage();
        break;
    case Statement::BreakLoop:
        if (!run.loopStack.empty())
            run.loopStack.pop_back();
        break;
    case Statement::If:
        run.ifStack.push_back({evaluate(line.condition), IfState::Open});
        break;
    case Statement::Loop:
        run.loopStack.push_back(run.lineNumber);
        break;
    case Statement::AssignStatement: {
        // Here the name is looked up before the value is evaluated.
        int position = variables_.findVariable(line.rawArgument(1));
        assign(position, value(2));
        break;
    }
    case Statement::None:
        break;
    }
    return !ended_;
}

// Runs the code a module yields for this line. Exactly one "[22dh22]" splits it: for "A[22dh22]B",
// A runs now and B is added to routine piece 3 on a new line. With no separator, or with several,
// the whole code runs as it stands.
void ScriptEngine::callModuleAsStatement(const std::string& name, const std::string& line) {
    std::string code = replaceAllGbk(moduleCode(name, line), "取精灵变量()", variables_.lastName());
    std::vector<std::string> parts = splitGbk(code, "[22dh22]");
    if (parts.size() == 2) {
        runRoutineText(parts[0], currentParameter());
        // Appended after the first part has run, so that part still meets piece 3 without the
        // addition.
        routines_.appendToPiece(3, "\r\n" + parts[1]);
    } else {
        runRoutineText(code, currentParameter());
    }
}

void ScriptEngine::writeDebugLog(std::string_view value) {
    // Appending gives the bytes of reading the log, adding the entry and
    // writing it back, without rewriting what earlier entries wrote.
    std::string entry = "\r\n*  ";
    // The value "5" is logged as a line break followed by "*  5"; the break comes first, so the
    // log does not end in one.
    entry.append(value);
    base::appendToFile(debugLogPath(), entry);
}

} // namespace player::script
