/*
 * Finds a text's quads by everything its layout depends on and copies them to the overlay. A miss
 * lays the text out; a change of colour, smoothing or texture placement rebuilds just the quads.
 * Append() marks what it touches, and EndFrame() must follow a frame's last Append(), as it erases
 * unmarked entries.
 */
#include "platform/render/TextQuadCache.h"

#include <functional>

namespace hh {

size_t TextQuadCache::KeyHash::operator()(const Key& key) const {
    size_t hash = std::hash<std::string>{}(key.text);
    const auto mix = [&hash](size_t value) {
        hash ^= value + 0x9E3779B97F4A7C15ull + (hash << 6) + (hash >> 2);
    };
    for (const float f : {key.x, key.y, key.width, key.height, key.pixelSize, key.lineSpacing})
        mix(std::hash<float>{}(f));
    // The shifts give each small value four bits of its own: horizontal 1 and vertical 2 make 1 +
    // 32 = 33.
    mix(static_cast<size_t>(key.horizontal) | static_cast<size_t>(key.vertical) << 4 |
        static_cast<size_t>(key.weight) << 8 | static_cast<size_t>(key.wrap) << 12);
    return hash;
}

void TextQuadCache::Append(FontAtlas& font, std::string_view text, const PixelRect& rect,
                           const TextStyle& style, glm::ivec2 fontOrigin, glm::ivec2 textureSize,
                           float smoothing, OverlayBatch& out) {
    probe_.text.assign(text);
    probe_.x = rect.x;
    probe_.y = rect.y;
    probe_.width = rect.width;
    probe_.height = rect.height;
    probe_.pixelSize = style.pixelSize;
    probe_.lineSpacing = style.lineSpacing;
    probe_.horizontal = style.horizontal;
    probe_.vertical = style.vertical;
    probe_.weight = style.weight;
    probe_.wrap = style.wrap;
    auto found = entries_.find(probe_);
    if (found == entries_.end()) {
        // The map copies the probe as its key, so the probe can be overwritten by the next
        // look-up.
        found = entries_.emplace(probe_, Entry{}).first;
        LayoutText(font, text, rect, style, &found->second.glyphs);
        ++layouts_;
    }
    Entry& entry = found->second;
    entry.used = true;
    // A new entry's smoothing is -1, which no smoothing of zero or more equals, so its quads are
    // built on first use.
    if (entry.colour != style.colour || entry.smoothing != smoothing || entry.fontOrigin != fontOrigin ||
        entry.textureSize != textureSize) {
        entry.quads.Clear();
        entry.quads.AddGlyphs(entry.glyphs, style.colour, fontOrigin, textureSize, smoothing);
        entry.colour = style.colour;
        entry.smoothing = smoothing;
        entry.fontOrigin = fontOrigin;
        entry.textureSize = textureSize;
    }
    out.Append(entry.quads);
}

void TextQuadCache::EndFrame() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (!it->second.used) {
            it = entries_.erase(it);
        } else {
            // Unmarked again, so the entry survives the next call only if it is drawn before then.
            it->second.used = false;
            ++it;
        }
    }
}

}  // namespace hh
