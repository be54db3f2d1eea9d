// Pictures of the headless model. Uses QtGui for decoding and PNG encoding,
// so this file is compiled without the GBK flag and holds no Chinese text.
#include "platform/headless/headless.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

namespace platform::headless {

using namespace platform::ui;

namespace {

QColor toQColor(Colour c) {
    return QColor(redOf(c), greenOf(c), blueOf(c));
}

// Wraps the frame's pixels without copying them, so the returned image must not outlive the
// frame's buffer. An empty frame gives a null image, which callers test before drawing.
QImage frameImage(const PixelFrame& frame) {
    if (frame.empty())
        return {};
    return QImage(reinterpret_cast<const uchar*>(frame.pixels), frame.width, frame.height,
                  frame.stride, QImage::Format_ARGB32);
}

// Paints the children of one container and recurses into nested ones; a null container stands for
// the window itself. Later children cover earlier ones where they overlap, and a hidden container
// hides its whole subtree because the recursion is never reached.
void paintControls(QPainter& painter, const Window& window, const Control* container,
                   QPoint origin) {
    for (Control* c : window.childrenOf(container)) {
        if (!c->isVisual() || !c->shown() || c->kind() == ControlKind::menu)
            continue;
        // Positions are relative to the container: with origin (10, 20), a control at left 5, top
        // 7 is painted at (15, 27).
        QRect r(origin.x() + c->left(), origin.y() + c->top(), c->width(), c->height());
        // The layers go from back to front: colour, picture, frame. A default back colour paints
        // nothing, so whatever lies beneath stays visible.
        if (c->backColour() != kDefaultColour)
            painter.fillRect(r, toQColor(c->backColour()));
        if (!c->picture().empty()) {
            QImage picture = QImage::fromData(reinterpret_cast<const uchar*>(c->picture().data()),
                                              static_cast<int>(c->picture().size()));
            if (!picture.isNull())
                painter.drawImage(r.topLeft(), picture);
        }
        if (c->kind() == ControlKind::pictureBox) {
            QImage frame = frameImage(static_cast<const PictureBox*>(c)->frame());
            if (!frame.isNull())
                painter.drawImage(r.topLeft(), frame);
        }
        if (c->isContainer()) {
            // Saving and restoring brings back the previous clip, so this container's rectangle
            // does not cut off the siblings painted after it.
            painter.save();
            painter.setClipRect(r);
            paintControls(painter, window, c, r.topLeft());
            painter.restore();
        }
    }
}

QImage windowImage(const Window& window) {
    Size size = window.clientSize();
    // At least one pixel each way: a QImage of zero width or height is null and cannot be painted
    // on.
    QImage image(std::max(1, size.width), std::max(1, size.height), QImage::Format_ARGB32);
    image.fill(window.backColour() == kDefaultColour ? QColor(240, 240, 240)
                                                     : toQColor(window.backColour()));
    QPainter painter(&image);
    if (!window.picture().empty()) {
        QImage picture = QImage::fromData(reinterpret_cast<const uchar*>(window.picture().data()),
                                          static_cast<int>(window.picture().size()));
        if (!picture.isNull())
            painter.drawImage(0, 0, picture);
    }
    QImage frame = frameImage(window.frame());
    if (!frame.isNull())
        painter.drawImage(0, 0, frame);
    paintControls(painter, window, nullptr, {0, 0});
    return image;
}

std::string png(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        return {};
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

} // namespace

std::string renderWindowPng(const Window& window) {
    return png(windowImage(window));
}

std::string renderScreenPng(const Application& app, Size screen) {
    QImage image(std::max(1, screen.width), std::max(1, screen.height), QImage::Format_ARGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    // Windows are painted in list order, so a later one covers an earlier one.
    for (Window* w : app.openWindows())
        if (w->visible())
            painter.drawImage(w->left(), w->top(), windowImage(*w));
    // Painting has to be finished before the image is encoded.
    painter.end();
    return png(image);
}

} // namespace platform::headless
