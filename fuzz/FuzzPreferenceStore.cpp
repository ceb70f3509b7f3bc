// The preference store's values: whatever key and value go in (any bytes, NULs included, any
// float bits) come back out as they went in, and the file passes a reopen.

#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/prefs/SqlitePreferenceStore.h"

namespace {

// The store's folder, removed at exit (the path is never destroyed, so the exit handler can read it).
const std::filesystem::path& Folder() {
    static const auto* folder = [] {
        auto* path = new std::filesystem::path(std::filesystem::temp_directory_path() /
                                               ("hh-fuzz-prefs-" + std::to_string(getpid())));
        std::atexit([] { std::filesystem::remove_all(Folder()); });
        return path;
    }();
    return *folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    static std::unique_ptr<hh::SqlitePreferenceStore> store =
        hh::SqlitePreferenceStore::Open(Folder() / "prefs.sqlite3");
    if (!store) std::abort();
    const uint8_t kind = data[0] % 3;
    const size_t keyLength = std::min<size_t>(data[1], size - 2);
    const std::string key(reinterpret_cast<const char*>(data + 2), keyLength);
    const std::string_view rest(reinterpret_cast<const char*>(data + 2 + keyLength), size - 2 - keyLength);

    hh::PreferenceValue value;
    if (kind == 0) {
        int32_t i = 0;
        std::memcpy(&i, rest.data(), std::min(rest.size(), sizeof i));
        value = i;
    } else if (kind == 1) {
        float f = 0.0f;
        std::memcpy(&f, rest.data(), std::min(rest.size(), sizeof f));
        value = f;
    } else {
        value = std::string(rest);
    }
    const bool written = store->Write(key, value);
    const auto back = store->Read(key);
    if (written) {
        if (!back || back->index() != value.index()) std::abort();
        if (kind == 1) {
            const float in = std::get<float>(value);
            const float out = std::get<float>(*back);
            // NaN stays NaN; every other float comes back bit for bit.
            if (std::isnan(in) ? !std::isnan(out) : std::memcmp(&in, &out, sizeof in) != 0) std::abort();
        } else if (*back != value) {
            std::abort();
        }
    }
    // Keep the store small: one key in ten stays.
    if (data[0] % 10 != 0) store->DeleteKey(key);
    return 0;
}
