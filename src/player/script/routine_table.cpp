/*
 * Keeps the numbered routine pieces and cuts a file's text into them, counting pieces from 1 while
 * the vector counts from 0.
 */
#include "player/script/routine_table.h"

#include "player/script/gbk_search.h"

namespace player::script {

const std::string& RoutineTable::piece(int k) const {
    static const std::string empty;
    return k >= 1 && k <= size() ? pieces[static_cast<std::size_t>(k) - 1] : empty;
}

void RoutineTable::appendToPiece(int k, std::string_view text) {
    if (k < 1)
        return;
    if (size() < k)
        pieces.resize(static_cast<std::size_t>(k));
    pieces[static_cast<std::size_t>(k) - 1].append(text);
}

std::vector<std::string> cutIntoRoutines(std::string_view text) {
    std::vector<std::string> pieces = splitGbk(upToZeroByte(text), ".子程序");
    // Just one empty piece at the end goes; empty ones in between stay, so later pieces keep their
    // numbers.
    if (!pieces.empty() && pieces.back().empty())
        pieces.pop_back();
    return pieces;
}

} // namespace player::script
