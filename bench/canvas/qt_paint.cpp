// Paints a widget at once, as its next paint event would. Compiled without
// the GBK flag, since Qt's headers want UTF-8.
#include <QWidget>

void paintWidgetNow(QWidget* widget) {
    widget->repaint();
}
