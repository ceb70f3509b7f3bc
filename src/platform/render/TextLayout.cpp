/*
 * Turns UTF-8 text into positioned glyph quads, or only into a block size. The text is decoded to
 * code points, split into lines with their widths, and then each line is aligned in the rectangle
 * and walked glyph by glyph. Measuring runs the same path and stops before placement, so a
 * measured size agrees with what is later drawn for the same style and width. Widths and pen steps
 * come from one shared advance calculation, which keeps alignment consistent with the glyphs.
 */
#include "platform/render/TextLayout.h"

#include <algorithm>

namespace hh {
namespace {

// The range is half-open and leaves out the newline or space that ended the line.
struct Line {
    size_t begin = 0;  // code point range in the decoded text
    size_t end = 0;
    float width = 0.0f;  // pixels
};

// Converts font units at the baked size to the requested size: a style of 24 pixels on a font
// baked at 48 scales by 0.5. It keeps a reference to the font, so it must not outlive it.
class Measurer {
  public:
    Measurer(FontAtlas& font, const TextStyle& style)
        : font_(font),
          weight_(style.weight),
          scale_(style.pixelSize / static_cast<float>(font.bakePixelSize())) {}

    // Pen advance from `c` to the next character, in pixels.
    [[nodiscard]] float Advance(char32_t c, char32_t next) const {
        // A next of 0 means that nothing follows, so no kerning is added.
        float a = font_.Glyph(weight_, c).advance;
        if (next != 0) a += font_.Kerning(weight_, c, next);
        return a * scale_;
    }

    [[nodiscard]] float Width(const std::u32string& text, size_t begin, size_t end) const {
        float w = 0.0f;
        // The last character is given no successor, so kerning never reaches across a line break.
        for (size_t i = begin; i < end; ++i) w += Advance(text[i], i + 1 < end ? text[i + 1] : 0);
        return w;
    }

    [[nodiscard]] float scale() const { return scale_; }

  private:
    FontAtlas& font_;
    FontWeight weight_;
    float scale_;
};

// Splits into lines; with wrapping, a line breaks at the last space that keeps it within `maxWidth`
// (a single word wider than that stays whole on its own line).
std::vector<Line> BreakLines(const std::u32string& text, const Measurer& measure, bool wrap, float maxWidth) {
    std::vector<Line> lines;
    size_t start = 0;
    // The <= matters: empty text still yields one empty line, and a trailing newline yields an
    // empty last line. LayoutText relies on at least one line when it subtracts 1 from the count.
    while (start <= text.size()) {
        size_t stop = text.find(U'\n', start);
        if (stop == std::u32string::npos) stop = text.size();
        // A width of zero or less turns wrapping off, even when the style asks for it.
        if (!wrap || maxWidth <= 0.0f) {
            lines.push_back({start, stop, measure.Width(text, start, stop)});
        } else {
            size_t lineBegin = start;
            while (true) {
                // Break candidates are the spaces and the line's end, in order; widths only grow.
                size_t best = std::u32string::npos;
                for (size_t i = lineBegin; i <= stop; ++i) {
                    if (i != stop && text[i] != U' ') continue;
                    const bool fits = measure.Width(text, lineBegin, i) <= maxWidth;
                    // The first candidate is taken even when it is too wide, which keeps a long
                    // word whole and guarantees progress. With 10-pixel characters and a limit of
                    // 50, "aa bb cc" has candidates at 2 (20), 5 (50) and 8 (80): 5 is the last
                    // that fits, and the next line begins at 6.
                    if (fits || best == std::u32string::npos) best = i;
                    if (!fits) break;
                }
                lines.push_back({lineBegin, best, measure.Width(text, lineBegin, best)});
                if (best >= stop) break;
                lineBegin = best + 1;  // the space that broke the line is dropped
            }
        }
        start = stop + 1;
    }
    return lines;
}

}  // namespace

// The lead byte gives the sequence length, and each continuation byte adds six bits: C3 A9 gives
// (3 << 6) | 0x29 = 0xE9. A malformed sequence yields U+FFFD and skips just one byte, so decoding
// resumes at the next one.
std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const auto b = static_cast<unsigned char>(text[i]);
        int extra = 0;
        char32_t c = 0;
        if (b < 0x80) {
            c = b;
        } else if ((b & 0xE0) == 0xC0) {
            c = b & 0x1F;
            extra = 1;
        } else if ((b & 0xF0) == 0xE0) {
            c = b & 0x0F;
            extra = 2;
        } else if ((b & 0xF8) == 0xF0) {
            c = b & 0x07;
            extra = 3;
        } else {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // Stops a sequence cut off by the end of the text from being read past it. A final E2 82
        // becomes two replacement characters, one for each byte.
        bool valid = i + static_cast<size_t>(extra) < text.size();
        for (int k = 1; valid && k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            if ((next & 0xC0) != 0x80) {
                valid = false;
            } else {
                c = (c << 6) | (next & 0x3F);
            }
        }
        if (!valid) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(c);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

// Quads are appended, so what `out` already holds is kept. Nothing is clipped: text larger than
// the rectangle runs over its edges.
glm::vec2 LayoutText(FontAtlas& font, std::string_view text, const PixelRect& rect, const TextStyle& style,
                     std::vector<GlyphQuad>* out) {
    const std::u32string decoded = DecodeUtf8(text);
    const Measurer measure(font, style);
    const std::vector<Line> lines = BreakLines(decoded, measure, style.wrap, rect.width);
    const FontMetrics& metrics = font.Metrics(style.weight);
    const float scale = measure.scale();
    const float lineHeight = (metrics.ascent + metrics.descent + metrics.lineGap) * scale * style.lineSpacing;
    // The line gap counts between lines but not below the last. With ascent 20, descent 5, gap 5,
    // scale and spacing 1, three lines take 2 * 30 + 25 = 85. Descent is used as a positive
    // amount.
    const float blockHeight =
        static_cast<float>(lines.size() - 1) * lineHeight + (metrics.ascent + metrics.descent) * scale;
    float blockWidth = 0.0f;
    for (const Line& line : lines) blockWidth = std::max(blockWidth, line.width);
    // A null `out` asks for the size only; up to here only the rectangle's width has been used.
    if (out == nullptr) return {blockWidth, blockHeight};

    float top = rect.y;
    if (style.vertical == VerticalAlign::Middle) top += (rect.height - blockHeight) * 0.5f;
    if (style.vertical == VerticalAlign::Bottom) top += rect.height - blockHeight;

    for (size_t l = 0; l < lines.size(); ++l) {
        const Line& line = lines[l];
        float pen = rect.x;
        if (style.horizontal == HorizontalAlign::Center) pen += (rect.width - line.width) * 0.5f;
        if (style.horizontal == HorizontalAlign::Right) pen += rect.width - line.width;
        const float baseline = top + static_cast<float>(l) * lineHeight + metrics.ascent * scale;
        for (size_t i = line.begin; i < line.end; ++i) {
            const GlyphInfo& glyph = font.Glyph(style.weight, decoded[i]);
            // A glyph without width gets no quad, but the pen still moves on by its advance.
            if (glyph.size.x > 0) {
                out->push_back(
                    {{pen + glyph.offset.x * scale, baseline + glyph.offset.y * scale,
                      static_cast<float>(glyph.size.x) * scale, static_cast<float>(glyph.size.y) * scale},
                     glyph.atlasOrigin,
                     glyph.size});
            }
            pen += measure.Advance(decoded[i], i + 1 < line.end ? decoded[i + 1] : 0);
        }
    }
    return {blockWidth, blockHeight};
}

// `maxWidth` affects the result only when the style wraps.
glm::vec2 MeasureText(FontAtlas& font, std::string_view text, const TextStyle& style, float maxWidth) {
    return LayoutText(font, text, {0.0f, 0.0f, maxWidth, 0.0f}, style, nullptr);
}

}  // namespace hh
