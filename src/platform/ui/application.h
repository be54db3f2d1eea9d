// The run time of one program: its open windows and the active one, the
// timers on the backend's clock, hot keys, the source of the running event,
// work posted from other threads, and the message loop.
#pragma once

#include "platform/ui/backend.h"

#include <cstdint>
#include <atomic>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string_view>
#include <vector>

namespace platform::ui {

class Control;
class FileDropTarget;
class Timer;
class Window;

class Application {
  public:
    explicit Application(Backend& backend);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    Backend& backend() const { return backend_; }
    Services& services() const { return backend_; }
    const base::Clock& clock() const { return backend_.clock(); }
    std::int64_t nowMs() const { return backend_.clock().nowMs(); }

    // Runs the message loop until no window that keeps the program alive is
    // open; returns the exit code.
    int run() { return backend_.runMainLoop(); }
    [[noreturn]] void endProgram(int exitCode);
    bool keepsRunning() const;

    // The control whose event is running (the innermost one); nullptr
    // outside events. Clones share handlers and tell themselves apart by it.
    Control* eventSource() const { return sources_.empty() ? nullptr : sources_.back(); }
    class SourceScope {
      public:
        SourceScope(Application& app, Control* source) : app_(app) {
            app_.sources_.push_back(source);
        }
        ~SourceScope() { app_.sources_.pop_back(); }
        SourceScope(const SourceScope&) = delete;

      private:
        Application& app_;
    };

    // Open windows in the order they were opened.
    const std::vector<Window*>& openWindows() const { return openWindows_; }
    Window* activeWindow() const { return active_; }
    // Makes a window the active one (nullptr: none of ours), raising
    // deactivated on the old one and activated on the new one.
    void activate(Window* window);
    // An open window by its name, else by its caption; the latest opened.
    Window* findOpenWindow(std::string_view nameOrCaption) const;

    // Time of the earliest running timer's next tick.
    std::optional<std::int64_t> nextTimerDue() const;
    // Fires every timer due by now once, earliest first (equal times in the
    // order the timers were made). A timer that is late (the program stood
    // still) ticks once and then a full period after now.
    void fireDueTimers();

    // Hot keys: a key with modifiers, pressed while `window` is the active
    // window, raises the feedback event of `target` with the id and reaches
    // no control. Ids start at 1.
    int registerHotKey(Window& window, Control& target, int modifiers, int key);
    void unregisterHotKey(int id);
    // Delivers a key to the active window's hot keys; true when one took it.
    bool deliverHotKey(int modifiers, int key);

    // The drop targets registered on a control.
    std::vector<FileDropTarget*> dropTargetsOn(const Control& control) const;

    // For a handler that runs long (a game script that does not end): takes
    // in the window system's events that came meanwhile, so that a request to
    // close a window is seen. Input stays queued, and timers and posted work
    // wait until the handlers return; a window asked to close meanwhile is
    // closed then. True when a close is waiting so, or the program was asked
    // to end (requestEnd). Cheap to call often: the events are taken at most
    // every 50 ms.
    bool takeCloseRequests();
    // The same answer without taking in events.
    bool closeRequested() const { return !pendingCloses_.empty() || endRequested_.load(); }
    // From any thread (a signal watcher): asks every open window to close,
    // latest first, once the running handlers have returned.
    void requestEnd();

    // Work for the UI thread, from any thread; runs between events.
    void post(std::function<void()> work);
    // Runs what was posted (UI thread); true when anything ran.
    bool runPosted();

  private:
    friend class Window;
    friend class Timer;
    friend class Control;
    void windowOpened(Window& window);
    void windowClosed(Window& window);
    // A close request that came while takeCloseRequests took in events.
    void deferClose(Window& window);
    bool takingEvents() const { return takingEvents_; }
    void addTimer(Timer& timer);
    void removeTimer(Timer& timer);
    void controlGone(Control& control);
    void addDropTarget(FileDropTarget& target) {
        for (FileDropTarget* t : dropTargets_)
            if (t == &target)
                return;
        dropTargets_.push_back(&target);
    }
    friend class FileDropTarget;

    struct HotKey {
        int id;
        Window* window;
        Control* target;
        int modifiers;
        int key;
    };

    Backend& backend_;
    std::vector<Window*> openWindows_;
    Window* active_ = nullptr;
    std::vector<Control*> sources_;
    std::vector<Timer*> timers_;
    std::vector<FileDropTarget*> dropTargets_;
    std::uint64_t timerSequence_ = 0;
    std::vector<HotKey> hotKeys_;
    int nextHotKeyId_ = 1;
    bool takingEvents_ = false;
    std::int64_t eventsTakenAt_ = -1;
    std::vector<Window*> pendingCloses_;
    std::atomic<bool> endRequested_{false};
    std::mutex postedMutex_;
    std::deque<std::function<void()>> posted_;
};

} // namespace platform::ui
