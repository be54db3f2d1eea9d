// The pictures that a window's scripts name by a literal text, such as
// 创建精灵(“星星.bmp”,…) or 置精灵图片(精灵1,“星星.png”): a built game and
// its pages must carry them beside the designed objects' pictures.
#pragma once

#include "project/studio_state.h"

#include <string>
#include <string_view>
#include <vector>

namespace publish {

struct ScriptPicture {
    std::string name;   // the file name of the literal (the player drops its folders)
    std::string source; // the file it is made from
};

// The file name of every distinct literal of the window's three scripts
// that has a picture's extension and names a project resource of that
// file name or a picture of the library (the file itself, or its PNG or BMP
// by base name), in the order the scripts name them.
std::vector<ScriptPicture> picturesNamedByScripts(const project::StudioState& state);

// Whether the file name ends with "." and `extension`, in any case.
bool hasExtension(std::string_view name, std::string_view extension);

// The picture of an extension object that shows one (a progress bar's bar),
// in the library, or empty: its resource text names it relative to the
// library, and the player asks for its base name.
std::string extensionPictureSource(const project::SceneObject& object);

} // namespace publish
