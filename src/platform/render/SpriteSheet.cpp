/*
 * Keeps the UI sprites' descriptions and paint functions in two parallel deques, where a handle's
 * index is the place in both. Adding a sprite appends to the two together, so they stay the same
 * length. The free functions at the end read the one shared sheet. Nothing here locks, so sprites
 * must not be added while other threads read or paint.
 */
#include "platform/render/SpriteSheet.h"

#include <cassert>
#include <utility>

#include "platform/render/SpritePainter.h"

namespace hh {

SpriteSheet::SpriteSheet() {
    // Must come first: it gives the white square index 0, which kWhiteSquare and the fallback in
    // Info() rely on.
    Add("WhiteSquare", {8, 8}, 0, false, [](SpritePainter& p) { p.Flood(glm::vec4(1.0f)); });
}

SpriteSheet& SpriteSheet::Shared() {
    static SpriteSheet sheet;
    return sheet;
}

SpriteHandle SpriteSheet::Add(std::string name, glm::ivec2 nativeSize, int border, bool radialFill,
                              SpritePaint paint) {
    // The new size and painter are dropped here, so a repeated name shifts no later handle.
    if (const auto existing = Find(name)) return *existing;
    const SpriteHandle id(static_cast<uint16_t>(infos_.size()));
    infos_.push_back(SpriteInfo{id, std::move(name), nativeSize, border, radialFill});
    painters_.push_back(std::move(paint));
    return id;
}

const SpriteInfo& SpriteSheet::Info(SpriteHandle id) const {
    assert(id.index < infos_.size() && "a handle the sheet never gave out");
    return id.index < infos_.size() ? infos_[id.index] : infos_.front();
}

std::optional<SpriteHandle> SpriteSheet::Find(std::string_view name) const {
    for (const SpriteInfo& info : infos_) {
        if (info.name == name) return info.id;
    }
    return std::nullopt;
}

void SpriteSheet::Paint(SpriteHandle id, SpritePainter& painter) const {
    assert(id.index < painters_.size() && "a handle the sheet never gave out");
    if (id.index < painters_.size() && painters_[id.index]) painters_[id.index](painter);
}

const SpriteInfo& GetSpriteInfo(SpriteHandle id) { return SpriteSheet::Shared().Info(id); }

const std::deque<SpriteInfo>& AllSprites() { return SpriteSheet::Shared().All(); }

std::optional<SpriteHandle> FindSprite(std::string_view name) { return SpriteSheet::Shared().Find(name); }

}  // namespace hh
