#include "player/script/variable_table.h"

namespace player::script {

namespace {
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
    if (int existing = findVariable(name))
        return existing;
    names_.emplace_back(name);
    values_.emplace_back();
    int position = size();
    positions_.emplace(std::string(name), position);
    return position;
}

const std::string& VariableTable::name(int k) const {
    return k >= 1 && k <= size() ? names_[static_cast<std::size_t>(k) - 1] : emptyText();
}

const std::string& VariableTable::value(int k) const {
    return k >= 1 && k <= size() ? values_[static_cast<std::size_t>(k) - 1] : emptyText();
}

void VariableTable::setValue(int k, std::string value) {
    if (k >= 1 && k <= size())
        values_[static_cast<std::size_t>(k) - 1] = std::move(value);
}

const std::string& VariableTable::lastName() const {
    return names_.empty() ? emptyText() : names_.back();
}

} // namespace player::script
