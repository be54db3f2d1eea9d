/*
 * Paints controls of the ui model as Qt widgets and passes what the user does to a form's window
 * on to the backend. The widgets read their control afresh on each paint, so only the decoded
 * picture is kept between paints. The control pointer turns null once the backend detaches a
 * widget, and events can still arrive after that, which is why the handlers test it before use.
 * Pictures and pixel frames go through one painting routine, called after the background is
 * filled.
 */
#include "platform/qt/widgets.h"

#include <QCloseEvent>
#include <QPainter>
#include <QTimer>

namespace platform::qt {

namespace {

QColor toColour(ui::Colour c) {
    return QColor(ui::redOf(c), ui::greenOf(c), ui::blueOf(c));
}

// The kind decides which cast is valid, because static_cast checks nothing at run time. Kinds that
// carry no frame give null.
const ui::PixelFrame* frameOf(const ui::Control& control) {
    if (control.kind() == ui::ControlKind::pictureBox)
        return &static_cast<const ui::PictureBox&>(control).frame();
    if (control.kind() == ui::ControlKind::window)
        return &static_cast<const ui::Window&>(control).frame();
    return nullptr;
}

} // namespace

void PictureCache::paint(QPainter& painter, const ui::Control& control, QRect area,
                         bool stretched) {
    // Comparing the bytes lets a repaint with an unchanged picture skip the decoding. Bytes that
    // fail to decode are remembered as well: the image stays null and is not tried again until the
    // bytes differ.
    if (control.picture() != bytes_) {
        bytes_ = control.picture();
        image_ = QImage::fromData(reinterpret_cast<const uchar*>(bytes_.data()),
                                  static_cast<int>(bytes_.size()));
    }
    if (!image_.isNull()) {
        if (stretched)
            painter.drawImage(area, image_);
        else
            painter.drawImage(area.topLeft(), image_);
    }
    // Drawn after the picture, so the frame covers it where both exist, and at its own size even
    // when the picture is stretched.
    if (const ui::PixelFrame* frame = frameOf(control); frame != nullptr && !frame->empty()) {
        // Shares the pixels; the model keeps them alive while we paint.
        QImage pixels(reinterpret_cast<const uchar*>(frame->pixels), frame->width, frame->height,
                      frame->stride, QImage::Format_ARGB32);
        painter.drawImage(area.topLeft(), pixels);
    }
}

FormWidget::FormWidget(QtBackend::Impl& impl, ui::Window& window)
    : ModelView(&window), impl_(impl) {
    // Qt must not delete the widget on close, since closeEvent leaves its removal to the model.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
}

void FormWidget::paintEvent(QPaintEvent*) {
    if (window() == nullptr)
        return;
    QPainter painter(this);
    if (window()->backColour() != ui::kDefaultColour)
        painter.fillRect(rect(), toColour(window()->backColour()));
    picture_.paint(painter, *window(), rect(), false);
}

void FormWidget::closeEvent(QCloseEvent* event) {
    // The model decides; its close removes this widget.
    event->ignore();
    if (window() != nullptr)
        impl_.userClosed(*window());
}

void FormWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (window() != nullptr)
        impl_.userResized(*window());
}

void FormWidget::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    if (window() != nullptr)
        impl_.userResized(*window());
}

void FormWidget::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (window() == nullptr)
        return;
    if (event->type() == QEvent::ActivationChange)
        impl_.userActivated(*window(), isActiveWindow());
    // A state change that arrives while the backend's update count is above zero is not reported
    // to the model as input.
    if (event->type() == QEvent::WindowStateChange && impl_.updating == 0) {
        Qt::WindowStates s = windowState();
        // Minimised is tested first because Qt can set both flags at once: a maximised window that
        // is then minimised counts as minimised.
        window()->inputStateChanged(s & Qt::WindowMinimized   ? ui::WindowState::minimised
                                    : s & Qt::WindowMaximized ? ui::WindowState::maximised
                                                              : ui::WindowState::normal);
    }
}

PictureWidget::PictureWidget(const ui::Control& control, QWidget* parent)
    : QWidget(parent), ModelView(&control) {
    setMouseTracking(true);
}

void PictureWidget::paintEvent(QPaintEvent*) {
    if (control_ == nullptr)
        return;
    const ui::Control& control = *control_;
    QPainter painter(this);
    if (control.backColour() != ui::kDefaultColour)
        painter.fillRect(rect(), toColour(control.backColour()));
    bool stretched = false;
    bool bordered = false;
    if (control.kind() == ui::ControlKind::pictureBox) {
        const auto& box = static_cast<const ui::PictureBox&>(control);
        stretched = box.stretched();
        bordered = box.bordered();
    }
    if (control.kind() == ui::ControlKind::shapeBox) {
        const auto& shape = static_cast<const ui::ShapeBox&>(control);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(toColour(shape.lineColour()));
        painter.setBrush(Qt::NoBrush);
        // A one-pixel outline reaches one pixel past the rectangle's width and height. For a
        // widget 100 wide, the width of 99 puts the right edge at x = 99, the last visible column.
        QRect r = rect().adjusted(0, 0, -1, -1);
        switch (shape.shape()) {
        case ui::Shape::rectangle:
            painter.drawRect(r);
            break;
        case ui::Shape::roundedRectangle:
            painter.drawRoundedRect(r, 6, 6);
            break;
        case ui::Shape::ellipse:
            painter.drawEllipse(r);
            break;
        case ui::Shape::line:
            painter.drawLine(r.topLeft(), r.bottomRight());
            break;
        }
    }
    picture_.paint(painter, control, rect(), stretched);
    // The border comes last so that a stretched picture cannot cover it.
    if (bordered) {
        painter.setPen(Qt::gray);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

LabelWidget::LabelWidget(const ui::Control& control, QWidget* parent)
    : QLabel(parent), ModelView(&control) {
    setMouseTracking(true);
    setTextFormat(Qt::PlainText);
}

void LabelWidget::paintEvent(QPaintEvent* event) {
    if (control_ != nullptr && !control_->picture().empty()) {
        // This painter must end with its block, before the base class paints: Qt allows one active
        // painter per widget, and QLabel opens its own to draw the text over the picture.
        QPainter painter(this);
        picture_.paint(painter, *control_, rect(), true);
    }
    QLabel::paintEvent(event);
}

} // namespace platform::qt
