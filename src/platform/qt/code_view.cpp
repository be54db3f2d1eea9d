// The styled code editor on QScintilla. The model holds the content, the
// styles and the line states; program changes are replayed into the editor
// one by one, and the user's edits are read back from its notifications.
// The editor comes from the code module (media_modules.h); only the numbers
// of Scintilla's messages are taken from QScintilla's header here.
#include "platform/qt/impl.h"
#include "platform/qt/media_modules.h"
#include "platform/qt/text.h"
#include "platform/ui/code_edit.h"

#include <Qsci/qsciscintillabase.h>

namespace platform::qt {

namespace {

using Sci = QsciScintillaBase; // for the message numbers only

// Room on both sides of the widest line number.
constexpr long lineNumberPadding = 8;

// Editors exist only once the module is loaded.
long send(QWidget* e, unsigned int message, long w = 0, long l = 0) {
    return codeModule()->send(e, message, static_cast<unsigned long>(w), l);
}

void sendText(QWidget* e, unsigned int message, long w, const char* text) {
    codeModule()->sendText(e, message, static_cast<unsigned long>(w), text);
}

bool isEditor(const QWidget* w) {
    return w != nullptr && w->inherits("QsciScintillaBase");
}

// A margin of line numbers is as wide as the model asks, and wider when the
// largest line number needs it.
void fitLineNumbers(QWidget* e, const ui::CodeStyleEdit& model) {
    const std::string widest(std::to_string(model.lineCount()).size(), '9');
    for (const auto& [number, margin] : model.margins()) {
        if (margin.type != Sci::SC_MARGIN_NUMBER)
            continue;
        const long needed = codeModule()->sendText(e, Sci::SCI_TEXTWIDTH, Sci::STYLE_LINENUMBER,
                                                   widest.c_str()) +
                            lineNumberPadding;
        const long width = std::max<long>(margin.width, needed);
        if (send(e, Sci::SCI_GETMARGINWIDTHN, number) != width)
            send(e, Sci::SCI_SETMARGINWIDTHN, number, width);
    }
}

void applyStyles(QWidget* e, const ui::CodeStyleEdit& model) {
    for (const auto& [number, style] : model.styles()) {
        if (!style.font.empty())
            sendText(e, Sci::SCI_STYLESETFONT, number, base::gbkToUtf8(style.font).c_str());
        if (style.size > 0)
            send(e, Sci::SCI_STYLESETSIZE, number, style.size);
        // Both speak blue-green-red.
        if (style.foreground != ui::kDefaultColour)
            send(e, Sci::SCI_STYLESETFORE, number, style.foreground);
        if (style.background != ui::kDefaultColour)
            send(e, Sci::SCI_STYLESETBACK, number, style.background);
        send(e, Sci::SCI_STYLESETBOLD, number, style.bold ? 1 : 0);
    }
    for (const auto& [number, margin] : model.margins()) {
        send(e, Sci::SCI_SETMARGINTYPEN, number, margin.type);
        send(e, Sci::SCI_SETMARGINWIDTHN, number, margin.width);
    }
    fitLineNumbers(e, model);
}

void applyStyling(QWidget* e, const ui::CodeStyleEdit& model, int start, int length) {
    if (length <= 0)
        return;
    std::string bytes(static_cast<std::size_t>(length), '\0');
    for (int i = 0; i < length; ++i)
        bytes[static_cast<std::size_t>(i)] = static_cast<char>(model.styleAt(start + i));
    send(e, Sci::SCI_STARTSTYLING, start, 0);
    sendText(e, Sci::SCI_SETSTYLINGEX, length, bytes.data());
}

void loadAll(QWidget* e, const ui::CodeStyleEdit& model) {
    send(e, Sci::SCI_CLEARALL);
    sendText(e, Sci::SCI_APPENDTEXT, model.length(), model.content().data());
    applyStyles(e, model);
    applyStyling(e, model, 0, model.length());
    for (int line = 0; line < model.lineCount(); ++line)
        send(e, Sci::SCI_SETLINESTATE, line, model.lineState(line));
    send(e, Sci::SCI_SETSEL, model.anchor(), model.caret());
}

} // namespace

QWidget* QtBackend::Impl::buildCodeEdit(ui::Control& control, QWidget* parent) {
    CodeModule* code = codeModule();
    if (code == nullptr)
        return new QWidget(parent); // an empty place: no editor to show
    QWidget* editor = code->makeEditor(parent);
    auto& model = static_cast<ui::CodeStyleEdit&>(control);
    send(editor, Sci::SCI_SETCODEPAGE, Sci::SC_CP_UTF8);
    // The studio's texts end their lines with CR LF; so does Enter.
    send(editor, Sci::SCI_SETEOLMODE, Sci::SC_EOL_CRLF);
    // Undo belongs to the model, which steps over whole user edits; the
    // editor's own would also undo the program's rewrites one by one.
    send(editor, Sci::SCI_SETUNDOCOLLECTION, 0);
    send(editor, Sci::SCI_SETLEXER, Sci::SCLEX_CONTAINER);
    loadAll(editor, model);
    ui::CodeStyleEdit* c = &model;
    code->onModified(
        editor, this, [this, c, editor](int position, int type, const char* text, int length) {
            if (updating > 0 || controlOf(editor) != c)
                return;
            if (type & Sci::SC_MOD_INSERTTEXT)
                c->inputInsert(position, std::string_view(text, static_cast<std::size_t>(length)));
            else if (type & Sci::SC_MOD_DELETETEXT)
                c->inputDelete(position, length);
            else
                return;
            // The editor drops edits made inside its own notification:
            // handlers run once it is done.
            QPointer<QWidget> guard = editor;
            QMetaObject::invokeMethod(
                this,
                [this, c, guard] {
                    if (!guard || controlOf(guard) != c)
                        return;
                    // The caret may have moved since the last UI update;
                    // handlers that keep it through a rewrite read it now.
                    c->inputSelection(static_cast<int>(send(guard, Sci::SCI_GETANCHOR)),
                                      static_cast<int>(send(guard, Sci::SCI_GETCURRENTPOS)));
                    c->inputChanged();
                },
                Qt::QueuedConnection);
        });
    code->onUpdated(editor, this, [this, c, editor] {
        if (updating > 0 || controlOf(editor) != c)
            return;
        c->inputSelection(static_cast<int>(send(editor, Sci::SCI_GETANCHOR)),
                          static_cast<int>(send(editor, Sci::SCI_GETCURRENTPOS)));
    });
    return editor;
}

void QtBackend::Impl::applyCodeChange(ui::Control& control) {
    QWidget* editor = widget(control);
    if (!isEditor(editor))
        return;
    Updating guard(*this);
    auto& model = static_cast<ui::CodeStyleEdit&>(control);
    const ui::CodeChange& change = model.lastChange();
    using Kind = ui::CodeChange::Kind;
    switch (change.kind) {
    case Kind::all:
        loadAll(editor, model);
        break;
    case Kind::edit:
        if (change.removed > 0)
            send(editor, Sci::SCI_DELETERANGE, change.position, change.removed);
        if (!change.inserted.empty()) {
            sendText(editor, Sci::SCI_INSERTTEXT, change.position, change.inserted.c_str());
            applyStyling(editor, model, change.position, static_cast<int>(change.inserted.size()));
        }
        // The lines after the edit move with it in both; the editor copies
        // states its own way into the lines the edit spans, so those are
        // sent, and every line from the edit on when the two count lines
        // differently.
        {
            int first = model.lineFromPosition(change.position);
            int last = model.lineFromPosition(change.position +
                                              static_cast<int>(change.inserted.size()));
            if (send(editor, Sci::SCI_GETLINECOUNT) != model.lineCount())
                last = model.lineCount() - 1;
            for (int line = first; line <= last; ++line)
                send(editor, Sci::SCI_SETLINESTATE, line, model.lineState(line));
        }
        fitLineNumbers(editor, model);
        break;
    case Kind::region: {
        int count = change.removed;
        if (!change.sameText) {
            if (change.removed > 0)
                send(editor, Sci::SCI_DELETERANGE, change.position, change.removed);
            if (!change.inserted.empty())
                sendText(editor, Sci::SCI_INSERTTEXT, change.position, change.inserted.c_str());
            count = static_cast<int>(change.inserted.size());
        }
        applyStyling(editor, model, change.position, count);
        int first = model.lineFromPosition(change.position);
        int last = model.lineFromPosition(change.position + count);
        if (send(editor, Sci::SCI_GETLINECOUNT) != model.lineCount())
            last = model.lineCount() - 1;
        for (int line = first; line <= last; ++line)
            send(editor, Sci::SCI_SETLINESTATE, line, model.lineState(line));
        send(editor, Sci::SCI_SETSEL, model.anchor(), model.caret());
        fitLineNumbers(editor, model);
        break;
    }
    case Kind::styling:
        applyStyling(editor, model, change.position, change.removed);
        break;
    case Kind::lineState:
        send(editor, Sci::SCI_SETLINESTATE, change.line, model.lineState(change.line));
        break;
    case Kind::selection:
        send(editor, Sci::SCI_SETSEL, model.anchor(), model.caret());
        break;
    case Kind::styles:
    case Kind::margins:
        applyStyles(editor, model);
        break;
    }
}

} // namespace platform::qt
