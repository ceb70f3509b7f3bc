#include "platform/render/SpriteAtlas.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

#include "platform/render/SpritePainter.h"

namespace hh {
namespace {

constexpr int kAtlasWidth = 1024;
constexpr int kPadding = 8;  // empty texels around each sprite, enough for three mipmap levels

}  // namespace

SpriteAtlas SpriteAtlas::Build(const SpriteSheet& sheet) {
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

    // Sprites are painted side by side on the machine's cores (painting is most of the renderer's
    // start-up); each writes only its own region of the atlas.
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i = next++; i < sprites.size(); i = next++) {
            const AtlasRegion& region = atlas.regions_[sprites[i].id.index];
            SpritePainter painter(region.size);
            sheet.Paint(sprites[i].id, painter);
            painter.CopyTo(atlas.image_, region.origin);
        }
    };
    const size_t helpers =
        std::min<size_t>(std::max(std::thread::hardware_concurrency(), 1u) - 1, sprites.size());
    std::vector<std::thread> threads;
    threads.reserve(helpers);
    for (size_t t = 0; t < helpers; ++t) threads.emplace_back(work);
    work();
    for (std::thread& thread : threads) thread.join();
    return atlas;
}

}  // namespace hh
