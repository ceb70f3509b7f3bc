/*
 * Builds a synthetic frame straight from Renderer calls, without an engine or scene objects.
 * Everything drawn is computed from the time, the viewport and the optional hook, so no state is
 * carried between calls and the same arguments submit the same work. Control runs from the frame
 * settings through BeginFrame, the world meshes, the particles and the HUD to EndFrame. Small
 * local helpers sit between the layout and the renderer: they place or scale each item and keep
 * the tallies that are returned.
 */
#pragma once
// A representative gameplay frame for the renderer benchmark: about 250 course pieces (floor tiles, side
// rails, fence posts, hurdles, ramps, mud), a runner of 15 primitives, 50 coins, a trail of 40 particles,
// and a HUD of 20 sprites and 10 texts, at the world scale of the game.

#include <fmt/format.h>

#include <cmath>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "content/art/SpriteId.h"
#include "platform/render/CameraMath.h"
#include "platform/render/Renderer.h"

namespace hh::bench {

// The product applies right to left: scale, then rotation, then translation, so an object turns
// about its own origin and its position is not rotated. The default quaternion is in w, x, y, z
// order, which makes it the identity.
inline glm::mat4 Place(const glm::vec3& position, const glm::vec3& scale,
                       const glm::quat& rotation = glm::quat(1, 0, 0, 0)) {
    return glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation) *
           glm::scale(glm::mat4(1.0f), scale);
}

// Tallies of what was submitted, not of what the renderer went on to draw; one full frame gives
// 315 meshes, 40 particles, 20 sprites and 10 texts.
struct SceneCounts {
    int meshes = 0;
    int particles = 0;
    int sprites = 0;
    int texts = 0;
};

// Draws one frame at time `t` (seconds): the runner moves along +z and the camera follows it.
// `adjust` may change the frame settings (shadow filter, fog) before drawing.
inline SceneCounts DrawBenchFrame(Renderer& renderer, float t, glm::ivec2 viewport,
                                  const std::function<void(FrameSettings&)>& adjust = {}) {
    SceneCounts counts;
    // The wrap keeps the runner on the course however long the benchmark runs: z goes from 3 up to
    // 23 and jumps back every 20/6 seconds. At t = 4, 24 wraps to 4 and z is 7.
    const glm::vec3 runner(0.0f, 0.0f, 3.0f + std::fmod(t * 6.0f, 20.0f));

    FrameSettings frame;
    frame.viewportSize = viewport;
    frame.camera.position = runner + glm::vec3(0.0f, 3.0f, -5.5f);
    // Position and target both move with the runner, so the view direction stays (0, -2.5, 9.5)
    // and only the camera's position changes.
    frame.camera.rotation = LookRotation(runner + glm::vec3(0.0f, 0.5f, 4.0f) - frame.camera.position);
    // Runs after the defaults are set, so the hook can override them, and before BeginFrame, which
    // takes the result. The test is needed because calling an empty std::function throws. The HUD
    // below scales by the viewport argument, not by frame.viewportSize.
    if (adjust) adjust(frame);
    renderer.BeginFrame(frame);

    auto mesh = [&](MeshKind kind, const glm::mat4& model, const glm::vec4& colour) {
        renderer.DrawMesh(kind, model, colour);
        ++counts.meshes;
    };

    // The course: 50 units of track along +z at x = 0.
    const glm::vec4 grassA(0.45f, 0.75f, 0.4f, 1.0f), grassB(0.5f, 0.8f, 0.45f, 1.0f);
    const glm::vec4 rail(0.95f, 0.95f, 0.97f, 1.0f), post(0.55f, 0.38f, 0.22f, 1.0f);
    const glm::vec4 hurdle(0.9f, 0.35f, 0.3f, 1.0f), ramp(0.85f, 0.7f, 0.45f, 1.0f),
        mud(0.42f, 0.3f, 0.18f, 1.0f);
    for (int i = 0; i < 50; ++i) {
        const float z = static_cast<float>(i) - 5.0f;
        mesh(MeshKind::Box, Place({0.0f, -0.25f, z}, {3.0f, 0.5f, 1.0f}), i % 2 == 0 ? grassA : grassB);
        mesh(MeshKind::Box, Place({-1.6f, 0.15f, z}, {0.15f, 0.3f, 0.98f}), rail);
        mesh(MeshKind::Box, Place({1.6f, 0.15f, z}, {0.15f, 0.3f, 0.98f}), rail);
    }
    // 39 posts a side at 1.3 spacing run from z = -5 to 44.4, matching the tiles, whose last
    // centre is at 44.
    for (int i = 0; i < 39; ++i) {
        const float z = static_cast<float>(i) * 1.3f - 5.0f;
        mesh(MeshKind::Box, Place({-2.2f, 0.4f, z}, {0.2f, 0.8f, 0.2f}), post);
        mesh(MeshKind::Box, Place({2.2f, 0.4f, z}, {0.2f, 0.8f, 0.2f}), post);
    }
    // Three heights repeat: 0.3, 0.4 and 0.5. The centre rises by half of each increase, so a unit
    // box centred on its origin keeps its base at y = 0. The coin arcs below rely on the start of
    // 2 and the spacing of 4.5.
    for (int i = 0; i < 10; ++i) {
        mesh(MeshKind::Box,
             Place({0.0f, 0.15f + 0.05f * static_cast<float>(i % 3), 2.0f + static_cast<float>(i) * 4.5f},
                   {2.6f, 0.3f + 0.1f * static_cast<float>(i % 3), 0.15f}),
             hurdle);
    }
    for (int i = 0; i < 6; ++i) {
        mesh(MeshKind::Ramp, Place({0.0f, 0.0f, 6.0f + static_cast<float>(i) * 7.0f}, {3.0f, 0.4f, 2.0f}),
             ramp);
        // Each mud patch lies 3 units past its ramp, and is raised slightly so that its top does
        // not coincide with the floor's.
        mesh(MeshKind::Box, Place({0.0f, 0.01f, 9.0f + static_cast<float>(i) * 7.0f}, {2.8f, 0.02f, 2.0f}),
             mud);
    }

    // The runner: a body of capsules, spheres and boxes, about one unit tall.
    const glm::vec3 skin(0.95f, 0.75f, 0.6f), shirt(0.2f, 0.5f, 0.9f), trousers(0.25f, 0.25f, 0.35f);
    const glm::vec3 red(0.9f, 0.2f, 0.2f), white(0.95f, 0.95f, 0.95f), bag(0.7f, 0.45f, 0.2f);
    // Swings between -0.4 and 0.4 radians, nearly two cycles a second. The legs take opposite
    // signs, and each arm the opposite sign to the leg on its side.
    const float swing = std::sin(t * 12.0f) * 0.4f;
    auto part = [&](MeshKind kind, const glm::vec3& offset, const glm::vec3& scale, const glm::vec3& colour,
                    const glm::quat& rotation = glm::quat(1, 0, 0, 0)) {
        mesh(kind, Place(runner + offset, scale, rotation), glm::vec4(colour, 1.0f));
    };
    const glm::vec3 xAxis(1, 0, 0);
    part(MeshKind::Capsule, {0.0f, 0.62f, 0.0f}, {0.36f, 0.4f, 0.24f}, shirt);
    part(MeshKind::Sphere, {0.0f, 0.95f, 0.0f}, {0.26f, 0.26f, 0.26f}, skin);
    part(MeshKind::Capsule, {-0.1f, 0.25f, 0.0f}, {0.12f, 0.3f, 0.12f}, trousers,
         glm::angleAxis(swing, xAxis));
    part(MeshKind::Capsule, {0.1f, 0.25f, 0.0f}, {0.12f, 0.3f, 0.12f}, trousers,
         glm::angleAxis(-swing, xAxis));
    part(MeshKind::Capsule, {-0.25f, 0.62f, 0.0f}, {0.08f, 0.26f, 0.08f}, skin,
         glm::angleAxis(-swing, xAxis));
    part(MeshKind::Capsule, {0.25f, 0.62f, 0.0f}, {0.08f, 0.26f, 0.08f}, skin, glm::angleAxis(swing, xAxis));
    part(MeshKind::Box, {-0.1f, 0.04f, 0.05f + swing * 0.2f}, {0.1f, 0.07f, 0.2f}, white);
    part(MeshKind::Box, {0.1f, 0.04f, 0.05f - swing * 0.2f}, {0.1f, 0.07f, 0.2f}, white);
    part(MeshKind::Box, {0.0f, 0.66f, -0.19f}, {0.32f, 0.4f, 0.16f}, bag);
    part(MeshKind::Cylinder, {0.0f, 1.1f, 0.0f}, {0.27f, 0.07f, 0.27f}, red);
    part(MeshKind::Box, {0.0f, 1.08f, 0.13f}, {0.17f, 0.025f, 0.13f}, red);
    part(MeshKind::Sphere, {-0.25f, 0.46f, 0.0f}, {0.1f, 0.1f, 0.1f}, red);
    part(MeshKind::Sphere, {0.25f, 0.46f, 0.0f}, {0.1f, 0.1f, 0.1f}, red);
    part(MeshKind::Box, {0.0f, 0.47f, 0.0f}, {0.38f, 0.05f, 0.26f}, {0.4f, 0.25f, 0.1f});
    part(MeshKind::Box, {0.0f, 0.98f, 0.12f}, {0.04f, 0.04f, 0.04f}, {0.1f, 0.1f, 0.1f});

    // Coins along the centre line, one unit apart, in arcs over the hurdles, spinning.
    for (int i = 0; i < 50; ++i) {
        const float z = 4.0f + static_cast<float>(i);
        // The phase is zero at each hurdle, where the cosine peaks; the clamp keeps coins between
        // hurdles at base height. At z = 11, (11 - 2) mod 4.5 is 0, so the arc is 0.5 and the coin
        // sits at 0.95; at z = 4 the cosine is negative and it stays at 0.45.
        const float arc = std::max(0.0f, std::cos((std::fmod(z - 2.0f, 4.5f) / 4.5f) * 6.2832f)) * 0.5f;
        // The quarter turn about x applies first and stands the thin axis level, then the coin
        // spins about the vertical. Swapping the factors would change the spin axis. The 0.3 per
        // index puts neighbouring coins out of step.
        const glm::quat spin = glm::angleAxis(t * 3.0f + static_cast<float>(i) * 0.3f, glm::vec3(0, 1, 0)) *
                               glm::angleAxis(1.5708f, glm::vec3(1, 0, 0));
        mesh(MeshKind::Cylinder, Place({0.0f, 0.45f + arc, z}, {0.4f, 0.06f, 0.4f}, spin),
             {1.0f, 0.78f, 0.2f, 1.0f});
    }

    std::vector<BillboardParticle> trail;
    for (int i = 0; i < 40; ++i) {
        const float k = static_cast<float>(i);
        // Particles stretch back from 0.15 to 2.49 units behind the runner. Dividing by 45 rather
        // than 40 leaves the last one at about 0.033 instead of nearly nothing, while its alpha
        // fades to 0.02.
        trail.push_back({runner + glm::vec3(0.1f * std::sin(k * 1.3f + t), 0.5f + 0.05f * std::cos(k * 0.9f),
                                            -0.15f - k * 0.06f),
                         0.25f * (1.0f - k / 45.0f),
                         {1.0f, 0.6f, 0.2f, 0.8f * (1.0f - k / 40.0f)}});
    }
    renderer.DrawParticles(trail);
    counts.particles = static_cast<int>(trail.size());

    // The HUD, laid out on the 1080 x 1920 reference and scaled to the viewport.
    const float s = static_cast<float>(viewport.x) / 1080.0f;
    auto sprite = [&](float x, float y, float w, float h, SpriteId id,
                      const glm::vec4& colour = glm::vec4(1.0f), SpriteFill fill = {}) {
        renderer.DrawSprite(SpriteDraw{{x * s, y * s, w * s, h * s}, id, colour, fill, 0.0f, s});
        ++counts.sprites;
    };
    auto text = [&](const std::string& value, float x, float y, float w, float h, float size,
                    HorizontalAlign align, FontWeight weight = FontWeight::Regular,
                    const glm::vec4& colour = glm::vec4(1.0f), bool wrap = false) {
        TextStyle style;
        style.wrap = wrap;
        style.pixelSize = size * s;
        style.colour = colour;
        style.horizontal = align;
        style.vertical = VerticalAlign::Middle;
        style.weight = weight;
        renderer.DrawText(value, {x * s, y * s, w * s, h * s}, style);
        ++counts.texts;
    };
    const glm::vec4 dark(0.12f, 0.14f, 0.2f, 0.8f), track(0.2f, 0.22f, 0.28f, 1.0f);
    sprite(20, 20, 1040, 230, SpriteId::RoundedPanel, dark);
    sprite(50, 45, 70, 70, SpriteId::Stamina);
    sprite(140, 60, 400, 40, SpriteId::RoundedPanel, track);
    // Same rectangle as the track just drawn, so the order matters: the partial fill has to come
    // second to show over it.
    sprite(140, 60, 400, 40, SpriteId::RoundedPanel, {0.35f, 0.85f, 0.4f, 1.0f},
           {SpriteFillMethod::Horizontal, 0.7f});
    sprite(50, 145, 70, 70, SpriteId::Weight);
    sprite(140, 160, 400, 40, SpriteId::RoundedPanel, track);
    sprite(140, 160, 400, 40, SpriteId::RoundedPanel, {1.0f, 0.7f, 0.25f, 1.0f},
           {SpriteFillMethod::Horizontal, 0.4f});
    sprite(640, 50, 80, 80, SpriteId::Coin);
    sprite(900, 60, 130, 130, SpriteId::Ring, track);
    // The fill swings between 0.1 and 0.9, so the ring is never quite empty or full.
    sprite(900, 60, 130, 130, SpriteId::Ring, {1.0f, 0.8f, 0.2f, 1.0f},
           {SpriteFillMethod::Radial360, 0.5f + 0.4f * std::sin(t)});
    sprite(930, 90, 70, 70, SpriteId::Boost);
    for (int i = 0; i < 3; ++i)
        sprite(40.0f + static_cast<float>(i) * 150.0f, 1500, 130, 130, SpriteId::Circle, dark);
    for (int i = 0; i < 3; ++i)
        sprite(65.0f + static_cast<float>(i) * 150.0f, 1525, 80, 80, SpriteId::Bottle);
    sprite(80, 1700, 400, 170, SpriteId::RoundedButton, {0.3f, 0.75f, 1.0f, 1.0f});
    sprite(600, 1700, 400, 170, SpriteId::RoundedButton, {1.0f, 0.55f, 0.3f, 1.0f});
    sprite(860, 1520, 150, 150, SpriteId::ArrowUp, {1.0f, 1.0f, 1.0f, 0.9f});

    text(fmt::format("{}", 120 + static_cast<int>(t * 10.0f)), 730, 50, 160, 80, 64, HorizontalAlign::Left,
         FontWeight::Bold);
    text("STAMINA", 160, 100, 380, 50, 34, HorizontalAlign::Left);
    text("LOAD 12 / 30", 160, 200, 380, 50, 34, HorizontalAlign::Left);
    // Distance grows with t and does not wrap with the runner: at t = 4 it reads 24.0 m. This and
    // the coin total are the only strings that change between frames.
    text(fmt::format("{:.1f} m", t * 6.0f), 560, 150, 300, 60, 40, HorizontalAlign::Right);
    text("x2", 40, 1640, 130, 50, 36, HorizontalAlign::Center, FontWeight::Bold);
    text("x1", 190, 1640, 130, 50, 36, HorizontalAlign::Center, FontWeight::Bold);
    text("x0", 340, 1640, 130, 50, 36, HorizontalAlign::Center, FontWeight::Bold);
    // The button labels reuse their buttons' rectangles, so centred alignment is enough to place
    // them; move both together.
    text("JUMP", 80, 1700, 400, 170, 60, HorizontalAlign::Center, FontWeight::Bold);
    text("TURN BACK", 600, 1700, 400, 170, 56, HorizontalAlign::Center, FontWeight::Bold);
    text("Half your stamina is gone: think about heading home!", 60, 1300, 960, 80, 36,
         HorizontalAlign::Center, FontWeight::Regular, {1.0f, 1.0f, 1.0f, 0.9f}, true);

    renderer.EndFrame();
    return counts;
}

}  // namespace hh::bench
