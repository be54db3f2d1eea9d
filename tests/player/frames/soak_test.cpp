// Everything at once for a while, built with ThreadSanitizer: the UI
// thread creating, changing, moving and removing objects, stepping packs,
// drawing with 刷新 and switching windows, while frame workers draw and fade
// workers fade. Any data race fails the program.
#include "base/animation_pack.h"
#include "base/clock.h"
#include "base/files.h"
#include "object_fixtures.h"
#include "picture_files.h"
#include "platform/gfx/text_runtime.h"
#include "player/frames/frame_services.h"

#include <gtest/gtest.h>

#include <atomic>
#include <deque>
#include <mutex>
#include <sched.h>
#include <unistd.h>

namespace {

using player::runtime::GameObject;

// The game window: posted work is queued for the loop below, the timer is
// a flag the loop fires, fades wait by yielding.
class SoakHost final : public player::frames::FrameHost {
  public:
    void setFrameTimerPeriod(int ms) override { timerRunning = ms > 0; }
    void postToUiThread(std::function<void()> work) override {
        std::lock_guard lock(mutex_);
        posted_.push_back(std::move(work));
    }
    void presentScreen() override { ++presents; }
    platform::thread::Threads& threads() override { return threads_; }
    void wait(int) override { sched_yield(); }
    void messageBox(std::string_view, int, std::string_view) override { ADD_FAILURE(); }
    void endProgram(int) override { ADD_FAILURE(); }

    void runPosted() {
        std::deque<std::function<void()>> work;
        {
            std::lock_guard lock(mutex_);
            work.swap(posted_);
        }
        for (auto& item : work)
            item();
    }

    bool timerRunning = true;
    std::atomic<int> presents{0};

  private:
    std::mutex mutex_;
    std::deque<std::function<void()>> posted_;
    platform::thread::SystemThreads threads_;
};

TEST(Soak, FramesFadesPacksAndTableChangesTogether) {
    platform::gfx::ensureTextRuntime();
    testpictures::ScratchFolder folder;
    const std::string run = base::systemPathFromNative(folder.native());
    ASSERT_TRUE(base::createFolder(base::joinPath(run, "tss")));

    std::vector<std::string> frames;
    for (int i = 0; i < 3; ++i) {
        testpictures::writePicture(folder.file("f.bmp"), testpictures::pattern(6 + i, 5), "bmp");
        frames.push_back(base::readWholeFile(base::joinPath(run, "f.bmp")).value_or(""));
    }
    ASSERT_TRUE(base::writeAnimationPack(base::joinPath(run, "walk"), frames));
    const std::string picture = base::joinPath(run, "f.bmp");

    player::runtime::PlayerState state(run);
    SoakHost host;
    // A back buffer of the size of a game window gives more frames, and so
    // more meetings of the threads, than the full screen's.
    platform::gfx::Surface backBuffer(400, 300);
    player::frames::FrameServices services(state, host, backBuffer, state.workSurface);
    const int pack = services.loadAnimationPack("walk");
    services.setFrameInterval(1);

    base::SequenceRandom choose({3, 1, 4, 1, 5, 9, 2, 6, 5, 3, 5, 8, 9, 7, 9, 3, 2, 3, 8, 4});
    base::SystemClock clock;
    const std::int64_t start = clock.nowMs();
    int rounds = 0;
    // A fixed amount of work, not a time window, so a loaded machine only
    // takes longer; the minute is a bound against a hang.
    while ((rounds < 1200 || host.presents.load() <= 10) && clock.nowMs() - start < 60000) {
        ++rounds;
        host.runPosted();
        if (host.timerRunning)
            services.frameTimerTick();
        const int count = state.objects.size();
        const int n = count == 0 ? 0 : static_cast<int>(choose.between(1, count));
        switch (rounds % 16) {
        case 0:
        case 1: {
            GameObject object = frames_test::sprite(static_cast<int>(choose.between(0, 300)), 40, 12, 10, picture);
            object.keyColour = rounds % 3 == 0 ? 0xFF000000 : 0;
            state.objects.append(object);
            break;
        }
        case 2: {
            GameObject caption = frames_test::textObject(10, 10, 40, 16, "分数");
            caption.fontName = "宋体";
            caption.fontSize = 12;
            caption.transparency = rounds % 5 == 0 ? 128 : 0;
            state.objects.append(caption);
            break;
        }
        case 3: services.fadeOut(n); break;
        case 4: services.fadeIn(n); break;
        case 5: services.attachAnimation(n, pack); break;
        case 6: services.animationTimerTick(); break;
        case 7: services.moveVertically(n, 3, 1); break;
        case 8: services.moveHorizontally(n, -2, 1); break;
        case 9: services.collisionTest(n); break;
        case 10: services.setRotation(n, 30); break;
        case 11: services.loadSkeleton("10>20>0", n); break;
        case 12:
            if (count > 40)
                state.objects.removeObjectCompletely(n);
            break;
        case 13: state.objects.destroyObject(n); break;
        case 14:
            if (rounds % 64 == 14)
                services.refresh();
            services.detachAnimation(pack, n);
            break;
        case 15:
            if (rounds % 400 == 15) { // the window switch
                state.objects.clear();
                state.packs.clearBindings();
            }
            break;
        }
    }
    services.shutdown();
    host.runPosted();
    EXPECT_GT(host.presents, 10);
    EXPECT_GT(rounds, 1000);
}

} // namespace
