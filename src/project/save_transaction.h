// A project save replaces the main window's file and every staged
// sub-window's file as one act: after a crash at any moment, the next start
// finds every window at its old version or every window at its new one.
//
// The new contents are first written beside their files under temporary
// names and made durable, listed in "<run dir>/save<pid>.prepare". Renaming
// that list to "<run dir>/save<pid>.journal" is the one step that commits; the
// temporaries are then renamed over their files and the journal removed. At
// the next start, finishInterruptedSave redoes the renames of a journal left
// by a studio that has ended and undoes a save that had only prepared.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace project {

struct FileReplacement {
    std::string target;   // the window file to replace
    std::string contents; // its new bytes
};

// Replaces every target, all or nothing. The result names the targets that
// could not be written; when it is not empty nothing was replaced.
std::vector<std::string> replaceFilesTogether(const std::vector<FileReplacement>& replacements);

// Finishes or undoes a save that a crash stopped, and removes temporary files
// that stopped writes of ended programs left in the run directory. Run at
// start, before anything reads the window files or the working copies.
void finishInterruptedSave();

// For tests: called before each durable step of replaceFilesTogether with its
// number, from 0; a test stops the process there to see what a crash leaves.
void setSaveStepHook(std::function<void(int step)> hook);

} // namespace project
