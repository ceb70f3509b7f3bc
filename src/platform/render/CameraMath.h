#pragma once
// Camera and light matrices. The scene is left-handed (x right, y up, z forward) while OpenGL's clip
// space is right-handed; ViewMatrix mirrors z here and nowhere else, and the renderer sets the matching
// front-face winding. Everything else works on the scene's own numbers.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <optional>

#include "platform/render/RenderTypes.h"

namespace hh {

// The rotation whose +z points along `forward` and whose +y leans towards `up`.
[[nodiscard]] glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = glm::vec3(0, 1, 0));

// World to OpenGL eye space (looking down -z) for an eye at `position` turned by `rotation`.
[[nodiscard]] glm::mat4 ViewMatrix(const glm::vec3& position, const glm::quat& rotation);
[[nodiscard]] glm::mat4 ProjectionMatrix(const CameraSettings& camera, float aspect);
[[nodiscard]] glm::mat4 ViewProjectionMatrix(const CameraSettings& camera, glm::ivec2 viewportSize);

// Where a world point lands in viewport pixels (origin top-left), or nothing when it is behind the eye.
[[nodiscard]] std::optional<glm::vec2> WorldToViewportPixels(const CameraSettings& camera,
                                                             glm::ivec2 viewportSize, const glm::vec3& world);

// The sky's colour seen along a world direction (the sky shader computes the same).
[[nodiscard]] glm::vec3 SkyColour(const SkyGradient& sky, const glm::vec3& direction);

// The shadow map's square, resolved from the frame: the focus point snapped to whole shadow texels
// (so the shadows do not crawl while the camera moves) and the light's view-projection matrix.
struct ShadowFrustum {
    glm::vec3 focus{0.0f};
    glm::mat4 viewProjection{1.0f};
};
[[nodiscard]] ShadowFrustum FitShadowFrustum(const FrameSettings& frame);

}  // namespace hh
