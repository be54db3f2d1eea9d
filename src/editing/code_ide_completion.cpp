// Code completion of the code IDE: every character typed adds one letter
// (a Chinese character its pinyin initial) and a worker lists the library
// entries whose first characters spell the letters.
//
// Workers run one after another, each waiting for the one started before
// it; the letters change only under the IDE's lock, and the lists of the
// window are touched on the UI thread alone, from work the worker posts.
#include "base/encoding.h"
#include "editing/code_ide.h"
#include "editing/help_text.h"
#include "platform/pinyin/pinyin.h"
#include "platform/thread/threads.h"

#include <algorithm>

namespace editing {

namespace {

// What the letter of one character of an entry is.
std::string entryLetter(const std::string& character) {
    std::string syllable = platform::pinyin::pinyinOf(character);
    return syllable.empty() ? character.substr(0, 1) : syllable.substr(0, 1);
}

// The GBK text of one typed character: a byte, or lead << 8 | trail.
std::string typedText(int character) {
    if (character > 0xFF)
        return {static_cast<char>(character >> 8 & 0xFF), static_cast<char>(character & 0xFF)};
    return std::string(1, static_cast<char>(character));
}

} // namespace

std::string typedLetter(const std::string& text) {
    std::string syllable = platform::pinyin::pinyinOf(text);
    const std::string& p = syllable.empty() ? text : syllable;
    return p.substr(0, 1);
}

std::vector<std::string> matchingEntries(const std::vector<std::string>& entries,
                                         const std::vector<std::string>& letters) {
    std::vector<std::string> found;
    for (const std::string& entry : entries) {
        // Character by character, so that an entry mixing letters and
        // Chinese characters is read the way it is written.
        std::vector<std::string> characters = gbkCharacters(entry);
        if (characters.size() < letters.size())
            continue;
        bool matches = true;
        for (std::size_t k = 0; k < letters.size() && matches; ++k)
            matches = entryLetter(characters[k]) == letters[k];
        if (matches)
            found.push_back(entry);
    }
    return found;
}

void onCodeTyped(CodeIde& ide, int character) {
    // Line breaks, tabs and Backspace arrive as characters too; they are
    // keys, not letters.
    if (character < 0x20)
        return;
    CodeIdeWindow* w = ide.window();
    if (w == nullptr)
        return;
    project::StudioState& s = ide.studio().state;
    s.lastTypedText = typedText(character);
    // What the worker needs is taken here, on the UI thread.
    std::string text = s.lastTypedText;
    std::vector<std::string> entries = w->列表框1.items();
    std::shared_ptr<platform::thread::Worker> previous = s.completionThread;
    const int resets = ide.resetCount();
    const int generation = ide.windowGeneration();
    ui::Application& app = ide.studio().app;
    s.completionThread = ide.threads().start([&ide, &s, &app, text = std::move(text),
                                              entries = std::move(entries), previous, resets,
                                              generation] {
        if (previous)
            previous->join();
        std::vector<std::string> letters;
        {
            std::lock_guard lock(ide.completionMutex());
            // A reset after this character was typed clears its letter too.
            if (resets != ide.resetCount())
                return;
            s.typedPrefix.push_back(typedLetter(text));
            letters = s.typedPrefix;
        }
        std::vector<std::string> found = matchingEntries(entries, letters);
        app.post([&ide, &s, found = std::move(found), resets, generation] {
            CodeIdeWindow* w = ide.window();
            if (w == nullptr || generation != ide.windowGeneration() || resets != ide.resetCount())
                return;
            w->列表框2.setItems(found);
            w->列表框2.setVisible(!found.empty());
            w->列表框2.move(w->代码编辑框1.left() + s.codeMouseX,
                            w->代码编辑框1.top() + s.codeMouseY);
        });
    });
}

void resetTypedPrefix(CodeIde& ide, bool hideList) {
    {
        std::lock_guard lock(ide.completionMutex());
        ide.studio().state.typedPrefix.clear();
        ide.countReset();
    }
    if (CodeIdeWindow* w = ide.window(); w != nullptr && hideList)
        w->列表框2.setVisible(false);
}

void insertCompletion(CodeIde& ide) {
    CodeIdeWindow* w = ide.window();
    if (w == nullptr)
        return;
    project::StudioState& s = ide.studio().state;
    const int item = w->列表框2.currentIndex();
    if (item < 0)
        return;
    const std::string entry = w->列表框2.itemText(item);
    std::size_t typed = 0;
    {
        std::lock_guard lock(ide.completionMutex());
        typed = s.typedPrefix.size();
    }
    const std::string call =
        s.codeFilePath == eventScriptMarker ? callTemplate(entry) : entry + "()";
    // One letter stands for one character typed, whatever its length in the
    // editor's UTF-8, so a Chinese character goes whole; the range stays on
    // the caret's line.
    ui::CodeStyleEdit& editor = w->代码编辑框1;
    const int caret = editor.caret();
    const int lineStart = editor.lineStart(editor.lineFromPosition(caret));
    const int fromCharacter =
        std::max(editor.characterIndexOf(caret) - static_cast<int>(typed),
                 editor.characterIndexOf(lineStart));
    ide.codeEditBox().replaceRange(call, editor.positionOfCharacter(fromCharacter), caret);
    // The author goes on typing the arguments, between the parentheses.
    editor.setCaret(editor.caret() - 1);
    editor.setFocus();
}

} // namespace editing
