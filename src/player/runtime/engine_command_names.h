// The sixty engine commands of the game script, in the order in which a
// line's name is tested against them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace player::runtime {

enum class EngineCommand {
    createEngine = 1,     // 创建引擎
    createText,           // 创建文字
    createSprite,         // 创建精灵
    setImage,             // 置精灵图片
    setText,              // 置精灵文字
    setTransparency,      // 置精灵透明度
    moveForward,          // 精灵前进
    moveLeft,             // 精灵左移
    moveSprite,           // 移动精灵
    destroySprite,        // 销毁精灵
    destroyAllSprites,    // 销毁所有精灵
    getSpriteCount,       // 取精灵数
    switchWindow,         // 切换窗口
    createEditBox,        // 创建编辑框
    getLabelText,         // 取标签文字
    fadeOut,              // 淡出
    fadeIn,               // 淡入
    playMusic,            // 播放音乐
    stopMusic,            // 停止音乐
    screenshot,           // 截图
    setFontSize,          // 置文字大小
    setTextColour,        // 置文字颜色
    setFontName,          // 置文字字体
    stopClock,            // 关闭时钟事件
    setLeft,              // 置精灵左边
    setTop,               // 置精灵顶边
    getTop,               // 取精灵顶边
    getLeft,              // 取精灵左边
    refresh,              // 刷新
    getImage,             // 取精灵图片
    getMouseX,            // 取鼠标横坐标
    getMouseY,            // 取鼠标纵坐标
    createButton,         // 创建按钮
    getColourValue,       // 取颜色值
    showSprite,           // 显示精灵
    getPictureWidth,      // 取图片宽
    getPictureHeight,     // 取图片高
    loadAnimationPack,    // 加载动画包
    setAnimation,         // 置精灵动画
    stopAnimation,        // 停止动画
    getCollision,         // 取碰撞
    setWindowHeight,      // 置窗口高
    setWindowWidth,       // 置窗口宽
    setWindowTitle,       // 置窗口标题
    getWindowWidth,       // 取窗口宽
    getWindowHeight,      // 取窗口高
    getWindowTitle,       // 取窗口标题
    hideMouse,            // 隐藏鼠标
    showMouse,            // 显示鼠标
    removeSprite,         // 完全销毁精灵
    loadWindow,           // 载入窗口
    setSpriteHeight,      // 置精灵高度
    setSpriteWidth,       // 置精灵宽度
    getSpriteHeight,      // 取精灵高度
    getSpriteWidth,       // 取精灵宽度
    loadSkeleton,         // 载入骨骼动画
    optimiseDisplay,      // 优化显示
    destroyWindow,        // 销毁窗口
    moveWindow,           // 移动窗口位置
    setRotation,          // 置精灵旋转
};

inline constexpr int engineCommandCount = 60;

// The command whose name equals `name` byte for byte; nothing for any other.
std::optional<EngineCommand> engineCommandNamed(std::string_view name);

// The name of a command, as a script writes it.
const std::string& engineCommandName(EngineCommand command);

// Commands that do nothing and give "" when their first argument (an object
// or pack number) is 0, and otherwise evaluate that argument a second time.
bool takesObjectFirst(EngineCommand command);

} // namespace player::runtime
