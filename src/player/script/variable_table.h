// The one table of script variables: names and values, positions from 1.
// Declarations append; nothing removes or reorders an entry, so a position
// once found stays valid for the whole game.
#pragma once

#include "player/script/text_hash.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace player::script {

class VariableTable {
  public:
    VariableTable() = default;
    // Entries are never dropped: the table is not replaced wholesale either.
    VariableTable(const VariableTable&) = delete;
    VariableTable& operator=(const VariableTable&) = delete;

    // Position of the first entry named `name`, byte for byte; 0 when none.
    int findVariable(std::string_view name) const;

    // A declaration: appends the name with the empty value unless it is
    // already declared. Returns the position of the name.
    int declare(std::string_view name);

    int size() const { return static_cast<int>(names_.size()); }
    // Name and value of entry k; the empty text for a position out of range.
    const std::string& name(int k) const;
    const std::string& value(int k) const;
    // Sets the value of entry k; a position out of range (0 for a name that
    // was never declared) changes nothing.
    void setValue(int k, std::string value);

    // Name of the most recently declared variable, "" when there is none.
    const std::string& lastName() const;

  private:
    std::vector<std::string> names_;
    std::vector<std::string> values_;
    // First position of each name; a scan would find the same entry.
    std::unordered_map<std::string, int, TextHash, std::equal_to<>> positions_;
};

} // namespace player::script
