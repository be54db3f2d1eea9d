// Widgets of our own: the window of a form, picture boxes, shape boxes and
// labels that draw a picture or a frame of pixels behind their content.
#pragma once

#include "platform/qt/impl.h"

#include <QLabel>
#include <QWidget>

namespace platform::qt {

// A widget of ours that reads its control while painting; the backend
// detaches it when the control goes, since the widget itself is deleted
// later.
class ModelView {
  public:
    virtual ~ModelView() = default;
    void detach() { control_ = nullptr; }

  protected:
    explicit ModelView(const ui::Control* control) : control_(control) {}
    const ui::Control* control_;
};

// Draws a control's picture (file bytes, decoded once per change) and, for
// picture boxes and windows, its pixel frame.
class PictureCache {
  public:
    void paint(QPainter& painter, const ui::Control& control, QRect area, bool stretched);

  private:
    std::string bytes_;
    QImage image_;
};

class FormWidget : public QWidget, public ModelView {
  public:
    FormWidget(QtBackend::Impl& impl, ui::Window& window);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    ui::Window* window() const {
        return const_cast<ui::Window*>(static_cast<const ui::Window*>(control_));
    }
    QtBackend::Impl& impl_;
    PictureCache picture_;
};

class PictureWidget : public QWidget, public ModelView {
  public:
    PictureWidget(const ui::Control& control, QWidget* parent);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    PictureCache picture_;
};

class LabelWidget : public QLabel, public ModelView {
  public:
    LabelWidget(const ui::Control& control, QWidget* parent);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    PictureCache picture_;
};

} // namespace platform::qt
