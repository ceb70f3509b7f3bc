/*
 * Builds a playable character in code: a tree of bones with visible shapes, colliders, bodies and
 * joints, then the look's extra parts, then the gameplay components that drive it. Build runs the
 * steps in a fixed order, and the Skeleton returned by the first step carries the bones, animator
 * and skinned mesh into the later ones. The bone table gives the plain body; a look changes only
 * what is drawn, so physics and anchors stay the same for all looks. When more than one look was
 * built, a CharacterLookSwitch is added to change between them.
 */
#include "content/prefabs/CharacterTemplate.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <glm/glm.hpp>
#include <optional>
#include <string>

#include "character/CharacterChannels.h"
#include "character/PlayerCredentialsAsset.h"
#include "character/PlayersContainerAsset.h"
#include "character/UniqueIdentityAsset.h"
#include "content/SharedAssets.h"
#include "content/data/CharacterProfiles.h"
#include "content/models/CharacterLooks.h"
#include "content/models/Shapes.h"
#include "content/prefabs/CharacterLookSwitch.h"
#include "core/Assets.h"
#include "core/Channel.h"
#include "platform/anim/Animator.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "run/CharacterAnimatorController.h"
#include "run/CharacterBody.h"
#include "run/CharacterDisplay.h"
#include "run/CharacterEventReferencesHandler.h"
#include "run/RagdollHandler.h"

namespace hh {

namespace {

using Shape = PrimitiveShape;

enum class ColliderShape { Box, Capsule };

// One bone: where it sits on its parent, how it looks, how it collides and how it hangs on its parent.
struct BoneLayout {
    // Also the bone's index in the Skeleton arrays and in a look's bones.
    HumanBone bone;
    const char* name;
    std::optional<HumanBone> parent;  // none: the armature
    glm::vec3 position;               // local, on the parent
    Shape shape;
    glm::vec3 size;    // of the visible part
    glm::vec3 offset;  // of the visible part and of the collider, from the bone's origin (its pivot)
    ColliderShape collider;
    float mass;
    bool hinge;      // a hinge about x (feet) rather than a ball joint
    // For the feet this is the hinge's own axis, x, not the direction of the bone.
    glm::vec3 axis;  // along the bone, away from the pivot
    float swing;     // cone half-angle, radians (hinge: the range either way)
    float twist;
};

constexpr std::array<BoneLayout, kHumanBoneCount> kBones = {{
    {HumanBone::Hips,
     "Hips",
     std::nullopt,
     {0.0f, 0.5f, 0.0f},
     Shape::Box,
     {0.24f, 0.12f, 0.15f},
     {0.0f, 0.0f, 0.0f},
     ColliderShape::Box,
     3.0f,
     false,
     {0.0f, 1.0f, 0.0f},
     0.0f,
     0.0f},
    {HumanBone::Spine,
     "Spine",
     HumanBone::Hips,
     {0.0f, 0.06f, 0.0f},
     Shape::Capsule,
     {0.26f, 0.32f, 0.17f},
     {0.0f, 0.15f, 0.0f},
     ColliderShape::Box,
     4.0f,
     false,
     {0.0f, 1.0f, 0.0f},
     0.35f,
     0.25f},
    {HumanBone::Head,
     "Head",
     HumanBone::Spine,
     {0.0f, 0.31f, 0.0f},
     Shape::Sphere,
     {0.2f, 0.2f, 0.2f},
     {0.0f, 0.1f, 0.0f},
     ColliderShape::Capsule,
     1.0f,
     false,
     {0.0f, 1.0f, 0.0f},
     0.5f,
     0.4f},
    {HumanBone::LeftArm,
     "LeftArm",
     HumanBone::Spine,
     {-0.16f, 0.27f, 0.0f},
     Shape::Capsule,
     {0.07f, 0.27f, 0.07f},
     {0.0f, -0.135f, 0.0f},
     ColliderShape::Capsule,
     0.6f,
     false,
     {0.0f, -1.0f, 0.0f},
     1.3f,
     0.5f},
    {HumanBone::RightArm,
     "RightArm",
     HumanBone::Spine,
     {0.16f, 0.27f, 0.0f},
     Shape::Capsule,
     {0.07f, 0.27f, 0.07f},
     {0.0f, -0.135f, 0.0f},
     ColliderShape::Capsule,
     0.6f,
     false,
     {0.0f, -1.0f, 0.0f},
     1.3f,
     0.5f},
    {HumanBone::LeftHand,
     "LeftHand",
     HumanBone::LeftArm,
     {0.0f, -0.27f, 0.0f},
     Shape::Sphere,
     {0.07f, 0.07f, 0.07f},
     {0.0f, -0.03f, 0.0f},
     ColliderShape::Capsule,
     0.2f,
     false,
     {0.0f, -1.0f, 0.0f},
     0.6f,
     0.3f},
    {HumanBone::RightHand,
     "RightHand",
     HumanBone::RightArm,
     {0.0f, -0.27f, 0.0f},
     Shape::Sphere,
     {0.07f, 0.07f, 0.07f},
     {0.0f, -0.03f, 0.0f},
     ColliderShape::Capsule,
     0.2f,
     false,
     {0.0f, -1.0f, 0.0f},
     0.6f,
     0.3f},
    {HumanBone::LeftLeg,
     "LeftLeg",
     HumanBone::Hips,
     {-0.07f, -0.03f, 0.0f},
     Shape::Capsule,
     {0.09f, 0.41f, 0.09f},
     {0.0f, -0.205f, 0.0f},
     ColliderShape::Capsule,
     1.2f,
     false,
     {0.0f, -1.0f, 0.0f},
     0.9f,
     0.3f},
    {HumanBone::RightLeg,
     "RightLeg",
     HumanBone::Hips,
     {0.07f, -0.03f, 0.0f},
     Shape::Capsule,
     {0.09f, 0.41f, 0.09f},
     {0.0f, -0.205f, 0.0f},
     ColliderShape::Capsule,
     1.2f,
     false,
     {0.0f, -1.0f, 0.0f},
     0.9f,
     0.3f},
    {HumanBone::LeftFoot,
     "LeftFoot",
     HumanBone::LeftLeg,
     {0.0f, -0.41f, 0.0f},
     Shape::Box,
     {0.09f, 0.05f, 0.15f},
     {0.0f, -0.035f, 0.03f},
     ColliderShape::Box,
     0.3f,
     true,
     {1.0f, 0.0f, 0.0f},
     0.6f,
     0.0f},
    {HumanBone::RightFoot,
     "RightFoot",
     HumanBone::RightLeg,
     {0.0f, -0.41f, 0.0f},
     Shape::Box,
     {0.09f, 0.05f, 0.15f},
     {0.0f, -0.035f, 0.03f},
     ColliderShape::Box,
     0.3f,
     true,
     {1.0f, 0.0f, 0.0f},
     0.6f,
     0.0f},
}};

// An empty child marking a place on a bone. The position is measured from the bone's pivot, so the
// anchor follows the bone when it is animated or falls as a ragdoll.
GameObject& Anchor(GameObject& bone, const char* name, glm::vec3 position) {
    GameObject& anchor = bone.CreateChild(name);
    anchor.transform().SetLocalPosition(position);
    return anchor;
}

// The bone's collider, its body (still: kinematic, no gravity) and its joint to the parent bone.
void AddPhysics(GameObject& bone, const BoneLayout& layout, Rigidbody* parentBody) {
    // Set per bone, since the layer belongs to the object that carries the collider.
    bone.layer = CharacterTemplate::kRagdollLayer;
    if (layout.collider == ColliderShape::Box) {
        auto& box = bone.AddComponent<BoxCollider>();
        box.SetSize(layout.size);
        box.SetCenter(layout.offset);
    } else {
        auto& capsule = bone.AddComponent<CapsuleCollider>();
        // The thinner of the two widths decides, so the capsule does not stick out sideways; an
        // arm 0.07 wide gets a radius of 0.035.
        capsule.SetRadius(0.5f * std::min(layout.size.x, layout.size.z));
        capsule.SetHeight(layout.size.y);
        capsule.SetCenter(layout.offset);
    }
    auto& body = bone.AddComponent<Rigidbody>();
    body.SetMass(layout.mass);
    body.SetUseGravity(false);
    body.SetIsKinematic(true);
    // The hips have no parent body: they are the free root of the ragdoll, and their swing and
    // twist values go unused.
    if (parentBody == nullptr) return;
    auto& joint = bone.AddComponent<Joint>();
    joint.connectedBody = parentBody;
    joint.axis = layout.axis;
    if (layout.hinge) {
        joint.kind = JointKind::Hinge;
        // The range is symmetric about the built pose: 0.6 for a foot lets it turn about 34
        // degrees either way. The twist value is not read for a hinge.
        joint.lowerAngle = -layout.swing;
        joint.upperAngle = layout.swing;
    } else {
        joint.kind = JointKind::ConeTwist;
        // Equal spans make the cone round; an arm's 1.3 radians is about 74 degrees to any side.
        joint.swingSpan1 = layout.swing;
        joint.swingSpan2 = layout.swing;
        joint.twistSpan = layout.twist;
    }
}

// Finds a character's look through its identity's Id in the profiles, and falls back to the
// default look when the character, its identity, its profile or the profile's look is missing.
// Callers keep and compare the address of the result, so a look must stay at one address for as
// long as the characters built from it live.
const CharacterLook& LookOf(const PlayerCredentialsAsset* character, Assets& assets) {
    if (character == nullptr || character->characterIdentity == nullptr) return CharacterLooks::Default();
    const CharacterProfile* profile =
        assets.single<CharacterProfiles>().Find(character->characterIdentity->Id);
    return profile != nullptr && profile->look != nullptr ? *profile->look : CharacterLooks::Default();
}

// The look's extra parts on the bones; those that follow the skin join the skinned parts.
std::vector<Ref<GameObject>> AddLookParts(const CharacterLook& look,
                                          const std::array<GameObject*, kHumanBoneCount>& bones,
                                          glm::vec4 skin, SkinnedMeshRenderer& skinMesh) {
    // Only parts sitting directly on a bone are returned. Parts nested under them are hidden and
    // shown along with their parent, so the look switch does not need to know them.
    std::vector<Ref<GameObject>> tops;
    std::vector<GameObject*> built;
    for (const LookPart& part : look.parts) {
        // A non-negative `under` is the index of an earlier part in the same look: 0 hangs this
        // part on the look's first one. A part therefore has to be listed after the one it hangs
        // on. Otherwise it goes on its bone.
        GameObject& parent = part.under >= 0 && static_cast<size_t>(part.under) < built.size()
                                 ? *built[static_cast<size_t>(part.under)]
                                 : *bones[static_cast<size_t>(part.bone)];
        GameObject& object = parent.CreateChild(part.name);
        object.transform().SetLocalPosition(part.position);
        object.transform().SetLocalEulerAngles(part.euler);
        (void)AddShape(object, part.shape, part.size, look.Colour(part.colour, skin));
        // Skin-coloured parts are registered with the skinned mesh beside the bones' own parts;
        // parts in other colours stay out of it.
        if (part.colour == LookColour::Skin) skinMesh.parts.emplace_back(object.GetComponent<MeshRenderer>());
        // Nested parts are recorded too, so that positions here keep matching the indices in
        // look.parts.
        built.push_back(&object);
        if (part.under < 0) tops.emplace_back(object);
    }
    return tops;
}

// The bones under the armature, each with its visible part, physics and place in the skinned mesh.
struct Skeleton {
    // References, not copies: the Skeleton is a short-lived handle to objects owned by the scene
    // tree, passed between the build steps.
    GameObject& cameraTarget;
    GameObject& armature;
    Animator& animator;
    SkinnedMeshRenderer& skinMesh;
    // Indexed by HumanBone; an entry is null until BuildSkeleton has made that bone.
    std::array<GameObject*, kHumanBoneCount> bones{};
    // The shapes as laid out in the table, kept because a look overwrites the renderers' own
    // values and the next look must scale from the plain ones.
    std::array<CharacterLookSwitch::BonePart, kHumanBoneCount> plain{};

    // Does not check for null, so during the build it may be asked only for bones already made.
    [[nodiscard]] GameObject& bone(HumanBone b) const { return *bones[static_cast<size_t>(b)]; }
};

Skeleton BuildSkeleton(GameObject& root, glm::vec4 skin) {
    // Placed under the root rather than a bone, so the camera's target does not bob with the
    // animation or drop with the ragdoll.
    GameObject& cameraTarget = root.CreateChild(std::string(CharacterTemplate::kCameraTarget));
    cameraTarget.transform().SetLocalPosition({0.0f, 0.6f, 0.0f});
    GameObject& rig = root.CreateChild("Rig");
    rig.transform().SetLocalPosition({0.0f, CharacterTemplate::kRigHeight, 0.0f});
    GameObject& armature = rig.CreateChild(std::string(CharacterTemplate::kArmature));
    // Undoes the rig's height: the rig's pivot is raised by kRigHeight while the armature's origin
    // returns to the root's level, where the feet stand. The two offsets have to change together.
    armature.transform().SetLocalPosition({0.0f, -CharacterTemplate::kRigHeight, 0.0f});

    // The braces evaluate left to right, so the Animator is added before the SkinnedMeshRenderer.
    // The arrays start out empty and are filled by the loop.
    Skeleton s{cameraTarget, armature, armature.AddComponent<Animator>(),
               armature.AddComponent<SkinnedMeshRenderer>()};
    for (const BoneLayout& layout : kBones) {
        GameObject& parent = layout.parent ? s.bone(*layout.parent) : armature;
        GameObject& bone = parent.CreateChild(layout.name);
        bone.transform().SetLocalPosition(layout.position);
        (void)AddShape(bone, layout.shape, layout.size, skin, layout.offset);
        s.skinMesh.parts.emplace_back(bone.GetComponent<MeshRenderer>());
        s.plain[static_cast<size_t>(layout.bone)] = {bone.GetComponent<MeshRenderer>(), layout.shape,
                                                     layout.size, layout.offset};
        s.animator.SetBone(layout.bone, &bone.transform());
        // The parent's Rigidbody exists by now because its row was handled earlier. The joint is
        // made after the bone has its local position, so the built pose is in place by then.
        AddPhysics(bone, layout, layout.parent ? parent.GetComponent<Rigidbody>() : nullptr);
        // From here on, later rows can name this bone as their parent.
        s.bones[static_cast<size_t>(layout.bone)] = &bone;
    }
    return s;
}

// The character's own look (the face too, so that the facing shows) on the bones; the menu's model
// carries every character's and wears the one on show.
std::vector<CharacterLookSwitch::Worn> Dress(Skeleton& s, const CharacterLook& own, glm::vec4 skin,
                                             Assets& assets, bool everyLook) {
    // The character's own look comes first and is present even when it is the only one.
    std::vector<const CharacterLook*> worn{&own};
    if (everyLook) {
        for (const PlayerCredentialsAsset* other : assets.single<PlayersContainerAsset>().players) {
            const CharacterLook* look = &LookOf(other, assets);
            // Characters sharing a look, such as those that fall back to the default, get one set
            // of parts between them. With own look A and players wearing A, B and B, two sets are
            // built: A and B.
            if (std::find(worn.begin(), worn.end(), look) == worn.end()) worn.push_back(look);
        }
    }
    std::vector<CharacterLookSwitch::Worn> dressed;
    for (const CharacterLook* look : worn)
        dressed.push_back({look, AddLookParts(*look, s.bones, skin, s.skinMesh)});
    // Done here, and not left to the look switch, because a character with a single look gets no
    // switch. Only the renderers change; bone transforms, colliders and joints keep their plain
    // sizes.
    for (size_t b = 0; b < kHumanBoneCount; ++b) CharacterLookSwitch::Reshape(s.plain[b], own.bones[b]);
    return dressed;
}

// The accessory anchors and the coin bucket; the body component puts the worn accessories on them.
CharacterBody& AddBody(GameObject& holder, const Skeleton& s, PlayerCredentialsAsset& character,
                       Assets& assets) {
    // Anchor places follow the plain shapes: the head is 0.2 tall above its pivot, so 0.2 is its
    // crown, and the backpack's -0.085 is half the spine's 0.17 depth, on the back since the
    // character faces +z. A change to the bone table needs a matching change here.
    GameObject& hat = Anchor(s.bone(HumanBone::Head), "HatPosition", {0.0f, 0.2f, 0.0f});
    GameObject& backpack = Anchor(s.bone(HumanBone::Spine), "BackPackPosition", {0.0f, 0.15f, -0.085f});
    // The name is passed as a bare character pointer, so kCoinBucket must be null-terminated. The
    // bucket's shape spans 0.31 to 0.37 above the spine's pivot, its bottom level with the top of
    // the torso.
    GameObject& bucket =
        Anchor(s.bone(HumanBone::Spine), CharacterTemplate::kCoinBucket.data(), {0.0f, 0.36f, -0.13f});
    (void)AddShape(bucket, Shape::Cylinder, {0.15f, 0.06f, 0.15f}, {0.55f, 0.36f, 0.18f, 1.0f},
                   {0.0f, -0.02f, 0.0f});
    GameObject& belt = Anchor(s.bone(HumanBone::Hips), "BeltPosition", {0.0f, 0.02f, 0.0f});
    GameObject& leftGlove = Anchor(s.bone(HumanBone::LeftHand), "LeftGlovePosition", {0.0f, -0.03f, 0.0f});
    GameObject& rightGlove = Anchor(s.bone(HumanBone::RightHand), "RightGlovePosition", {0.0f, -0.03f, 0.0f});
    GameObject& leftShoe = Anchor(s.bone(HumanBone::LeftFoot), "LeftShoePosition", {0.0f, -0.035f, 0.03f});
    GameObject& rightShoe = Anchor(s.bone(HumanBone::RightFoot), "RightShoePosition", {0.0f, -0.035f, 0.03f});

    // Game over comes from the channels shared by the game, while the reset event is this
    // character's own.
    auto& body = holder.AddComponent<CharacterBody>(CharacterBody::Links{
        .GameOverEvent = GameChannels::Of(assets).GameOverEvent,
        .CharacterBodyResetEvent = character.channels().CharacterBodyResetEvent,
    });
    body.HatPosition = &hat;
    body.BackPackPosition = &backpack;
    body.playerCredentialsAsset = &character;
    body.RightShoePosition = &rightShoe;
    body.LeftShoePosition = &leftShoe;
    body.RightGlovePosition = &rightGlove;
    body.LeftGlovePosition = &leftGlove;
    body.BeltPosition = &belt;
    body.skinMesh = &s.skinMesh;
    body.bodyParent = &s.armature;
    return body;
}

// The animation, ragdoll, camera-target and stat-display components beside the body.
void AddBodyHelpers(GameObject& holder, const Skeleton& s, PlayerCredentialsAsset& character,
                    Assets& assets) {
    GameChannels& channels = GameChannels::Of(assets);
    auto& animation = holder.AddComponent<CharacterAnimatorController>(CharacterAnimatorController::Links{
        .playerCredentialsAsset = character,
        .GameStartEvent = channels.GameStartEvent,
        .LevelCompleteEvent = channels.LevelCompleteEvent,
        // The jump press raises PlayJumpAnimationEvent; the controller listens to it under its own name.
        .playerJumpAnimationEvent = channels.PlayJumpAnimationEvent,
        .playerRunAnimationEvent = channels.playerRunAnimationEvent,
    });
    // The animator sits on the armature, not beside the controller, so it has to be handed over.
    animation.animator = &s.animator;
    animation.MainParent = &holder;

    auto& ragdoll = holder.AddComponent<RagdollHandler>(RagdollHandler::Links{channels.GameOverEvent});
    // The bones' bodies and joints all lie below the armature, which makes it the top of the
    // ragdoll.
    ragdoll.parent = &s.armature;

    auto& references = holder.AddComponent<CharacterEventReferencesHandler>();
    references.playerCredentials = &character;
    references.camObject = &s.cameraTarget;

    auto& display = holder.AddComponent<CharacterDisplay>(
        CharacterDisplay::Links{channels.updatePlayerCredentials_UI_Event});
    display.playerCredentialsAsset = &character;
}

}  // namespace

// The builder holds references to the character and the assets, so both must outlive the Prefab.
// An identity with Id 3 gives the name "CharacterModel3"; a character without an identity is named
// with 0.
Prefab CharacterTemplate::Make(PlayerCredentialsAsset& character, Assets& assets) {
    const int id = character.characterIdentity != nullptr ? character.characterIdentity->Id : 0;
    return Prefab{fmt::format("CharacterModel{}", id),
                  [&character, &assets](GameObject& root) { Build(root, character, assets); }};
}

void CharacterTemplate::Build(GameObject& root, PlayerCredentialsAsset& character, Assets& assets,
                              GameObject* owner, bool everyLook) {
    // With an owner, the gameplay components go on it while the bones and visible parts still go
    // under root; without one, root carries both.
    GameObject& holder = owner != nullptr ? *owner : root;
    const glm::vec4 skin = character.characterSkinMaterial != nullptr
                               ? character.characterSkinMaterial->colour
                               : glm::vec4(0.8f, 0.8f, 0.8f, 1.0f);
    Skeleton skeleton = BuildSkeleton(root, skin);
    const CharacterLook& own = LookOf(&character, assets);
    // Needs the finished bones, and must come before the switch below, which takes over the parts
    // made here.
    std::vector<CharacterLookSwitch::Worn> dressed = Dress(skeleton, own, skin, assets, everyLook);
    CharacterBody& body = AddBody(holder, skeleton, character, assets);
    AddBodyHelpers(holder, skeleton, character, assets);
    // One look means nothing to change to, and Dress has already put it on.
    if (dressed.size() > 1) {
        auto& looks = holder.AddComponent<CharacterLookSwitch>();
        // The plain shapes, not the renderers' present values, which the character's own look has
        // already scaled.
        looks.bones = skeleton.plain;
        looks.looks = std::move(dressed);
        looks.body = &body;
        // Goes through the same lookup as Dress, so the addresses match the looks built there. The
        // assets are held by reference and must outlive the component.
        looks.lookOf = [&assets](const PlayerCredentialsAsset* shown) { return &LookOf(shown, assets); };
        // Comes last, once the bones and looks are set: the parts of the other looks were built
        // visible, and this hides them. It also records the own look as shown, so the first Follow
        // does no work unless the character has changed.
        looks.Show(&own);
    }
}

}  // namespace hh
