#pragma once
// DejaVu Sans (regular and bold) as signed-distance glyphs in one 8-bit atlas. Glyphs are baked once at
// one size and drawn crisp at any size by the overlay shader. Each glyph is baked on first use (a screen
// needs a few dozen of them, and baking is the slow part of loading the font), so `revision()` tells the
// renderer when to upload the atlas again, and `TakeChangedRows` which rows of it changed.

#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/RenderTypes.h"

struct stbtt_fontinfo;  // the font library's face, kept out of this header

namespace hh {

struct FontSettings {
    std::string regularPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    std::string boldPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    int bakePixelSize = 40;  // em size the distance fields are baked at
    int padding = 5;         // texels of distance field around each glyph's outline
    int atlasSize = 1024;
};

struct GlyphInfo {
    glm::ivec2 atlasOrigin{0};
    glm::ivec2 size{0};  // texels; zero for blank glyphs such as the space
    glm::vec2 offset{
        0.0f};             // from the pen on the baseline to the bitmap's top-left, in baked pixels (y down)
    float advance = 0.0f;  // baked pixels
};

struct FontMetrics {
    float ascent = 0.0f;   // baked pixels above the baseline
    float descent = 0.0f;  // baked pixels below the baseline (positive)
    float lineGap = 0.0f;
};

class FontAtlas {
  public:
    // Reads both font files. On failure returns null and sets `error` to a message naming the fix.
    [[nodiscard]] static std::unique_ptr<FontAtlas> Load(const FontSettings& settings, std::string& error);
    ~FontAtlas();

    // The glyph of a code point; characters the font lacks come out as '?'.
    [[nodiscard]] const GlyphInfo& Glyph(FontWeight weight, char32_t codePoint);
    [[nodiscard]] float Kerning(FontWeight weight, char32_t left, char32_t right) const;
    [[nodiscard]] const FontMetrics& Metrics(FontWeight weight) const {
        return faces_[Index(weight)].metrics;
    }

    [[nodiscard]] int bakePixelSize() const { return settings_.bakePixelSize; }
    // Distance-field value change per baked pixel (0..1 units), for the shader's edge smoothing.
    [[nodiscard]] float distancePerTexel() const { return distanceScale_ / 255.0f; }
    [[nodiscard]] int atlasSize() const { return settings_.atlasSize; }
    [[nodiscard]] const std::vector<uint8_t>& pixels() const { return pixels_; }
    [[nodiscard]] uint64_t revision() const { return revision_; }
    // The rows [first, end) of the atlas that changed since the last call (empty: first == end).
    [[nodiscard]] glm::ivec2 TakeChangedRows();

  private:
    struct Face {
        std::vector<unsigned char> data;
        std::unique_ptr<stbtt_fontinfo> info;
        float scale = 0.0f;
        FontMetrics metrics;
        std::unordered_map<char32_t, GlyphInfo> glyphs;
    };

    FontAtlas();
    [[nodiscard]] static size_t Index(FontWeight weight) { return weight == FontWeight::Bold ? 1 : 0; }
    const GlyphInfo& Bake(Face& face, char32_t codePoint);
    [[nodiscard]] bool Reserve(glm::ivec2 size, glm::ivec2& origin);

    FontSettings settings_;
    float distanceScale_ = 0.0f;
    std::array<Face, 2> faces_;
    std::vector<uint8_t> pixels_;
    glm::ivec2 cursor_{1, 1};
    int shelfHeight_ = 0;
    bool warnedFull_ = false;
    uint64_t revision_ = 0;
    glm::ivec2 changedRows_{0, 0};
};

}  // namespace hh
