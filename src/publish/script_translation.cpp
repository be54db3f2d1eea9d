#include "publish/script_translation.h"

#include "base/animation_pack.h"
#include "base/files.h"
#include "base/text.h"
#include "publish/window_walk.h"
#include "project/object_names.h"
#include "project/path_text.h"
#include "project/resource_files.h"
#include "project/scene_objects.h"
#include "project/working_copies.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace publish {

namespace {

// Marks of two bytes match only where a character starts: "则" must not be
// found in the trail and lead bytes of two other characters.
bool contains(std::string_view text, std::string_view what) {
    return base::findGbkText(text, what) != std::string_view::npos;
}

std::string removeAll(std::string_view text, std::string_view what) {
    return base::replaceAllGbk(text, what, "");
}

// The function table, read once per export.
const std::string& functionTable(WebExportState& state) {
    if (!state.functionTable) {
        state.functionTable =
            base::readWholeFile(
                base::joinPath(base::joinPath(base::runDirectory(), "js"), "函数.youmom"))
                .value_or("");
        state.functionTableEntries.clear();
        for (const std::string& entry : base::splitGbkText(*state.functionTable, "|"))
            state.functionTableEntries.push_back(base::splitGbkText(entry, "-"));
    }
    return *state.functionTable;
}

// Module code is put in place of every call, so a page's script grows with
// the calls its modules make; past this many expansions a page stops
// expanding, so that no project makes the export run for ever.
constexpr int mostModuleExpansions = 20000;

// Marks a module as being expanded while its code is translated.
class ModuleExpansion {
  public:
    ModuleExpansion(WebExportState& state, std::string name) : state_(state) {
        state_.modulesBeingExpanded.push_back(std::move(name));
    }
    ~ModuleExpansion() { state_.modulesBeingExpanded.pop_back(); }
    ModuleExpansion(const ModuleExpansion&) = delete;
    ModuleExpansion& operator=(const ModuleExpansion&) = delete;

  private:
    WebExportState& state_;
};

bool isBeingExpanded(const WebExportState& state, std::string_view module) {
    return std::find(state.modulesBeingExpanded.begin(), state.modulesBeingExpanded.end(), module) !=
           state.modulesBeingExpanded.end();
}

void noteOnce(WebExportState& state, std::string note) {
    if (std::find(state.notes.begin(), state.notes.end(), note) == state.notes.end())
        state.notes.push_back(std::move(note));
}

// The keyword pass: every keyword of the script becomes its JavaScript, on
// whole characters only; a text in “ and ” becomes a JavaScript string that
// shows it as typed (its own marks escaped, no keyword inside it replaced),
// and a text in ASCII quotes, such as the literals of module arguments
// already translated, stays as written.
std::string rewriteKeywords(std::string_view text) {
    static constexpr std::pair<std::string_view, std::string_view> keywords[] = {
        {"否则", "}\r\nelse\r\n{"}, {"结束判断", "}"}, {"判断", "if"}, {"则", "{"},
        {"＝", "="},   {"”", "\""},  {"信息框", "alert"}, {"变量", "var"},
        {"＋", "+"},   {"≠", "!="},   {"≥", ">="},  {"≤", "<="},
        {"＞", ">"},   {"＜", "<"}};
    constexpr std::string_view open = "“";
    constexpr std::string_view close = "”";
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::string_view rest = text.substr(i);
        const bool quoted = rest.starts_with(open);
        if (quoted || rest.starts_with("\"")) {
            const std::size_t from = i + (quoted ? open.size() : 1);
            std::size_t end = quoted ? base::findGbkText(text, close, from) : text.find('"', from);
            // A text left open ends with its line.
            const std::size_t lineEnd = text.find("\r\n", from);
            const bool closed = end != std::string_view::npos && (lineEnd == std::string_view::npos || end < lineEnd);
            if (!closed)
                end = lineEnd == std::string_view::npos ? text.size() : lineEnd;
            const std::string_view body = text.substr(from, end - from);
            if (quoted)
                out += jsStringLiteral(body);
            else
                out.append("\"").append(body).append(closed ? "\"" : "");
            i = closed ? end + (quoted ? close.size() : 1) : end;
            continue;
        }
        const auto keyword = std::find_if(std::begin(keywords), std::end(keywords),
                                          [&](const auto& k) { return rest.starts_with(k.first); });
        if (keyword != std::end(keywords)) {
            out += keyword->second;
            i += keyword->first.size();
            continue;
        }
        const std::size_t length = base::gbkCharLength(text, i);
        out.append(rest.substr(0, length));
        i += length;
    }
    return out;
}

// A condition's "=" becomes "==", but ">=", "<=", "!=" and "==" stay.
std::string equalityOf(std::string_view line) {
    std::string out;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        const char before = i > 0 ? line[i - 1] : '\0';
        const char after = i + 1 < line.size() ? line[i + 1] : '\0';
        const bool single = c == '=' && after != '=' && before != '=' && before != '<' &&
                            before != '>' && before != '!';
        out += single ? std::string("==") : std::string(1, c);
    }
    return out;
}

// The page passes the event text to 处理事件 as 类型; elsewhere there is none.
std::string withEventText(std::string_view line) {
    return base::replaceAllGbk(line, "取参数()", "(typeof 类型==\"undefined\"?\"\":类型)");
}

// The text before the first "=" and the text between the first and the
// second; nothing when the line holds no "=".
struct Assignment {
    std::string variable;
    std::string call;
};
std::optional<Assignment> assignmentOf(std::string_view line) {
    const std::size_t first = base::findText(line, "=");
    if (first == std::string_view::npos)
        return std::nullopt;
    const std::size_t second = base::findText(line, "=", first + 1);
    const std::size_t end = second == std::string_view::npos ? line.size() : second;
    return Assignment{std::string(line.substr(0, first)),
                      std::string(line.substr(first + 1, end - first - 1))};
}

std::string applyFunctionTable(std::string text, WebExportState& state,
                               const std::vector<project::SceneObject>& objects) {
    functionTable(state);
    for (const std::vector<std::string>& fields : state.functionTableEntries) {
        const std::string& name = fields[0];
        // An empty name (a trailing "|") would turn every "(N)" into N.
        if (name.empty())
            continue;
        // Every call below begins with the name and "(".
        if (!contains(text, name + "("))
            continue;
        if (fields.size() == 3 && fields[2] == "无精灵") {
            text = base::replaceAllGbk(text, name + "()", fields[1]);
            continue;
        }
        if (fields.size() == 3 && fields[2] != "代码类")
            continue;
        for (const project::SceneObject& object : objects) {
            const std::string call = name + "(" + object.name + ")";
            std::string with = object.name;
            if (fields.size() == 3)
                with = base::replaceAll(fields[1], "id", object.name);
            else if (fields.size() >= 2)
                with += fields[1];
            text = base::replaceAllGbk(text, call, with);
        }
    }
    return text;
}

// A field of a window record, empty when the record is too short.
std::string fieldOf(const std::vector<std::string>& fields, std::size_t i) {
    return i < fields.size() ? fields[i] : std::string();
}

// A number field of a window record, written as the number it holds.
std::string numberField(const std::vector<std::string>& fields, std::size_t i) {
    return base::formatDecimal(base::textToInteger(fieldOf(fields, i)));
}

void expandLoadedWindow(WebExportState& state, const project::StudioState& studio,
                        const std::string& variable, const std::string& call, std::string& output) {
    const std::string name = removeAll(argumentOfCall(state, call, 1), "\"");
    if (!namesAFileInTheFolder(name))
        return;
    const auto emit = [&output](const std::string& line) { output += line + "\r\n"; };
    const auto declareOffsets = [&state](const std::string& v) {
        const std::string declaration = "var " + v + "x=-9999;" + "\r\nvar " + v + "y=-9999;\r\n";
        if (!contains(state.jsDeclarations, declaration))
            state.jsDeclarations += declaration;
    };
    const auto place = [&](const std::string& v) {
        emit(v + "x= " + argumentOfCall(state, call, 2));
        emit(v + "y= " + argumentOfCall(state, call, 3));
    };
    // Objects are page variables, so a window's objects and scripts are put
    // on a page once; loading it again, from anywhere, only places it.
    const auto loaded = std::find_if(state.loadedWindows.begin(), state.loadedWindows.end(),
                                     [&](const auto& window) { return window.first == name; });
    if (loaded != state.loadedWindows.end()) {
        const std::string first = loaded->second;
        declareOffsets(variable);
        place(variable);
        if (!first.empty() && first != variable)
            place(first);
        return;
    }
    const std::optional<std::string> file =
        base::readWholeFile(project::windowLoadPath(project::subWindowFilePath(name)));
    if (!file)
        return;
    state.loadedWindows.emplace_back(name, variable);
    std::vector<std::string> parts = base::splitText(*file, ".子程序");
    parts.resize(std::max<std::size_t>(parts.size(), 4));
    declareOffsets(variable);
    const std::string inWindow = ",窗口类," + variable + ")";
    for (const std::string& record : base::splitText(parts[0], "\r\n")) {
        const std::vector<std::string> f = base::splitGbkText(record, "[r-o=o-m]");
        const auto at = [&f](std::size_t i) { return fieldOf(f, i); };
        const auto number = [&f](std::size_t i) { return numberField(f, i); };
        // A record too short for its kind gives no line, nor one whose name
        // cannot be a variable: either would stop the page's script.
        const auto usable = [&](std::size_t nameField) {
            const std::string problem = project::objectNameProblem(at(nameField));
            if (problem.empty())
                return true;
            noteOnce(state, "跳过窗口" + name + "的对象“" + at(nameField) + "”：" + problem);
            return false;
        };
        if (f[0] == "创建精灵" && f.size() >= 9 && usable(4))
            emit(at(4) + "=创建精灵(" +
                 jsStringLiteral(cleanImageName(project::baseNameOfPath(at(1))) + ".png") + "," +
                 number(2) + "," + number(3) + "," + number(5) + "," + number(6) + "," + number(7) +
                 "," + number(8) + inWindow);
        if (f[0] == "创建文字" && f.size() >= 12 && usable(7))
            emit(at(7) + "=创建文字(" + jsStringLiteral(project::baseNameOfPath(at(1))) + "," +
                 number(2) + "," + jsStringLiteral(at(3)) + "," + number(4) + "," + number(5) + "," +
                 number(6) + "," + number(8) + "," + number(9) + "," + number(10) + "," +
                 number(11) + inWindow);
        if (f[0] == "创建按钮" && f.size() >= 13 && usable(8))
            emit(at(8) + "=创建按钮(" + jsStringLiteral(project::baseNameOfPath(at(1)) + ".bmp") +
                 "," + number(2) + "," + number(3) + "," + jsStringLiteral(at(4)) + "," + number(5) +
                 "," + jsStringLiteral(at(6)) + "," + number(7) + "," + number(9) + "," +
                 number(10) + "," + number(11) + "," + number(12) + inWindow);
        if (f[0] == "创建编辑框" && f.size() >= 12 && usable(7))
            emit(at(7) + "=创建编辑框(" + jsStringLiteral(at(1)) + "," + number(2) + "," +
                 jsStringLiteral(at(3)) + "," + number(4) + "," + number(5) + "," + number(6) + "," +
                 number(8) + "," + number(9) + "," + number(10) + "," + number(11) + inWindow);
        if (f.size() >= 9 && moduleFileOf(state, f[4]) && usable(5))
            emit(at(5) + "=" + at(4) + "(" + jsStringLiteral(at(1)) + "," + number(2) + "," +
                 number(3) + "," + number(6) + "," + number(7) + "," + at(8) + ")");
    }
    place(variable);
    const auto both = [&](const std::string& part, std::string_view windowVariable) {
        return translateScriptToJs(state, studio,
                                   translateSectionToJs(state, studio, part, windowVariable)) +
               "\r\n";
    };
    state.jsPageLoadedCode += both(parts[1], "");
    state.jsTimerCode += both(parts[3], "");
    state.jsEventCode += both(parts[2], variable);
}

void loadAnimationPack(WebExportState& state, const project::StudioState& studio,
                       const std::string& variable, const std::string& call) {
    const std::string name = removeAll(argumentOfCall(state, call, 1), "\"");
    // An animation object keeps its pack in the library, not among the
    // project's resources.
    for (const std::string& path : packFileCandidates(studio, name)) {
        const std::optional<std::string> bytes = base::readWholeFile(path);
        if (!bytes)
            continue;
        const std::vector<std::string> frames = base::splitAnimationPack(*bytes);
        const std::string base = project::baseNameOfPath(path);
        state.jsDeclarations += "\r\nvar " + variable + "= new Array();";
        for (std::size_t m = 1; m <= frames.size(); ++m) {
            const std::string file =
                base + base::formatDecimal(static_cast<std::int64_t>(m)) + ".png";
            if (!state.exportFolder.empty())
                writeExportFile(state, base::joinPath(state.exportFolder, file), frames[m - 1]);
            state.jsPageLoadedCode += "\r\n" + variable + "[" +
                                      base::formatDecimal(static_cast<std::int64_t>(m - 1)) +
                                      "]=\"" + file + "\"";
        }
        state.packFrameCounts.push_back(static_cast<int>(frames.size()));
        state.packVariableNames.push_back(variable);
        return;
    }
}

std::string spriteAnimation(WebExportState& state, const std::string& line) {
    const std::string a = argumentOfCall(state, line, 1);
    const std::string p = argumentOfCall(state, line, 2);
    state.jsDeclarations += "var " + a + "dhll;";
    // Before any pack of the page is loaded there is no frame count: the
    // sprite is left as it is.
    if (!state.packVariableNames.empty()) {
        std::size_t k = state.packVariableNames.size() - 1;
        for (std::size_t i = 0; i < state.packVariableNames.size(); ++i)
            if (state.packVariableNames[i] == p) {
                k = i;
                break;
            }
        state.jsAnimationCode += "\r\nif(" + a + "dhll!==-1)\r\n{\r\n" + a + "dhll=" + a +
                                 "dhll+1\r\n" + a + ".src=" + p + "[" + a + "dhll-1]\r\nif(" + a +
                                 "dhll==" + base::formatDecimal(state.packFrameCounts[k]) +
                                 ")\r\n{\r\n" + a + "dhll=0\r\n}\r\n}";
    }
    return a + "dhll=0";
}

std::string spriteTest(std::string line, std::string_view event, const std::string& offX,
                       const std::string& offY) {
    const std::string n =
        removeAll(removeAll(line, "if(取参数()=\"" + std::string(event) + "\"+"), ")");
    return "if(x>" + n + "x" + offX + " && x<" + n + "x+" + n + "w" + offX + " && y>" + n + "y" +
           offY + " && y<" + n + "y+" + n + "s" + offY + " && 类型==\"" + std::string(event) +
           "\")";
}

std::string keyTest(std::string line, std::string_view event) {
    const std::string k = removeAll(removeAll(line, "if(取参数()=\"" + std::string(event)), "\")");
    return "if(x==" + k + " && 类型==\"" + std::string(event) + "\")";
}

// The template's JavaScript with the arguments of `call` in place of its
// parameter names; a name 物品 stands for `variable` in an assignment.
std::string substituteScriptTemplate(WebExportState& state, const JsCommandTemplate& jsTemplate,
                                     std::string_view call, const std::string* variable) {
    const std::vector<std::string_view> arguments = argumentViewsOfCall(state, call);
    std::vector<std::string_view> values;
    values.reserve(jsTemplate.parameterNames.size() + 1);
    for (std::size_t j = 0; j < jsTemplate.parameterNames.size(); ++j) {
        const std::string& name = jsTemplate.parameterNames[j];
        // Without a variable to take the result, 物品 keeps its name, so the
        // statement still parses and its value goes nowhere.
        if (name == "物品")
            values.emplace_back(variable ? std::string_view(*variable) : std::string_view(name));
        else
            values.emplace_back(j < arguments.size() ? arguments[j] : std::string_view());
    }
    // As on the designed objects' templates, a 物品 the list does not name
    // is the variable too, so a button's template serves both.
    if (!variable)
        return jsTemplate.scriptSlots.filled(values);
    values.emplace_back(*variable);
    return jsTemplate.scriptSlotsWithVariable.filled(values);
}

} // namespace

std::string translateSectionToJs(WebExportState& state, const project::StudioState& studio,
                                 std::string_view section, std::string_view windowVariable) {
    std::string text = rewriteKeywords(section);
    text = applyFunctionTable(std::move(text), state, studio.sceneObjects);

    const std::string window(windowVariable);
    const std::string offX = window.empty() ? "" : "+" + window + "x";
    const std::string offY = window.empty() ? "" : "+" + window + "y";
    std::string output;
    const auto emit = [&output](const std::string& line) { output += line + "\r\n"; };
    std::string previous;
    bool first = true;
    for (std::string line : base::splitText(text, "\r\n")) {
        const std::string cmd = commandNameOfCall(line);
        std::string rewritten;
        if (cmd == "置精灵动画") {
            rewritten = spriteAnimation(state, line);
            emit(rewritten);
        } else if (contains(line, "按下精灵") || contains(line, "放开精灵")) {
            rewritten =
                spriteTest(line, contains(line, "按下精灵") ? "按下精灵" : "放开精灵", offX, offY);
            emit(rewritten);
        } else if (contains(line, "按下键代码") || contains(line, "放开键代码")) {
            rewritten = keyTest(line, contains(line, "按下键代码") ? "按下键代码" : "放开键代码");
            emit(rewritten);
        } else if (contains(line, "碰撞到") && contains(line, "if")) {
            const std::size_t quotePlus = base::findText(line, "\"+");
            const std::string r =
                removeAll(quotePlus == std::string::npos ? "" : line.substr(quotePlus + 2), ")");
            const std::string l = removeAll(line.substr(0, base::findText(line, "=")), "if(");
            rewritten = "if(" + l + "==\"" + r + "\")";
            emit(rewritten);
        } else {
            line = withEventText(line);
            const bool recognised = jsCommandTemplateExists(state, cmd) || cmd == "alert" ||
                                    cmd == "if" || contains(functionTable(state), cmd);
            bool declare = true;
            if (recognised) {
                if (cmd == "if")
                    line = equalityOf(line);
            } else if (const std::optional<Assignment> a = assignmentOf(line)) {
                declare = false;
                const std::string callName = commandNameOfCall(a->call);
                if (callName == "载入窗口")
                    expandLoadedWindow(state, studio, a->variable, a->call, output);
                else if (callName == "加载动画包")
                    loadAnimationPack(state, studio, a->variable, a->call);
                else
                    emit(line);
            } else if (contains(line, "(")) {
                const std::optional<std::string>& module = moduleFileOf(state, cmd);
                if (module && isBeingExpanded(state, cmd)) {
                    noteOnce(state, "模块" + cmd + "调用了自己，网页中略去这次调用");
                    line.clear();
                } else if (module && state.moduleExpansions >= mostModuleExpansions) {
                    noteOnce(state, "模块调用太多，网页中略去其余的调用");
                    line.clear();
                } else if (module) {
                    declare = false;
                    ++state.moduleExpansions;
                    const ModuleExpansion expansion(state, cmd);
                    const std::vector<std::string> pieces = base::splitGbkText(*module, "[mk-125]");
                    std::vector<std::pair<std::string, std::string>> arguments;
                    for (std::size_t k = 1; k < pieces.size(); ++k)
                        arguments.emplace_back(pieces[k],
                                               argumentOfCall(state, line, static_cast<int>(k)));
                    const std::string code = substituteNames(pieces[0], arguments);
                    emit(translateScriptToJs(state, studio,
                                             translateSectionToJs(state, studio, code, "")));
                } else {
                    line.clear();
                }
            } else if (!first &&
                       (contains(previous, "按下精灵") || contains(previous, "放开精灵"))) {
                line += "\r\n类型=\" \"";
            }
            if (declare) {
                if (contains(line, "var "))
                    state.jsDeclarations += line + "\r\n";
                else
                    emit(line);
            }
            rewritten = line;
        }
        previous = rewritten;
        first = false;
    }
    return output;
}

std::string translateScriptToJs(WebExportState& state, const project::StudioState& studio,
                                std::string_view text) {
    std::string output;
    const auto emit = [&output](const std::string& line) { output += "\r\n" + line; };
    for (const std::string& line : base::splitText(text, "\r\n")) {
        const std::string lineCommand = commandNameOfCall(line);
        if (lineCommand == "if" || !contains(line, "(") || lineCommand == "alert") {
            emit(line);
            continue;
        }
        const std::optional<Assignment> assignment = assignmentOf(line);
        std::string call = line;
        if (assignment) {
            const std::string callName = commandNameOfCall(assignment->call);
            if (!jsCommandTemplateExists(state, callName) && !moduleFileOf(state, callName)) {
                emit(line);
                continue;
            }
            call = assignment->call;
        }
        const std::string cmd = commandNameOfCall(call);
        if (!jsCommandTemplateExists(state, cmd)) {
            const std::optional<std::string>& module = moduleFileOf(state, cmd);
            if (module && contains(cmd, "创建") && assignment)
                emit(translateModuleCallToJs(state, studio, *module, line));
            continue;
        }
        const std::optional<JsCommandTemplate>& jsTemplate = jsCommandTemplateOf(state, cmd);
        if (!jsTemplate)
            continue;
        const bool creates = contains(cmd, "创建");
        // A creation without a variable has nothing to declare or to draw.
        if (creates && !assignment)
            continue;
        const std::string v = assignment ? assignment->variable : std::string();
        const auto arg = [&](int n) { return argumentOfCall(state, call, n); };
        // A text is drawn in the box its creation gives, as in the game.
        const auto size = [&](int n) {
            std::string given = arg(n);
            return given.empty() ? std::string("0") : given;
        };
        if (creates && cmd == "创建精灵" &&
            !contains(state.jsObjectDeclarations, "var " + v + "=new Image();"))
            state.jsDeclarations += "\r\nvar " + v + "=new Image();" + "\r\nvar " + v + "x=-9999;" +
                                    "\r\nvar " + v + "y=-9999;" + "\r\nvar " + v + "w=" + arg(6) +
                                    ";" + "\r\nvar " + v + "s=" + arg(7) + ";";
        if (creates && cmd == "创建文字" &&
            !contains(state.jsObjectDeclarations, "var " + v + "=\"" + arg(6) + "\";"))
            state.jsDeclarations += "\r\nvar " + v + "=\"\";" + "\r\nvar " + v + "x=-9999;" +
                                    "\r\nvar " + v + "y=-9999;" + "\r\nvar " + v + "w=" + size(9) +
                                    ";" + "\r\nvar " + v + "s=" + size(10) + ";" +
                                    "\r\nvar " + v + "大小=\"" + arg(4) +
                                    "\";" + "\r\nvar " + v + "颜色=\"" +
                                    numberToHexColour(base::textToInteger(arg(2))) + "\";";
        // Buttons and edit boxes made by script are texts of the page, drawn
        // by their templates as the designed ones are.
        const bool button = cmd == "创建按钮";
        const bool editBox = cmd == "创建编辑框";
        if ((button || editBox) && !contains(state.jsObjectDeclarations, "var " + v + "=\"\";") &&
            !contains(state.jsDeclarations, "\r\nvar " + v + "=\"\";"))
            state.jsDeclarations += "\r\nvar " + v + "=\"\";" + "\r\nvar " + v + "x=-9999;" +
                                    "\r\nvar " + v + "y=-9999;" + "\r\nvar " + v + "w=" +
                                    arg(button ? 10 : 9) + ";" + "\r\nvar " + v + "s=" +
                                    arg(button ? 11 : 10) + ";" + "\r\nvar " + v + "大小=\"" +
                                    arg(button ? 7 : 4) + "\";" + "\r\nvar " + v + "颜色=\"\";";
        std::string js = substituteScriptTemplate(state, *jsTemplate, call,
                                                  assignment ? &assignment->variable : nullptr);
        // Where each kind's line from a loaded window carries 窗口类 and
        // the window: sprites, texts, edit boxes, buttons.
        for (const int at : {8, 9, 11, 12}) {
            if (arg(at) != "窗口类")
                continue;
            const std::string w = arg(at + 1);
            js = base::replaceAllGbk(js, v + "x", v + "x + " + w + "x");
            js = base::replaceAllGbk(js, v + "y", v + "y + " + w + "y");
            break;
        }
        if (!creates) {
            emit(js);
        } else if (cmd == "创建精灵") {
            emit(v + ".src=" + arg(1) + ";");
            state.jsRefreshCode += "\r\nif(" + v + ".src!=\"\"){\r\n" + js + "\r\n}";
            emit(v + "x=" + arg(2) + ";");
            emit(v + "y=" + arg(3) + ";");
        } else if (cmd == "创建文字") {
            emit(v + "=" + arg(1) + ";");
            state.jsRefreshCode += "\r\nif(" + v + "!=\"\"){\r\n" + js + "\r\n}";
            emit(v + "x=" + arg(5) + ";");
            emit(v + "y=" + arg(6) + ";");
        } else if (button || editBox) {
            emit(v + "=" + arg(button ? 4 : 1) + ";");
            state.jsRefreshCode += "\r\n{\r\n" + js + "\r\n}";
            emit(v + "x=" + arg(button ? 2 : 5) + ";");
            emit(v + "y=" + arg(button ? 3 : 6) + ";");
        }
    }
    // Each replacement puts in a call that begins as it did, so without
    // one at the start there is nothing to replace.
    if (!contains(output, "取碰撞("))
        return output;
    for (const project::SceneObject& object : studio.sceneObjects) {
        const std::string& n = object.name;
        output =
            base::replaceAllGbk(output, "取碰撞(" + n + ")",
                             "取碰撞(" + n + "x," + n + "y," + n + "w," + n + "s,\"" + n + "\")");
    }
    return output;
}

std::string prepareModuleAnimation(WebExportState& state, const project::StudioState& studio,
                                   std::string_view code, const std::string& variable) {
    std::string kept(code);
    for (const std::string& line : base::splitText(code, "\r\n")) {
        const std::string asScript = base::replaceAllGbk(line, "＝", "=");
        const std::optional<Assignment> a = assignmentOf(asScript);
        if (!a || commandNameOfCall(a->call) != "加载动画包")
            continue;
        // The module's pack variable is the same for every object it makes;
        // on the page each object gets its own.
        const std::string own = variable + a->variable;
        kept = base::replaceAllGbk(kept, line + "\r\n", "");
        kept = base::replaceAllGbk(kept, a->variable, own);
        loadAnimationPack(state, studio, own, a->call);
    }
    std::string rest;
    for (const std::string& line : base::splitText(kept, "\r\n")) {
        if (commandNameOfCall(line) != "置精灵动画") {
            rest += (rest.empty() ? "" : "\r\n") + line;
            continue;
        }
        // The frames start to step once the page has loaded.
        state.jsPageLoadedCode += "\r\n" + spriteAnimation(state, line);
    }
    return rest;
}

std::string translateModuleCallToJs(WebExportState& state, const project::StudioState& studio,
                                    std::string_view moduleText, std::string_view line) {
    const std::optional<Assignment> assignment = assignmentOf(line);
    if (!assignment)
        return std::string();
    const std::string& v = assignment->variable;
    const std::string& c = assignment->call;
    const std::vector<std::string> pieces = base::splitGbkText(moduleText, "[mk-125]");
    const std::string firstName = pieces.size() > 1 ? "“" + pieces[1] + "”" : std::string();
    const std::string code = prepareModuleAnimation(
        state, studio, moduleCodeFor(state, pieces, firstName, argumentOfCall(state, c, 1), c, v), v);
    std::string output;
    for (const std::string& l : base::splitText(code, "\r\n")) {
        const std::string cmd = commandNameOfCall(l);
        if (cmd == "创建精灵") {
            state.jsDeclarations += "\r\nvar " + v + "=new Image();";
            output += "\r\n" + v + ".src=" + argumentOfCall(state, l, 1);
            state.jsDeclarations += moduleSpriteDeclarations(state, v, l);
        }
        if (cmd == "返回")
            continue;
        const std::optional<JsCommandTemplate>& jsTemplate = jsCommandTemplateOf(state, cmd);
        if (!jsTemplate)
            continue;
        const std::string js = substituteObjectTemplate(state, *jsTemplate, l, v);
        if (contains(cmd, "创建"))
            state.jsRefreshCode += "\r\nif(" + v + ".src!=\"\"){\r\n" + js + "\r\n}";
        else
            output += "\r\n" + js;
    }
    return output;
}

ScriptTranslator scriptTranslatorFor(const project::StudioState& studio) {
    return [&studio](WebExportState& state, std::string_view script) {
        return translateScriptToJs(state, studio, translateSectionToJs(state, studio, script, ""));
    };
}

} // namespace publish
