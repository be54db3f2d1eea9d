/*
 * Checks the text functions behind the module editor without opening a window. A module file is
 * its code followed by parameter names, each with [mk-125] before it, and parsing and joining must
 * undo each other. An entry is a name and its parameters divided by four spaces, and the call
 * template is built from that form for modules and help-text functions alike. Reading, writing and
 * listing work on files in a scratch run directory.
 */
#include "editing/help_text.h"
#include "editing/module_file.h"

#include "project/scratch_run_directory.h"

#include <gtest/gtest.h>

namespace {

using editing::ModuleFile;

class ModuleFileTest : public ScratchRunDirectory {};

TEST_F(ModuleFileTest, StoredAsCodeThenEachParameter) {
    ModuleFile module{"信息框(参数1)", {"参数1", "参数2"}};
    std::string path = inRun("信息");
    ASSERT_TRUE(editing::writeModuleFile(path, module));
    EXPECT_EQ(read(path), "信息框(参数1)[mk-125]参数1[mk-125]参数2");

    std::optional<ModuleFile> back = editing::readModuleFile(path);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->code, "信息框(参数1)");
    EXPECT_EQ(back->parameterNames, module.parameterNames);
    // A missing file gives no value at all, which keeps it apart from a module whose code is
    // empty.
    EXPECT_FALSE(editing::readModuleFile(inRun("无")));
}

TEST_F(ModuleFileTest, PiecesAndEntries) {
    struct Case {
        std::string name;
        std::string text;
        std::string code;
        std::vector<std::string> parameters;
        std::string entry;
        std::string call;
    };
    // The last case ends in a mark, which means one parameter with an empty name. Joining
    // therefore restores the mark, the entry ends in four spaces, and a single parameter needs no
    // comma in the call.
    const std::vector<Case> cases = {
        {"无参数", "调试输出(“1”)", "调试输出(“1”)", {}, "无参数", "无参数()"},
        {"空", "", "", {}, "空", "空()"},
        {"新",
         std::string(editing::newModuleText),
         "信息框(参数1)",
         {"参数1"},
         "新    参数1",
         "新()"},
        {"创建进度条",
         "a\r\nb[mk-125]图片[mk-125]值",
         "a\r\nb",
         {"图片", "值"},
         "创建进度条    图片    值",
         "创建进度条(,)"},
        {"尾", "x[mk-125]", "x", {""}, "尾    ", "尾()"},
    };
    // Each text goes through parsing, joining, entry and call. For 创建进度条, two marks give the code
    // and two names, and two names give the single comma in 创建进度条(,).
    for (const Case& c : cases) {
        ModuleFile module = editing::parseModuleFile(c.text);
        EXPECT_EQ(module.code, c.code) << c.name;
        EXPECT_EQ(module.parameterNames, c.parameters) << c.name;
        EXPECT_EQ(editing::moduleFileText(module), c.text) << c.name;
        std::string entry = editing::moduleEntry(c.name, module);
        EXPECT_EQ(entry, c.entry) << c.name;
        EXPECT_EQ(editing::callTemplate(entry), c.call) << c.name;
    }
}

TEST_F(ModuleFileTest, RefusesTextsHoldingTheMark) {
    std::string path = inRun("坏");
    // A mark inside the code or a name would split into extra parameters on the next read, so both
    // are refused and no file is created.
    EXPECT_FALSE(editing::writeModuleFile(path, {"a[mk-125]b", {}}));
    EXPECT_FALSE(editing::writeModuleFile(path, {"a", {"p", "q[mk-125]"}}));
    EXPECT_FALSE(base::fileExists(path));
}

TEST_F(ModuleFileTest, CreationModulesAndTheExtraParameter) {
    // 创建 has to stand at the start and be followed by more text.
    EXPECT_TRUE(editing::isCreationModule("创建动画"));
    EXPECT_FALSE(editing::isCreationModule("创建"));
    EXPECT_FALSE(editing::isCreationModule("动画创建"));

    ModuleFile six =
        editing::parseModuleFile("c[mk-125]资源[mk-125]x[mk-125]y[mk-125]宽[mk-125]高[mk-125]速度");
    // Six names follow the code and the sixth is the extra one; with five left there is no
    // caption.
    EXPECT_EQ(editing::extraParameterCaption(six), "速度");
    six.parameterNames.pop_back();
    EXPECT_FALSE(editing::extraParameterCaption(six));
}

TEST_F(ModuleFileTest, EntriesOfTheModuleFolder) {
    EXPECT_EQ(editing::moduleFolder(), inRun("模块"));
    EXPECT_TRUE(editing::moduleEntriesOfFolder(editing::moduleFolder()).empty());
    // The subfolder must not be listed as a module.
    base::createFolder(inRun("模块/子目录"));
    write(editing::moduleFilePath("创建乙"), "c[mk-125]p");
    write(editing::moduleFilePath("甲"), "c");
    EXPECT_EQ(editing::moduleEntriesOfFolder(editing::moduleFolder()),
              (std::vector<std::string>{"创建乙    p", "甲"}));
}

TEST_F(ModuleFileTest, HelpTextEntries) {
    // The heading before the first 函数 is no entry, one name is broken across two lines, and a
    // 返回值类型 field is not a parameter.
    const std::string help = "引擎帮助\r\n"
                             "函数：创建精灵    图片    x    y\r\n"
                             "函数：取\r\n鼠标x    返回值类型：整数\r\n"
                             "函数：取距离    返回值类型：整数    对象1    对象2\r\n"
                             "函数：延迟    返回值类型：无    毫秒\r\n"
                             "事件：按下精灵（对象序号）\r\n"
                             "事件：游戏销毁（）\r\n"
                             "事件：以上为全部事件";
    std::vector<std::string> functions = editing::functionEntries(help);
    ASSERT_EQ(functions.size(), 4u);
    EXPECT_EQ(functions[0], "创建精灵    图片    x    y\r\n");
    std::vector<std::string> calls;
    for (const std::string& entry : functions)
        calls.push_back(editing::callTemplate(entry));
    // 取距离 has two parameters once its return type is left out, hence one comma; 延迟 has one and
    // needs none.
    EXPECT_EQ(calls,
              (std::vector<std::string>{"创建精灵(,,)", "取鼠标x()", "取距离(,)", "延迟()"}));
    EXPECT_EQ(editing::entryName(functions[1]), "取鼠标x");

    std::vector<std::string> events = editing::eventEntries(help);
    ASSERT_EQ(events.size(), 2u) << "the last piece is not an event";
    EXPECT_EQ(editing::eventName(events[0]), "按下精灵");
    EXPECT_EQ(editing::eventName(events[1]), "游戏销毁");
    // The last piece is dropped as the closing line, so a text with a single piece has no events.
    EXPECT_TRUE(editing::eventEntries("事件：只有一个").empty());
    EXPECT_TRUE(editing::functionEntries("").empty());
}

TEST_F(ModuleFileTest, MissingHelpTextReadsEmpty) {
    // A missing help file reads as empty text, so callers simply find no entries.
    EXPECT_EQ(editing::readHelpText(), "");
    write(editing::helpTextPath(), "函数：a");
    EXPECT_EQ(editing::readHelpText(), "函数：a");
}

} // namespace
