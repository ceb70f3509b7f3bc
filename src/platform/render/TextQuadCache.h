#pragma once
// The overlay quads of the texts drawn last frame, kept so that a text drawn again in the same
// rectangle and style is neither laid out nor turned into quads again. Only its colour or soft edge
// changing (a fade) rebuilds the quads, from the kept layout. A text not drawn in a frame is dropped at
// the frame's end, so a counter that changes every frame keeps only its latest value.

#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/render/FontAtlas.h"
#include "platform/render/OverlayBatch.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/TextLayout.h"

namespace hh {

class TextQuadCache {
  public:
    // Appends the glyph quads of `text` to `out`, as OverlayBatch::AddGlyphs would from a fresh layout.
    void Append(FontAtlas& font, std::string_view text, const PixelRect& rect, const TextStyle& style,
                glm::ivec2 fontOrigin, glm::ivec2 textureSize, float smoothing, OverlayBatch& out);
    // Drops the texts not drawn since the last call.
    void EndFrame();

    [[nodiscard]] size_t size() const { return entries_.size(); }
    // Layouts made since the cache was created: what the cache did not save.
    [[nodiscard]] uint64_t layouts() const { return layouts_; }

  private:
    // What the layout depends on. The colour is not part of it.
    struct Key {
        std::string text;
        float x, y, width, height, pixelSize, lineSpacing;
        HorizontalAlign horizontal;
        VerticalAlign vertical;
        FontWeight weight;
        bool wrap;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& key) const;
    };
    struct Entry {
        std::vector<GlyphQuad> glyphs;
        OverlayBatch quads;  // built for `colour` and `smoothing`
        glm::vec4 colour{0.0f};
        float smoothing = -1.0f;
        glm::ivec2 fontOrigin{0};
        glm::ivec2 textureSize{0};
        bool used = false;
    };

    std::unordered_map<Key, Entry, KeyHash> entries_;
    Key probe_;  // reused for look-ups, so that a hit allocates nothing
    uint64_t layouts_ = 0;
};

}  // namespace hh
