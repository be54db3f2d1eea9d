/*
 * Translates between command names and enum values through one table of names. A name's position
 * counted from 1 is its enum value, so table and enum must keep the same order. The reverse map is
 * built from that table on the first lookup.
 */
#include "player/runtime/engine_command_names.h"

#include <array>
#include <unordered_map>

namespace player::runtime {
namespace {

const std::array<std::string, engineCommandCount>& names() {
    static const std::array<std::string, engineCommandCount> table = {
        "创建引擎",     "创建文字",     "创建精灵",     "置精灵图片",   "置精灵文字",
        "置精灵透明度", "精灵前进",     "精灵左移",     "移动精灵",     "销毁精灵",
        "销毁所有精灵", "取精灵数",     "切换窗口",     "创建编辑框",   "取标签文字",
        "淡出",         "淡入",         "播放音乐",     "停止音乐",     "截图",
        "置文字大小",   "置文字颜色",   "置文字字体",   "关闭时钟事件", "置精灵左边",
        "置精灵顶边",   "取精灵顶边",   "取精灵左边",   "刷新",         "取精灵图片",
        "取鼠标横坐标", "取鼠标纵坐标", "创建按钮",     "取颜色值",     "显示精灵",
        "取图片宽",     "取图片高",     "加载动画包",   "置精灵动画",   "停止动画",
        "取碰撞",       "置窗口高",     "置窗口宽",     "置窗口标题",   "取窗口宽",
        "取窗口高",     "取窗口标题",   "隐藏鼠标",     "显示鼠标",     "完全销毁精灵",
        "载入窗口",     "置精灵高度",   "置精灵宽度",   "取精灵高度",   "取精灵宽度",
        "载入骨骼动画", "优化显示",     "销毁窗口",     "移动窗口位置", "置精灵旋转",
    };
    return table;
}

} // namespace

std::optional<EngineCommand> engineCommandNamed(std::string_view name) {
    // The names are distinct, so a lookup finds what the first equal name in
    // table order would.
    static const std::unordered_map<std::string_view, int> positions = [] {
        // The keys are views into the static table's strings, which are never changed or freed, so
        // they stay valid for the whole run.
        std::unordered_map<std::string_view, int> map;
        for (int i = 0; i < engineCommandCount; ++i)
            map.emplace(names()[static_cast<std::size_t>(i)], i + 1);
        return map;
    }();
    auto found = positions.find(name);
    if (found == positions.end())
        return std::nullopt;
    return static_cast<EngineCommand>(found->second);
}

const std::string& engineCommandName(EngineCommand command) {
    return names()[static_cast<std::size_t>(command) - 1];
}

// The numbers are enum values: 4 to 9, for example, run from setImage to moveSprite. A command
// listed here is run by runObjectCommand, so it needs its case there and not in run.
bool takesObjectFirst(EngineCommand command) {
    const int k = static_cast<int>(command);
    return (k >= 4 && k <= 9) || k == 15 || (k >= 21 && k <= 23) || (k >= 25 && k <= 28) || k == 30 ||
           k == 35 || (k >= 39 && k <= 41) || (k >= 52 && k <= 55) || k == 60;
}

} // namespace player::runtime
