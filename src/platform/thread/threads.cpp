/*
 * Starts work on real threads or inline on the caller's thread, behind one interface.
 * SystemThreads keeps each thread beside its SystemWorker, whose done flag the thread sets once
 * the work has ended; start() reaps threads by that flag, and joinAll() waits for the rest.
 * InlineThreads runs work inside start(), or queues it until runPending() or a handle's join()
 * runs it.
 */
#include "platform/thread/threads.h"

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace platform::thread {

namespace {

class SystemWorker final : public Worker {
  public:
    bool finished() const override {
        std::lock_guard lock(mutex_);
        return done_;
    }
    void join() override {
        std::unique_lock lock(mutex_);
        doneChanged_.wait(lock, [&] { return done_; });
    }
    void finish() {
        std::lock_guard lock(mutex_);
        done_ = true;
        doneChanged_.notify_all();
    }

  private:
    mutable std::mutex mutex_;
    std::condition_variable doneChanged_;
    bool done_ = false;
};

} // namespace

struct SystemThreads::State {
    struct Running {
        std::thread thread;
        std::shared_ptr<SystemWorker> worker;
    };
    std::mutex mutex;
    std::vector<Running> running;
};

SystemThreads::SystemThreads() : state_(std::make_unique<State>()) {}

SystemThreads::~SystemThreads() {
    joinAll();
}

std::shared_ptr<Worker> SystemThreads::start(std::function<void()> work) {
    auto worker = std::make_shared<SystemWorker>();
    std::thread t([worker, work = std::move(work)] {
        // A worker's failure must not take the program down with it.
        try {
            work();
        } catch (...) {
        }
        // Outside the try, so work that threw counts as done too; otherwise join() would wait for
        // ever.
        worker->finish();
    });
    std::lock_guard lock(state_->mutex);
    // A frame worker starts every few milliseconds: reap the finished ones.
    std::erase_if(state_->running, [](State::Running& r) {
        if (!r.worker->finished())
            return false;
        // Destroying a joinable std::thread ends the program, so the join must come before the
        // erase.
        r.thread.join();
        return true;
    });
    state_->running.push_back({std::move(t), worker});
    return worker;
}

void SystemThreads::joinAll() {
    std::vector<State::Running> running;
    {
        std::lock_guard lock(state_->mutex);
        // Joining happens outside the lock, so a worker that calls start() meanwhile can still
        // take it.
        running.swap(state_->running);
    }
    for (State::Running& r : running)
        if (r.thread.joinable())
            r.thread.join();
}

struct InlineThreads::Pending final : Worker {
    std::function<void()> work;
    bool done = false;
    bool finished() const override { return done; }
    void join() override { run(); }
    void run() {
        if (done)
            return;
        // Set before the call, so a join() from inside the work returns at once instead of running
        // it twice.
        done = true;
        std::function<void()> w = std::move(work);
        w();
    }
};

InlineThreads::~InlineThreads() = default;

std::shared_ptr<Worker> InlineThreads::start(std::function<void()> work) {
    auto pending = std::make_shared<Pending>();
    pending->work = std::move(work);
    if (mode_ == Mode::immediate)
        pending->run();
    else
        pending_.push_back(pending);
    return pending;
}

int InlineThreads::runPending() {
    int ran = 0;
    while (!pending_.empty()) {
        std::shared_ptr<Pending> next = pending_.front();
        // Taken out before it runs, because the work may call start() and grow the vector.
        pending_.erase(pending_.begin());
        // A handle's join() may have run it already: of three kept pieces with one joined, this
        // returns 2.
        if (!next->done) {
            next->run();
            ++ran;
        }
    }
    return ran;
}

int InlineThreads::pendingCount() const {
    int count = 0;
    for (const auto& p : pending_)
        count += p->done ? 0 : 1;
    return count;
}

} // namespace platform::thread
