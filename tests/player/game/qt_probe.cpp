/*
 * Reads back what Qt shows, a widget's place or one pixel of a picture, and answers nullopt where
 * there is nothing to read.
 */
#include "qt_probe.h"

#include <QImage>
#include <QWidget>

std::optional<platform::ui::Rect> shownRect(const QWidget* widget) {
    if (widget == nullptr || !widget->isVisible())
        return std::nullopt;
    const QRect r = widget->geometry();
    return platform::ui::Rect{r.left(), r.top(), r.width(), r.height()};
}

std::optional<std::uint32_t> pixelOfPng(const std::string& png, int x, int y) {
    const QImage image = QImage::fromData(QByteArray::fromStdString(png));
    if (image.isNull() || !image.valid(x, y))
        return std::nullopt;
    // The mask drops the alpha byte: opaque red 0xFFFF0000 becomes 0xFF0000.
    return image.pixel(x, y) & 0xFFFFFFu;
}
