/*
 * Turns a sprite id into drawing calls that build one interface icon. PaintGameIcon is the entry
 * point: it picks a helper by id, and the helper hands the painter a series of shapes with their
 * colours. A shape is a function from a point to a distance, negative inside, so shapes are joined
 * with std::min or SmoothUnion and cut with Intersect and Subtract before they are painted. Later
 * calls cover earlier ones, so the order within a helper decides what hides what. The helpers
 * share only constants and a few shape functions, and accessory ids are passed on to
 * PaintAccessorySprite.
 */
#include "content/art/GameIcons.h"

// The icon artwork: each sprite is a few signed-distance shapes in its unit square (y down), outlined in
// one ink colour and shaded top to bottom, so that all icons share a palette and a line weight.

#include <algorithm>
#include <array>
#include <cmath>

#include "content/art/AccessorySprites.h"
#include "content/art/SpriteStyle.h"
#include "platform/render/SpritePainter.h"

namespace hh {
namespace {

using glm::vec2;
using glm::vec4;

using sprite_style::kInk;
using sprite_style::kLine;
// The named tones are all opaque. Highlights and seams that should let the layer below show
// through spell out a colour with a lower alpha at the call instead.
const vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const vec4 kGoldLight{1.0f, 0.88f, 0.45f, 1.0f};
const vec4 kGold{1.0f, 0.76f, 0.2f, 1.0f};
const vec4 kGoldDark{0.86f, 0.56f, 0.1f, 1.0f};
const vec4 kRedLight{1.0f, 0.42f, 0.42f, 1.0f};
const vec4 kRed{0.84f, 0.2f, 0.25f, 1.0f};
const vec4 kGreenLight{0.45f, 0.86f, 0.45f, 1.0f};
const vec4 kGreen{0.18f, 0.64f, 0.3f, 1.0f};
const vec4 kBlueLight{0.45f, 0.7f, 1.0f, 1.0f};
const vec4 kBlue{0.18f, 0.42f, 0.82f, 1.0f};
const vec4 kGreyLight{0.55f, 0.58f, 0.65f, 1.0f};
const vec4 kGrey{0.3f, 0.32f, 0.38f, 1.0f};
const vec4 kBrownLight{0.9f, 0.58f, 0.28f, 1.0f};
const vec4 kBrown{0.62f, 0.36f, 0.16f, 1.0f};
const vec4 kOrange{1.0f, 0.52f, 0.18f, 1.0f};
const vec4 kYellow{1.0f, 0.9f, 0.38f, 1.0f};

// The larger distance wins, so a point is inside only when it is inside both: -0.1 and 0.05 give
// 0.05, outside. The second argument is often a plain coordinate test such as q.y - 0.5f, which
// keeps the part above y = 0.5 because y grows downwards.
float Intersect(float a, float b) { return std::max(a, b); }
// Negating b swaps its inside and outside, so this keeps the part of a that b does not cover. A
// point 0.2 deep in a and 0.05 deep in b gives max(-0.2, 0.05) = 0.05 and falls in the hole.
float Subtract(float a, float b) { return std::max(a, -b); }

// Two stacked boxes make the panel: a light grey one for the rim and a white one on top. RoundBox
// takes a centre and half-extents, so 0.5 - margin leaves a gap of 1.5/128 on each side for the
// edge to fade out within the sprite.
void PaintPanel(SpritePainter& p) {
    const float margin = 1.5f / 128.0f;
    const float r = 40.0f / 128.0f;
    p.Fill(
        [&](vec2 q) {
            return sdf::RoundBox(q, {0.5f, 0.5f}, vec2(0.5f - margin), r);
        },
        {0.8f, 0.82f, 0.86f, 1.0f});
    // Half-size and corner radius shrink by the same 3/128, which keeps the corner arcs concentric
    // and the rim equally wide all round. Changing only one of them would make the rim thicker or
    // thinner at the corners.
    p.Fill(
        [&](vec2 q) {
            return sdf::RoundBox(q, {0.5f, 0.5f}, vec2(0.5f - margin - 3.0f / 128.0f), r - 3.0f / 128.0f);
        },
        kWhite);
}

// A darker box fills the whole key, and a lighter face covers all of it but a strip at the bottom,
// which reads as the key's thickness.
void PaintButton(SpritePainter& p) {
    const float margin = 1.5f / 128.0f;
    const float r = 36.0f / 128.0f;  // small enough that both corners stay within the nine-slice border
    const float lip = 9.0f / 128.0f;
    p.Fill(
        [&](vec2 q) {
            return sdf::RoundBox(q, {0.5f, 0.5f}, vec2(0.5f - margin), r);
        },
        {0.62f, 0.64f, 0.7f, 1.0f});
    // Moving the centre up by half the lip and cutting the half-height by the same amount leaves
    // the top edge where it was and raises the bottom edge by the full lip. In 128ths, the face
    // runs from 1.5 to 117.5 and the lip shows from there to 126.5.
    p.Fill(
        [&](vec2 q) {
            return sdf::RoundBox(q, {0.5f, 0.5f - lip * 0.5f}, {0.5f - margin, 0.5f - margin - lip * 0.5f},
                                 r);
        },
        kWhite, {0.88f, 0.9f, 0.93f, 1.0f});
}

void PaintArrow(SpritePainter& p, float angle, bool off = false) {
    // A right-pointing arrow, turned by `angle` (clockwise on screen) about the centre.
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    // The point is turned back by the angle, not the polygon forward, so one set of corners serves
    // every direction and the shading is not turned with the arrow. For the up arrow c is 0 and s
    // is -1: the point (0.5, 0.16) near the top becomes (0.84, 0.5), the tip. Taking 0.025 off the
    // distance grows the polygon by that much and rounds its corners.
    auto shape = [=](vec2 q) {
        const vec2 d = q - vec2(0.5f);
        const vec2 r(c * d.x + s * d.y, -s * d.x + c * d.y);
        return sdf::Polygon(r + vec2(0.5f), {{0.17f, 0.41f},
                                             {0.5f, 0.41f},
                                             {0.5f, 0.2f},
                                             {0.84f, 0.5f},
                                             {0.5f, 0.8f},
                                             {0.5f, 0.59f},
                                             {0.17f, 0.59f}}) -
               0.025f;
    };
    if (off) {
        // Greyed in opaque tones, with a faded ink: a see-through sprite would take the colour of
        // whatever lies behind it.
        p.Outlined(shape, {0.74f, 0.75f, 0.78f, 1.0f}, {0.66f, 0.67f, 0.71f, 1.0f},
                   {0.5f, 0.52f, 0.58f, 1.0f}, kLine);
    } else {
        p.Outlined(shape, kWhite, {0.9f, 0.92f, 0.95f, 1.0f}, kInk, kLine);
    }
}

// The order matters here: the palm covers the root of the thumb, the knuckles lie over the palm,
// and the cuff comes last to close off the palm's upper edge.
void PaintHand(SpritePainter& p) {
    // A hand seen from the back, pointing down: a sleeve cuff at the top, the palm, the index finger
    // reaching down to the tip with its nail, the thumb along its side and the three other fingers
    // curled under the palm as knuckles, each outlined on its own so that they read as fingers.
    const vec4 skin{1.0f, 0.87f, 0.74f, 1.0f};
    const vec4 skinShade{0.95f, 0.74f, 0.6f, 1.0f};
    auto cuff = [](vec2 q) { return sdf::RoundBox(q, {0.56f, 0.1f}, {0.22f, 0.075f}, 0.03f); };
    // Palm and index finger are blended into one shape before outlining, so no ink line separates
    // them, while the 0.05 blend softens the corner where they meet.
    auto hand = [](vec2 q) {
        const float palm = sdf::RoundBox(q, {0.56f, 0.33f}, {0.2f, 0.16f}, 0.08f);
        const float finger = sdf::Segment(q, {0.42f, 0.4f}, {0.42f, 0.86f}, 0.068f);
        return sdf::SmoothUnion(palm, finger, 0.05f);
    };
    auto thumb = [](vec2 q) { return sdf::Segment(q, {0.34f, 0.26f}, {0.25f, 0.5f}, 0.06f); };
    auto nail = [](vec2 q) { return sdf::RoundBox(q, {0.42f, 0.8f}, {0.035f, 0.045f}, 0.03f); };
    p.Outlined(thumb, skin, skinShade, kInk, kLine);
    p.Outlined(hand, skin, skinShade, kInk, kLine);
    // Each vec3 packs a circle: x and y are its centre and z its radius. They are painted from the
    // index finger outwards, so each knuckle overlaps the one before it.
    for (const glm::vec3 knuckle :
         {glm::vec3(0.55f, 0.5f, 0.07f), glm::vec3(0.66f, 0.49f, 0.068f), glm::vec3(0.75f, 0.45f, 0.062f)}) {
        p.Outlined(
            [knuckle](vec2 q) {
                return sdf::Circle(q, {knuckle.x, knuckle.y}, knuckle.z);
            },
            skin, skinShade, kInk, kLine);
    }
    p.Fill(nail, {1.0f, 0.95f, 0.92f, 1.0f});
    p.Outlined(cuff, kBlueLight, kBlue, kInk, kLine);
}

void PaintClose(SpritePainter& p) {
    // Both strokes are joined before outlining, so the ink follows the contour of the whole cross.
    // Outlined one by one, the second stroke would draw its edge across the first.
    auto shape = [](vec2 q) {
        return std::min(sdf::Segment(q, {0.28f, 0.28f}, {0.72f, 0.72f}, 0.075f),
                        sdf::Segment(q, {0.72f, 0.28f}, {0.28f, 0.72f}, 0.075f));
    };
    p.Outlined(shape, kWhite, {0.9f, 0.92f, 0.95f, 1.0f}, kInk, kLine);
}

void PaintTick(SpritePainter& p) {
    // The two strokes share the end point (0.42, 0.72), which closes the corner without a gap.
    // Move both copies of it together.
    auto shape = [](vec2 q) {
        return std::min(sdf::Segment(q, {0.22f, 0.52f}, {0.42f, 0.72f}, 0.075f),
                        sdf::Segment(q, {0.42f, 0.72f}, {0.8f, 0.3f}, 0.075f));
    };
    p.Outlined(shape, kGreenLight, kGreen, kInk, kLine);
}

// The shackle is a ring cut off below y = 0.5. The body's top edge lies at 0.65 - 0.21 = 0.44, so
// painting the body second hides the cut ends and their ink.
void PaintLock(SpritePainter& p) {
    auto shackle = [](vec2 q) { return Intersect(sdf::Ring(q, {0.5f, 0.42f}, 0.17f, 0.075f), q.y - 0.5f); };
    auto body = [](vec2 q) { return sdf::RoundBox(q, {0.5f, 0.65f}, {0.27f, 0.21f}, 0.06f); };
    p.Outlined(shackle, kGreyLight, kGrey, kInk, kLine);
    p.Outlined(body, kGoldLight, kGoldDark, kInk, kLine);
    // The keyhole is a circle joined to a narrow slot, filled with ink and left without an outline
    // of its own.
    p.Fill(
        [](vec2 q) {
            return std::min(sdf::Circle(q, {0.5f, 0.61f}, 0.05f),
                            sdf::RoundBox(q, {0.5f, 0.69f}, {0.022f, 0.07f}, 0.01f));
        },
        kInk);
}

// Built up from the back: the dark outlined disc, the lighter face, a thin ring over the face's
// edge at radius 0.3, the star, and last a half-transparent glint.
void PaintCoin(SpritePainter& p) {
    p.Outlined([](vec2 q) { return sdf::Circle(q, {0.5f, 0.5f}, 0.4f); }, kGold, kGoldDark, kInk, kLine);
    p.Fill([](vec2 q) { return sdf::Circle(q, {0.5f, 0.5f}, 0.3f); }, kGoldLight, kGold);
    p.Fill([](vec2 q) { return sdf::Ring(q, {0.5f, 0.5f}, 0.3f, 0.025f); }, kGoldDark);
    // A five-pointed star stamped in the face.
    std::array<vec2, 10> star{};
    // The ten corners stand 36 degrees apart, alternating between the outer radius 0.17 and the
    // inner 0.075. Corner 0 is the upper tip at (0.5, 0.34), since minus the cosine points up with
    // y down, and corner 5 is the notch at the bottom, at (0.5, 0.585). They must stay in this
    // order, as the polygon joins them one after another.
    for (size_t i = 0; i < star.size(); ++i) {
        const float angle = static_cast<float>(i) * 3.14159265f / 5.0f;
        const float radius = i % 2 == 0 ? 0.17f : 0.075f;
        star[i] = vec2(0.5f + radius * std::sin(angle), 0.51f - radius * std::cos(angle));
    }
    p.Fill([&](vec2 q) { return sdf::Polygon(q, star); }, kGoldDark);
    // The glint is a ring cut by a diagonal line, which keeps only the upper left, where the
    // offsets from the centre add up to less than -0.2.
    p.Fill(
        [](vec2 q) {
            return Intersect(sdf::Ring(q, {0.5f, 0.5f}, 0.35f, 0.035f), (q.x - 0.5f) + (q.y - 0.5f) + 0.2f);
        },
        {1.0f, 1.0f, 1.0f, 0.55f});
}

void PaintStamina(SpritePainter& p) {
    // The corners run once round the bolt's contour. The 0.01 taken off the distance only blunts
    // the sharp points a little.
    auto bolt = [](vec2 q) {
        return sdf::Polygon(q, {{0.6f, 0.07f},
                                {0.24f, 0.56f},
                                {0.47f, 0.56f},
                                {0.38f, 0.93f},
                                {0.78f, 0.42f},
                                {0.55f, 0.42f},
                                {0.7f, 0.07f}}) -
               0.01f;
    };
    p.Outlined(bolt, kYellow, {1.0f, 0.66f, 0.24f, 1.0f}, kInk, kLine);
}

void PaintEnergy(SpritePainter& p) {
    // The two lobes are joined with a plain minimum, which keeps the cleft between them sharp.
    // Only the step to the triangle below is blended, so that the sides run smoothly into the
    // point.
    auto heart = [](vec2 q) {
        const float lobes =
            std::min(sdf::Circle(q, {0.35f, 0.38f}, 0.185f), sdf::Circle(q, {0.65f, 0.38f}, 0.185f));
        const float point = sdf::Polygon(q, {{0.18f, 0.45f}, {0.82f, 0.45f}, {0.5f, 0.84f}});
        return sdf::SmoothUnion(lobes, point, 0.04f);
    };
    // Light reds: the heart sits on the dark energy panel.
    p.Outlined(heart, {1.0f, 0.62f, 0.66f, 1.0f}, {1.0f, 0.44f, 0.5f, 1.0f}, kInk, kLine);
    p.Fill([](vec2 q) { return sdf::Circle(q, {0.33f, 0.34f}, 0.055f); }, {1.0f, 1.0f, 1.0f, 0.6f});
}

void PaintWeight(SpritePainter& p) {
    // The ring is cut at y = 0.46, where its ends already lie within the round body, so the union
    // below leaves no gap. Raising the cut or lowering the body could expose them.
    auto handle = [](vec2 q) { return Intersect(sdf::Ring(q, {0.5f, 0.36f}, 0.2f, 0.08f), q.y - 0.46f); };
    // The thin box at y = 0.9 widens the bottom of the circle into a flat foot, so the weight
    // appears to stand.
    auto body = [](vec2 q) {
        return sdf::SmoothUnion(sdf::Circle(q, {0.5f, 0.62f}, 0.3f),
                                sdf::RoundBox(q, {0.5f, 0.9f}, {0.22f, 0.02f}, 0.01f), 0.05f);
    };
    // Light metal, so that the weight reads on the dark panels.
    p.Outlined([&](vec2 q) { return std::min(handle(q), body(q)); }, {0.9f, 0.92f, 0.95f, 1.0f},
               {0.66f, 0.69f, 0.75f, 1.0f}, kInk, kLine);
    p.Fill(
        [](vec2 q) {
            return sdf::Segment(q, {0.34f, 0.52f}, {0.38f, 0.64f}, 0.035f);
        },
        {1.0f, 1.0f, 1.0f, 0.45f});
}

// Glass first, then the liquid within it, then the stopper over the top of the neck, and the
// highlight over everything.
void PaintBottle(SpritePainter& p) {
    auto glass = [](vec2 q) {
        return sdf::SmoothUnion(sdf::RoundBox(q, {0.5f, 0.62f}, {0.21f, 0.28f}, 0.1f),
                                sdf::RoundBox(q, {0.5f, 0.27f}, {0.085f, 0.1f}, 0.02f), 0.08f);
    };
    p.Outlined(glass, {0.86f, 0.95f, 1.0f, 1.0f}, {0.7f, 0.86f, 1.0f, 1.0f}, kInk, kLine);
    // The liquid reuses the glass shape: adding 0.03 to the distance shrinks it inwards, leaving a
    // rim of glass around it. The second term is negative below y = 0.52 and so sets the liquid's
    // level; a larger number lowers it.
    p.Fill([&](vec2 q) { return Intersect(glass(q) + 0.03f, 0.52f - q.y); }, kBlueLight, kBlue);
    p.Outlined(
        [](vec2 q) {
            return sdf::RoundBox(q, {0.5f, 0.14f}, {0.11f, 0.05f}, 0.02f);
        },
        kBrownLight, kBrown, kInk, kLine);
    p.Fill(
        [](vec2 q) {
            return sdf::Segment(q, {0.38f, 0.48f}, {0.38f, 0.74f}, 0.025f);
        },
        {1.0f, 1.0f, 1.0f, 0.6f});
}

void PaintBoost(SpritePainter& p) {
    // A circle with a triangle rising from it. The base corners sit 0.96 r to the side and 0.3 r
    // above the centre, about 1.006 r away, so they meet the circle almost exactly at any size.
    // The tip leans 0.04 to the right to make the flame look alive.
    auto flame = [](vec2 q, vec2 centre, float r, float tipY) {
        const float bulb = sdf::Circle(q, centre, r);
        const float tip = sdf::Polygon(q, {{centre.x - r * 0.96f, centre.y - r * 0.3f},
                                           {centre.x + r * 0.96f, centre.y - r * 0.3f},
                                           {centre.x + 0.04f, tipY}});
        return sdf::SmoothUnion(bulb, tip, 0.05f);
    };
    // The inner flame uses the same shape with a smaller radius and a lower tip, which keeps it
    // within the outer one.
    p.Outlined([&](vec2 q) { return flame(q, {0.5f, 0.63f}, 0.27f, 0.06f); }, kOrange, kRed, kInk, kLine);
    p.Fill([&](vec2 q) { return flame(q, {0.5f, 0.7f}, 0.14f, 0.36f); }, kYellow, {1.0f, 0.75f, 0.3f, 1.0f});
}

// The crown is a circle cut flat at y = 0.62. It is painted over the brim, whose centre lies
// further right, so that the brim juts out on that side like a peak.
void PaintHat(SpritePainter& p) {
    auto crown = [](vec2 q) { return Intersect(sdf::Circle(q, {0.46f, 0.62f}, 0.3f), q.y - 0.62f); };
    auto brim = [](vec2 q) { return sdf::RoundBox(q, {0.6f, 0.64f}, {0.31f, 0.055f}, 0.055f); };
    p.Outlined(brim, kRed, {0.62f, 0.12f, 0.16f, 1.0f}, kInk, kLine);
    p.Outlined(crown, kRedLight, kRed, kInk, kLine);
    p.Fill([](vec2 q) { return sdf::Circle(q, {0.46f, 0.31f}, 0.035f); }, kInk);
    // The seam is black at a quarter strength, so it darkens the red shading beneath it and needs
    // no tone of its own.
    p.Fill(
        [](vec2 q) {
            return sdf::Segment(q, {0.46f, 0.36f}, {0.46f, 0.6f}, 0.012f);
        },
        {0.0f, 0.0f, 0.0f, 0.25f});
}

void PaintShoe(SpritePainter& p) {
    // The 0.04 rounds the corners and also carries the lower edge down to about 0.72. The sole
    // starts at 0.68 and is painted afterwards, so it covers that edge.
    auto upper = [](vec2 q) {
        return sdf::Polygon(q, {{0.16f, 0.36f},
                                {0.4f, 0.33f},
                                {0.52f, 0.48f},
                                {0.78f, 0.54f},
                                {0.86f, 0.66f},
                                {0.16f, 0.68f}}) -
               0.04f;
    };
    auto sole = [](vec2 q) { return sdf::RoundBox(q, {0.51f, 0.74f}, {0.39f, 0.06f}, 0.05f); };
    p.Outlined(upper, {0.6f, 0.8f, 1.0f, 1.0f}, {0.36f, 0.6f, 0.96f, 1.0f}, kInk, kLine);
    p.Outlined(sole, kWhite, {0.85f, 0.87f, 0.9f, 1.0f}, kInk, kLine);
    p.Fill(
        [](vec2 q) {
            return std::min(sdf::Segment(q, {0.4f, 0.44f}, {0.47f, 0.39f}, 0.018f),
                            sdf::Segment(q, {0.45f, 0.5f}, {0.52f, 0.45f}, 0.018f));
        },
        kWhite);
}

// The fist is painted after the cuff, so its outline stays whole where the two meet at about y =
// 0.72.
void PaintGlove(SpritePainter& p) {
    // A circle and a rounded box blend into the fist, and a smaller circle on the left is then
    // blended in as the thumb. Since all three are one shape, the thumb's crease has to be drawn
    // separately below.
    auto fist = [](vec2 q) {
        const float main = sdf::SmoothUnion(sdf::Circle(q, {0.54f, 0.4f}, 0.27f),
                                            sdf::RoundBox(q, {0.54f, 0.55f}, {0.24f, 0.17f}, 0.12f), 0.05f);
        return sdf::SmoothUnion(main, sdf::Circle(q, {0.27f, 0.56f}, 0.11f), 0.04f);
    };
    auto cuff = [](vec2 q) { return sdf::RoundBox(q, {0.54f, 0.8f}, {0.2f, 0.08f}, 0.03f); };
    p.Outlined(cuff, kWhite, {0.85f, 0.87f, 0.9f, 1.0f}, kInk, kLine);
    p.Outlined(fist, kRedLight, kRed, kInk, kLine);
    p.Fill(
        [](vec2 q) {
            return sdf::Segment(q, {0.36f, 0.52f}, {0.42f, 0.6f}, 0.014f);
        },
        {0.0f, 0.0f, 0.0f, 0.3f});
    p.Fill([](vec2 q) { return sdf::Circle(q, {0.62f, 0.3f}, 0.05f); }, {1.0f, 1.0f, 1.0f, 0.5f});
}

void PaintBackpack(SpritePainter& p) {
    // The handle keeps only the half of the ring above y = 0.26, which is exactly the body's top
    // edge (0.57 - 0.31). The body is painted after it and covers the ink along the cut, so move
    // the two together.
    auto handle = [](vec2 q) { return Intersect(sdf::Ring(q, {0.5f, 0.24f}, 0.1f, 0.05f), q.y - 0.26f); };
    auto body = [](vec2 q) { return sdf::RoundBox(q, {0.5f, 0.57f}, {0.27f, 0.31f}, 0.12f); };
    auto pocket = [](vec2 q) { return sdf::RoundBox(q, {0.5f, 0.7f}, {0.17f, 0.12f}, 0.06f); };
    // Warm light browns, so that the pack reads on the dark disc of the shop button.
    const vec4 tan{1.0f, 0.72f, 0.42f, 1.0f};
    const vec4 tanShade{0.9f, 0.56f, 0.28f, 1.0f};
    p.Outlined(handle, tanShade, tanShade, kInk, kLine);
    p.Outlined(body, tan, tanShade, kInk, kLine);
    // The pocket's outline is thinner than the others, so that this inner detail does not compete
    // with the silhouette.
    p.Outlined(pocket, {0.8f, 0.48f, 0.2f, 1.0f}, {0.55f, 0.3f, 0.12f, 1.0f}, kInk, kLine * 0.7f);
    p.Fill([](vec2 q) { return sdf::Segment(q, {0.28f, 0.42f}, {0.72f, 0.42f}, 0.014f); }, kInk);
}

void PaintBelt(SpritePainter& p) {
    auto strap = [](vec2 q) { return sdf::RoundBox(q, {0.5f, 0.5f}, {0.41f, 0.11f}, 0.04f); };
    // The frame is a box with a smaller one cut out. Both half-extents differ by 0.06, so its bars
    // are equally wide, and the strap painted before it shows through the opening.
    auto buckle = [](vec2 q) {
        return Subtract(sdf::RoundBox(q, {0.38f, 0.5f}, {0.12f, 0.18f}, 0.04f),
                        sdf::RoundBox(q, {0.38f, 0.5f}, {0.06f, 0.12f}, 0.02f));
    };
    p.Outlined(strap, kBrownLight, kBrown, kInk, kLine);
    for (float x : {0.62f, 0.71f, 0.8f})
        p.Fill([=](vec2 q) { return sdf::Circle(q, {x, 0.5f}, 0.022f); }, kInk);
    p.Outlined(buckle, kGoldLight, kGoldDark, kInk, kLine);
    // The prong comes last because it crosses the right bar of the buckle, which spans x = 0.44 to
    // 0.50, and must lie on top of it.
    p.Fill([](vec2 q) { return sdf::Segment(q, {0.38f, 0.5f}, {0.52f, 0.5f}, 0.02f); }, kGreyLight);
}

// A square key with a lip below and a plus on its face: green while the upgrade is affordable, grey
// (face and plus alike) while it is not, so that the two read apart without any tint.
void PaintUpgradeButton(SpritePainter& p, bool available) {
    // The sizes are fractions of 112, not 128 as in the other keys, so a width copied from one of
    // those needs converting.
    const float margin = 1.5f / 112.0f;
    const float r = 26.0f / 112.0f;
    const float lip = 9.0f / 112.0f;
    const vec4 lipColour = available ? vec4{0.08f, 0.4f, 0.16f, 1.0f} : vec4{0.24f, 0.25f, 0.3f, 1.0f};
    const vec4 top = available ? kGreenLight : vec4{0.6f, 0.62f, 0.67f, 1.0f};
    const vec4 bottom = available ? kGreen : vec4{0.44f, 0.46f, 0.52f, 1.0f};
    p.Fill([&](vec2 q) { return sdf::RoundBox(q, {0.5f, 0.5f}, vec2(0.5f - margin), r); }, lipColour);
    // As in PaintButton, the face keeps its top edge and gives up one lip's height at the bottom.
    p.Fill(
        [&](vec2 q) {
            return sdf::RoundBox(q, {0.5f, 0.5f - lip * 0.5f}, {0.5f - margin, 0.5f - margin - lip * 0.5f},
                                 r);
        },
        top, bottom);
    // The plus is centred on the raised face, not on the sprite: c is 0.5 - 4.5/112, about 0.46.
    // Both strokes are 0.42 long, so the arms stay equal if c changes.
    auto plus = [&](vec2 q) {
        const float c = 0.5f - lip * 0.5f;
        return std::min(sdf::Segment(q, {0.29f, c}, {0.71f, c}, 0.075f),
                        sdf::Segment(q, {0.5f, c - 0.21f}, {0.5f, c + 0.21f}, 0.075f));
    };
    if (available) {
        p.Outlined(plus, kWhite, {0.9f, 0.92f, 0.95f, 1.0f}, kInk, kLine);
    } else {
        p.Outlined(plus, {0.8f, 0.81f, 0.84f, 1.0f}, {0.72f, 0.73f, 0.77f, 1.0f}, {0.3f, 0.32f, 0.38f, 1.0f},
                   kLine);
    }
}

// A rounded outline, white for tinting, its corners within the nine-slice border.
void PaintFocusFrame(SpritePainter& p) {
    const float margin = 1.5f / 128.0f;
    const float r = 36.0f / 128.0f;
    const float width = 11.0f / 128.0f;
    // The hole is the outer box with half-size and radius both reduced by the band's width, from
    // 36 to 25 in 128ths for the radius. That gives an even band round the corners, and the middle
    // is left unpainted.
    p.Fill(
        [&](vec2 q) {
            return Subtract(sdf::RoundBox(q, {0.5f, 0.5f}, vec2(0.5f - margin), r),
                            sdf::RoundBox(q, {0.5f, 0.5f}, vec2(0.5f - margin - width), r - width));
        },
        kWhite);
}

void PaintPillOff(SpritePainter& p) {
    // Near black inside, the rim in white: tinted, the rim takes the colour and the inside stays dark.
    const float margin = 1.5f / 128.0f;
    // The radius must stay larger than the rim's width, as the inner box uses their difference: 36
    // - 7 = 29 in 128ths.
    const float r = 36.0f / 128.0f;
    const float width = 7.0f / 128.0f;
    p.Fill([&](vec2 q) { return sdf::RoundBox(q, {0.5f, 0.5f}, vec2(0.5f - margin), r); }, kWhite);
    p.Fill(
        [&](vec2 q) {
            return sdf::RoundBox(q, {0.5f, 0.5f}, vec2(0.5f - margin - width), r - width);
        },
        {0.08f, 0.09f, 0.14f, 1.0f});
}

void PaintPause(SpritePainter& p) {
    // The bars mirror each other about x = 0.5, and their edges at 0.455 and 0.545 leave room
    // between them for the ink.
    auto bars = [](vec2 q) {
        return std::min(sdf::RoundBox(q, {0.37f, 0.5f}, {0.085f, 0.26f}, 0.04f),
                        sdf::RoundBox(q, {0.63f, 0.5f}, {0.085f, 0.26f}, 0.04f));
    };
    p.Outlined(bars, kWhite, {0.9f, 0.92f, 0.95f, 1.0f}, kInk, kLine);
}

void PaintGear(SpritePainter& p) {
    // Eight teeth: each point is turned into the nearest tooth's sector and tested against one tooth.
    constexpr float kSector = 6.2831853f / 8.0f;
    // Rounding the angle to a multiple of 45 degrees finds the nearest tooth. A point at 50
    // degrees gives 50 / 45 = 1.11, rounds to 1, and is turned back by 45 to lie at 5 degrees
    // beside the tooth on the positive x axis. After this r is relative to the centre, so the
    // tooth's box is placed from the origin. It starts at 0.23, within the disc of radius 0.28, so
    // no gap opens at its root. The hole is cut last, from disc and teeth alike.
    auto gear = [](vec2 q) {
        const vec2 d = q - vec2(0.5f);
        const float sector = std::round(std::atan2(d.y, d.x) / kSector) * kSector;
        const float c = std::cos(sector);
        const float s = std::sin(sector);
        const vec2 r(c * d.x + s * d.y, -s * d.x + c * d.y);
        const float tooth = sdf::RoundBox(r, {0.32f, 0.0f}, {0.09f, 0.075f}, 0.025f);
        const float body = std::min(sdf::Circle(q, {0.5f, 0.5f}, 0.28f), tooth);
        return Subtract(body, sdf::Circle(q, {0.5f, 0.5f}, 0.11f));
    };
    p.Outlined(gear, {0.92f, 0.93f, 0.96f, 1.0f}, {0.72f, 0.75f, 0.8f, 1.0f}, kInk, kLine);
}

// The speaker's cone, shared by its on and off looks.
float SpeakerCone(vec2 q) {
    // Corners run clockwise on screen from the upper left of the small box at the back to the wide
    // mouth at x = 0.5. The 0.02 rounds them slightly.
    return sdf::Polygon(
               q,
               {{0.14f, 0.39f}, {0.3f, 0.39f}, {0.5f, 0.2f}, {0.5f, 0.8f}, {0.3f, 0.61f}, {0.14f, 0.61f}}) -
           0.02f;
}

void PaintSpeaker(SpritePainter& p) {
    // Both arcs are centred on the middle of the cone's mouth. The wedge keeps points whose
    // vertical offset is below 1.1 times their offset to the right: at 0.2 to the right, up to
    // 0.22 above or below. Left of the centre the test is positive throughout, so nothing of the
    // rings shows behind the cone.
    auto waves = [](vec2 q) {
        const float arcs =
            std::min(sdf::Ring(q, {0.5f, 0.5f}, 0.16f, 0.055f), sdf::Ring(q, {0.5f, 0.5f}, 0.3f, 0.055f));
        // Only the part in front of the cone, within a wedge.
        return Intersect(arcs, std::abs(q.y - 0.5f) - (q.x - 0.5f) * 1.1f);
    };
    p.Outlined(SpeakerCone, kWhite, {0.9f, 0.92f, 0.95f, 1.0f}, kInk, kLine);
    p.Outlined(waves, kWhite, {0.9f, 0.92f, 0.95f, 1.0f}, kInk, kLine);
}

void PaintSpeakerOff(SpritePainter& p) {
    // A cross where the waves were, in red: sound is off.
    auto cross = [](vec2 q) {
        return std::min(sdf::Segment(q, {0.6f, 0.36f}, {0.86f, 0.64f}, 0.055f),
                        sdf::Segment(q, {0.86f, 0.36f}, {0.6f, 0.64f}, 0.055f));
    };
    // The cone is greyed in its own tones as well, so the off look differs from the on look in
    // more than the cross.
    p.Outlined(SpeakerCone, {0.78f, 0.8f, 0.84f, 1.0f}, {0.7f, 0.72f, 0.77f, 1.0f}, kInk, kLine);
    p.Outlined(cross, kRedLight, kRed, kInk, kLine);
}

void PaintHome(SpritePainter& p) {
    // A house: a pitched roof over a square body with a door.
    auto roof = [](vec2 q) { return sdf::Polygon(q, {{0.5f, 0.12f}, {0.9f, 0.5f}, {0.1f, 0.5f}}) - 0.03f; };
    auto body = [](vec2 q) { return sdf::RoundBox(q, {0.5f, 0.66f}, {0.27f, 0.2f}, 0.03f); };
    auto door = [](vec2 q) { return sdf::RoundBox(q, {0.5f, 0.74f}, {0.08f, 0.12f}, 0.02f); };
    // The body's top edge at 0.46 lies under the roof, which reaches down to about 0.53 and is
    // painted next. The door's lower edge matches the body's at 0.86, so it stands on the ground.
    p.Outlined(body, kWhite, {0.9f, 0.92f, 0.95f, 1.0f}, kInk, kLine);
    p.Outlined(roof, {1.0f, 0.62f, 0.56f, 1.0f}, {1.0f, 0.48f, 0.44f, 1.0f}, kInk, kLine);
    p.Fill(door, kInk);
}

// The band is one polygon, mirrored left to right and top to bottom. The notches reach inwards to
// x = 0.14 and 0.86; deeper ones could leave the border and be stretched with the middle.
void PaintRibbon(SpritePainter& p) {
    // A flat band with a V cut into each end; the ends sit in the nine-slice border, so that they keep
    // their shape however long the band is drawn.
    auto band = [](vec2 q) {
        // Straight up and down across the middle rows, which the nine-slice stretches.
        return sdf::Polygon(q, {{0.02f, 0.2f},
                                {0.98f, 0.2f},
                                {0.86f, 0.34f},
                                {0.86f, 0.66f},
                                {0.98f, 0.8f},
                                {0.02f, 0.8f},
                                {0.14f, 0.66f},
                                {0.14f, 0.34f}});
    };
    p.Fill(band, kWhite, {0.9f, 0.9f, 0.92f, 1.0f});
    // A thin darker line along the top and the bottom, as a band's folded edge.
    p.Fill([&](vec2 q) { return Intersect(band(q), std::min(q.y - 0.25f, 0.75f - q.y) * -1.0f); },
           {0.8f, 0.8f, 0.84f, 1.0f});
}

void PaintVibrate(SpritePainter& p) {
    auto phone = [](vec2 q) { return sdf::RoundBox(q, {0.5f, 0.5f}, {0.16f, 0.3f}, 0.06f); };
    // The screen sits a little above the phone's centre, leaving 0.07 of casing above it and 0.13
    // below.
    auto screen = [](vec2 q) { return sdf::RoundBox(q, {0.5f, 0.47f}, {0.1f, 0.2f}, 0.025f); };
    // Each side gets two upright strokes, the outer one shorter, so that the movement seems to
    // fade. With side at 1 they stand at x = 0.75 and 0.87, with -1 at 0.25 and 0.13. The starting
    // distance of 1 is simply larger than any stroke's distance within the sprite, so the first
    // minimum replaces it.
    auto shakes = [](vec2 q) {
        float d = 1.0f;
        for (float side : {-1.0f, 1.0f}) {
            d = std::min(d,
                         sdf::Segment(q, {0.5f + side * 0.25f, 0.36f}, {0.5f + side * 0.25f, 0.64f}, 0.03f));
            d = std::min(d,
                         sdf::Segment(q, {0.5f + side * 0.37f, 0.42f}, {0.5f + side * 0.37f, 0.58f}, 0.03f));
        }
        return d;
    };
    p.Outlined(shakes, kWhite, {0.9f, 0.92f, 0.95f, 1.0f}, kInk, kLine);
    p.Outlined(phone, kGreyLight, kGrey, kInk, kLine);
    p.Fill(screen, kBlueLight, kBlue);
}

}  // namespace

// There is no default case: an id without one paints nothing, and compilers that check switches
// over enums can point out a missing one. A new icon therefore needs its own case here.
void PaintGameIcon(SpriteId id, SpritePainter& p) {
    switch (id) {
        case SpriteId::WhiteSquare:
            // Flood takes no shape, so the colour is not bound to an outline and no edge is faded.
            p.Flood(kWhite);
            break;
        case SpriteId::RoundedPanel:
            PaintPanel(p);
            break;
        case SpriteId::RoundedButton:
            PaintButton(p);
            break;
        case SpriteId::Circle:
            // The radius leaves the same 1.5/128 margin as the panel, so the circle's edge is not
            // clipped by the sprite's sides.
            p.Fill([](vec2 q) { return sdf::Circle(q, {0.5f, 0.5f}, 0.5f - 1.5f / 128.0f); }, kWhite);
            break;
        case SpriteId::Ring:
            p.Fill([](vec2 q) { return sdf::Ring(q, {0.5f, 0.5f}, 0.42f, 0.14f); }, kWhite);
            break;
        case SpriteId::ArrowLeft:
            // Half a turn. The arrow is symmetrical about its long axis, so it does not look
            // upside down.
            PaintArrow(p, 3.14159265f);
            break;
        case SpriteId::ArrowRight:
            PaintArrow(p, 0.0f);
            break;
        case SpriteId::ArrowUp:
            // A quarter turn the other way: positive angles turn clockwise on screen, so up needs
            // a negative one.
            PaintArrow(p, -1.57079633f);
            break;
        case SpriteId::Close:
            PaintClose(p);
            break;
        case SpriteId::Tick:
            PaintTick(p);
            break;
        case SpriteId::Lock:
            PaintLock(p);
            break;
        case SpriteId::Coin:
            PaintCoin(p);
            break;
        case SpriteId::Stamina:
            PaintStamina(p);
            break;
        case SpriteId::Energy:
            PaintEnergy(p);
            break;
        case SpriteId::Weight:
            PaintWeight(p);
            break;
        case SpriteId::Bottle:
            PaintBottle(p);
            break;
        case SpriteId::Boost:
            PaintBoost(p);
            break;
        case SpriteId::Hat:
            PaintHat(p);
            break;
        case SpriteId::Shoe:
            PaintShoe(p);
            break;
        case SpriteId::Glove:
            PaintGlove(p);
            break;
        case SpriteId::Backpack:
            PaintBackpack(p);
            break;
        case SpriteId::Belt:
            PaintBelt(p);
            break;
        case SpriteId::ArrowRightOff:
            PaintArrow(p, 0.0f, true);
            break;
        case SpriteId::Pause:
            PaintPause(p);
            break;
        case SpriteId::Gear:
            PaintGear(p);
            break;
        case SpriteId::Speaker:
            PaintSpeaker(p);
            break;
        case SpriteId::Vibrate:
            PaintVibrate(p);
            break;
        case SpriteId::SpeakerOff:
            PaintSpeakerOff(p);
            break;
        case SpriteId::Home:
            PaintHome(p);
            break;
        case SpriteId::Ribbon:
            PaintRibbon(p);
            break;
        case SpriteId::PillOff:
            PaintPillOff(p);
            break;
        case SpriteId::Hand:
            PaintHand(p);
            break;
        case SpriteId::UpgradeButton:
            PaintUpgradeButton(p, true);
            break;
        case SpriteId::UpgradeButtonOff:
            PaintUpgradeButton(p, false);
            break;
        case SpriteId::FocusFrame:
            PaintFocusFrame(p);
            break;
        // The accessory ids share one call, and PaintAccessorySprite tells them apart by id. A new
        // accessory has to be listed here as well as painted there, or it stays blank.
        case SpriteId::Cap:
        case SpriteId::TopHat:
        case SpriteId::Beanie:
        case SpriteId::Crown:
        case SpriteId::Satchel:
        case SpriteId::Rucksack:
        case SpriteId::Hiker:
        case SpriteId::Expedition:
        case SpriteId::Sneaker:
        case SpriteId::Boot:
        case SpriteId::Racer:
        case SpriteId::Winged:
        case SpriteId::Mitten:
        case SpriteId::Work:
        case SpriteId::Gauntlet:
        case SpriteId::Boxing:
        case SpriteId::Strap:
        case SpriteId::Utility:
        case SpriteId::Bandolier:
        case SpriteId::Champion:
            PaintAccessorySprite(id, p);
            break;
    }
}

}  // namespace hh
