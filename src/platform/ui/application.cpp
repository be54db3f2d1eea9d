/*
 * Keeps plain pointers to a program's open windows, timers, hot keys and drop targets, and raises
 * their events from the backend's loop. The pointers are not owned, so windowClosed, removeTimer
 * and controlGone have to take them off before the objects go. Event handlers may change these
 * lists or call back in, which is why state is updated before an event is raised and looked up
 * again afterwards. While takeCloseRequests takes in events, takingEvents_ holds back
 * fireDueTimers and runPosted, and both are woken again later. Work from other threads enters
 * through posted_, under its mutex.
 */
#include "platform/ui/application.h"

#include "platform/ui/media.h"
#include "platform/ui/timer.h"
#include "platform/ui/window.h"

#include <algorithm>
#include <cstdlib>

namespace platform::ui {

Application::Application(Backend& backend) : backend_(backend) {
    backend_.attach(*this);
}

Application::~Application() {
    backend_.detach(*this);
}

void Application::endProgram(int exitCode) {
    backend_.endProgram(exitCode);
    std::abort(); // a backend's end never returns
}

bool Application::keepsRunning() const {
    return std::any_of(openWindows_.begin(), openWindows_.end(),
                       [](Window* w) { return w->keepsProgramAlive(); });
}

void Application::activate(Window* window) {
    if (window == active_)
        return;
    Window* old = active_;
    active_ = window;
    if (old != nullptr && old->isOpen())
        old->raise(old->onDeactivated);
    // The deactivated handler may itself have activated another window; this one then gets no
    // activated event.
    if (window != nullptr && active_ == window)
        window->raise(window->onActivated);
}

Window* Application::findOpenWindow(std::string_view nameOrCaption) const {
    // Names are tried on all windows before any caption, so an early window named "A" wins over a
    // later one captioned "A".
    for (auto it = openWindows_.rbegin(); it != openWindows_.rend(); ++it)
        if ((*it)->name() == nameOrCaption)
            return *it;
    for (auto it = openWindows_.rbegin(); it != openWindows_.rend(); ++it)
        if ((*it)->text() == nameOrCaption)
            return *it;
    return nullptr;
}

void Application::windowOpened(Window& window) {
    openWindows_.push_back(&window);
}

void Application::windowClosed(Window& window) {
    std::erase(openWindows_, &window);
    std::erase_if(hotKeys_, [&](const HotKey& k) { return k.window == &window; });
    if (active_ == &window) {
        // The owner takes over, else the window opened last.
        Window* next = window.owner();
        if (next == nullptr || !next->isOpen())
            next = openWindows_.empty() ? nullptr : openWindows_.back();
        // Cleared first so that activate raises no deactivated event on the closing window, and
        // returns at once when next is null too.
        active_ = nullptr;
        activate(next);
    }
}

void Application::controlGone(Control& control) {
    std::erase_if(hotKeys_,
                  [&](const HotKey& k) { return k.target == &control || k.window == &control; });
    // Entries are blanked, not erased: each SourceScope pops one entry when it ends, so the stack
    // must keep its depth. eventSource() gives nullptr for a blanked one.
    std::replace(sources_.begin(), sources_.end(), &control, static_cast<Control*>(nullptr));
    if (active_ == &control)
        active_ = nullptr;
    // A drop target of a window that closes for good (a dialog) must not be
    // asked about the controls of windows opened later, nor name a control
    // that has gone.
    std::erase_if(dropTargets_,
                  [&](const FileDropTarget* t) { return static_cast<const Control*>(t) == &control; });
    for (FileDropTarget* t : dropTargets_)
        t->forgetTarget(control);
}

void Application::addTimer(Timer& timer) {
    timer.sequence_ = timerSequence_++;
    timers_.push_back(&timer);
}

void Application::removeTimer(Timer& timer) {
    std::erase(timers_, &timer);
    backend_.timersChanged();
}

std::optional<std::int64_t> Application::nextTimerDue() const {
    std::optional<std::int64_t> next;
    for (const Timer* t : timers_)
        if (t->scheduled_ && (!next || t->due_ < *next))
            next = t->due_;
    return next;
}

void Application::fireDueTimers() {
    // A handler is still running: the ticks come once it has returned.
    if (takingEvents_)
        return;
    // Read once, so that slow handlers do not make further timers due within this pass.
    const std::int64_t now = nowMs();
    std::vector<Timer*> fired;
    for (;;) {
        // The search starts afresh after each tick, since a handler may add, stop or remove
        // timers.
        Timer* first = nullptr;
        for (Timer* t : timers_) {
            if (!t->scheduled_ || t->due_ > now ||
                std::find(fired.begin(), fired.end(), t) != fired.end())
                continue;
            if (first == nullptr || t->due_ < first->due_ ||
                (t->due_ == first->due_ && t->sequence_ < first->sequence_))
                first = t;
        }
        if (first == nullptr)
            break;
        fired.push_back(first);
        // The next tick is set before the handler runs, so whatever the handler changes stands.
        // With period 100 and due 1000, a pass at 1030 gives 1100; a pass at 1250 also gets 1100,
        // which is past, and so moves to 1350.
        first->due_ += first->period_;
        if (first->due_ <= now)
            first->due_ = now + first->period_;
        first->raise(first->onTick);
        // The handler may have destroyed timers; keep only those that live.
        std::erase_if(fired, [&](Timer* t) {
            return std::find(timers_.begin(), timers_.end(), t) == timers_.end();
        });
    }
    backend_.timersChanged();
}

int Application::registerHotKey(Window& window, Control& target, int modifiers, int key) {
    int id = nextHotKeyId_++;
    hotKeys_.push_back({id, &window, &target, modifiers, key});
    return id;
}

void Application::unregisterHotKey(int id) {
    std::erase_if(hotKeys_, [&](const HotKey& k) { return k.id == id; });
}

bool Application::deliverHotKey(int modifiers, int key) {
    for (const HotKey& k : hotKeys_) {
        if (k.window == active_ && k.modifiers == modifiers && k.key == key) {
            // Copied out because the handler may unregister hot keys, which would leave k
            // dangling; the loop is left right after for the same reason.
            Control* target = k.target;
            int id = k.id;
            target->inputFeedback(id);
            return true;
        }
    }
    return false;
}

std::vector<FileDropTarget*> Application::dropTargetsOn(const Control& control) const {
    std::vector<FileDropTarget*> found;
    for (FileDropTarget* t : dropTargets_)
        if (t->accepts(control))
            found.push_back(t);
    return found;
}

void Application::post(std::function<void()> work) {
    {
        std::lock_guard lock(postedMutex_);
        posted_.push_back(std::move(work));
    }
    backend_.wake();
}

bool Application::takeCloseRequests() {
    constexpr std::int64_t takeEveryMs = 50;
    const std::int64_t now = nowMs();
    // The first call always qualifies, as eventsTakenAt_ starts at -1. After a take at 1000, a
    // call at 1030 skips and one at 1050 takes again; a clock that ran backwards does not block
    // it.
    if (!takingEvents_ && (eventsTakenAt_ < 0 || now - eventsTakenAt_ >= takeEveryMs || now < eventsTakenAt_)) {
        eventsTakenAt_ = now;
        takingEvents_ = true;
        backend_.takeWindowSystemEvents();
        takingEvents_ = false;
        // What waited meanwhile is due again.
        backend_.timersChanged();
        std::lock_guard lock(postedMutex_);
        // A runPosted call made while the flag was set left its work queued, so the backend is
        // woken again.
        if (!posted_.empty())
            backend_.wake();
    }
    return closeRequested();
}

void Application::deferClose(Window& window) {
    if (std::find(pendingCloses_.begin(), pendingCloses_.end(), &window) != pendingCloses_.end())
        return;
    pendingCloses_.push_back(&window);
    post([this, w = &window] {
        // Taken off before mayClose is asked, so a refused close no longer counts in
        // closeRequested(). The window may have closed since, hence the lookup before w is used.
        std::erase(pendingCloses_, w);
        if (std::find(openWindows_.begin(), openWindows_.end(), w) != openWindows_.end() &&
            (!w->mayClose || w->mayClose()))
            w->close();
    });
}

void Application::requestEnd() {
    // Set ahead of the post, so a long-running handler sees the request before the posted closing
    // can run.
    endRequested_ = true;
    post([this] {
        while (!openWindows_.empty())
            openWindows_.back()->close();
    });
}

bool Application::runPosted() {
    // A handler is still running: the work waits until it has returned.
    if (takingEvents_)
        return false;
    bool any = false;
    for (;;) {
        std::function<void()> work;
        {
            std::lock_guard lock(postedMutex_);
            if (posted_.empty())
                break;
            // Moved out and run after the lock is released, so the work may call post itself; what
            // it posts runs in this same loop.
            work = std::move(posted_.front());
            posted_.pop_front();
        }
        work();
        any = true;
    }
    return any;
}

} // namespace platform::ui
