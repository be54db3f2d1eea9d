// The player's global state, apart from what the script engine keeps (the
// variable table, the return value and the routine table). One object, made
// when the player starts and passed by reference.
#pragma once

#include "platform/gfx/screen.h"
#include "platform/gfx/surface.h"
#include "player/runtime/animation_tables.h"
#include "player/runtime/object_tables.h"
#include "player/runtime/sub_window_table.h"

#include <atomic>
#include <string>

namespace player::runtime {

// What 创建引擎 sets and the game window's creation applies.
struct GameWindowValues {
    std::string gameTitle;
    int gameHeight = 0;
    int gameWidth = 0;
};

// What the window's input handlers keep.
struct InputState {
    int mouseX = 0; // last pointer position, 0 until the pointer first moves
    int mouseY = 0;
    int clickX = 0; // last left press, release or double click
    int clickY = 0;
    std::string keyRepeatText; // the text the key-repeat timer raises
    std::string receivedData;  // the last data the client socket received
};

struct PlayerState {
    // The back buffer as large as any window may become, unless a harness
    // that plays many games asks for a smaller one.
    static constexpr int defaultBackBufferSide = 2000;
    explicit PlayerState(std::string runDir, int backBufferSide = defaultBackBufferSide)
        : runDirectory(std::move(runDir)), screenDevice(backBufferSide, backBufferSide) {}
    PlayerState(const PlayerState&) = delete;
    PlayerState& operator=(const PlayerState&) = delete;

    std::string runDirectory; // the player's folder, no final separator
    ObjectTables objects;
    SubWindowTable subWindows;
    PackTable packs;
    SkeletonTable skeletons;
    GameWindowValues window;
    InputState input;
    // 优化显示; 0 stands for 30. Read by the frame worker when it re-arms
    // the frame timer.
    std::atomic<int> frameInterval{0};
    // The 2D screen of the game window and the surface each object is
    // prepared in.
    platform::gfx::Screen screenDevice;
    platform::gfx::Surface workSurface;
};

} // namespace player::runtime
