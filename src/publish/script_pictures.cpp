#include "publish/script_pictures.h"

#include "base/files.h"
#include "base/text.h"
#include "project/file_names.h"
#include "project/resource_files.h"
#include "platform/image/image.h"
#include "project/path_text.h"
#include "project/scene_objects.h"

#include <algorithm>
#include <cctype>
#include <set>

namespace publish {

namespace {

bool hasPictureExtension(std::string_view name) {
    for (const char* known : {"bmp", "png", "jpg", "jpeg", "gif"})
        if (hasExtension(name, known))
            return true;
    return false;
}

// The texts between “ and ” of a script.
std::vector<std::string> literalsOf(std::string_view script) {
    std::vector<std::string> literals;
    constexpr std::string_view open = "“";
    constexpr std::string_view close = "”";
    for (std::size_t at = base::findGbkText(script, open); at != std::string_view::npos;) {
        const std::size_t start = at + open.size();
        const std::size_t end = base::findGbkText(script.substr(start), close);
        if (end == std::string_view::npos)
            break;
        literals.emplace_back(script.substr(start, end));
        const std::size_t next = base::findGbkText(script.substr(start + end + close.size()), open);
        at = next == std::string_view::npos ? next : start + end + close.size() + next;
    }
    return literals;
}

std::string sourceOf(const project::StudioState& state, const std::string& name) {
    for (const std::string& entry : state.resourcePaths) {
        // The resource as the build copies it: entries it leaves out are
        // not taken here either.
        const std::string file = project::resourceFilePath(state, entry);
        if (project::fileNameOfPath(file) == name &&
            project::resourceLeftOutProblem(state, entry).empty() && base::fileExists(file))
            return file;
    }
    const std::string library = project::libraryFolder();
    const std::string base = project::baseNameOfPath(name);
    for (const std::string& candidate : {name, base + ".png", base + ".bmp"}) {
        const std::string path = base::joinPath(library, candidate);
        if (base::fileExists(path))
            return path;
    }
    return {};
}

} // namespace

bool hasExtension(std::string_view name, std::string_view extension) {
    if (name.size() <= extension.size() || name[name.size() - extension.size() - 1] != '.')
        return false;
    const std::string_view tail = name.substr(name.size() - extension.size());
    return std::equal(tail.begin(), tail.end(), extension.begin(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
}

std::vector<ScriptPicture> picturesNamedByScripts(const project::StudioState& state) {
    std::vector<ScriptPicture> pictures;
    std::set<std::string> seen;
    for (std::size_t part = 1; part < state.windowSections.size(); ++part) {
        for (const std::string& literal : literalsOf(state.windowSections[part])) {
            // The player finds a picture by its file name in the game's folder,
            // whatever folder the script names.
            std::string name = project::lastPathComponent(literal);
            if (!project::isPlainFileName(name) || !hasPictureExtension(name) ||
                !seen.insert(name).second)
                continue;
            std::string source = sourceOf(state, name);
            if (!source.empty())
                pictures.push_back({std::move(name), std::move(source)});
        }
    }
    return pictures;
}

std::string extensionPictureSource(const project::SceneObject& object) {
    if (object.imagePath != "拓展" || !project::libraryNameProblem(object.text).empty())
        return {};
    const std::string library = project::libraryFolder();
    const std::string named = base::joinPath(library, object.text);
    if (base::fileExists(named) && platform::image::pictureSize(named))
        return named;
    const std::string preview = named + ".bmp";
    if (base::fileExists(preview))
        return preview;
    return {};
}

} // namespace publish
