/*
 * Puts the game's scene calls to work on the tables of one shared player state. Movement,
 * collision, packs, skeletons and rotation go straight to free functions, while frames and fades
 * run on workers started here, one frame worker at a time beside a list of fades. Both kinds
 * depend on stopping_: once it is set, neither is started again and running fades give up at their
 * next wait.
 */
#include "player/frames/frame_services.h"

#include "base/files.h"
#include "platform/image/image.h"
#include "player/frames/bindings.h"
#include "player/frames/collision.h"
#include "player/frames/fades.h"
#include "player/frames/packs.h"

#include <algorithm>

#include <algorithm>

namespace player::frames {

namespace {

constexpr int defaultFramePeriod = 30;
constexpr int smallestFramePeriod = 1;
constexpr int warningIcon = 48;

} // namespace

int pictureFileWidth(std::string_view path) {
    if (path.empty())
        return 0;
    const auto size = platform::image::pictureSize(path);
    return size ? size->width : 0;
}

// The renderer keeps references to the tables and both surfaces, so these must outlive the
// services. A null random is replaced by SystemRandom, which lets animationTimerTick dereference
// random_ unchecked.
FrameServices::FrameServices(runtime::PlayerState& state, FrameHost& host,
                             platform::gfx::Surface& backBuffer, platform::gfx::Surface& workSurface,
                             std::unique_ptr<base::Random> random, PictureWidth pictureWidth)
    : state_(state), host_(host), renderer_(state.objects, state.skeletons, backBuffer, workSurface),
      random_(random ? std::move(random) : std::make_unique<base::SystemRandom>()),
      pictureWidth_(std::move(pictureWidth)),
      framesFolder_(base::joinPath(state.runDirectory, "tss")) {}

// Workers use this object's members, so they must be joined before any member is destroyed.
FrameServices::~FrameServices() { shutdown(); }

int FrameServices::framePeriod() const {
    // Loaded once, so that the zero test and the clamp judge the same value even if the interval
    // changes meanwhile.
    const int interval = state_.frameInterval.load();
    if (interval == 0)
        return defaultFramePeriod;
    // A period below the timer's smallest would stop the frames for good.
    return std::max(interval, smallestFramePeriod);
}

void FrameServices::frameTimerTick() {
    if (frameWorker_) {
        // It has re-armed the timer, so it is done or about to be.
        frameWorker_->join();
        frameWorker_.reset();
    }
    {
        std::lock_guard drawing(renderer_.drawingLock());
        host_.presentScreen();
    }
    host_.setFrameTimerPeriod(0);
    // Checked after the timer is stopped: during shutdown a tick still shows the last frame, but
    // leaves the timer off.
    if (stopping_)
        return;
    // The worker may use this directly because it is joined before the services go. The work it
    // posts can run later than that, hence the weak pointer, tested before host_ is reached.
    frameWorker_ = host_.threads().start([this, alive = std::weak_ptr<int>(alive_)] {
        renderer_.renderFrame();
        const int period = framePeriod();
        host_.postToUiThread([this, alive, period] {
            if (alive.lock())
                host_.setFrameTimerPeriod(period);
        });
    });
}

// Presents nothing itself: the picture stays in the back buffer until a timer tick shows it.
void FrameServices::refresh() {
    renderer_.renderFrame();
    host_.setFrameTimerPeriod(framePeriod());
}

void FrameServices::setFrameInterval(int milliseconds) { state_.frameInterval = milliseconds; }

void FrameServices::animationTimerTick() {
    animationStep(state_.packs, state_.objects, framesFolder_, *random_);
}

void FrameServices::moveVertically(int n, int step, int check) {
    frames::moveVertically(state_.objects, n, step, check);
}

void FrameServices::moveHorizontally(int n, int step, int check) {
    frames::moveHorizontally(state_.objects, n, step, check);
}

void FrameServices::moveObject(int n, int left, int top) {
    frames::moveObject(state_.objects, n, left, top);
}

std::string FrameServices::collisionTest(int n) { return frames::collisionTest(state_.objects, n); }

int FrameServices::loadAnimationPack(const std::string& file) {
    const std::optional<int> pack = frames::loadAnimationPack(state_.packs, state_.runDirectory, file);
    if (pack)
        return *pack;
    host_.messageBox("加载动画包失败因为动画包不存在或未放入资源库", warningIcon, "错误");
    host_.endProgram(0);
    // Pack numbers start at 1, so 0 names no pack and attaching to it changes nothing.
    return 0;
}

void FrameServices::attachAnimation(int object, int pack) {
    frames::attachAnimation(state_.packs, state_.objects, object, pack);
}

void FrameServices::detachAnimation(int pack, int object) {
    frames::detachAnimation(state_.packs, pack, object);
}

void FrameServices::loadSkeleton(const std::string& angles, int object) {
    frames::loadSkeleton(state_.skeletons, state_.objects, angles, object, pictureWidth_);
}

void FrameServices::setRotation(int object, int degrees) {
    frames::setRotation(state_.objects, object, degrees, pictureWidth_);
}

void FrameServices::fadeOut(int object) { startFade(object, true); }

void FrameServices::fadeIn(int object) { startFade(object, false); }

void FrameServices::startFade(int object, bool out) {
    // Taken at the request, not on the worker: if object 3 is removed and its number reused, the
    // fade ends instead of changing the newcomer.
    const std::optional<std::uint64_t> identity = identityOf(state_.objects, object);
    if (!identity || stopping_)
        return;
    std::erase_if(fades_, [](const auto& worker) { return worker->finished(); });
    fades_.push_back(host_.threads().start([this, object, out, identity = *identity] {
        const Wait wait = [this](int ms) {
            // Tested on both sides of the wait, so a stop costs at most the step wait already
            // begun.
            if (stopping_)
                return false;
            host_.wait(ms);
            return !stopping_.load();
        };
        (out ? fadeOutObject : fadeInObject)(state_.objects, object, identity, wait);
    }));
}

void FrameServices::shutdown() {
    // Must precede the joins, or a fresh fade would hold them up for 26 x 300 = 7800 ms. A second
    // call finds nothing left to join.
    stopping_ = true;
    if (frameWorker_) {
        frameWorker_->join();
        frameWorker_.reset();
    }
    for (const auto& fade : fades_)
        fade->join();
    fades_.clear();
}

} // namespace player::frames

namespace player::frames {

std::unique_ptr<runtime::SceneServices> makeSceneServices(runtime::PlayerState& state,
                                                          FrameHost& host) {
    return std::make_unique<FrameServices>(state, host, state.screenDevice.backBuffer(),
                                           state.workSurface);
}

} // namespace player::frames
