/*
 * Answers whether a name is a file in one folder, from memory while the folder's last stat vouches
 * for it, otherwise from the file system. A lookup first lets refreshIfDue() settle generation_
 * and trusted_; the caller's memo, then the shared answers_ map, count only under those two.
 */
#include "player/script/module_folder.h"

#include "base/encoding.h"
#include "base/files.h"
#include "base/text.h"

#include <sys/stat.h>

namespace player::script {

namespace {
constexpr std::int64_t quietNs = 2'000'000'000;

std::int64_t wallClockNs() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

std::int64_t nanoseconds(const timespec& time) {
    return static_cast<std::int64_t>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

// A module is a file of the module folder: a name with a separator in it
// (as a character, or on disk, where a byte that starts no GBK character
// stands alone before a "/"), "." or ".." would reach one elsewhere.
bool holdsSeparator(std::string_view name) {
    // A backslash byte can be the second half of a GBK character, so it needs the character-aware
    // search; "/" lies below the range of second bytes.
    return name.find('/') != std::string_view::npos ||
           base::findLastGbkChar(name, '\\') != std::string_view::npos || name == "." ||
           name == ".." || base::gbkToUtf8(name).find('/') != std::string::npos;
}
} // namespace

std::string ModuleFolder::filePath(std::string_view name) const {
    return folder_ + "/" + std::string(name);
}

void ModuleFolder::refreshIfDue() {
    std::int64_t now = coarseMonotonicNs();
    if (checkedAtNs_ >= 0 && now - checkedAtNs_ < lookIntervalNs)
        return;
    checkedAtNs_ = now;
    answersUntilClock_ = answersPerClockRead - 1;
    // Stays at its defaults when stat fails or finds no directory, so a folder that remains
    // missing keeps its generation.
    Signature seen;
    struct stat info {};
    if (nativeFolder_.empty())
        nativeFolder_ = base::nativePath(folder_);
    if (::stat(nativeFolder_.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
        seen.exists = true;
        seen.device = info.st_dev;
        seen.inode = info.st_ino;
        seen.modified = nanoseconds(info.st_mtim);
        seen.changed = nanoseconds(info.st_ctim);
    }
    if (!(seen == signature_)) {
        signature_ = seen;
        ++generation_;
    }
    // A missing folder holds nothing; its appearance changes the signature.
    std::int64_t wall = wallClockNs_ ? wallClockNs_() : wallClockNs();
    // With both times at 10.0 s, a look at 11.5 s leaves the folder untrusted and one at 12.0 s
    // trusts it. A time in the future gives a negative age, hence no trust.
    trusted_ = !seen.exists || (wall - seen.modified >= quietNs && wall - seen.changed >= quietNs);
}

bool ModuleFolder::look(std::string_view name, Memo& memo) {
    refreshIfDue();
    if (trusted_ && memo.generation == generation_)
        return memo.present;
    if (holdsSeparator(name)) {
        memo = {};
        return false;
    }
    if (trusted_) {
        if (answersGeneration_ != generation_) {
            answers_.clear();
            answersGeneration_ = generation_;
        }
        const std::string key(name);
        auto known = answers_.find(key);
        // Negative answers are stored too.
        if (known == answers_.end())
            known = answers_.emplace(key, signature_.exists && !name.empty() &&
                                              base::fileExists(filePath(name)))
                        .first;
        memo = {generation_, known->second};
        return known->second;
    }
    bool present = !name.empty() && signature_.exists && base::fileExists(filePath(name));
    // Generation 0 never matches, as generation_ starts at 1, so the next ask tests the file
    // again.
    memo = {};
    return present;
}

} // namespace player::script
