// A 24-bit BMP of one colour, for tests that need a real picture file.
#pragma once

#include <array>
#include <functional>
#include <string>

inline std::string solidBmp(int width, int height, unsigned char red, unsigned char green,
                            unsigned char blue) {
    const int row = (width * 3 + 3) / 4 * 4;
    const int size = 54 + row * height;
    std::string b(static_cast<std::size_t>(size), '\0');
    auto put = [&b](int at, int value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            b[static_cast<std::size_t>(at + i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    b[0] = 'B';
    b[1] = 'M';
    put(2, size, 4);
    put(10, 54, 4);
    put(14, 40, 4);
    put(18, width, 4);
    put(22, height, 4);
    put(26, 1, 2);
    put(28, 24, 2);
    put(34, row * height, 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int at = 54 + y * row + x * 3;
            b[static_cast<std::size_t>(at)] = static_cast<char>(blue);
            b[static_cast<std::size_t>(at + 1)] = static_cast<char>(green);
            b[static_cast<std::size_t>(at + 2)] = static_cast<char>(red);
        }
    return b;
}

// A 24-bit BMP whose pixel at (x, y), counted from the top left, is
// colour(x, y) as red, green and blue.
inline std::string patternBmp(int width, int height,
                              const std::function<std::array<unsigned char, 3>(int, int)>& colour) {
    std::string b = solidBmp(width, height, 0, 0, 0);
    const int row = (width * 3 + 3) / 4 * 4;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::array<unsigned char, 3> rgb = colour(x, y);
            const std::size_t at = static_cast<std::size_t>(54 + (height - 1 - y) * row + x * 3);
            b[at] = static_cast<char>(rgb[2]);
            b[at + 1] = static_cast<char>(rgb[1]);
            b[at + 2] = static_cast<char>(rgb[0]);
        }
    return b;
}
