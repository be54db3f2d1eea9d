// Rotation: the sequences of angles (skeletons) that turn an object one angle
// on in every drawn frame, and the fixed turn of 置精灵旋转. Both first make
// the object's left and top the point it is turned about.
#pragma once

#include "player/runtime/animation_tables.h"
#include "player/runtime/object_tables.h"

#include <functional>
#include <string>
#include <string_view>

namespace player::frames {

// The pixel width of a picture file; 0 when it has none (a text object's
// empty path, a missing or unreadable file).
using PictureWidth = std::function<int(std::string_view path)>;

// The scale of a rotated draw: the object's width over its picture's width,
// in double precision, kept as a 32-bit float; 1 for a picture without a
// readable width, so that the object still shows at its picture's size.
float rotationScale(int objectWidth, int pictureWidth);

// 载入骨骼动画: binds the angles (degrees, separated by ">") to object n and
// moves the object's left and top to its centre. Nothing for an n that is
// no entry.
void loadSkeleton(runtime::SkeletonTable& skeletons, runtime::ObjectTables& objects,
                  std::string_view angles, int n, const PictureWidth& pictureWidth);

// Once at the start of every frame: every sequence shows its next angle,
// starting over after the last. Sequences without angles, and those whose
// object was removed or replaced under its number, do nothing.
void advanceSkeletons(runtime::SkeletonTable& skeletons, runtime::ObjectTables& objects);

// 置精灵旋转: scale and centre as loadSkeleton does, on every call (a second
// call moves the object by half its size again), then the fixed angle.
void setRotation(runtime::ObjectTables& objects, int n, int degrees,
                 const PictureWidth& pictureWidth);

} // namespace player::frames
