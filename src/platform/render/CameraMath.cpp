#include "platform/render/CameraMath.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace hh {

glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up) {
    const float length = glm::length(forward);
    if (length < 1e-6f) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    const glm::vec3 f = forward / length;
    glm::vec3 right = glm::cross(up, f);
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
    view[3] = glm::vec4(-(inverseRotation * position), 1.0f);
    const glm::mat4 mirrorZ = glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f));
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
    if (clip.w <= 1e-6f) return std::nullopt;
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    return glm::vec2((ndc.x * 0.5f + 0.5f) * static_cast<float>(viewportSize.x),
                     (0.5f - ndc.y * 0.5f) * static_cast<float>(viewportSize.y));
}

glm::vec3 SkyColour(const SkyGradient& sky, const glm::vec3& direction) {
    const float y = std::clamp(glm::normalize(direction).y, -1.0f, 1.0f);
    const float t = 1.0f - std::pow(1.0f - std::abs(y), 3.0f);
    return glm::mix(sky.horizon, y >= 0.0f ? sky.top : sky.bottom, t);
}

ShadowFrustum FitShadowFrustum(const FrameSettings& frame) {
    const ShadowSettings& shadow = frame.shadow;
    const glm::vec3 direction = glm::length(frame.light.direction) > 1e-6f
                                    ? glm::normalize(frame.light.direction)
                                    : glm::vec3(0, -1, 0);
    const glm::quat lightRotation =
        LookRotation(direction, std::abs(direction.y) < 0.99f ? glm::vec3(0, 1, 0) : glm::vec3(0, 0, 1));

    glm::vec3 focus = shadow.focus.value_or(frame.camera.position +
                                            frame.camera.rotation * glm::vec3(0.0f, 0.0f, shadow.radius));
    const float texel = 2.0f * shadow.radius / static_cast<float>(std::max(shadow.mapSize, 1));
    const glm::vec3 right = lightRotation * glm::vec3(1, 0, 0);
    const glm::vec3 up = lightRotation * glm::vec3(0, 1, 0);
    const float x = glm::dot(focus, right);
    const float y = glm::dot(focus, up);
    focus += right * (std::round(x / texel) * texel - x) + up * (std::round(y / texel) * texel - y);

    const glm::vec3 eye = focus - direction * shadow.casterDepth;
    const float farPlane = shadow.casterDepth + 2.0f * shadow.radius;
    const glm::mat4 projection =
        glm::ortho(-shadow.radius, shadow.radius, -shadow.radius, shadow.radius, 0.0f, farPlane);
    return {focus, projection * ViewMatrix(eye, lightRotation)};
}

}  // namespace hh
