// Chinese texts whose characters end in a byte that is also an ASCII mark
// (0x40 to 0x7E: "@", "[", "\", "x", "|", "~"...) or that end in 0xA3, the
// lead byte of the full-width marks, through every text operation of the
// editors: each one works on whole characters and leaves them as they are.
#include "editing/code_edit_box.h"
#include "editing/code_ide.h"
#include "editing/code_ide_fixture.h"
#include "editing/module_editor_window.h"
#include "editing/module_file.h"
#include "editing/script_editor_window.h"

#include <gtest/gtest.h>

namespace {

using platform::headless::HeadlessBackend;

struct GbkCase {
    const char* what;
    std::string text;
};

// 埃 ends in 0xA3; ā, ─ begin with 0xA8, 0xA9, so 埃ā holds the bytes of
// "（" and 埃─ those of "）" across their boundary. 丂 乕 乗 乚 亁 亅 亊 end
// in "@", "[", "\", "]", "x", "|", "~"; 義 ends in "x" too.
const GbkCase gbkCases[] = {
    {"trail 0xA3 before a full-width parenthesis's second byte", "埃ā＝1"},
    {"trail 0xA3 before a closing one's", "埃─,埃ā"},
    {"trail @", "丂(丂)"},
    {"trail [ and ]", "乕乚"},
    {"trail backslash", "乗乗"},
    {"trail x", "義x亁"},
    {"trail bar", "亅亅"},
    {"trail tilde", "亊~"},
};

using GbkTexts = CodeIdeFixture;

TEST_F(GbkTexts, EveryEditorTextOperationKeepsWholeCharacters) {
    for (const GbkCase& c : gbkCases) {
        SCOPED_TRACE(c.what);
        const std::string& t = c.text;

        // The script box's normalising on leaving it: nothing to change.
        platform::ui::EditBox& box = window.编辑框6;
        box.setText(t);
        editing::normaliseScriptText(box);
        EXPECT_EQ(box.text(), t);

        // A module's code and parameters cut at the parameter mark.
        const editing::ModuleFile module = editing::parseModuleFile(t + "[mk-125]" + t);
        EXPECT_EQ(module.code, t);
        EXPECT_EQ(module.parameterNames, std::vector<std::string>{t});
        EXPECT_EQ(editing::moduleFileText(module), t + "[mk-125]" + t);

        // An event entry cut at its first "（".
        EXPECT_EQ(editing::withEventBranchAppended("", t + "（精灵id）"),
                  "\r\n判断(取参数()＝“" + t + "1”)\r\n则\r\n否则\r\n结束判断");

        // The IDE's event-script view cut back into its scripts.
        std::vector<std::string> sections = {"记录", "", "", ""};
        ASSERT_TRUE(editing::storeIdeScriptView(editing::ideScriptView({"", t, t, t}), sections));
        EXPECT_EQ(sections, (std::vector<std::string>{"记录", t, t, t}));

        // A code file cut at its package mark, coloured in the editor, and
        // the package's library list cut at its bars.
        write(inRun("IDE/测试包.ini"), t + "|" + t);
        editing::openCodeFileInCodeIde(ide, inRun("a.txt"), t + "|opl|测试包");
        EXPECT_EQ(editorText(), t);
        EXPECT_EQ(w().列表框1.items(), (std::vector<std::string>{t, t}));
    }
}

class GbkModuleEditor : public RealStudioFixture {
  protected:
    void SetUp() override {
        RealStudioFixture::SetUp();
        base::createFolder(editing::moduleFolder());
    }
};

TEST_F(GbkModuleEditor, TextReplacementAndTheParameterMarkSearchMatchWholeCharacters) {
    for (const GbkCase& c : gbkCases) {
        SCOPED_TRACE(c.what);
        write(editing::moduleFilePath("模"), c.text);
        ui.whenWindowOpens("ModuleEditorWindow", [&c](HeadlessBackend& d) {
            auto& e = static_cast<editing::ModuleEditorWindow&>(d.openWindow("ModuleEditorWindow"));
            d.select("列表框1", "模");
            EXPECT_EQ(e.编辑框1.text(), c.text);
            // Every ASCII mark a trail byte can be, replaced: only the
            // marks that stand as characters change.
            for (const char* mark : {"@", "[", "\\", "]", "x", "|", "~"}) {
                d.answerInputBox(mark);
                d.answerInputBox("");
                d.press("按钮7");
            }
            std::string expected;
            for (const std::string& character : editing::gbkCharacters(c.text))
                if (character.size() == 2 || std::string("@[\\]x|~").find(character) ==
                                                 std::string::npos)
                    expected += character;
            EXPECT_EQ(e.编辑框1.text(), expected);
            // A parameter named by a character that ends in "[" holds no mark.
            d.answerInputBox("乕mk-125]");
            d.press("按钮4");
            d.press("按钮3");
            d.closeWindow("模块编辑器");
        });
        editing::openModuleEditorWindow(studio);
        const std::optional<editing::ModuleFile> saved =
            editing::readModuleFile(editing::moduleFilePath("模"));
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->parameterNames, std::vector<std::string>{"乕mk-125]"});
    }
}

} // namespace
