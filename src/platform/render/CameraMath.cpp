/*
 * Builds the matrices that take scene points to the screen and into the shadow map. Both paths end
 * in ViewMatrix: the camera combines it with a perspective projection, the light with an
 * orthographic box whose orientation comes from LookRotation. FitShadowFrustum covers a fixed
 * square around a focus point, while FitShadowToView encloses the part of the view between two
 * heights. Both take the map's side from ShadowMapTexels and move their region in whole texels.
 * Nothing is kept between calls, so equal settings give equal results.
 */
#include "platform/render/CameraMath.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace hh {

// Builds three perpendicular axes from cross products and reads them, as matrix columns, into a
// quaternion. The order up x forward gives right in this layout: (0,1,0) x (0,0,1) = (1,0,0), so
// looking along +z with the default hint is the identity.
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up) {
    const float length = glm::length(forward);
    if (length < 1e-6f) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    const glm::vec3 f = forward / length;
    glm::vec3 right = glm::cross(up, f);
    // For a unit hint this is the squared sine of the angle between hint and direction; 1e-10
    // means about 1e-5 radians, too little to normalize reliably.
    if (glm::dot(right, right) < 1e-10f) {
        // Looking straight along the up hint: any perpendicular will do.
        right = glm::cross(std::abs(f.z) < 0.9f ? glm::vec3(0, 0, 1) : glm::vec3(1, 0, 0), f);
    }
    right = glm::normalize(right);
    const glm::vec3 trueUp = glm::cross(f, right);
    return glm::normalize(glm::quat_cast(glm::mat3(right, trueUp, f)));
}

glm::mat4 ViewMatrix(const glm::vec3& position, const glm::quat& rotation) {
    // The inverse of the eye's placement, then z mirrored: the scene's forward becomes GL's -z.
    const glm::mat3 inverseRotation = glm::transpose(glm::mat3_cast(glm::normalize(rotation)));
    glm::mat4 view(inverseRotation);
    // Turning the negated position back by the inverse rotation makes the eye itself land on the
    // origin.
    view[3] = glm::vec4(-(inverseRotation * position), 1.0f);
    const glm::mat4 mirrorZ = glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f));
    // The mirror has to come last, in eye space: a point 5 ahead of the eye has z = 5 after the
    // view and -5 after the mirror.
    return mirrorZ * view;
}

glm::mat4 ProjectionMatrix(const CameraSettings& camera, float aspect) {
    return glm::perspective(glm::radians(camera.verticalFovDegrees), aspect, camera.nearPlane,
                            camera.farPlane);
}

glm::mat4 ViewProjectionMatrix(const CameraSettings& camera, glm::ivec2 viewportSize) {
    const float aspect =
        viewportSize.y > 0 ? static_cast<float>(viewportSize.x) / static_cast<float>(viewportSize.y) : 1.0f;
    return ProjectionMatrix(camera, aspect) * ViewMatrix(camera.position, camera.rotation);
}

std::optional<glm::vec2> WorldToViewportPixels(const CameraSettings& camera, glm::ivec2 viewportSize,
                                               const glm::vec3& world) {
    const glm::vec4 clip = ViewProjectionMatrix(camera, viewportSize) * glm::vec4(world, 1.0f);
    // With this projection clip.w is the depth along the camera's forward axis. At or behind the
    // eye the division would blow up or flip the point; points merely outside the viewport are
    // still returned.
    if (clip.w <= 1e-6f) return std::nullopt;
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    // NDC y grows upwards and pixel y downwards, hence the opposite sign: in an 800 x 600 viewport
    // (0, 0) becomes (400, 300) and (-1, 1) becomes (0, 0).
    return glm::vec2((ndc.x * 0.5f + 0.5f) * static_cast<float>(viewportSize.x),
                     (0.5f - ndc.y * 0.5f) * static_cast<float>(viewportSize.y));
}

glm::vec3 SkyColour(const SkyGradient& sky, const glm::vec3& direction) {
    const float y = std::clamp(glm::normalize(direction).y, -1.0f, 1.0f);
    // The cube makes the colour leave the horizon quickly: a height y of 0 gives 0, 0.5 gives
    // 0.875 and 1 gives 1.
    const float t = 1.0f - std::pow(1.0f - std::abs(y), 3.0f);
    return glm::mix(sky.horizon, y >= 0.0f ? sky.top : sky.bottom, t);
}

int ShadowMapTexels(const FrameSettings& frame) {
    // An explicit size is used as it is, without rounding or the 4096 limit below.
    if (frame.shadow.mapSize > 0) return frame.shadow.mapSize;
    const int longer = std::max({frame.viewportSize.x, frame.viewportSize.y, 64});
    // A 1920 x 1080 viewport doubles up to 2048; one 5000 wide stops at 4096.
    int texels = 64;
    while (texels < longer && texels < 4096) texels *= 2;
    return texels;
}

namespace {

// The light's orientation: +z along the light, +y as close to world up as the light allows.
glm::quat LightRotation(const glm::vec3& direction) {
    // Within about 8 degrees of vertical the hint changes to +z, because a nearly parallel hint
    // would leave the right axis poorly defined.
    return LookRotation(direction, std::abs(direction.y) < 0.99f ? glm::vec3(0, 1, 0) : glm::vec3(0, 0, 1));
}

glm::vec3 LightDirection(const FrameSettings& frame) {
    return glm::length(frame.light.direction) > 1e-6f ? glm::normalize(frame.light.direction)
                                                      : glm::vec3(0, -1, 0);
}

}  // namespace

ShadowFrustum FitShadowFrustum(const FrameSettings& frame) {
    const ShadowSettings& shadow = frame.shadow;
    const glm::vec3 direction = LightDirection(frame);
    const glm::quat lightRotation = LightRotation(direction);
    const int texels = ShadowMapTexels(frame);

    // The default focus is in front of the camera, so most of the square covers what is ahead
    // rather than behind it.
    glm::vec3 focus = shadow.focus.value_or(frame.camera.position +
                                            frame.camera.rotation * glm::vec3(0.0f, 0.0f, shadow.radius));
    const float texel = 2.0f * shadow.radius / static_cast<float>(texels);
    const glm::vec3 right = lightRotation * glm::vec3(1, 0, 0);
    const glm::vec3 up = lightRotation * glm::vec3(0, 1, 0);
    const float x = glm::dot(focus, right);
    const float y = glm::dot(focus, up);
    // Snaps the focus to the texel grid across the light: with texels of 0.5, x = 3.3 rounds to
    // 3.5 and the focus shifts by 0.2. The position along the light needs no snapping, as it does
    // not move the grid.
    focus += right * (std::round(x / texel) * texel - x) + up * (std::round(y / texel) * texel - y);

    // The eye backs off towards the light, so casters up to casterDepth before the focus are
    // inside the box; the far plane lies 2 * radius behind the focus.
    const glm::vec3 eye = focus - direction * shadow.casterDepth;
    const float farPlane = shadow.casterDepth + 2.0f * shadow.radius;
    const glm::mat4 projection =
        glm::ortho(-shadow.radius, shadow.radius, -shadow.radius, shadow.radius, 0.0f, farPlane);
    ShadowFrustum frustum;
    frustum.focus = focus;
    frustum.viewProjection = projection * ViewMatrix(eye, lightRotation);
    frustum.texels = glm::ivec2(texels);
    return frustum;
}

std::optional<ShadowFrustum> FitShadowToView(const FrameSettings& frame, float lowest, float highest) {
    const ShadowSettings& shadow = frame.shadow;
    const CameraSettings& camera = frame.camera;
    const float nearDepth = std::max(camera.nearPlane, 1e-3f);
    const float farDepth = std::min(shadow.distance, camera.farPlane);
    // The comparisons are negated so that a NaN height also ends here, as do an empty height range
    // and a shadow distance short of the near plane.
    if (!(farDepth > nearDepth) || !(highest >= lowest)) return std::nullopt;

    // The corners of the view between the near plane and the shadow distance: near ones first, each
    // near corner followed by its far one at index + 4.
    const float aspect = frame.viewportSize.y > 0 ? static_cast<float>(frame.viewportSize.x) /
                                                        static_cast<float>(frame.viewportSize.y)
                                                  : 1.0f;
    const float tanHalf = std::tan(glm::radians(camera.verticalFovDegrees) * 0.5f);
    const glm::mat3 axes = glm::mat3_cast(glm::normalize(camera.rotation));
    std::array<glm::vec3, 8> corners{};
    for (int i = 0; i < 8; ++i) {
        const float depth = i < 4 ? nearDepth : farDepth;
        const float sx = (i & 1) != 0 ? 1.0f : -1.0f;
        const float sy = (i & 2) != 0 ? 1.0f : -1.0f;
        // Bit 0 of the index picks right, bit 1 top and bit 2 far, so corner 6 is far, top, left.
        // kEdges relies on this numbering. At depth 10 a 60 degree view reaches 5.77 above its
        // axis.
        corners[static_cast<size_t>(i)] =
            camera.position + axes * glm::vec3(sx * tanHalf * aspect * depth, sy * tanHalf * depth, depth);
    }
    // That box of the view cut to the heights between `lowest` and `highest`: the corners inside the
    // slab and the points where the box's edges cross its two planes.
    constexpr std::array<std::array<int, 2>, 12> kEdges{{{0, 1},
                                                         {2, 3},
                                                         {0, 2},
                                                         {1, 3},  // near face
                                                         {4, 5},
                                                         {6, 7},
                                                         {4, 6},
                                                         {5, 7},  // far face
                                                         {0, 4},
                                                         {1, 5},
                                                         {2, 6},
                                                         {3, 7}}};
    // Room for the 8 corners plus two crossings on each of the 12 edges.
    std::array<glm::vec3, 8 + 24> points{};
    size_t count = 0;
    for (const glm::vec3& c : corners) {
        if (c.y >= lowest && c.y <= highest) points[count++] = c;
    }
    for (const auto& edge : kEdges) {
        const glm::vec3 a = corners[static_cast<size_t>(edge[0])];
        const glm::vec3 b = corners[static_cast<size_t>(edge[1])];
        for (const float level : {lowest, highest}) {
            // The product is negative only when the ends lie strictly on opposite sides; an end
            // exactly on a plane was already taken as a corner.
            if ((a.y - level) * (b.y - level) >= 0.0f || a.y == b.y) continue;
            points[count++] = glm::mix(a, b, (level - a.y) / (b.y - a.y));
        }
    }
    // These points are all the vertices of the convex cut shape, so none means that the view lies
    // wholly above or below the slab.
    if (count == 0) return std::nullopt;

    const glm::vec3 direction = LightDirection(frame);
    const glm::quat lightRotation = LightRotation(direction);
    const glm::vec3 right = lightRotation * glm::vec3(1, 0, 0);
    const glm::vec3 up = lightRotation * glm::vec3(0, 1, 0);
    // Bounds in the light's axes, x and y across it and z along it, started inside out so that the
    // first point sets both ends.
    glm::vec3 low(1e30f);
    glm::vec3 high(-1e30f);
    for (size_t i = 0; i < count; ++i) {
        const glm::vec3 p(glm::dot(points[i], right), glm::dot(points[i], up),
                          glm::dot(points[i], direction));
        low = glm::min(low, p);
        high = glm::max(high, p);
    }

    // The texel size follows the region's longer side, rounded up to whole steps so that it changes
    // seldom; the region's corner moves in whole texels. Two texels of margin keep the filter's
    // footprint inside the part of the map drawn this frame.
    const int mapTexels = ShadowMapTexels(frame);
    constexpr float kSizeStep = 1.0f;
    constexpr float kMarginTexels = 2.0f;
    const float longer = std::max(high.x - low.x, high.y - low.y);
    const float side = std::max(kSizeStep, std::ceil(longer / kSizeStep) * kSizeStep);
    // Both margins are taken off, and one more texel because flooring the origin can push the
    // region along by almost one. A longer side of 17.3 becomes 18, and on a 1024 map a texel is
    // 18 / 1019.
    const float texel = side / (static_cast<float>(mapTexels) - 2.0f * kMarginTexels - 1.0f);
    const glm::vec2 origin = glm::floor(glm::vec2(low) / texel - kMarginTexels) * texel;
    // The shorter side uses only the texels it needs, so the used corner need not be square.
    const glm::ivec2 texels = glm::min(
        glm::ivec2(glm::ceil((glm::vec2(high) - origin) / texel + kMarginTexels)), glm::ivec2(mapTexels));
    const glm::vec2 size = glm::vec2(texels) * texel;

    ShadowFrustum frustum;
    const glm::vec2 centre = origin + 0.5f * size;
    frustum.focus = right * centre.x + up * centre.y + direction * (0.5f * (low.z + high.z));
    // Starts casterDepth before the nearest visible point, so that objects outside the view can
    // still cast into it, and ends at the farthest one.
    const glm::vec3 eye = right * centre.x + up * centre.y + direction * (low.z - shadow.casterDepth);
    const glm::mat4 projection = glm::ortho(-0.5f * size.x, 0.5f * size.x, -0.5f * size.y, 0.5f * size.y,
                                            0.0f, high.z - low.z + shadow.casterDepth);
    frustum.viewProjection = projection * ViewMatrix(eye, lightRotation);
    frustum.texels = texels;
    frustum.fadeEnd = farDepth;
    // Shadows fade over the last fifth: a far depth of 50 fades from 40 to 50.
    frustum.fadeStart = farDepth * 0.8f;
    return frustum;
}

}  // namespace hh
