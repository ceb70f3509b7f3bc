/*
 * Holds the catalogue of character looks and answers lookups in it. MakeLooks writes each look out
 * as data: bone scales and shapes, expanded by Bones from a short Build description, then colours
 * and extra parts. Catalogue runs it once, on first use, and keeps the result for the rest of the
 * program, so Find, Default and Names all read the same unchanging list. A part names a colour
 * role instead of a colour, and CharacterLook::Colour turns that role into a value, taking the
 * skin from its caller.
 */
#include "content/models/CharacterLooks.h"

namespace hh {

namespace {

using Shape = PrimitiveShape;
using B = HumanBone;
using C = LookColour;

// Shorthand for a look's body, with one scale for both limbs of a pair so that left and right
// can't differ. Whatever a look leaves out keeps scale 1 and the plain shape. Designated
// initialisers must follow the order of these fields.
struct Build {
    glm::vec3 hips{1.0f}, torso{1.0f}, head{1.0f}, arms{1.0f}, hands{1.0f}, legs{1.0f}, feet{1.0f};
    std::optional<Shape> hipsShape{}, torsoShape{}, headShape{};
};

// Spreads a Build over the array indexed by HumanBone; the torso's values go to the Spine bone.
std::array<LookBone, kHumanBoneCount> Bones(const Build& b) {
    // Entries start as a default LookBone, scale 1 and no replaced shape, so a bone not set below
    // looks like the plain body.
    std::array<LookBone, kHumanBoneCount> out{};
    auto set = [&out](B bone, glm::vec3 scale, std::optional<Shape> shape = std::nullopt) {
        out[static_cast<size_t>(bone)] = LookBone{scale, shape};
    };
    set(B::Hips, b.hips, b.hipsShape);
    set(B::Spine, b.torso, b.torsoShape);
    set(B::Head, b.head, b.headShape);
    for (B arm : {B::LeftArm, B::RightArm}) set(arm, b.arms);
    for (B hand : {B::LeftHand, B::RightHand}) set(hand, b.hands);
    for (B leg : {B::LeftLeg, B::RightLeg}) set(leg, b.legs);
    for (B foot : {B::LeftFoot, B::RightFoot}) set(foot, b.feet);
    return out;
}

// The head's origin is the neck; the face looks along +z, its centre about 0.1 up.
std::vector<CharacterLook> MakeLooks() {
    // Each emplace_back may move the vector's storage and leave the earlier references dangling.
    // Finish filling one look before adding the next, and don't touch a previous one afterwards.
    std::vector<CharacterLook> looks;

    // A stocky hauler: broad chest, thick limbs, a full beard and a neckerchief.
    CharacterLook& hauler = looks.emplace_back();
    // This look comes first, which makes it the one Default returns. Putting another before it
    // would change every character whose file names no model.
    hauler.model = "Hauler";
    // Limbs are thickened in x and z and keep y at 1, their length, because the joints stay where
    // they are for every look; a longer limb would no longer fit between them.
    hauler.bones = Bones({.hips = {1.25f, 1.1f, 1.2f},
                          .torso = {1.32f, 1.0f, 1.3f},
                          .head = {1.08f, 1.0f, 1.05f},
                          .arms = {1.4f, 1.0f, 1.4f},
                          .hands = glm::vec3(1.35f),
                          .legs = {1.3f, 1.0f, 1.3f},
                          .feet = {1.2f, 1.0f, 1.1f}});
    hauler.hair = {0.34f, 0.2f, 0.1f, 1.0f};
    hauler.accent = {0.78f, 0.16f, 0.14f, 1.0f};
    // Left is -x. A mirrored pair flips the sign of x and of the roll about z: the brows at -0.045
    // and 0.045 roll by -8 and 8 degrees, which lowers their inner ends into a frown. The hair's
    // -12 degree pitch raises its front edge, clear of the brows.
    hauler.parts = {
        {B::Head, "Beard", Shape::Sphere, {0.0f, 0.05f, 0.062f}, {}, {0.19f, 0.11f, 0.11f}, C::Hair},
        {B::Head,
         "Hair",
         Shape::Sphere,
         {0.0f, 0.16f, -0.02f},
         {-12.0f, 0.0f, 0.0f},
         {0.215f, 0.1f, 0.2f},
         C::Hair},
        {B::Head,
         "LeftBrow",
         Shape::Box,
         {-0.045f, 0.152f, 0.092f},
         {0.0f, 0.0f, -8.0f},
         {0.055f, 0.02f, 0.025f},
         C::Hair},
        {B::Head,
         "RightBrow",
         Shape::Box,
         {0.045f, 0.152f, 0.092f},
         {0.0f, 0.0f, 8.0f},
         {0.055f, 0.02f, 0.025f},
         C::Hair},
        {B::Head, "LeftEye", Shape::Sphere, {-0.042f, 0.122f, 0.094f}, {}, glm::vec3(0.034f), C::Dark},
        {B::Head, "RightEye", Shape::Sphere, {0.042f, 0.122f, 0.094f}, {}, glm::vec3(0.034f), C::Dark},
        {B::Head, "Nose", Shape::Sphere, {0.0f, 0.095f, 0.11f}, {}, {0.045f, 0.04f, 0.04f}, C::Skin},
        {B::Head,
         "Neckerchief",
         Shape::Cylinder,
         {0.0f, 0.005f, 0.0f},
         {-10.0f, 0.0f, 0.0f},
         {0.16f, 0.05f, 0.15f},
         C::Accent},
    };

    // A slim forest sprite: long pointed ears, a leafy crest and a ponytail.
    CharacterLook& sprite = looks.emplace_back();
    sprite.model = "Sprite";
    sprite.bones = Bones({.hips = {0.85f, 1.0f, 0.9f},
                          .torso = {0.8f, 1.0f, 0.82f},
                          .head = {0.95f, 1.1f, 0.95f},
                          .arms = {0.8f, 1.0f, 0.8f},
                          .hands = glm::vec3(0.9f),
                          .legs = {0.82f, 1.0f, 0.82f},
                          .feet = {0.9f, 1.0f, 1.0f}});
    sprite.hair = {0.62f, 0.3f, 0.1f, 1.0f};
    sprite.accent = {0.95f, 0.78f, 0.25f, 1.0f};
    // The ears are boxes 0.14 long, rolled by 58 degrees to opposite sides, so they point outwards
    // and somewhat up. Flipping just one of the two signs would turn that ear's tip in towards the
    // head. The sash hangs on the Spine bone, so it follows the torso and not the head.
    sprite.parts = {
        {B::Head,
         "LeftEar",
         Shape::Box,
         {-0.11f, 0.14f, -0.01f},
         {0.0f, 0.0f, 58.0f},
         {0.028f, 0.14f, 0.05f},
         C::Skin},
        {B::Head,
         "RightEar",
         Shape::Box,
         {0.11f, 0.14f, -0.01f},
         {0.0f, 0.0f, -58.0f},
         {0.028f, 0.14f, 0.05f},
         C::Skin},
        {B::Head,
         "Crest",
         Shape::Sphere,
         {0.0f, 0.175f, -0.015f},
         {-15.0f, 0.0f, 0.0f},
         {0.2f, 0.1f, 0.2f},
         C::Hair},
        {B::Head,
         "Leaf",
         Shape::Box,
         {0.0f, 0.235f, 0.03f},
         {35.0f, 0.0f, 45.0f},
         {0.07f, 0.07f, 0.02f},
         C::Accent},
        {B::Head,
         "Ponytail",
         Shape::Capsule,
         {0.0f, 0.1f, -0.12f},
         {-28.0f, 0.0f, 0.0f},
         {0.065f, 0.2f, 0.065f},
         C::Hair},
        {B::Head, "LeftEye", Shape::Sphere, {-0.04f, 0.12f, 0.084f}, {}, {0.04f, 0.046f, 0.03f}, C::Dark},
        {B::Head, "RightEye", Shape::Sphere, {0.04f, 0.12f, 0.084f}, {}, {0.04f, 0.046f, 0.03f}, C::Dark},
        {B::Spine,
         "Sash",
         Shape::Box,
         {0.0f, 0.15f, 0.0f},
         {0.0f, 0.0f, 35.0f},
         {0.05f, 0.36f, 0.15f},
         C::Accent},
    };

    // A square robot: box head with a glowing visor, an antenna, bolts for ears and a chest lamp.
    CharacterLook& robot = looks.emplace_back();
    robot.model = "Robot";
    // The box shapes replace the usual ones for torso and head alone; hips and limbs keep the
    // plain body's shapes.
    robot.bones = Bones({.hips = {1.05f, 1.0f, 1.1f},
                         .torso = {1.0f, 0.95f, 1.1f},
                         .head = {1.15f, 0.95f, 1.05f},
                         .arms = {1.1f, 1.0f, 1.1f},
                         .hands = glm::vec3(1.25f),
                         .legs = {1.05f, 1.0f, 1.05f},
                         .feet = {1.2f, 1.0f, 1.1f},
                         .torsoShape = Shape::Box,
                         .headShape = Shape::Box});
    robot.hair = {0.12f, 0.13f, 0.16f, 1.0f};
    robot.accent = {1.0f, 0.72f, 0.12f, 1.0f};
    // Here the light role is the glow of the eyes, so it overrides the cream default that the fox
    // relies on for its muzzle, chest and tail tip.
    robot.light = {0.45f, 0.95f, 1.0f, 1.0f};
    // Face parts are layered along z so that the front one shows: the visor ends at 0.1 + 0.015 =
    // 0.115 and the eyes at 0.116 + 0.005 = 0.121, in front of it. Thinner eyes or a deeper visor
    // would hide them. The bolts can share one 90 degree roll, because a cylinder looks the same
    // from either end.
    robot.parts = {
        {B::Head, "Visor", Shape::Box, {0.0f, 0.112f, 0.1f}, {}, {0.2f, 0.06f, 0.03f}, C::Hair},
        {B::Head, "LeftEye", Shape::Box, {-0.048f, 0.112f, 0.116f}, {}, {0.045f, 0.026f, 0.01f}, C::Light},
        {B::Head, "RightEye", Shape::Box, {0.048f, 0.112f, 0.116f}, {}, {0.045f, 0.026f, 0.01f}, C::Light},
        {B::Head, "Antenna", Shape::Cylinder, {0.0f, 0.23f, 0.0f}, {}, {0.016f, 0.09f, 0.016f}, C::Hair},
        {B::Head, "AntennaTip", Shape::Sphere, {0.0f, 0.285f, 0.0f}, {}, glm::vec3(0.045f), C::Accent},
        {B::Head,
         "LeftBolt",
         Shape::Cylinder,
         {-0.125f, 0.1f, 0.0f},
         {0.0f, 0.0f, 90.0f},
         {0.06f, 0.03f, 0.06f},
         C::Accent},
        {B::Head,
         "RightBolt",
         Shape::Cylinder,
         {0.125f, 0.1f, 0.0f},
         {0.0f, 0.0f, 90.0f},
         {0.06f, 0.03f, 0.06f},
         C::Accent},
        {B::Head, "Mouth", Shape::Box, {0.0f, 0.05f, 0.108f}, {}, {0.08f, 0.015f, 0.01f}, C::Hair},
        {B::Spine, "ChestLamp", Shape::Box, {0.0f, 0.2f, 0.1f}, {}, {0.08f, 0.06f, 0.02f}, C::Accent},
        {B::Spine, "Vent", Shape::Box, {0.0f, 0.1f, 0.1f}, {}, {0.14f, 0.02f, 0.02f}, C::Hair},
    };

    // A quick fox: pointed ears, a cream muzzle and chest, and a bushy tail with a white tip.
    CharacterLook& fox = looks.emplace_back();
    fox.model = "Fox";
    // The feet are left out and so stay at scale 1.
    fox.bones = Bones({.hips = {0.95f, 1.0f, 1.0f},
                       .torso = {0.95f, 1.0f, 0.95f},
                       .head = {1.02f, 0.95f, 1.0f},
                       .arms = {0.9f, 1.0f, 0.9f},
                       .hands = glm::vec3(0.95f),
                       .legs = {0.95f, 1.0f, 0.95f}});
    fox.hair = {0.12f, 0.08f, 0.06f, 1.0f};
    fox.accent = {0.2f, 0.22f, 0.3f, 1.0f};
    // The last number of a part is the index of its parent in this list. The ears come first, as 0
    // and 1, so that wedges and tips can hang on them; the tail is 13, and its tip names that
    // number. Adding, removing or moving a part before a parent shifts its index, and each
    // reference to it must change too. A wedge is 0.038 deep and turned by 90 degrees, so its
    // centre lies half of that, 0.019, beside the ear's middle. The tail's tip sits 0.16 along the
    // tail's own length and turns with it.
    fox.parts = {
        // Each ear is two wedges back to back, their upright edges meeting at the ear's middle: a
        // tall point, tilted a little outwards.
        {B::Head,
         "LeftEar",
         Shape::Sphere,
         {-0.055f, 0.17f, -0.01f},
         {0.0f, 0.0f, 14.0f},
         glm::vec3(0.05f),
         C::Skin},
        {B::Head,
         "RightEar",
         Shape::Sphere,
         {0.055f, 0.17f, -0.01f},
         {0.0f, 0.0f, -14.0f},
         glm::vec3(0.05f),
         C::Skin},
        {B::Head,
         "Inner",
         Shape::Ramp,
         {-0.019f, 0.06f, 0.0f},
         {0.0f, 90.0f, 0.0f},
         {0.03f, 0.12f, 0.038f},
         C::Skin,
         0},
        {B::Head,
         "Outer",
         Shape::Ramp,
         {0.019f, 0.06f, 0.0f},
         {0.0f, -90.0f, 0.0f},
         {0.03f, 0.12f, 0.038f},
         C::Skin,
         0},
        {B::Head,
         "Inner",
         Shape::Ramp,
         {0.019f, 0.06f, 0.0f},
         {0.0f, -90.0f, 0.0f},
         {0.03f, 0.12f, 0.038f},
         C::Skin,
         1},
        {B::Head,
         "Outer",
         Shape::Ramp,
         {-0.019f, 0.06f, 0.0f},
         {0.0f, 90.0f, 0.0f},
         {0.03f, 0.12f, 0.038f},
         C::Skin,
         1},
        {B::Head, "Tip", Shape::Sphere, {0.0f, 0.1f, 0.0f}, {}, glm::vec3(0.025f), C::Hair, 0},
        {B::Head, "Tip", Shape::Sphere, {0.0f, 0.1f, 0.0f}, {}, glm::vec3(0.025f), C::Hair, 1},
        {B::Head, "Muzzle", Shape::Sphere, {0.0f, 0.07f, 0.075f}, {}, {0.11f, 0.075f, 0.1f}, C::Light},
        {B::Head, "Nose", Shape::Sphere, {0.0f, 0.085f, 0.125f}, {}, glm::vec3(0.032f), C::Hair},
        {B::Head, "LeftEye", Shape::Sphere, {-0.042f, 0.128f, 0.086f}, {}, {0.034f, 0.04f, 0.03f}, C::Hair},
        {B::Head, "RightEye", Shape::Sphere, {0.042f, 0.128f, 0.086f}, {}, {0.034f, 0.04f, 0.03f}, C::Hair},
        {B::Spine, "Chest", Shape::Sphere, {0.0f, 0.2f, 0.06f}, {}, {0.12f, 0.13f, 0.06f}, C::Light},
        {B::Hips,
         "Tail",
         Shape::Capsule,
         {0.0f, 0.0f, -0.1f},
         {-125.0f, 0.0f, 0.0f},
         {0.11f, 0.34f, 0.11f},
         C::Skin},
        {B::Hips, "TailTip", Shape::Sphere, {0.0f, 0.16f, 0.0f}, {}, {0.1f, 0.12f, 0.1f}, C::Light, 13},
    };
    return looks;
}

// The function-local static is built on the first call, and C++ guarantees that happens once even
// with several threads. The vector isn't changed afterwards, so pointers and references into it
// hold until the program's statics are destroyed.
const std::vector<CharacterLook>& Catalogue() {
    static const std::vector<CharacterLook> looks = MakeLooks();
    return looks;
}

}  // namespace

// Hair, accent and light come from this look, while skin is passed in because it belongs to the
// character's material. The colour is returned by value, so a later change of skin needs another
// call.
glm::vec4 CharacterLook::Colour(LookColour role, const glm::vec4& skin) const {
    switch (role) {
        case LookColour::Hair:
            return hair;
        case LookColour::Accent:
            return accent;
        case LookColour::Dark:
            // The same near-black in every look, and so the one role that is neither a field nor
            // an argument.
            return {0.08f, 0.08f, 0.1f, 1.0f};
        case LookColour::Light:
            return light;
        case LookColour::Skin:
            break;
    }
    // Skin ends up here, as would a value outside the enumerators, so an unknown role takes the
    // skin's colour.
    return skin;
}

// The comparison is exact and case-sensitive: "Fox" is found, "fox" gives null. It doesn't fall
// back to Default; that choice is left to the caller.
const CharacterLook* CharacterLooks::Find(std::string_view model) {
    for (const CharacterLook& look : Catalogue()) {
        if (look.model == model) return &look;
    }
    return nullptr;
}

// Needs a catalogue with at least one look, since front() on an empty vector is undefined.
const CharacterLook& CharacterLooks::Default() { return Catalogue().front(); }

// The views refer to string literals in MakeLooks, so they outlive the returned vector.
std::vector<std::string_view> CharacterLooks::Names() {
    std::vector<std::string_view> names;
    for (const CharacterLook& look : Catalogue()) names.push_back(look.model);
    return names;
}

}  // namespace hh
