#include "publish/window_script.h"

#include "base/text.h"
#include "project/path_text.h"
#include "project/window_file.h"

#include <initializer_list>

namespace publish {

namespace {

std::string decimal(std::int64_t value) {
    return base::formatDecimal(value);
}
std::string quoted(std::string_view text) {
    return "“" + std::string(text) + "”";
}

std::string call(std::string_view name, std::string_view command,
                 std::initializer_list<std::string> arguments) {
    std::string line = std::string(name) + "＝" + std::string(command) + "(";
    bool first = true;
    for (const std::string& argument : arguments) {
        if (!first)
            line += ",";
        line += argument;
        first = false;
    }
    return line + ")";
}

} // namespace

std::string engineLine(const project::WindowSettings& settings) {
    return "创建引擎(" + quoted(settings.title) + "," + decimal(settings.height) + "," +
           decimal(settings.width) + ")\r\n";
}

// The kinds are told apart as the player needs them: the extension marker
// comes before the caption test, so an extension object is always a call of
// its module, even without a resource.
std::string creationLine(const project::SceneObject& o) {
    if (o.imagePath.empty() || o.imagePath == "拓展") {
        if (o.isEditBox == 1 || o.imagePath.empty()) {
            return call(o.name, o.isEditBox == 1 ? "创建编辑框" : "创建文字",
                        {quoted(o.text), decimal(o.textColour), quoted(o.fontOrCommand),
                         decimal(o.fontSize), decimal(o.x), decimal(o.y),
                         decimal(o.collisionChoice), decimal(o.keyColour), decimal(o.width),
                         decimal(o.height)});
        }
        return call(o.name, o.fontOrCommand,
                    {quoted(project::baseNameOfPath(o.text)), decimal(o.x), decimal(o.y),
                     decimal(o.width), decimal(o.height), o.extraParam});
    }
    std::string image = quoted(project::baseNameOfPath(o.imagePath) + ".bmp");
    if (!o.text.empty()) {
        return call(o.name, "创建按钮",
                    {image, decimal(o.x), decimal(o.y), quoted(o.text), decimal(o.textColour),
                     quoted(o.fontOrCommand), decimal(o.fontSize), decimal(o.collisionChoice),
                     decimal(o.keyColour), decimal(o.width), decimal(o.height)});
    }
    return call(o.name, "创建精灵",
                {image, decimal(o.x), decimal(o.y), decimal(o.collisionChoice),
                 decimal(o.keyColour), decimal(o.width), decimal(o.height)});
}

std::string windowScriptText(const project::StudioState& state) {
    std::string declarations;
    std::string creations;
    for (const project::SceneObject& object : state.sceneObjects) {
        if (!declarations.empty()) {
            declarations += "\r\n";
            creations += "\r\n";
        }
        declarations += "变量 " + object.name;
        creations += creationLine(object);
    }
    return declarations + "\r\n" + creations + project::scriptPartsText(state);
}

std::string buildWindowScript(project::Studio& studio) {
    studio.window.编辑框5.appendText("\r\n正在编译组件中..");
    return windowScriptText(studio.state);
}

std::string gameDataFile(project::Studio& studio) {
    return engineLine(studio.state.windowSettings) + buildWindowScript(studio);
}

void bindScriptOperations(project::Studio& studio) {
    studio.operations.buildWindowScript = [&studio](bool withEngineLine) {
        return withEngineLine ? gameDataFile(studio) : buildWindowScript(studio);
    };
}

} // namespace publish
