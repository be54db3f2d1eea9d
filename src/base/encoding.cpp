/*
 * Converts texts between GBK, UTF-16 and UTF-8, with UTF-16 as the middle form. The GBK side runs
 * through iconv, whose converter stops at input it cannot take; the caller then puts in a
 * replacement, steps over that input and goes on. The UTF-8 side is decoded and encoded by hand.
 * The iconv handles are kept per thread, so concurrent calls share no state.
 */
#include "base/encoding.h"

#include <cerrno>
#include <iconv.h>
#include <stdexcept>

namespace base {
namespace {

// One converter per direction and thread: opening one costs far more than a
// short conversion.
class Converter {
  public:
    // A throw here leaves no object, so the destructor never closes the failed handle.
    Converter(const char* to, const char* from) : handle_(iconv_open(to, from)) {
        if (handle_ == reinterpret_cast<iconv_t>(-1))
            throw std::runtime_error("iconv cannot convert between CP936 and UTF-16LE");
    }
    ~Converter() { iconv_close(handle_); }
    // A copy would close the same handle a second time.
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts as much as it can; returns false at a byte it cannot take,
    // leaving `in` there. Resets the shift state first.
    bool convert(const char*& in, std::size_t& inLeft, std::string& out) {
        // The handle is reused after failed conversions, so each call must begin from the initial
        // state.
        iconv(handle_, nullptr, nullptr, nullptr, nullptr);
        char buffer[1024];
        while (inLeft > 0) {
            char* outPtr = buffer;
            std::size_t outLeft = sizeof buffer;
            std::size_t rc = iconv(handle_, const_cast<char**>(&in), &inLeft, &outPtr, &outLeft);
            // Appended before the result is tested, so that what was converted ahead of a bad byte
            // is kept.
            out.append(buffer, static_cast<std::size_t>(outPtr - buffer));
            // E2BIG only says that the buffer is full, and the loop goes on with an empty one.
            // Other errors, a character cut off at the end among them, stop at the character.
            if (rc == static_cast<std::size_t>(-1) && errno != E2BIG)
                return false;
        }
        return true;
    }

  private:
    iconv_t handle_;
};

Converter& gbkToUtf16Converter() {
    thread_local Converter converter("UTF-16LE", "CP936");
    return converter;
}

Converter& utf16ToGbkConverter() {
    thread_local Converter converter("CP936", "UTF-16LE");
    return converter;
}

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// U+1F600 less 0x10000 is 0xF600; its upper ten bits are 0x3D and its lower ten 0x200, which gives
// D83D DE00.
void appendUtf16(std::u16string& out, char32_t c) {
    if (c < 0x10000) {
        out += static_cast<char16_t>(c);
    } else {
        c -= 0x10000;
        out += static_cast<char16_t>(0xD800 + (c >> 10));
        out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    }
}

} // namespace

std::u16string gbkToUtf16(std::string_view text) {
    std::string bytes;
    const char* in = text.data();
    std::size_t left = text.size();
    std::u16string result;
    // Only one byte is skipped after a failure, so the byte behind it gets its own chance to start
    // a character. "A" followed by a lone lead byte gives "A" and U+FFFD, and the next call, with
    // nothing left, ends the loop.
    while (!gbkToUtf16Converter().convert(in, left, bytes)) {
        bytes.append("\xFD\xFF", 2); // U+FFFD, little-endian
        ++in;
        --left;
    }
    result.resize(bytes.size() / 2);
    // The bytes 60 4F become 0x4F60. Without the unsigned casts a byte from 0x80 up would be
    // sign-extended and spoil the upper half.
    for (std::size_t i = 0; i < result.size(); ++i)
        result[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                          (static_cast<unsigned char>(bytes[2 * i + 1]) << 8));
    return result;
}

std::string utf16ToGbk(std::u16string_view units) {
    std::string little;
    little.reserve(units.size() * 2);
    for (char16_t u : units) {
        little += static_cast<char>(u & 0xFF);
        little += static_cast<char>(u >> 8);
    }
    const char* in = little.data();
    std::size_t left = little.size();
    std::string result;
    // The converter stops at the unit GBK lacks. D83D DE00 is skipped as four bytes for one "?",
    // while a lone D83D is skipped as two.
    while (left >= 2 && !utf16ToGbkConverter().convert(in, left, result)) {
        result += '?';
        auto unit = static_cast<char16_t>(static_cast<unsigned char>(in[0]) |
                                          (static_cast<unsigned char>(in[1]) << 8));
        // A surrogate pair is one character and one default character.
        std::size_t skip = 2;
        if (unit >= 0xD800 && unit < 0xDC00 && left >= 4) {
            auto next = static_cast<char16_t>(static_cast<unsigned char>(in[2]) |
                                              (static_cast<unsigned char>(in[3]) << 8));
            if (next >= 0xDC00 && next < 0xE000)
                skip = 4;
        }
        in += skip;
        left -= skip;
    }
    return result;
}

std::u16string utf8ToUtf16(std::string_view bytes) {
    std::u16string result;
    result.reserve(bytes.size());
    std::size_t i = 0;
    auto at = [&](std::size_t k) { return static_cast<unsigned char>(bytes[k]); };
    auto isTrail = [&](std::size_t k) { return k < bytes.size() && (at(k) & 0xC0) == 0x80; };
    while (i < bytes.size()) {
        unsigned char lead = at(i);
        char32_t c = 0;
        std::size_t length = 0;
        char32_t minimum = 0;
        // C0 and C1 could only begin overlong forms, and F5 and above would pass U+10FFFF, so they
        // keep length 0 and count as invalid, as stray trail bytes do.
        if (lead < 0x80) {
            c = lead, length = 1;
        } else if (lead >= 0xC2 && lead < 0xE0) {
            c = lead & 0x1F, length = 2, minimum = 0x80;
        } else if (lead >= 0xE0 && lead < 0xF0) {
            c = lead & 0x0F, length = 3, minimum = 0x800;
        } else if (lead >= 0xF0 && lead < 0xF5) {
            c = lead & 0x07, length = 4, minimum = 0x10000;
        }
        bool valid = length > 0;
        for (std::size_t k = 1; valid && k < length; ++k) {
            if (!isTrail(i + k))
                valid = false;
            else
                c = (c << 6) | (at(i + k) & 0x3F);
        }
        // The minimum refuses overlong forms: E0 80 AF decodes to 0x2F, below 0x800. Surrogates
        // are refused too, since they are no characters by themselves.
        if (valid && (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c < 0xE000)))
            valid = false;
        if (!valid) {
            // Each byte that starts no valid sequence stands for one U+FFFD.
            result += u'\uFFFD';
            // Only the lead is passed over: E4 BD 41 gives two U+FFFD and then "A".
            ++i;
            continue;
        }
        appendUtf16(result, c);
        i += length;
    }
    return result;
}

std::string utf16ToUtf8(std::u16string_view units) {
    std::string result;
    result.reserve(units.size() * 3);
    for (std::size_t i = 0; i < units.size(); ++i) {
        char32_t c = units[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
            units[i + 1] < 0xE000) {
            // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. The low half is consumed here,
            // or the next round would take it for a lone surrogate.
            c = 0x10000 + ((c - 0xD800) << 10) + (units[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c < 0xE000) {
            c = 0xFFFD;
        }
        appendUtf8(result, c);
    }
    return result;
}

} // namespace base
