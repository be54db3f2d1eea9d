// The start page 图片框48: opening a project from its recent-project list
// 列表框7.
#pragma once

#include "project/studio.h"

namespace shell {

// The double click on 列表框7: opens the selected entry's window file as the
// project. Nothing happens without a selection; an entry whose file cannot
// be read, or which is a code file, is shown and changes nothing. The
// recent-project file is left as it is.
void openRecentProject(project::Studio& studio);

// Binds the double click of 列表框7.
void bindStartPage(project::Studio& studio);

} // namespace shell
