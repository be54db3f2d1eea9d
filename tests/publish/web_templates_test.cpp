// The page runtime and the command templates that the studio installs: the
// runtime knows every statement, built-in and engine command of the player,
// and the README names what a page cannot carry out.
#include "publish/page_assembly.h"

#include "base/encoding.h"
#include "base/files.h"
#include "base/text.h"
#include "player/runtime/engine_command_names.h"
#include "player/script/compiled.h"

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

// The README's item on what the pages cannot do, in GBK like the names.
std::string webLimitsOfReadme() {
    const std::string readme = nativeRead(source / "README.md");
    const std::size_t at = readme.find("- Web pages:");
    if (at == std::string::npos)
        return {};
    const std::size_t end = readme.find("\n- ", at + 1);
    return base::utf8ToGbk(readme.substr(at, end - at));
}

// The names a list of the page runtime holds: the texts in double quotes
// from `opening` to the next "]".
std::vector<std::string> runtimeList(const std::string& runtime, const std::string& opening) {
    const std::size_t at = runtime.find(opening);
    if (at == std::string::npos)
        return {};
    const std::string list = runtime.substr(at + opening.size(), runtime.find(']', at) - at - opening.size());
    std::vector<std::string> names;
    for (const std::string& piece : base::splitText(list, "\""))
        if (!piece.empty() && piece.find_first_of(", \r\n") == std::string::npos)
            names.push_back(base::utf8ToGbk(piece));
    return names;
}

TEST(WebTemplates, ThePageRuntimeKnowsEveryStatementBuiltInAndEngineCommandOfThePlayer) {
    const std::string runtime = nativeRead(source / "assets/run/js" / std::filesystem::path(u8"游戏运行.js"));
    ASSERT_FALSE(runtime.empty());
    // In the player's order: the order decides which one a name is.
    std::vector<std::string> builtins, statements;
    for (std::string_view name : player::script::builtinNameList())
        builtins.emplace_back(name);
    for (std::string_view name : player::script::statementNameList())
        statements.emplace_back(name);
    EXPECT_EQ(runtimeList(runtime, base::gbkToUtf8("var 内置名 = [")), builtins);
    EXPECT_EQ(runtimeList(runtime, base::gbkToUtf8("var 语句名 = [")), statements);
    for (int k = 1; k <= player::runtime::engineCommandCount; ++k) {
        const EngineCommand command = static_cast<EngineCommand>(k);
        const std::string name = base::gbkToUtf8(player::runtime::engineCommandName(command));
        const bool plain = runtime.find(base::gbkToUtf8("命令(\"") + name + "\"") != std::string::npos;
        const bool objectFirst =
            runtime.find(base::gbkToUtf8("对象命令(\"") + name + "\"") != std::string::npos;
        EXPECT_TRUE(plain || objectFirst) << name << " is no command of the page runtime";
        EXPECT_EQ(objectFirst, player::runtime::takesObjectFirst(command))
            << name << " takes its object first in one of them only";
    }
}

TEST(WebTemplates, TheReadmeNamesEveryCommandAPageCannotCarryOut) {
    const std::string limits = webLimitsOfReadme();
    ASSERT_FALSE(limits.empty()) << "README.md has no item \"- Web pages:\"";
    for (const char* name : {"写到文件", "读入文本", "读入文件", "文件是否存在", "运行", "连接服务器",
                             "发送数据", "取回数据", "截图", "快照", "取图片宽", "取图片高",
                             "打开文件对话框"})
        EXPECT_NE(base::findGbkText(limits, name), std::string::npos) << base::gbkToUtf8(name);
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
