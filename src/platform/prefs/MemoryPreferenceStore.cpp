/*
 * Keeps preferences in an ordered map, so Keys needs no sort, and lookups take a string_view
 * without building a string; writes and deletes report success.
 */
#include "platform/prefs/MemoryPreferenceStore.h"

namespace hh {

bool MemoryPreferenceStore::HasKey(std::string_view key) const { return values_.contains(key); }

bool MemoryPreferenceStore::DeleteKey(std::string_view key) {
    // An absent key counts as deleted.
    if (auto found = values_.find(key); found != values_.end()) values_.erase(found);
    return true;
}

bool MemoryPreferenceStore::DeleteAll() {
    values_.clear();
    return true;
}

std::vector<std::string> MemoryPreferenceStore::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(values_.size());
    for (const auto& [key, value] : values_) keys.push_back(key);
    return keys;
}

std::optional<PreferenceValue> MemoryPreferenceStore::Read(std::string_view key) const {
    if (auto found = values_.find(key); found != values_.end()) return found->second;
    return std::nullopt;
}

bool MemoryPreferenceStore::Write(std::string_view key, const PreferenceValue& value) {
    // Replaces the whole variant, so a key may change from one kind of value to another.
    values_.insert_or_assign(std::string(key), value);
    return true;
}

}  // namespace hh
