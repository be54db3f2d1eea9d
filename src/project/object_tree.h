// The two trees of the main window that mirror the project: the object tree
// 列表框4 (root "面板", then one item per object, so item k is object k) and
// the resource tree 列表框3 (root the project file's name, then the window
// data, the resources and the object pictures). Both are rebuilt whole after
// every change, never edited in place.
#pragma once

#include "project/studio.h"

namespace project {

// Rebuilds the object tree, then the resource tree.
void refreshObjectTree(Studio& studio);
// Rebuilds the resource tree: item 1 is "窗口数据.date", items 2 .. k+1 the
// resources in list order, then "<base>.bmp" of every object with a picture.
void refreshResourceTree(Studio& studio);

} // namespace project
