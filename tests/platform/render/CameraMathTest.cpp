/*
 * Checks camera orientation, projection to pixels, sky colours and shadow map fitting by
 * arithmetic alone, without drawing. Space is left-handed with +y up, an unturned camera looks
 * along +z, and pixel rows count downwards. Shadows are fitted either to a focus and radius or to
 * the part of the view between two heights. For the latter, RunnerView builds the frame,
 * GroundSeenAt turns a picture point into a ground point, and ToLightClip takes that into the map,
 * where -1 to 1 is inside. The snapping tests follow one fixed world point while the focus or
 * camera moves.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "platform/render/CameraMath.h"
#include "support/VecNear.h"

namespace hh {
namespace {

using testing::VecNear;

TEST(CameraMathTest, LookRotationPointsForwardAndKeepsUpUp) {
    // The directions are mostly not of unit length, and the last two are parallel to the up axis,
    // where up and forward alone leave the turn about the view undefined.
    for (const glm::vec3 forward : {glm::vec3(0, 0, 1), glm::vec3(1, 0, 0), glm::vec3(0, -0.3f, 1),
                                    glm::vec3(-1, 0.5f, -1), glm::vec3(0, -1, 0), glm::vec3(0, 1, 0)}) {
        const glm::quat q = LookRotation(forward);
        EXPECT_TRUE(VecNear(q * glm::vec3(0, 0, 1), glm::normalize(forward)));
        // Near the vertical no upright picture is defined, so only the forward direction is
        // checked there. For (-1, 0.5, -1) the length is 1.5 and y becomes 0.33, so that case gets
        // the full check.
        if (std::abs(glm::normalize(forward).y) < 0.99f) {
            EXPECT_GT((q * glm::vec3(0, 1, 0)).y, 0.0f);
            EXPECT_NEAR((q * glm::vec3(1, 0, 0)).y, 0.0f, 1e-5f) << "no roll";
        }
    }
    // Left-handed: looking along +x, the right hand points along -z.
    EXPECT_TRUE(VecNear(LookRotation({1, 0, 0}) * glm::vec3(1, 0, 0), {0, 0, -1}));
}

TEST(CameraMathTest, ProjectionKeepsTheSceneUnmirrored) {
    CameraSettings camera;
    camera.position = {0.0f, 3.0f, -6.0f};
    const glm::ivec2 viewport(540, 960);
    const auto right = WorldToViewportPixels(camera, viewport, {2.0f, 0.0f, 5.0f});
    const auto left = WorldToViewportPixels(camera, viewport, {-2.0f, 0.0f, 5.0f});
    const auto above = WorldToViewportPixels(camera, viewport, {0.0f, 6.0f, 5.0f});
    // At eye height and straight ahead, so it must land on the centre of the 540 x 960 picture,
    // (270, 480). The other points are compared with that centre.
    const auto ahead = WorldToViewportPixels(camera, viewport, {0.0f, 3.0f, 5.0f});
    ASSERT_TRUE(right && left && above && ahead);
    EXPECT_GT(right->x, 270.0f);
    EXPECT_LT(left->x, 270.0f);
    EXPECT_GT(right->y, 480.0f) << "below the eye is down the picture";
    EXPECT_LT(above->y, 480.0f);
    EXPECT_NEAR(ahead->x, 270.0f, 1e-3f);
    EXPECT_NEAR(ahead->y, 480.0f, 1e-3f);
    EXPECT_FALSE(WorldToViewportPixels(camera, viewport, {0.0f, 3.0f, -10.0f})) << "behind the eye";

    // Turned a quarter to the right (positive about y), the camera looks along +x.
    camera.rotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    // Ten units along +x from the eye and level with it, so after the quarter turn it lies dead
    // ahead.
    const auto turned = WorldToViewportPixels(camera, viewport, {10.0f, 3.0f, -6.0f});
    ASSERT_TRUE(turned);
    EXPECT_NEAR(turned->x, 270.0f, 1e-2f);
}

TEST(CameraMathTest, SkyColourRunsFromBottomThroughHorizonToTop) {
    const SkyGradient sky{{0, 0, 1}, {1, 1, 1}, {0, 1, 0}};
    EXPECT_TRUE(VecNear(SkyColour(sky, {0, 1, 0}), sky.top));
    EXPECT_TRUE(VecNear(SkyColour(sky, {1, 0, 0}), sky.horizon));
    // The direction need not be of unit length: five units down still gives the plain bottom
    // colour.
    EXPECT_TRUE(VecNear(SkyColour(sky, {0, -5, 0}), sky.bottom));
    // Scaled to unit length, the two directions have heights of about 0.20 and 0.71. Red occurs
    // only in the horizon colour, so it shows how near each is to the horizon.
    const glm::vec3 slightlyUp = SkyColour(sky, {1, 0.2f, 0});
    const glm::vec3 higherUp = SkyColour(sky, {1, 1.0f, 0});
    EXPECT_GT(slightlyUp.x, higherUp.x);  // redder (closer to the white horizon) when lower
}

TEST(CameraMathTest, ShadowFrustumCentresOnTheFocusAndCoversItsRadius) {
    FrameSettings frame;
    frame.light.direction = {0.3f, -1.0f, 0.45f};
    frame.shadow.focus = glm::vec3(3.0f, 0.0f, 20.0f);
    frame.shadow.radius = 10.0f;
    const ShadowFrustum frustum = FitShadowFrustum(frame);
    const glm::vec4 centre = frustum.viewProjection * glm::vec4(frustum.focus, 1.0f);
    EXPECT_NEAR(centre.x, 0.0f, 1e-4f);
    EXPECT_NEAR(centre.y, 0.0f, 1e-4f);
    EXPECT_GT(centre.z, -1.0f);
    EXPECT_LT(centre.z, 1.0f);
    // The fitted focus may differ from the requested one because it is snapped to the texel grid.
    // The allowance is 20 / 1024, about 0.02 units: one texel when 1024 of them span the diameter.
    EXPECT_LT(glm::distance(frustum.focus, *frame.shadow.focus), 2.0f * 10.0f / 1024.0f);
    // Points on the ground within the radius project inside the map; a caster above them too.
    for (const glm::vec3 offset : {glm::vec3(6, 0, 6), glm::vec3(-6, 0, -6), glm::vec3(6, 5, -6)}) {
        // The offsets are 8.5, 8.5 and 9.8 units long, all within the radius of 10. The checks
        // below take w as 1, as in a parallel projection.
        const glm::vec4 p = frustum.viewProjection * glm::vec4(*frame.shadow.focus + offset, 1.0f);
        EXPECT_LT(std::abs(p.x), 1.0f);
        EXPECT_LT(std::abs(p.y), 1.0f);
        EXPECT_LT(std::abs(p.z), 1.0f);
    }
}

TEST(CameraMathTest, ShadowFrustumMovesInWholeTexels) {
    // A focus that drifts by fractions of a texel must not move the map by fractions of a texel, or the
    // shadow edges crawl while the camera moves.
    FrameSettings frame;
    frame.shadow.mapSize = 1024;
    frame.shadow.radius = 12.0f;
    // Gives the place of the world origin in texels. Clip space is 2 wide, so half the map size,
    // here 512, is the number of texels per clip unit.
    auto texelOfOrigin = [&](const glm::vec3& focus) {
        frame.shadow.focus = focus;
        const glm::vec4 p = FitShadowFrustum(frame).viewProjection * glm::vec4(0, 0, 0, 1);
        return glm::vec2(p) * 0.5f * static_cast<float>(frame.shadow.mapSize);
    };
    const glm::vec2 reference = texelOfOrigin({0.0f, 0.0f, 0.0f});
    // 24 units over 1024 texels make a texel of about 0.023 units, so steps of 0.037 keep stopping
    // between texel borders.
    for (float z = 0.0f; z < 1.0f; z += 0.037f) {
        const glm::vec2 shift = texelOfOrigin({0.0f, 0.0f, z}) - reference;
        EXPECT_NEAR(shift.x, std::round(shift.x), 2e-2f) << "z " << z;
        EXPECT_NEAR(shift.y, std::round(shift.y), 2e-2f) << "z " << z;
    }
}

// A runner's camera: behind and above the runner at the origin, looking down the course (+z).
FrameSettings RunnerView(const glm::vec3& runner = glm::vec3(0.0f)) {
    FrameSettings frame;
    frame.viewportSize = {540, 960};
    frame.camera.position = runner + glm::vec3(0.0f, 1.9f, -4.6f);
    // The runner's position cancels out: the view direction is (0, -1.4, 4.6), about 17 degrees
    // down, wherever the runner stands. Moving the runner therefore shifts the camera without
    // turning it.
    frame.camera.rotation = LookRotation(runner + glm::vec3(0.0f, 0.5f, 0.0f) - frame.camera.position);
    frame.camera.verticalFovDegrees = 58.0f;
    frame.camera.farPlane = 70.0f;
    frame.light.direction = glm::normalize(glm::vec3(-0.63f, -0.77f, 0.11f));
    return frame;
}

// The world point seen through normalised viewport coordinates (-1..1) on the ground plane y = 0.
std::optional<glm::vec3> GroundSeenAt(const FrameSettings& frame, glm::vec2 ndc) {
    const float tanHalf = std::tan(glm::radians(frame.camera.verticalFovDegrees) * 0.5f);
    const float aspect = static_cast<float>(frame.viewportSize.x) / static_cast<float>(frame.viewportSize.y);
    // At depth 1 the picture reaches tan(29 degrees), about 0.55, up and down, and 0.5625 times
    // that, about 0.31, to each side.
    const glm::vec3 ray = frame.camera.rotation * glm::vec3(ndc.x * tanHalf * aspect, ndc.y * tanHalf, 1.0f);
    // A level or rising ray never meets the ground ahead, and one that barely falls would meet it
    // extremely far away.
    if (ray.y >= -1e-4f) return std::nullopt;
    // Stretches the ray until it has dropped by the height of the eye: from 1.9 up, a ray falling
    // 0.5 per unit of depth is scaled by 3.8. The eye must be above the ground.
    return frame.camera.position + ray * (-frame.camera.position.y / ray.y);
}

glm::vec3 ToLightClip(const ShadowFrustum& frustum, const glm::vec3& world) {
    const glm::vec4 p = frustum.viewProjection * glm::vec4(world, 1.0f);
    return glm::vec3(p) / p.w;
}

TEST(CameraMathTest, ShadowMapSizeFollowsTheViewportUnlessSet) {
    struct Case {
        glm::ivec2 viewport;
        int setting;
        int texels;
    };
    // With a setting of 0 the expected size is a power of two not below the longer side: 960 gives
    // 1024, 1920 gives 2048, and 1024 stays. For 30 it is 64 and not 32, so there is a lower
    // bound. A setting of 512 is taken as it is.
    for (const Case c : {Case{{540, 960}, 0, 1024}, Case{{1080, 1920}, 0, 2048}, Case{{1024, 600}, 0, 1024},
                         Case{{30, 20}, 0, 64}, Case{{540, 960}, 512, 512}}) {
        FrameSettings frame;
        frame.viewportSize = c.viewport;
        frame.shadow.mapSize = c.setting;
        EXPECT_EQ(ShadowMapTexels(frame), c.texels) << c.viewport.x << " x " << c.viewport.y;
    }
}

TEST(CameraMathTest, ViewFittedShadowsCoverTheGroundSeenUpToTheShadowDistance) {
    const FrameSettings frame = RunnerView({0.0f, 0.0f, 37.3f});
    const std::optional<ShadowFrustum> fit = FitShadowToView(frame, -0.5f, 3.0f);
    ASSERT_TRUE(fit.has_value());
    EXPECT_LE(fit->texels.x, ShadowMapTexels(frame));
    EXPECT_LE(fit->texels.y, ShadowMapTexels(frame));
    EXPECT_NEAR(fit->fadeEnd, frame.shadow.distance, 1e-4f);
    EXPECT_LT(fit->fadeStart, fit->fadeEnd);
    const glm::vec3 forward = frame.camera.rotation * glm::vec3(0, 0, 1);
    const glm::vec3 toLight = -glm::normalize(frame.light.direction);
    int covered = 0;
    for (float x = -1.0f; x <= 1.0f; x += 0.1f) {
        for (float y = -1.0f; y <= 1.0f; y += 0.1f) {
            const std::optional<glm::vec3> ground = GroundSeenAt(frame, {x, y});
            // The shadow distance is compared with depth along the view, not with the straight
            // distance from the eye, so points near the picture's edges may be farther away and
            // still count.
            if (!ground || glm::dot(*ground - frame.camera.position, forward) > frame.shadow.distance)
                continue;
            ++covered;
            // The ground point, and a caster 2.5 units up the light's way from it, land inside the map.
            for (const glm::vec3 p : {*ground, *ground + toLight * 2.5f}) {
                // The raised point is one that would cast its shadow on this ground point. It is
                // about 1.9 units up (2.5 x 0.77), within the height limit of 3 passed to the fit.
                const glm::vec3 clip = ToLightClip(*fit, p);
                EXPECT_LT(std::abs(clip.x), 1.0f) << x << ", " << y;
                EXPECT_LT(std::abs(clip.y), 1.0f) << x << ", " << y;
                EXPECT_LT(std::abs(clip.z), 1.0f) << x << ", " << y;
            }
        }
    }
    // Keeps the test from passing because nearly every point was skipped as sky or as too far
    // away.
    EXPECT_GT(covered, 100);
}

TEST(CameraMathTest, ViewFittedShadowsSpendTheirTexelsOnTheView) {
    // Against the square around a focus that reaches as far along the view: the fitted region is far
    // smaller (fewer casters, fewer texels drawn) and its texels no coarser.
    FrameSettings frame = RunnerView();
    const std::optional<ShadowFrustum> fit = FitShadowToView(frame, -0.5f, 3.0f);
    ASSERT_TRUE(fit.has_value());
    // World size of the region across the light: the inverse of the projection's x and y scales.
    auto regionSize = [](const ShadowFrustum& f) {
        // glm indexes by column first, so m[0][0], m[1][0], m[2][0] form the row that produces
        // clip x. Its length is the scale from world to clip, whatever the light's direction; a
        // length of 0.1 means a region 20 units wide.
        const glm::mat4& m = f.viewProjection;
        return glm::vec2(2.0f / glm::length(glm::vec3(m[0][0], m[1][0], m[2][0])),
                         2.0f / glm::length(glm::vec3(m[0][1], m[1][1], m[2][1])));
    };
    // The centre is put one radius ahead of the eye, so the square reaches from the eye to twice
    // the radius, which is the shadow distance plus 4.
    frame.shadow.radius = frame.shadow.distance * 0.5f + 2.0f;
    frame.shadow.focus = frame.camera.position + frame.camera.rotation * glm::vec3(0, 0, frame.shadow.radius);
    const ShadowFrustum square = FitShadowFrustum(frame);
    const glm::vec2 fitted = regionSize(*fit);
    const glm::vec2 squareSize = regionSize(square);
    EXPECT_LT(fitted.x * fitted.y, 0.7f * squareSize.x * squareSize.y);
    // Uses the fit's own texel counts, which may differ between x and y, and so compares the real
    // size of a texel on each axis.
    const glm::vec2 fittedTexel = fitted / glm::vec2(fit->texels);
    EXPECT_NEAR(fittedTexel.x, fittedTexel.y, 1e-3f * fittedTexel.x) << "square texels";
    EXPECT_LE(fittedTexel.x, 1.05f * squareSize.x / static_cast<float>(square.texels.x));
}

TEST(CameraMathTest, ViewFittedShadowsMoveInWholeTexelsWithTheCamera) {
    const FrameSettings reference = RunnerView({0.0f, 0.0f, 50.0f});
    const std::optional<ShadowFrustum> first = FitShadowToView(reference, -0.5f, 3.0f);
    ASSERT_TRUE(first.has_value());
    // Maps clip -1..1 to 0..texels of the map in question. A region that changed its size from
    // frame to frame would shift the marker by fractions too, so the test also requires a steady
    // size.
    auto texelOf = [](const ShadowFrustum& f, const glm::vec3& world) {
        const glm::vec4 p = f.viewProjection * glm::vec4(world, 1.0f);
        return (glm::vec2(p) * 0.5f + 0.5f) * glm::vec2(f.texels);
    };
    const glm::vec3 marker(0.3f, 0.0f, 52.0f);
    const glm::vec2 start = texelOf(*first, marker);
    for (float dz = 0.0f; dz < 1.5f; dz += 0.043f) {
        const std::optional<ShadowFrustum> moved =
            FitShadowToView(RunnerView({0.0f, 0.0f, 50.0f + dz}), -0.5f, 3.0f);
        ASSERT_TRUE(moved.has_value());
        const glm::vec2 shift = texelOf(*moved, marker) - start;
        EXPECT_NEAR(shift.x, std::round(shift.x), 2e-2f) << "dz " << dz;
        EXPECT_NEAR(shift.y, std::round(shift.y), 2e-2f) << "dz " << dz;
    }
}

TEST(CameraMathTest, ViewFittedShadowsAreEmptyWhenTheViewMissesTheMeshes) {
    FrameSettings frame = RunnerView();
    // Looking up into the sky: nothing between the heights -0.5 and 3 within the shadow distance.
    frame.camera.position = {0.0f, 5.0f, 0.0f};
    frame.camera.rotation = LookRotation({0.0f, 1.0f, 0.2f});
    EXPECT_FALSE(FitShadowToView(frame, -0.5f, 3.0f).has_value());
    frame = RunnerView();
    // With no shadow distance there is no stretch of view to fit, even though this camera does see
    // the ground.
    frame.shadow.distance = 0.0f;
    EXPECT_FALSE(FitShadowToView(frame, -0.5f, 3.0f).has_value());
    EXPECT_FALSE(FitShadowToView(RunnerView(), 3.0f, -0.5f).has_value()) << "an empty height range";
}

}  // namespace
}  // namespace hh
