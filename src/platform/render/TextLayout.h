#pragma once
// Places the glyphs of a UTF-8 text in a pixel rectangle: lines split at '\n' (and at spaces when the
// style wraps), each line aligned on its own, the block aligned vertically as a whole.

#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/FontAtlas.h"
#include "platform/render/RenderTypes.h"

namespace hh {

struct GlyphQuad {
    PixelRect rect;          // where the glyph's distance field goes on screen
    glm::ivec2 atlasOrigin;  // its texels in the font atlas
    glm::ivec2 atlasSize;
};

// Decodes UTF-8; malformed bytes come out as U+FFFD.
[[nodiscard]] std::u32string DecodeUtf8(std::string_view text);

// Appends the glyphs of `text` to `out` and returns the size of the laid-out block in pixels.
glm::vec2 LayoutText(FontAtlas& font, std::string_view text, const PixelRect& rect, const TextStyle& style,
                     std::vector<GlyphQuad>* out);

// The size the text takes (no drawing); `maxWidth` only matters when the style wraps.
[[nodiscard]] glm::vec2 MeasureText(FontAtlas& font, std::string_view text, const TextStyle& style,
                                    float maxWidth = 0.0f);

}  // namespace hh
