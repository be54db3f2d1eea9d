// The module of the styled code editor: QScintilla's editor widget.
#include "platform/qt/media_modules.h"

#include <Qsci/qsciscintillabase.h>

namespace {

using Sci = QsciScintillaBase;

// Turns the module's calls into Scintilla messages and signals. The casts are unchecked, so each
// editor passed in must come from makeEditor.
class Code final : public platform::qt::CodeModule {
  public:
    QWidget* makeEditor(QWidget* parent) override { return new Sci(parent); }
    long send(QWidget* editor, unsigned int message, unsigned long w, long l) override {
        return static_cast<Sci*>(editor)->SendScintilla(message, w, l);
    }
    // The text may be raw bytes, zeros included: for SCI_SETSTYLINGEX w is their count.
    long sendText(QWidget* editor, unsigned int message, unsigned long w, const char* text) override {
        return static_cast<Sci*>(editor)->SendScintilla(message, w, text);
    }
    // The receiver is the connection's context, so the handler is no longer called once it or the
    // editor is destroyed. Text need not end in a zero byte; go by length.
    void onModified(QWidget* editor, QObject* receiver,
                    std::function<void(int, int, const char*, int)> handler) override {
        QObject::connect(static_cast<Sci*>(editor), &Sci::SCN_MODIFIED, receiver,
                         [handler = std::move(handler)](int position, int type, const char* text,
                                                        int length, int, int, int, int, int, int) {
                             handler(position, type, text, length);
                         });
    }
    void onUpdated(QWidget* editor, QObject* receiver, std::function<void()> handler) override {
        QObject::connect(static_cast<Sci*>(editor), &Sci::SCN_UPDATEUI, receiver,
                         [handler = std::move(handler)](int) { handler(); });
    }
};

} // namespace

// C linkage and default visibility keep the symbol findable by its plain name. Callers share one
// static object and must not delete it.
extern "C" __attribute__((visibility("default"))) platform::qt::CodeModule* quilkit_code_module() {
    static Code code;
    return &code;
}
