// Worker threads. The real program runs work on std::thread; tests run it
// inline, at once or when they say, so that nothing depends on timing.
// Results for the UI go back through ui::Application::post.
#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace platform::thread {

// One started piece of work. Dropping the handle lets the work go on.
class Worker {
  public:
    virtual ~Worker() = default;
    virtual bool finished() const = 0;
    // Blocks until the work is done.
    virtual void join() = 0;
};

class Threads {
  public:
    virtual ~Threads() = default;
    virtual std::shared_ptr<Worker> start(std::function<void()> work) = 0;
    // Blocks until every started piece of work is done.
    virtual void joinAll() = 0;
};

// Real threads. The destructor waits for every worker still running.
class SystemThreads final : public Threads {
  public:
    SystemThreads();
    ~SystemThreads() override;
    std::shared_ptr<Worker> start(std::function<void()> work) override;
    void joinAll() override;

  private:
    struct State;
    std::unique_ptr<State> state_;
};

// Work run on the calling thread: at once, or kept until runPending().
class InlineThreads final : public Threads {
  public:
    enum class Mode { immediate, deferred };
    explicit InlineThreads(Mode mode = Mode::immediate) : mode_(mode) {}
    ~InlineThreads() override;
    std::shared_ptr<Worker> start(std::function<void()> work) override;
    void joinAll() override { runPending(); }
    // Runs kept work in the order it was started (and work it starts);
    // returns how many ran.
    int runPending();
    int pendingCount() const;

  private:
    struct Pending;
    Mode mode_;
    std::vector<std::shared_ptr<Pending>> pending_;
};

} // namespace platform::thread
