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

// The shadow map's side in texels for a frame: the setting, or the viewport's longer side rounded up to
// a power of two.
[[nodiscard]] int ShadowMapTexels(const FrameSettings& frame);

// Where the shadow map lies in the world for a frame. The region moves in whole shadow texels (so that
// the shadows do not crawl while the camera moves) and uses the `texels` corner of the map; a lookup
// at viewProjection's [-1, 1] square maps onto that corner.
struct ShadowFrustum {
    glm::vec3 focus{0.0f};           // the centre of the covered region, on the receivers' side
    glm::mat4 viewProjection{1.0f};  // world to the light's clip space
    glm::ivec2 texels{0};            // the used corner of the map, from texel (0, 0)
    float fadeStart = 1e30f;         // view depth where shadows begin to fade out
    float fadeEnd = 2e30f;           // view depth beyond which there are none
};

// The square of 2 * radius around the frame's shadow focus (default: a point `radius` ahead of the
// camera).
[[nodiscard]] ShadowFrustum FitShadowFrustum(const FrameSettings& frame);

// The region the camera sees up to the shadow distance between heights `lowest` and `highest` (the
// meshes there), tightly enclosed along the light. Nothing when that part of the view is empty.
[[nodiscard]] std::optional<ShadowFrustum> FitShadowToView(const FrameSettings& frame, float lowest,
                                                           float highest);

}  // namespace hh
