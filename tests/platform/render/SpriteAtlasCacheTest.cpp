/*
 * Checks that a sprite atlas read back from its cache file equals a newly painted one, and that a
 * file which is outdated, damaged or impossible to write leads to painting instead. Each case
 * turns a list of specs into a sheet and hands it to BuildAndCheck, which returns where the pixels
 * came from after comparing them. The sheet's paint callbacks and BuildAndCheck share the counter
 * paints_, so the reported origin is checked against the painting that really took place.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/render/SpriteAtlas.h"
#include "platform/render/SpritePainter.h"
#include "platform/render/SpriteSheet.h"
#include "support/TempFolder.h"

namespace hh {
namespace {

// Describes one sprite as plain data, so a case can edit a copy of the list and build a changed
// sheet from it.
struct SpriteSpec {
    std::string name;
    glm::ivec2 size;
    int border;
    bool radial;
};

// Reads the whole file unconverted. A file that cannot be opened gives an empty vector, not an
// error.
std::vector<char> ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::filesystem::path& file, const std::vector<char>& bytes) {
    // Truncating matters for the cases that shorten or empty the file, since no old tail may
    // remain behind the new bytes.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

class SpriteAtlasCacheTest : public ::testing::Test {
  protected:
    // A sheet of the specs, each sprite a soft disc over a gradient so that every byte of a region
    // matters; `paints_` counts the sprites painted.
    SpriteSheet MakeSheet(const std::vector<SpriteSpec>& specs) {
        SpriteSheet sheet;
        for (size_t i = 0; i < specs.size(); ++i) {
            // The tint depends on the position in the list: red is 0.2 for the first sprite and
            // 0.4 for the third. Swapping two sprites therefore changes their pixels too.
            const glm::vec4 tint(0.2f + 0.1f * static_cast<float>(i), 0.6f, 0.9f, 1.0f);
            // The callback runs later, during Build. It holds the tint by value, because the loop
            // variable is gone by then, and the fixture by pointer, so the sheet must not outlive
            // the test.
            sheet.Add(specs[i].name, specs[i].size, specs[i].border, specs[i].radial,
                      [this, tint](SpritePainter& p) {
                          // The atomic count stays right even if sprites are painted on several
                          // threads.
                          ++paints_;
                          p.Fill(
                              [](glm::vec2 q) {
                                  return sdf::RoundBox(q, {0.5f, 0.5f}, {0.45f, 0.45f}, 0.1f);
                              },
                              tint, glm::vec4(0.1f, 0.1f, 0.1f, 0.8f));
                          p.Fill(
                              [](glm::vec2 q) {
                                  return sdf::Circle(q, {0.4f, 0.45f}, 0.3f);
                              },
                              glm::vec4(1.0f, 0.9f, 0.2f, 0.7f));
                      });
        }
        return sheet;
    }

    // Builds through the cache and says where the pixels came from; the pixels must be the painted ones.
    SpriteAtlas::Origin BuildAndCheck(const SpriteSheet& sheet, const SpriteAtlasCache& cache) {
        paints_ = 0;
        SpriteAtlas::Origin origin{};
        const SpriteAtlas atlas = SpriteAtlas::Build(sheet, cache, &origin);
        // Taken before the second build below, which paints through the same callbacks and raises
        // the counter again.
        const int painted = paints_;
        // Checked in both directions: an atlas reported as painted must have run a callback, and
        // one reported as cached must have run none.
        EXPECT_EQ(painted > 0, origin == SpriteAtlas::Origin::Painted) << painted << " sprites painted";
        const SpriteAtlas fresh = SpriteAtlas::Build(sheet);
        EXPECT_EQ(atlas.image().width, fresh.image().width);
        EXPECT_EQ(atlas.image().height, fresh.image().height);
        EXPECT_TRUE(atlas.image().pixels == fresh.image().pixels) << "the atlas differs from a fresh paint";
        return origin;
    }

    // The list mixes a bordered sprite, a radial one, a tall one and a very wide one, so both the
    // descriptions and the packing have something to vary.
    std::vector<SpriteSpec> specs_{{"Panel", {48, 40}, 12, false},
                                   {"Dial", {32, 32}, 0, true},
                                   {"Tall", {24, 72}, 0, false},
                                   {"Wide", {600, 30}, 0, false}};
    // Must be declared before cache_, whose initialiser takes the file's path from this folder.
    testing::TempFolder folder_;
    SpriteAtlasCache cache_{folder_ / "sprites.atlas", "build-1"};
    std::atomic<int> paints_{0};
};

TEST_F(SpriteAtlasCacheTest, PaintsOnceThenReadsTheSamePixelsBack) {
    const SpriteSheet sheet = MakeSheet(specs_);
    EXPECT_EQ(BuildAndCheck(sheet, cache_), SpriteAtlas::Origin::Painted);
    ASSERT_TRUE(std::filesystem::exists(cache_.file));
    EXPECT_EQ(BuildAndCheck(sheet, cache_), SpriteAtlas::Origin::Cache);
    // The second read shows that reading leaves the file usable.
    EXPECT_EQ(BuildAndCheck(sheet, cache_), SpriteAtlas::Origin::Cache);
    for (const auto& entry : std::filesystem::directory_iterator(folder_.Path()))
        EXPECT_EQ(entry.path().filename(), "sprites.atlas") << "a temporary file was left behind";
}

// Anything the pixels depend on, changed, and any damage to the file: painted again, never read, and the
// file rewritten so that the start after reads it.
TEST_F(SpriteAtlasCacheTest, RepaintsWhenTheKeyChangesOrTheFileIsDamaged) {
    // A change may touch the specs, the cache settings or the file itself. It works on copies made
    // for its own case.
    struct Case {
        const char* what;
        std::function<void(std::vector<SpriteSpec>&, SpriteAtlasCache&, const std::filesystem::path&)> change;
    };
    // Turns an edit of the file's bytes into a change as Case wants it: read everything, edit,
    // write back. The inner lambda copies the edit because the parameter no longer exists when the
    // case runs.
    const auto editFile = [](std::function<void(std::vector<char>&)> edit) {
        return [edit](std::vector<SpriteSpec>&, SpriteAtlasCache&, const std::filesystem::path& file) {
            std::vector<char> bytes = ReadBytes(file);
            edit(bytes);
            WriteBytes(file, bytes);
        };
    };
    const std::vector<Case> cases{
        {"another build of the program", [](std::vector<SpriteSpec>&, SpriteAtlasCache& c,
                                            const std::filesystem::path&) { c.program = "build-2"; }},
        {"a sprite resized",
         [](std::vector<SpriteSpec>& s, SpriteAtlasCache&, const std::filesystem::path&) {
             s[1].size = {40, 32};
         }},
        {"a sprite renamed", [](std::vector<SpriteSpec>& s, SpriteAtlasCache&,
                                const std::filesystem::path&) { s[0].name = "Frame"; }},
        {"a border changed", [](std::vector<SpriteSpec>& s, SpriteAtlasCache&,
                                const std::filesystem::path&) { s[0].border = 8; }},
        {"radial fill turned off", [](std::vector<SpriteSpec>& s, SpriteAtlasCache&,
                                      const std::filesystem::path&) { s[1].radial = false; }},
        {"a sprite added",
         [](std::vector<SpriteSpec>& s, SpriteAtlasCache&, const std::filesystem::path&) {
             s.push_back({"Extra", {16, 16}, 0, false});
         }},
        {"two sprites swapped", [](std::vector<SpriteSpec>& s, SpriteAtlasCache&,
                                   const std::filesystem::path&) { std::swap(s[0], s[2]); }},
        {"a pixel byte flipped", editFile([](std::vector<char>& b) { b[b.size() - 1000] ^= 0x10; })},
        {"the stored hash damaged", editFile([](std::vector<char>& b) {
             // The description's length sits at offset 8 in four bytes, the description starts at
             // 12 and the stored hash follows it. With a length of 100 the flipped bit is in byte
             // 112. The last case damages byte 9, which belongs to this length. Copying with
             // memcpy avoids reading an integer through a byte pointer.
             uint32_t length = 0;
             std::memcpy(&length, b.data() + 8, sizeof length);
             b[12 + length] ^= 0x01;
         })},
        {"cut short", editFile([](std::vector<char>& b) { b.resize(b.size() - 64); })},
        {"bytes appended", editFile([](std::vector<char>& b) { b.push_back('x'); })},
        {"an empty file", editFile([](std::vector<char>& b) { b.clear(); })},
        {"another file's magic", editFile([](std::vector<char>& b) { b[0] = 'X'; })},
        {"the description's length damaged", editFile([](std::vector<char>& b) { b[9] ^= 0x40; })},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Fresh copies keep one case's change from leaking into the next.
        std::vector<SpriteSpec> specs = specs_;
        SpriteAtlasCache cache = cache_;
        // The case before left a valid file behind. Without the removal the next build could read
        // it, and the check for Painted would fail.
        std::filesystem::remove(cache.file);
        ASSERT_EQ(BuildAndCheck(MakeSheet(specs), cache), SpriteAtlas::Origin::Painted);
        c.change(specs, cache, cache.file);
        // The sheet must be made again after the change, since an edit to the specs has no effect
        // on a sheet already built.
        const SpriteSheet changed = MakeSheet(specs);
        EXPECT_EQ(BuildAndCheck(changed, cache), SpriteAtlas::Origin::Painted);
        EXPECT_EQ(BuildAndCheck(changed, cache), SpriteAtlas::Origin::Cache) << "the file was not rewritten";
    }
}

TEST_F(SpriteAtlasCacheTest, WithoutAProgramIdOrAWritableFileEveryStartPaints) {
    const SpriteSheet sheet = MakeSheet(specs_);
    // This part has to come before any keyed build, because the check below expects that no file
    // exists yet.
    const SpriteAtlasCache unkeyed{cache_.file, ""};
    EXPECT_EQ(BuildAndCheck(sheet, unkeyed), SpriteAtlas::Origin::Painted);
    EXPECT_FALSE(std::filesystem::exists(cache_.file)) << "a program without an id wrote a cache";

    // A cache written by a keyed build is not read by an unkeyed one either.
    EXPECT_EQ(BuildAndCheck(sheet, cache_), SpriteAtlas::Origin::Painted);
    EXPECT_EQ(BuildAndCheck(sheet, unkeyed), SpriteAtlas::Origin::Painted);

    // The parent folder does not exist, so the file cannot be written. The build must still
    // deliver the right pixels, and the second one paints again because nothing was stored.
    const SpriteAtlasCache nowhere{folder_ / "missing" / "sprites.atlas", "build-1"};
    EXPECT_EQ(BuildAndCheck(sheet, nowhere), SpriteAtlas::Origin::Painted);
    EXPECT_EQ(BuildAndCheck(sheet, nowhere), SpriteAtlas::Origin::Painted);
}

}  // namespace
}  // namespace hh
