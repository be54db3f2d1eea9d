// The start page 图片框48: opening a project from its recent-project list
// 列表框7.
#pragma once

#include "project/studio.h"

#include <string>

namespace shell {

// The addresses the start page and the menu strip open in the desktop's
// browser. Each is a setting: the environment variable named beside it
// replaces the default when it is set and not empty.
struct StartPageLinks {
    std::string movementTutorialLink;  // QUILKIT_MOVEMENT_TUTORIAL_LINK
    std::string collisionTutorialLink; // QUILKIT_COLLISION_TUTORIAL_LINK
    std::string officialSiteLink;      // QUILKIT_OFFICIAL_SITE_LINK
};
StartPageLinks startPageLinks();

// The double click on 列表框7: opens the selected entry's window file as the
// project. Nothing happens without a selection; an entry whose file cannot
// be read, or which is a code file, is shown and changes nothing. The
// recent-project file is left as it is.
void openRecentProject(project::Studio& studio);

// An object placed from the toolbox while the start page is shown would be
// hidden under it: the start page closes once the author starts designing.
// Wraps the handlers the toolbox bound, so call it after binding those.
void closeStartPageOnDesigning(project::Studio& studio);

// Binds the double click of 列表框7, the two tutorial tiles with their
// labels and the menu strip's website label 标签77 (标签78 does nothing).
void bindStartPage(project::Studio& studio);

} // namespace shell
