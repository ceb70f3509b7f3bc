/*
 * Draws hats, backpacks, shoes, gloves and belts as stacks of flat shapes. PaintAccessorySprite
 * picks one painter function by sprite id, and that function lays its shapes down from back to
 * front, so the order of its calls decides what covers what. A shape is a function giving the
 * signed distance of a point q, negative inside, in a picture about one unit wide whose y grows
 * downwards. Shapes merge with min, are cut with max, and go through Part when they need shading
 * and an outline, or straight to Fill for flat details.
 */
#include "content/art/AccessorySprites.h"

// Each picture is the model seen from the front or the side, in the colours of the model's parts: a
// part is filled in its colour, lit towards the top, and outlined in the atlas's ink.

#include <algorithm>
#include <array>
#include <cmath>

#include "content/art/SpriteStyle.h"
#include "platform/render/SpritePainter.h"

namespace hh {
namespace {

using glm::vec2;
using glm::vec3;
using glm::vec4;
using sprite_style::kInk;
using sprite_style::kLine;

constexpr float kPi = 3.14159265f;

// The clamp keeps a colour valid when a caller scales it by more than 1, as the top hat, the
// beanie's cuff and the bandolier's sash do.
vec4 Solid(vec3 c) { return {glm::clamp(c, vec3(0.0f), vec3(1.0f)), 1.0f}; }
// Moves each channel 35% of the way to white: a red of (0.85, 0.15, 0.15) becomes about (0.90,
// 0.45, 0.45).
vec4 Lit(vec3 c) { return Solid(glm::mix(c, vec3(1.0f), 0.35f)); }

// A part of the model: its colour, lit at the top, with the ink outline.
void Part(SpritePainter& p, const Sdf& shape, vec3 colour, float line = kLine) {
    // Small parts pass a fraction of kLine, down to 0.6 for the satchel's clasp, so that the
    // outline does not swallow them.
    p.Outlined(shape, Lit(colour), Solid(colour), kInk, line);
}

// A point is inside only where both distances are negative, so the larger one decides. With a
// half-plane as b this is a straight cut: q.y - 0.68 keeps what lies above y = 0.68.
float Intersect(float a, float b) { return std::max(a, b); }
// Negating b swaps its inside and outside, which leaves the part of a that b does not cover.
float Subtract(float a, float b) { return std::max(a, -b); }

// Both are translucent, so one highlight and one fold colour work on a part of any colour.
const vec4 kShine{1.0f, 1.0f, 1.0f, 0.5f};
const vec4 kCrease{0.0f, 0.0f, 0.0f, 0.25f};

// --- hats ---

void PaintCap(SpritePainter& p) {
    // Seen from the other side than the shop's hat icon: the visor points left.
    const vec3 red{0.85f, 0.15f, 0.15f};
    // The visor goes first so that the dome covers its inner end.
    Part(
        p,
        [](vec2 q) {
            return sdf::RoundBox(q, {0.34f, 0.68f}, {0.27f, 0.05f}, 0.05f);
        },
        red * 0.8f);
    Part(
        p,
        [](vec2 q) {
            // The disc is cut through its centre, which leaves a half disc from y = 0.41 down to
            // 0.68; the button below, at y = 0.4, sits on its top.
            return Intersect(sdf::Circle(q, {0.58f, 0.68f}, 0.27f), q.y - 0.68f);
        },
        red);
    p.Fill([](vec2 q) { return sdf::Circle(q, {0.58f, 0.4f}, 0.035f); }, kInk);
    p.Fill([](vec2 q) { return sdf::Segment(q, {0.5f, 0.46f}, {0.44f, 0.66f}, 0.012f); }, kCrease);
    p.Fill([](vec2 q) { return sdf::Segment(q, {0.66f, 0.46f}, {0.72f, 0.66f}, 0.012f); }, kCrease);
}

void PaintTopHat(SpritePainter& p) {
    const vec3 black{0.1f, 0.1f, 0.12f};
    // Kept by name because it is used twice: as the part itself and as the limit of the ribbon.
    auto crown = [](vec2 q) { return sdf::RoundBox(q, {0.5f, 0.42f}, {0.2f, 0.27f}, 0.03f); };
    Part(p, crown, black * 2.0f);
    // The second term is negative from y = 0.55 to 0.65. Intersecting that band with the crown
    // makes the ribbon end at the crown's sides, whatever their shape.
    p.Fill([&](vec2 q) { return Intersect(crown(q), std::abs(q.y - 0.6f) - 0.05f); },
           Solid({0.75f, 0.1f, 0.12f}));
    // Painted after the crown, whose lower edge it hides.
    Part(
        p,
        [](vec2 q) {
            return sdf::RoundBox(q, {0.5f, 0.71f}, {0.37f, 0.05f}, 0.05f);
        },
        black * 2.0f);
    p.Fill(
        [](vec2 q) {
            return sdf::Segment(q, {0.37f, 0.2f}, {0.37f, 0.5f}, 0.02f);
        },
        {1.0f, 1.0f, 1.0f, 0.3f});
}

void PaintBeanie(SpritePainter& p) {
    const vec3 green{0.2f, 0.55f, 0.3f};
    Part(
        p,
        [](vec2 q) {
            // The flat cut at y = 0.66 lies behind the cuff, which is centred at 0.7 and painted
            // next.
            return Intersect(sdf::Circle(q, {0.5f, 0.66f}, 0.32f), q.y - 0.66f);
        },
        green);
    auto cuff = [](vec2 q) { return sdf::RoundBox(q, {0.5f, 0.7f}, {0.35f, 0.085f}, 0.05f); };
    Part(p, cuff, green * 1.3f);
    for (float x : {0.3f, 0.4f, 0.5f, 0.6f, 0.7f}) {
        p.Fill([=](vec2 q) { return sdf::Segment(q, {x, 0.65f}, {x, 0.75f}, 0.012f); }, kCrease);
    }
    Part(
        p,
        [](vec2 q) {
            // The bobble reaches down to y = 0.36 and the dome starts at 0.34, so the two overlap
            // a little and no gap shows.
            return sdf::Circle(q, {0.5f, 0.27f}, 0.09f);
        },
        vec3(0.95f));
}

void PaintCrown(SpritePainter& p) {
    const vec3 gold{0.95f, 0.78f, 0.2f};
    auto crown = [](vec2 q) {
        const float points = sdf::Polygon(q, {{0.18f, 0.72f},
                                              {0.18f, 0.32f},
                                              {0.34f, 0.5f},
                                              {0.5f, 0.24f},
                                              {0.66f, 0.5f},
                                              {0.82f, 0.32f},
                                              {0.82f, 0.72f}});
        // The base band is merged into the points before painting, so both share one outline and
        // no ink line runs between them.
        return std::min(points, sdf::RoundBox(q, {0.5f, 0.7f}, {0.32f, 0.08f}, 0.02f));
    };
    Part(p, crown, gold);
    // Each ball is centred 0.02 above its point of the polygon: the middle point is at y = 0.24,
    // its ball at 0.22. Keep the two lists in step when moving a point.
    for (vec2 tip : {vec2(0.18f, 0.3f), vec2(0.5f, 0.22f), vec2(0.82f, 0.3f)}) {
        Part(
            p, [=](vec2 q) { return sdf::Circle(q, tip, 0.045f); }, gold, kLine * 0.7f);
    }
    Part(
        p,
        [](vec2 q) {
            return sdf::Circle(q, {0.5f, 0.69f}, 0.06f);
        },
        {0.8f, 0.1f, 0.2f}, kLine * 0.7f);
}

// --- backpacks: the pack from the front, a carry handle on top ---

void Handle(SpritePainter& p, vec3 colour, float top) {
    Part(
        p,
        [=](vec2 q) {
            // Cutting the ring at its centre height, top + 0.1, leaves only the upper arch. With
            // top = 0.2 the cut is at y = 0.3.
            return Intersect(sdf::Ring(q, {0.5f, top + 0.1f}, 0.1f, 0.045f), q.y - top - 0.1f);
        },
        colour);
}

void PaintSatchel(SpritePainter& p) {
    const vec3 brown{0.55f, 0.35f, 0.2f};
    Handle(p, brown * 0.75f, 0.2f);
    Part(
        p,
        [](vec2 q) {
            return sdf::RoundBox(q, {0.5f, 0.6f}, {0.34f, 0.22f}, 0.06f);
        },
        brown);
    Part(
        p,
        [](vec2 q) {
            return sdf::RoundBox(q, {0.5f, 0.47f}, {0.35f, 0.1f}, 0.05f);
        },
        brown * 0.75f);
    // Centred at y = 0.57, the lower edge of the flap, so the clasp lies half on the flap and half
    // on the body.
    Part(
        p,
        [](vec2 q) {
            return sdf::RoundBox(q, {0.5f, 0.57f}, {0.05f, 0.045f}, 0.01f);
        },
        {0.95f, 0.78f, 0.2f}, kLine * 0.6f);
}

void PaintRucksack(SpritePainter& p) {
    const vec3 blue{0.2f, 0.4f, 0.8f};
    Handle(p, blue * 0.7f, 0.1f);
    Part(
        p,
        [](vec2 q) {
            return sdf::RoundBox(q, {0.5f, 0.56f}, {0.26f, 0.33f}, 0.12f);
        },
        blue);
    Part(
        p,
        [](vec2 q) {
            return sdf::RoundBox(q, {0.5f, 0.7f}, {0.17f, 0.12f}, 0.05f);
        },
        blue * 0.7f, kLine * 0.7f);
    p.Fill([](vec2 q) { return sdf::Segment(q, {0.3f, 0.42f}, {0.7f, 0.42f}, 0.014f); }, kInk);
}

void PaintHiker(SpritePainter& p) {
    const vec3 orange{0.9f, 0.5f, 0.15f};
    Part(
        p,
        [](vec2 q) {
            return sdf::RoundBox(q, {0.5f, 0.6f}, {0.27f, 0.31f}, 0.09f);
        },
        orange);
    p.Fill([](vec2 q) { return sdf::Segment(q, {0.5f, 0.36f}, {0.5f, 0.86f}, 0.014f); }, kCrease);
    // The bedroll strapped across the top.
    auto roll = [](vec2 q) { return sdf::RoundBox(q, {0.5f, 0.24f}, {0.36f, 0.085f}, 0.085f); };
    Part(p, roll, {0.3f, 0.55f, 0.3f});
    for (float x : {0.36f, 0.64f}) {
        // The straps are 0.04 wide, for example from x = 0.34 to 0.38, and are clipped by the roll
        // so that they stop at its edge.
        p.Fill([=](vec2 q) { return Intersect(roll(q), std::abs(q.x - x) - 0.02f); }, kInk);
    }
}

void PaintExpedition(SpritePainter& p) {
    const vec3 green{0.2f, 0.45f, 0.25f};
    const vec3 steel{0.6f, 0.62f, 0.65f};
    for (float x : {0.17f, 0.83f}) {
        // The flasks come before the body and reach just behind its sides: the left one ends at x
        // = 0.245, the body begins at 0.24.
        Part(
            p,
            [=](vec2 q) {
                return sdf::RoundBox(q, {x, 0.64f}, {0.075f, 0.15f}, 0.04f);
            },
            steel);
    }
    Part(
        p,
        [](vec2 q) {
            return sdf::RoundBox(q, {0.5f, 0.55f}, {0.26f, 0.36f}, 0.08f);
        },
        green);
    Part(
        p,
        [](vec2 q) {
            return sdf::RoundBox(q, {0.5f, 0.23f}, {0.28f, 0.07f}, 0.05f);
        },
        green * 0.7f);
    p.Fill([](vec2 q) { return sdf::Segment(q, {0.34f, 0.5f}, {0.66f, 0.5f}, 0.014f); }, kInk);
}

// --- shoes: side view, toe to the right ---

float Upper(vec2 q, float collar) {
    // The collar is the height of the heel opening, and a smaller value makes a higher shoe: 0.36
    // for the sneaker, 0.44 for the racer. The toe and the bottom edge stay fixed so that every
    // caller fits Sole. Subtracting 0.04 at the end grows the polygon by that much and rounds its
    // corners.
    return sdf::Polygon(q, {{0.16f, collar},
                            {0.4f, collar - 0.03f},
                            {0.52f, 0.48f},
                            {0.78f, 0.54f},
                            {0.86f, 0.66f},
                            {0.16f, 0.68f}}) -
           0.04f;
}

// Runs from x = 0.12 to 0.90, the same as the grown Upper, and starts at y = 0.68 while the upper
// reaches 0.72. Painting it after the upper hides the seam.
float Sole(vec2 q) { return sdf::RoundBox(q, {0.51f, 0.74f}, {0.39f, 0.06f}, 0.05f); }

void PaintSneaker(SpritePainter& p) {
    const vec3 red{0.85f, 0.15f, 0.15f};
    Part(
        p, [](vec2 q) { return Upper(q, 0.36f); }, vec3(0.95f));
    Part(p, Sole, red);
    p.Fill([](vec2 q) { return sdf::Segment(q, {0.3f, 0.62f}, {0.6f, 0.5f}, 0.025f); }, Solid(red));
    p.Fill(
        [](vec2 q) {
            // Two laces joined with min, so a single fill draws both.
            return std::min(sdf::Segment(q, {0.4f, 0.44f}, {0.47f, 0.39f}, 0.016f),
                            sdf::Segment(q, {0.45f, 0.5f}, {0.52f, 0.45f}, 0.016f));
        },
        kInk);
}

void PaintBoot(SpritePainter& p) {
    const vec3 brown{0.45f, 0.28f, 0.15f};
    // Has the same toe points as Upper but a shaft rising to y = 0.14, so the shared Sole fits
    // here as well.
    auto boot = [](vec2 q) {
        return sdf::Polygon(q, {{0.2f, 0.14f},
                                {0.48f, 0.14f},
                                {0.5f, 0.48f},
                                {0.78f, 0.54f},
                                {0.86f, 0.66f},
                                {0.2f, 0.68f}}) -
               0.04f;
    };
    Part(p, boot, brown);
    Part(p, Sole, {0.15f, 0.12f, 0.1f});
    p.Fill([](vec2 q) { return sdf::Segment(q, {0.17f, 0.2f}, {0.52f, 0.2f}, 0.02f); }, kCrease);
}

void PaintRacer(SpritePainter& p) {
    Part(p, [](vec2 q) { return Upper(q, 0.44f); }, {0.15f, 0.45f, 0.95f});
    Part(p,
         [](vec2 q) {
             // The toe cap is cut at y = 0.69, just below the sole's top edge at 0.68, so the sole
             // painted next hides the cut.
             return Intersect(sdf::Circle(q, {0.8f, 0.66f}, 0.13f), q.y - 0.69f);
         },
         {0.98f, 0.85f, 0.15f});
    Part(p, Sole, vec3(0.95f));
    p.Fill([](vec2 q) { return sdf::Segment(q, {0.24f, 0.56f}, {0.5f, 0.56f}, 0.02f); }, kShine);
}

void PaintWinged(SpritePainter& p) {
    const vec3 white{0.97f, 0.97f, 1.0f};
    Part(p, [](vec2 q) { return Upper(q, 0.4f); }, {0.95f, 0.78f, 0.2f});
    Part(p, Sole, {0.8f, 0.62f, 0.12f});
    // The wing on the heel, three feathers fanning up and back.
    for (int i = 0; i < 3; ++i) {
        // The angles are about 101, 121 and 140 degrees, measured from the toe direction, so each
        // feather leans further back than the one before.
        const float a = kPi * (0.56f + 0.11f * static_cast<float>(i));
        const vec2 from{0.36f, 0.54f};
        // The sine is negated because y grows downwards. Lengths shrink from 0.3 to 0.22: the
        // first feather ends near (0.30, 0.25), the last near (0.19, 0.40).
        const vec2 to = from + (0.3f - 0.04f * static_cast<float>(i)) * vec2(std::cos(a), -std::sin(a));
        Part(
            p, [=](vec2 q) { return sdf::Segment(q, from, to, 0.05f); }, white, kLine * 0.8f);
    }
}

// --- gloves: the back of the hand, fingers up, cuff below ---

float Mitt(vec2 q, vec2 centre, vec2 half) {
    // The thumb is a circle centred 0.02 outside the left edge and 0.06 below the middle, so it
    // follows any hand size; the smooth union rounds the join. The corner radius is 90% of the
    // smaller half size, which keeps it below the limit where the box would lose its straight
    // sides.
    return sdf::SmoothUnion(sdf::RoundBox(q, centre, half, std::min(half.x, half.y) * 0.9f),
                            sdf::Circle(q, {centre.x - half.x - 0.02f, centre.y + 0.06f}, 0.085f), 0.05f);
}

void PaintMitten(SpritePainter& p) {
    Part(
        p,
        [](vec2 q) {
            return sdf::RoundBox(q, {0.54f, 0.8f}, {0.2f, 0.085f}, 0.04f);
        },
        vec3(0.95f));
    Part(p, [](vec2 q) { return Mitt(q, {0.55f, 0.43f}, {0.2f, 0.27f}); }, {0.85f, 0.2f, 0.25f});
    p.Fill([](vec2 q) { return sdf::Circle(q, {0.6f, 0.3f}, 0.05f); }, kShine);
}

void PaintWork(SpritePainter& p) {
    const vec3 tan{0.8f, 0.65f, 0.42f};
    Part(
        p,
        [](vec2 q) {
            return sdf::RoundBox(q, {0.54f, 0.8f}, {0.22f, 0.09f}, 0.03f);
        },
        tan * 0.8f);
    auto hand = [](vec2 q) {
        // Larger than any distance in the picture, so the first finger always replaces it.
        float fingers = 1e9f;
        for (int i = 0; i < 4; ++i) {
            const float x = 0.4f + 0.095f * static_cast<float>(i);
            // The outer two fingers start 0.05 lower, at y = 0.27 instead of 0.22. All four end at
            // 0.5, inside the palm, so they join it without a gap.
            fingers = std::min(
                fingers, sdf::Segment(q, {x, 0.22f + (i == 0 || i == 3 ? 0.05f : 0.0f)}, {x, 0.5f}, 0.05f));
        }
        const float palm = sdf::RoundBox(q, {0.54f, 0.56f}, {0.19f, 0.16f}, 0.08f);
        // Fingers and palm are merged sharply, while only the thumb is blended in with a soft
        // join.
        return sdf::SmoothUnion(std::min(fingers, palm),
                                sdf::Segment(q, {0.3f, 0.66f}, {0.22f, 0.48f}, 0.055f), 0.03f);
    };
    Part(p, hand, tan);
}

void PaintGauntlet(SpritePainter& p) {
    const vec3 steel{0.62f, 0.65f, 0.7f};
    auto cuff = [](vec2 q) {
        // Flares towards the arm: 0.42 wide at the top and 0.64 at the bottom, before the 0.02 of
        // rounding is added.
        return sdf::Polygon(q, {{0.33f, 0.64f}, {0.75f, 0.64f}, {0.86f, 0.92f}, {0.22f, 0.92f}}) - 0.02f;
    };
    Part(p, cuff, steel * 0.8f);
    for (float x : {0.34f, 0.54f, 0.74f}) {
        p.Fill([=](vec2 q) { return sdf::Circle(q, {x, 0.84f}, 0.025f); }, kInk);
    }
    // The hand ends at y = 0.64 and the grown cuff begins at 0.62, so painting the hand second
    // covers the cuff's upper edge.
    Part(
        p,
        [](vec2 q) {
            return Mitt(q, {0.55f, 0.4f}, {0.21f, 0.24f});
        },
        steel);
    for (float y : {0.3f, 0.42f}) {
        p.Fill([=](vec2 q) { return sdf::Segment(q, {0.4f, y}, {0.7f, y}, 0.012f); }, kCrease);
    }
}

void PaintBoxing(SpritePainter& p) {
    Part(
        p,
        [](vec2 q) {
            return sdf::RoundBox(q, {0.56f, 0.82f}, {0.17f, 0.09f}, 0.03f);
        },
        vec3(0.95f));
    auto glove = [](vec2 q) {
        // The two circles already overlap; the smooth union only fills the sharp notch between
        // fist and thumb, and the crease painted below marks that place.
        return sdf::SmoothUnion(sdf::Circle(q, {0.56f, 0.44f}, 0.31f), sdf::Circle(q, {0.24f, 0.56f}, 0.12f),
                                0.05f);
    };
    Part(p, glove, {0.8f, 0.1f, 0.1f});
    p.Fill([](vec2 q) { return sdf::Segment(q, {0.34f, 0.5f}, {0.42f, 0.62f}, 0.014f); }, kCrease);
    p.Fill([](vec2 q) { return sdf::Circle(q, {0.64f, 0.3f}, 0.06f); }, kShine);
}

// --- belts: the strap across, the buckle in front ---

float StrapShape(vec2 q) { return sdf::RoundBox(q, {0.5f, 0.5f}, {0.42f, 0.11f}, 0.04f); }

void Buckle(SpritePainter& p, vec3 colour) {
    Part(
        p,
        [](vec2 q) {
            // Taking the smaller box out of the larger leaves a frame 0.06 wide on all sides, and
            // the strap painted earlier shows through the opening.
            return Subtract(sdf::RoundBox(q, {0.5f, 0.5f}, {0.12f, 0.18f}, 0.04f),
                            sdf::RoundBox(q, {0.5f, 0.5f}, {0.06f, 0.12f}, 0.02f));
        },
        colour);
    // The pin runs from the middle to x = 0.64, across the right bar of the frame, which ends at
    // 0.62.
    p.Fill([](vec2 q) { return sdf::Segment(q, {0.5f, 0.5f}, {0.64f, 0.5f}, 0.02f); }, Solid(colour * 0.8f));
}

void Holes(SpritePainter& p, float from) {
    for (int i = 0; i < 3; ++i) {
        // With from = 0.72 the holes lie at 0.72, 0.795 and 0.87. The strap ends at 0.92, so a
        // start above 0.75 would push the last hole over its edge.
        const float x = from + 0.075f * static_cast<float>(i);
        p.Fill([=](vec2 q) { return sdf::Circle(q, {x, 0.5f}, 0.02f); }, kInk);
    }
}

void PaintStrap(SpritePainter& p) {
    Part(p, StrapShape, {0.45f, 0.28f, 0.15f});
    Holes(p, 0.72f);
    Buckle(p, {0.75f, 0.75f, 0.78f});
}

void PaintUtility(SpritePainter& p) {
    const vec3 olive{0.42f, 0.45f, 0.22f};
    Part(p, StrapShape, olive);
    for (float x : {0.22f, 0.78f}) {
        // The pouches follow the strap so that they hang in front of it, and reach below its lower
        // edge.
        Part(
            p,
            [=](vec2 q) {
                return sdf::RoundBox(q, {x, 0.66f}, {0.1f, 0.13f}, 0.03f);
            },
            olive * 0.8f);
        p.Fill([=](vec2 q) { return sdf::Segment(q, {x - 0.08f, 0.6f}, {x + 0.08f, 0.6f}, 0.012f); }, kInk);
    }
    Buckle(p, vec3(0.2f));
}

void PaintBandolier(SpritePainter& p) {
    const vec3 leather{0.3f, 0.18f, 0.1f};
    // The sash crosses the strap from the lower left to the upper right, with a row of loops.
    Part(
        p,
        [](vec2 q) {
            return sdf::Segment(q, {0.14f, 0.9f}, {0.86f, 0.1f}, 0.07f);
        },
        leather * 1.4f);
    for (int i = 0; i < 4; ++i) {
        const float t = 0.14f + 0.2f * static_cast<float>(i);
        // Places each loop on the sash's own centre line by using the same two end points as the
        // segment above; move both together. The first, at t = 0.14, lands near (0.24, 0.79).
        const vec2 c = glm::mix(vec2(0.14f, 0.9f), vec2(0.86f, 0.1f), t);
        p.Fill([=](vec2 q) { return sdf::Circle(q, c, 0.03f); }, Solid({0.75f, 0.6f, 0.3f}));
    }
    // Painted after the sash and its loops, so the strap passes in front of them in the middle.
    Part(p, StrapShape, leather);
    Holes(p, 0.7f);
    Buckle(p, {0.75f, 0.6f, 0.3f});
}

void PaintChampion(SpritePainter& p) {
    const vec3 gold{0.95f, 0.78f, 0.2f};
    Part(p, StrapShape, {0.6f, 0.1f, 0.12f});
    // This plate takes the place of the buckle, so Buckle is not called here.
    Part(
        p,
        [](vec2 q) {
            return sdf::RoundBox(q, {0.5f, 0.5f}, {0.2f, 0.19f}, 0.06f);
        },
        gold);
    Part(
        p,
        [](vec2 q) {
            return sdf::Circle(q, {0.5f, 0.5f}, 0.075f);
        },
        {0.2f, 0.5f, 0.95f}, kLine * 0.7f);
    // Four studs placed evenly about the centre, 0.12 away in x and y, which keeps them clear of
    // the gem's radius of 0.075.
    for (float x : {0.38f, 0.62f}) {
        p.Fill([=](vec2 q) { return sdf::Circle(q, {x, 0.38f}, 0.02f); }, kInk);
        p.Fill([=](vec2 q) { return sdf::Circle(q, {x, 0.62f}, 0.02f); }, kInk);
    }
}

}  // namespace

void PaintAccessorySprite(SpriteId id, SpritePainter& p) {
    switch (id) {
        case SpriteId::Cap:
            return PaintCap(p);
        case SpriteId::TopHat:
            return PaintTopHat(p);
        case SpriteId::Beanie:
            return PaintBeanie(p);
        case SpriteId::Crown:
            return PaintCrown(p);
        case SpriteId::Satchel:
            return PaintSatchel(p);
        case SpriteId::Rucksack:
            return PaintRucksack(p);
        case SpriteId::Hiker:
            return PaintHiker(p);
        case SpriteId::Expedition:
            return PaintExpedition(p);
        case SpriteId::Sneaker:
            return PaintSneaker(p);
        case SpriteId::Boot:
            return PaintBoot(p);
        case SpriteId::Racer:
            return PaintRacer(p);
        case SpriteId::Winged:
            return PaintWinged(p);
        case SpriteId::Mitten:
            return PaintMitten(p);
        case SpriteId::Work:
            return PaintWork(p);
        case SpriteId::Gauntlet:
            return PaintGauntlet(p);
        case SpriteId::Boxing:
            return PaintBoxing(p);
        case SpriteId::Strap:
            return PaintStrap(p);
        case SpriteId::Utility:
            return PaintUtility(p);
        case SpriteId::Bandolier:
            return PaintBandolier(p);
        case SpriteId::Champion:
            return PaintChampion(p);
        default:
            // An id without a case leaves the picture untouched and reports nothing, so a new
            // accessory needs its own case above.
            return;
    }
}

}  // namespace hh
