// Picture files: conversion to BMP and to 24-bit PNG, and their pixel size.
// Paths are system paths (GBK, "\" or "/"). Any format the installed image
// readers take is read (BMP, PNG, JPEG, GIF, ...). The target is written
// whole, through a temporary file and a rename. Both conversions drop the
// alpha channel by putting the picture over black. Safe to call from any
// thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform::image {

// False when the source cannot be read as a picture or the target cannot
// be written; the target is then left as it was. Without `durable` the
// target is not waited for on the disk: for writers that make the whole
// folder durable at once afterwards.
bool convertToBmp(std::string_view sourcePath, std::string_view bmpPath);
bool convertToPng24(std::string_view sourcePath, std::string_view pngPath, bool durable = true);

struct PictureSize {
    int width = 0;
    int height = 0;
};
// The width and height in pixels, or nothing when the file is no picture.
std::optional<PictureSize> pictureSize(std::string_view path);

// PNG bytes of 32-bit ARGB pixels (0xAARRGGBB), `stride` bytes to a row,
// alpha kept; "" when the size is empty or encoding fails.
std::string encodePng(int width, int height, int stride, const std::uint32_t* pixels);

} // namespace platform::image
