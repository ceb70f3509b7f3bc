// The game binary renders the developer scene to a PNG; the picture must show the sky, the course and
// the HUD where they belong. Without a display the binary renders through SDL's offscreen driver.

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "platform/render/RgbaImage.h"
#include "support/TempFolder.h"

namespace hh {
namespace {

// The exit code starts at -1 and the image stays empty unless the run ends with code 0, so a test
// must check exitCode before it looks at pixels.
struct Shot {
    int exitCode = -1;
    std::string errors;
    RgbaImage image;
};

// Runs the game once through the shell and waits for it to end. The picture, the error text and
// the data folder all sit under `scratch`, so two calls with one folder share the data folder and
// reuse the same file names.
Shot RenderSandbox(const testing::TempFolder& scratch, int frames) {
    const std::filesystem::path png = scratch / "out.png";
    const std::filesystem::path errFile = scratch / "stderr.txt";
    const char* display = std::getenv("DISPLAY");
    // An empty DISPLAY counts as no display, the same as an unset one.
    const bool offscreen = display == nullptr || *display == '\0';
    // The driver setting is a prefix to the command, so it holds for that process alone. The
    // single quotes keep a path with spaces in one piece.
    const std::string command =
        fmt::format("{}'{}' --scene Sandbox --frames {} --screenshot '{}' --data-dir '{}' 2>'{}'",
                    offscreen ? "SDL_VIDEODRIVER=offscreen " : "", HH_GAME_BINARY, frames, png.string(),
                    (scratch / "data").string(), errFile.string());
    const int status = std::system(command.c_str());
    Shot shot;
    // std::system returns a wait status, not the exit code: on Linux an exit with 3 comes back as
    // 768. A run ended by a signal has no exit code and is reported as -1.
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
enum class Look { Sky, Sand, Grass, StaminaGreen, WeightAmber, JumpBlue, TurnBackOrange, DarkPanel };

// Tests how the channels relate instead of exact values, so shading and blending may shift a
// colour a little. The looks can overlap: (240, 170, 60) passes as both weight amber and turn-back
// orange, so a match confirms the expected look but does not single it out.
bool Matches(Look look, glm::ivec3 c) {
    const int r = c.x, g = c.y, b = c.z;
    switch (look) {
        case Look::Sky:
            return b > 200 && b > g && g > r;
        case Look::Sand:
            return r > 200 && r > g && g > b + 30;
        case Look::Grass:
            return g > r + 40 && g > b + 40;
        case Look::StaminaGreen:
            return g > 180 && g > r + 80 && g > b + 80;
        case Look::WeightAmber:
            return r > 220 && g > 140 && b < 110;
        case Look::JumpBlue:
            return b > 200 && b > r + 100;
        case Look::TurnBackOrange:
            return r > 200 && r > g + 60 && g > b + 40;
        case Look::DarkPanel:
            return r < 90 && g < 100 && b < 130 && b > r;
    }
    return false;
}

const char* Name(Look look) {
    switch (look) {
        case Look::Sky:
            return "sky";
        case Look::Sand:
            return "sand";
        case Look::Grass:
            return "grass";
        case Look::StaminaGreen:
            return "stamina green";
        case Look::WeightAmber:
            return "weight amber";
        case Look::JumpBlue:
            return "jump blue";
        case Look::TurnBackOrange:
            return "turn-back orange";
        case Look::DarkPanel:
            return "dark panel";
    }
    return "?";
}

TEST(SandboxRenderTest, TheScreenshotShowsSkyCourseAndHud) {
    testing::TempFolder scratch;
    const Shot shot = RenderSandbox(scratch, 30);
    ASSERT_EQ(shot.exitCode, 0) << shot.errors;
    const RgbaImage& image = shot.image;
    // The probes are fixed pixel positions, so a wrong size stops the test before one of them is
    // read.
    ASSERT_EQ(image.width, 540);
    ASSERT_EQ(image.height, 960);

    struct Probe {
        int x, y;
        Look look;
    };
    // On the 540 x 960 portrait screen: the HUD panel across the top (gauges on its left), the sky below it
    // down to the horizon, the course from the middle down with grass beside it, the buttons at the bottom.
    const Probe probes[] = {
        {270, 180, Look::Sky},         {100, 250, Look::Sky},           {270, 300, Look::Sky},
        {420, 600, Look::Sand},        {100, 650, Look::Sand},          {20, 500, Look::Grass},
        {200, 53, Look::StaminaGreen}, {120, 107, Look::WeightAmber},   {400, 130, Look::DarkPanel},
        {500, 910, Look::JumpBlue},    {30, 910, Look::TurnBackOrange},
    };
    for (const Probe& p : probes) {
        // The bytes are widened to int, which makes the message print numbers and not characters;
        // going to three parts drops alpha.
        const glm::ivec3 c(glm::ivec4(image.At(p.x, p.y)));
        EXPECT_TRUE(Matches(p.look, c)) << Name(p.look) << " expected at (" << p.x << ", " << p.y
                                        << "), found rgb(" << c.x << ", " << c.y << ", " << c.z << ")";
    }

    // A real picture, not a fill: many distinct colours.
    std::set<uint32_t> colours;
    for (int y = 0; y < image.height; y += 3) {
        for (int x = 0; x < image.width; x += 3) {
            const glm::u8vec4 c = image.At(x, y);
            // Packs the three channels into one number, so (1, 2, 3) becomes 0x010203, and the set
            // then counts distinct colours without alpha.
            colours.insert(static_cast<uint32_t>(c.x) << 16 | static_cast<uint32_t>(c.y) << 8 | c.z);
        }
    }
    EXPECT_GT(colours.size(), 500u);
}

TEST(SandboxRenderTest, TheSameFrameRendersTheSameAndTheRunMovesOn) {
    testing::TempFolder scratch;
    const Shot a = RenderSandbox(scratch, 30);
    ASSERT_EQ(a.exitCode, 0) << a.errors;
    // A folder of its own gives the second run no data left by the first.
    testing::TempFolder other;
    const Shot b = RenderSandbox(other, 30);
    ASSERT_EQ(b.exitCode, 0) << b.errors;
    EXPECT_EQ(a.image.pixels, b.image.pixels) << "screenshot runs step at the fixed time step";
    // The picture must change between frame 30 and frame 90; otherwise a frozen scene would pass
    // the equality check above.
    const Shot later = RenderSandbox(other, 90);
    ASSERT_EQ(later.exitCode, 0) << later.errors;
    EXPECT_NE(a.image.pixels, later.image.pixels);
}

}  // namespace
}  // namespace hh
