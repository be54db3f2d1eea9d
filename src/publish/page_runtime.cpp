#include "publish/page_runtime.h"

#include "base/files.h"
#include "base/text.h"
#include "base/animation_pack.h"
#include "publish/window_script.h"
#include "publish/window_walk.h"
#include "project/path_text.h"
#include "project/scene_objects.h"
#include "project/object_names.h"

#include <algorithm>
#include <array>
#include <set>

namespace publish {

namespace {

constexpr std::array<std::string_view, 13> commandsAPageCannotRun{
    "写到文件", "读入文本", "读入文件", "文件是否存在", "运行",   "连接服务器", "发送数据",
    "取回数据", "截图",     "快照",     "取图片宽",     "取图片高", "打开文件对话框"};

// Whether `line` calls `name` outside its texts: the name followed by "("
// and not the end of a longer name.
bool callsOutsideTexts(std::string_view line, std::string_view name) {
    bool quoted = false;
    for (std::size_t i = 0; i < line.size();) {
        const std::string_view rest = line.substr(i);
        if (rest.starts_with("“")) {
            quoted = true;
        } else if (rest.starts_with("”")) {
            quoted = false;
        } else if (!quoted && rest.starts_with(name) && rest.substr(name.size()).starts_with("(")) {
            // 取运行目录 is not 运行, nor 取图片宽度 取图片宽.
            const std::string_view before = line.substr(0, i);
            const bool partOfName = !before.empty() && before.back() != '(' &&
                                    before.back() != ',' && before.back() != ' ' &&
                                    !before.ends_with("＋") && !before.ends_with("＝") &&
                                    !before.ends_with("+") && !before.ends_with("”");
            if (!partOfName)
                return true;
        }
        i += base::gbkCharLength(line, i);
    }
    return false;
}

std::string moduleFolder() {
    return base::joinPath(base::runDirectory(), "模块");
}

// The kinds of object a script makes that the page draws.
constexpr std::array<std::string_view, 4> creationCommands{"创建精灵", "创建按钮", "创建文字",
                                                          "创建编辑框"};

} // namespace

namespace {

// The windows a page can load: those the texts name in a 载入窗口 call,
// and those the loaded ones name in turn.
std::vector<std::string> loadableWindows(const WebExportState& state, std::vector<std::string> texts) {
    std::vector<std::string> names;
    for (std::size_t t = 0; t < texts.size(); ++t)
        for (const auto& [name, data] : state.windowGameData)
            if (std::find(names.begin(), names.end(), name) == names.end() &&
                base::findGbkText(texts[t], "载入窗口(“" + name + "”") != std::string::npos) {
                names.push_back(name);
                texts.push_back(data);
            }
    return names;
}

std::vector<std::string> scriptTexts(const project::StudioState& studio) {
    std::vector<std::string> texts;
    for (std::size_t part = 1; part < 4 && part < studio.windowSections.size(); ++part)
        texts.push_back(studio.windowSections[part]);
    return texts;
}

// Whether `name` can be a page variable. The designer keeps the script's
// keywords out of object names; in the page they harm no variable, since
// the runtime reads the scripts, so only 物品, which the drawing templates
// replace, still counts.
bool canBePageVariable(std::string_view name) {
    std::string plain(name);
    for (std::string_view word : {"按下键代码", "放开键代码", "按下精灵", "放开精灵", "结束判断",
                                  "信息框", "碰撞到", "判断", "否则", "变量", "则"})
        plain = base::replaceAllGbk(plain, word, "甲");
    return project::objectNameProblem(plain).empty();
}

} // namespace

void declareScriptObjects(WebExportState& state, const project::StudioState& studio) {
    std::set<std::string> declared;
    std::string drawings;
    std::vector<std::string> texts = scriptTexts(studio);
    // A loaded window's objects are made by its creation lines.
    for (const std::string& name : loadableWindows(state, texts))
        texts.push_back(state.windowGameData.find(name)->second);
    for (const std::string& text : texts) {
        // A game data text holds its routines after ".子程序" marks.
        for (const std::string& line :
             base::splitText(base::replaceAllGbk(text, ".子程序", "\r\n"), "\r\n")) {
            const std::size_t equals = base::findGbkText(line, "＝");
            if (equals == std::string::npos || base::findGbkText(line, "判断") != std::string::npos)
                continue;
            const std::string variable = line.substr(0, equals);
            const std::string value = line.substr(equals + std::string_view("＝").size());
            const std::string command = value.substr(0, value.find('('));
            if (std::find(creationCommands.begin(), creationCommands.end(), command) ==
                    creationCommands.end() ||
                !canBePageVariable(variable) || declared.count(variable) ||
                base::findText(state.jsObjectDeclarations, "var " + variable + "=") !=
                    std::string::npos)
                continue;
            declared.insert(variable);
            const bool sprite = command == "创建精灵";
            std::string& d = state.jsDeclarations;
            d += "\r\nvar " + variable + (sprite ? "=new Image();" : "=\"\";");
            for (const char* suffix : {"x", "y"})
                d += "\r\nvar " + variable + suffix + "=-9999;";
            for (const char* suffix : {"w", "s"})
                d += "\r\nvar " + variable + suffix + "=0;";
            if (!sprite)
                d += "\r\nvar " + variable + "大小=\"9\";\r\nvar " + variable + "颜色=\"#0\";";
            // The drawing reads the object's arguments from the runtime as
            // they stand when it draws.
            const std::optional<JsCommandTemplate>& drawing = jsCommandTemplateOf(state, command);
            if (!drawing)
                continue;
            std::vector<std::pair<std::string, std::string>> names;
            for (std::size_t k = 0; k < drawing->parameterNames.size(); ++k) {
                const std::string& name = drawing->parameterNames[k];
                names.emplace_back(name, name == "物品" ? variable
                                                        : "游戏.参数(" + jsStringLiteral(variable) +
                                                              "," + base::formatDecimal(k + 1) + ")");
            }
            names.emplace_back("物品", variable);
            drawings += (drawings.empty() ? "" : ",") + jsStringLiteral(variable) + ":function(){\r\n" +
                        substituteNames(drawing->javaScript, names) + "\r\n}";
        }
    }
    // The runtime draws them in the order the game made them, as the
    // player draws its object table.
    if (!drawings.empty())
        state.jsRefreshCode += "\r\n游戏.按序画({" + drawings + "});";
}

std::string pageRuntimeElement() {
    return "<script src=\"" + std::string(pageRuntimeFile) + "\" charset=\"UTF-8\"></script> \r\n";
}

std::string pageRuntimeStart(WebExportState& state, const project::StudioState& studio) {
    const std::string data = engineLine(studio.windowSettings) + windowScriptText(studio);
    // Modules are named by their calls; the code of one may call others.
    std::vector<base::FolderEntry> files = base::listFolder(moduleFolder());
    std::set<std::string> taken;
    std::vector<std::string> texts{data};
    for (const std::string& name : loadableWindows(state, scriptTexts(studio)))
        texts.push_back(state.windowGameData.find(name)->second);
    std::string modules;
    for (std::size_t t = 0; t < texts.size(); ++t) {
        for (const base::FolderEntry& file : files) {
            if (file.isFolder || taken.count(file.name) ||
                base::findGbkText(texts[t], file.name + "(") == std::string::npos)
                continue;
            const std::optional<std::string>& text = moduleFileOf(state, file.name);
            if (!text)
                continue;
            taken.insert(file.name);
            texts.push_back(*text);
            modules += (modules.empty() ? "" : ",") + jsStringLiteral(file.name) + ":" +
                       jsStringLiteral(*text);
        }
    }
    std::string windows;
    std::vector<std::string> sources = scriptTexts(studio);
    for (const std::string& name : loadableWindows(state, sources))
        windows += (windows.empty() ? "" : ",") + jsStringLiteral(name) + ":" +
                   jsStringLiteral(state.windowGameData.find(name)->second);
    // The animation packs the texts can name: the frames of each beside
    // the page, as the file the player would load holds them.
    std::string packs;
    std::set<std::string> named;
    for (const std::string& text : texts) {
        for (std::size_t at = base::findGbkText(text, "“"); at != std::string::npos;
             at = base::findGbkText(text, "“", at + 1)) {
            const std::size_t from = at + std::string_view("“").size();
            const std::size_t end = base::findGbkText(text, "”", from);
            if (end == std::string::npos)
                break;
            const std::string name = text.substr(from, end - from);
            if (named.count(name) || !namesAFileInTheFolder(name))
                continue;
            named.insert(name);
            for (const std::string& path : packFileCandidates(studio, name)) {
                const std::optional<std::string> bytes = base::readWholeFile(path);
                // A pack of several frames, or any file the script loads as one.
                const bool loaded = std::string_view(text).substr(0, at).ends_with("加载动画包(");
                if (!bytes || (!loaded && bytes->find(base::animationPackSeparator) == std::string::npos))
                    continue;
                const std::vector<std::string> frames = base::splitAnimationPack(*bytes);
                const std::string stem = project::baseNameOfPath(path);
                std::string files;
                for (std::size_t m = 1; m <= frames.size(); ++m) {
                    const std::string file =
                        stem + base::formatDecimal(static_cast<std::int64_t>(m)) + ".png";
                    if (!state.exportFolder.empty())
                        writeExportFile(state, base::joinPath(state.exportFolder, file), frames[m - 1]);
                    files += (files.empty() ? "" : ",") + jsStringLiteral(file);
                }
                packs += (packs.empty() ? "" : ",") + jsStringLiteral(name) + ":[" + files + "]";
                break;
            }
        }
    }
    return "\r\n游戏.开始(" + jsStringLiteral(data) + ",{" + modules + "},{" + windows + "},{" +
           packs + "});";
}

std::vector<std::string> pageOnlyLimits(const project::StudioState& studio) {
    static constexpr std::array<std::string_view, 3> routines{"启动子程序", "事件子程序",
                                                              "时钟子程序"};
    std::vector<std::string> notes;
    for (std::size_t part = 1; part < 4 && part < studio.windowSections.size(); ++part) {
        const std::vector<std::string> lines = base::splitText(studio.windowSections[part], "\r\n");
        for (std::size_t n = 0; n < lines.size(); ++n)
            for (std::string_view name : commandsAPageCannotRun)
                if (callsOutsideTexts(lines[n], name))
                    notes.push_back(std::string(routines[part - 1]) + "第" +
                                    base::formatDecimal(static_cast<std::int64_t>(n + 1)) + "行的" +
                                    std::string(name) + "在网页中不起作用");
    }
    return notes;
}

} // namespace publish
