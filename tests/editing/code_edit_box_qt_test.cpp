// The code edit box on the Qt backend, offscreen: what QScintilla shows is
// the model's text and its styles byte for byte, for a Chinese line coloured
// on loading and again after the user types into it. Compiled as UTF-8: its
// texts go to the box through base::utf8ToGbk.
#include "editing/code_edit_box.h"

#include "base/encoding.h"
#include "platform/qt/qt_backend.h"
#include "qt/qt_wait.h"
#include "platform/ui/code_edit.h"
#include "platform/ui/window.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <Qsci/qsciscintillabase.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace ui = platform::ui;
using Sci = QsciScintillaBase;

namespace {

class IdeForm : public ui::Window {
  public:
    explicit IdeForm(ui::Application& app) : Window(app, "CodeIdeWindow") {}
    ui::CodeStyleEdit editor{*this, "editor", {0, 0, 600, 400}};
};

std::string editorText(Sci* sci) {
    auto length = static_cast<std::size_t>(sci->SendScintilla(Sci::SCI_GETLENGTH));
    std::string text(length + 1, '\0');
    sci->SendScintilla(Sci::SCI_GETTEXT, static_cast<unsigned long>(length + 1), text.data());
    text.resize(length);
    return text;
}

void expectSameStyles(Sci* sci, const ui::CodeStyleEdit& model) {
    ASSERT_EQ(editorText(sci), model.content());
    for (int p = 0; p < model.length(); ++p)
        EXPECT_EQ(sci->SendScintilla(Sci::SCI_GETSTYLEAT, static_cast<unsigned long>(p)),
                  model.styleAt(p))
            << "byte " << p;
}

} // namespace

TEST(CodeEditBoxQt, QScintillaShowsTheStylesOfAChineseLineByteForByte) {
    static int argc = 0;
    // Never destroyed: Qt does not take kindly to an application that ends
    // among the static destructors.
    static auto* backend = new platform::qt::QtBackend(argc, nullptr);
    ui::Application app(*backend);
    IdeForm form(app);
    form.open();
    editing::CodeEditBox box;
    editing::CodeEditLook look;
    look.font = base::utf8ToGbk("宋体");
    look.size = 10;
    box.init(form.editor, look);
    form.editor.onContentChanged = [&] { box.recolourAll(); };

    box.setText(base::utf8ToGbk("如果(“你好 世界”，数量)\r\n调试输出(12) // 完\r\n"));
    auto* sci = qobject_cast<Sci*>(backend->widgetOf(form.editor));
    ASSERT_NE(sci, nullptr);
    EXPECT_EQ(editorText(sci), "如果(\"你好 世界\",数量)\r\n调试输出(12) // 完");
    expectSameStyles(sci, form.editor);
    // 如果 is a call, the string one token, 数量 plain, the second line a comment.
    const std::pair<int, int> spots[] = {{0, 5},  {6, 7},  {7, 3}, {22, 7},
                                         {24, 6}, {29, 7}, {33, 4}};
    for (auto [position, style] : spots)
        EXPECT_EQ(sci->SendScintilla(Sci::SCI_GETSTYLEAT, static_cast<unsigned long>(position)),
                  style)
            << "byte " << position;
    EXPECT_EQ(sci->SendScintilla(Sci::SCI_STYLEGETFORE, 5UL), 0xFF0000);
    EXPECT_EQ(sci->SendScintilla(Sci::SCI_STYLEGETFORE, 3UL), 0x000080);
    EXPECT_EQ(sci->SendScintilla(Sci::SCI_STYLEGETSIZE, 1UL), 14);
    EXPECT_EQ(sci->SendScintilla(Sci::SCI_GETMARGINWIDTHN, 1UL), 24);

    // The user types a full-width parenthesis and a Chinese word at the end
    // of the first line: the line is coloured again once the editor is done.
    sci->setFocus();
    const int end = form.editor.lineEnd(0);
    sci->SendScintilla(Sci::SCI_GOTOPOS, static_cast<unsigned long>(end));
    // No wait here: the move reaches the model together with the first edit.
    for (const char* typed : {"（", "中"}) {
        QInputMethodEvent input;
        input.setCommitString(QString::fromUtf8(typed));
        QApplication::sendEvent(sci, &input);
    }
    ASSERT_TRUE(waitFor([&] {
        return form.editor.lineText(0) == "如果(\"你好 世界\",数量)(中\r\n" &&
               form.editor.lineState(0) == form.editor.lineLength(0);
    })) << form.editor.lineText(0);
    expectSameStyles(sci, form.editor);
    EXPECT_EQ(form.editor.styleAt(form.editor.lineEnd(0) - 3), 6) << "中";
    EXPECT_EQ(sci->SendScintilla(Sci::SCI_GETCURRENTPOS), form.editor.lineEnd(0))
        << "the caret stays after what was typed";
}
