// What the runtime hands on to the frame, motion and animation steps: the
// frame timer cycle, 刷新 and 优化显示, movement and collision, packs,
// skeletons, rotation and fades. The runtime dispatches the commands (with
// their argument rules) and the timer ticks; an implementation of this
// interface does the work on the player state it is given. The defaults do
// nothing, so a player without one runs its scripts but draws no frames.
#pragma once

#include <string>

namespace player::runtime {

class SceneServices {
  public:
    virtual ~SceneServices() = default;

    // 时钟1 elapsed (UI thread): present, stop the timer, draw the next frame.
    virtual void frameTimerTick() {}
    // 刷新: one frame drawn at once on the calling thread.
    virtual void refresh() {}
    // 优化显示: the frame period from the next frame on (0 stands for 30).
    virtual void setFrameInterval(int milliseconds) { (void)milliseconds; }
    // 时钟2 elapsed (UI thread): the pack step.
    virtual void animationTimerTick() {}

    // 精灵前进, 精灵左移, 移动精灵, 取碰撞.
    virtual void moveVertically(int n, int step, int check) { (void)n, (void)step, (void)check; }
    virtual void moveHorizontally(int n, int step, int check) { (void)n, (void)step, (void)check; }
    virtual void moveObject(int n, int left, int top) { (void)n, (void)left, (void)top; }
    // The report "<n>碰撞到<m>".
    virtual std::string collisionTest(int n) {
        (void)n;
        return {};
    }

    // 加载动画包: the new pack number (the text given back is its decimal).
    virtual int loadAnimationPack(const std::string& file) {
        (void)file;
        return 0;
    }
    virtual void attachAnimation(int object, int pack) { (void)object, (void)pack; }
    virtual void detachAnimation(int pack, int object) { (void)pack, (void)object; }
    virtual void loadSkeleton(const std::string& angles, int object) { (void)angles, (void)object; }
    virtual void setRotation(int object, int degrees) { (void)object, (void)degrees; }
    // 淡出, 淡入: start a worker and return at once.
    virtual void fadeOut(int object) { (void)object; }
    virtual void fadeIn(int object) { (void)object; }

    // The game window is going away: running workers must be done before the
    // player state is released.
    virtual void shutdown() {}
};

} // namespace player::runtime
