// Waiting in tests of the Qt programs: for a condition, and for a modal
// window to answer.
#pragma once

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include <functional>

// Lets Qt run until a condition holds, for at most ten seconds.
inline bool waitFor(const std::function<bool()>& condition) {
    QElapsedTimer clock;
    clock.start();
    while (!condition() && clock.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return condition();
}

// Runs `work` on the next modal widget of the given type once it is shown
// (a message box or a window opened modally runs its own loop, so the test
// answers from a timer inside it).
template <class Widget> QTimer* whenModalShows(std::function<void(Widget*)> work) {
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, work] {
        auto* widget = qobject_cast<Widget*>(QApplication::activeModalWidget());
        if (widget == nullptr)
            return;
        timer->stop();
        timer->deleteLater();
        work(widget);
    });
    timer->start();
    return timer;
}
