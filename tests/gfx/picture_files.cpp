/*
 * Carries pixels between plain ARGB vectors and picture files by way of QImage, and supplies a
 * fixed GIF, a generated pattern and temporary folders for tests that load pictures. The vectors
 * hold row after row, so writing and reading back both use index y * width + x.
 */
#include "picture_files.h"

#include <QImage>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace testpictures {

bool writePicture(const std::string& nativePath, const Pixels& pixels, const char* format) {
    QImage image(pixels.width, pixels.height, QImage::Format_ARGB32);
    for (int y = 0; y < pixels.height; ++y)
        for (int x = 0; x < pixels.width; ++x)
            image.setPixel(x, y, pixels.argb[static_cast<std::size_t>(y) * pixels.width + x]);
    // Quality 100 keeps the loss of JPEG low; -1 leaves the other formats at Qt's default.
    return image.save(QString::fromStdString(nativePath), format,
                      format == std::string("jpg") ? 100 : -1);
}

Pixels readPicture(const std::string& nativePath) {
    QImage image(QString::fromStdString(nativePath));
    Pixels result;
    if (image.isNull())
        return result;
    image = image.convertToFormat(QImage::Format_ARGB32);
    result.width = image.width();
    result.height = image.height();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            result.argb.push_back(image.pixel(x, y));
    return result;
}

bool writeGif(const std::string& nativePath) {
    static const unsigned char gif[] = {
        0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x03, 0x00, 0x02, 0x00, 0x81, 0x00, 0x00, 0xFF, 0x00,
        0x00, 0x00, 0xFF, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x2C, 0x00, 0x00, 0x00, 0x00,
        0x03, 0x00, 0x02, 0x00, 0x00, 0x02, 0x04, 0x44, 0x34, 0x12, 0x05, 0x00, 0x3B};
    std::ofstream out(nativePath, std::ios::binary);
    out.write(reinterpret_cast<const char*>(gif), sizeof gif);
    // A failed open also gives false, since it leaves the stream in a failed state.
    return static_cast<bool>(out);
}

Pixels pattern(int width, int height) {
    Pixels result{width, height, {}};
    // Pixel (1, 1) is 0xFF253B22: red 37, green 59, blue 11 + 23 = 34. As 37 and 59 are odd, red
    // and green alone tell pixels apart up to 256 x 256.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            result.argb.push_back(0xFF000000u | (static_cast<std::uint32_t>(x * 37 % 256) << 16) |
                                  (static_cast<std::uint32_t>(y * 59 % 256) << 8) |
                                  static_cast<std::uint32_t>((x * 11 + y * 23) % 256));
    return result;
}

ScratchFolder::ScratchFolder() {
    static int counter = 0;
    // The process id separates test programs that run at once, the counter the folders within one
    // program.
    native_ = (std::filesystem::temp_directory_path() /
               ("quilkit-gfx-" + std::to_string(::getpid()) + "-" + std::to_string(++counter)))
                  .string();
    // Clears what an earlier process with the same id may have left.
    std::filesystem::remove_all(native_);
    std::filesystem::create_directories(native_);
}

ScratchFolder::~ScratchFolder() {
    std::filesystem::remove_all(native_);
}

} // namespace testpictures
