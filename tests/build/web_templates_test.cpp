// The command templates and the function table that the studio installs:
// every engine command of the player runs in the pages, or the README says
// why a browser cannot do what it does.
#include "build/page_assembly.h"

#include "base/encoding.h"
#include "base/files.h"
#include "base/text.h"
#include "player/runtime/engine_command_names.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using player::runtime::EngineCommand;

const std::filesystem::path source = QUILKIT_TEST_SOURCE_DIR;

std::string nativeRead(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::filesystem::path templatePath(const std::string& command) {
    return source / "assets/run/js" / std::filesystem::u8path(base::gbkToUtf8(command) + ".youdad");
}

// The README's item on what the pages cannot do, in GBK like the names.
std::string webLimitsOfReadme() {
    const std::string readme = nativeRead(source / "README.md");
    const std::size_t at = readme.find("- Web pages:");
    if (at == std::string::npos)
        return {};
    const std::size_t end = readme.find("\n- ", at + 1);
    return base::utf8ToGbk(readme.substr(at, end - at));
}

TEST(WebTemplates, EveryEngineCommandRunsInThePagesOrIsNamedInTheReadme) {
    const std::string table = nativeRead(source / "assets/run/js" / std::filesystem::path(u8"函数.youmom"));
    std::vector<std::string> tableNames;
    for (const std::string& entry : base::splitGbkText(table, "|"))
        tableNames.push_back(base::splitGbkText(entry, "-")[0]);
    // What the translation of the event scripts rewrites itself.
    const std::vector<std::string> translated = {"载入窗口", "加载动画包", "置精灵动画", "取碰撞"};
    const std::string limits = webLimitsOfReadme();
    ASSERT_FALSE(limits.empty()) << "README.md has no item \"- Web pages:\"";
    for (int k = 1; k <= player::runtime::engineCommandCount; ++k) {
        const std::string& name = player::runtime::engineCommandName(static_cast<EngineCommand>(k));
        const bool hasTemplate = std::filesystem::exists(templatePath(name));
        const bool inTable = std::find(tableNames.begin(), tableNames.end(), name) != tableNames.end();
        const bool translatedItself =
            std::find(translated.begin(), translated.end(), name) != translated.end();
        const bool named = base::findGbkText(limits, name) != std::string::npos;
        EXPECT_TRUE(hasTemplate || inTable || translatedItself || named)
            << base::gbkToUtf8(name) << " has no template and the README does not name it";
    }
}

TEST(WebTemplates, EveryTemplateHasItsParametersAndItsJavaScript) {
    for (const auto& entry : std::filesystem::directory_iterator(source / "assets/run/js")) {
        if (entry.path().extension() != ".youdad")
            continue;
        const std::vector<std::string> pieces = base::splitGbkText(nativeRead(entry.path()), "[s]");
        ASSERT_GE(pieces.size(), 2u) << entry.path();
        EXPECT_FALSE(pieces[1].empty()) << entry.path();
    }
}

} // namespace
