// The resource library: the project's resource files (`resourcePaths`, full
// paths in the order added), listed in the resource tree 列表框3, added with
// "+" (标签24) through the file dialog or by dropping files on the tree, and
// taken off the list through the tree's menu 列表框10. Taking an entry off
// never touches the file.
#pragma once

#include "project/studio.h"

#include <string>

namespace designer {

// Appends the path to the resources and rebuilds the tree. A path that
// cannot be copied into a build under its file name (a folder, or a name
// that is empty, "." or "..") is refused with a message.
void addResourceFile(project::Studio& studio, const std::string& path);
// "+": asks for a file in 通用对话框1 and adds it; the tree is rebuilt
// whether or not the author chose one.
void addResourceByDialog(project::Studio& studio);

// Shows the menu 列表框10 where the tree was right-clicked.
void showResourceMenu(project::Studio& studio, int x, int y);
// The menu's item: takes the resource under the tree's current item off the
// list (the root, the window data and object pictures name none), rebuilds
// the tree and hides the menu.
void onResourceMenuItem(project::Studio& studio);

// Binds 标签24, 标签61, the tree, its menu and the files dropped through
// 拖放对象1 (which the start-up registers on the tree).
void bindResourceLibrary(project::Studio& studio);

} // namespace designer
