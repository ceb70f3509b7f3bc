#pragma once

#include <map>

#include "platform/prefs/PreferenceStore.h"

namespace hh {

// A preference store that lives only as long as the object: for unit tests that need no file.
class MemoryPreferenceStore final : public PreferenceStore {
  public:
    [[nodiscard]] bool HasKey(std::string_view key) const override;
    bool DeleteKey(std::string_view key) override;
    bool DeleteAll() override;
    [[nodiscard]] std::vector<std::string> Keys() const override;
    [[nodiscard]] std::optional<PreferenceValue> Read(std::string_view key) const override;
    bool Write(std::string_view key, const PreferenceValue& value) override;

  private:
    std::map<std::string, PreferenceValue, std::less<>> values_;
};

}  // namespace hh
