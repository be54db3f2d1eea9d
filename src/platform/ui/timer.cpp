/*
 * Keeps a timer known to its application from construction to destruction, and turns its period
 * into a due time counted from now.
 */
#include "platform/ui/timer.h"

#include "platform/ui/window.h"

namespace platform::ui {

Timer::Timer(Window& window, std::string name, int periodMs)
    : ControlOf(window, std::move(name)), period_(periodMs) {
    setVisible(false);
    app().addTimer(*this);
}

// The copy takes period and handler but not the running state, so it stays idle until scheduled.
Timer::Timer(const Timer& other) : ControlOf(other), period_(other.period_) {
    onTick = other.onTick;
    app().addTimer(*this);
}

Timer::~Timer() {
    app().removeTimer(*this);
}

void Timer::setPeriod(int ms) {
    period_ = ms < 0 ? 0 : ms;
    if (period_ == 0)
        unschedule();
    else
        schedule();
    app().backend().timersChanged();
}

void Timer::schedule() {
    if (!window().isOpen() || period_ == 0) {
        scheduled_ = false;
        return;
    }
    scheduled_ = true;
    due_ = app().nowMs() + period_;
}

void Timer::unschedule() {
    scheduled_ = false;
}

} // namespace platform::ui
