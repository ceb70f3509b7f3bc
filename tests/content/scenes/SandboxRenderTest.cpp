// The game binary renders the developer scene to a PNG; the picture must show the sky, the course and
// the HUD where they belong. Without a display the binary renders through SDL's offscreen driver.

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "platform/render/RgbaImage.h"
#include "support/TempFolder.h"

namespace hh {
namespace {

struct Shot {
    int exitCode = -1;
    std::string errors;
    RgbaImage image;
};

Shot RenderSandbox(const testing::TempFolder& scratch, int frames, const std::string& extra = "") {
    const std::filesystem::path png = scratch / "out.png";
    const std::filesystem::path errFile = scratch / "stderr.txt";
    const char* display = std::getenv("DISPLAY");
    const bool offscreen = display == nullptr || *display == '\0';
    const std::string command =
        fmt::format("{}'{}' --scene Sandbox --seed 7 --frames {} --screenshot '{}' --data-dir '{}' {} 2>'{}'",
                    offscreen ? "SDL_VIDEODRIVER=offscreen " : "", HH_GAME_BINARY, frames, png.string(),
                    (scratch / "data").string(), extra, errFile.string());
    const int status = std::system(command.c_str());
    Shot shot;
    shot.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(errFile);
    std::stringstream text;
    text << in.rdbuf();
    shot.errors = text.str();
    std::string error;
    if (shot.exitCode == 0) shot.image = RgbaImage::LoadPng(png.string(), error);
    return shot;
}

// What a probed pixel must look like.
struct Look {
    const char* name;
    bool (*matches)(int r, int g, int b);
};
constexpr Look kSky{"sky", [](int r, int g, int b) { return b > 200 && b > g && g > r; }};
constexpr Look kStone{"start platform", [](int r, int g, int b) {
                          return r > 140 && std::abs(r - g) < 20 && b < r && r - b < 40;
                      }};
constexpr Look kCourse{"course", [](int r, int g, int b) { return g > r + 50 && g > b + 50; }};
constexpr Look kMeadow{"meadow",
                       [](int r, int g, int b) { return r > 140 && g > r && g - r < 50 && b < r - 50; }};
constexpr Look kStaminaGreen{"stamina green",
                             [](int r, int g, int b) { return g > 180 && g > r + 80 && g > b + 80; }};
constexpr Look kWeightAmber{"weight amber",
                            [](int r, int g, int b) { return r > 220 && g > 140 && b < 110; }};
// Deep enough that the white labels on them read.
constexpr Look kJumpBlue{"jump blue", [](int r, int, int b) { return b > 150 && b > r + 90; }};
constexpr Look kTurnBackOrange{"turn-back orange",
                               [](int r, int g, int b) { return r > 140 && r > g + 60 && g > b + 40; }};
constexpr Look kDarkPanel{"dark panel",
                          [](int r, int g, int b) { return r < 90 && g < 100 && b < 130 && b > r; }};

TEST(SandboxRenderTest, TheScreenshotShowsSkyCourseAndHud) {
    testing::TempFolder scratch;
    const Shot shot = RenderSandbox(scratch, 30);
    ASSERT_EQ(shot.exitCode, 0) << shot.errors;
    const RgbaImage& image = shot.image;
    ASSERT_EQ(image.width, 540);
    ASSERT_EQ(image.height, 960);

    // On the 540 x 960 portrait screen: the HUD panel across the top (gauges on its left, the weight one
    // just begun: the bottles on the belt), the sky below it down to the horizon beside the course that
    // climbs into it, the course from the middle down (the runner still on the start platform) in a
    // meadow, the buttons at the bottom.
    struct Probe {
        int x, y;
        Look look;
    };
    const Probe probes[] = {
        {270, 180, kSky},           {100, 250, kSky},        {470, 220, kSky},       {420, 700, kStone},
        {100, 650, kStone},         {200, 450, kCourse},     {20, 600, kMeadow},     {500, 500, kMeadow},
        {200, 53, kStaminaGreen},   {95, 107, kWeightAmber}, {400, 130, kDarkPanel}, {500, 910, kJumpBlue},
        {30, 910, kTurnBackOrange},
    };
    for (const Probe& p : probes) {
        const glm::u8vec4 c = image.At(p.x, p.y);
        EXPECT_TRUE(p.look.matches(c.x, c.y, c.z))
            << p.look.name << " expected at (" << p.x << ", " << p.y << "), found rgb(" << int{c.x} << ", "
            << int{c.y} << ", " << int{c.z} << ")";
    }

    // A real picture, not a fill: many distinct colours.
    std::set<uint32_t> colours;
    for (int y = 0; y < image.height; y += 3) {
        for (int x = 0; x < image.width; x += 3) {
            const glm::u8vec4 c = image.At(x, y);
            colours.insert(static_cast<uint32_t>(c.x) << 16 | static_cast<uint32_t>(c.y) << 8 | c.z);
        }
    }
    EXPECT_GT(colours.size(), 500u);
}

void ExpectLooks(const RgbaImage& image, int x, int y, const Look& look) {
    const glm::u8vec4 c = image.At(x, y);
    EXPECT_TRUE(look.matches(c.x, c.y, c.z))
        << look.name << " expected at (" << x << ", " << y << "), found rgb(" << int{c.x} << ", " << int{c.y}
        << ", " << int{c.z} << ")";
}

// A landscape window: the picture has the window's size, the HUD keeps its portrait width in the middle
// and the world fills both sides.
TEST(SandboxRenderTest, ALandscapeWindowKeepsTheHudInTheMiddleAndShowsTheWorldBeside) {
    testing::TempFolder scratch;
    const Shot shot = RenderSandbox(scratch, 30, "--window-size 1280x720");
    ASSERT_EQ(shot.exitCode, 0) << shot.errors;
    const RgbaImage& image = shot.image;
    ASSERT_EQ(image.width, 1280);
    ASSERT_EQ(image.height, 720);
    // The HUD panel and its gauges across the top of the middle, the buttons at its bottom.
    ExpectLooks(image, 560, 100, kDarkPanel);
    ExpectLooks(image, 720, 60, kDarkPanel);
    ExpectLooks(image, 600, 40, kStaminaGreen);
    ExpectLooks(image, 690, 680, kJumpBlue);
    ExpectLooks(image, 600, 675, kTurnBackOrange);
    // Beside it at the same heights, the sky and the meadow: nothing of the UI is stretched out there.
    for (const int x : {100, 300, 980, 1180}) {
        ExpectLooks(image, x, 60, kSky);
        ExpectLooks(image, x, 100, kSky);
    }
    for (const int x : {60, 1200}) ExpectLooks(image, x, 520, kMeadow);
}

TEST(SandboxRenderTest, TheSameFrameRendersTheSameAndTheRunMovesOn) {
    testing::TempFolder scratch;
    const Shot a = RenderSandbox(scratch, 30);
    ASSERT_EQ(a.exitCode, 0) << a.errors;
    testing::TempFolder other;
    const Shot b = RenderSandbox(other, 30);
    ASSERT_EQ(b.exitCode, 0) << b.errors;
    EXPECT_EQ(a.image.pixels, b.image.pixels) << "screenshot runs step at the fixed time step (same seed)";
    const Shot later = RenderSandbox(other, 90);
    ASSERT_EQ(later.exitCode, 0) << later.errors;
    EXPECT_NE(a.image.pixels, later.image.pixels);
}

}  // namespace
}  // namespace hh
