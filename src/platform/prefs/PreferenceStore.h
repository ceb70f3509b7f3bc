#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace hh {

// One stored preference: a 32-bit integer, a 32-bit float or a string.
using PreferenceValue = std::variant<int32_t, float, std::string>;

// A persistent key-value store. The typed accessors are written once here on top of a small set of
// untyped operations, so every store answers an absent key, or a key holding another kind of value,
// the same way: with the caller's default.
//
// Writes return true once the value is stored; a store that cannot write reports why on stderr and
// returns false, so callers that cannot do anything about it may ignore the result.
class PreferenceStore {
  public:
    virtual ~PreferenceStore() = default;

    bool SetInt(std::string_view key, int32_t value) { return Write(key, PreferenceValue{value}); }
    bool SetFloat(std::string_view key, float value) { return Write(key, PreferenceValue{value}); }
    bool SetString(std::string_view key, std::string_view value) {
        return Write(key, PreferenceValue{std::string(value)});
    }

    [[nodiscard]] int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
    [[nodiscard]] float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    [[nodiscard]] std::string GetString(std::string_view key, std::string defaultValue = "") const;

    [[nodiscard]] virtual bool HasKey(std::string_view key) const = 0;
    virtual bool DeleteKey(std::string_view key) = 0;
    virtual bool DeleteAll() = 0;

    // Every key, sorted by byte value.
    [[nodiscard]] virtual std::vector<std::string> Keys() const = 0;

    // The stored value, or nothing for an absent key.
    [[nodiscard]] virtual std::optional<PreferenceValue> Read(std::string_view key) const = 0;
    virtual bool Write(std::string_view key, const PreferenceValue& value) = 0;

    // Moves the value of `from`, whatever it holds (also a value of no kind we store), to the absent key
    // `to`. False when `from` is absent, `to` is taken or the store could not write.
    virtual bool RenameKey(std::string_view from, std::string_view to) {
        const std::optional<PreferenceValue> value = Read(from);
        if (!value || HasKey(to)) return false;
        bool written = false;
        Batch([&] { written = Write(to, *value) && DeleteKey(from); });
        return written;
    }

    // Runs `writes` as one batch: a store on disk keeps all of them or, should the process die before
    // the batch ends, none. A batch inside a batch joins the outer one. Returns false when the batch
    // could not be kept (the store says why on stderr). This store, in memory, just runs them.
    virtual bool Batch(const std::function<void()>& writes) {
        writes();
        return true;
    }
};

}  // namespace hh
