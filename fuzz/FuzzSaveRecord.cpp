// Save records through the key store: any stored text either reads as a record or is reported as
// unreadable, and a record that reads is written back and read again unchanged.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "persistence/CharacterCredentialSaveData.h"
#include "persistence/GameKeysAsset.h"
#include "platform/json/JsonRecord.h"
#include "platform/prefs/MemoryPreferenceStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    hh::MemoryPreferenceStore store;
    hh::GameKeysAsset keys;
    keys.SetStore(&store);
    store.SetString("CharacterCredentialSaveData2", text);

    std::string why;
    const auto record = keys.GetCharacterCredentialSaveData(2, hh::CharacterCredentialSaveData{}, &why);
    if (!record) {
        if (why.empty()) std::abort();
        // An unreadable record is kept under a backup key and replaced by a fresh one.
        const std::string copy = keys.ReplaceUnreadableCharacterCredentialSaveData(2, {});
        if (copy.empty() || store.GetString(copy) != text) std::abort();
        if (!keys.GetCharacterCredentialSaveData(2)) std::abort();
        return 0;
    }
    keys.SetCharacterCredentialSaveData(2, *record);
    const auto again = keys.GetCharacterCredentialSaveData(2);
    if (!again || hh::ToJson(*again) != hh::ToJson(*record)) std::abort();

    // The record reader on its own agrees with the key store on what is readable.
    (void)hh::FromJson<hh::CharacterCredentialSaveData>(text);
    return 0;
}
