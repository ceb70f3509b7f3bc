#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/CameraMath.h"

namespace hh {
namespace {

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(CameraMathTest, LookRotationPointsForwardAndKeepsUpUp) {
    for (const glm::vec3 forward : {glm::vec3(0, 0, 1), glm::vec3(1, 0, 0), glm::vec3(0, -0.3f, 1),
                                    glm::vec3(-1, 0.5f, -1), glm::vec3(0, -1, 0), glm::vec3(0, 1, 0)}) {
        const glm::quat q = LookRotation(forward);
        ExpectNear(q * glm::vec3(0, 0, 1), glm::normalize(forward));
        if (std::abs(glm::normalize(forward).y) < 0.99f) {
            EXPECT_GT((q * glm::vec3(0, 1, 0)).y, 0.0f);
            EXPECT_NEAR((q * glm::vec3(1, 0, 0)).y, 0.0f, 1e-5f) << "no roll";
        }
    }
    // Left-handed: looking along +x, the right hand points along -z.
    ExpectNear(LookRotation({1, 0, 0}) * glm::vec3(1, 0, 0), {0, 0, -1});
}

TEST(CameraMathTest, ProjectionKeepsTheSceneUnmirrored) {
    CameraSettings camera;
    camera.position = {0.0f, 3.0f, -6.0f};
    const glm::ivec2 viewport(540, 960);
    const auto right = WorldToViewportPixels(camera, viewport, {2.0f, 0.0f, 5.0f});
    const auto left = WorldToViewportPixels(camera, viewport, {-2.0f, 0.0f, 5.0f});
    const auto above = WorldToViewportPixels(camera, viewport, {0.0f, 6.0f, 5.0f});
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
    const auto turned = WorldToViewportPixels(camera, viewport, {10.0f, 3.0f, -6.0f});
    ASSERT_TRUE(turned);
    EXPECT_NEAR(turned->x, 270.0f, 1e-2f);
}

TEST(CameraMathTest, SkyColourRunsFromBottomThroughHorizonToTop) {
    const SkyGradient sky{{0, 0, 1}, {1, 1, 1}, {0, 1, 0}};
    ExpectNear(SkyColour(sky, {0, 1, 0}), sky.top);
    ExpectNear(SkyColour(sky, {1, 0, 0}), sky.horizon);
    ExpectNear(SkyColour(sky, {0, -5, 0}), sky.bottom);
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
    EXPECT_LT(glm::distance(frustum.focus, *frame.shadow.focus), 2.0f * 10.0f / 1024.0f);
    // Points on the ground within the radius project inside the map; a caster above them too.
    for (const glm::vec3 offset : {glm::vec3(6, 0, 6), glm::vec3(-6, 0, -6), glm::vec3(6, 5, -6)}) {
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
    auto texelOfOrigin = [&](const glm::vec3& focus) {
        frame.shadow.focus = focus;
        const glm::vec4 p = FitShadowFrustum(frame).viewProjection * glm::vec4(0, 0, 0, 1);
        return glm::vec2(p) * 0.5f * static_cast<float>(frame.shadow.mapSize);
    };
    const glm::vec2 reference = texelOfOrigin({0.0f, 0.0f, 0.0f});
    for (float z = 0.0f; z < 1.0f; z += 0.037f) {
        const glm::vec2 shift = texelOfOrigin({0.0f, 0.0f, z}) - reference;
        EXPECT_NEAR(shift.x, std::round(shift.x), 2e-2f) << "z " << z;
        EXPECT_NEAR(shift.y, std::round(shift.y), 2e-2f) << "z " << z;
    }
}

}  // namespace
}  // namespace hh
