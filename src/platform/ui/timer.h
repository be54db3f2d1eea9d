// A timer of a window. Its period is in milliseconds: 0 stops it, any other
// value (re)starts it, so the first tick comes a full period after the set.
// It runs only while its window is open.
#pragma once

#include "platform/ui/control.h"

#include <cstdint>

namespace platform::ui {

class Timer : public ControlOf<Timer, ControlKind::timer> {
  public:
    Timer(Window& window, std::string name, int periodMs = 0);
    Timer(const Timer& other);
    ~Timer() override;

    bool isVisual() const override { return false; }

    int period() const { return period_; }
    void setPeriod(int ms);
    bool running() const { return scheduled_; }

    Event<> onTick;

  private:
    friend class Application;
    friend class Window;
    void schedule(); // from now, when the window is open and the period not 0
    void unschedule();

    int period_ = 0;
    bool scheduled_ = false;
    std::int64_t due_ = 0;
    std::uint64_t sequence_ = 0;
};

} // namespace platform::ui
