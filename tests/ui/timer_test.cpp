/*
 * Checks when timers tick, using the backend's clock so that each time is exact. A shared log
 * notes which timer ticked and at what millisecond, and tests compare it with times worked out by
 * hand. Timers run only while their window is open, and a period counts from the opening or from
 * the last time it was set. When several are due at the same time, they tick in the order they
 * were made.
 */
#include "platform/headless/headless.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;
using headless::HeadlessBackend;

namespace {

struct TickLog {
    std::vector<std::string> entries;
    // Entries read as name and time, such as "1@530".
    void add(const ui::Application& app, const std::string& what) {
        entries.push_back(what + "@" + std::to_string(app.nowMs()));
    }
};

class ClockWindow : public ui::Window {
  public:
    ClockWindow(ui::Application& app, TickLog& log) : Window(app, "ClockWindow") {
        // These handlers outlive the constructor. Capturing by reference still works because app
        // and log are themselves references to objects that live on; a parameter taken by value
        // would be gone by the first tick.
        时钟1.onTick = [&] { log.add(app, "1"); };
        时钟2.onTick = [&] { log.add(app, "2"); };
    }
    ui::Timer 时钟1{*this, "时钟1", 30};
    ui::Timer 时钟2{*this, "时钟2", 100};
    // Given no period here; the test of the pause sets one.
    ui::Timer 时钟3{*this, "时钟3"};
};

// The log comes before the window whose handlers write to it, so it is destroyed after the window.
struct TimerTest : ::testing::Test {
    HeadlessBackend backend;
    ui::Application app{backend};
    TickLog log;
    ClockWindow window{app, log};
};

} // namespace

TEST_F(TimerTest, TimersWaitForTheirWindowAndTickInTimeOrder) {
    backend.advance(500);
    EXPECT_TRUE(log.entries.empty()) << "a closed window's timers do not run";

    // Set while the window is closed, so the 90 ms count from the opening at 500: ticks at 590 and
    // 680, and the next would be at 770, after the end at 700.
    window.时钟2.setPeriod(90);
    window.open();
    backend.advance(200);
    // Equal times go in the order the timers were made.
    std::vector<std::string> expected{"1@530", "1@560", "1@590", "2@590",
                                      "1@620", "1@650", "1@680", "2@680"};
    EXPECT_EQ(log.entries, expected);
}

TEST_F(TimerTest, PeriodZeroStopsAndAnyOtherRestartsFromNow) {
    window.open();
    backend.advance(50); // 时钟1 ticked at 30
    window.时钟1.setPeriod(0);
    EXPECT_FALSE(window.时钟1.running());
    backend.advance(100);
    window.时钟1.setPeriod(40); // restarts at 150: next ticks 190, 230
    backend.advance(100);
    std::vector<std::string> expected{"1@30", "2@100", "1@190", "2@200", "1@230"};
    EXPECT_EQ(log.entries, expected);

    // Setting the same period again restarts the count as well.
    log.entries.clear();
    backend.advance(30); // now 280; 时钟1 is due at 270
    window.时钟1.setPeriod(40);
    // The restart at 280 moves the next tick to 320, and the clock stops at 319. Had the old count
    // gone on, there would be a tick at 310.
    backend.advance(39);
    EXPECT_EQ(log.entries, (std::vector<std::string>{"1@270", "2@300"}));
}

TEST_F(TimerTest, CreatedHandlerSeesTimersRunningAndClosingStopsThem) {
    bool runningAtCreation = false;
    window.onCreated = [&] {
        runningAtCreation = window.时钟1.running();
        // Stopping a timer in the created handler takes effect before its first tick, so only 时钟1
        // is logged: 30, 60 and 90.
        window.时钟2.setPeriod(0);
    };
    window.open();
    EXPECT_TRUE(runningAtCreation);
    backend.advance(100);
    EXPECT_EQ(log.entries.size(), 3u);
    EXPECT_EQ(log.entries.back(), "1@90");

    window.close();
    backend.advance(1000);
    EXPECT_EQ(log.entries.size(), 3u);
}

TEST_F(TimerTest, HandlerThatStopsAnotherTimerDueAtTheSameTimeStopsItsTick) {
    window.时钟1.setPeriod(100);
    // Replaces the handler set in the constructor. Both timers are due at 100 and 时钟1 goes first,
    // so the other must be checked again before it ticks and not taken from a list made
    // beforehand.
    window.时钟1.onTick = [&] {
        log.add(app, "1");
        window.时钟2.setPeriod(0);
    };
    window.open();
    backend.advance(100);
    EXPECT_EQ(log.entries, std::vector<std::string>{"1@100"});
}

TEST_F(TimerTest, ALateTimerTicksOnceThenAFullPeriodLater) {
    window.时钟2.setPeriod(0);
    window.open();
    // The clock moves to 100 without any events, past the ticks due at 30, 60 and 90.
    backend.pause(100, false); // the program stands still through three ticks
    EXPECT_TRUE(log.entries.empty());
    backend.advance(0);
    backend.advance(30);
    // The missed ticks shrink to one, raised at 100. The next follows a full period later, at 130,
    // not at 120 as the old rhythm would have it.
    EXPECT_EQ(log.entries, (std::vector<std::string>{"1@100", "1@130"}));
}

TEST_F(TimerTest, PauseThatProcessesEventsRunsTicksInside) {
    window.时钟2.setPeriod(0);
    window.时钟3.setPeriod(1000);
    window.时钟3.onTick = [&] {
        log.add(app, "3 begins");
        // The handler is still running while other timers tick inside this call, so handlers have
        // to expect others to run between their own lines.
        app.services().pause(100, true);
        log.add(app, "3 ends");
    };
    window.open();
    backend.advance(999);
    log.entries.clear();
    // From 999 to 1100: 1 ms until 时钟3 is due, and the 100 ms its handler spends in the pause.
    backend.advance(101);
    // 时钟1 was due at 1020 .. 1080 during the pause.
    std::vector<std::string> expected{"3 begins@1000", "1@1020", "1@1050", "1@1080", "3 ends@1100"};
    EXPECT_EQ(log.entries, expected);
}
