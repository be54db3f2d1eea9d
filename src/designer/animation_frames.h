// The frames of an animation object (an extension object of the module
// 创建动画, whose text names its pack "<run dir>/lib/<text>"): the frame
// panel lists the frames being edited, adds frames from picture files,
// copies and removes them, and previews them on the canvas every 200 ms by
// rewriting the object's preview picture "<run dir>/lib/<text>.bmp". The
// frames are kept with the pack they were read from and are only ever
// written back into that pack.
#pragma once

#include "project/studio.h"

#include <string>

namespace designer {

// "本功能只适用于动画", the frame commands' answer for other objects.
inline constexpr std::string_view onlyForAnimations = "本功能只适用于动画";

bool isAnimationObject(const project::SceneObject& object);
// "<run dir>/lib/<text>" and "<run dir>/lib/<text>.bmp".
std::string animationPackPath(const project::SceneObject& object);
std::string animationPreviewPath(const project::SceneObject& object);

// Reads the pack into the frame buffer (no frame when it is missing) and
// refreshes the frame list.
void readAnimationPack(project::Studio& studio, const std::string& packPath);
// Makes the buffer hold the frames of the selected animation object's pack;
// other objects leave it as it is.
void readFramesOfSelectedAnimation(project::Studio& studio);

// "<n>帧" and the items "帧:1" .. "帧:<n>".
void refreshFrameList(project::Studio& studio);
// Writes the buffer as the pack of the selected object.
void saveAnimationPack(project::Studio& studio);

void addFrameToAnimation(project::Studio& studio);
void removeSelectedFrame(project::Studio& studio);
void onFrameMenuItem(project::Studio& studio);
void previewSelectedFrame(project::Studio& studio);
void stepFramePreview(project::Studio& studio);
// Starts the animation pack editor "<run dir>/Motiloom.exe", without waiting.
void launchAnimationEditor(project::Studio& studio);

void bindAnimationFrames(project::Studio& studio);

} // namespace designer
