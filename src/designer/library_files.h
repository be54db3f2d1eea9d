// The files of the image library "<run dir>/lib" that the project relies on:
// no command replaces or empties one of them unasked. A picture that an
// object of the window shows, a resource of the project and the preview of
// an animation pack are such files.
#pragma once

#include "project/studio.h"

#include <string>
#include <string_view>

namespace designer {

// Whether the library file `path` is the picture of an object of the window
// being edited or one of the project's resources.
bool libraryFileInUse(const project::Studio& studio, std::string_view path);

// Whether `bytes` may be written over the library file `path`: yes when
// there is none or it holds those bytes already; a file in use is kept (the
// author is told); of any other file the author is asked.
bool mayReplaceLibraryFile(project::Studio& studio, const std::string& path,
                           std::string_view bytes);

// Whether the library may hold a pack named `name` for the selected
// animation object: its file and its preview "<name>.bmp" must not be
// pictures that something else shows. An existing file that is no pack
// (neither empty nor holding frames behind the separator) is taken only when
// the author agrees. The author is told why a name is refused.
bool mayUseAsPackName(project::Studio& studio, const std::string& name);

// Whether the preview of the pack `packName` may be written: not when it is
// the picture of an object or a resource.
bool mayWritePreview(const project::Studio& studio, const std::string& packName);

} // namespace designer
