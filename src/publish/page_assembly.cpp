/*
 * Builds the HTML page of a window as GBK text: fixed pieces of markup and script with generated
 * JavaScript between them. Each scene object yields variable declarations, start values, perhaps a
 * collision test, and a creation line. That line is split again into command and arguments and
 * turned into drawing code through a command template or a module file. WebExportState carries the
 * collected code, scratch buffers and file caches through these steps, so its per-page parts must
 * be reset before the next page. The finished text is cut at "---" markers, where declarations
 * gathered along the way are put in.
 */
#include "publish/page_assembly.h"

#include "base/files.h"
#include "base/text.h"
#include "publish/page_runtime.h"
#include "publish/script_translation.h"
#include "project/file_names.h"
#include "project/object_names.h"
#include "project/path_text.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace publish {

namespace {

// The fixed pieces of every page, between which the generated code goes.
// Pointer positions are taken relative to the canvas, where the objects'
// places are, not to the window, in which the canvas sits inside the body's
// margin.
// clang-format off
constexpr std::string_view pageHead = "<!DOCTYPE html> \r\n<html> \r\n<head> \r\n<canvas width = \"宽度\" height = \"高度\" id = \"tCanvas\" style = \"background:Black\"> \r\n<meta http-equiv=\"Content-type\" content=\"text/html; charset=GBK\"> \r\n<title>标题</title> \r\n<script type=\"text/javascript\" charset=\"GBK\"> \r\n\t\r\n\tvar canvas = document.getElementById('tCanvas'); \r\n\tvar context = canvas.getContext('2d');\r\n        var 鼠标x , 鼠标y;\r\n        var 精灵数=0;\r\n        var 时钟id=0;";
// The "---" is a marker, not script: pagePieces cuts the page there and puts the collected
// declarations in its place. They land before pageLoaded, outside any function, so they become
// globals that the later routines can use.
constexpr std::string_view pageLoadedOpening = "\r\n---\r\nfunction pageLoaded() \r\n{ \r\n";
// Each of these pieces closes the function the piece before it left open and opens the next. This
// one ends pageLoaded and starts 刷新, which blackens the canvas before the objects' drawing code
// runs, so nothing of the last frame stays visible.
constexpr std::string_view refreshOpening = "\r\n}\r\n function 刷新()\r\n {\r\n\t context.fillStyle = \"black\";  \r\n\t context.fillRect(0, 0,9999, 9999);  \r\n    \r\n\t  \r\n\t \r\n";
// Ends 刷新 and runs it every 100 milliseconds. Only mouse button 0 is passed on; key events pass
// the key code as x and 0 as y. The body of 处理事件 is left open for the event code, which may use
// its parameters 类型, x and y.
constexpr std::string_view eventPiece = "\r\n }\r\n setInterval(\"刷新()\",100)\r\nfunction whichButton(event)\r\n{\r\nvar btnNum = event.button;\r\nif(btnNum==0)\r\n{\r\n处理事件(\"按下精灵\",event.clientX-canvas.getBoundingClientRect().left,event.clientY-canvas.getBoundingClientRect().top)\r\n}\r\n}\r\nfunction whichup(event)\r\n{\r\nvar btnNum = event.button;\r\nif(btnNum==0)\r\n{\r\n处理事件(\"放开精灵\",event.clientX-canvas.getBoundingClientRect().left,event.clientY-canvas.getBoundingClientRect().top)\r\n}\r\n\r\n}\r\ndocument.onkeydown=function(event){\r\nvar e = event || window.event || arguments.callee.caller.arguments[0];\r\n处理事件(\"按下键代码\",e && e.keyCode,0)\r\n}\r\ndocument.onkeyup=function(event){\r\nvar e = event || window.event || arguments.callee.caller.arguments[0];\r\n处理事件(\"放开键代码\",e && e.keyCode,0)\r\n\r\n}\r\nfunction 处理事件(类型,x,y)\r\n {";
constexpr std::string_view timerOpening = "\r\n}\r\n function 时钟()\r\n {\r\n\r\n";
// The arithmetic functions convert with Number first, because "+" on a string would join: 加("2",3)
// gives 5, not "23". 取随机数(6) yields 1 to 6 and 取随机数(3,5) yields 3 to 5. The last function, 取碰撞,
// stays open for the collision tests.
constexpr std::string_view utilityPiece = "\r\n }\r\n 时钟id=setInterval(\"时钟()\",100)\r\nfunction 加(q,w){\r\n  return Number(q)+Number(w);\r\n}\r\nfunction 减(q,w){\r\n  return Number(q)-Number(w);\r\n}\r\nfunction 除(q,w){\r\n  return Number(q)/Number(w);\r\n}\r\nfunction 乘(q,w){\r\n  return Number(q)*Number(w);\r\n}\r\nfunction 取随机数(under, over){\r\nswitch(arguments.length){ \r\ncase 1: return parseInt(Math.random()*under+1); \r\ncase 2: return parseInt(Math.random()*(over-under+1) + under); \r\ndefault: return 0; \r\n} \r\n}\r\nfunction 取碰撞(碰撞x,碰撞y,碰撞w,碰撞s,精灵名){\r\n";
// Reached when none of the collision tests before it has returned, so 取碰撞 answers "" when nothing
// is hit.
constexpr std::string_view animationOpening = "\r\nreturn \"\";\r\n}\r\n function 动画()\r\n {\r\n";
// Ends 动画 but leaves the script element open, since the drawing functions still follow; pageEnd
// closes it.
constexpr std::string_view pageTail = "\r\n }\r\n setInterval(\"动画()\",100)\r\ndocument.addEventListener(\"mousemove\",function(e){\r\n          var myhint = document.getElementById(\"hint\");\r\n          鼠标x=e.clientX-canvas.getBoundingClientRect().left\r\n          鼠标y=e.clientY-canvas.getBoundingClientRect().top\r\n});\r\n";
// The drawing functions that the templates of the creation commands call
// go between the tail's script and its end.
constexpr std::string_view pageEnd = "</script> \r\n</head> \r\n<body onload=\"pageLoaded();\"> \r\n</canvas> \r\n<body onmousedown=\"whichButton(event)\" onmouseup=\"whichup(event)\">\r\n</body> \r\n</html> ";
// clang-format on

std::string decimal(std::int64_t value) {
    return base::formatDecimal(value);
}

// The page's drawing functions, shipped beside the command templates: the
// player's way of preparing and putting each object, in the page's script.
std::string drawingFunctions() {
    // A missing file and an empty one are treated alike: the page is then built without these
    // functions rather than the export stopping.
    const std::optional<std::string> text =
        base::readWholeFile(base::joinPath(base::joinPath(base::runDirectory(), "js"), "画面.js"));
    if (!text || text->empty())
        return {};
    return *text + "\r\n";
}

// Names of templates and modules come from window files and scripts; one
// that is not a plain file name names no file of those folders.
bool isPlainFileName(std::string_view name) { return project::isPlainFileName(name); }

// The command goes into the path as it is, so callers check it with isPlainFileName first;
// jsCommandTemplateExists and readJsCommandTemplate both do.
std::string jsTemplatePath(std::string_view command) {
    return base::joinPath(base::joinPath(base::runDirectory(), "js"),
                          std::string(command) + ".youdad");
}

// The text before and after the first "＝" of a creation line.
std::pair<std::string, std::string> cutAtEquals(std::string_view line) {
    // A line without "＝" comes back whole as the first part, with an empty second part. Only the
    // first sign counts, so a later one stays in the second part.
    const std::size_t at = base::findGbkText(line, "＝");
    if (at == std::string_view::npos)
        return {std::string(line), std::string()};
    return {std::string(line.substr(0, at)), std::string(line.substr(at + std::strlen("＝")))};
}

// Drawing code of an extension object through its module: the module's
// code with the object's name and geometry in place of the parameter names,
// each of its lines that has a template turned into that template's text.
std::string moduleDrawingCode(WebExportState& state, const project::StudioState& studio,
                              const std::string& moduleText, const std::string& variable,
                              std::string_view call) {
    // The module text is the code, then the parameter names, separated by "[mk-125]". Piece 0 is
    // therefore the code and piece 1 the first parameter's name.
    std::vector<std::string> pieces = base::splitGbkText(moduleText, "[mk-125]");
    const std::string firstName = pieces.size() > 1 ? pieces[1] : std::string();
    // Where the code quotes its first parameter it means the object's
    // resource (a picture, a pack), as it does in the game: that one gets
    // the object's parameter; the bare name stands for the object.
    if (!firstName.empty())
        pieces[0] = base::replaceAllGbk(pieces[0], "“" + firstName + "”", argumentOfCall(state, call, 1));
    // This must come after the quoted first name has been replaced above. moduleCodeFor puts the
    // variable wherever the bare name stands, also between quotes, and the resource argument would
    // then have no place left to go.
    const std::string code = prepareModuleAnimation(
        state, studio, moduleCodeFor(state, pieces, firstName, variable, call, variable), variable);
    std::string drawing;
    for (const std::string& line : base::splitText(code, "\r\n")) {
        const std::string command = commandNameOfCall(line);
        // A sprite made by the module needs its position and size as globals, so they go to
        // jsDeclarations, which is put in ahead of pageLoaded. The line still goes on to its
        // template below, which supplies the drawing.
        if (command == "创建精灵")
            state.jsDeclarations += moduleSpriteDeclarations(state, variable, line);
        if (command == "返回")
            continue;
        if (const std::optional<JsCommandTemplate>& jsTemplate = jsCommandTemplateOf(state, command))
            drawing += "\r\n" + substituteObjectTemplate(state, *jsTemplate, line, variable);
    }
    return drawing;
}

// The literals a designed picture gives its objects' lines: the PNG beside
// the page and the BMP of the creation call. Many objects share a picture.
const WebExportState::PictureLiterals& pictureLiterals(WebExportState& state,
                                                       const std::string& imagePath) {
    // The cache is keyed by the whole path. The two names differ: with a base name of a_1 the PNG
    // literal is "a1.png", because cleanImageName drops the mark, while the BMP literal stays
    // "a_1.bmp".
    auto found = state.pictureLiterals.find(imagePath);
    if (found == state.pictureLiterals.end()) {
        const std::string base = project::baseNameOfPath(imagePath);
        found = state.pictureLiterals
                    .emplace(imagePath,
                             WebExportState::PictureLiterals{
                                 jsStringLiteral(cleanImageName(base) + ".png"),
                                 jsStringLiteral(base + ".bmp")})
                    .first;
    }
    return found->second;
}

// The creation line with the BMP literal of its picture given, when known.
std::string creationLineWith(const project::SceneObject& o, std::string_view bmpLiteral);

// Appends "\r\nvar <name><suffix>=<value>;".
void declare(std::string& out, std::string_view name, std::string_view suffix,
             std::string_view value) {
    out.append("\r\nvar ").append(name).append(suffix).append("=").append(value).append(";");
}

void declareNumber(std::string& out, std::string_view name, std::string_view suffix,
                   std::int64_t value) {
    // The longest 64-bit value, with its sign, takes 20 characters, so 24 are enough. to_chars
    // writes no terminating zero, which is why the length is passed on explicitly.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    declare(out, name, suffix, std::string_view(digits, static_cast<std::size_t>(end - digits)));
}

// Every object gets globals named after it. A sprite 怪 at 10,20 that is 32 wide and 48 high yields
// 怪 as an Image, then 怪x=10, 怪y=20, 怪s=48 and 怪w=32; note that s is the height. An object with
// text holds a string instead and also gets 大小 and 颜色. One whose picture is "拓展" gets only the
// Image.
std::string objectDeclarations(const std::vector<const project::SceneObject*>& objects) {
    std::string declarations;
    for (const project::SceneObject* object : objects) {
        const project::SceneObject& o = *object;
        const std::string& n = o.name;
        if (o.imagePath == "拓展") {
            declare(declarations, n, "", "new Image()");
            continue;
        }
        const bool sprite = o.text.empty();
        if (sprite && declarations.empty())
            declarations.append("var ").append(n).append("=new Image();");
        else
            declare(declarations, n, "", sprite ? "new Image()" : "\"\"");
        declareNumber(declarations, n, "x", o.x);
        declareNumber(declarations, n, "y", o.y);
        declareNumber(declarations, n, "s", o.height);
        declareNumber(declarations, n, "w", o.width);
        if (!sprite) {
            declare(declarations, n, "大小", "\"" + decimal(o.fontSize) + "\"");
            declare(declarations, n, "颜色", "\"" + numberToHexColour(o.textColour) + "\"");
        }
    }
    return declarations;
}

// Gives the declared variables their content when the page has loaded: a picture source or the
// text. 精灵数 becomes the position, counted from 1, of the last object that has no module. Two plain
// objects followed by a module object give 2; with the module object in the middle the result is
// 3.
std::string objectInitialisations(WebExportState& state,
                                  const std::vector<const project::SceneObject*>& objects) {
    std::string initialisations;
    std::size_t lastDrawnByPage = 0;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const project::SceneObject& o = *objects[i];
        if (i != 0)
            initialisations += "\r\n";
        if (moduleFileOf(state, o.fontOrCommand)) {
            // The export writes the object's picture beside the page under
            // this name (extensionPictureName).
            initialisations.append(o.name).append(".src=").append(
                jsStringLiteral(extensionPictureName(o)));
        } else {
            lastDrawnByPage = i + 1;
            if (!o.text.empty())
                initialisations.append(o.name).append("=").append(jsStringLiteral(o.text));
            else
                initialisations.append(o.name).append(".src=").append(
                    pictureLiterals(state, o.imagePath).png);
        }
    }
    return initialisations + "\r\n精灵数=" + decimal(static_cast<std::int64_t>(lastDrawnByPage)) +
           ";";
}

// Writes one test for the body of 取碰撞: two upright rectangles meet when they overlap on both axes,
// and touching edges count. An object at x 10 with width 32 still meets one that starts at x 42.
// The name check keeps an object from hitting itself. As each test returns at once, the earliest
// object in scene order wins.
void appendCollisionTest(std::string& out, const std::string& n) {
    out.append("if(").append(n).append("x+").append(n).append("w>=碰撞x && ").append(n);
    out.append("x<=碰撞x+碰撞w && ").append(n).append("y+").append(n).append("s>=碰撞y && ");
    out.append(n).append("y<=碰撞y+碰撞s && 精灵名!=\"").append(n).append("\"){\r\nreturn \"");
    out.append(n).append("\";\r\n}\r\n");
}

// Appends the drawing code of one designed object to `drawing`.
void appendDrawingCode(std::string& drawing, WebExportState& state,
                       const project::StudioState& studio, const std::string& creationLine) {
    const auto [variable, call] = cutAtEquals(creationLine);
    const std::string command = commandNameOfCall(call);
    // A template takes precedence over a module of the same name. If the template file exists but
    // holds no JavaScript, the object draws nothing and the module is not tried, which is why
    // existence is asked separately from content.
    if (jsCommandTemplateExists(state, command)) {
        if (const std::optional<JsCommandTemplate>& jsTemplate =
                jsCommandTemplateOf(state, command)) {
            drawing += "\r\n";
            appendObjectTemplate(drawing, state, *jsTemplate, call, variable);
        }
        return;
    }
    if (const std::optional<std::string>& module = moduleFileOf(state, command))
        drawing.append("\r\n").append(moduleDrawingCode(state, studio, *module, variable, call));
}

} // namespace

// Besides making a valid JavaScript string, the escapes keep the text from upsetting later steps.
// Commas and parentheses would break the splitting in argumentViewsOfCall, "---" would be taken
// for the marker of pagePieces, and "</script>" would end the script element. "a,b" becomes
// "a\x2Cb", which the browser reads as the same text.
std::string jsStringLiteral(std::string_view text) {
    static constexpr std::string_view escaped = "\"\\,()=-+<>&";
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string literal = "\"";
    for (std::size_t i = 0; i < text.size();) {
        // Only single-byte characters are tested. The second byte of a GBK character can equal a
        // backslash, and escaping it alone would destroy the character.
        const std::size_t length = base::gbkCharLength(text, i);
        const auto byte = static_cast<unsigned char>(text[i]);
        if (length == 1 && (byte < 0x20 || byte == 0x7F || escaped.find(text[i]) != escaped.npos)) {
            literal += "\\x";
            literal += hex[byte >> 4];
            literal += hex[byte & 15];
        } else {
            literal.append(text.substr(i, length));
        }
        i += length;
    }
    return literal + "\"";
}

// Makes text fit for the markup. The hyphen is written as an entity because a title containing
// "---" would otherwise be cut by pagePieces and have the declarations put into it.
std::string htmlText(std::string_view text) {
    std::string html;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = base::gbkCharLength(text, i);
        const std::string_view character = text.substr(i, length);
        if (character == "&")
            html += "&amp;";
        else if (character == "<")
            html += "&lt;";
        else if (character == ">")
            html += "&gt;";
        else if (character == "-")
            html += "&#45;";
        else
            html.append(character);
        i += length;
    }
    return html;
}

// Call this before each page: buildHtmlPagePieces appends to the collision tests, so a second
// build without it would hold every test twice. The caches of templates, modules and picture
// literals are left alone, since they do not depend on the page.
void WebExportState::resetPage() {
    jsDeclarations.clear();
    jsCollisionTests.clear();
    jsRefreshCode.clear();
    jsPageLoadedCode.clear();
    jsEventCode.clear();
    jsTimerCode.clear();
    jsAnimationCode.clear();
    packFrameCounts.clear();
    packVariableNames.clear();
    loadedWindows.clear();
    modulesBeingExpanded.clear();
    moduleExpansions = 0;
}

// Waits for a page write still under way. An empty path waits for whichever write is pending; any
// other path waits only if that very file is being written.
void WebExportState::finishPageWrite(std::string_view path) {
    if (pageWrite.valid() && (path.empty() || path == pathBeingWritten))
        pageWrite.get();
}

// The order matters. A pending write to the same path must end first, or two writes could overlap.
// The record of the path is dropped before writing, so it is gone even if the write then fails.
bool writeExportFile(WebExportState& state, const std::string& path, std::string_view bytes) {
    state.finishPageWrite(path);
    state.written.forget(path);
    return base::writeScratchFile(path, bytes);
}

// Same steps for text in several pieces, so the views from buildHtmlPagePieces can be written
// without first being joined into one string.
bool writeExportFile(WebExportState& state, const std::string& path,
                     std::span<const std::string_view> pieces) {
    state.finishPageWrite(path);
    state.written.forget(path);
    return base::writeScratchFile(path, pieces);
}

// For an extension object the picture's path is in the text field; imagePath holds only the word
// "拓展".
std::string extensionPictureName(const project::SceneObject& object) {
    return cleanImageName(project::baseNameOfPath(object.text)) + ".png";
}

// The digits come lowest first, so each is put in front of those before it: 255 gives F and F,
// "#FF", and 4096 gives "#1000". No leading zeros are added. Zero is handled apart because the
// loop would produce no digit for it.
std::string numberToHexColour(std::int64_t value) {
    if (value < 0)
        return "#";
    if (value == 0)
        return "#0";
    std::string digits;
    for (; value > 0; value /= 16)
        digits.insert(digits.begin(), "0123456789ABCDEF"[value % 16]);
    return "#" + digits;
}

std::string cleanImageName(std::string_view name) {
    // Byte-wise would also delete GBK trail bytes that happen to equal one
    // of the marks (such as "@" or "^"), so whole characters are stepped.
    std::string clean;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const unsigned char byte = static_cast<unsigned char>(name[i]);
        // A lead byte at the very end has no second byte to take along. It falls through to the
        // test below and is kept, as the marks are all ASCII.
        if (base::isGbkLeadByte(byte) && i + 1 < name.size()) {
            clean.append(name.substr(i, 2));
            ++i;
            continue;
        }
        if (std::string_view("#,_+-=*%^$@!").find(name[i]) == std::string_view::npos)
            clean += name[i];
    }
    return clean;
}

// A line without a parenthesis is returned whole, so a bare command such as 返回 is still
// recognised.
std::string commandNameOfCall(std::string_view line) {
    const std::size_t at = base::findText(line, "(");
    return std::string(at == std::string_view::npos ? line : line.substr(0, at));
}

// The counts add up over successive pieces of one call and are reset by argumentViewsOfCall, so
// the answer depends on the pieces seen before. Parentheses inside quoted text count as well;
// jsStringLiteral writes them as escapes for that reason.
bool isArgumentClosed(WebExportState& state, std::string_view piece) {
    state.openParenCount += static_cast<int>(std::count(piece.begin(), piece.end(), '('));
    state.closeParenCount += static_cast<int>(std::count(piece.begin(), piece.end(), ')'));
    return state.openParenCount == state.closeParenCount;
}

// The views point into the line, which must outlive them. argumentsOfCall is the form that copies.
std::vector<std::string_view> argumentViewsOfCall(WebExportState& state, std::string_view line) {
    std::vector<std::string_view> arguments;
    argumentViewsOfCall(state, line, arguments);
    return arguments;
}

// For "f(a,(b,c))" the pieces are "a", "(b" and "c)". The first is closed at once; the second
// leaves a parenthesis open, so it is joined with the third, giving the arguments "a" and "(b,c)".
// The line's last character is taken to be the closing parenthesis and dropped unread. "f()"
// yields one empty argument, a line without "(" yields none.
void argumentViewsOfCall(WebExportState& state, std::string_view line,
                         std::vector<std::string_view>& arguments) {
    arguments.clear();
    state.openParenCount = 0;
    state.closeParenCount = 0;
    const std::size_t open = base::findText(line, "(");
    if (open == std::string_view::npos)
        return;
    std::string_view inner = line.substr(open + 1);
    if (!inner.empty())
        inner.remove_suffix(1);
    // The text is cut at every comma, and the pieces are joined again while
    // an argument's parentheses are still open: an argument is the text from
    // its first piece to its last.
    std::size_t argumentStart = 0;
    for (std::size_t start = 0;;) {
        const std::size_t comma = inner.find(',', start);
        const bool more = comma != std::string_view::npos;
        const std::size_t end = more ? comma : inner.size();
        // The last piece is taken even if a parenthesis is still open, so the end of an unbalanced
        // call is not lost.
        if (isArgumentClosed(state, inner.substr(start, end - start)) || !more) {
            arguments.push_back(inner.substr(argumentStart, end - argumentStart));
            argumentStart = end + 1;
        }
        if (!more)
            break;
        start = comma + 1;
    }
}

std::vector<std::string> argumentsOfCall(WebExportState& state, std::string_view line) {
    const std::vector<std::string_view> views = argumentViewsOfCall(state, line);
    return std::vector<std::string>(views.begin(), views.end());
}

// Arguments are counted from 1. A number below 1 or past the last argument gives an empty string,
// so a caller cannot tell a missing argument from an empty one.
std::string argumentOfCall(WebExportState& state, std::string_view line, int n) {
    if (n < 1) {
        state.openParenCount = 0;
        state.closeParenCount = 0;
        return std::string();
    }
    std::vector<std::string> arguments = argumentsOfCall(state, line);
    return static_cast<std::size_t>(n) <= arguments.size() ? std::move(arguments[n - 1])
                                                           : std::string();
}

bool jsCommandTemplateExists(std::string_view command) {
    return isPlainFileName(command) && base::fileExists(jsTemplatePath(command));
}

// The file holds the parameter names, separated by "|", then "[s]", then the JavaScript. Text
// after a second "[s]" is not used.
std::optional<JsCommandTemplate> readJsCommandTemplate(std::string_view command) {
    if (!isPlainFileName(command))
        return std::nullopt;
    const std::optional<std::string> text = base::readWholeFile(jsTemplatePath(command));
    if (!text)
        return std::nullopt;
    const std::vector<std::string> pieces = base::splitGbkText(*text, "[s]");
    // Without "[s]" there is no JavaScript to put in: the command is known
    // but yields nothing.
    if (pieces.size() < 2)
        return std::nullopt;
    return JsCommandTemplate(base::splitGbkText(pieces[0], "|"), pieces[1]);
}

std::optional<std::string> moduleFileOf(std::string_view command) {
    if (!isPlainFileName(command))
        return std::nullopt;
    const std::string path = base::joinPath(base::joinPath(base::runDirectory(), "模块"), command);
    if (!base::fileExists(path))
        return std::nullopt;
    return base::readWholeFile(path);
}

namespace {

// Looks on disk once per command and remembers the answer, also when there is no such file,
// because the same commands recur for many objects. A command can be known to exist and still have
// no template, when its file has no "[s]".
const WebExportState::KnownTemplate& knownTemplate(WebExportState& state,
                                                   std::string_view command) {
    auto found = state.jsTemplates.find(command);
    if (found == state.jsTemplates.end()) {
        WebExportState::KnownTemplate known;
        known.exists = jsCommandTemplateExists(command);
        if (known.exists)
            known.jsTemplate = readJsCommandTemplate(command);
        found = state.jsTemplates.emplace(std::string(command), std::move(known)).first;
    }
    return found->second;
}

} // namespace

bool jsCommandTemplateExists(WebExportState& state, std::string_view command) {
    return knownTemplate(state, command).exists;
}

const std::optional<JsCommandTemplate>& jsCommandTemplateOf(WebExportState& state,
                                                            std::string_view command) {
    return knownTemplate(state, command).jsTemplate;
}

// Absence is remembered too, so a module file added later is not noticed as long as this state
// keeps its cache.
const std::optional<std::string>& moduleFileOf(WebExportState& state, std::string_view command) {
    auto found = state.modules.find(command);
    if (found == state.modules.end())
        found = state.modules.emplace(std::string(command), moduleFileOf(command)).first;
    return found->second;
}

// Splits the text once into literal parts and slots, so that filling needs no searching. For "a图b"
// with the name 图, literals_ becomes "ab" and the slot records literal end 1 and name 0. Where
// several names match, the first in the list wins, not the longest: with x before x1, the text
// "x1" becomes slot x followed by "1". Stepping by whole GBK characters keeps a name from matching
// in the middle of one.
NameSlots::NameSlots(std::string_view text, const std::vector<std::string>& names) {
    literals_.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::string_view rest = text.substr(i);
        const auto match = std::find_if(names.begin(), names.end(), [&](const std::string& name) {
            return !name.empty() && rest.starts_with(name);
        });
        if (match != names.end()) {
            slots_.push_back({literals_.size(), static_cast<std::size_t>(match - names.begin())});
            i += match->size();
            continue;
        }
        const std::size_t length = base::gbkCharLength(text, i);
        literals_.append(rest.substr(0, length));
        i += length;
    }
}

// Appends to out. A slot whose name has no value is left empty. The measuring loop and the copying
// loop must skip exactly the same slots, as the copies go straight into memory sized by the first.
// The values must not point into out, whose text may move when it grows.
void NameSlots::fillInto(std::string& out, const std::vector<std::string_view>& values) const {
    std::size_t size = literals_.size();
    for (const Slot& slot : slots_)
        if (slot.name < values.size())
            size += values[slot.name].size();
    // The room is made at once and the pieces copied into it: a template
    // has many short pieces, each of which would otherwise be an append.
    const std::size_t at = out.size();
    // Reserving at least double keeps growth rare. With the exact size, each further object
    // appended to the same drawing text could force another full copy.
    if (out.capacity() < at + size)
        out.reserve(std::max(at + size, 2 * out.capacity()));
    out.resize(at + size);
    char* to = out.data() + at;
    const char* literals = literals_.data();
    std::size_t from = 0;
    for (const Slot& slot : slots_) {
        std::memcpy(to, literals + from, slot.literalEnd - from);
        to += slot.literalEnd - from;
        from = slot.literalEnd;
        if (slot.name < values.size()) {
            const std::string_view value = values[slot.name];
            std::memcpy(to, value.data(), value.size());
            to += value.size();
        }
    }
    std::memcpy(to, literals + from, literals_.size() - from);
}

std::string NameSlots::filled(const std::vector<std::string_view>& values) const {
    std::string out;
    fillInto(out, values);
    return out;
}

namespace {

// The names in order, as the template's call kinds fill them.
std::vector<std::string> objectNames(const std::vector<std::string>& names) {
    // 物品 stands for the object itself, not for an argument. It is moved from the front to the end,
    // where appendObjectTemplate puts the variable; both must use the same rule for the first
    // name, or every value would fall into the wrong slot.
    const std::size_t first = !names.empty() && names[0] == "物品" ? 1 : 0;
    std::vector<std::string> list(names.begin() + static_cast<std::ptrdiff_t>(first), names.end());
    list.emplace_back("物品");
    return list;
}

std::vector<std::string> withItem(std::vector<std::string> names) {
    names.emplace_back("物品");
    return names;
}

} // namespace

// The slots are built from the members, not from the moved-from parameters. Members are
// initialised in the order the class declares them, so parameterNames and javaScript must be
// declared before the slots.
JsCommandTemplate::JsCommandTemplate(std::vector<std::string> names, std::string js)
    : parameterNames(std::move(names)), javaScript(std::move(js)),
      objectSlots(javaScript, objectNames(parameterNames)), scriptSlots(javaScript, parameterNames),
      scriptSlotsWithVariable(javaScript, withItem(parameterNames)) {}

// With the names 物品, 图片 and x, and a call with the arguments a, b and c, the values are b, c and
// then the variable: the argument in the place of 物品 is skipped. Missing arguments become empty.
// The lists in the state hold views into call and variable, so their contents are valid only while
// those live and until the next call.
void appendObjectTemplate(std::string& out, WebExportState& state,
                          const JsCommandTemplate& jsTemplate, std::string_view call,
                          std::string_view variable) {
    const std::vector<std::string>& names = jsTemplate.parameterNames;
    const std::size_t first = !names.empty() && names[0] == "物品" ? 1 : 0;
    // The lists keep their room from object to object.
    std::vector<std::string_view>& arguments = state.argumentViews;
    argumentViewsOfCall(state, call, arguments);
    std::vector<std::string_view>& values = state.templateValues;
    values.clear();
    for (std::size_t j = first; j < names.size(); ++j)
        values.emplace_back(j < arguments.size() ? arguments[j] : std::string_view());
    values.push_back(variable);
    jsTemplate.objectSlots.fillInto(out, values);
}

std::string substituteObjectTemplate(WebExportState& state, const JsCommandTemplate& jsTemplate,
                                     std::string_view call, std::string_view variable) {
    std::string out;
    appendObjectTemplate(out, state, jsTemplate, call, variable);
    return out;
}

// All names are replaced in one pass, and inserted values are not searched again. With a to b and
// b to c, "ab" becomes "bc"; replacing one after the other would give "cc".
std::string substituteNames(std::string_view text,
                            const std::vector<std::pair<std::string, std::string>>& values) {
    std::vector<std::string> names;
    std::vector<std::string_view> filling;
    for (const auto& [name, value] : values) {
        names.push_back(name);
        filling.push_back(value);
    }
    return NameSlots(text, names).filled(filling);
}

// Piece 0 is the code, so the index of each further piece equals the number of its argument.
// Unlike substituteNames, this replaces one name after the other, so a later step also sees text
// put in by an earlier one. The sixth parameter is replaced only when the module text has exactly
// seven pieces.
std::string moduleCodeFor(WebExportState& state, const std::vector<std::string>& pieces,
                          std::string_view firstName, std::string_view first, std::string_view call,
                          std::string_view variable) {
    const auto piece = [&](std::size_t i) { return i < pieces.size() ? pieces[i] : std::string(); };
    std::string code = base::replaceAllGbk(piece(0), firstName, first);
    for (std::size_t i = 2; i <= 5; ++i)
        code = base::replaceAllGbk(code, piece(i), argumentOfCall(state, call, static_cast<int>(i)));
    code = base::replaceAllGbk(code, "取精灵数()", variable);
    if (pieces.size() == 7)
        code = base::replaceAllGbk(code, pieces[6], argumentOfCall(state, call, 6));
    return code;
}

// The argument numbers follow the order creationLineWith writes for 创建精灵: picture, x, y, collision
// choice, key colour, width, height. Hence 2 and 3 are the place, 6 and 7 the size. A change to
// one order needs the other changed too.
std::string moduleSpriteDeclarations(WebExportState& state, std::string_view variable,
                                     std::string_view spriteLine) {
    const std::string v(variable);
    const auto arg = [&](int n) { return argumentOfCall(state, spriteLine, n); };
    return "\r\nvar " + v + "x=" + arg(2) + ";" + "\r\nvar " + v + "y=" + arg(3) + ";" +
           "\r\nvar " + v + "w=" + arg(6) + ";" + "\r\nvar " + v + "s=" + arg(7) + ";" +
           "\r\nvar " + v + "大小=\"\";" + "\r\nvar " + v + "颜色=\"\";";
}

namespace {

// Writes the object as a script line, in one of five forms. Without a picture it is an edit box or
// a text; with "拓展" it is an edit box or the object's own command; with a picture it is a sprite,
// or a button if it has text. The argument order is what the templates and modules read by
// position.
std::string creationLineWith(const project::SceneObject& o, std::string_view bmpLiteral) {
    std::string line;
    line.reserve(96);
    line.append(o.name).append("＝");
    const auto number = [&line](std::int64_t value) {
        char digits[24];
        line.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
    };
    const auto comma = [&line] { line += ','; };
    const auto place = [&] {
        number(o.x);
        comma();
        number(o.y);
    };
    const auto size = [&] {
        number(o.width);
        comma();
        number(o.height);
    };
    const auto collisionKeyAndSize = [&] {
        number(o.collisionChoice);
        comma();
        number(o.keyColour);
        comma();
        size();
    };
    const bool noImage = o.imagePath.empty();
    if (noImage || o.imagePath == "拓展") {
        if (o.isEditBox == 1 || noImage) {
            line.append(o.isEditBox == 1 ? "创建编辑框(" : "创建文字(")
                .append(jsStringLiteral(o.text));
            comma();
            if (o.isEditBox == 1)
                number(o.textColour);
            else
                line.append(numberToHexColour(o.textColour));
            comma();
            line.append(jsStringLiteral(o.fontOrCommand));
            comma();
            number(o.fontSize);
            comma();
            place();
            comma();
            collisionKeyAndSize();
            return line + ")";
        }
        // extraParam goes in unescaped and unquoted, so commas in it separate further arguments.
        line.append(o.fontOrCommand)
            .append("(")
            .append(jsStringLiteral(project::baseNameOfPath(o.text)));
        comma();
        place();
        comma();
        size();
        comma();
        return line.append(o.extraParam).append(")");
    }
    line.append(o.text.empty() ? "创建精灵(" : "创建按钮(");
    if (bmpLiteral.empty())
        line.append(jsStringLiteral(project::baseNameOfPath(o.imagePath) + ".bmp"));
    else
        line.append(bmpLiteral);
    comma();
    place();
    comma();
    if (!o.text.empty()) {
        line.append(jsStringLiteral(o.text));
        comma();
        number(o.textColour);
        comma();
        line.append(jsStringLiteral(o.fontOrCommand));
        comma();
        number(o.fontSize);
        comma();
    }
    collisionKeyAndSize();
    return line + ")";
}

} // namespace

// With no literal given, the BMP name is worked out from the picture's path, with the same result
// as the cached one.
std::string creationLineOf(const project::SceneObject& o) {
    return creationLineWith(o, {});
}

// The returned views point into state.pageText and state.jsDeclarations. They must be used before
// either is changed, so before the next page is built or the state reset.
std::vector<std::string_view> buildHtmlPagePieces(project::Studio& studio, WebExportState& state,
                                                  const ScriptTranslator& translate) {
    const project::StudioState& s = studio.state;
    const platform::ui::PictureBox& viewport = studio.window.图片框14;
    // The size first: a title may hold the words of the other placeholders.
    std::string head = base::replaceAll(pageHead, "宽度", decimal(viewport.width()));
    head = base::replaceAll(head, "高度", decimal(viewport.height()));
    head = base::replaceAll(head, "标题", htmlText(s.windowSettings.title));

    // An object whose name cannot be a variable would stop the whole
    // page's script; the page goes without it and the author is told.
    std::vector<const project::SceneObject*> objects;
    // The list holds pointers into sceneObjects, which must therefore not grow or shrink while the
    // page is being built.
    objects.reserve(s.sceneObjects.size());
    for (const project::SceneObject& object : s.sceneObjects) {
        const std::string problem = project::objectNameProblem(object.name);
        if (problem.empty())
            objects.push_back(&object);
        else
            state.notes.push_back("跳过对象“" + object.name + "”：" + problem);
    }
    state.jsObjectDeclarations = objectDeclarations(objects);
    const std::string initialisations = objectInitialisations(state, objects);

    // The buffers keep their room from page to page.
    std::string& drawing = state.drawingText;
    drawing.clear();
    for (const project::SceneObject* object : objects) {
        const bool pictured = !object->imagePath.empty() && object->imagePath != "拓展";
        const std::string line = creationLineWith(
            *object, pictured ? std::string_view(pictureLiterals(state, object->imagePath).bmp)
                              : std::string_view());
        // Only a pictured object without text, with collision choice 0, can be found by 取碰撞;
        // buttons, texts and extension objects get no test.
        const bool sprite = pictured && object->text.empty();
        if (sprite && object->collisionChoice == 0)
            appendCollisionTest(state.jsCollisionTests, object->name);
        appendDrawingCode(drawing, state, s, line);
    }

    // The game runtime beside the page runs the three routines as the player
    // runs them; the page declares and draws the objects they make.
    (void)translate;
    declareScriptObjects(state, s);
    for (std::string& note : pageOnlyLimits(s))
        state.notes.push_back(std::move(note));
    const std::string start = pageRuntimeStart(state, s);
    // The runtime element goes ahead of the page's own script, so the browser meets it first. The
    // title cannot be mistaken for that script, because htmlText has already turned its "<" into
    // an entity.
    const std::size_t scriptAt = head.find("<script");
    if (scriptAt != std::string::npos)
        head.insert(scriptAt, pageRuntimeElement());

    // The order below is fixed by the constant pieces: generated code must stand right after the
    // piece that opens its function, since the next piece closes it.
    std::string& page = state.pageText;
    page.clear();
    page.append(head).append(state.jsObjectDeclarations).append(pageLoadedOpening);
    page.append("\r\n").append(initialisations).append(start);
    page.append("\r\n").append(state.jsPageLoadedCode).append(refreshOpening);
    page.append(drawing).append("\r\n").append(state.jsRefreshCode).append(eventPiece);
    page.append("\r\n游戏.事件(类型,x,y);\r\n").append(state.jsEventCode).append(timerOpening);
    page.append("\r\n游戏.时钟();\r\n").append(state.jsTimerCode).append(utilityPiece);
    page.append(state.jsCollisionTests).append(animationOpening);
    page.append(state.jsAnimationCode).append(pageTail);
    page.append(drawingFunctions()).append(pageEnd);
    // Cut only now, when the text no longer grows: a further append could move the buffer and
    // leave the views dangling. By this time jsDeclarations also holds what the drawing code added
    // to it.
    return pagePieces(page, state.jsDeclarations);
}

// "a---b" with the declarations D gives "a", D, "b"; text without a marker comes back as one
// piece. Every "---" in the page counts, so text that must keep its hyphens has to be escaped
// beforehand. The declarations themselves are not searched.
std::vector<std::string_view> pagePieces(std::string_view page, std::string_view declarations) {
    constexpr std::string_view marker = "---";
    std::vector<std::string_view> pieces;
    std::size_t from = 0;
    for (std::size_t at = page.find(marker); at != page.npos; at = page.find(marker, from)) {
        pieces.push_back(page.substr(from, at - from));
        pieces.push_back(declarations);
        from = at + marker.size();
    }
    pieces.push_back(page.substr(from));
    return pieces;
}

// Joins the pieces into a string of its own, which stays valid when the state is used for another
// page.
std::string buildHtmlPage(project::Studio& studio, WebExportState& state,
                          const ScriptTranslator& translate) {
    std::string page;
    for (const std::string_view piece : buildHtmlPagePieces(studio, state, translate))
        page.append(piece);
    return page;
}

} // namespace publish
