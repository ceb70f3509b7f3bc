/*
 * Builds the visible shape of a worn accessory out of coloured primitives. A constant table pairs
 * a family and a model name with a builder function; Make finds the row and wraps its builder,
 * together with the side, in a Prefab whose recipe fills a root object through calls to Part.
 * Picture and Names read the same table, so a new row reaches lookups, pictures and messages
 * together. Belt builders go through BeltRing, which has to create the bottle slots before
 * AttachBeltInfo gathers them by name.
 */
#include "content/models/AccessoryModels.h"

#include <fmt/format.h>

#include <array>
#include <cmath>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "run/BeltInfo.h"

namespace hh {

namespace {

// Bottles on a belt are shown at this size; a thrown bottle keeps it.
constexpr float kBottleScaleOnBelt = 0.5f;

using Shape = PrimitiveShape;

// One visible part: a child object holding a primitive of the given size and colour.
GameObject& Part(GameObject& parent, std::string name, Shape shape, glm::vec3 colour, glm::vec3 position,
                 glm::vec3 size, glm::vec3 eulerDegrees = glm::vec3(0.0f)) {
    GameObject& part = parent.CreateChild(std::move(name));
    part.transform().SetLocalPosition(position);
    part.transform().SetLocalEulerAngles(eulerDegrees);
    // The size goes on the mesh and the transform's scale stays untouched, so positions and sizes
    // in the builders are both plain model units.
    auto& mesh = part.AddComponent<MeshRenderer>();
    mesh.shape = shape;
    mesh.color = glm::vec4(colour, 1.0f);
    mesh.size = size;
    return part;
}

// `side` is +1 for the right (+x) item of a pair, -1 for the left; single items get +1.
using Build = void (*)(GameObject& root, float side);

// What a model name is looked up under. Right and left parts share a family, so seven parts come
// down to five families and a pair needs one table row.
enum class Family { Hat, Backpack, Shoe, Glove, Belt };

// One catalogue row. The name views a string literal and the builder is a plain function pointer,
// which lets the whole table be a compile-time constant.
struct Model {
    Family family;
    std::string_view name;
    Build build;
};

// --- hats: the anchor is the top of the head (head diameter 0.2) ---

void Cap(GameObject& r, float) {
    // Builders that look the same on both sides leave the second parameter unnamed; it stays in
    // the signature because every row must match Build.
    const glm::vec3 red{0.85f, 0.15f, 0.15f};
    Part(r, "Dome", Shape::Sphere, red, {0.0f, -0.015f, 0.0f}, {0.21f, 0.1f, 0.21f});
    Part(r, "Visor", Shape::Box, red * 0.8f, {0.0f, -0.035f, 0.1f}, {0.15f, 0.012f, 0.09f});
}

void TopHat(GameObject& r, float) {
    const glm::vec3 black{0.1f, 0.1f, 0.12f};
    Part(r, "Crown", Shape::Cylinder, black, {0.0f, 0.075f, 0.0f}, {0.15f, 0.17f, 0.15f});
    Part(r, "Brim", Shape::Cylinder, black, {0.0f, -0.005f, 0.0f}, {0.25f, 0.012f, 0.25f});
    // The band is 0.002 wider than the crown, just enough to show outside it instead of being
    // buried inside the cylinder.
    Part(r, "Band", Shape::Cylinder, {0.75f, 0.1f, 0.12f}, {0.0f, 0.012f, 0.0f}, {0.152f, 0.03f, 0.152f});
}

void Beanie(GameObject& r, float) {
    const glm::vec3 green{0.2f, 0.55f, 0.3f};
    Part(r, "Knit", Shape::Sphere, green, {0.0f, -0.02f, 0.0f}, {0.22f, 0.13f, 0.22f});
    // A factor above 1 lightens the base colour. The strongest channel goes from 0.55 to 0.715 and
    // stays below 1; a brighter base would need a smaller factor.
    Part(r, "Cuff", Shape::Cylinder, green * 1.3f, {0.0f, -0.06f, 0.0f}, {0.215f, 0.035f, 0.215f});
    Part(r, "Pompom", Shape::Sphere, {0.95f, 0.95f, 0.95f}, {0.0f, 0.055f, 0.0f}, glm::vec3(0.06f));
}

void Crown(GameObject& r, float) {
    const glm::vec3 gold{0.95f, 0.78f, 0.2f};
    Part(r, "Band", Shape::Cylinder, gold, {0.0f, 0.01f, 0.0f}, {0.17f, 0.06f, 0.17f});
    // Five points spaced 360 / 5 = 72 degrees apart, starting at the front. Point 0 stands at (0,
    // 0.075) in x and z, point 1 at about (0.071, 0.023). The same angle is used as the yaw, so
    // each box faces outwards from the ring; changing the number of points means changing both
    // 72s.
    for (int i = 0; i < 5; ++i) {
        const float a = glm::radians(72.0f * static_cast<float>(i));
        Part(r, fmt::format("Point{}", i), Shape::Box, gold,
             {0.075f * std::sin(a), 0.055f, 0.075f * std::cos(a)}, {0.03f, 0.05f, 0.03f},
             {0.0f, 72.0f * static_cast<float>(i), 0.0f});
    }
    Part(r, "Jewel", Shape::Sphere, {0.8f, 0.1f, 0.2f}, {0.0f, 0.01f, 0.087f}, glm::vec3(0.03f));
}

// --- backpacks: the anchor is on the back; the pack hangs towards -z ---

void Satchel(GameObject& r, float) {
    const glm::vec3 brown{0.55f, 0.35f, 0.2f};
    // In each backpack the bag's centre lies half its depth behind the anchor, here 0.035 for a
    // depth of 0.07. That puts the front face at z = 0, flat against the back; a deeper bag needs
    // its centre moved back to match.
    Part(r, "Bag", Shape::Box, brown, {0.0f, 0.0f, -0.035f}, {0.2f, 0.2f, 0.07f});
    Part(r, "Flap", Shape::Box, brown * 0.75f, {0.0f, 0.07f, -0.04f}, {0.205f, 0.06f, 0.075f});
}

void Rucksack(GameObject& r, float) {
    const glm::vec3 blue{0.2f, 0.4f, 0.8f};
    Part(r, "Bag", Shape::Box, blue, {0.0f, 0.0f, -0.055f}, {0.24f, 0.28f, 0.11f});
    Part(r, "Pocket", Shape::Box, blue * 0.7f, {0.0f, -0.06f, -0.125f}, {0.16f, 0.1f, 0.04f});
}

void Hiker(GameObject& r, float) {
    Part(r, "Bag", Shape::Box, {0.9f, 0.5f, 0.15f}, {0.0f, 0.0f, -0.065f}, {0.26f, 0.32f, 0.13f});
    // A cylinder's length runs along y, so the quarter turn about z lays the 0.28 long roll across
    // the pack. Its underside, at 0.19 - 0.04 = 0.15, sinks slightly into the bag, whose top is at
    // 0.16, and leaves no gap.
    Part(r, "Bedroll", Shape::Cylinder, {0.3f, 0.55f, 0.3f}, {0.0f, 0.19f, -0.07f}, {0.08f, 0.28f, 0.08f},
         {0.0f, 0.0f, 90.0f});
}

void Expedition(GameObject& r, float) {
    const glm::vec3 green{0.2f, 0.45f, 0.25f};
    Part(r, "Bag", Shape::Box, green, {0.0f, 0.0f, -0.075f}, {0.3f, 0.38f, 0.15f});
    Part(r, "Lid", Shape::Box, green * 0.7f, {0.0f, 0.2f, -0.075f}, {0.3f, 0.05f, 0.16f});
    // The sign mirrors the flask's x and also picks its name, so the two children can be told
    // apart.
    for (float s : {-1.0f, 1.0f}) {
        Part(r, s < 0 ? "FlaskLeft" : "FlaskRight", Shape::Cylinder, {0.6f, 0.62f, 0.65f},
             {0.17f * s, -0.05f, -0.075f}, {0.06f, 0.16f, 0.06f});
    }
}

// --- shoes: the anchor is the middle of the foot (a box 0.09 x 0.05 x 0.15) ---

void Sneaker(GameObject& r, float side) {
    const glm::vec3 red{0.85f, 0.15f, 0.15f};
    // The upper has to be larger than the foot on every axis, or the foot would poke through: 0.1
    // x 0.06 x 0.165 around 0.09 x 0.05 x 0.15.
    Part(r, "Upper", Shape::Box, {0.95f, 0.95f, 0.95f}, {0.0f, 0.003f, 0.0f}, {0.1f, 0.06f, 0.165f});
    Part(r, "Sole", Shape::Box, red, {0.0f, -0.028f, 0.0f}, {0.108f, 0.018f, 0.172f});
    // The side puts the stripe on the outer face of either shoe. At 0.052 from the middle and
    // 0.005 thick it reaches 0.0545, past the upper's face at 0.05.
    Part(r, "Stripe", Shape::Box, red, {0.052f * side, 0.005f, 0.0f}, {0.005f, 0.025f, 0.08f});
}

void Boot(GameObject& r, float) {
    const glm::vec3 brown{0.45f, 0.28f, 0.15f};
    Part(r, "Foot", Shape::Box, brown, {0.0f, 0.005f, 0.0f}, {0.105f, 0.07f, 0.17f});
    Part(r, "Shaft", Shape::Cylinder, brown, {0.0f, 0.07f, -0.03f}, {0.1f, 0.09f, 0.1f});
    Part(r, "Sole", Shape::Box, {0.15f, 0.12f, 0.1f}, {0.0f, -0.033f, 0.0f}, {0.11f, 0.016f, 0.175f});
}

void Racer(GameObject& r, float) {
    Part(r, "Upper", Shape::Box, {0.15f, 0.45f, 0.95f}, {0.0f, 0.0f, -0.01f}, {0.1f, 0.055f, 0.15f});
    Part(r, "ToeCap", Shape::Sphere, {0.98f, 0.85f, 0.15f}, {0.0f, -0.003f, 0.07f}, {0.1f, 0.05f, 0.06f});
    Part(r, "Sole", Shape::Box, {0.95f, 0.95f, 0.95f}, {0.0f, -0.028f, 0.0f}, {0.106f, 0.016f, 0.172f});
}

void Winged(GameObject& r, float side) {
    Part(r, "Upper", Shape::Box, {0.95f, 0.78f, 0.2f}, {0.0f, 0.003f, 0.0f}, {0.1f, 0.06f, 0.17f});
    // Position and roll both take the side, since mirroring one without the other would tilt the
    // left wing the wrong way. Right: x = 0.06, roll -30; left: x = -0.06, roll +30.
    Part(r, "Wing", Shape::Box, {0.97f, 0.97f, 1.0f}, {0.06f * side, 0.03f, -0.03f}, {0.01f, 0.04f, 0.08f},
         {0.0f, 0.0f, -30.0f * side});
}

// --- gloves: the anchor is the middle of the hand (a ball 0.07 across) ---

void Mitten(GameObject& r, float) {
    // As with the shoes, the ball must be wider than the hand's 0.07 on every axis to hide it. The
    // cuff overlaps its top so that no gap shows between them.
    Part(r, "Mitt", Shape::Sphere, {0.85f, 0.2f, 0.25f}, glm::vec3(0.0f), {0.085f, 0.09f, 0.08f});
    Part(r, "Cuff", Shape::Cylinder, {0.95f, 0.95f, 0.95f}, {0.0f, 0.045f, 0.0f}, {0.07f, 0.03f, 0.07f});
}

void Work(GameObject& r, float side) {
    const glm::vec3 tan{0.8f, 0.65f, 0.42f};
    Part(r, "Palm", Shape::Sphere, tan, glm::vec3(0.0f), {0.082f, 0.088f, 0.078f});
    Part(r, "Cuff", Shape::Cylinder, tan * 0.8f, {0.0f, 0.045f, 0.0f}, {0.075f, 0.04f, 0.075f});
    // The minus sign puts the thumb on the inner side, towards the body: x = -0.038 on the right
    // glove and +0.038 on the left.
    Part(r, "Thumb", Shape::Sphere, tan, {-0.038f * side, 0.005f, 0.02f}, glm::vec3(0.03f));
}

void Gauntlet(GameObject& r, float) {
    const glm::vec3 steel{0.62f, 0.65f, 0.7f};
    Part(r, "Fist", Shape::Sphere, steel, glm::vec3(0.0f), {0.09f, 0.095f, 0.085f});
    Part(r, "Cuff", Shape::Cylinder, steel * 0.8f, {0.0f, 0.06f, 0.0f}, {0.09f, 0.08f, 0.09f});
}

void Boxing(GameObject& r, float) {
    Part(r, "Glove", Shape::Sphere, {0.8f, 0.1f, 0.1f}, {0.0f, -0.01f, 0.01f}, glm::vec3(0.12f));
    Part(r, "Cuff", Shape::Cylinder, {0.95f, 0.95f, 0.95f}, {0.0f, 0.06f, 0.0f}, {0.08f, 0.05f, 0.08f});
}

// --- belts: the anchor is the middle of the waist (hips 0.26 wide, 0.16 deep) ---

// The ring and the bottle slots every belt has: stamina bottles on the left, boost bottles on the right.
void BeltRing(GameObject& r, glm::vec3 colour) {
    Part(r, "Ring", Shape::Cylinder, colour, glm::vec3(0.0f), {0.29f, 0.04f, 0.19f});
    // The array lengths come from the header's constants. Raising a constant without adding a
    // position here still compiles and leaves the extra slot at the origin, in the middle of the
    // waist.
    const std::array<glm::vec3, AccessoryModels::kBeltStaminaSlots> stamina{
        {{-0.1f, 0.0f, 0.09f}, {-0.145f, 0.0f, 0.03f}, {-0.145f, 0.0f, -0.04f}}};
    const std::array<glm::vec3, AccessoryModels::kBeltBoastSlots> boast{
        {{0.1f, 0.0f, 0.09f}, {0.145f, 0.0f, 0.03f}}};
    for (size_t i = 0; i < stamina.size(); ++i) {
        r.CreateChild(fmt::format("StaminaSlot{}", i)).transform().SetLocalPosition(stamina[i]);
    }
    for (size_t i = 0; i < boast.size(); ++i) {
        r.CreateChild(fmt::format("BoastSlot{}", i)).transform().SetLocalPosition(boast[i]);
    }
    // Must follow both loops, because the slots are found as existing children by name.
    AttachBeltInfo(r);
}

void Strap(GameObject& r, float) {
    BeltRing(r, {0.45f, 0.28f, 0.15f});
    Part(r, "Buckle", Shape::Box, {0.75f, 0.75f, 0.78f}, {0.0f, 0.0f, 0.097f}, {0.05f, 0.035f, 0.01f});
}

void Utility(GameObject& r, float) {
    const glm::vec3 olive{0.42f, 0.45f, 0.22f};
    BeltRing(r, olive);
    Part(r, "Buckle", Shape::Box, {0.2f, 0.2f, 0.2f}, {0.0f, 0.0f, 0.097f}, {0.05f, 0.035f, 0.01f});
    for (float s : {-1.0f, 1.0f}) {
        // The pouches sit at the back, at z = -0.1, because the front and the sides are taken by
        // the bottle slots and the buckle.
        Part(r, s < 0 ? "PouchLeft" : "PouchRight", Shape::Box, olive * 0.8f, {0.06f * s, -0.01f, -0.1f},
             {0.05f, 0.05f, 0.03f});
    }
}

void Bandolier(GameObject& r, float) {
    const glm::vec3 leather{0.3f, 0.18f, 0.1f};
    BeltRing(r, leather);
    Part(r, "Buckle", Shape::Box, {0.75f, 0.6f, 0.3f}, {0.0f, 0.0f, 0.097f}, {0.05f, 0.035f, 0.01f});
    // Tilted by 35 degrees, the sash runs from about (0.09, 0.02) at the ring up to about (-0.09,
    // 0.26) in x and y, so its lower end meets the belt.
    Part(r, "Sash", Shape::Box, leather, {0.0f, 0.14f, 0.095f}, {0.04f, 0.3f, 0.015f}, {0.0f, 0.0f, 35.0f});
}

void Champion(GameObject& r, float) {
    const glm::vec3 gold{0.95f, 0.78f, 0.2f};
    BeltRing(r, {0.6f, 0.1f, 0.12f});
    Part(r, "Plate", Shape::Box, gold, {0.0f, 0.0f, 0.098f}, {0.09f, 0.06f, 0.012f});
    Part(r, "Jewel", Shape::Sphere, {0.2f, 0.5f, 0.95f}, {0.0f, 0.0f, 0.106f}, glm::vec3(0.025f));
}

// The row order is the order Names reports. Keep the length equal to the number of rows: too many
// rows fail to compile, while too few leave blank ones at the end with Family::Hat, an empty name
// and a null builder. Names should also stay unique across families, since Picture finds the
// sprite by the bare name.
constexpr std::array<Model, 20> kModels = {{
    {Family::Hat, "Cap", Cap},
    {Family::Hat, "TopHat", TopHat},
    {Family::Hat, "Beanie", Beanie},
    {Family::Hat, "Crown", Crown},
    {Family::Backpack, "Satchel", Satchel},
    {Family::Backpack, "Rucksack", Rucksack},
    {Family::Backpack, "Hiker", Hiker},
    {Family::Backpack, "Expedition", Expedition},
    {Family::Shoe, "Sneaker", Sneaker},
    {Family::Shoe, "Boot", Boot},
    {Family::Shoe, "Racer", Racer},
    {Family::Shoe, "Winged", Winged},
    {Family::Glove, "Mitten", Mitten},
    {Family::Glove, "Work", Work},
    {Family::Glove, "Gauntlet", Gauntlet},
    {Family::Glove, "Boxing", Boxing},
    {Family::Belt, "Strap", Strap},
    {Family::Belt, "Utility", Utility},
    {Family::Belt, "Bandolier", Bandolier},
    {Family::Belt, "Champion", Champion},
}};

Family FamilyOf(AccessoryPart part) {
    switch (part) {
        case AccessoryPart::Hat:
            return Family::Hat;
        case AccessoryPart::Backpack:
            return Family::Backpack;
        case AccessoryPart::RightShoe:
        case AccessoryPart::LeftShoe:
            return Family::Shoe;
        case AccessoryPart::RightGlove:
        case AccessoryPart::LeftGlove:
            return Family::Glove;
        // Belt leaves the switch for the shared return below, which gives the function a result on
        // every path.
        case AccessoryPart::Belt:
            break;
    }
    return Family::Belt;
}

}  // namespace

// Matches family and exact, case-sensitive name, so a hat's name asked for as a shoe gives
// nothing. For example LeftShoe with "Winged" yields a prefab named "Winged (Left)" whose builder
// gets side -1; a hat gets no suffix and side +1.
std::optional<Prefab> AccessoryModels::Make(AccessoryPart part, std::string_view model) {
    const Family family = FamilyOf(part);
    for (const Model& m : kModels) {
        if (m.family != family || m.name != model) continue;
        const bool left = part == AccessoryPart::LeftShoe || part == AccessoryPart::LeftGlove;
        const bool right = part == AccessoryPart::RightShoe || part == AccessoryPart::RightGlove;
        const float side = left ? -1.0f : 1.0f;
        std::string name(m.name);
        if (left) name += " (Left)";
        if (right) name += " (Right)";
        const Build build = m.build;
        // The recipe captures the function pointer and the side by value, so it depends on neither
        // this call's arguments nor its locals when it runs later.
        return Prefab{std::move(name), [build, side](GameObject& root) { build(root, side); }};
    }
    return std::nullopt;
}

// The part is used just to check that the model belongs to its family. The sprite's name carries
// no side, so both shoes of a pair give the same picture.
const Sprite* AccessoryModels::Picture(AccessoryPart part, std::string_view model) {
    const Family family = FamilyOf(part);
    for (const Model& m : kModels) {
        if (m.family == family && m.name == model) return Sprites::Find(m.name);
    }
    return nullptr;
}

// The views point at string literals in the table, so they stay valid after the vector is gone. A
// right and a left part give the same list.
std::vector<std::string_view> AccessoryModels::Names(AccessoryPart part) {
    std::vector<std::string_view> names;
    const Family family = FamilyOf(part);
    for (const Model& m : kModels) {
        if (m.family == family) names.push_back(m.name);
    }
    return names;
}

// Adds the component without looking for one already there, so it is meant to run once per belt,
// after the slot children exist.
BeltInfo& AttachBeltInfo(GameObject& belt) {
    auto& info = belt.AddComponent<BeltInfo>();
    auto collect = [&](const char* name, std::vector<Ref<GameObject>>& slots) {
        // Counts up until a number is missing, so the numbering must start at 0 and have no gaps:
        // with slots 0, 1 and 3, the last would be neither scaled nor listed.
        for (int i = 0;; ++i) {
            Transform* slot = belt.transform().Find(fmt::format("{}{}", name, i));
            if (slot == nullptr) break;
            slot->SetLocalScale(glm::vec3(kBottleScaleOnBelt));
            slots.emplace_back(&slot->gameObject());
        }
    };
    collect("StaminaSlot", info.StaminaPositions);
    collect("BoastSlot", info.BoastPositions);
    return info;
}

// Asking for the left of a single piece gives nothing, so a caller can ask for both sides of any
// kind and skip the empty answer.
std::optional<AccessoryPart> AccessoryModels::PartOf(AccessoryKind kind, bool left) {
    switch (kind) {
        case AccessoryKind::Hat:
            // The explicit std::optional gives both branches a common type; std::nullopt and a
            // bare AccessoryPart have none.
            return left ? std::nullopt : std::optional(AccessoryPart::Hat);
        case AccessoryKind::Shoe:
            return left ? AccessoryPart::LeftShoe : AccessoryPart::RightShoe;
        case AccessoryKind::Glove:
            return left ? AccessoryPart::LeftGlove : AccessoryPart::RightGlove;
        case AccessoryKind::Backpack:
            return left ? std::nullopt : std::optional(AccessoryPart::Backpack);
        case AccessoryKind::Belt:
            return left ? std::nullopt : std::optional(AccessoryPart::Belt);
    }
    return std::nullopt;
}

SpriteId AccessoryModels::Icon(AccessoryKind kind) {
    switch (kind) {
        case AccessoryKind::Hat:
            return SpriteId::Hat;
        case AccessoryKind::Shoe:
            return SpriteId::Shoe;
        case AccessoryKind::Glove:
            return SpriteId::Glove;
        case AccessoryKind::Backpack:
            return SpriteId::Backpack;
        case AccessoryKind::Belt:
            return SpriteId::Belt;
    }
    // Reached just for a value outside the enumerators; it keeps a valid sprite id coming back in
    // that case.
    return SpriteId::Hat;
}

}  // namespace hh
