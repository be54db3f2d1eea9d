// The player's only window and its controls, as its form lays them out. The
// handlers are bound by the player (player.cpp and player_input.cpp).
#pragma once

#include "platform/ui/ui.h"

namespace player::runtime {

class GameWindow final : public platform::ui::Window {
  public:
    explicit GameWindow(platform::ui::Application& app) : Window(app, "GameWindow", {50, 50, 380, 250}) {
        编辑框1.setVisible(false);
        超文本浏览框1.setVisible(false);
        高级影像框1.setVisible(false);
        // Beyond the 2D screen's back buffer a large window shows the
        // frame's clear colour.
        setBackColour(0);
    }

    platform::ui::Timer 时钟1{*this, "时钟1", 30};   // frames
    platform::ui::Timer 时钟2{*this, "时钟2", 200};  // animation packs
    platform::ui::Timer 时钟3{*this, "时钟3", 100};  // the clock routine
    platform::ui::Timer 键盘时钟{*this, "键盘时钟", 0}; // key repeat
    platform::ui::EditBox 编辑框1{*this, "编辑框1", {0, 0, 100, 20}}; // the edit overlay
    platform::ui::WebBrowser 超文本浏览框1{*this, "超文本浏览框1", {0, 0, 100, 100}};
    platform::ui::VideoBox 高级影像框1{*this, "高级影像框1", {0, 0, 100, 100}};
    platform::ui::ClientSocket 客户1{*this, "客户1"};
    platform::ui::Music 音乐1{*this, "音乐1"}; // 播放音乐, 停止音乐
};

} // namespace player::runtime
