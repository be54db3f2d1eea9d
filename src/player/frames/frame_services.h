// The frame, motion and animation steps of the player behind the runtime's
// SceneServices: the frame timer cycle with 刷新 and 优化显示, movement and
// collision, packs, skeletons, rotation and fades.
//
// The frame timer cycle: a tick presents the frame drawn last, stops the
// timer and starts a frame worker; the worker draws the next frame and then
// has the timer re-armed (on the UI thread) with the frame period. So a new
// worker starts only after the previous one is done, and one frame is shown
// per period plus drawing time.
#pragma once

#include "base/clock.h"
#include "platform/gfx/surface.h"
#include "player/frames/frame_host.h"
#include "player/frames/frame_renderer.h"
#include "player/frames/rotation.h"
#include "player/runtime/player_state.h"
#include "player/runtime/scene_services.h"

#include <atomic>
#include <memory>
#include <vector>

namespace player::frames {

// The width of a picture file by its header; 0 when it is none.
int pictureFileWidth(std::string_view path);

class FrameServices final : public runtime::SceneServices {
  public:
    // The back buffer is the game window's screen's; the work surface is
    // the one surface every object is prepared in.
    FrameServices(runtime::PlayerState& state, FrameHost& host, platform::gfx::Surface& backBuffer,
                  platform::gfx::Surface& workSurface, std::unique_ptr<base::Random> random = {},
                  PictureWidth pictureWidth = pictureFileWidth);
    ~FrameServices() override;

    void frameTimerTick() override;
    void refresh() override;
    void setFrameInterval(int milliseconds) override;
    void animationTimerTick() override;

    void moveVertically(int n, int step, int check) override;
    void moveHorizontally(int n, int step, int check) override;
    void moveObject(int n, int left, int top) override;
    std::string collisionTest(int n) override;

    int loadAnimationPack(const std::string& file) override;
    void attachAnimation(int object, int pack) override;
    void detachAnimation(int pack, int object) override;
    void loadSkeleton(const std::string& angles, int object) override;
    void setRotation(int object, int degrees) override;
    void fadeOut(int object) override;
    void fadeIn(int object) override;

    // Stops the fades and waits for every worker; later calls do nothing
    // on other threads.
    void shutdown() override;

    // The period the frame timer is re-armed with: the interval of 优化显示,
    // 30 while it is 0, and the smallest period (1 ms) for one below it.
    int framePeriod() const;

  private:
    void startFade(int object, bool out);

    runtime::PlayerState& state_;
    FrameHost& host_;
    FrameRenderer renderer_;
    std::unique_ptr<base::Random> random_;
    PictureWidth pictureWidth_;
    std::string framesFolder_;
    std::shared_ptr<platform::thread::Worker> frameWorker_;
    std::vector<std::shared_ptr<platform::thread::Worker>> fades_;
    std::atomic<bool> stopping_{false};
    // Work posted to the UI thread checks it, so that nothing posted runs
    // on services that are gone.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

} // namespace player::frames

namespace player::frames {

// The services over the player state's screen and work surface.
std::unique_ptr<runtime::SceneServices> makeSceneServices(runtime::PlayerState& state,
                                                          FrameHost& host);

} // namespace player::frames
