#include "platform/ui/Sprite.h"

#include <cassert>
#include <deque>

#include "platform/render/SpriteSheet.h"

namespace hh {
namespace {

// Grows with the sheet, so that sprites registered at start-up all have theirs; a deque keeps the
// pointers game code holds valid while it grows.
const std::deque<Sprite>& Registry() {
    static std::deque<Sprite> sprites;
    const std::deque<SpriteInfo>& sheet = AllSprites();
    while (sprites.size() < sheet.size()) {
        const SpriteInfo& info = sheet[sprites.size()];
        Sprite& s = sprites.emplace_back();
        s.name = info.name;
        s.nativeSize = glm::vec2(info.nativeSize);
        s.radialFill = info.radialFill;
        s.atlasSprite = info.id;
    }
    return sprites;
}

}  // namespace

const Sprite& Sprites::Get(SpriteHandle id) {
    const std::deque<Sprite>& sprites = Registry();
    assert(id.index < sprites.size() && "a handle the sheet never gave out");
    return id.index < sprites.size() ? sprites[id.index] : sprites.front();
}

const Sprite* Sprites::Find(std::string_view name) {
    const auto id = FindSprite(name);
    return id ? &Get(*id) : nullptr;
}

}  // namespace hh
