/*
 * Builds the table of shared sprites from the atlas list on first use, then looks entries up by id
 * or name. The table is a function-local static, so pointers into it stay valid while the program
 * runs.
 */
#include "platform/ui/Sprite.h"

#include <array>

namespace hh {
namespace {

const std::array<Sprite, kSpriteCount>& Registry() {
    static const std::array<Sprite, kSpriteCount> registry = [] {
        std::array<Sprite, kSpriteCount> sprites;
        for (const SpriteInfo& info : AllSprites()) {
            // The id is the array index, unchecked, so its value must stay below kSpriteCount.
            Sprite& s = sprites[static_cast<size_t>(info.id)];
            s.name = std::string(info.name);
            s.nativeSize = glm::vec2(info.nativeSize);
            s.radialFill = info.radialFill;
            s.atlasSprite = info.id;
        }
        return sprites;
    }();
    return registry;
}

}  // namespace

const Sprite& Sprites::Get(SpriteId id) { return Registry()[static_cast<size_t>(id)]; }

const Sprite* Sprites::Find(std::string_view name) {
    const auto id = FindSprite(name);
    return id ? &Get(*id) : nullptr;
}

}  // namespace hh
