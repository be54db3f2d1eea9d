// The files one build or export has written so far. Many objects share a
// picture, and every window shares the project's resources: a target that
// already holds what the same source made is not made again, so a build
// copies each distinct picture once. Any other write to a target forgets
// it, so the last writer still decides what a file holds.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>

namespace publish {

class WrittenFiles {
public:
    // Makes `target` from `source` through `make` unless it was made from
    // the same source last; the result is the one of that making.
    bool makeOnce(const std::string& source, const std::string& target,
                  const std::function<bool()>& make) {
        const auto found = made_.find(target);
        if (found != made_.end() && found->second.first == source)
            return found->second.second;
        const bool ok = make();
        made_[target] = {source, ok};
        return ok;
    }

    // `target` was written by some other means.
    void forget(const std::string& target) { made_.erase(target); }

private:
    // target -> the source it was last made from, and whether that worked.
    std::map<std::string, std::pair<std::string, bool>> made_;
};

} // namespace publish
