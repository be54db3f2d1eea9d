// The engine script of a designed window: the player creates every object by
// running these lines. A game data file is the engine line followed by the
// window script:
//   创建引擎(“title”,height,width)\r\n
//   变量 N1\r\n变量 N2 ... \r\n
//   creation lines joined by \r\n
//   .子程序 start-up .子程序 events .子程序 timer .子程序
#pragma once

#include "project/studio.h"

#include <string>

namespace publish {

// The line that opens the game window: height before width.
std::string engineLine(const project::WindowSettings& settings);

// One object's creation line, "N＝创建精灵(...)" and the like. Values go in
// as they stand, texts between “ and ”.
std::string creationLine(const project::SceneObject& object);

// The declarations, the creation lines and the three scripts of the window
// being edited, without the engine line.
std::string windowScriptText(const project::StudioState& state);

// As windowScriptText, after a progress line in the output box 编辑框5.
std::string buildWindowScript(project::Studio& studio);

// The game data file of the window being edited: engine line and script.
std::string gameDataFile(project::Studio& studio);

// Binds buildWindowScript into `studio.operations`.
void bindScriptOperations(project::Studio& studio);

} // namespace publish
