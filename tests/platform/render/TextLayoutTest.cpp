/*
 * Covers the way from a UTF-8 string to glyph quads: decoding, loading the font files, measuring,
 * wrapping, aligning and baking glyphs into the atlas. The layout cases use the suite's shared
 * font, which keeps the glyphs baked by earlier cases. Exact counts of baked glyphs therefore need
 * an atlas of their own, as the baking case loads. Expected positions are worked out from measured
 * widths, so they do not depend on the font's exact figures.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "platform/render/SharedFont.h"
#include "platform/render/TextLayout.h"

namespace hh {
namespace {

class TextLayoutTest : public testing::SharedFontTest {
  protected:
    static TextStyle Style(float size, FontWeight weight = FontWeight::Regular) {
        TextStyle style;
        style.pixelSize = size;
        style.weight = weight;
        return style;
    }
    // Lays the text out in a new vector, so the number of quads is the number of glyphs drawn by
    // this call alone.
    static std::vector<GlyphQuad> Layout(std::string_view text, const PixelRect& rect,
                                         const TextStyle& style) {
        std::vector<GlyphQuad> quads;
        LayoutText(*font_, text, rect, style, &quads);
        return quads;
    }
};

TEST(Utf8Test, DecodesMultiByteCharactersAndReplacesBrokenOnes) {
    EXPECT_EQ(DecodeUtf8("abc"), U"abc");
    EXPECT_EQ(DecodeUtf8("caf\xC3\xA9"), U"caf\u00E9");
    EXPECT_EQ(DecodeUtf8("\xE2\x82\xAC 5"), U"\u20AC 5");
    EXPECT_EQ(DecodeUtf8("\xF0\x9F\x98\x80"), U"\U0001F600");
    EXPECT_EQ(DecodeUtf8("a\x80z"), U"a\uFFFDz");          // a stray continuation byte
    EXPECT_EQ(DecodeUtf8("a\xC3"), U"a\uFFFD");            // cut off at the end
    // After a broken sequence decoding goes on at the very next byte. E2 gives one replacement, 82
    // is then a stray continuation byte and gives another, and the x survives.
    EXPECT_EQ(DecodeUtf8("\xE2\x82x"), U"\uFFFD\uFFFDx");  // interrupted
}

TEST(FontAtlasLoadTest, MissingOrBrokenFontFilesAreReportedWithTheFix) {
    std::string error;
    FontSettings missing;
    // Only the bold path is changed, so one unusable face is enough to make the whole load fail.
    missing.boldPath = "/nonexistent/DejaVuSans-Bold.ttf";
    EXPECT_EQ(FontAtlas::Load(missing, error), nullptr);
    EXPECT_NE(error.find("/nonexistent/DejaVuSans-Bold.ttf"), std::string::npos) << error;
    EXPECT_NE(error.find("fonts-dejavu-core"), std::string::npos) << error;

    // The process id keeps test runs going on at the same time from sharing the file.
    const std::filesystem::path junk =
        std::filesystem::temp_directory_path() / ("haulhome-font-" + std::to_string(::getpid()) + ".ttf");
    // The temporary stream closes at the end of the statement, so the text is on disk before Load
    // opens the file.
    std::ofstream(junk) << "this is not a font";
    FontSettings broken;
    broken.regularPath = junk.string();
    // Emptied so that the check below sees only what the second load reports.
    error.clear();
    EXPECT_EQ(FontAtlas::Load(broken, error), nullptr);
    std::filesystem::remove(junk);
    EXPECT_NE(error.find(junk.string()), std::string::npos) << error;
}

TEST_F(TextLayoutTest, WidthFollowsTheGlyphsTheSizeAndTheWeight) {
    const float wide = MeasureText(*font_, "WWWW", Style(40)).x;
    const float narrow = MeasureText(*font_, "iiii", Style(40)).x;
    EXPECT_GT(wide, 2.0f * narrow);
    // Width grows in proportion to the pixel size. One pixel of tolerance leaves room for
    // rounding.
    EXPECT_NEAR(MeasureText(*font_, "Haul Home", Style(80)).x,
                2.0f * MeasureText(*font_, "Haul Home", Style(40)).x, 1.0f);
    EXPECT_GT(MeasureText(*font_, "Haul Home", Style(40, FontWeight::Bold)).x,
              MeasureText(*font_, "Haul Home", Style(40)).x);
    EXPECT_EQ(MeasureText(*font_, "", Style(40)).x, 0.0f);
    const glm::vec2 two = MeasureText(*font_, "a\nb", Style(40));
    const glm::vec2 one = MeasureText(*font_, "a", Style(40));
    EXPECT_GT(two.y, 1.8f * one.y);
}

TEST_F(TextLayoutTest, SpacesTakeRoomButDrawNothing) {
    // Without wrapping an empty rectangle limits nothing, so both letters are laid out and only
    // the space is left without a quad.
    EXPECT_EQ(Layout("a b", {0, 0, 0, 0}, Style(40)).size(), 2u);
    EXPECT_GT(MeasureText(*font_, "a b", Style(40)).x, MeasureText(*font_, "ab", Style(40)).x);
}

TEST_F(TextLayoutTest, WrappingBreaksAtSpacesWithinTheWidth) {
    TextStyle style = Style(30);
    style.wrap = true;
    const std::string text = "carry the coins home before the stamina runs out";
    const float full = MeasureText(*font_, text, Style(30)).x;
    // The limit is the full width divided by 2.5, so two lines cannot hold the text and at least
    // three are needed.
    const glm::vec2 wrapped = MeasureText(*font_, text, style, full / 2.5f);
    EXPECT_LE(wrapped.x, full / 2.5f);
    const glm::vec2 oneLine = MeasureText(*font_, "x", Style(30));
    // The factor 2.5 lies between two and three line heights, so two lines would fail and three
    // pass.
    EXPECT_GT(wrapped.y, 2.5f * oneLine.y) << "at least three lines";
    // Without wrapping the same width changes nothing.
    EXPECT_EQ(MeasureText(*font_, text, Style(30), full / 2.5f).x, full);
    // A word longer than the width stays whole.
    const float word = MeasureText(*font_, "unbreakable", Style(30)).x;
    EXPECT_EQ(MeasureText(*font_, "unbreakable", style, word / 3.0f).x, word);
    // Every glyph of the wrapped text is still laid out (spaces aside).
    EXPECT_EQ(Layout(text, {0, 0, full / 2.5f, 0}, style).size(),
              Layout(text, {0, 0, 0, 0}, Style(30)).size());
}

TEST_F(TextLayoutTest, AlignmentPlacesTheBlockInTheRectangle) {
    const PixelRect rect{100, 50, 400, 300};
    const float width = MeasureText(*font_, "Play", Style(48)).x;
    for (const HorizontalAlign align :
         {HorizontalAlign::Left, HorizontalAlign::Center, HorizontalAlign::Right}) {
        TextStyle style = Style(48);
        style.horizontal = align;
        const auto quads = Layout("Play", rect, style);
        ASSERT_EQ(quads.size(), 4u);
        // The rectangle spans x from 100 to 500. A text 100 pixels wide would start at 100, at 100
        // + 300 / 2 = 250 or at 500 - 100 = 400.
        const float start = align == HorizontalAlign::Left     ? 100.0f
                            : align == HorizontalAlign::Center ? 100.0f + (400.0f - width) / 2.0f
                                                               : 500.0f - width;
        // The first glyph's box starts within its side bearing of the pen.
        EXPECT_NEAR(quads.front().rect.x, start, 48.0f * 0.15f);
    }
    TextStyle bottom = Style(48);
    bottom.vertical = VerticalAlign::Bottom;
    TextStyle top = Style(48);
    // Comparing the same glyph in both layouts cancels its own offset within the line. What
    // remains is the free height, 300 less the height of the text.
    const float shift =
        Layout("Play", rect, bottom).front().rect.y - Layout("Play", rect, top).front().rect.y;
    EXPECT_NEAR(shift, 300.0f - MeasureText(*font_, "Play", top).y, 1e-3f);
}

TEST_F(TextLayoutTest, CharactersTheFontLacksShowAsQuestionMarks) {
    const auto missing = Layout("\u4E2D", {0, 0, 0, 0}, Style(40));
    const auto question = Layout("?", {0, 0, 0, 0}, Style(40));
    ASSERT_EQ(missing.size(), 1u);
    ASSERT_EQ(question.size(), 1u);
    // The same place in the atlas means both characters use one baked glyph, not merely two that
    // look alike.
    EXPECT_EQ(missing[0].atlasOrigin, question[0].atlasOrigin);
}

TEST_F(TextLayoutTest, CharactersAreBakedOnceOnFirstUse) {
    std::string error;
    // Loads an atlas of its own, because the shared one may already hold glyphs from earlier cases
    // and the counts here start at zero.
    std::unique_ptr<FontAtlas> font = FontAtlas::Load({}, error);
    ASSERT_NE(font, nullptr) << error;
    EXPECT_EQ(font->revision(), 0u) << "nothing is baked at load";
    // The result is a range of rows, from x up to y. An end of 0 means there is nothing to take.
    EXPECT_EQ(font->TakeChangedRows().y, 0);
    // Three glyphs with ink; the space has none to bake.
    (void)MeasureText(*font, "Mu d", Style(40));
    // The revision rises by one for each glyph baked: M, u and d make 3, and the bold M further
    // down makes 4.
    EXPECT_EQ(font->revision(), 3u);
    const glm::ivec2 rows = font->TakeChangedRows();
    EXPECT_EQ(rows.x, font->Glyph(FontWeight::Regular, U'M').atlasOrigin.y);
    EXPECT_GT(rows.y, rows.x);
    EXPECT_EQ(font->TakeChangedRows(), glm::ivec2(0, 0)) << "taken once";
    (void)MeasureText(*font, "dud M", Style(40));
    EXPECT_EQ(font->revision(), 3u) << "already baked";
    (void)MeasureText(*font, "M", Style(40, FontWeight::Bold));
    EXPECT_EQ(font->revision(), 4u) << "the bold face has glyphs of its own";
    (void)MeasureText(*font_, "Mud", Style(40));
    const uint64_t before = font_->revision();
    (void)MeasureText(*font_, "\u00C5ngstr\u00F6m", Style(40));
    const uint64_t after = font_->revision();
    // Only a lower bound holds on the shared font: no other case here uses the two accented
    // letters, but the plain ones may have been baked before.
    EXPECT_GE(after, before + 2);
    (void)MeasureText(*font_, "\u00C5\u00F6", Style(40));
    EXPECT_EQ(font_->revision(), after);
    // The baked glyph holds a distance field: inside above the edge value, outside below.
    const GlyphInfo& glyph = font_->Glyph(FontWeight::Regular, U'\u00C5');
    ASSERT_GT(glyph.size.x, 0);
    int inside = 0;
    int outside = 0;
    for (int y = 0; y < glyph.size.y; ++y) {
        for (int x = 0; x < glyph.size.x; ++x) {
            // The atlas is stored row by row with one byte per texel, so a row is atlasSize bytes
            // long.
            const uint8_t d = font_->pixels()[static_cast<size_t>(
                (glyph.atlasOrigin.y + y) * font_->atlasSize() + glyph.atlasOrigin.x + x)];
            // Values from 100 to 140 count as neither, so texels close to the outline do not
            // decide the result.
            inside += d > 140 ? 1 : 0;
            outside += d < 100 ? 1 : 0;
        }
    }
    EXPECT_GT(inside, 50);
    EXPECT_GT(outside, 50);
}

}  // namespace
}  // namespace hh
