/*
 * Turns each listed resource entry into a file path and sorts those paths by hidden names,
 * settings folder, project folder and library. The author's refusal is kept in
 * state.resourcesLeftOut from askAboutOutsideResources until endBuildResources, and
 * resourceLeftOutProblem reads it in between. Refused files are matched as the exact strings
 * resourceFilePath gives, so the project file's path must not change between question and build.
 */
#include "project/resource_files.h"

#include "base/files.h"
#include "project/path_text.h"
#include "project/scene_objects.h"

#include <algorithm>
#include <cstdlib>

namespace project {

namespace {

// The folder of the project file, without its last separator.
std::string projectFolder(const StudioState& state) {
    const std::string_view path = state.projectFilePath;
    const std::string_view name = lastPathComponentView(path);
    std::string folder(path.substr(0, path.size() - name.size()));
    // A project path that is a bare file name leaves an empty prefix, which stands for the current
    // folder.
    return folder.empty() ? std::string(".") : folder;
}

// Compares exact text, so two spellings of one file count as two.
bool listed(const std::vector<std::string>& files, const std::string& file) {
    return std::find(files.begin(), files.end(), file) != files.end();
}

} // namespace

std::string resourceFilePath(const StudioState& state, std::string_view entry) {
    // Without a project file there is no folder to join to, so the entry comes back unchanged even
    // when relative.
    if (entry.empty() || base::nativePath(entry).starts_with('/') || state.projectFilePath.empty())
        return std::string(entry);
    return base::joinPath(projectFolder(state), entry);
}

std::string studioSettingsFolder() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    std::string folder;
    // A relative XDG_CONFIG_HOME is ignored and HOME is tried instead.
    if (config != nullptr && *config == '/')
        folder = base::systemPathFromNative(config);
    else if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
        folder = base::joinPath(base::systemPathFromNative(home), ".config");
    // With neither variable usable the result is empty, which callers must test before comparing
    // folders.
    return folder.empty() ? std::string() : base::joinPath(folder, "QUILKIT4");
}

namespace {

// Whether a folder or file below the project file's folder, on the way to
// `file`, has a name beginning with "." (a project kept in the home folder
// must not publish ".ssh/..." as one of its own files).
bool hiddenWithinProject(const StudioState& state, std::string_view file) {
    if (state.projectFilePath.empty())
        return false;
    // Both paths are made canonical first, so that the prefix comparison below works on the same
    // form of each.
    const std::string path = base::nativePath(base::canonicalPath(file));
    std::string root = base::nativePath(base::canonicalPath(projectFolder(state)));
    if (path.empty() || root.empty())
        return false;
    // The closing separator keeps /work/app from matching /work/app2/x.
    if (root.back() != '/')
        root += '/';
    if (path.compare(0, root.size(), root) != 0)
        return false;
    // Tests the first character of each name below the root: with root /home/a/ and path
    // /home/a/.ssh/id, position 8 is the dot. Names within the root itself are not tested, so a
    // project kept under a hidden folder can still use its own files.
    for (std::size_t start = root.size(); start < path.size();) {
        if (path[start] == '.')
            return true;
        const std::size_t slash = path.find('/', start);
        if (slash == std::string::npos)
            break;
        start = slash + 1;
    }
    return false;
}

} // namespace

bool isNeverCopiedResource(const StudioState& state, std::string_view file) {
    return isNeverCopiedResource(file) || hiddenWithinProject(state, file);
}

bool isNeverCopiedResource(std::string_view file) {
    // Through links too: the name the project gives may lead elsewhere.
    if (lastPathComponentView(file).starts_with('.') ||
        lastPathComponentView(base::canonicalPath(file)).starts_with('.'))
        return true;
    const std::string settings = studioSettingsFolder();
    return !settings.empty() && base::isInsideFolder(file, settings);
}

bool isOutsideProject(const StudioState& state, std::string_view file) {
    // Before the project has a file, the library alone counts as inside.
    if (!state.projectFilePath.empty() && base::isInsideFolder(file, projectFolder(state)))
        return false;
    return !base::isInsideFolder(file, libraryFolder());
}

std::vector<std::string> outsideResources(const StudioState& state) {
    std::vector<std::string> files;
    for (const std::string& entry : state.resourcePaths) {
        const std::string file = resourceFilePath(state, entry);
        // Files that are never copied are dropped first, so the author is not asked about
        // something the answer cannot change.
        if (!isNeverCopiedResource(state, file) && isOutsideProject(state, file) && !listed(files, file))
            files.push_back(file);
    }
    return files;
}

std::vector<std::string> neverCopiedResources(const StudioState& state) {
    std::vector<std::string> files;
    for (const std::string& entry : state.resourcePaths) {
        const std::string file = resourceFilePath(state, entry);
        if (isNeverCopiedResource(state, file) && !listed(files, file))
            files.push_back(file);
    }
    return files;
}

void askAboutOutsideResources(Studio& studio) {
    StudioState& state = studio.state;
    // Cleared before the early return, so an earlier build's refusal cannot carry over.
    state.resourcesLeftOut.clear();
    const std::vector<std::string> outside = outsideResources(state);
    if (outside.empty())
        return;
    std::string text = "这些资源在工程文件夹和资源库之外：";
    for (const std::string& file : outside)
        text += "\r\n" + file;
    text += "\r\n是否把它们复制到编译结果中？选“否”则这次编译不带它们。";
    namespace box = platform::ui::message_box;
    // One answer covers the whole list, and anything but yes refuses it.
    if (studio.app.services().messageBox(text, box::yesNo | box::iconQuestion, "询问：") !=
        box::pressedYes)
        state.resourcesLeftOut = outside;
}

void endBuildResources(StudioState& state) { state.resourcesLeftOut.clear(); }

bool resourceGoesIntoBuild(const StudioState& state, std::string_view entry) {
    return resourceLeftOutProblem(state, entry).empty();
}

std::string resourceLeftOutProblem(const StudioState& state, std::string_view entry) {
    const std::string file = resourceFilePath(state, entry);
    // The first reason that applies is the one reported; an empty result means the entry is
    // copied, which resourceGoesIntoBuild relies on.
    if (isNeverCopiedResource(state, file))
        return "隐藏文件和工作室设置文件夹中的文件不会复制";
    if (listed(state.resourcesLeftOut, file))
        return "它在工程之外，没有同意复制";
    if (base::isOtherThanRegularFile(file))
        return "它不是普通文件";
    return {};
}

} // namespace project
