/*
 * Checks the two ways of running work beside the UI: inline threads, which run on the caller's
 * thread at once or when asked, and system threads, which are real. Real workers hand results back
 * by posting to the application, and the posted work runs when the UI thread next advances the
 * backend. That is what lets UI state go without locks.
 */
#include "platform/headless/headless.h"
#include "platform/thread/threads.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

using namespace platform;

TEST(ThreadsTest, InlineThreadsRunAtOnceOrInStartOrderWhenAsked) {
    std::vector<int> order;
    thread::InlineThreads now;
    auto worker = now.start([&] { order.push_back(1); });
    EXPECT_TRUE(worker->finished());

    thread::InlineThreads later(thread::InlineThreads::Mode::deferred);
    later.start([&] {
        order.push_back(2);
        // Started while the queue is being run, so it goes behind the task already waiting: 3 runs
        // before 4.
        later.start([&] { order.push_back(4); });
    });
    auto third = later.start([&] { order.push_back(3); });
    EXPECT_EQ(later.pendingCount(), 2);
    EXPECT_FALSE(third->finished());
    // Runs until the queue is empty and counts the task added on the way, hence 3 although 2 were
    // pending.
    EXPECT_EQ(later.runPending(), 3);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4}));
}

TEST(ThreadsTest, WorkersPostTheirResultsToTheUiThread) {
    headless::HeadlessBackend backend;
    ui::Application app(backend);
    thread::SystemThreads threads;
    std::atomic<int> sum = 0;
    std::vector<std::thread::id> ranOn;
    // i is captured by value because the loop changes it while workers are running. The sum is
    // atomic as they all add to it, whereas the list is touched only by posted work and needs no
    // lock.
    for (int i = 1; i <= 20; ++i)
        threads.start([&, i] {
            sum += i;
            app.post([&] { ranOn.push_back(std::this_thread::get_id()); });
        });
    threads.joinAll();
    // 1 + 2 + ... + 20 = 20 * 21 / 2 = 210.
    EXPECT_EQ(sum, 210);
    EXPECT_TRUE(ranOn.empty()) << "posted work waits for the UI thread";
    backend.advance(0);
    ASSERT_EQ(ranOn.size(), 20u);
    for (auto id : ranOn)
        EXPECT_EQ(id, std::this_thread::get_id());
}

TEST(ThreadsTest, AFailingWorkerEndsWithoutTakingTheProgramDown) {
    thread::SystemThreads threads;
    // An exception that leaves the function of a std::thread ends the whole program, so the worker
    // has to catch it. It still counts as finished, and join() returns normally.
    auto worker = threads.start([] { throw std::runtime_error("fails"); });
    worker->join();
    EXPECT_TRUE(worker->finished());
}
