#pragma once
// Plain data handed to a Renderer: what one frame looks like (camera, light, shadow, fog, sky) and the
// records of the draw list (meshes, particles, sprites, text).
//
// World axes are left-handed: x right, y up, z forward; a camera looks along its local +z. Overlay
// coordinates are pixels of the viewport with the origin at the top-left corner and y growing downwards.

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <optional>

#include "platform/render/SpriteHandle.h"

namespace hh {

// The unit meshes, all centred on the origin. Each is scaled, rotated and placed by the model matrix of
// a draw; the scale gives the size along each axis.
//   Box      1 x 1 x 1.
//   Cylinder diameter 1, height 1, axis along y.
//   Sphere   diameter 1.
//   Capsule  diameter 1, height 1 along y, caps included. The caps stay round whatever the scale: a
//            capsule scaled (0.5, 2, 0.5) is 2 tall with caps of radius 0.25 joined by a cylinder.
//   Ramp     a wedge in the unit box: a flat bottom at y = -0.5 and a top that slopes from y = -0.5 at
//            z = -0.5 up to y = +0.5 at z = +0.5, closed by a vertical back face at z = +0.5. Scaling y
//            sets the rise, scaling z the run.
//   Plane    1 x 1 square at y = 0 on the x/z axes, facing +y (seen from above only).
enum class MeshKind : uint8_t { Box, Cylinder, Sphere, Capsule, Ramp, Plane };
inline constexpr int kMeshKindCount = 6;

struct CameraSettings {
    glm::vec3 position{0.0f, 0.0f, 0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};  // identity looks along +z with +y up
    float verticalFovDegrees = 60.0f;
    float nearPlane = 0.1f;
    float farPlane = 200.0f;
};

struct LightSettings {
    glm::vec3 direction{0.3f, -1.0f, 0.45f};  // the way the light travels, from the light into the scene
    glm::vec3 colour{1.0f, 0.97f, 0.9f};
    float intensity = 1.0f;
};

enum class ShadowFilter : uint8_t {
    Bilinear,  // one filtered lookup (2 x 2 texels): crisp, stair-stepped edges
    Smooth,    // two filtered lookups on alternating diagonals (a 3 x 3 texel tent over two pixels): smooth
               // edges
};

// Without a focus the shadow map covers what the camera sees up to `distance` ahead, between the lowest
// and the highest mesh there, fitted tightly along the light; shadows fade out over the last fifth of
// that distance. With a focus it covers a square of 2 * radius around the focus point, seen along the
// light. Casters are only those that can throw a shadow into that region.
struct ShadowSettings {
    bool enabled = true;
    int mapSize = 0;                 // texels along the longer side; 0: the viewport's, to a power of two
    float distance = 24.0f;          // depth along the view up to which shadows are drawn (no focus)
    float radius = 14.0f;            // half the side of the covered square, in world units (focus)
    std::optional<glm::vec3> focus;  // a fixed square around this point instead of the view's fit
    float strength = 0.75f;          // 1 blocks all direct light, 0 shows no shadow
    float depthBias = 0.002f;        // light-space depth offset against shadow acne
    float normalOffset = 0.03f;      // world units the lookup moves along the surface normal
    float casterDepth = 60.0f;       // how far towards the light casters are still caught
    ShadowFilter filter = ShadowFilter::Smooth;
};

struct FogSettings {
    bool enabled = true;
    glm::vec3 colour{0.78f, 0.87f, 0.95f};
    // Distances are depths along the camera's view direction.
    float start = 25.0f;  // where the fog begins
    float end = 80.0f;    // where only fog is seen
};

// Drawn behind everything: `top` straight up, `horizon` level with the eye, `bottom` straight down.
struct SkyGradient {
    glm::vec3 top{0.32f, 0.56f, 0.90f};
    glm::vec3 horizon{0.78f, 0.87f, 0.95f};
    glm::vec3 bottom{0.55f, 0.62f, 0.66f};
};

struct FrameSettings {
    glm::ivec2 viewportSize{540, 960};  // drawable pixels
    CameraSettings camera;
    LightSettings light;
    LightSettings fill{.direction = {0.0f, -1.0f, 0.0f}, .colour = {1.0f, 1.0f, 1.0f}, .intensity = 0.0f};
    ShadowSettings shadow;
    glm::vec3 ambient{0.38f, 0.42f, 0.5f};
    FogSettings fog;
    SkyGradient sky;
};

// A camera-facing round billboard, `size` world units across. Colours blend by their alpha.
struct BillboardParticle {
    glm::vec3 position{0.0f};
    float size = 0.1f;
    glm::vec4 colour{1.0f};
};

// A rectangle in overlay pixels: top-left corner and size.
struct PixelRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

enum class SpriteFillMethod : uint8_t {
    None,        // the whole sprite
    Horizontal,  // the left `amount` of the width
    Vertical,    // the bottom `amount` of the height
    Radial360,   // `amount` of a full turn around the centre, clockwise from the top
};

struct SpriteFill {
    SpriteFillMethod method = SpriteFillMethod::None;
    float amount = 1.0f;  // 0 to 1
};

struct SpriteDraw {
    PixelRect rect;
    SpriteHandle sprite = kWhiteSquare;
    glm::vec4 colour{1.0f};  // multiplies the sprite's own colours
    SpriteFill fill;
    float rotationDegrees = 0.0f;  // clockwise on screen, about the rectangle's centre
    float borderScale = 1.0f;      // screen pixels per native pixel of a nine-slice border
};

enum class HorizontalAlign : uint8_t { Left, Center, Right };
enum class VerticalAlign : uint8_t { Top, Middle, Bottom };
enum class FontWeight : uint8_t { Regular, Bold };

struct TextStyle {
    float pixelSize = 32.0f;  // line height of the font's em square, in pixels
    glm::vec4 colour{1.0f};
    HorizontalAlign horizontal = HorizontalAlign::Left;
    VerticalAlign vertical = VerticalAlign::Top;
    FontWeight weight = FontWeight::Regular;
    bool wrap = false;         // break lines at spaces to fit the rectangle's width
    float lineSpacing = 1.0f;  // multiplies the font's line height
};

// What the last finished frame held and cost.
struct FrameStats {
    int meshInstances = 0;  // drawn by the camera after culling
    int particles = 0;
    int sprites = 0;
    int texts = 0;
    int drawCalls = 0;
    int vertices = 0;  // vertices submitted to the GPU, shadow pass included
};

}  // namespace hh
