/*
 * Converts picture files to opaque BMP or PNG, measures pictures, and encodes raw ARGB pixels as
 * PNG. Both conversions run through one path: read the file whole, decode it, blend it over black,
 * encode it in memory, then write the target. Failures are reported by return value: false, an
 * empty optional or an empty string.
 */
#include "platform/image/image.h"

#include "base/files.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>

namespace platform::image {
namespace {

std::optional<QImage> readPicture(std::string_view path) {
    const auto bytes = base::readWholeFile(path);
    if (!bytes)
        return std::nullopt;
    QImage picture;
    if (!picture.loadFromData(reinterpret_cast<const uchar*>(bytes->data()),
                              static_cast<int>(bytes->size())))
        return std::nullopt;
    return picture;
}

// The picture without alpha, as it shows over black, 8 bits to a channel.
QImage opaqueOverBlack(const QImage& picture) {
    QImage result(picture.size(), QImage::Format_RGB888);
    result.fill(Qt::black);
    // ARGB32 holds colours not yet multiplied by alpha, which the blend below relies on; a
    // premultiplied format would apply alpha twice.
    const QImage source = picture.convertToFormat(QImage::Format_ARGB32);
    for (int row = 0; row < source.height(); ++row) {
        const auto* in = reinterpret_cast<const QRgb*>(source.constScanLine(row));
        // Rows are fetched one by one because QImage pads each scan line to a multiple of four
        // bytes: a row 3 pixels wide has 9 bytes of colour but takes 12.
        uchar* out = result.scanLine(row);
        for (int column = 0; column < source.width(); ++column) {
            const unsigned alpha = qAlpha(in[column]);
            // Over black, blending is just scaling by alpha; adding 127 rounds to nearest. Red 3
            // at alpha 128 gives (384 + 127) / 255 = 2, where plain division would give 1. Alpha
            // 255 keeps the value and alpha 0 gives 0.
            out[3 * column] = static_cast<uchar>((qRed(in[column]) * alpha + 127) / 255);
            out[3 * column + 1] = static_cast<uchar>((qGreen(in[column]) * alpha + 127) / 255);
            out[3 * column + 2] = static_cast<uchar>((qBlue(in[column]) * alpha + 127) / 255);
        }
    }
    return result;
}

// The target is written last, from a complete encoding in memory, so a source that cannot be read,
// decoded or encoded leaves an existing target untouched.
bool convert(std::string_view sourcePath, std::string_view targetPath, const char* format,
             bool durable) {
    const auto picture = readPicture(sourcePath);
    if (!picture)
        return false;
    QByteArray encoded;
    QBuffer buffer(&encoded);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (!writer.write(opaqueOverBlack(*picture)))
        return false;
    const std::string_view bytes(encoded.constData(), static_cast<std::size_t>(encoded.size()));
    return durable ? base::writeWholeFile(targetPath, bytes) : base::writeScratchFile(targetPath, bytes);
}

} // namespace

bool convertToBmp(std::string_view sourcePath, std::string_view bmpPath) {
    return convert(sourcePath, bmpPath, "bmp", true);
}

bool convertToPng24(std::string_view sourcePath, std::string_view pngPath, bool durable) {
    return convert(sourcePath, pngPath, "png", durable);
}

std::optional<PictureSize> pictureSize(std::string_view path) {
    const auto bytes = base::readWholeFile(path);
    if (!bytes)
        return std::nullopt;
    // Shares the bytes instead of copying them, so the file contents must stay alive as long as
    // this array is read.
    QByteArray data = QByteArray::fromRawData(bytes->data(), static_cast<qsizetype>(bytes->size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // Asks for the size without decoding the pixels; formats that cannot tell give an invalid size
    // and fall through to the full decode.
    const QSize size = reader.size();
    if (size.isValid() && size.width() > 0 && size.height() > 0)
        return PictureSize{size.width(), size.height()};
    // Some readers know the size only after decoding.
    buffer.seek(0);
    // A fresh reader on the rewound buffer, since the first one may already have consumed part of
    // the data.
    QImageReader decoder(&buffer);
    const QImage picture = decoder.read();
    if (picture.isNull())
        return std::nullopt;
    return PictureSize{picture.width(), picture.height()};
}

std::string encodePng(int width, int height, int stride, const std::uint32_t* pixels) {
    if (width <= 0 || height <= 0 || pixels == nullptr)
        return {};
    // Borrows the caller's pixels for the length of the call; the stride counts bytes per row, not
    // pixels.
    const QImage picture(reinterpret_cast<const uchar*>(pixels), width, height, stride,
                         QImage::Format_ARGB32);
    QByteArray encoded;
    QBuffer buffer(&encoded);
    buffer.open(QIODevice::WriteOnly);
    if (!QImageWriter(&buffer, "png").write(picture))
        return {};
    return std::string(encoded.constData(), static_cast<std::size_t>(encoded.size()));
}

} // namespace platform::image
