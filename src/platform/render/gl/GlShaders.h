#pragma once
// The renderer's shaders, kept cheap for software rasterisers: per-vertex work is a couple of matrix
// products, lighting is one directional light, hemisphere-tinted ambient, two (or one) filtered shadow
// lookups and linear fog by depth along the view (worked out per vertex: it interpolates exactly). Sources
// use only what GLSL 3.30 and GLSL ES 3.00 share; GlProgram adds the version line.

#include <string_view>

namespace hh::shaders {

// Places a vertex of an instance in the world, with its normal. Capsules (compiled with CAPSULE) are
// stretched rather than scaled: the two halves of the unit mesh (vertices below uCapsuleSplit form the
// upper one) move apart so that the caps keep the radius of the thinner horizontal axis.
inline constexpr std::string_view kPlaceVertex = R"(
#ifdef CAPSULE
uniform int uCapsuleSplit;
vec3 PlaceVertex(mat4 model, mat3 normalMatrix, vec3 position, vec3 normal, out vec3 worldNormal) {
    vec3 scale = max(vec3(length(model[0].xyz), length(model[1].xyz), length(model[2].xyz)), vec3(1e-6));
    mat3 rotation = mat3(model[0].xyz / scale.x, model[1].xyz / scale.y, model[2].xyz / scale.z);
    vec3 radii = vec3(0.5 * scale.x, min(0.5 * min(scale.x, scale.z), 0.5 * scale.y), 0.5 * scale.z);
    float centre = (gl_VertexID < uCapsuleSplit ? 1.0 : -1.0) * (0.5 * scale.y - radii.y);
    worldNormal = normalize(rotation * (normal / radii));
    return rotation * (vec3(0.0, centre, 0.0) + normal * radii) + model[3].xyz;
}
#else
vec3 PlaceVertex(mat4 model, mat3 normalMatrix, vec3 position, vec3 normal, out vec3 worldNormal) {
    worldNormal = normalize(normalMatrix * normal);
    return (model * vec4(position, 1.0)).xyz;
}
#endif
)";

// Instanced meshes. Attribute locations are fixed so that one vertex array per mesh serves both passes.
inline constexpr std::string_view kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 iModel0;
layout(location = 3) in vec4 iModel1;
layout(location = 4) in vec4 iModel2;
layout(location = 5) in vec4 iModel3;
layout(location = 6) in vec3 iNormal0;
layout(location = 7) in vec3 iNormal1;
layout(location = 8) in vec3 iNormal2;
layout(location = 9) in vec4 iColour;
uniform mat4 uViewProjection;
uniform mat4 uShadowMatrix;
uniform float uNormalOffset;
uniform vec3 uCameraPosition;
uniform vec3 uCameraForward;
out float vDepth;
out vec3 vNormal;
out vec3 vColour;
out float vAlpha;
out vec3 vShadow;
void main() {
    vec3 n;
    vec3 world = PlaceVertex(mat4(iModel0, iModel1, iModel2, iModel3), mat3(iNormal0, iNormal1, iNormal2), aPosition,
                             aNormal, n);
    vDepth = dot(world - uCameraPosition, uCameraForward);
    vNormal = n;
    vColour = iColour.rgb;
    vAlpha = iColour.a;
    vShadow = (uShadowMatrix * vec4(world + n * uNormalOffset, 1.0)).xyz;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

inline constexpr std::string_view kMeshFragment = R"(
in float vDepth;
in vec3 vNormal;
in vec3 vColour;
in float vAlpha;
in vec3 vShadow;
uniform vec3 uToLight;
uniform vec3 uLightColour;
uniform vec3 uAmbient;
uniform vec3 uToFill;
uniform vec3 uFillColour;
uniform vec3 uFogColour;
uniform vec2 uFogRange;
uniform sampler2DShadow uShadowMap;
uniform float uShadowStrength;
uniform float uShadowTexel;
uniform float uDepthBias;
uniform vec2 uShadowLimit;
uniform vec2 uShadowFade;  // view depth where shadows begin to fade, and 1 / the fade's length
out vec4 fragColour;
// Percentage-closer filtering: each lookup compares four texels in hardware and blends the results
// bilinearly; four lookups half a texel apart make a smooth 3 x 3 texel tent.
float Visibility(vec3 s) {
    if (s.x <= 0.0 || s.x >= uShadowLimit.x || s.y <= 0.0 || s.y >= uShadowLimit.y || s.z >= 1.0) return 1.0;
    float z = s.z - uDepthBias;
#ifdef SMOOTH_SHADOWS
    // Two of the four lookups of a 3 x 3 texel tent, on the diagonal that alternates from pixel to
    // pixel: neighbouring pixels together take all four, at half the cost.
    float o = 0.5 * uShadowTexel;
    vec2 d = mod(floor(gl_FragCoord.x) + floor(gl_FragCoord.y), 2.0) < 0.5 ? vec2(o, o) : vec2(o, -o);
    float visibility = 0.5 * (texture(uShadowMap, vec3(s.xy - d, z)) + texture(uShadowMap, vec3(s.xy + d, z)));
#else
    float visibility = texture(uShadowMap, vec3(s.xy, z));
#endif
    // Shadows end with the shadowed region: faded out over its far end rather than cut.
    return mix(visibility, 1.0, clamp((vDepth - uShadowFade.x) * uShadowFade.y, 0.0, 1.0));
}
void main() {
    vec3 n = normalize(vNormal);
    float diffuse = max(dot(n, uToLight), 0.0);
    if (diffuse > 0.0 && uShadowStrength > 0.0) diffuse *= mix(1.0, Visibility(vShadow), uShadowStrength);
    vec3 ambient = uAmbient * (0.85 + 0.15 * n.y);
    // The fill light: shadowless, so that faces turned from the sun keep their shape.
    vec3 fill = uFillColour * max(dot(n, uToFill), 0.0);
    vec3 colour = min(vColour * (ambient + fill + uLightColour * diffuse), vec3(1.0));
    float fog = clamp((vDepth - uFogRange.x) * uFogRange.y, 0.0, 1.0);
    fragColour = vec4(mix(colour, uFogColour, fog), vAlpha);
}
)";

inline constexpr std::string_view kShadowVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 iModel0;
layout(location = 3) in vec4 iModel1;
layout(location = 4) in vec4 iModel2;
layout(location = 5) in vec4 iModel3;
uniform mat4 uLightViewProjection;
void main() {
    vec3 n;
    vec3 world = PlaceVertex(mat4(iModel0, iModel1, iModel2, iModel3), mat3(1.0), aPosition, aNormal, n);
    gl_Position = uLightViewProjection * vec4(world, 1.0);
}
)";

inline constexpr std::string_view kShadowFragment = R"(
void main() {}
)";

// A grid covering the screen at the far plane. The gradient colour is worked out at the grid's vertices
// from their view rays and interpolated between them: a full-screen pass with next to nothing to do
// per pixel. Must match SkyColour() in CameraMath.cpp.
inline constexpr std::string_view kSkyVertex = R"(
layout(location = 0) in vec2 aCorner;
uniform mat3 uCameraRotation;
uniform vec2 uTanHalfFov;
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
uniform vec3 uSkyBottom;
out vec3 vColour;
void main() {
    float y = clamp(normalize(uCameraRotation * vec3(aCorner * uTanHalfFov, 1.0)).y, -1.0, 1.0);
    float h = 1.0 - abs(y);
    vColour = mix(uSkyHorizon, y >= 0.0 ? uSkyTop : uSkyBottom, 1.0 - h * h * h);
    gl_Position = vec4(aCorner, 1.0, 1.0);
}
)";

inline constexpr std::string_view kSkyFragment = R"(
in vec3 vColour;
out vec4 fragColour;
void main() {
    fragColour = vec4(vColour, 1.0);
}
)";

inline constexpr std::string_view kParticleVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 iPositionSize;
layout(location = 2) in vec4 iColour;
uniform mat4 uViewProjection;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
uniform vec3 uCameraPosition;
uniform vec3 uCameraForward;
uniform vec3 uFogColour;
uniform vec2 uFogRange;
out vec2 vCorner;
out vec4 vColour;
void main() {
    vec3 world = iPositionSize.xyz + (uCameraRight * aCorner.x + uCameraUp * aCorner.y) * (0.5 * iPositionSize.w);
    float fog = clamp((dot(world - uCameraPosition, uCameraForward) - uFogRange.x) * uFogRange.y, 0.0, 1.0);
    vCorner = aCorner;
    vColour = vec4(mix(iColour.rgb, uFogColour, fog), iColour.a);
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

inline constexpr std::string_view kParticleFragment = R"(
in vec2 vCorner;
in vec4 vColour;
out vec4 fragColour;
void main() {
    float a = vColour.a * (1.0 - smoothstep(0.55, 1.0, length(vCorner)));
    fragColour = vec4(vColour.rgb * a, a);
}
)";

inline constexpr std::string_view kOverlayVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec2 aLocal;
layout(location = 3) in vec4 aColour;
layout(location = 4) in vec2 aParameters;
uniform vec2 uInverseViewport;
out vec2 vUv;
out vec2 vLocal;
out vec4 vColour;
out vec2 vParameters;
void main() {
    vUv = aUv;
    vLocal = aLocal;
    vColour = aColour;
    vParameters = aParameters;
    gl_Position = vec4(aPosition.x * uInverseViewport.x * 2.0 - 1.0, 1.0 - aPosition.y * uInverseViewport.y * 2.0, 0.0, 1.0);
}
)";

// One texture fetch for sprites and glyphs alike; both results are computed and one is kept, which a
// software rasteriser runs faster than a branch. Radial fill cuts by the diamond angle (OverlayBatch.h).
inline constexpr std::string_view kOverlayFragment = R"(
in vec2 vUv;
in vec2 vLocal;
in vec4 vColour;
in vec2 vParameters;
uniform sampler2D uAtlas;
out vec4 fragColour;
void main() {
    vec2 d = vec2(vLocal.x - 0.5, 0.5 - vLocal.y);
    float s = d.y / (abs(d.x) + abs(d.y) + 1e-6);
    float angle = d.x >= 0.0 ? 1.0 - s : 3.0 + s;
    if (angle > vParameters.x) discard;
    vec4 texel = texture(uAtlas, vUv);
    vec4 tint = vec4(vColour.rgb * vColour.a, vColour.a);
    float w = max(vParameters.y, 1e-4);
    float coverage = smoothstep(0.502 - w, 0.502 + w, texel.a);
    fragColour = mix(texel * tint, tint * coverage, step(1e-5, vParameters.y));
}
)";

}  // namespace hh::shaders
