// The built game keeps its painted sprite atlas in the data folder: a second start draws the same
// picture from the file, and a damaged file is painted over. Renders through SDL's offscreen driver.

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/render/RgbaImage.h"
#include "support/TempFolder.h"

namespace hh {
namespace {

class SpriteAtlasCacheBinaryTest : public ::testing::Test {
  protected:
    // The main menu a second after start, drawn to a PNG.
    RgbaImage Screenshot(const std::string& scene = "Loading") {
        const std::filesystem::path png = scratch_ / "menu.png";
        std::filesystem::remove(png);
        const std::string command = fmt::format(
            "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '{}' --scene {} --seed 5 --frames 60 "
            "--screenshot '{}' --data-dir '{}' 2>'{}'",
            HH_GAME_BINARY, scene, png.string(), data_.string(), (scratch_ / "stderr.txt").string());
        const int status = std::system(command.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
        std::string error;
        RgbaImage image = RgbaImage::LoadPng(png.string(), error);
        EXPECT_FALSE(image.empty()) << error;
        return image;
    }

    testing::TempFolder scratch_;
    std::filesystem::path data_ = scratch_ / "data";
    std::filesystem::path cache_ = data_ / "sprites.atlas";
};

TEST_F(SpriteAtlasCacheBinaryTest, TheSecondStartDrawsTheSameMenuFromTheCache) {
    const RgbaImage painted = Screenshot();
    ASSERT_TRUE(std::filesystem::exists(cache_)) << "the first windowed start wrote no atlas";
    const auto size = std::filesystem::file_size(cache_);
    const auto written = std::filesystem::last_write_time(cache_);

    const RgbaImage cached = Screenshot();
    EXPECT_EQ(std::filesystem::last_write_time(cache_), written) << "a good cache was painted over";
    EXPECT_TRUE(cached.pixels == painted.pixels) << "the menu drawn from the cache differs";

    // Damaged over most of its pixels (the menu's coin among them), its size kept: not trusted, painted
    // and written again.
    {
        std::fstream file(cache_, std::ios::binary | std::ios::in | std::ios::out);
        file.seekp(static_cast<std::streamoff>(size / 8));
        const std::string grey(size - size / 8, '\x7f');
        file.write(grey.data(), static_cast<std::streamsize>(grey.size()));
    }
    const RgbaImage repainted = Screenshot();
    EXPECT_TRUE(repainted.pixels == painted.pixels) << "a damaged cache was drawn";
    EXPECT_EQ(std::filesystem::file_size(cache_), size);
    EXPECT_TRUE(Screenshot().pixels == painted.pixels);
}

TEST_F(SpriteAtlasCacheBinaryTest, TheDeveloperSceneLeavesNoAtlasInTheDataFolder) {
    (void)Screenshot("Sandbox");
    EXPECT_FALSE(std::filesystem::exists(cache_));
}

}  // namespace
}  // namespace hh
