// The peer of the start-up benchmark: the smallest Qt Widgets program that
// shows a window. With "--quit-after-ms N" it ends N ms after showing it.
#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("hello"));
    window.resize(640, 480);
    window.show();
    if (argc > 2 && std::strcmp(argv[1], "--quit-after-ms") == 0)
        QTimer::singleShot(std::atoi(argv[2]), &app, &QCoreApplication::quit);
    return app.exec();
}
