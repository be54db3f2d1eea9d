// The code IDE: one non-modal window that edits either a code file of a code
// project (made from a code package in "<run dir>/IDE") or, marked by
// codeFilePath "quils", the three event scripts of the window being edited
// as one text. It saves, compiles the code with the package's files into a
// folder and runs the package's program.
//
// Formats:
// - code file: the code, "|opl|", the package name;
// - code package "<run dir>/IDE/<name>": pieces cut at "|fg|": a header, the
//   main code file's name, one piece per package file (its bytes, "|fs|",
//   its name), and the initial code of a new project;
// - library list "<run dir>/IDE/<name>.ini": names separated by "|".
#pragma once

#include "editing/code_edit_box.h"
#include "editing/code_ide_window.h"
#include "project/studio.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace platform::thread {
class Threads;
}

namespace editing {

inline constexpr std::string_view eventScriptMarker = "quils";

// The editor text that shows the three event scripts; each header line is
// 20 bytes with its CR LF.
std::string ideScriptView(const std::vector<std::string>& windowSections);
// Cuts such a text back into the start-up, event and timer scripts ("=" and
// ASCII double quotes turned into the script's own marks first). False, and
// nothing changed, when a block's header or end cannot be found.
bool storeIdeScriptView(const std::string& text, std::vector<std::string>& windowSections);

class CodeIde {
  public:
    // `threads` runs the completion workers; it must outlive this object.
    CodeIde(project::Studio& studio, platform::thread::Threads& threads);
    ~CodeIde();
    CodeIde(const CodeIde&) = delete;

    // Opens the window without waiting, when it is not open yet (a closed
    // window is made anew); returns it.
    CodeIdeWindow& load();
    bool isOpen() const { return window_ != nullptr && window_->isOpen(); }
    // The open window, nullptr when there is none.
    CodeIdeWindow* window() const { return isOpen() ? window_.get() : nullptr; }
    void close();

    project::Studio& studio() { return studio_; }
    // The one code edit box, bound to the editor of each window made.
    CodeEditBox& codeEditBox() { return codeEditBox_; }
    platform::thread::Threads& threads() { return threads_; }
    // Guards typedPrefix against the completion workers.
    std::mutex& completionMutex() { return completionMutex_; }
    // Counts the resets of typedPrefix: a worker started before a reset
    // leaves its letter out.
    int resetCount() const { return resetCount_; }
    void countReset() { ++resetCount_; }
    // Changes whenever the window is made anew: work posted for a window
    // that is gone is dropped.
    int windowGeneration() const { return windowGeneration_; }
    // The window whose event scripts the IDE shows.
    void rememberScriptsWindow(std::string window) { scriptsWindow_ = std::move(window); }
    const std::string& scriptsWindow() const { return scriptsWindow_; }

  private:
    project::Studio& studio_;
    platform::thread::Threads& threads_;
    // Before the windows, so that it outlives them.
    CodeEditBox codeEditBox_;
    std::unique_ptr<CodeIdeWindow> window_;
    std::unique_ptr<CodeIdeWindow> closing_;
    std::mutex completionMutex_;
    int resetCount_ = 0;
    int windowGeneration_ = 0;
    std::string scriptsWindow_;
};

// Binds the studio's operations that open the IDE (event scripts from the
// designer and the script editor, code files from the open commands, code
// packages from the new-project dialog).
void bindCodeIdeOperations(project::Studio& studio, CodeIde& ide);

void openEventScriptsInCodeIde(CodeIde& ide);
// Shows a code file's text (code "|opl|" package name) in the open IDE and
// makes `path` the file a save writes; loads the package named in it.
void openCodeFileInCodeIde(CodeIde& ide, const std::string& path, const std::string& text);
// Saves in the current mode: the event scripts into the window they were
// opened for, the code into its file. False, said to the author, when the
// save was refused, failed or was cancelled.
bool saveCodeIdeFile(CodeIde& ide);
// The event-script save on its own.
bool storeCodeIdeScripts(CodeIde& ide);
// Before the designer edits another window: the event scripts shown go into
// the window they belong to and the IDE closes; false, with the IDE kept,
// when they could not be stored.
bool leaveEventScriptsOfWindow(CodeIde& ide);
// Writes the code page and the package's files into `folder`; false, with
// the files not written named in the output box, when any write failed.
bool writeCodeProjectFiles(CodeIde& ide, const std::string& folder);
void debugRunCodeProject(CodeIde& ide);
// Writes the files into the code project's folder (the one of its code
// file, saved first when it has none) and starts the package's program there.
void runCodeProject(CodeIde& ide);
void loadPackageLibraryList(CodeIde& ide, const std::string& name);
// Reads a code package; with a target, writes a new code file there from it
// and shows it in the IDE. The package files replace those of the package
// loaded before. False when the package cannot be read (nothing changes).
bool loadCodePackage(CodeIde& ide, const std::string& packagePath, const std::string& targetPath);

// "<run dir>/IDE" and the package of that name in it.
std::string codePackageFolder();
std::string codePackagePath(const std::string& name);

// The close question: Yes saves and closes, No closes, Cancel keeps it.
void askToCloseCodeIde(CodeIde& ide);

// Code completion.
void onCodeTyped(CodeIde& ide, int character);
void resetTypedPrefix(CodeIde& ide, bool hideList);
// The matching on its own: the entries whose first characters, Chinese ones
// by their pinyin initial, spell the letters.
std::vector<std::string> matchingEntries(const std::vector<std::string>& entries,
                                         const std::vector<std::string>& letters);
// The letter a typed text adds: the first letter of its first character's
// pinyin, or its first byte.
std::string typedLetter(const std::string& text);
void insertCompletion(CodeIde& ide);

} // namespace editing
