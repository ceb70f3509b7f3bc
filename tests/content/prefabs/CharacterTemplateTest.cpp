// The shipped character model on a real Engine with Bullet: its shape and anchors, its dressing with
// the shipped accessory looks, its run cycle, and its collapse when the run fails.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "character/CharacterChannels.h"
#include "character/PlayerCredentialsAsset.h"
#include "content/SharedAssets.h"
#include "content/loader/ContentLoader.h"
#include "content/prefabs/CharacterTemplate.h"
#include "content/prefabs/RunTemplates.h"
#include "content/prefabs/RunnerTemplate.h"
#include "core/Assets.h"
#include "core/Channel.h"
#include "persistence/GameKeysAsset.h"
#include "platform/anim/Animator.h"
#include "platform/app/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Joint.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Scene.h"
#include "run/BottleInfo.h"
#include "run/CharacterAnimatorController.h"
#include "run/CharacterBody.h"
#include "run/CharacterEventReferencesHandler.h"
#include "run/RagdollHandler.h"

namespace hh {
namespace {

// Drives the shipped character model inside a real engine and checks it against the loaded
// content. The constructor fills one asset registry, points the game keys at an in-memory store
// and picks Character1; Spawn then instantiates its model and remembers the armature, from which
// Bone resolves paths. Tests choose what is worn before they instantiate, then advance the engine
// with Frames and raise channels to start a run, redress the body or end the run. Many results are
// read straight after a raise with no step in between, so those handlers have to act at once.
class CharacterTemplateTest : public ::testing::Test {
  protected:
    CharacterTemplateTest() {
        CreateSharedAssets(assets);
        std::string error;
        // A non-fatal check, because the fatal ASSERT macros return from the function and cannot
        // be used in a constructor.
        EXPECT_TRUE(ContentLoader::Load(HH_CONTENT_DIR, assets, error)) << error;
        // The keys are given the address of the store, which is declared ahead of the assets and
        // so is destroyed after them. Each test gets a new fixture and with it a store of its own,
        // so nothing worn in one test carries over to the next.
        keys().SetStore(&store);
        character = &assets.get<PlayerCredentialsAsset>("Character1");
    }

    GameObject& Spawn() {
        const Prefab* model = assets.find<Prefab>("Character1.model");
        EXPECT_NE(model, nullptr);
        GameObject& root = scene.Instantiate(*model);
        // Bone searches from this armature, so it can be called only after Spawn, and a second
        // Spawn would point it at the newer model.
        armature = &root.transform().Find("Rig/Armature")->gameObject();
        return root;
    }
    // Paths start below the armature, as in "Hips/Spine/Head", and name each level on the way
    // down.
    GameObject& Bone(const char* path) const {
        Transform* t = armature->transform().Find(path);
        EXPECT_NE(t, nullptr) << path;
        return t->gameObject();
    }
    GameKeysAsset& keys() { return assets.single<GameKeysAsset>(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.StepFixed();
    }
    // The lowest point of any visible part under `object` (only of the bones' own, with `bonesOnly`:
    // what the colliders stand for). Round shapes count as round: a ball by its centre and radius, a
    // capsule by its two cap centres and radius, a box by its corners.
    static float Lowest(const GameObject& object, bool bonesOnly = false) {
        // Stays at 1e9 when no mesh is counted, so a result near zero proves that visible parts
        // were found.
        float lowest = 1e9f;
        for (const MeshRenderer* mesh : object.GetComponentsInChildren<MeshRenderer>()) {
            // A bone's own mesh sits on the same object as its Rigidbody. Skipping the others
            // leaves out decoration and accessories.
            if (bonesOnly && mesh->gameObject().GetComponent<Rigidbody>() == nullptr) continue;
            const Transform& t = mesh->transform();
            const glm::vec3 half = 0.5f * mesh->size;
            switch (mesh->shape) {
                case PrimitiveShape::Sphere:
                case PrimitiveShape::Capsule: {
                    // Caps are ellipsoids with the part's x and z half-sizes; how far one reaches down
                    // is the length of its semi-axes' world y parts.
                    const float cap = std::min(half.x, half.z);
                    const glm::quat q = t.rotation();
                    // The y extent of a rotated ellipsoid is the root of the summed squares of its
                    // semi-axes' y parts. Upright with half sizes (0.1, 0.3, 0.1), cap is 0.1,
                    // down is 0.1 and reach is 0.2, so the lowest point lies 0.3 below the centre.
                    // Lying along x, both ends are level and it lies 0.1 below.
                    const float down =
                        glm::length(glm::vec3((q * glm::vec3(half.x, 0, 0)).y, (q * glm::vec3(0, cap, 0)).y,
                                              (q * glm::vec3(0, 0, half.z)).y));
                    // Clamped at zero so that a capsule no taller than it is wide becomes a ball
                    // instead of swapping its ends. A sphere has no reach, so both turns of the
                    // loop test its centre.
                    const float reach =
                        mesh->shape == PrimitiveShape::Sphere ? 0.0f : std::max(0.0f, half.y - cap);
                    for (float end : {-reach, reach}) {
                        lowest = std::min(
                            lowest, t.TransformPoint(mesh->offset + glm::vec3(0.0f, end, 0.0f)).y - down);
                    }
                    break;
                }
                default:
                    for (int corner = 0; corner < 8; ++corner) {
                        // The three low bits of the index pick the signs of x, y and z: corner 5
                        // is binary 101, giving +x, -y and +z.
                        const glm::vec3 sign{corner & 1 ? 1.0f : -1.0f, corner & 2 ? 1.0f : -1.0f,
                                             corner & 4 ? 1.0f : -1.0f};
                        lowest = std::min(lowest, t.TransformPoint(mesh->offset + sign * half).y);
                    }
            }
        }
        return lowest;
    }

    MemoryPreferenceStore store;
    Assets assets;  // outlives the scene, whose components unsubscribe from its channels
    Engine engine;
    // Members initialise in declaration order, so physics is installed after the engine exists and
    // before the scene is created.
    PhysicsSystem& physics = PhysicsSystem::Install(engine);
    Scene& scene = engine.scenes.CreateEmptyActive("Test");
    PlayerCredentialsAsset* character = nullptr;
    // Null until Spawn runs.
    GameObject* armature = nullptr;
};

TEST_F(CharacterTemplateTest, StandsAboutOneUnitTallWithItsAnchorsWired) {
    GameObject& root = Spawn();
    EXPECT_EQ(root.name, "CharacterModel1");
    EXPECT_NEAR(Lowest(root), 0.0f, 1e-3f) << "feet on the root's origin";
    const Transform& hat = Bone("Hips/Spine/Head/HatPosition").transform();
    // The height of the model is judged by the hat anchor, which may lie between 0.9 and 1.1 above
    // the root.
    EXPECT_NEAR(hat.position().y, 1.0f, 0.1f);

    const auto* body = root.GetComponent<CharacterBody>();
    ASSERT_NE(body, nullptr);
    // The anchors are compared by address, so a different object that merely shares the name would
    // fail.
    EXPECT_EQ(body->HatPosition.get(), &hat.gameObject());
    EXPECT_EQ(body->BackPackPosition.get(), &Bone("Hips/Spine/BackPackPosition"));
    EXPECT_EQ(body->BeltPosition.get(), &Bone("Hips/BeltPosition"));
    EXPECT_EQ(body->RightGlovePosition.get(), &Bone("Hips/Spine/RightArm/RightHand/RightGlovePosition"));
    EXPECT_EQ(body->LeftShoePosition.get(), &Bone("Hips/LeftLeg/LeftFoot/LeftShoePosition"));
    EXPECT_GT(body->RightGlovePosition->transform().position().x, 0.0f) << "right is +x, facing +z";
    EXPECT_EQ(body->playerCredentialsAsset, character);
    // The links must refer to the very event objects that the channels own; a raise on a separate
    // copy would never reach the body.
    EXPECT_EQ(&body->links.GameOverEvent, &GameChannels::Of(assets).GameOverEvent);
    EXPECT_EQ(&body->links.CharacterBodyResetEvent, &character->channels().CharacterBodyResetEvent);

    const Transform& bucket = Bone("Hips/Spine/CoinBucket").transform();
    EXPECT_LT(bucket.position().z, -0.05f) << "on the back";
    EXPECT_GT(bucket.position().y, 0.7f);

    const auto* references = root.GetComponent<CharacterEventReferencesHandler>();
    ASSERT_NE(references, nullptr);
    EXPECT_EQ(references->playerCredentials, character);
    EXPECT_EQ(references->camObject.get(), &root.transform().Find("CameraTarget")->gameObject());

    auto* animator = armature->GetComponent<Animator>();
    for (size_t b = 0; b < kHumanBoneCount; ++b) {
        EXPECT_NE(animator->GetBone(static_cast<HumanBone>(b)), nullptr) << b;
    }
    // The run start puts the armature at its rest placement: the body does not jump.
    const glm::vec3 before = armature->transform().position();
    GameChannels::Of(assets).GameStartEvent.Raise();
    // Read without stepping the engine, so the start event has to set the phase during the raise.
    EXPECT_EQ(animator->GetInteger("Phase"), 1);
    EXPECT_NEAR(glm::length(armature->transform().position() - before), 0.0f, 1e-6f);
}

// What the physics and the accessories see of a body: every bone's place, collider and anchors.
std::vector<float> PhysicalFigures(const GameObject& armature) {
    // Everything goes into one flat list in hierarchy order, so two bodies compare equal only if
    // they have the same bones, collider kinds and anchors in the same order. The comparison is
    // exact, with no tolerance.
    std::vector<float> out;
    auto add = [&out](glm::vec3 v) { out.insert(out.end(), {v.x, v.y, v.z}); };
    for (const Rigidbody* body : armature.GetComponentsInChildren<Rigidbody>()) {
        add(body->transform().localPosition());
        if (const auto* box = body->gameObject().GetComponent<BoxCollider>()) {
            add(box->size());
            add(box->center());
        }
        if (const auto* capsule = body->gameObject().GetComponent<CapsuleCollider>()) {
            out.insert(out.end(), {capsule->radius(), capsule->height()});
            add(capsule->center());
        }
        // Only direct children are looked at; an anchor deeper down is picked up when the loop
        // reaches the bone that holds it.
        for (const Transform* child : body->transform().children()) {
            if (child->gameObject().name.ends_with("Position") || child->gameObject().name == "CoinBucket")
                add(child->localPosition());
        }
    }
    return out;
}

TEST_F(CharacterTemplateTest, EachCharacterHasItsOwnBuildOnTheSameBones) {
    std::vector<float> plain;
    std::set<std::vector<float>> builds;
    std::set<std::set<std::string>> silhouettes;
    for (int id = 1; id <= 4; ++id) {
        const Prefab* model = assets.find<Prefab>("Character" + std::to_string(id) + ".model");
        ASSERT_NE(model, nullptr);
        GameObject& root = scene.Instantiate(*model);
        const GameObject& bones = root.transform().Find("Rig/Armature")->gameObject();
        EXPECT_NEAR(Lowest(root), 0.0f, 1e-3f) << "character " << id << ": feet on the root's origin";
        // The first character sets the reference and trivially matches it; the other three are
        // measured against it.
        if (id == 1) plain = PhysicalFigures(bones);
        EXPECT_EQ(PhysicalFigures(bones), plain) << "character " << id << " runs on the same body";

        std::vector<float> build;
        std::set<std::string> parts;
        for (const MeshRenderer* mesh : root.GetComponentsInChildren<MeshRenderer>()) {
            // Meshes on a bone give the proportions, and the rest give the set of named parts. The
            // shape is stored beside the size, so a ball and a box of equal size still count as
            // different builds.
            if (mesh->gameObject().GetComponent<Rigidbody>() != nullptr) {
                build.insert(build.end(),
                             {mesh->size.x, mesh->size.y, mesh->size.z, static_cast<float>(mesh->shape)});
            } else {
                parts.insert(mesh->gameObject().name);
            }
        }
        builds.insert(build);
        silhouettes.insert(parts);
    }
    // A set drops duplicates, so two characters with identical figures would leave three entries
    // instead of four.
    EXPECT_EQ(builds.size(), 4u) << "no two characters share proportions";
    EXPECT_EQ(silhouettes.size(), 4u) << "no two characters share their parts";
}

TEST_F(CharacterTemplateTest, EveryBoneIsAStillBodyJointedToItsParent) {
    GameObject& root = Spawn();
    Frames(1);
    const auto* ragdoll = root.GetComponent<RagdollHandler>();
    ASSERT_NE(ragdoll, nullptr);
    EXPECT_EQ(ragdoll->rigidID.size(), kHumanBoneCount);
    int joints = 0;
    for (const Ref<Rigidbody>& body : ragdoll->rigidID) {
        EXPECT_TRUE(body->isKinematic());
        EXPECT_FALSE(body->useGravity());
        EXPECT_NE(body->shapeCollider(), nullptr) << body->gameObject().name;
        EXPECT_EQ(body->gameObject().layer, CharacterTemplate::kRagdollLayer);
        if (const auto* joint = body->gameObject().GetComponent<Joint>()) {
            ++joints;
            // Checked apart from the comparison below, which would also hold if the joint had no
            // connected body and the parent had no Rigidbody, both being null.
            EXPECT_TRUE(joint->isConnected()) << body->gameObject().name;
            EXPECT_EQ(joint->connectedBody.get(),
                      body->transform().parent()->gameObject().GetComponent<Rigidbody>());
        }
    }
    // Bones without a joint are skipped by the loop, so this count is what catches a missing one.
    EXPECT_EQ(joints, static_cast<int>(kHumanBoneCount) - 1) << "all but the hips";
}

TEST_F(CharacterTemplateTest, WearsTheShippedLooksInItsSkin) {
    // Set before the model is spawned, so that the first dressing already finds these choices.
    keys().SetWorn(AccessoryKind::Hat, 2);
    keys().SetWorn(AccessoryKind::Shoe, 1);
    keys().SetWorn(AccessoryKind::Glove, 4);
    GameObject& root = Spawn();
    Frames(1);
    const auto* body = root.GetComponent<CharacterBody>();
    EXPECT_EQ(body->HatPosition->transform().GetChild(0).gameObject().name, "TopHat");
    EXPECT_EQ(body->RightShoePosition->transform().GetChild(0).gameObject().name, "Sneaker (Right)");
    EXPECT_EQ(body->LeftShoePosition->transform().GetChild(0).gameObject().name, "Sneaker (Left)");
    EXPECT_EQ(body->LeftGlovePosition->transform().GetChild(0).gameObject().name, "Boxing (Left)");
    // No belt was chosen in this test, so its anchor has to stay empty.
    EXPECT_TRUE(body->BeltPosition->transform().children().empty());
    EXPECT_EQ(Bone("Hips/Spine").GetComponent<MeshRenderer>()->color,
              character->characterSkinMaterial->colour);

    // The shop's equip raises the character's own reset channel.
    keys().SetWorn(AccessoryKind::Hat, 4);
    character->channels().CharacterBodyResetEvent.Raise();
    // The old hat stays as child 0, switched off, and the new one is added after it. That is why
    // the crown is looked up at index 1.
    EXPECT_FALSE(body->HatPosition->transform().GetChild(0).gameObject().activeSelf());
    EXPECT_EQ(body->HatPosition->transform().GetChild(1).gameObject().name, "Crown");
}

TEST_F(CharacterTemplateTest, RunsAndThenCollapsesUnderPhysicsWhenTheRunFails) {
    GameObject& ground = scene.CreateGameObject("Ground");
    // The box is one unit high and centred at -0.5, which puts its top at y = 0, level with the
    // feet.
    ground.transform().SetPosition({0.0f, -0.5f, 0.0f});
    ground.AddComponent<BoxCollider>().SetSize({20.0f, 1.0f, 20.0f});
    keys().SetWorn(AccessoryKind::Backpack, 2);
    character->Reset();
    GameObject& root = Spawn();
    Frames(1);

    GameChannels::Of(assets).GameStartEvent.Raise();
    GameObject& leftFoot = Bone("Hips/LeftLeg/LeftFoot");
    // The limits start inverted so that the first sample replaces both; afterwards hi - lo is how
    // far the foot swings along z.
    float lo = 1e9f, hi = -1e9f;
    for (int i = 0; i < 40; ++i) {
        Frames(1);
        lo = std::min(lo, leftFoot.transform().position().z);
        hi = std::max(hi, leftFoot.transform().position().z);
    }
    EXPECT_GT(hi - lo, 0.2f) << "the legs run";

    // The runner stops: the animator lets go, and the run-failed channel collapses the body.
    character->playerCredentials.Speed = 0.0f;
    Frames(1);
    // Checked before the collapse, since an animator that still posed the bones would work against
    // the physics that is about to move them.
    EXPECT_FALSE(armature->GetComponent<Animator>()->enabled());
    GameObject& head = Bone("Hips/Spine/Head");
    GameObject& spine = Bone("Hips/Spine");
    // Fetched while it still hangs from the spine: the collapse detaches it, and this path would
    // no longer find it.
    GameObject& backpack = Bone("Hips/Spine/BackPackPosition");
    const float headY = head.transform().position().y;
    GameChannels::Of(assets).GameOverEvent.Raise(5.0f);
    for (const Ref<Rigidbody>& body : root.GetComponent<RagdollHandler>()->rigidID) {
        EXPECT_FALSE(body->isKinematic());
        EXPECT_TRUE(body->useGravity());
    }
    EXPECT_EQ(backpack.transform().parent(), nullptr);

    Frames(90);

    EXPECT_LT(head.transform().position().y, headY - 0.4f) << "the body fell";
    // Measured on the bones' own meshes, because the colliders stand for those and not for the
    // decoration, which may dip lower. Up to 0.03 of sinking is accepted.
    EXPECT_GT(Lowest(root, true), -0.03f) << "onto the ground, not through it";
    const float neck = glm::length(head.transform().position() - spine.transform().position());
    // A joint that came apart would let the head drift from the spine; the distance has to stay
    // between 0.26 and 0.36.
    EXPECT_NEAR(neck, 0.31f, 0.05f) << "the joints hold the body together";
    EXPECT_LT(backpack.transform().position().y, 0.5f) << "the backpack fell off too";
    // The look is a child of the anchor, so it falls along with it.
    EXPECT_EQ(backpack.transform().GetChild(0).gameObject().name, "Rucksack");
}

TEST_F(CharacterTemplateTest, TheRunnerPutsTheShippedBeltOnWithItsBottles) {
    CreateRunTemplates(assets);
    CreateRunnerTemplates(assets);
    keys().SetWorn(AccessoryKind::Belt, 4);  // 3 stamina bottles, 2 boost bottles
    // The runner holds the model under "Model", so this test does not use Spawn or Bone and
    // searches from the runner's own root.
    GameObject& runner = scene.Instantiate(*character->template_);
    Frames(1);

    EXPECT_EQ(character->channels().ReturnRemainingStaminaBottleCountEvent.Ask(), 3);
    EXPECT_EQ(character->channels().ReturnRemainingBoastBottleCountEvent.Ask(), 2);
    const Transform& belt = runner.transform().Find("Model/Rig/Armature/Hips/BeltPosition")->GetChild(0);
    EXPECT_EQ(belt.gameObject().name, "Champion");
    size_t onBelt = 0;
    for (const BottleInfo* bottle : belt.gameObject().GetComponentsInChildren<BottleInfo>()) {
        ++onBelt;
        EXPECT_FALSE(bottle->allowtrigger) << "not a pick-up while worn";
    }
    // The three stamina and two boost bottles reported through the channels have to match the
    // objects on the belt. The count also keeps the loop above from passing on an empty belt.
    EXPECT_EQ(onBelt, 5u);
}

}  // namespace
}  // namespace hh
