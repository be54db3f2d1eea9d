// The resource files a project lists: where a listed path points, which of
// them a build copies, and the question a build asks before it copies a file
// from outside the project. A project someone else made may list any path;
// what the author publishes is what the author agreed to.
#pragma once

#include "project/studio.h"

#include <string>
#include <string_view>
#include <vector>

namespace project {

// The file a resource entry names: a relative entry is taken in the project
// file's folder (never the studio's current folder); an absolute one as it
// stands.
std::string resourceFilePath(const StudioState& state, std::string_view entry);

// "$XDG_CONFIG_HOME/QUILKIT4" (by default "~/.config/QUILKIT4"), where the
// studio keeps the Android signing key and its password.
std::string studioSettingsFolder();

// Whether the file is never copied into a build or an export: one inside the
// studio's settings folder, or one whose own name begins with ".".
bool isNeverCopiedResource(std::string_view file);
// The same, and also a file reached through a folder whose name begins with
// "." below the project file's folder.
bool isNeverCopiedResource(const StudioState& state, std::string_view file);

// Whether the file lies outside both the project file's folder and the
// run directory's library.
bool isOutsideProject(const StudioState& state, std::string_view file);

// The files (as resourceFilePath gives them) of the listed resources that lie
// outside the project and may be copied, and those never copied; each once,
// in list order.
std::vector<std::string> outsideResources(const StudioState& state);
std::vector<std::string> neverCopiedResources(const StudioState& state);

// Before a build or an export: when resources lie outside the project, asks
// the author whether to copy them, naming each; "no" leaves them out of this
// build (until endBuildResources). The project and its changed mark stay.
void askAboutOutsideResources(Studio& studio);
void endBuildResources(StudioState& state);

// Whether a build copies the resource entry: its file is not one never
// copied, and not one the author left out of this build.
bool resourceGoesIntoBuild(const StudioState& state, std::string_view entry);
// Why the build leaves the entry out, as its output says it, or "": also a
// FIFO or a device, which is never opened.
std::string resourceLeftOutProblem(const StudioState& state, std::string_view entry);

// Asks when made, forgets the answer when the build is done.
class BuildResourceChoice {
  public:
    explicit BuildResourceChoice(Studio& studio) : state_(studio.state) {
        askAboutOutsideResources(studio);
    }
    ~BuildResourceChoice() { endBuildResources(state_); }
    BuildResourceChoice(const BuildResourceChoice&) = delete;

  private:
    StudioState& state_;
};

} // namespace project
