/*
 * Loads two TrueType faces and turns their characters into signed-distance bitmaps packed into one
 * 8-bit atlas. Load must succeed before anything else, since it fills both faces and the blank
 * atlas. A lookup through Glyph returns a cached entry or bakes one, which reserves space, copies
 * the bitmap in, raises the revision and widens the range of changed rows. A renderer then
 * compares the revision and takes those rows to refresh its texture.
 */
#include "platform/render/FontAtlas.h"

#include <fmt/format.h>
#include <stb_truetype.h>

#include <algorithm>
#include <cstdio>
#include <fstream>

namespace hh {
namespace {

constexpr unsigned char kOnEdge = 128;

// Opens at the end of the file so that the first tellg gives its size. An empty file counts as a
// failure, like a missing one.
bool ReadFile(const std::string& path, std::vector<unsigned char>& out) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return false;
    const std::streamoff size = in.tellg();
    if (size <= 0) return false;
    out.resize(static_cast<size_t>(size));
    in.seekg(0);
    return static_cast<bool>(in.read(reinterpret_cast<char*>(out.data()), size));
}

}  // namespace

// Defined here, where stbtt_fontinfo is a complete type, because the faces' unique_ptrs need that
// to delete it.
FontAtlas::FontAtlas() = default;
FontAtlas::~FontAtlas() = default;

std::unique_ptr<FontAtlas> FontAtlas::Load(const FontSettings& settings, std::string& error) {
    std::unique_ptr<FontAtlas> atlas(new FontAtlas());
    atlas->settings_ = settings;
    // Chosen so that the field falls to 0 right at the padding's outer edge: with padding 5 it
    // drops 128 / 5 = 25.6 per texel, and 128 - 5 * 25.6 = 0.
    atlas->distanceScale_ = static_cast<float>(kOnEdge) / static_cast<float>(settings.padding);
    atlas->pixels_.assign(static_cast<size_t>(settings.atlasSize) * static_cast<size_t>(settings.atlasSize),
                          0);

    const std::string* paths[2] = {&settings.regularPath, &settings.boldPath};
    for (size_t i = 0; i < 2; ++i) {
        Face& face = atlas->faces_[i];
        if (!ReadFile(*paths[i], face.data)) {
            error = fmt::format("UI font not found or unreadable: {}; install the fonts-dejavu-core package",
                                *paths[i]);
            return nullptr;
        }
        // stbtt_fontinfo points into face.data instead of copying it, so those bytes must stay
        // unchanged as long as the face is used.
        face.info = std::make_unique<stbtt_fontinfo>();
        // stb_truetype trusts its input: only hand it data that starts like a font.
        const int offset = face.data.size() >= 12 ? stbtt_GetFontOffsetForIndex(face.data.data(), 0) : -1;
        if (offset < 0 || stbtt_InitFont(face.info.get(), face.data.data(), offset) == 0) {
            error = fmt::format("UI font {} is not a TrueType font; reinstall the fonts-dejavu-core package",
                                *paths[i]);
            return nullptr;
        }
        face.scale =
            stbtt_ScaleForMappingEmToPixels(face.info.get(), static_cast<float>(settings.bakePixelSize));
        int ascent = 0;
        int descent = 0;
        int lineGap = 0;
        stbtt_GetFontVMetrics(face.info.get(), &ascent, &descent, &lineGap);
        // The font gives descent as a negative number below the baseline; it is negated to keep
        // the metric positive.
        face.metrics = {static_cast<float>(ascent) * face.scale, static_cast<float>(-descent) * face.scale,
                        static_cast<float>(lineGap) * face.scale};
    }
    return atlas;
}

// A character the font lacks is not cached under its own code point, so each request for it ends
// at the shared '?' entry.
const GlyphInfo& FontAtlas::Glyph(FontWeight weight, char32_t codePoint) {
    Face& face = faces_[Index(weight)];
    const auto found = face.glyphs.find(codePoint);
    if (found != face.glyphs.end()) return found->second;
    if (stbtt_FindGlyphIndex(face.info.get(), static_cast<int>(codePoint)) == 0) return Glyph(weight, U'?');
    return Bake(face, codePoint);
}

float FontAtlas::Kerning(FontWeight weight, char32_t left, char32_t right) const {
    const Face& face = faces_[Index(weight)];
    return static_cast<float>(stbtt_GetCodepointKernAdvance(face.info.get(), static_cast<int>(left),
                                                            static_cast<int>(right))) *
           face.scale;
}

// A glyph with no bitmap, or one that found no room, is still cached with size zero and its real
// advance, so text keeps its spacing and the bake is not tried again.
const GlyphInfo& FontAtlas::Bake(Face& face, char32_t codePoint) {
    GlyphInfo glyph;
    int advance = 0;
    int bearing = 0;
    stbtt_GetCodepointHMetrics(face.info.get(), static_cast<int>(codePoint), &advance, &bearing);
    glyph.advance = static_cast<float>(advance) * face.scale;

    int w = 0;
    int h = 0;
    int xoff = 0;
    int yoff = 0;
    unsigned char* bitmap =
        stbtt_GetCodepointSDF(face.info.get(), face.scale, static_cast<int>(codePoint), settings_.padding,
                              kOnEdge, distanceScale_, &w, &h, &xoff, &yoff);
    if (bitmap != nullptr) {
        glm::ivec2 origin;
        if (Reserve({w, h}, origin)) {
            for (int y = 0; y < h; ++y) {
                std::copy_n(bitmap + static_cast<size_t>(y) * static_cast<size_t>(w), w,
                            pixels_.begin() +
                                static_cast<std::ptrdiff_t>((origin.y + y) * settings_.atlasSize + origin.x));
            }
            glyph.atlasOrigin = origin;
            glyph.size = {w, h};
            glyph.offset = {static_cast<float>(xoff), static_cast<float>(yoff)};
            ++revision_;
            // An empty range is replaced, not merged, or its 0 would drag the start to the top
            // row. Otherwise the two are joined: [1, 40) and [42, 80) become [1, 80), rows between
            // included.
            changedRows_ =
                changedRows_.x == changedRows_.y
                    ? glm::ivec2(origin.y, origin.y + h)
                    : glm::ivec2(std::min(changedRows_.x, origin.y), std::max(changedRows_.y, origin.y + h));
        }
        stbtt_FreeSDF(bitmap, nullptr);
    }
    // References into an unordered_map survive later insertions, so callers may keep the result
    // while other glyphs are baked.
    return face.glyphs.emplace(codePoint, glyph).first->second;
}

// Reading clears the range, so a caller that drops the result loses track of those rows.
glm::ivec2 FontAtlas::TakeChangedRows() {
    const glm::ivec2 rows = changedRows_;
    changedRows_ = {0, 0};
    return rows;
}

// Fills shelves from left to right, each as tall as its tallest glyph. In a 1024 atlas, a glyph 30
// wide at x = 1000 needs 1031, so it opens a new shelf at x = 1; if the old one began at y = 1 and
// was 50 tall, the new one begins at 52. On false `origin` is left untouched.
bool FontAtlas::Reserve(glm::ivec2 size, glm::ivec2& origin) {
    const int gap = 1;
    if (cursor_.x + size.x + gap > settings_.atlasSize) {
        cursor_ = {gap, cursor_.y + shelfHeight_ + gap};
        shelfHeight_ = 0;
    }
    if (cursor_.y + size.y + gap > settings_.atlasSize || size.x + 2 * gap > settings_.atlasSize) {
        if (!warnedFull_) {
            std::fprintf(stderr,
                         "haulhome: the glyph atlas is full; further new characters are drawn blank\n");
            warnedFull_ = true;
        }
        return false;
    }
    origin = cursor_;
    cursor_.x += size.x + gap;
    shelfHeight_ = std::max(shelfHeight_, size.y);
    return true;
}

}  // namespace hh
