#include "platform/render/SpriteAtlas.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <functional>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/render/SpritePainter.h"

namespace hh {
namespace {

// The width is fixed; Build grows only the height. A sprite can be at most 1008 texels wide,
// because a fresh shelf starts at 8 and needs 8 more at its end.
constexpr int kAtlasWidth = 1024;
constexpr int kPadding = 8;  // empty texels around each sprite, enough for three mipmap levels

// The cache file: this magic, the description's length (4 bytes) and the description, a hash of the
// pixels (8 bytes), then the pixels of each region in sheet order, row by row. The version in the magic
// changes with the file's layout.
constexpr std::string_view kCacheMagic = "HHATLAS1";

size_t RegionBytes(const AtlasRegion& region) {
    return static_cast<size_t>(region.size.x) * static_cast<size_t>(region.size.y) * 4;
}

uint64_t HashPixels(const std::vector<char>& bytes) {
    return std::hash<std::string_view>{}(std::string_view(bytes.data(), bytes.size()));
}

}  // namespace

SpriteAtlas SpriteAtlas::Lay(const SpriteSheet& sheet) {
    SpriteAtlas atlas;
    const std::deque<SpriteInfo>& sprites = sheet.All();
    atlas.regions_.resize(sprites.size());
    // Shelf packing in registration order; origins on multiples of 8 keep mipmap blocks inside one sprite.
    glm::ivec2 cursor(kPadding, kPadding);
    int shelfHeight = 0;
    for (const SpriteInfo& info : sprites) {
        const glm::ivec2 size = info.nativeSize;
        if (cursor.x + size.x + kPadding > kAtlasWidth) {
            cursor = {kPadding, cursor.y + shelfHeight + kPadding};
            shelfHeight = 0;
        }
        atlas.regions_[info.id.index].origin = cursor;
        atlas.regions_[info.id.index].size = size;
        cursor.x += (size.x + kPadding + 7) / 8 * 8;
        shelfHeight = std::max(shelfHeight, (size.y + 7) / 8 * 8);
    }
    int height = 64;
    while (height < cursor.y + shelfHeight + kPadding) height *= 2;
    atlas.image_ = RgbaImage(kAtlasWidth, height);
    return atlas;
}

void SpriteAtlas::Paint(const SpriteSheet& sheet) {
    const std::deque<SpriteInfo>& sprites = sheet.All();
    // Sprites are painted side by side on the machine's cores (painting is most of the renderer's
    // start-up); each writes only its own region of the atlas.
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i = next++; i < sprites.size(); i = next++) {
            const AtlasRegion& region = regions_[sprites[i].id.index];
            SpritePainter painter(region.size);
            sheet.Paint(sprites[i].id, painter);
            painter.CopyTo(image_, region.origin);
        }
    };
    const size_t helpers =
        std::min<size_t>(std::max(std::thread::hardware_concurrency(), 1u) - 1, sprites.size());
    std::vector<std::thread> threads;
    threads.reserve(helpers);
    for (size_t t = 0; t < helpers; ++t) threads.emplace_back(work);
    work();
    for (std::thread& thread : threads) thread.join();
}

SpriteAtlas SpriteAtlas::Build(const SpriteSheet& sheet) {
    SpriteAtlas atlas = Lay(sheet);
    atlas.Paint(sheet);
    return atlas;
}

SpriteAtlas SpriteAtlas::Build(const SpriteSheet& sheet, const SpriteAtlasCache& cache, Origin* origin) {
    SpriteAtlas atlas = Lay(sheet);
    const bool cached = !cache.file.empty() && !cache.program.empty();
    const std::string description = cached ? atlas.Description(sheet, cache.program) : std::string();
    if (cached && atlas.ReadCache(cache.file, description)) {
        if (origin) *origin = Origin::Cache;
        return atlas;
    }
    atlas.Paint(sheet);
    if (cached) atlas.WriteCache(cache.file, description);
    if (origin) *origin = Origin::Painted;
    return atlas;
}

std::string SpriteAtlas::Description(const SpriteSheet& sheet, const std::string& program) const {
    std::string text = "program " + program + "\natlas " + std::to_string(image_.width) + "x" +
                       std::to_string(image_.height) + " padding " + std::to_string(kPadding) + "\n";
    for (const SpriteInfo& info : sheet.All()) {
        const AtlasRegion& region = regions_[info.id.index];
        text += info.name + " " + std::to_string(region.origin.x) + "," + std::to_string(region.origin.y) +
                " " + std::to_string(region.size.x) + "x" + std::to_string(region.size.y) + " border " +
                std::to_string(info.border) + (info.radialFill ? " radial" : "") + "\n";
    }
    return text;
}

bool SpriteAtlas::ReadCache(const std::filesystem::path& file, const std::string& description) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    char magic[kCacheMagic.size()];
    uint32_t length = 0;
    if (!in.read(magic, sizeof magic) || std::string_view(magic, sizeof magic) != kCacheMagic ||
        !in.read(reinterpret_cast<char*>(&length), sizeof length) || length != description.size())
        return false;
    std::string stored(length, '\0');
    uint64_t hash = 0;
    if (!in.read(stored.data(), length) || stored != description ||
        !in.read(reinterpret_cast<char*>(&hash), sizeof hash))
        return false;
    size_t total = 0;
    for (const AtlasRegion& region : regions_) total += RegionBytes(region);
    std::vector<char> pixels(total);
    // All of it and nothing more: a file cut short or with bytes added was not written whole by us.
    if (!in.read(pixels.data(), static_cast<std::streamsize>(total)) ||
        in.peek() != std::ifstream::traits_type::eof() || HashPixels(pixels) != hash)
        return false;
    const char* from = pixels.data();
    const auto rowBytes = static_cast<size_t>(image_.width) * 4;
    for (const AtlasRegion& region : regions_) {
        const auto regionRow = static_cast<size_t>(region.size.x) * 4;
        for (int y = 0; y < region.size.y; ++y) {
            const size_t to = static_cast<size_t>(region.origin.y + y) * rowBytes +
                              static_cast<size_t>(region.origin.x) * 4;
            std::memcpy(image_.pixels.data() + to, from, regionRow);
            from += regionRow;
        }
    }
    return true;
}

void SpriteAtlas::WriteCache(const std::filesystem::path& file, const std::string& description) const {
    size_t total = 0;
    for (const AtlasRegion& region : regions_) total += RegionBytes(region);
    std::vector<char> pixels;
    pixels.reserve(total);
    const auto rowBytes = static_cast<size_t>(image_.width) * 4;
    for (const AtlasRegion& region : regions_) {
        for (int y = 0; y < region.size.y; ++y) {
            const auto* row = reinterpret_cast<const char*>(image_.pixels.data()) +
                              static_cast<size_t>(region.origin.y + y) * rowBytes +
                              static_cast<size_t>(region.origin.x) * 4;
            pixels.insert(pixels.end(), row, row + static_cast<size_t>(region.size.x) * 4);
        }
    }
    const uint64_t hash = HashPixels(pixels);
    const auto length = static_cast<uint32_t>(description.size());
    // Written beside and renamed over, so that a reader never sees half a file. Not synced: a file
    // torn by a power cut fails its hash and is painted again.
    std::filesystem::path temporary = file;
    temporary += ".tmp" + std::to_string(::getpid());
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(kCacheMagic.data(), static_cast<std::streamsize>(kCacheMagic.size()));
        out.write(reinterpret_cast<const char*>(&length), sizeof length);
        out.write(description.data(), static_cast<std::streamsize>(description.size()));
        out.write(reinterpret_cast<const char*>(&hash), sizeof hash);
        out.write(pixels.data(), static_cast<std::streamsize>(pixels.size()));
        out.close();
        if (!out) {
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            return;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temporary, file, ec);
    if (ec) std::filesystem::remove(temporary, ec);
}

}  // namespace hh
