// Movement by steps with an optional undo on collision, placement, and the
// collision test that games ask with 取碰撞. An object's box runs from
// (left, top) to (left + width, top + height), edges included; rotation,
// scale and transparency leave it alone. All of it runs on the UI thread.
#pragma once

#include "player/runtime/object_tables.h"

#include <string>

namespace player::frames {

// The number of the highest-numbered object other than n that `box` touches,
// 0 for none. Objects that are hidden, destroyed, without a picture (texts,
// edit boxes), or that chose never to be hit are not touched; the tested box
// counts with its geometry only, whatever its flags.
int collidingObject(const runtime::ObjectTables& objects, const runtime::GameObject& box, int n);

// "<n>碰撞到<m>".
std::string collisionReport(int n, int m);

// 取碰撞: the report for object n.
std::string collisionTest(const runtime::ObjectTables& objects, int n);

// 精灵前进 (vertical, a positive step moves down) and 精灵左移 (horizontal, a
// positive step moves right). With check 1 the step is taken back when the
// moved object then touches another; any other check takes no test. The
// object is written once, so a frame never shows it inside the obstacle.
void moveVertically(runtime::ObjectTables& objects, int n, int step, int check);
void moveHorizontally(runtime::ObjectTables& objects, int n, int step, int check);

// 移动精灵: no collision test.
void moveObject(runtime::ObjectTables& objects, int n, int left, int top);

} // namespace player::frames
