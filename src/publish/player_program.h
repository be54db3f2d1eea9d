// The player program that every PC build writes as GAME.exe. The studio
// carries it whole: the player as game folders carry it (the GAME target's
// file without its debug information) is embedded when the studio is
// linked, so a build never looks for the player in a folder.
#pragma once

#include <string_view>

namespace publish {

// The bytes of the player program as it was built.
std::string_view playerProgram();

} // namespace publish
