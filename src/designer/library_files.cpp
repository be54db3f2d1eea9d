/*
 * Decides whether a file in the library may be overwritten or extended, given what the open
 * project uses. A file counts as used when an object's picture or an entry of the resource list
 * names it. The functions only answer, showing a message or a question where needed; writing is
 * left to the caller, who must ask first.
 */
#include "designer/library_files.h"

#include "project/path_text.h"
#include "project/scene_objects.h"

#include "base/animation_pack.h"
#include "base/files.h"
#include "base/text.h"

namespace designer {

namespace {

namespace box = platform::ui::message_box;

// Text whose presence in a file marks it as an animation pack already.
constexpr std::string_view packSeparator = "----------785---------";

// Empty paths match nothing, so an object without a picture never counts as using a file. Both
// sides are brought to native form before they are compared.
bool samePath(std::string_view a, std::string_view b) {
    return !a.empty() && !b.empty() && base::nativePath(a) == base::nativePath(b);
}

bool isPictureOfAnObject(const project::Studio& studio, std::string_view path) {
    for (const project::SceneObject& object : studio.state.sceneObjects)
        if (samePath(object.imagePath, path))
            return true;
    return false;
}

bool isResource(const project::Studio& studio, std::string_view path) {
    for (const std::string& resource : studio.state.resourcePaths)
        if (samePath(resource, path))
            return true;
    return false;
}

void tell(project::Studio& studio, const std::string& text) {
    project::showStudioMessage(studio, text);
}

bool agrees(project::Studio& studio, const std::string& question) {
    // Any answer other than Yes counts as a refusal.
    return studio.app.services().messageBox(question, box::yesNo | box::iconQuestion, "询问：") ==
           box::pressedYes;
}

std::string inLibrary(std::string_view name) {
    return base::joinPath(project::libraryFolder(), name);
}

} // namespace

bool libraryFileInUse(const project::Studio& studio, std::string_view path) {
    return isPictureOfAnObject(studio, path) || isResource(studio, path);
}

bool mayReplaceLibraryFile(project::Studio& studio, const std::string& path,
                           std::string_view bytes) {
    if (!base::fileExists(path))
        return true;
    // Identical bytes pass without a question, even for a file in use, since replacing it would
    // change nothing. A file that cannot be read never equals them and goes on to the checks
    // below.
    if (base::readWholeFile(path) == std::optional<std::string>(bytes))
        return true;
    const std::string name = base::joinPath("lib", std::string(project::lastPathComponentView(path)));
    // Tested before the question, so the author is never asked about a replacement that would be
    // refused anyway.
    if (libraryFileInUse(studio, path)) {
        tell(studio, "资源库中的文件正被使用，不能替换：" + name);
        return false;
    }
    return agrees(studio, "资源库中已有同名文件，是否替换？\r\n" + name);
}

// For the name "walk" both walk and walk.bmp are examined. A walk.bmp without a walk beside it is
// refused even when unused, while with a pack present it passes unless something uses it.
bool mayUseAsPackName(project::Studio& studio, const std::string& name) {
    const std::string pack = inLibrary(name);
    const std::string preview = inLibrary(name + ".bmp");
    // Only pictures of objects are tested here: a pack listed among the resources may still take
    // more frames.
    if (isPictureOfAnObject(studio, pack)) {
        tell(studio, "这是对象使用的图片，不能作为动画包：" + name);
        return false;
    }
    // The preview goes beside the pack: a picture of that name that is not
    // the preview of this very pack would be lost.
    if (base::fileExists(preview) &&
        (libraryFileInUse(studio, preview) || !base::fileExists(pack))) {
        tell(studio, "动画包的预览会替换资源库中的图片：" + name + ".bmp");
        return false;
    }
    if (base::fileExists(pack)) {
        const std::string bytes = base::readWholeFile(pack).value_or("");
        // An empty file, or one that holds the separator, is accepted without a question; other
        // content needs the author's consent.
        if (!bytes.empty() && base::findText(bytes, packSeparator) == std::string::npos &&
            !agrees(studio, "资源库中已有同名文件，是否把它作为动画包，在其后添加帧？\r\n" +
                                base::joinPath("lib", name)))
            return false;
    }
    return true;
}

// Answers silently, so telling the author about a refusal is up to the caller.
bool mayWritePreview(const project::Studio& studio, const std::string& packName) {
    return !libraryFileInUse(studio, inLibrary(packName + ".bmp"));
}

} // namespace designer
