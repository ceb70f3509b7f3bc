// The content files: one of the four authored files (picked by the first byte) is replaced by the
// input, and loading either succeeds or says what is wrong. Never a crash, a hang or a huge allocation.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "content/SharedAssets.h"
#include "content/art/GameSprites.h"
#include "content/loader/ContentLoader.h"
#include "core/Assets.h"

namespace {

constexpr const char* kFiles[] = {"characters.json", "accessories.json", "hurdles.json", "segments.json"};

// A private copy of the authored content, made once and removed at exit (the path is never destroyed,
// so the exit handler can still read it).
const std::filesystem::path& Folder() {
    static const auto* folder = [] {
        auto* path = new std::filesystem::path(std::filesystem::temp_directory_path() /
                                               ("hh-fuzz-content-" + std::to_string(getpid())));
        std::filesystem::remove_all(*path);
        std::filesystem::copy(HH_CONTENT_DIR, *path, std::filesystem::copy_options::recursive);
        std::atexit([] { std::filesystem::remove_all(Folder()); });
        return path;
    }();
    return *folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const std::filesystem::path folder = Folder();
    const char* file = kFiles[data[0] % 4];
    const std::filesystem::path original = std::filesystem::path(HH_CONTENT_DIR) / file;
    {
        std::ofstream out(folder / file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
    }
    hh::RegisterGameSprites();
    hh::Assets assets;
    hh::CreateSharedAssets(assets);
    std::string error;
    if (!hh::ContentLoader::Load(folder, assets, error) && error.empty()) std::abort();
    std::filesystem::copy_file(original, folder / file, std::filesystem::copy_options::overwrite_existing);
    return 0;
}
