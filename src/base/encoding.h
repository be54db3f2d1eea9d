// Conversions between the system's GBK texts and Unicode, through glibc iconv
// (code page 936). They never fail: an invalid UTF-8 sequence becomes U+FFFD,
// a character that GBK lacks becomes "?", the code page's default character,
// and a GBK byte that starts no character becomes U+FFFD.
#pragma once

#include <string>
#include <string_view>

namespace base {

std::u16string gbkToUtf16(std::string_view text);
std::string utf16ToGbk(std::u16string_view units);
std::u16string utf8ToUtf16(std::string_view bytes);
std::string utf16ToUtf8(std::u16string_view units);

inline std::string gbkToUtf8(std::string_view text) { return utf16ToUtf8(gbkToUtf16(text)); }
inline std::string utf8ToGbk(std::string_view bytes) { return utf16ToGbk(utf8ToUtf16(bytes)); }

} // namespace base
