// What a page hands to the game runtime shipped beside it ("游戏运行.js" of
// "<run dir>/js"): the window's game data as the player reads it, and the
// module files its scripts call. The runtime runs the scripts with the
// player's rules; the page draws what the runtime's objects hold.
#pragma once

#include "publish/page_assembly.h"
#include "project/studio_state.h"

#include <string>
#include <string_view>

namespace publish {

// The file name of the runtime, in "<run dir>/js" and beside the pages.
inline constexpr std::string_view pageRuntimeFile = "游戏运行.js";

// The page head's script element that loads the runtime.
std::string pageRuntimeElement();

// The statement of pageLoaded that starts the game: the engine line, the
// declarations and creation lines and the three routines, exactly as the
// game data file holds them, and every module of "<run dir>/模块" that they
// name, directly or through another module.
std::string pageRuntimeStart(WebExportState& state, const project::StudioState& studio);

// Declares the page variables of every object a script makes with
// "V＝创建精灵(...)" and the like, V a name a variable can have, and adds its
// drawing through the creation command's template, whose parameters read
// the object's values from the runtime.
void declareScriptObjects(WebExportState& state, const project::StudioState& studio);

// The uses of commands that a page opened from its folder cannot carry out
// (files, programs, the network, pictures of the screen, file dialogs), one
// note each with its routine and line. The page runs them as doing nothing.
std::vector<std::string> pageOnlyLimits(const project::StudioState& studio);

} // namespace publish
