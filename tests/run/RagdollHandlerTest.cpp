// The ragdoll switch on a real Engine with Bullet: bodies held still during the run, falling at the end.

#include <gtest/gtest.h>

#include "core/Channel.h"
#include "platform/app/Engine.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Scene.h"
#include "run/RagdollHandler.h"

namespace hh {
namespace {

// Builds a small bone hierarchy with real physics bodies and checks which of them the handler
// takes over, how it holds them, and when it lets them go. The handler gathers bodies under its
// parent object when the batch ends, so every test starts with them already held. Raising the game
// over channel releases them, and stepping the engine then shows the fall.
class RagdollHandlerTest : public ::testing::Test {
  protected:
    RagdollHandlerTest() {
        scene.BeginBatch();
        GameObject& root = scene.CreateGameObject("Character");
        root.transform().SetPosition({0.0f, 2.0f, 0.0f});
        armature = &root.CreateChild("Armature");
        hips = &Bone(*armature, "Hips");
        leg = &Bone(*hips, "Leg");
        hidden = &Bone(*hips, "Hidden");
        hidden->SetActive(false);
        // A sibling of the armature under the same character, so a search starting from the
        // character instead of the armature would wrongly gather it.
        outside = &Bone(root, "Outside");  // not under the gathered root
        ragdoll = &root.AddComponent<RagdollHandler>(RagdollHandler::Links{gameOver});
        // Must be set before EndBatch, because the bodies are already gathered by the time the
        // constructor returns.
        ragdoll->parent = armature;
        scene.EndBatch();
    }

    // A bone as authored before the handler wakes: a plain dynamic body.
    GameObject& Bone(GameObject& parent, const char* name) {
        GameObject& bone = parent.CreateChild(name);
        bone.transform().SetLocalPosition({0.0f, -0.3f, 0.0f});
        bone.AddComponent<CapsuleCollider>().SetRadius(0.05f);
        bone.AddComponent<Rigidbody>();
        return bone;
    }
    static Rigidbody& Body(GameObject* o) { return *o->GetComponent<Rigidbody>(); }

    // Declared before the engine so that it is destroyed after it, and the handler never outlives
    // the channel it listens to.
    DelegateWithTimeEventAsset gameOver;
    Engine engine;
    PhysicsSystem& physics = PhysicsSystem::Install(engine);
    Scene& scene = engine.scenes.CreateEmptyActive("Test");
    GameObject* armature = nullptr;
    GameObject* hips = nullptr;
    GameObject* leg = nullptr;
    GameObject* hidden = nullptr;
    GameObject* outside = nullptr;
    RagdollHandler* ragdoll = nullptr;
};

TEST_F(RagdollHandlerTest, GathersTheActiveBodiesUnderItsRootAndHoldsThemStill) {
    // Hips come before their child leg. Hidden is left out because it was inactive during the
    // gathering.
    ASSERT_EQ(ragdoll->rigidID.size(), 2u);
    EXPECT_EQ(ragdoll->rigidID[0].get(), &Body(hips));
    EXPECT_EQ(ragdoll->rigidID[1].get(), &Body(leg));
    for (GameObject* bone : {hips, leg}) {
        EXPECT_TRUE(Body(bone).isKinematic());
        EXPECT_FALSE(Body(bone).useGravity());
    }
    EXPECT_FALSE(Body(outside).isKinematic()) << "not the ragdoll's";

    const float y = leg->transform().position().y;
    for (int i = 0; i < 60; ++i) engine.StepFixed();
    EXPECT_FLOAT_EQ(leg->transform().position().y, y) << "a kinematic body without gravity stays";
}

TEST_F(RagdollHandlerTest, DeathLetsTheBodiesFallUnderPhysics) {
    engine.StepFixed();
    const float hipsY = hips->transform().position().y;
    const float legY = leg->transform().position().y;
    gameOver.Raise(5.0f);
    // The switch happens inside Raise itself, since no step has run yet.
    for (GameObject* bone : {hips, leg}) {
        EXPECT_FALSE(Body(bone).isKinematic());
        EXPECT_TRUE(Body(bone).useGravity());
    }
    for (int i = 0; i < 60; ++i) engine.StepFixed();
    // A second of free fall: about 4.9 units.
    EXPECT_NEAR(hips->transform().position().y, hipsY - 4.9f, 0.3f);
    // The leg is a child of the hips but drops 4.9 units, not twice that: its own body decides its
    // world position.
    EXPECT_NEAR(leg->transform().position().y, legY - 4.9f, 0.3f);
    EXPECT_TRUE(Body(hidden).isKinematic() == false && Body(hidden).useGravity()) << "authored as it was";
}

TEST_F(RagdollHandlerTest, AnInactiveCharacterDoesNotCollapse) {
    ragdoll->gameObject().SetActive(false);
    // An inactive handler misses the event, and activating it again does not replay it.
    gameOver.Raise(5.0f);
    ragdoll->gameObject().SetActive(true);
    EXPECT_TRUE(Body(hips).isKinematic());
}

}  // namespace
}  // namespace hh
