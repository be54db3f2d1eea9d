// The PC build: the project becomes a folder that runs as a game, with the
// player program, one game data file per window, the object images, the
// resource files and the modules.
#pragma once

#include <string_view>

namespace build {

// Creates `target` (no error when it exists) and copies every file of
// `source` into it under the file's base name, so "创建进度条.txt" lands as
// "创建进度条". Failures are not reported: a file that cannot be copied is
// left out. Subfolders are not copied.
void copyFolderWithoutExtensions(std::string_view source, std::string_view target);

// Writes `bytes` as the program file `path` with its run bit, replacing any
// file of that name; the file appears whole or not at all. False when it
// could not be written or made runnable.
bool writeProgramFile(std::string_view path, std::string_view bytes);

} // namespace build
