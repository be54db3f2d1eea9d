#include "player/script/variable_table.h"

#include "base/text.h"
#include "player/script/gbk_search.h"
#include "player/script/script_text.h"

#include <charconv>

namespace player::script {

namespace {
// Static, so that the references handed out for missing entries outlive the call.
const std::string& emptyText() {
    static const std::string empty;
    return empty;
}
} // namespace

int VariableTable::findVariable(std::string_view name) const {
    auto found = positions_.find(name);
    return found == positions_.end() ? 0 : found->second;
}

int VariableTable::declare(std::string_view name) {
    // Declaring a name again keeps its value.
    if (int existing = findVariable(name))
        return existing;
    names_.emplace_back(name);
    values_.emplace_back();
    // Taken after the append, so the first name gets position 1.
    int position = size();
    positions_.emplace(std::string(name), position);
    return position;
}

// The reference holds until the next declaration, which may move the stored names.
const std::string& VariableTable::name(int k) const {
    return k >= 1 && k <= size() ? names_[static_cast<std::size_t>(k) - 1] : emptyText();
}

const std::string& VariableTable::writtenValue(int k) const {
    const Value* found = entry(k);
    if (!found)
        return emptyText();
    if (found->textDue) {
        // The decimal text of base::formatDecimal, written when first read.
        char buffer[24];
        auto written = std::to_chars(buffer, buffer + sizeof buffer, found->integer);
        found->text.assign(buffer, written.ptr);
        found->textDue = false;
    }
    return found->text;
}

void VariableTable::setValue(int k, std::string&& value) {
    if (!entry(k))
        return;
    Value& target = values_[static_cast<std::size_t>(k) - 1];
    target.text = std::move(value);
    target.textDue = false;
    target.converted = false;
}

void VariableTable::convert(const Value& value) {
    value.integer = base::textToInteger(value.text);
    value.holdsMarker = containsGbk(value.text, NumberMarker);
    value.converted = true;
}

std::int64_t VariableTable::markedInteger(const Value& value) {
    return typedInteger(value.text);
}

const std::string& VariableTable::lastName() const {
    return names_.empty() ? emptyText() : names_.back();
}

} // namespace player::script
