/*
 * Cuts paths and converts texts on GBK bytes. The path functions all rest on one scan for the last
 * separator, which steps over two-byte characters; the conversions go through UTF-16 and add a
 * closing zero on the way out or stop at one on the way in.
 */
#include "project/path_text.h"

#include "base/encoding.h"
#include "base/text.h"

namespace project {

std::string lastPathComponent(std::string_view path) {
    return std::string(lastPathComponentView(path));
}

std::string_view lastPathComponentView(std::string_view path) {
    // The last "\\" or "/" that is a character of its own, in one pass.
    std::size_t cut = std::string::npos;
    for (std::size_t i = 0; i < path.size();) {
        // The trail byte of a two-byte character can be 0x5C, the same value as "\", so both bytes
        // are skipped together. A lead byte that ends the path has no partner and counts as a
        // single byte.
        if (base::isGbkLeadByte(static_cast<unsigned char>(path[i])) && i + 1 < path.size()) {
            i += 2;
            continue;
        }
        if (path[i] == '\\' || path[i] == '/')
            cut = i;
        ++i;
    }
    // A path that ends in a separator gives an empty component.
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

std::string fileNameOfPath(std::string_view path) {
    if (path.empty())
        return "VORI";
    return lastPathComponent(path);
}

std::string baseNameOfPath(std::string_view path) {
    const std::string_view component = lastPathComponentView(path);
    // "." never is a GBK trail byte (trail bytes start at 0x40), so a byte
    // search is safe here.
    return std::string(component.substr(0, component.find('.')));
}

std::string gameIconPath(std::string_view projectFilePath) {
    if (projectFilePath.empty())
        return "";
    const std::string name = lastPathComponent(projectFilePath);
    // The name is the tail of the path, so cutting its length off leaves the folder with its
    // separator, or nothing for a bare file name.
    const std::string_view folder = projectFilePath.substr(0, projectFilePath.size() - name.size());
    return std::string(folder) + baseNameOfPath(name) + ".png";
}

std::string textToUtf16(std::string_view text) {
    std::u16string units = base::gbkToUtf16(text);
    std::string bytes;
    bytes.reserve(units.size() * 2 + 2);
    for (char16_t u : units) {
        bytes += static_cast<char>(u & 0xFF);
        bytes += static_cast<char>(u >> 8);
    }
    bytes.append(2, '\0');
    return bytes;
}

std::string textToUtf8(std::string_view text) {
    std::string bytes = base::utf16ToUtf8(base::gbkToUtf16(text));
    bytes += '\0';
    return bytes;
}

std::string utf16ToText(std::string_view utf16Bytes) {
    std::u16string units;
    // An odd last byte is ignored.
    for (std::size_t i = 0; i + 1 < utf16Bytes.size(); i += 2) {
        // Without the unsigned casts a byte from 0x80 up would be sign-extended and spoil the
        // other half; 2D 4E gives 0x4E2D.
        auto unit = static_cast<char16_t>(static_cast<unsigned char>(utf16Bytes[i]) |
                                          (static_cast<unsigned char>(utf16Bytes[i + 1]) << 8));
        if (unit == 0)
            break;
        units += unit;
    }
    return base::utf16ToGbk(units);
}

std::string utf8ToText(std::string_view utf8Bytes) {
    std::size_t zero = utf8Bytes.find('\0');
    if (zero != std::string_view::npos)
        utf8Bytes = utf8Bytes.substr(0, zero);
    return base::utf16ToGbk(base::utf8ToUtf16(utf8Bytes));
}

} // namespace project
