/*
 * Builds the typed getters on the virtual Read, with one template that falls back to the caller's
 * default.
 */
#include "platform/prefs/PreferenceStore.h"

#include <utility>

namespace hh {
namespace {

template <class T>
T ReadAs(const PreferenceStore& store, std::string_view key, T defaultValue) {
    std::optional<PreferenceValue> value = store.Read(key);
    if (value) {
        // get_if gives null for another kind, so an integer 3 read through GetFloat yields the
        // default, not 3.0.
        if (T* typed = std::get_if<T>(&*value)) return std::move(*typed);
    }
    return defaultValue;
}

}  // namespace

int32_t PreferenceStore::GetInt(std::string_view key, int32_t defaultValue) const {
    return ReadAs<int32_t>(*this, key, defaultValue);
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    return ReadAs<float>(*this, key, defaultValue);
}

std::string PreferenceStore::GetString(std::string_view key, std::string defaultValue) const {
    return ReadAs<std::string>(*this, key, std::move(defaultValue));
}

}  // namespace hh
