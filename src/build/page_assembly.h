// Page assembly of the web export: the window being edited becomes one HTML
// page whose script declares a variable per object, sets the objects up,
// draws them every 100 ms through the JavaScript command templates of
// "<run dir>/js" or the objects' modules, tests collisions and runs the
// window's three event scripts. Pages are GBK bytes, like every other text
// of the studio.
#pragma once

#include "project/studio.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace build {

// What the page builder and the script translation collect for the page
// being built. It serves one page at a time.
struct WebExportState {
    // Replaces every "---" of the finished page.
    std::string jsDeclarations;
    // Body of the page function 取碰撞.
    std::string jsCollisionTests;
    // Appended to 刷新, pageLoaded, 处理事件 and 时钟.
    std::string jsRefreshCode;
    std::string jsPageLoadedCode;
    std::string jsEventCode;
    std::string jsTimerCode;
    // Body of the page function 动画.
    std::string jsAnimationCode;
    // Every animation pack the page loads: its frame count and its variable.
    std::vector<int> packFrameCounts;
    std::vector<std::string> packVariableNames;
    // The folder being filled; animation frames are written into it.
    std::string exportFolder;
    // The object declarations of the page being built.
    std::string jsObjectDeclarations;
    // Running parenthesis counts of argumentOfCall.
    int openParenCount = 0;
    int closeParenCount = 0;

    // Empties what one page collects; the export folder stays.
    void resetPage();
};

// "#" and the upper-case hexadecimal digits of `value` without leading
// zeros ("#0" for 0, "#" alone for a negative value). Colours are blue in
// the high byte, so 255 (red) gives "#FF".
std::string numberToHexColour(std::int64_t value);

// `name` without any of the characters # , _ + - = * % ^ $ @ !
std::string cleanImageName(std::string_view name);

// The text before the first "(", the whole line when it holds none.
std::string commandNameOfCall(std::string_view line);

// Argument `n` (from 1) of the call in `line`, exactly as written; commas
// inside parentheses stay inside one argument. Empty when the call has fewer.
std::string argumentOfCall(WebExportState& state, std::string_view line, int n);

// Adds the parentheses of `piece` to the running counts; true when the
// counts are then equal.
bool isArgumentClosed(WebExportState& state, std::string_view piece);

// "<run dir>/js/<command>.youdad": the parameter names and the JavaScript.
struct JsCommandTemplate {
    std::vector<std::string> parameterNames;
    std::string javaScript;
};
// The template file of `command`, or nothing when it is missing or is not
// a plain file name. `exists` is true for a file without "[s]" as well,
// which yields no template.
bool jsCommandTemplateExists(std::string_view command);
std::optional<JsCommandTemplate> readJsCommandTemplate(std::string_view command);

// The module file "<run dir>/模块/<command>" when it exists and `command` is
// a plain file name.
std::optional<std::string> moduleFileOf(std::string_view command);

// The template's JavaScript with the arguments of `call` in place of the
// parameter names (a first name 物品 leaves argument 1 unused), then every
// "物品" replaced by `variable`.
std::string substituteObjectTemplate(WebExportState& state, const JsCommandTemplate& jsTemplate,
                                     std::string_view call, std::string_view variable);

// The code of a module (its file cut at "[mk-125]") for one object: every
// `firstName` replaced by `first`, the next four parameter names by
// arguments 2 to 5 of `call`, "取精灵数()" by `variable`, and a sixth name,
// when the file has exactly that many, by argument 6.
std::string moduleCodeFor(WebExportState& state, const std::vector<std::string>& pieces,
                          std::string_view firstName, std::string_view first, std::string_view call,
                          std::string_view variable);

// The page variables that a module's 创建精灵 line gives its object: place
// and size from the line, an empty size and colour.
std::string moduleSpriteDeclarations(WebExportState& state, std::string_view variable,
                                     std::string_view spriteLine);

// The creation line of one object: "<name>＝<command>(<arguments>)".
std::string creationLineOf(const project::SceneObject& object);

// Translates one event script (part 2, 3 or 4 of the window file) into the
// statements of its page function, adding to the page state as it goes.
using ScriptTranslator = std::function<std::string(WebExportState& state, std::string_view script)>;

// The page of the window being edited. The caller resets the page state
// first. Without a translator the event scripts give no statements.
std::string buildHtmlPage(project::Studio& studio, WebExportState& state,
                          const ScriptTranslator& translate = {});

} // namespace build
