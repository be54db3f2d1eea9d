// The routines of the loaded game: piece 1 the preamble, 2 the start-up
// section, 3 the event routine, 4 the clock routine; pieces after the fourth
// are kept and never run.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace player::script {

struct RoutineTable {
    std::vector<std::string> pieces; // piece k is pieces[k - 1]

    int size() const { return static_cast<int>(pieces.size()); }
    // Piece k, or the empty text when the table has fewer pieces.
    const std::string& piece(int k) const;
    // Appends to piece k, first adding empty pieces up to k when it is missing.
    void appendToPiece(int k, std::string_view text);
};

// A file's text cut at every ".子程序", the marks dropped; an empty text after
// the last mark is no piece, and an empty text gives none.
std::vector<std::string> cutIntoRoutines(std::string_view text);

} // namespace player::script
