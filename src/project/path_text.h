// Taking paths apart and converting texts between GBK and Unicode. None of
// these touches the file system or reports an error. Paths split at "\" and
// at "/", whichever comes last.
#pragma once

#include <string>
#include <string_view>

namespace project {

// The text after the last separator (the whole path when it holds none); the
// fixed text "VORI" for an empty path, which the resource tree shows as its
// root while no project is open.
std::string fileNameOfPath(std::string_view path);

// The last component cut before its first "." (a.b.png gives a); an empty
// text for an empty path.
std::string baseNameOfPath(std::string_view path);

// The text after the last separator (the whole path when it holds none); an
// empty path gives an empty text.
std::string lastPathComponent(std::string_view path);
// The same as a part of `path`.
std::string_view lastPathComponentView(std::string_view path);

// The game icon of the project whose file is `projectFilePath`: the base
// name followed by ".png", in the project file's folder (D:\games\demo gives
// D:\games\demo.png). Empty while the project has no file.
std::string gameIconPath(std::string_view projectFilePath);

// UTF-16LE code units as bytes, followed by one zero unit.
std::string textToUtf16(std::string_view text);
// UTF-8 bytes followed by exactly one zero byte.
std::string textToUtf8(std::string_view text);
// GBK text of UTF-16LE bytes, up to the first zero unit or the end.
std::string utf16ToText(std::string_view utf16Bytes);
// GBK text of UTF-8 bytes, up to the first zero byte or the end. Invalid
// sequences become U+FFFD and then the code page's default character "?".
std::string utf8ToText(std::string_view utf8Bytes);

} // namespace project
