// The question before the open project is replaced or closed: its unsaved
// changes are saved, discarded, or the command is called off.
#pragma once

#include "project/studio.h"

namespace shell {

// With unsaved changes (working copies exist) asks "当前项目已改变是否保存":
// 是 saves them (a save that did not happen calls the command off), 否 goes
// on without them, 取消 calls the command off. True when the command may go
// on; without changes it goes on without a question.
bool saveOrDiscardChanges(project::Studio& studio);

} // namespace shell
