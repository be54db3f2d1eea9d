/*
 * Drives the frame services through a recording window and a virtual clock, with real files in a
 * scratch run directory. A timer tick hands drawing to a worker, and the worker's result comes
 * back as work posted to the UI thread. The host keeps both queues until the test runs them, so
 * each stage can be checked by itself. The other tests cover animation packs, fades, shutdown and
 * rotation through the same services.
 */
#include "player/frames/frame_services.h"

#include "../../project/scratch_run_directory.h"
#include "base/animation_pack.h"
#include "object_fixtures.h"
#include "picture_files.h"

#include <gtest/gtest.h>

#include <deque>

namespace {

using frames_test::sprite;
using platform::thread::InlineThreads;

// The game window as the frame steps see it: what was asked of it, on a
// virtual clock, with workers run when the test says.
class RecordingHost final : public player::frames::FrameHost {
  public:
    void setFrameTimerPeriod(int ms) override { periods.push_back(ms); }
    void postToUiThread(std::function<void()> work) override { posted.push_back(std::move(work)); }
    void presentScreen() override { ++presents; }
    platform::thread::Threads& threads() override { return workers; }
    // Waiting only moves the clock, so a fade runs from start to end inside a single worker call.
    void wait(int ms) override { clock.advance(ms); }
    void messageBox(std::string_view text, int flags, std::string_view title) override {
        boxes.push_back(std::string(text) + "|" + std::to_string(flags) + "|" + std::string(title));
    }
    void endProgram(int exitCode) override { exitCodes.push_back(exitCode); }

    void runPosted() {
        while (!posted.empty()) {
            // The work is taken off the queue before it runs, because it may post more. The loop
            // then goes on until nothing is left.
            auto work = std::move(posted.front());
            posted.pop_front();
            work();
        }
    }

    std::vector<int> periods;
    std::deque<std::function<void()>> posted;
    int presents = 0;
    // Deferred workers hold their work until runPending(), which lets a test look at the state
    // between a tick and its drawing.
    InlineThreads workers{InlineThreads::Mode::deferred};
    base::ManualClock clock{0};
    std::vector<std::string> boxes;
    std::vector<int> exitCodes;
};

class FrameServicesTest : public ScratchRunDirectory {
  protected:
    void SetUp() override {
        // The base class has to prepare the run directory first, since the player state is built
        // from it.
        ScratchRunDirectory::SetUp();
        state_ = std::make_unique<player::runtime::PlayerState>(run_);
        // The random source is fixed to 7, which the pack test later finds as the name of the
        // frame file.
        services_ = std::make_unique<player::frames::FrameServices>(
            *state_, host_, back_, work_, std::make_unique<base::SequenceRandom>(std::vector<std::int64_t>{7}),
            [](std::string_view) { return 0; });
    }
    void TearDown() override {
        // The services refer to the player state, the host and the surfaces, so they go first,
        // while the run directory still exists.
        services_.reset();
        ScratchRunDirectory::TearDown();
    }

    RecordingHost host_;
    platform::gfx::Surface back_{4, 4};
    platform::gfx::Surface work_;
    std::unique_ptr<player::runtime::PlayerState> state_;
    std::unique_ptr<player::frames::FrameServices> services_;
};

TEST_F(FrameServicesTest, TickPresentsStopsTheTimerAndTheWorkerReArmsIt) {
    state_->objects.append(sprite(0, 0, 1, 1));
    back_.fill(0xFFFFFFFF);

    // A tick shows the picture that is already drawn, sets the timer to 0 so that no tick arrives
    // during drawing, and leaves the next picture to the worker.
    services_->frameTimerTick();
    EXPECT_EQ(host_.presents, 1);
    EXPECT_EQ(host_.periods, (std::vector<int>{0}));
    EXPECT_EQ(back_.pixel(0, 0), 0xFFFFFFFFu); // not drawn yet: the worker has not run

    host_.workers.runPending();
    EXPECT_EQ(back_.pixel(0, 0), 0u);
    EXPECT_EQ(host_.periods, (std::vector<int>{0})); // re-armed on the UI thread only
    host_.runPosted();
    EXPECT_EQ(host_.periods, (std::vector<int>{0, 30}));

    // 优化显示 takes effect when the next frame re-arms the timer.
    services_->setFrameInterval(50);
    EXPECT_EQ(host_.periods.back(), 30);
    services_->frameTimerTick();
    host_.workers.runPending();
    host_.runPosted();
    EXPECT_EQ(host_.periods, (std::vector<int>{0, 30, 0, 50}));
    // An interval of 0 selects the usual period of 30 instead of stopping the frames.
    services_->setFrameInterval(0);
    EXPECT_EQ(services_->framePeriod(), 30);
}

TEST_F(FrameServicesTest, RefreshDrawsAtOnceAndTheNextTickShowsIt) {
    back_.fill(0xFFFFFFFF);
    // Drawing happens inside this call, without the worker, and the timer is armed at 30. The
    // picture reaches the screen only with the next tick.
    services_->refresh();
    EXPECT_EQ(back_.pixel(0, 0), 0u);
    EXPECT_EQ(host_.periods, (std::vector<int>{30}));
    EXPECT_EQ(host_.presents, 0);
    services_->frameTimerTick();
    EXPECT_EQ(host_.presents, 1);
}

TEST_F(FrameServicesTest, AMissingPackShowsTheBoxAndEndsTheGame) {
    EXPECT_EQ(services_->loadAnimationPack("无.pack"), 0);
    EXPECT_EQ(host_.boxes, (std::vector<std::string>{"加载动画包失败因为动画包不存在或未放入资源库|48|错误"}));
    // The recording host merely notes the exit code and returns, so the test can go on. The failed
    // load used up no pack number, and the next pack becomes 1.
    EXPECT_EQ(host_.exitCodes, (std::vector<int>{0}));

    ASSERT_TRUE(base::writeAnimationPack(inRun("走.pack"), {"A", "B", "C"}));
    EXPECT_EQ(services_->loadAnimationPack("走.pack"), 1);
    EXPECT_EQ(host_.boxes.size(), 1u);
}

TEST_F(FrameServicesTest, PackFramesGoThroughFrameFilesInTheRunDirectory) {
    ASSERT_TRUE(base::createFolder(inRun("tss")));
    ASSERT_TRUE(base::writeAnimationPack(inRun("p"), {"A", "B", "C"}));
    state_->objects.append(sprite(0, 0, 1, 1));
    services_->attachAnimation(1, services_->loadAnimationPack("p"));
    std::string shown;
    // Four ticks over three frames show that the pack starts again with its first one after the
    // last.
    for (int tick = 0; tick < 4; ++tick) {
        services_->animationTimerTick();
        shown += read(state_->objects.object(1)->imagePath);
    }
    EXPECT_EQ(shown, "ABCA");
    EXPECT_EQ(state_->objects.object(1)->imagePath, base::joinPath(inRun("tss"), "7"));
}

TEST_F(FrameServicesTest, FadeOutDestroysItsObjectAfterSevenPointEightSeconds) {
    state_->objects.append(sprite(0, 0, 1, 1));
    state_->objects.append(sprite(0, 0, 1, 1));
    services_->fadeOut(1);
    services_->fadeIn(2);
    EXPECT_EQ(state_->objects.object(1)->transparency, 0); // the workers have not run
    host_.workers.runPending();
    // Each fade makes 26 waits of 300 ms, and both advance the same clock.
    EXPECT_EQ(host_.clock.nowMs(), 2 * 7800); // the two inline fades ran one after the other
    EXPECT_TRUE(state_->objects.object(1)->isDestroyed());
    EXPECT_EQ(state_->objects.objectCount(), 1);
    // Object 2 can still be found under its number: destroying object 1 lowers the count but does
    // not renumber the rest.
    EXPECT_EQ(state_->objects.object(2)->transparency, 0);
}

TEST_F(FrameServicesTest, ShutdownStopsRunningFadesAndStartsNoMoreWork) {
    // Immediate workers run work as soon as it is started, so anything begun after shutdown would
    // show at once in the checks below.
    host_.workers = InlineThreads(InlineThreads::Mode::immediate);
    state_->objects.append(sprite(0, 0, 1, 1));
    services_->shutdown();
    services_->fadeOut(1);
    services_->frameTimerTick();
    EXPECT_EQ(state_->objects.object(1)->transparency, 0);
    EXPECT_EQ(host_.workers.pendingCount(), 0);
    EXPECT_TRUE(host_.posted.empty());
}

TEST_F(FrameServicesTest, RotationMeasuresThePictureFile) {
    // Built without the fixed random source and the stub that returns 0, so that the picture's
    // size is read from the real file.
    services_ = std::make_unique<player::frames::FrameServices>(*state_, host_, back_, work_);
    state_->objects.append(sprite(100, 100, 40, 20, inRun("missing.bmp")));
    services_->setRotation(1, 30);
    services_->setRotation(1, 30);
    // The two calls together add the sprite's size of 40 by 20 to its place. The single skeleton
    // load below moves left by 20, half the width. With no picture file to measure, the scale
    // stays 1.
    EXPECT_EQ(state_->objects.object(1)->left, 140);
    EXPECT_EQ(state_->objects.object(1)->top, 120);
    EXPECT_FLOAT_EQ(state_->objects.object(1)->scale, 1.0f);

    testpictures::Pixels wide{80, 1, std::vector<std::uint32_t>(80, 0xFF00FF00)};
    ASSERT_TRUE(testpictures::writePicture(native_.string() + "/wide.bmp", wide, "bmp"));
    state_->objects.append(sprite(0, 0, 40, 20, inRun("wide.bmp")));
    services_->loadSkeleton("10>20", 2);
    // The sprite is 40 wide and its picture 80, so the scale is 40 / 80.
    EXPECT_FLOAT_EQ(state_->objects.object(2)->scale, 0.5f);
    EXPECT_EQ(state_->objects.object(2)->left, 20);
}

} // namespace
