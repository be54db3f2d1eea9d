#include "project/save_transaction.h"

#include "base/files.h"
#include "base/text.h"

#include <cerrno>
#include <csignal>
#include <unistd.h>

namespace project {

namespace {

// One hook for the whole process, created at first use; an empty function means that no hook is
// set.
std::function<void(int)>& stepHook() {
    static std::function<void(int)> hook;
    return hook;
}

class Steps {
  public:
    // Numbers start at 0 in each save. With two files, 0 precedes the list, 1 and 2 the
    // temporaries, 3 the commit, 4 and 5 the renames, and 6 the removal of the journal.
    void next() {
        if (stepHook())
            stepHook()(count_);
        ++count_;
    }

  private:
    int count_ = 0;
};

// Each studio saves under its own names, so that two studios on one run
// directory never take each other's lists: "save<pid>-<start>.prepare" and
// "save<pid>-<start>.journal", named by the process id and its start time
// (base::processIdentity), so that a reused id is not taken for the studio.
std::string listPath(std::string_view kind) {
    return base::joinPath(base::runDirectory(), "save" + base::processIdentity() + std::string(kind));
}
std::string preparedListPath() { return listPath(".prepare"); }
std::string journalPath() { return listPath(".journal"); }

// Signal 0 delivers nothing and just tests for the process; an error other than ESRCH, such as a
// missing permission, means it still exists. The own number counts as ended, because a list found
// under it at startup comes from an earlier process with that number. Recovery therefore has to
// run before this process begins a save.
bool hasEnded(std::int64_t pid) {
    return pid > 0 && (pid == ::getpid() || (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH));
}

struct Pair {
    std::string target;
    std::string temporary;
};

// One record per path: its length in decimal, a colon, the bytes. Any byte
// may stand in a path, a line end included.
std::string encodePairs(const std::vector<Pair>& pairs) {
    // Target "a/b" with temporary "a/b.tmp7-s0" becomes "3:a/b11:a/b.tmp7-s0".
    std::string text;
    for (const Pair& pair : pairs)
        for (const std::string* path : {&pair.target, &pair.temporary})
            text += base::formatDecimal(static_cast<std::int64_t>(path->size())) + ":" + *path;
    return text;
}

std::vector<Pair> decodePairs(const std::string& text) {
    std::vector<std::string> paths;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t colon = text.find(':', at);
        if (colon == std::string::npos)
            return {};
        const std::int64_t length = base::textToInteger(text.substr(at, colon - at));
        // Compares with the bytes left after the colon, so a huge length cannot overflow a sum;
        // one bad record discards the entire list.
        if (length < 0 || static_cast<std::size_t>(length) > text.size() - colon - 1)
            return {}; // not a list this program wrote: touch nothing
        paths.push_back(text.substr(colon + 1, static_cast<std::size_t>(length)));
        at = colon + 1 + static_cast<std::size_t>(length);
    }
    std::vector<Pair> pairs;
    for (std::size_t i = 0; i + 1 < paths.size(); i += 2)
        pairs.push_back({paths[i], paths[i + 1]});
    return pairs;
}

std::vector<Pair> readPairs(const std::string& listPath) {
    // An unreadable list counts as empty, which leaves no pairs to act on.
    return decodePairs(base::readWholeFile(listPath).value_or(""));
}

void removeTemporaries(const std::vector<Pair>& pairs) {
    for (const Pair& pair : pairs)
        base::deleteFile(pair.temporary);
}

// Renames every temporary that is still there over its target; a temporary
// that is gone was renamed before the crash.
void renameOverTargets(const std::vector<Pair>& pairs) {
    for (const Pair& pair : pairs)
        if (base::fileExists(pair.temporary)) {
            base::commitTemporaryFile(pair.temporary, pair.target);
            base::syncFolderOf(pair.target);
        }
}

bool allDigits(const std::string& text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

} // namespace

void setSaveStepHook(std::function<void(int)> hook) { stepHook() = std::move(hook); }

std::vector<std::string> replaceFilesTogether(const std::vector<FileReplacement>& replacements) {
    Steps steps;
    std::vector<Pair> pairs;
    for (std::size_t i = 0; i < replacements.size(); ++i) {
        base::noteTemporaryFolder(replacements[i].target);
        pairs.push_back({replacements[i].target,
                         replacements[i].target + ".tmp" + base::formatDecimal(::getpid()) + "-s" +
                             base::formatDecimal(static_cast<std::int64_t>(i))});
    }

    // Prepare: the list first, so that a crash from here on can be undone.
    steps.next();
    if (!base::writeWholeFile(preparedListPath(), encodePairs(pairs))) {
        std::vector<std::string> all;
        for (const FileReplacement& r : replacements)
            all.push_back(r.target);
        return all;
    }
    std::vector<std::string> failed;
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        steps.next();
        if (!base::writeDurableFile(pairs[i].temporary, replacements[i].contents) ||
            !base::syncFolderOf(pairs[i].temporary))
            failed.push_back(pairs[i].target);
    }
    if (!failed.empty()) {
        removeTemporaries(pairs);
        base::deleteFile(preparedListPath());
        return failed;
    }

    // Commit: one rename.
    steps.next();
    if (!base::renamePath(preparedListPath(), journalPath())) {
        removeTemporaries(pairs);
        base::deleteFile(preparedListPath());
        for (const Pair& pair : pairs)
            failed.push_back(pair.target);
        return failed;
    }
    base::syncFolderOf(journalPath());

    for (const Pair& pair : pairs) {
        steps.next();
        renameOverTargets({pair});
    }
    steps.next();
    base::deleteFile(journalPath());
    base::syncFolderOf(journalPath());
    return {};
}

namespace {

// Whether "save<owner><kind>" is a list of a studio that has ended; false
// for any other name.
bool isListOfEndedStudio(const std::string& name, std::string_view kind) {
    if (name.size() <= 4 + kind.size() || name.compare(0, 4, "save") != 0 ||
        name.compare(name.size() - kind.size(), kind.size(), kind) != 0)
        return false;
    const std::string owner = name.substr(4, name.size() - 4 - kind.size());
    if (const std::optional<base::ProcessIdentity> identity = base::parseProcessIdentity(owner))
        return base::processHasEnded(identity->pid, identity->startTime);
    // Lists of earlier studios are named by the process id alone.
    return allDigits(owner) && owner.size() <= 9 && hasEnded(base::textToInteger(owner));
}

} // namespace

void finishInterruptedSave() {
    const std::string run = base::runDirectory();
    for (const base::FolderEntry& entry : base::listFolder(run)) {
        if (entry.isFolder)
            continue;
        const std::string path = base::joinPath(run, entry.name);
        if (isListOfEndedStudio(entry.name, ".journal")) {
            // Committed: finish the renames.
            renameOverTargets(readPairs(path));
            base::deleteFile(path);
            base::syncFolderOf(path);
        } else if (isListOfEndedStudio(entry.name, ".prepare")) {
            // Only prepared: undo.
            removeTemporaries(readPairs(path));
            base::deleteFile(path);
        }
    }
    base::removeTemporariesOfEndedPrograms(run);
}

} // namespace project
