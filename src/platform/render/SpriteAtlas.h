#pragma once
// The sprites of a sheet, painted into one RGBA atlas (premultiplied alpha) at start-up.

#include <cassert>
#include <filesystem>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/render/RgbaImage.h"
#include "platform/render/SpriteSheet.h"

namespace hh {

struct AtlasRegion {
    glm::ivec2 origin{0};  // top-left texel in the atlas
    glm::ivec2 size{0};    // texels, equal to the sprite's native size
};

// Where a painted atlas is kept between starts, and which program painted it. The painters are code,
// so only the program that painted the pixels may read them back: the file is keyed by the program's
// build ID and by the sheet's whole description (names, sizes, borders, fills) and the packing.
struct SpriteAtlasCache {
    std::filesystem::path file;  // empty: always paint
    std::string program;         // the program's build ID; empty: always paint, write nothing
};

class SpriteAtlas {
  public:
    enum class Origin { Painted, Cache };

    [[nodiscard]] static SpriteAtlas Build(const SpriteSheet& sheet = SpriteSheet::Shared());
    // The atlas read from the cache file when that holds this sheet painted by this program; otherwise
    // painted and written there for the next start (a file that cannot be written only costs the next
    // start its painting). A damaged or foreign file is never trusted: it is painted over.
    [[nodiscard]] static SpriteAtlas Build(const SpriteSheet& sheet, const SpriteAtlasCache& cache,
                                           Origin* origin = nullptr);

    [[nodiscard]] const RgbaImage& image() const { return image_; }
    [[nodiscard]] const std::vector<AtlasRegion>& regions() const { return regions_; }
    [[nodiscard]] const AtlasRegion& Region(SpriteHandle id) const {
        assert(id.index < regions_.size() && "a sprite registered after the atlas was painted");
        return id.index < regions_.size() ? regions_[id.index] : regions_.front();
    }
    // Frees the pixels once they are uploaded; the regions stay.
    void ReleaseImage() { image_ = RgbaImage(); }

  private:
    // The regions packed and a blank image of the atlas's size.
    [[nodiscard]] static SpriteAtlas Lay(const SpriteSheet& sheet);
    void Paint(const SpriteSheet& sheet);
    // What the cached pixels depend on besides the program.
    [[nodiscard]] std::string Description(const SpriteSheet& sheet, const std::string& program) const;
    [[nodiscard]] bool ReadCache(const std::filesystem::path& file, const std::string& description);
    void WriteCache(const std::filesystem::path& file, const std::string& description) const;

    RgbaImage image_;
    std::vector<AtlasRegion> regions_;
};

}  // namespace hh
