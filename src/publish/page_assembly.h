// Page assembly of the web export: the window being edited becomes one HTML
// page whose script declares a variable per object, sets the objects up,
// draws them every 100 ms through the JavaScript command templates of
// "<run dir>/js" or the objects' modules, tests collisions and runs the
// window's three event scripts. Pages are GBK bytes, like every other text
// of the studio.
#pragma once

#include "publish/written_files.h"
#include "project/studio.h"

#include <cstdint>
#include <functional>
#include <future>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace publish {

// A text cut once at the names substituteNames would put values in place
// of, for a fixed list of names: its literal pieces and, between them, the
// place in the list of the name found there. Filling it gives what
// substituteNames gives for the same names and values, without searching
// the text again.
class NameSlots {
  public:
    NameSlots() = default;
    NameSlots(std::string_view text, const std::vector<std::string>& names);

    // Appends the text with values[i] in place of names[i]; a value left out
    // is empty.
    void fillInto(std::string& out, const std::vector<std::string_view>& values) const;
    std::string filled(const std::vector<std::string_view>& values) const;

  private:
    struct Slot {
        std::size_t literalEnd; // where the literal before it ends in literals_
        std::size_t name;
    };
    std::string literals_;
    std::vector<Slot> slots_;
};

// "<run dir>/js/<command>.youdad": the parameter names and the JavaScript,
// cut for each way a call fills it.
struct JsCommandTemplate {
    JsCommandTemplate(std::vector<std::string> names, std::string js);

    std::vector<std::string> parameterNames;
    std::string javaScript;
    // A designed object's: the parameter names after a first 物品, then 物品.
    NameSlots objectSlots;
    // A script's call: every parameter name, then 物品 when the call gives
    // its result to a variable.
    NameSlots scriptSlots;
    NameSlots scriptSlotsWithVariable;
};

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
    // Windows whose objects and scripts are on this page already, each with
    // the variable it was first loaded into: a window is expanded once per
    // page however often and from wherever it is loaded.
    std::vector<std::pair<std::string, std::string>> loadedWindows;
    // Modules being expanded right now; one that calls itself is not
    // expanded again.
    std::vector<std::string> modulesBeingExpanded;
    int moduleExpansions = 0;
    // The game data of every sub-window (engine line, declarations,
    // creation lines and routines), by its name, for 载入窗口 in the pages;
    // kept for the whole export.
    std::map<std::string, std::string, std::less<>> windowGameData;
    // What the page had to leave out, to tell the author.
    std::vector<std::string> notes;

    // Kept for the whole export, not reset per page: the files written so
    // far, and the command templates and modules as read once each.
    WrittenFiles written;
    struct KnownTemplate {
        bool exists = false;
        std::optional<JsCommandTemplate> jsTemplate;
    };
    std::map<std::string, KnownTemplate, std::less<>> jsTemplates;
    std::map<std::string, std::optional<std::string>, std::less<>> modules;
    // "<run dir>/js/函数.youmom" as read once, and its entries cut into
    // their "-" fields.
    std::optional<std::string> functionTable;
    std::vector<std::vector<std::string>> functionTableEntries;
    // What a designed sprite's picture gives beside the pages, by the
    // picture's path: the file, how it is made and from what. Looked at
    // afresh for every object when the export fills the library itself,
    // where what exists changes as the export goes.
    struct PagePicture {
        std::string target;
        std::string source;
        std::string from;
        bool copied = false;
    };
    std::unordered_map<std::string, PagePicture> pagePictures;
    // The string literals a designed picture's path gives on the page: its
    // PNG and its BMP name.
    struct PictureLiterals {
        std::string png;
        std::string bmp;
    };
    std::unordered_map<std::string, PictureLiterals> pictureLiterals;
    // The drawing code and the text of the page being built, kept from page
    // to page so that their room is found once.
    std::string drawingText;
    std::string pageText;
    // Room for the arguments and values of one template's filling.
    std::vector<std::string_view> argumentViews;
    std::vector<std::string_view> templateValues;
    // When the export folder is none of the folders the pages are built
    // from, each page file is written beside the building of the next one:
    // the page and its declarations as handed over, its path and the write.
    // Declared last, so that an unfinished write ends before the buffers go.
    bool pagesWrittenAside = false;
    std::string pageBeingWritten;
    std::string declarationsBeingWritten;
    std::string pathBeingWritten;
    std::future<bool> pageWrite;

    // Waits for the page write when it goes to `path` (any path when empty).
    void finishPageWrite(std::string_view path = {});

    // Empties what one page collects; the export folder stays.
    void resetPage();
};

// Writes a file into the export folder whole, under a temporary name and a
// rename, without waiting for the disk: the export makes its folder durable
// once at the end.
bool writeExportFile(WebExportState& state, const std::string& path, std::string_view bytes);
// The same for a file made of `pieces`, one after the other.
bool writeExportFile(WebExportState& state, const std::string& path,
                     std::span<const std::string_view> pieces);

// "#" and the upper-case hexadecimal digits of `value` without leading
// zeros ("#0" for 0, "#" alone for a negative value). Colours are blue in
// the high byte, so 255 (red) gives "#FF".
std::string numberToHexColour(std::int64_t value);

// `text` as a JavaScript string literal in double quotes that shows it as
// typed. Quotes, backslashes, line ends and the marks that the page's own
// text passes cut or rewrite at (",", "(", ")", "=", "-", "+", "<", ">", "&")
// are written as \xHH escapes, so no later pass splits the literal and
// "</script>" cannot end the page's script; Chinese characters stay as they
// are.
std::string jsStringLiteral(std::string_view text);

// `text` as HTML character data: "&", "<", ">" and "-" as character
// references ("-" so that no "---" marker can form in it).
std::string htmlText(std::string_view text);

// `name` without any of the characters # , _ + - = * % ^ $ @ !
std::string cleanImageName(std::string_view name);

// The text before the first "(", the whole line when it holds none.
std::string commandNameOfCall(std::string_view line);

// Argument `n` (from 1) of the call in `line`, exactly as written; commas
// inside parentheses stay inside one argument. Empty when the call has fewer.
std::string argumentOfCall(WebExportState& state, std::string_view line, int n);
// Every argument of the call in `line` at once, as argumentOfCall gives
// them one by one; none when the line holds no "(".
std::vector<std::string> argumentsOfCall(WebExportState& state, std::string_view line);
// The same as parts of `line`.
std::vector<std::string_view> argumentViewsOfCall(WebExportState& state, std::string_view line);
void argumentViewsOfCall(WebExportState& state, std::string_view line,
                         std::vector<std::string_view>& arguments);

// Adds the parentheses of `piece` to the running counts; true when the
// counts are then equal.
bool isArgumentClosed(WebExportState& state, std::string_view piece);

// The template file of `command`, or nothing when it is missing or is not
// a plain file name. `exists` is true for a file without "[s]" as well,
// which yields no template.
bool jsCommandTemplateExists(std::string_view command);
std::optional<JsCommandTemplate> readJsCommandTemplate(std::string_view command);
// The same, read at most once per export.
bool jsCommandTemplateExists(WebExportState& state, std::string_view command);
const std::optional<JsCommandTemplate>& jsCommandTemplateOf(WebExportState& state,
                                                            std::string_view command);

// The module file "<run dir>/模块/<command>" when it exists and `command` is
// a plain file name.
std::optional<std::string> moduleFileOf(std::string_view command);
// The same, read at most once per export.
const std::optional<std::string>& moduleFileOf(WebExportState& state, std::string_view command);

// The template's JavaScript with the arguments of `call` in place of the
// parameter names (a first name 物品 leaves argument 1 unused), then every
// "物品" replaced by `variable`.
std::string substituteObjectTemplate(WebExportState& state, const JsCommandTemplate& jsTemplate,
                                     std::string_view call, std::string_view variable);
// The same, appended to `out`.
void appendObjectTemplate(std::string& out, WebExportState& state,
                          const JsCommandTemplate& jsTemplate, std::string_view call,
                          std::string_view variable);

// `text` with every name of `values` replaced by its value in one pass from
// the left: at each character the first name of the list that starts there
// is replaced, and what was put in is not searched again, so an argument
// that holds a parameter name or 物品 arrives as it was written.
std::string substituteNames(std::string_view text,
                            const std::vector<std::pair<std::string, std::string>>& values);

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

// The file beside the page that shows a module's object at first: its
// picture in the library, or the preview frame of its animation pack.
std::string extensionPictureName(const project::SceneObject& object);

// The creation line of one object: "<name>＝<command>(<arguments>)".
std::string creationLineOf(const project::SceneObject& object);

// Translates one event script (part 2, 3 or 4 of the window file) into the
// statements of its page function, adding to the page state as it goes.
using ScriptTranslator = std::function<std::string(WebExportState& state, std::string_view script)>;

// The page of the window being edited. The caller resets the page state
// first. Without a translator the event scripts give no statements.
std::string buildHtmlPage(project::Studio& studio, WebExportState& state,
                          const ScriptTranslator& translate = {});
// `page` as the pieces of its file: every "---" of it, from the left,
// stands for `declarations`.
std::vector<std::string_view> pagePieces(std::string_view page, std::string_view declarations);

// The same page as the pieces its file is made of, one after the other.
// They point into the page state and hold until the next page is built.
std::vector<std::string_view> buildHtmlPagePieces(project::Studio& studio, WebExportState& state,
                                                  const ScriptTranslator& translate = {});

} // namespace publish
