// The one table of script variables: names and values, positions from 1.
// Declarations append; nothing removes or reorders an entry, so a position
// once found stays valid for the whole game.
#pragma once

#include "player/script/text_hash.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace player::script {

class VariableTable;

// What a compiled term or line remembers of looking its name up: a position
// once found stays valid; a name not found is looked up again only after a
// declaration.
struct VariableMemo {
    const VariableTable* table = nullptr;
    int position = 0;
    int sizeWhenMissing = -1;
};

class VariableTable {
  public:
    VariableTable() = default;
    // Entries are never dropped: the table is not replaced wholesale either.
    VariableTable(const VariableTable&) = delete;
    VariableTable& operator=(const VariableTable&) = delete;

    // Position of the first entry named `name`, byte for byte; 0 when none.
    int findVariable(std::string_view name) const;
    // The same, answered from `memo` when it can be.
    int findVariable(std::string_view name, VariableMemo& memo) const {
        if (memo.table == this && (memo.position != 0 || memo.sizeWhenMissing == size())) [[likely]]
            return memo.position;
        int position = findVariable(name);
        memo = {this, position, position != 0 ? 0 : size()};
        return position;
    }

    // A declaration: appends the name with the empty value unless it is
    // already declared. Returns the position of the name.
    int declare(std::string_view name);

    int size() const { return static_cast<int>(names_.size()); }
    // Name and value of entry k; the empty text for a position out of range.
    const std::string& name(int k) const;
    const std::string& value(int k) const {
        const Value* found = entry(k);
        if (!found || found->textDue)
            return writtenValue(k);
        return found->text;
    }
    // Sets the value of entry k; a position out of range (0 for a name that
    // was never declared) changes nothing.
    void setValue(int k, std::string&& value);
    void setValue(int k, const std::string& value) { setValue(k, std::string(value)); }
    // Sets the value of entry k to the decimal text of `number`.
    void setNumber(int k, std::int64_t number) {
        if (k < 1 || k > size())
            return;
        Value& target = values_[static_cast<std::size_t>(k) - 1];
        target.textDue = true;
        target.converted = true;
        target.holdsMarker = false;
        target.integer = number;
    }

    // The value of entry k read as an integer (base::textToInteger), and as
    // a typed integer (typedInteger: number markers removed first); each
    // value is converted once, not at every reading.
    std::int64_t integerValue(int k) const { return entry(k) ? integerAt(k) : 0; }
    std::int64_t typedIntegerValue(int k) const { return entry(k) ? typedIntegerAt(k) : 0; }
    // The same of a position that a look-up gave (from 1 up to size()).
    std::int64_t integerAt(int k) const { return integerAt(place(k)); }
    std::int64_t typedIntegerAt(int k) const { return typedIntegerAt(place(k)); }
    const std::string& valueAt(int k) const {
        const Value& found = values_[static_cast<std::size_t>(k) - 1];
        return found.textDue ? writtenValue(k) : found.text;
    }

    // Name of the most recently declared variable, "" when there is none.
    const std::string& lastName() const;

    // Where an entry's value is kept, for a reader that reads it over and
    // over: it stays where it is until a declaration adds an entry.
    class Value {
        friend class VariableTable;
        // Not yet written when `textDue`: the decimal text of `integer`.
        mutable std::string text;
        mutable bool textDue = false;
        // The conversions of `text`, once known; every write sets or clears them.
        mutable bool converted = true;
        mutable bool holdsMarker = false;
        mutable std::int64_t integer = 0;
    };
    // Of a position that a look-up gave (from 1 up to size()).
    const Value& place(int k) const { return values_[static_cast<std::size_t>(k) - 1]; }
    static std::int64_t integerAt(const Value& found) {
        if (!found.converted)
            convert(found);
        return found.integer;
    }
    static std::int64_t typedIntegerAt(const Value& found) {
        const std::int64_t integer = integerAt(found); // converts the text when due
        return found.holdsMarker ? markedInteger(found) : integer;
    }

  private:
    const Value* entry(int k) const {
        return k >= 1 && k <= size() ? &values_[static_cast<std::size_t>(k) - 1] : nullptr;
    }
    static void convert(const Value& value);
    static std::int64_t markedInteger(const Value& value);
    // value(k) where the text is still to be written or k is no entry.
    const std::string& writtenValue(int k) const;

    std::vector<std::string> names_;
    std::vector<Value> values_;
    // First position of each name; a scan would find the same entry.
    std::unordered_map<std::string, int, TextHash, std::equal_to<>> positions_;
};

} // namespace player::script
