// The help text that the studio ships lists what the player understands: one
// function entry for every statement, engine command and built-in function,
// no entry the player does not know, and an event entry for every event text
// the player raises. The lists would otherwise drift apart unseen.
#include "player_fixture.h"

#include "editing/help_text.h"
#include "player/runtime/engine_command_names.h"
#include "player/script/compiled.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace player::runtime::testing {
namespace {

std::string shippedHelpText() {
    const std::string sources = base::systemPathFromNative(QUILKIT_TEST_SOURCE_DIR);
    return base::readWholeFile(base::joinPath(sources, "assets/run/帮助文档.txt")).value_or("");
}

TEST(ShippedHelpText, HasOneFunctionEntryForEveryNameThePlayerKnows) {
    std::set<std::string> known;
    for (int k = 1; k <= engineCommandCount; ++k)
        known.insert(engineCommandName(static_cast<EngineCommand>(k)));
    for (std::string_view name : script::builtinNameList())
        known.insert(std::string(name));
    for (std::string_view name : script::statementNameList())
        known.insert(std::string(name));
    known.insert("循环尾"); // the loop's last line, not a statement but a line the editors insert
    ASSERT_EQ(known.size(), 60u + 20u + 21u + 1u);

    std::multiset<std::string> listed;
    for (const std::string& entry : editing::functionEntries(shippedHelpText()))
        listed.insert(editing::entryName(entry));
    for (const std::string& name : known)
        EXPECT_EQ(listed.count(name), 1u) << name;
    for (const std::string& name : listed)
        EXPECT_TRUE(known.count(name)) << "listed but unknown to the player: " << name;
}

// A call template inserted from the tree must reach the command it names:
// the player takes the text before "(" as the name, so the entry's fields
// must not run into the name, and an engine command must get as many
// argument places as the player reads.
TEST(ShippedHelpText, CallTemplatesNameTheirCommands) {
    for (const std::string& entry : editing::functionEntries(shippedHelpText())) {
        const std::string call = editing::callTemplate(entry);
        const std::string name = editing::entryName(entry);
        EXPECT_EQ(call.substr(0, call.find('(')), name) << call;
    }
    struct Case {
        const char* name;
        const char* call;
    } cases[] = {
        {"创建引擎", "创建引擎(,,)"},       {"创建精灵", "创建精灵(,,,,,,)"},
        {"创建按钮", "创建按钮(,,,,,,,,,,)"}, {"取精灵数", "取精灵数()"},
        {"置精灵左边", "置精灵左边(,)"},    {"取随机数", "取随机数(,)"},
        {"取运行目录", "取运行目录()"},     {"信息框", "信息框(,,)"},
        {"延时", "延时(,,)"},               {"结束", "结束()"},
    };
    std::map<std::string, std::string> calls;
    for (const std::string& entry : editing::functionEntries(shippedHelpText()))
        calls[editing::entryName(entry)] = editing::callTemplate(entry);
    for (const Case& c : cases)
        EXPECT_EQ(calls[c.name], c.call);
}

// What the trees and the completion show of an entry is all its text: the
// fields on one line and a line of description, nothing that belongs
// elsewhere (a heading after an entry would join it).
TEST(ShippedHelpText, EveryEntryIsItsFieldsAndOneLineOfDescription) {
    const std::string help = shippedHelpText();
    std::vector<std::string> entries = editing::functionEntries(help);
    const std::vector<std::string> events = editing::eventEntries(help);
    entries.insert(entries.end(), events.begin(), events.end());
    for (const std::string& entry : entries) {
        std::vector<std::string> lines = base::splitText(entry, "\r\n");
        while (!lines.empty() && lines.back().empty())
            lines.pop_back();
        ASSERT_EQ(lines.size(), 2u) << entry;
        EXPECT_TRUE(lines[1].starts_with("  ——")) << entry;
    }
}

class EventsOfThePlayer : public PlayerFixture {};

TEST_F(EventsOfThePlayer, EveryRaisedEventTextHasAnEventEntry) {
    start(dataFile("创建引擎(“主”,300,400)\r\n创建精灵(“a.bmp”,10,10,0,0,20,20)", "",
                   logEveryEvent));
    ui.leftDown(window(), 12, 12);
    ui.leftUp(window(), 12, 12);
    ui.doubleClick(window(), 12, 12);
    ui.keyDown(65);
    ui.keyUp(65);
    engine().runRoutineText("连接服务器(“127.0.0.1”,5000)", "");
    ui.advance(0);
    ui.receiveData("客户1", "你好");
    ui.closeWindow("GameWindow");

    std::set<std::string> entries;
    for (const std::string& entry : editing::eventEntries(shippedHelpText()))
        entries.insert(editing::eventName(entry));
    std::set<std::string> raised;
    for (std::string text : log()) {
        // The number of the object or key that follows the event word.
        while (!text.empty() && text.back() >= '0' && text.back() <= '9')
            text.pop_back();
        raised.insert(text);
    }
    EXPECT_EQ(raised, (std::set<std::string>{"按下精灵", "放开精灵", "双击精灵", "按下键代码",
                                             "放开键代码", "收到数据", "游戏销毁"}));
    EXPECT_EQ(entries, raised);
}

} // namespace
} // namespace player::runtime::testing
