// Renders real frames offscreen and checks the pixels: placement and orientation, lighting, winding,
// shadows, fog, sky, particles, the sprite and text overlay, read-back and PNG output.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <glm/gtc/matrix_transform.hpp>
#include <ostream>
#include <set>

#include "content/art/SpriteId.h"
#include "platform/render/CameraMath.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/render/gl/RenderTestContext.h"

namespace hh::test {
namespace {

// Draws small scenes offscreen and compares the resulting pixels with values worked out by hand or
// on the CPU from the same frame settings. A test adjusts the settings from PlainFrame and passes
// them to Render with a lambda that issues the draws; Render returns the picture, with row 0 at
// the top. Tests about shape or placement then scan it with FindColour, while tests about one spot
// read single pixels, often found by projecting a world point. PNG output and frame statistics are
// asked of the shared renderer_ after a Render call, because they concern the frame just drawn.
glm::mat4 Place(const glm::vec3& position, const glm::vec3& scale = glm::vec3(1.0f),
                const glm::quat& rotation = glm::quat(1, 0, 0, 0)) {
    // Matrices apply from right to left: the mesh is scaled about its own origin, then turned,
    // then moved. Scaling last would also stretch the position.
    return glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation) *
           glm::scale(glm::mat4(1.0f), scale);
}

// The world direction through the centre of pixel (x, y) (origin top-left).
glm::vec3 PixelRay(const FrameSettings& frame, int x, int y) {
    // The result is not normalised: its local z is 1, so x and y are slopes. The field of view is
    // vertical, hence x also needs the aspect ratio, and image rows run downwards, hence y is
    // negated. In a 540 by 960 view, pixel (270, 480) gives about (0.002, -0.001) before the
    // slopes, as the exact centre lies on a pixel corner.
    const glm::vec2 size(frame.viewportSize);
    const float tanHalf = std::tan(glm::radians(frame.camera.verticalFovDegrees) * 0.5f);
    const glm::vec2 ndc((static_cast<float>(x) + 0.5f) / size.x * 2.0f - 1.0f,
                        1.0f - (static_cast<float>(y) + 0.5f) / size.y * 2.0f);
    return frame.camera.rotation * glm::vec3(ndc.x * tanHalf * size.x / size.y, ndc.y * tanHalf, 1.0f);
}

// The columns and rows holding pixels close to `colour`.
struct Extent {
    int count = 0;
    // These start values make the first match set all four bounds. With no match they stay at huge
    // minima and maxima of -1, which would pass checks such as minX > width / 2, so tests must
    // assert on count before trusting the bounds.
    int minX = 1 << 30, maxX = -1, minY = 1 << 30, maxY = -1;
};
// Scans the whole image, so separate patches of the same colour merge into one extent. The bounds
// are inclusive: a patch covering columns 100 to 179 is maxX - minX + 1 = 80 wide.
Extent FindColour(const RgbaImage& image, const glm::vec3& colourBytes, int tolerance) {
    Extent e;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            // A pixel exactly at the tolerance still counts as a match.
            if (ColourDistance(image.At(x, y), colourBytes) > tolerance) continue;
            ++e.count;
            e.minX = std::min(e.minX, x);
            e.maxX = std::max(e.maxX, x);
            e.minY = std::min(e.minY, y);
            e.maxY = std::max(e.maxY, y);
        }
    }
    return e;
}

constexpr glm::vec3 kRed(255, 0, 0);

TEST_F(GlRendererTest, SkyFillsTheTopAndTheGroundTheBottom) {
    FrameSettings frame = PlainFrame();
    // The camera stands 2 above the ground's top face, which lies at y = 0 (centre -0.5, height
    // 1), and tilts slightly down so that both sky and ground are in the picture.
    frame.camera.position = {0.0f, 2.0f, -6.0f};
    frame.camera.rotation = LookRotation({0.0f, -0.15f, 1.0f});
    frame.light.direction = {0.0f, -1.0f, 0.0f};
    frame.ambient = glm::vec3(0.3f);
    const glm::vec3 green(0.2f, 0.5f, 0.2f);
    const RgbaImage image = Render(frame, [&](Renderer& r) {
        r.DrawMesh(MeshKind::Box, Place({0.0f, -0.5f, 20.0f}, {40.0f, 1.0f, 60.0f}), glm::vec4(green, 1.0f));
    });
    ASSERT_EQ(image.width, 540);
    ASSERT_EQ(image.height, 960);

    for (int x : {0, 135, 270, 405, 539}) {
        for (int y : {0, 40, 120}) {
            // The sky is computed a second time on the CPU from the same settings and the ray
            // through this pixel, so a flipped or wrongly scaled sky differs from it even when its
            // colours are right.
            const glm::vec3 expected = ToBytes(SkyColour(frame.sky, PixelRay(frame, x, y)));
            EXPECT_LE(ColourDistance(image.At(x, y), expected), 3) << "sky at " << x << "," << y;
        }
    }
    // The top of the ground faces the light: its colour times (ambient + full light).
    const glm::vec3 lit = ToBytes(green * (0.3f + 1.0f));
    for (int x : {20, 270, 520}) {
        EXPECT_LE(ColourDistance(image.At(x, 900), lit), 2) << "ground at " << x;
    }
    std::set<uint32_t> colours;
    for (int y = 0; y < image.height; y += 4) {
        const glm::u8vec4 p = image.At(270, y);
        // Red, green and blue are packed into one integer so that the set counts distinct colours.
        // One sky colour over one ground colour would give two entries, so passing 20 needs a real
        // gradient down the middle column.
        colours.insert(static_cast<uint32_t>(p.x) << 16 | static_cast<uint32_t>(p.y) << 8 | p.z);
    }
    EXPECT_GT(colours.size(), 20u) << "the picture should not be flat";
}

// right and top name the half of the picture the object must lie in entirely, not merely where its
// centre falls.
struct SideCase {
    glm::vec3 position;
    bool right;
    bool top;
};

// GoogleTest finds PrintTo through the argument's namespace, so it has to stay beside its type.
// Without it a failing case would be reported as raw bytes.
void PrintTo(const SideCase& c, std::ostream* os) {
    *os << "object at (" << c.position.x << ", " << c.position.y << ", " << c.position.z << ")";
}

// GlRendererTest already brings in the test base class, so the parameter comes from
// WithParamInterface; TestWithParam would add that base a second time.
class ImageSideTest : public GlRendererTest, public ::testing::WithParamInterface<SideCase> {};

// The scene is left-handed: from a camera at (0,3,-6) looking along +z, +x is on the right.
TEST_P(ImageSideTest, ObjectsAppearOnTheirSideOfThePicture) {
    const SideCase c = GetParam();
    FrameSettings frame = PlainFrame();
    frame.camera.position = {0.0f, 3.0f, -6.0f};
    // Full ambient light with a pure red box makes every face come out as full red: sunlight on
    // top can only saturate the red channel, and the zero channels stay zero.
    frame.ambient = glm::vec3(1.0f);
    const RgbaImage image = Render(frame, [&](Renderer& r) {
        r.DrawMesh(MeshKind::Box, Place(c.position), {1.0f, 0.0f, 0.0f, 1.0f});
    });
    const Extent red = FindColour(image, kRed, 8);
    // Stops here when nothing was drawn, since an empty extent would satisfy the side checks
    // below.
    ASSERT_GT(red.count, 100);
    if (c.right) {
        // The nearest edge to the middle is tested, so the whole box must be in this half. The box
        // at x = 2 begins at x = 1.5, clear of the centre line.
        EXPECT_GT(red.minX, image.width / 2);
    } else {
        EXPECT_LT(red.maxX, image.width / 2);
    }
    if (c.top) {
        EXPECT_LT(red.maxY, image.height / 2);
    } else {
        EXPECT_GT(red.minY, image.height / 2);
    }
}

INSTANTIATE_TEST_SUITE_P(Placements, ImageSideTest,
                         ::testing::Values(SideCase{{2.0f, 0.0f, 5.0f}, true, false},
                                           SideCase{{-2.0f, 0.0f, 5.0f}, false, false},
                                           SideCase{{2.0f, 6.0f, 5.0f}, true, true},
                                           SideCase{{-2.0f, 6.0f, 5.0f}, false, true}));

struct FacingCase {
    MeshKind kind;
    glm::vec3 cameraPosition;
    glm::vec3 target;
    glm::vec3 scale;
    float expectedLight;  // share of the colour the face at the centre pixel gets
};

void PrintTo(const FacingCase& c, std::ostream* os) {
    *os << "mesh " << static_cast<int>(c.kind) << " seen from (" << c.cameraPosition.x << ", "
        << c.cameraPosition.y << ", " << c.cameraPosition.z << ") with scale x " << c.scale.x;
}

class FacingTest : public GlRendererTest, public ::testing::WithParamInterface<FacingCase> {};

// Lit from the eye with no ambient light, the faces seen must be the outward ones; back faces (which a
// wrong winding would show) face away from the light and come out black.
TEST_P(FacingTest, TheOutsideFacesTheCamera) {
    const FacingCase c = GetParam();
    FrameSettings frame = PlainFrame();
    frame.camera.position = c.cameraPosition;
    const glm::vec3 view = glm::normalize(c.target - c.cameraPosition);
    // Looking almost straight down, the usual up vector is nearly parallel to the view and cannot
    // fix the roll, so z takes its place. From (0, 3, 0.01) the view's y is about -1 and this
    // branch is used.
    frame.camera.rotation =
        LookRotation(view, std::abs(view.y) > 0.9f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0));
    // Light travelling along the view meets a face turned squarely to the camera at full strength,
    // so the expected share is the cosine between that face's normal and the direction back to the
    // eye.
    frame.light.direction = view;
    const glm::vec3 colour(0.2f, 0.8f, 0.4f);
    const RgbaImage image = Render(frame, [&](Renderer& r) {
        r.DrawMesh(c.kind, Place(glm::vec3(0.0f), c.scale), glm::vec4(colour, 1.0f));
    });
    // For the ramp's slope the share is 0.7071, so (0.2, 0.8, 0.4) becomes about (0.14, 0.57,
    // 0.28). A back face would give black, far outside the tolerance of 4.
    EXPECT_LE(ColourDistance(image.At(270, 480), ToBytes(colour * c.expectedLight)), 4);
}

// The x scale of -1 mirrors the box, which reverses the winding of its triangles; culling has to
// allow for that or the inside would show. The ramp seen from +z shows a side square to the view,
// hence the full share.
INSTANTIATE_TEST_SUITE_P(
    MeshKinds, FacingTest,
    ::testing::Values(FacingCase{MeshKind::Box, {0, 0, -3}, {0, 0, 0}, {1, 1, 1}, 1.0f},
                      FacingCase{MeshKind::Box, {0, 0, -3}, {0, 0, 0}, {-1, 1, 1}, 1.0f},  // mirrored
                      FacingCase{MeshKind::Box, {0, 3, 0.01f}, {0, 0, 0}, {1, 1, 1}, 1.0f},
                      FacingCase{MeshKind::Cylinder, {0, 0, -3}, {0, 0, 0}, {1, 1, 1}, 1.0f},
                      FacingCase{MeshKind::Cylinder, {0, 3, 0.01f}, {0, 0, 0}, {1, 1, 1}, 1.0f},
                      FacingCase{MeshKind::Sphere, {0, 0, -3}, {0, 0, 0}, {1, 1, 1}, 1.0f},
                      FacingCase{MeshKind::Capsule, {0, 0, -3}, {0, 0, 0}, {1, 1, 1}, 1.0f},
                      FacingCase{MeshKind::Capsule, {0, 4, 0.01f}, {0, 0, 0}, {1, 1, 1}, 1.0f},
                      // The slope of the ramp faces up and back: from the front it gets cos 45 degrees.
                      FacingCase{MeshKind::Ramp, {0, 0, -3}, {0, 0, 0}, {1, 1, 1}, 0.7071f},
                      FacingCase{MeshKind::Ramp, {0, 0, 3}, {0, 0, 0}, {1, 1, 1}, 1.0f},
                      FacingCase{MeshKind::Capsule, {0, 0, -3}, {0, 0, 0}, {0.5f, 2, 0.5f}, 1.0f},
                      FacingCase{MeshKind::Plane, {0, 3, 0.01f}, {0, 0, 0}, {1, 1, 1}, 1.0f}));

TEST_F(GlRendererTest, CapsulesKeepRoundCapsWhenStretched) {
    FrameSettings frame = PlainFrame();
    // At distance 40 a 5 degree view is about 3.49 units high, so 960 rows give about 275 pixels
    // per unit. The capsule is then about 550 pixels tall and 137 wide.
    frame.camera.position = {0.0f, 0.0f, -40.0f};
    frame.camera.verticalFovDegrees = 5.0f;  // nearly parallel rays: pixels map linearly to units
    frame.ambient = glm::vec3(1.0f);
    const RgbaImage image = Render(frame, [&](Renderer& r) {
        r.DrawMesh(MeshKind::Capsule, Place(glm::vec3(0.0f), {0.5f, 2.0f, 0.5f}), {1.0f, 0.0f, 0.0f, 1.0f});
    });
    const Extent red = FindColour(image, kRed, 8);
    ASSERT_GT(red.count, 1000);
    const float height = static_cast<float>(red.maxY - red.minY + 1);
    const float width = static_cast<float>(red.maxX - red.minX + 1);
    // Both sizes are measured in pixels, so the ratio does not depend on the exact pixels per
    // unit.
    EXPECT_NEAR(width / height, 0.25f, 0.02f) << "2 tall and 0.5 wide";
    // A round cap of radius 0.25: at a tenth of the radius below the tip it is 0.6 radii wide (a
    // squashed sphere would be far narrower there, a flat end as wide as the body).
    const float unit = height / 2.0f;
    // 0.025 units is a tenth of the cap's radius of 0.25, about 7 rows below the topmost red
    // pixel.
    const int row = red.minY + static_cast<int>(std::round(0.025f * unit));
    int run = 0;
    // Counting matches along the whole row gives the width, because the capsule is convex and
    // crosses a row in one unbroken run.
    for (int x = 0; x < image.width; ++x) run += ColourDistance(image.At(x, row), kRed) <= 8 ? 1 : 0;
    // The row lies 0.225 above the centre of the cap (0.25 - 0.025), and the chord of the circle
    // there is 2 * sqrt(0.0625 - 0.050625), about 0.218 units or 60 pixels. The tolerance of 0.04
    // is about 11 pixels.
    EXPECT_NEAR(static_cast<float>(run) / unit, 2.0f * std::sqrt(0.25f * 0.25f - 0.225f * 0.225f), 0.04f);
}

TEST_F(GlRendererTest, ObjectsWhoseCentreIsOutOfViewStillShowTheirVisiblePart) {
    FrameSettings frame = PlainFrame();
    frame.ambient = glm::vec3(1.0f);
    // The view's left edge at depth 10 is at x = -3.25; the box spans x from -6.5 to -2.5.
    const RgbaImage image = Render(frame, [&](Renderer& r) {
        r.DrawMesh(MeshKind::Box, Place({-4.5f, 0.0f, 10.0f}, glm::vec3(4.0f)), {1.0f, 0.0f, 0.0f, 1.0f});
    });
    const Extent red = FindColour(image, kRed, 8);
    EXPECT_GT(red.count, 1000);
    // The box must run off the left edge. Culling that tested just the centre at x = -4.5 would
    // drop it and leave no red at all.
    EXPECT_EQ(red.minX, 0);
}

// Looking straight down on a grey plane, the sun slanting in from the side, and a box beside the view
// (which spans x from -3.9 to 3.9) whose shadow reaches x from -4 to -2.
struct OverheadShadowScene {
    FrameSettings frame;
    glm::vec3 grey{0.8f};
    explicit OverheadShadowScene(FrameSettings plain) : frame(plain) {
        frame.camera.position = {0.0f, 12.0f, 0.0f};
        // The view is straight down, so the up vector must be z: y would be parallel to the view.
        frame.camera.rotation = LookRotation({0.0f, -1.0f, 0.0f}, {0.0f, 0.0f, 1.0f});
        frame.light.direction = glm::normalize(glm::vec3(1.0f, -1.0f, 0.0f));
        frame.ambient = glm::vec3(0.2f);
        frame.shadow.enabled = true;
        // At full strength a shadow takes away all the sunlight and leaves the ambient share of
        // 0.2, which is what the expected shadow colours use.
        frame.shadow.strength = 1.0f;
        frame.shadow.focus = glm::vec3(0.0f);
    }
    // boxCasts affects the box alone; the plane is drawn with the default setting.
    void Draw(Renderer& r, bool boxCasts = true) const {
        r.DrawMesh(MeshKind::Plane, Place(glm::vec3(0.0f), {40.0f, 1.0f, 40.0f}), glm::vec4(grey, 1.0f));
        r.DrawMesh(MeshKind::Box, Place({-6.0f, 3.0f, 0.0f}), {1.0f, 0.0f, 0.0f, 1.0f}, boxCasts);
    }
};

TEST_F(GlRendererTest, ShadowsFallAlongTheLightEvenFromCastersOutOfView) {
    OverheadShadowScene scene(PlainFrame());
    // A reference, so that switching shadows on and off below changes the scene's own settings.
    FrameSettings& frame = scene.frame;
    const glm::vec3 grey = scene.grey;
    auto draw = [&](Renderer& r) { scene.Draw(r); };
    const auto shadowed = WorldToViewportPixels(frame.camera, frame.viewportSize, {-3.0f, 0.0f, 0.0f});
    const auto lit = WorldToViewportPixels(frame.camera, frame.viewportSize, {2.0f, 0.0f, 0.0f});
    // The projection returns an optional, so both points are confirmed before they are
    // dereferenced.
    ASSERT_TRUE(shadowed && lit);
    // Dropping the fraction picks the pixel that contains the projected point.
    const glm::ivec2 s(*shadowed);
    const glm::ivec2 l(*lit);

    const RgbaImage withShadow = Render(frame, draw);
    // The ground gets the cosine of 45 degrees from the sun: 0.8 * 0.9071 is about 0.73 when lit,
    // against 0.8 * 0.2 = 0.16 in shadow. The two are far apart compared with the tolerance of 3.
    const glm::vec3 litColour = ToBytes(grey * (0.2f + 0.7071f));
    const glm::vec3 shadowColour = ToBytes(grey * 0.2f);
    EXPECT_LE(ColourDistance(withShadow.At(l.x, l.y), litColour), 3);
    EXPECT_LE(ColourDistance(withShadow.At(s.x, s.y), shadowColour), 3);
    // The tolerance is wide because the box would not be full red: its sunlit top would have a red
    // value of about 231, which a narrow match would overlook.
    EXPECT_EQ(FindColour(withShadow, kRed, 60).count, 0) << "the caster itself is out of view";

    frame.shadow.enabled = false;
    const RgbaImage without = Render(frame, draw);
    // The same pixel turns light once shadows are off, which shows that the dark value came from
    // the shadow and not from the plane.
    EXPECT_LE(ColourDistance(without.At(s.x, s.y), litColour), 3);

    // Shadows are switched back on so that the casting flag is the one thing that differs from the
    // first picture.
    frame.shadow.enabled = true;
    const RgbaImage notCasting = Render(frame, [&](Renderer& r) { scene.Draw(r, false); });
    EXPECT_LE(ColourDistance(notCasting.At(s.x, s.y), litColour), 3) << "a mesh that casts no shadow";
}

// A camera behind and above a runner-sized box on a wide plane, the light from the side: the view-fitted
// shadow map (no focus) is what the game uses.
struct FittedShadowScene {
    FrameSettings frame;
    glm::vec3 grey{0.8f};
    explicit FittedShadowScene(FrameSettings plain) : frame(plain) {
        frame.camera.position = {0.0f, 3.0f, -5.0f};
        frame.camera.rotation = LookRotation(glm::vec3(0.0f, 0.0f, 2.0f) - frame.camera.position);
        frame.light.direction = glm::normalize(glm::vec3(1.0f, -1.0f, 0.0f));
        frame.ambient = glm::vec3(0.2f);
        frame.shadow.enabled = true;
        frame.shadow.strength = 1.0f;
    }
    void Ground(Renderer& r) const {
        r.DrawMesh(MeshKind::Plane, Place(glm::vec3(0.0f, 0.0f, 30.0f), {80.0f, 1.0f, 80.0f}),
                   glm::vec4(grey, 1.0f));
    }
    [[nodiscard]] glm::vec3 Lit() const { return ToBytes(grey * (0.2f + 0.7071f)); }
    [[nodiscard]] glm::vec3 Shadowed() const { return ToBytes(grey * 0.2f); }
    // Must be given a point in view. An ASSERT cannot be used in a function that returns a value,
    // so a failed projection is recorded and pixel (0, 0) returned, which lets the test run on
    // without dereferencing an empty optional.
    [[nodiscard]] glm::ivec2 Pixel(const glm::vec3& world) const {
        const auto p = WorldToViewportPixels(frame.camera, frame.viewportSize, world);
        EXPECT_TRUE(p.has_value());
        return p ? glm::ivec2(*p) : glm::ivec2(0);
    }
};

TEST_F(GlRendererTest, ViewFittedShadowsFallNearTheCameraAndFadeOutBeyondTheShadowDistance) {
    FittedShadowScene scene(PlainFrame());
    // A tall box near the camera (its shadow on the ground reaches x from 0.5 to 2.5 at z = 2) and one
    // far beyond the shadow distance (24 along the view).
    const RgbaImage image = Render(scene.frame, [&](Renderer& r) {
        scene.Ground(r);
        // The box is 2 tall and its sunward edges are at x = -0.5 and 0.5 on the far side, so
        // light at 45 degrees carries its top edge at 0.5 to x = 2.5.
        r.DrawMesh(MeshKind::Box, Place({0.0f, 1.0f, 2.0f}, {1.0f, 2.0f, 1.0f}), {1.0f, 0.0f, 0.0f, 1.0f});
        r.DrawMesh(MeshKind::Box, Place({0.0f, 1.0f, 40.0f}, {1.0f, 2.0f, 1.0f}), {1.0f, 0.0f, 0.0f, 1.0f});
    });
    const glm::ivec2 near = scene.Pixel({1.5f, 0.0f, 2.0f});
    // The mirrored point lies on the side the sun comes from, so it must stay lit; a shadow thrown
    // the wrong way along x would darken it.
    const glm::ivec2 besideNear = scene.Pixel({-1.5f, 0.0f, 2.0f});
    // This point stands to the far box as the near point does to the near box. It is about 42
    // along the view, well past 24, so the same shadow must be missing here.
    const glm::ivec2 far = scene.Pixel({1.5f, 0.0f, 40.0f});
    EXPECT_LE(ColourDistance(image.At(near.x, near.y), scene.Shadowed()), 3);
    EXPECT_LE(ColourDistance(image.At(besideNear.x, besideNear.y), scene.Lit()), 3);
    EXPECT_LE(ColourDistance(image.At(far.x, far.y), scene.Lit()), 3) << "no shadows that far";
}

TEST_F(GlRendererTest, SmoothShadowEdgesBlendOverMorePixelsThanBilinearOnes) {
    // Across the edge of a shadow, count the pixels that are neither lit nor in full shadow.
    FittedShadowScene scene(PlainFrame());
    // Renders the same scene with the given filter and returns how many pixels of one row lie on
    // the blended edge. It writes the filter into the shared scene, so each call replaces the
    // previous choice.
    auto penumbra = [&](ShadowFilter filter) {
        scene.frame.shadow.filter = filter;
        const RgbaImage image = Render(scene.frame, [&](Renderer& r) {
            scene.Ground(r);
            r.DrawMesh(MeshKind::Box, Place({0.0f, 1.0f, 2.0f}, {1.0f, 2.0f, 1.0f}),
                       {1.0f, 0.0f, 0.0f, 1.0f});
        });
        // The shadow's outer edge lies at x = 2.5 on the ground; walk the row through it.
        const glm::ivec2 inside = scene.Pixel({1.8f, 0.0f, 2.2f});
        const glm::ivec2 outside = scene.Pixel({3.4f, 0.0f, 2.2f});
        int between = 0;
        for (int x = inside.x; x <= outside.x; ++x) {
            const glm::u8vec4 c = image.At(x, inside.y);
            // A pixel counts when it is more than 6 away from both colours. The margin is twice
            // the tolerance of 3 used for plain lit and shadowed ground, so small rounding
            // differences are not taken for blending.
            if (ColourDistance(c, scene.Lit()) > 6 && ColourDistance(c, scene.Shadowed()) > 6) ++between;
        }
        EXPECT_LE(ColourDistance(image.At(inside.x, inside.y), scene.Shadowed()), 3);
        EXPECT_LE(ColourDistance(image.At(outside.x, outside.y), scene.Lit()), 3);
        return between;
    };
    const int bilinear = penumbra(ShadowFilter::Bilinear);
    const int smooth = penumbra(ShadowFilter::Smooth);
    // At least one blended pixel is needed here, so that the comparison below is made against an
    // edge that is really filtered.
    EXPECT_GE(bilinear, 1);
    EXPECT_GT(smooth, bilinear);
}

TEST_F(GlRendererTest, AFillLightAddsItsLightEvenInTheSunsShadowAndOnlyWhereFacesTurnToIt) {
    OverheadShadowScene scene(PlainFrame());
    FrameSettings& frame = scene.frame;
    const glm::vec3 grey = scene.grey;
    auto draw = [&](Renderer& r) { scene.Draw(r); };
    // The same two ground points as in the shadow test: x = -3 is in the middle of the box's
    // shadow and x = 2 is in the sun.
    const glm::ivec2 s(*WorldToViewportPixels(frame.camera, frame.viewportSize, {-3.0f, 0.0f, 0.0f}));
    const glm::ivec2 l(*WorldToViewportPixels(frame.camera, frame.viewportSize, {2.0f, 0.0f, 0.0f}));

    struct Case {
        const char* what;
        glm::vec3 direction;  // the way the fill travels
        float onGround;       // the share of the fill the ground gets
    };
    const Case cases[] = {
        {"straight down onto the ground", {0.0f, -1.0f, 0.0f}, 1.0f},
        {"slanting down", glm::normalize(glm::vec3(0.0f, -1.0f, 1.0f)), 0.7071f},
        {"from below: the ground faces away", {0.0f, 1.0f, 0.0f}, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Red gets twice the fill of green and blue, so the result also shows whether the fill's
        // colour is applied.
        frame.fill = {c.direction, {1.0f, 0.5f, 0.5f}, 0.3f};
        const RgbaImage image = Render(frame, draw);
        // Straight down this is (0.3, 0.15, 0.15). The shadowed ground becomes 0.8 * (0.5, 0.35,
        // 0.35) = (0.4, 0.28, 0.28), and the sunlit red reaches about 0.97, so nothing saturates
        // and hides an error. From below the share is 0, not negative: the fill must never darken
        // a face.
        const glm::vec3 fill = glm::vec3(1.0f, 0.5f, 0.5f) * 0.3f * c.onGround;
        EXPECT_LE(ColourDistance(image.At(s.x, s.y), ToBytes(grey * (glm::vec3(0.2f) + fill))), 3)
            << "in the sun's shadow: the fill casts none";
        EXPECT_LE(ColourDistance(image.At(l.x, l.y), ToBytes(grey * (glm::vec3(0.2f + 0.7071f) + fill))), 3);
    }
}

TEST_F(GlRendererTest, FogHidesFarObjectsAndSparesNearOnes) {
    FrameSettings frame = PlainFrame();
    frame.ambient = glm::vec3(1.0f);
    // Fog starts at distance 10 and is complete at 30.
    frame.fog = {true, {0.9f, 0.1f, 0.9f}, 10.0f, 30.0f};
    const RgbaImage far = Render(frame, [&](Renderer& r) {
        // The box is 10 deep, so its front face is at 45, beyond the end of the fog, and none of
        // its green may remain.
        r.DrawMesh(MeshKind::Box, Place({0.0f, 0.0f, 50.0f}, glm::vec3(10.0f)), {0.0f, 1.0f, 0.0f, 1.0f});
    });
    EXPECT_LE(ColourDistance(far.At(270, 480), ToBytes(frame.fog.colour)), 2);
    const RgbaImage near = Render(frame, [&](Renderer& r) {
        // The front face is at 4.5, before the fog starts, so the green must be untouched.
        r.DrawMesh(MeshKind::Box, Place({0.0f, 0.0f, 5.0f}), {0.0f, 1.0f, 0.0f, 1.0f});
    });
    EXPECT_LE(ColourDistance(near.At(270, 480), {0, 255, 0}), 2);
    // Halfway into the fog: half the colour, half the fog.
    const RgbaImage middle = Render(frame, [&](Renderer& r) {
        // The front face is half a unit nearer than the centre, at distance 20, and (20 - 10) /
        // (30 - 10) is exactly 0.5.
        r.DrawMesh(MeshKind::Box, Place({0.0f, 0.0f, 20.5f}), {0.0f, 1.0f, 0.0f, 1.0f});
    });
    EXPECT_LE(
        ColourDistance(middle.At(270, 480), ToBytes(glm::mix(glm::vec3(0, 1, 0), frame.fog.colour, 0.5f))),
        3);
}

TEST_F(GlRendererTest, ParticlesFaceTheCameraAndHideBehindSolids) {
    FrameSettings frame = PlainFrame();
    frame.ambient = glm::vec3(1.0f);
    // The second particle is up and to the right of the first, so its place in the picture also
    // checks the directions of both axes.
    const std::vector<BillboardParticle> particles{{{0.0f, 0.0f, 5.0f}, 1.0f, {0.0f, 0.0f, 1.0f, 1.0f}},
                                                   {{1.0f, 1.0f, 5.0f}, 0.5f, {0.0f, 1.0f, 0.0f, 1.0f}}};
    const RgbaImage image = Render(frame, [&](Renderer& r) { r.DrawParticles(particles); });
    EXPECT_LE(ColourDistance(image.At(270, 480), {0, 0, 255}), 2);
    const glm::ivec2 second(*WorldToViewportPixels(frame.camera, frame.viewportSize, {1.0f, 1.0f, 5.0f}));
    // The projected point is used rather than a fixed pixel, so particles must agree with the
    // camera mathematics the rest of the code uses.
    EXPECT_LE(ColourDistance(image.At(second.x, second.y), {0, 255, 0}), 2);
    EXPECT_GT(second.x, 270);
    EXPECT_LT(second.y, 480);

    const RgbaImage hidden = Render(frame, [&](Renderer& r) {
        // The box's front face at z = 2.75 covers the centre pixel. The particles are submitted
        // after it, so depth and not draw order must hide them.
        r.DrawMesh(MeshKind::Box, Place({0.0f, 0.0f, 3.0f}, glm::vec3(0.5f)), {1.0f, 0.0f, 0.0f, 1.0f});
        r.DrawParticles(particles);
    });
    EXPECT_LE(ColourDistance(hidden.At(270, 480), kRed), 2);
}

TEST_F(GlRendererTest, TranslucentMeshesBlendOverWhatIsBehindAndHideBehindSolids) {
    FrameSettings frame = PlainFrame();
    frame.ambient = glm::vec3(1.0f);
    frame.shadow.enabled = false;
    // A half-clear green box before a red wall: half of each. Drawn first, it still blends.
    const RgbaImage blended = Render(frame, [&](Renderer& r) {
        // The front face at z = 3.5 covers the centre, with the wall's front at z = 8 behind it.
        // Blending in the order of the calls would mix the green with the background, and the wall
        // would then not show through properly.
        r.DrawMesh(MeshKind::Box, Place({0.0f, 0.0f, 4.0f}), {0.0f, 1.0f, 0.0f, 0.5f});
        r.DrawMesh(MeshKind::Box, Place({0.0f, 0.0f, 12.0f}, glm::vec3(8.0f)), {1.0f, 0.0f, 0.0f, 1.0f});
    });
    // The mix requires a single layer of green: if the box's back faces were blended too, red
    // would fall to a quarter.
    EXPECT_LE(ColourDistance(blended.At(270, 480), {128, 128, 0}), 3);
    // Alpha needs different treatment from colour. Blending it by the same rule would give 0.5 *
    // 0.5 + 0.5 * 1 = 0.75, a value of 191, and a see-through spot in the saved picture.
    EXPECT_EQ(blended.At(270, 480)[3], 255) << "the picture stays opaque";
    // Behind the wall it does not show.
    const RgbaImage hidden = Render(frame, [&](Renderer& r) {
        r.DrawMesh(MeshKind::Box, Place({0.0f, 0.0f, 20.0f}), {0.0f, 1.0f, 0.0f, 0.5f});
        r.DrawMesh(MeshKind::Box, Place({0.0f, 0.0f, 12.0f}, glm::vec3(8.0f)), {1.0f, 0.0f, 0.0f, 1.0f});
    });
    EXPECT_LE(ColourDistance(hidden.At(270, 480), kRed), 2);
}

TEST_F(GlRendererTest, SpritesLandOnTheirPixelRectangle) {
    const FrameSettings frame = PlainFrame();
    const RgbaImage image = Render(frame, [&](Renderer& r) {
        r.DrawSprite({100.0f, 200.0f, 80.0f, 60.0f}, SpriteId::WhiteSquare, {1.0f, 0.0f, 0.0f, 1.0f});
    });
    const Extent red = FindColour(image, kRed, 2);
    // An exact count shows that there are no soft edges, gaps or extra pixels. The far edges are
    // exclusive, so 100 + 80 ends at column 179 and 200 + 60 at row 259.
    EXPECT_EQ(red.count, 80 * 60);
    EXPECT_EQ(red.minX, 100);
    EXPECT_EQ(red.maxX, 179);
    EXPECT_EQ(red.minY, 200);
    EXPECT_EQ(red.maxY, 259);
}

TEST_F(GlRendererTest, HalfTransparentSpritesBlendOverTheScene) {
    const FrameSettings frame = PlainFrame();
    const RgbaImage image = Render(frame, [&](Renderer& r) {
        // An opaque blue sprite covers the whole view first, so the colour underneath is known and
        // the blend is half red and half blue.
        r.DrawSprite({0.0f, 0.0f, 540.0f, 960.0f}, SpriteId::WhiteSquare, {0.0f, 0.0f, 1.0f, 1.0f});
        r.DrawSprite({100.0f, 100.0f, 100.0f, 100.0f}, SpriteId::WhiteSquare, {1.0f, 0.0f, 0.0f, 0.5f});
    });
    EXPECT_LE(ColourDistance(image.At(150, 150), {127.5f, 0.0f, 127.5f}), 2);
}

struct FillProbe {
    SpriteId sprite;
    SpriteFill fill;
    glm::vec2 point;  // relative to the sprite's centre, pixels (y down)
    bool filled;
};

void PrintTo(const FillProbe& c, std::ostream* os) {
    *os << GetSpriteInfo(c.sprite).name << " fill " << static_cast<int>(c.fill.method) << " amount "
        << c.fill.amount << " probed at (" << c.point.x << ", " << c.point.y << ")";
}

class SpriteFillTest : public GlRendererTest, public ::testing::WithParamInterface<FillProbe> {};

TEST_P(SpriteFillTest, FillShowsTheRightPart) {
    const FillProbe c = GetParam();
    const FrameSettings frame = PlainFrame();
    const RgbaImage image = Render(frame, [&](Renderer& r) {
        r.DrawSprite({170.0f, 380.0f, 200.0f, 200.0f}, c.sprite, {1.0f, 0.0f, 0.0f, 1.0f}, c.fill);
    });
    // The sprite spans 170 to 370 across and 380 to 580 down, which puts its centre at (270, 480),
    // the origin of the probe points.
    const glm::ivec2 p = glm::ivec2(glm::vec2(270.0f, 480.0f) + c.point);
    const bool red = ColourDistance(image.At(p.x, p.y), kRed) <= 2;
    // A cut-off part only has to be something other than red, so no particular background colour
    // is assumed.
    EXPECT_EQ(red, c.filled) << "at " << c.point.x << "," << c.point.y;
}

constexpr SpriteFill kHalfAcross{SpriteFillMethod::Horizontal, 0.5f};
constexpr SpriteFill kHalfUp{SpriteFillMethod::Vertical, 0.5f};
constexpr SpriteFill kQuarterTurn{SpriteFillMethod::Radial360, 0.25f};
// 0.625 of a turn is 225 degrees clockwise from the top, past the bottom and halfway through the
// lower left quadrant.
constexpr SpriteFill kFiveEighthsTurn{SpriteFillMethod::Radial360, 0.625f};

// y runs down, so the vertical cases show that filling starts at the bottom, and the horizontal
// ones that it starts at the left. The probes 3 pixels either side of the middle pin down where
// the cut falls. The last two cases cover the ends of the range: 0 shows nothing, and 1 shows the
// whole circle.
INSTANTIATE_TEST_SUITE_P(
    Fills, SpriteFillTest,
    ::testing::Values(FillProbe{SpriteId::WhiteSquare, kHalfAcross, {-50, 0}, true},
                      FillProbe{SpriteId::WhiteSquare, kHalfAcross, {50, 0}, false},
                      FillProbe{SpriteId::RoundedPanel, kHalfAcross, {-95, 0}, true},
                      FillProbe{SpriteId::RoundedPanel, kHalfAcross, {-3, 0}, true},
                      FillProbe{SpriteId::RoundedPanel, kHalfAcross, {3, 0}, false},
                      FillProbe{SpriteId::WhiteSquare, kHalfUp, {0, 50}, true},
                      FillProbe{SpriteId::WhiteSquare, kHalfUp, {0, -50}, false},
                      // Clockwise from the top: a quarter turn is the top-right quadrant.
                      FillProbe{SpriteId::Circle, kQuarterTurn, {35, -35}, true},
                      FillProbe{SpriteId::Circle, kQuarterTurn, {35, 35}, false},
                      FillProbe{SpriteId::Circle, kQuarterTurn, {-35, 35}, false},
                      FillProbe{SpriteId::Circle, kQuarterTurn, {-35, -35}, false},
                      FillProbe{SpriteId::Circle, kFiveEighthsTurn, {35, 35}, true},
                      FillProbe{SpriteId::Circle, kFiveEighthsTurn, {-15, 40}, true},   // 200 degrees
                      FillProbe{SpriteId::Circle, kFiveEighthsTurn, {-40, 15}, false},  // 249 degrees
                      FillProbe{SpriteId::Circle, kFiveEighthsTurn, {-40, -15}, false},
                      FillProbe{SpriteId::Circle, {SpriteFillMethod::Radial360, 0.0f}, {35, -35}, false},
                      FillProbe{SpriteId::Circle, {SpriteFillMethod::Radial360, 1.0f}, {-35, -35}, true}));

struct AlignCase {
    HorizontalAlign horizontal;
    VerticalAlign vertical;
};

void PrintTo(const AlignCase& c, std::ostream* os) {
    *os << "horizontal " << static_cast<int>(c.horizontal) << ", vertical " << static_cast<int>(c.vertical);
}

class TextAlignTest : public GlRendererTest, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(TextAlignTest, TextIsDrawnInsideItsRectangleWhereAligned) {
    const AlignCase c = GetParam();
    const FrameSettings frame = PlainFrame();
    const PixelRect rect{100.0f, 300.0f, 340.0f, 200.0f};
    TextStyle style;
    style.pixelSize = 64.0f;
    style.colour = {0.0f, 0.0f, 0.0f, 1.0f};
    style.weight = FontWeight::Bold;
    style.horizontal = c.horizontal;
    style.vertical = c.vertical;
    const RgbaImage image = Render(frame, [&](Renderer& r) { r.DrawText("HH", rect, style); });
    // The tolerance of 30 keeps the dark cores of the strokes and skips the lighter antialiased
    // edge pixels.
    const Extent ink = FindColour(image, {0, 0, 0}, 30);
    // Needed before the bounds below, since an empty extent would pass all four.
    ASSERT_GT(ink.count, 500);
    EXPECT_GE(ink.minX, 100);
    EXPECT_LE(ink.maxX, 440);
    EXPECT_GE(ink.minY, 300);
    EXPECT_LE(ink.maxY, 500);
    const float width = renderer_->MeasureText("HH", style).x;
    // The measured width is the pen advance, side bearings included.
    EXPECT_LE(static_cast<float>(ink.maxX - ink.minX), width);
    // The ink may be narrower than the advance by at most 0.3 * 64 = 19.2 pixels.
    EXPECT_GE(static_cast<float>(ink.maxX - ink.minX), width - 0.3f * style.pixelSize);
    switch (c.horizontal) {
        case HorizontalAlign::Left:
            EXPECT_LE(ink.minX, 110);
            break;
        case HorizontalAlign::Center:
            // The rectangle runs from 100 to 440, so its middle is 270; down the other axis, 300
            // to 500 gives 400.
            EXPECT_NEAR((ink.minX + ink.maxX) * 0.5f, 270.0f, 3.0f);
            break;
        case HorizontalAlign::Right:
            EXPECT_GE(ink.maxX, 430);
            break;
    }
    switch (c.vertical) {
        case VerticalAlign::Top:
            // The ink may start up to 20 pixels below the rectangle's top, because alignment
            // places the line of text, which has room above its capitals.
            EXPECT_LE(ink.minY, 320);
            break;
        case VerticalAlign::Middle:
            EXPECT_NEAR((ink.minY + ink.maxY) * 0.5f, 400.0f, 4.0f);
            break;
        case VerticalAlign::Bottom:
            // Capitals do not reach below the baseline, so 30 pixels are allowed between the ink
            // and the rectangle's bottom at 500.
            EXPECT_GE(ink.maxY, 470);
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(Alignments, TextAlignTest,
                         ::testing::Values(AlignCase{HorizontalAlign::Left, VerticalAlign::Top},
                                           AlignCase{HorizontalAlign::Center, VerticalAlign::Middle},
                                           AlignCase{HorizontalAlign::Right, VerticalAlign::Bottom}));

TEST_F(GlRendererTest, OverlayKeepsTheOrderOfTheDraws) {
    const FrameSettings frame = PlainFrame();
    TextStyle style;
    style.pixelSize = 80.0f;
    style.colour = {0.0f, 0.0f, 0.0f, 1.0f};
    style.weight = FontWeight::Bold;
    style.horizontal = HorizontalAlign::Center;
    style.vertical = VerticalAlign::Middle;
    const PixelRect rect{100.0f, 400.0f, 340.0f, 160.0f};
    // Text, then a sprite over half of it: only the uncovered half's ink shows.
    const RgbaImage image = Render(frame, [&](Renderer& r) {
        r.DrawText("MMM", rect, style);
        // The sprite starts at x = 270, the middle of the centred text, and covers everything to
        // its right.
        r.DrawSprite({270.0f, 400.0f, 170.0f, 160.0f}, SpriteId::WhiteSquare, {1.0f, 0.0f, 0.0f, 1.0f});
    });
    const Extent ink = FindColour(image, {0, 0, 0}, 30);
    ASSERT_GT(ink.count, 300);
    EXPECT_LT(ink.maxX, 270);
    // All 27200 pixels of the sprite must be pure red. If text were drawn in a later pass of its
    // own, its ink would cut into this count and also pass column 270.
    EXPECT_EQ(FindColour(image, kRed, 2).count, 170 * 160);
}

TEST_F(GlRendererTest, ReadBackMatchesTheSavedPngAndRepeatsExactly) {
    FrameSettings frame = PlainFrame();
    frame.camera.position = {0.0f, 2.0f, -4.0f};
    frame.shadow.enabled = true;
    frame.fog.enabled = true;
    frame.ambient = glm::vec3(0.3f);
    frame.light.direction = {0.3f, -1.0f, 0.4f};
    // Brings meshes, shadows, fog, a textured sprite and text into one frame, so that the exact
    // comparisons cover each of these paths.
    auto draw = [](Renderer& r) {
        r.DrawMesh(MeshKind::Box, Place({0.0f, -0.5f, 10.0f}, {10.0f, 1.0f, 30.0f}),
                   {0.4f, 0.7f, 0.3f, 1.0f});
        r.DrawMesh(MeshKind::Sphere, Place({0.0f, 0.5f, 2.0f}), {0.9f, 0.3f, 0.2f, 1.0f});
        r.DrawSprite({20.0f, 20.0f, 128.0f, 128.0f}, SpriteId::Coin);
        TextStyle style;
        r.DrawText("123", {160.0f, 40.0f, 200.0f, 60.0f}, style);
    };
    const RgbaImage first = Render(frame, draw);
    const RgbaImage second = Render(frame, draw);
    // Every byte must match, with no tolerance: nothing left over from the first frame may
    // influence the second.
    EXPECT_EQ(first.pixels, second.pixels);

    // The process id keeps test processes that run at the same time from writing to the same file.
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("haulhome-render-" + std::to_string(::getpid()) + ".png");
    std::string error;
    // SavePng is not handed an image, so the file holds the frame of the second Render. Comparing
    // it with first below relies on both pictures being equal.
    ASSERT_TRUE(renderer_->SavePng(path.string(), error)) << error;
    const RgbaImage loaded = RgbaImage::LoadPng(path.string(), error);
    // Removed before the size checks, because a failing ASSERT leaves the test at once and the
    // file would stay behind.
    std::filesystem::remove(path);
    ASSERT_EQ(loaded.width, first.width);
    ASSERT_EQ(loaded.height, first.height);
    EXPECT_EQ(loaded.pixels, first.pixels);
}

TEST_F(GlRendererTest, SavingIntoAMissingFolderReportsTheFile) {
    (void)Render(PlainFrame(), [](Renderer&) {});
    std::string error;
    EXPECT_FALSE(renderer_->SavePng("/nonexistent-folder/shot.png", error));
    // The message must contain the full path, so that whoever reads it can tell which file could
    // not be written.
    EXPECT_NE(error.find("/nonexistent-folder/shot.png"), std::string::npos) << error;
}

TEST_F(GlRendererTest, ASmallerViewportIsReadBackAtItsOwnSize) {
    const FrameSettings frame = PlainFrame({270, 480});
    const RgbaImage image = Render(frame, [&](Renderer& r) {
        r.DrawSprite({10.0f, 20.0f, 30.0f, 40.0f}, SpriteId::WhiteSquare, {1.0f, 0.0f, 0.0f, 1.0f});
    });
    ASSERT_EQ(image.width, 270);
    ASSERT_EQ(image.height, 480);
    const Extent red = FindColour(image, kRed, 2);
    EXPECT_EQ(red.minX, 10);
    EXPECT_EQ(red.minY, 20);
    // The last row is 20 + 40 - 1 = 59. OpenGL counts rows from the bottom, so the rows must be
    // flipped using this viewport's height of 480; any other height would shift the sprite up or
    // down.
    EXPECT_EQ(red.maxY, 59);
}

TEST_F(GlRendererTest, FrameStatsCountWhatWasDrawnAfterCulling) {
    const FrameSettings frame = PlainFrame();
    (void)Render(frame, [&](Renderer& r) {
        for (int i = 0; i < 10; ++i)
            r.DrawMesh(MeshKind::Box, Place({0.0f, 0.0f, 5.0f + i}), glm::vec4(1.0f));
        r.DrawMesh(MeshKind::Box, Place({0.0f, 0.0f, -5.0f}), glm::vec4(1.0f));      // behind the camera
        r.DrawMesh(MeshKind::Sphere, Place({0.0f, 0.0f, 500.0f}), glm::vec4(1.0f));  // beyond the far plane
        r.DrawSprite({0, 0, 10, 10}, SpriteId::Coin);
        r.DrawText("a", {0, 0, 10, 10}, TextStyle{});
    });
    const FrameStats stats = renderer_->lastFrameStats();
    // The ten boxes stand behind one another and all count: culling drops what lies outside the
    // view, not what is hidden by something nearer.
    EXPECT_EQ(stats.meshInstances, 10);
    EXPECT_EQ(stats.sprites, 1);
    EXPECT_EQ(stats.texts, 1);
    // Ten boxes with a draw call each would already exceed this, so meshes of the same kind have
    // to be batched into one call.
    EXPECT_LE(stats.drawCalls, 4);  // boxes, sky, overlay
}

TEST(GlRendererCreateTest, AMissingFontIsReportedWithTheFix) {
    RenderTestContext& context = RenderTestContext::Get();
    // Checked first, so that a machine without a usable window fails with that reason and is not
    // mistaken for a font problem.
    ASSERT_NE(context.window(), nullptr) << context.error();
    GlRendererSettings settings;
    settings.font.regularPath = "/nonexistent/DejaVuSans.ttf";
    std::string error;
    EXPECT_EQ(GlRenderer::Create(settings, error), nullptr);
    EXPECT_NE(error.find("/nonexistent/DejaVuSans.ttf"), std::string::npos) << error;
    // The message has to name the package to install as well as the path that was tried.
    EXPECT_NE(error.find("fonts-dejavu-core"), std::string::npos) << error;
}

}  // namespace
}  // namespace hh::test
