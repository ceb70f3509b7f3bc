// The physics components on a real engine frame: colliders following their objects, rigid bodies
// writing their poses back, the character controller moving its object, and trigger entries
// arriving as OnTriggerEnter on both objects.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/app/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/Scene.h"

namespace hh {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Unit length, so the ranges and hit distances in these tests read directly in world units.
constexpr glm::vec3 kDown{0.0f, -1.0f, 0.0f};

// Records "receiver<other" for every trigger entry its object gets; may react through onEnter.
class TriggerLog : public Component {
  public:
    // The log is held by reference and shared between several components, so it must outlive them.
    // An empty onEnter means record only.
    TriggerLog(std::vector<std::string>& log, std::function<void(Collider&)> onEnter = {})
        : log_(log), onEnter_(std::move(onEnter)) {}
    void OnTriggerEnter(Collider& other) override {
        // Written before the reaction runs, so an entry stays on record even when the handler
        // destroys or deactivates this very object.
        log_.push_back(gameObject().name + "<" + other.gameObject().name);
        // Calling an empty std::function throws, and most logs here are made without a reaction.
        if (onEnter_) onEnter_(other);
    }

  private:
    std::vector<std::string>& log_;
    std::function<void(Collider&)> onEnter_;
};

// Moves its character controller by a fixed velocity in every Update, as a runner would.
class Walker : public Component {
  public:
    glm::vec3 velocity{0.0f};
    void Update() override {
        auto* controller = gameObject().GetComponent<CharacterController>();
        // On the ground the fall speed goes back to a small downward push instead of zero, so the
        // next Move still presses the capsule against the ground and can report contact. In the
        // air it gains 9.81 / 60 = 0.1635 units per second in each Update.
        fallSpeed = controller->isGrounded() ? -1.0f : fallSpeed - 9.81f * kDt;
        controller->Move((velocity + glm::vec3(0.0f, fallSpeed, 0.0f)) * kDt);
    }
    // Walker takes one Update to last this long; the distances expected below rest on it. At a
    // velocity of 6, one frame moves 0.1 units and 60 frames move 6.
    static constexpr float kDt = 1.0f / 60.0f;
    float fallSpeed = 0.0f;
};

// Gives the tests an engine with physics installed, one active scene and a wide ground whose top
// face is at y = 0, so a resting object's expected height is simply half its own height.
class PhysicsSystemTest : public ::testing::Test {
  protected:
    PhysicsSystemTest() {
        // The box is 1 unit tall and centred at -0.5, which puts its top at 0. It reaches 10 units
        // to either side in x and 20 in z; an object placed beyond that has nothing under it.
        ground = &scene.CreateGameObject("Ground");
        ground->transform().SetPosition({0.0f, -0.5f, 0.0f});
        ground->AddComponent<BoxCollider>().SetSize({20.0f, 1.0f, 40.0f});
    }

    // The position is a world position even when a parent is given, since SetPosition runs after
    // the object was made under that parent. Moving the parent later carries the box along.
    GameObject& Box(const std::string& name, glm::vec3 position, glm::vec3 size = glm::vec3(1.0f),
                    bool trigger = false, Transform* parent = nullptr) {
        GameObject& object = scene.CreateGameObject(name, parent);
        object.transform().SetPosition(position);
        auto& box = object.AddComponent<BoxCollider>();
        box.SetSize(size);
        box.SetIsTrigger(trigger);
        return object;
    }

    GameObject& Runner(glm::vec3 feet) {
        GameObject& object = scene.CreateGameObject("Runner");
        object.transform().SetPosition(feet);
        auto& controller = object.AddComponent<CharacterController>();
        // Lifts the capsule's centre by half of its one-unit height, so the object's own origin
        // sits at the feet and its y can be compared with the ground directly.
        controller.SetCenter({0.0f, 0.5f, 0.0f});
        object.AddComponent<Walker>();
        return object;
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.StepFixed();
    }

    // Casts 100 units straight down and returns the object owning the first collider met, or null
    // on a miss. Triggers are not filtered out here; the mask is the sole restriction passed on.
    [[nodiscard]] GameObject* HitBelow(glm::vec3 from, LayerMask mask = LayerMask::All()) {
        RaycastHit hit;
        if (!Physics::Raycast(from, kDown, hit, 100.0f, mask)) return nullptr;
        return hit.collider ? &hit.collider->gameObject() : nullptr;
    }

    std::vector<std::string> log;  // before the engine: teardown hooks may still write to it
    Engine engine;
    // Members initialise in declaration order: the engine first, then physics, then the scene, so
    // the ground collider made in the constructor body already finds physics installed. Moving
    // these lines would break that.
    PhysicsSystem& physics = PhysicsSystem::Install(engine);
    Scene& scene = engine.scenes.CreateEmptyActive("Test");
    GameObject* ground = nullptr;
};

TEST_F(PhysicsSystemTest, RayHitNamesTheObjectAndItsSurface) {
    GameObject& crate = Box("Crate", {2.0f, 0.5f, 0.0f});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({2.0f, 5.0f, 0.0f}, kDown, hit, 10.0f));
    EXPECT_EQ(hit.collider.get(), crate.GetComponent<BoxCollider>());
    EXPECT_EQ(hit.transform(), &crate.transform());
    // The unit crate centred at 0.5 has its top at 1, so a ray from y = 5 travels 4 units.
    EXPECT_NEAR(hit.point.y, 1.0f, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
    EXPECT_NEAR(hit.distance, 4.0f, 1e-3f);
    // The same ray cut to 3.9 stops 0.1 above the crate, so the maximum distance is honoured.
    EXPECT_FALSE(Physics::Raycast({2.0f, 5.0f, 0.0f}, kDown, hit, 3.9f));
}

TEST_F(PhysicsSystemTest, LayerMaskUsesTheObjectsLayer) {
    GameObject& crate = scene.CreateGameObject("Crate");
    crate.layer = 6;
    crate.transform().SetPosition({0.0f, 0.5f, 0.0f});
    crate.AddComponent<BoxCollider>();
    EXPECT_EQ(HitBelow({0.0f, 5.0f, 0.0f}), &crate);
    // With layer 6 taken out of the mask, the ray goes on through the crate and reaches the ground
    // below. No frame has run yet: a new collider can be queried at once.
    EXPECT_EQ(HitBelow({0.0f, 5.0f, 0.0f}, LayerMask::All().Without(6)), ground);
}

TEST_F(PhysicsSystemTest, StaticRaysPassWhatMoves) {
    GameObject& crate = Box("Crate", {0.0f, 3.0f, 0.0f});
    crate.AddComponent<Rigidbody>().SetUseGravity(false);
    // The character stands between the crate and the step, from y = 1 to 2. Its Walker is switched
    // off so it would not move itself.
    Runner({0.0f, 1.0f, 0.0f}).GetComponent<Walker>()->SetEnabled(false);
    GameObject& step = Box("Step", {0.0f, 0.25f, 0.0f}, {1.0f, 0.5f, 1.0f});
    // An ordinary ray stops at the topmost thing, the crate, whose top is at 3.5. This shows that
    // the static ray below really has something to pass.
    EXPECT_EQ(HitBelow({0.0f, 5.0f, 0.0f}), &crate);
    RaycastHit hit;
    ASSERT_TRUE(Physics::RaycastStatic({0.0f, 5.0f, 0.0f}, kDown, hit));
    EXPECT_EQ(hit.transform(), &step.transform()) << "past the body and the character";
    EXPECT_NEAR(hit.point.y, 0.5f, 1e-3f);
    // The objects here stay on the default layer 0, so removing it from the mask leaves the static
    // ray nothing to hit.
    EXPECT_FALSE(Physics::RaycastStatic({0.0f, 5.0f, 0.0f}, kDown, hit, 100.0f, LayerMask::All().Without(0)))
        << "and by its mask";
}

TEST_F(PhysicsSystemTest, ColliderFollowsItsObjectAndAncestors) {
    GameObject& segment = scene.CreateGameObject("Segment");
    GameObject& crate = Box("Crate", {0.0f, 0.5f, 0.0f}, glm::vec3(1.0f), false, &segment.transform());
    // Placed after it was made, as a course builder does.
    segment.transform().SetPosition({0.0f, 0.0f, 10.0f});
    // The collider's world pose catches up with a moved ancestor during the frame, so the frame
    // has to run before the rays are cast.
    Frames(1);
    EXPECT_EQ(HitBelow({0.0f, 5.0f, 0.0f}), ground);
    EXPECT_EQ(HitBelow({0.0f, 5.0f, 10.0f}), &crate);

    crate.transform().SetLocalScale({1.0f, 3.0f, 1.0f});
    Frames(1);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0.0f, 5.0f, 10.0f}, kDown, hit, 10.0f));
    // Scaling by 3 stretches the box about its centre at 0.5, so it reaches from -1 to 2; the
    // lower part sinks into the ground.
    EXPECT_NEAR(hit.point.y, 2.0f, 1e-3f) << "the scaled box is three units tall";
}

TEST_F(PhysicsSystemTest, DisabledDeactivatedAndDestroyedCollidersLeaveTheWorld) {
    GameObject& crate = Box("Crate", {0.0f, 0.5f, 0.0f});
    auto* box = crate.GetComponent<BoxCollider>();
    // Disabling and deactivating are checked without a frame in between: the collider must leave
    // and rejoin the world at once, on the component's switch as well as the object's.
    box->SetEnabled(false);
    EXPECT_EQ(HitBelow({0.0f, 5.0f, 0.0f}), ground);
    box->SetEnabled(true);
    EXPECT_EQ(HitBelow({0.0f, 5.0f, 0.0f}), &crate);
    crate.SetActive(false);
    EXPECT_EQ(HitBelow({0.0f, 5.0f, 0.0f}), ground);
    crate.SetActive(true);
    EXPECT_EQ(HitBelow({0.0f, 5.0f, 0.0f}), &crate);
    // Destruction, unlike the two switches above, is given a frame to go through before the ray
    // looks again.
    scene.Destroy(crate);
    Frames(1);
    EXPECT_EQ(HitBelow({0.0f, 5.0f, 0.0f}), ground);
}

TEST_F(PhysicsSystemTest, CharacterControllerMovesItsObjectAndStaysGrounded) {
    GameObject& runner = Runner({0.0f, 0.0f, 0.0f});
    runner.GetComponent<Walker>()->velocity = {0.0f, 0.0f, 6.0f};
    Frames(60);
    const glm::vec3 feet = runner.transform().position();
    // 60 frames at 0.1 units each. Losing a single step's movement would miss the 0.02 tolerance
    // by far.
    EXPECT_NEAR(feet.z, 6.0f, 0.02f);
    EXPECT_NEAR(feet.y, 0.02f, 3e-3f) << "the capsule bottom rests a skin above the ground";
    EXPECT_TRUE(runner.GetComponent<CharacterController>()->isGrounded());

    // Moving the object by hand teleports the capsule.
    runner.transform().SetPosition({3.0f, 2.0f, 0.0f});
    runner.GetComponent<Walker>()->velocity = glm::vec3(0.0f);
    // Falling 2 units takes at most about 0.64 s, or 39 frames, so a second is enough to land
    // again. The x check shows that the controller went on from the new place and did not pull the
    // object back to its old one.
    Frames(60);
    EXPECT_NEAR(runner.transform().position().x, 3.0f, 1e-4f);
    EXPECT_NEAR(runner.transform().position().y, 0.02f, 3e-3f);
}

TEST_F(PhysicsSystemTest, TriggerEntryReachesBothObjectsOnce) {
    GameObject& coin = Box("Coin", {0.0f, 0.5f, 2.0f}, glm::vec3(0.5f), true);
    coin.AddComponent<TriggerLog>(log);
    GameObject& runner = Runner({0.0f, 0.0f, 0.0f});
    runner.AddComponent<TriggerLog>(log);
    runner.GetComponent<Walker>()->velocity = {0.0f, 0.0f, 3.0f};
    Frames(60);  // through the coin and out again
    // The runner covers 3 units and ends clear of the coin, whose far side is at 2.25. Many frames
    // are spent overlapping, yet one entry is delivered, to the trigger's object first and then to
    // the other.
    EXPECT_THAT(log, ElementsAre("Coin<Runner", "Runner<Coin"));
    runner.GetComponent<Walker>()->velocity = {0.0f, 0.0f, -3.0f};
    Frames(60);  // and back through it
    // Leaving the coin ends the contact, so coming back counts as a new entry and adds a second
    // pair.
    EXPECT_THAT(log, ElementsAre("Coin<Runner", "Runner<Coin", "Coin<Runner", "Runner<Coin"));
}

// Reparents a trigger from inside its own entry callback, onto the object that is touching it. The
// carried coin keeps overlapping the runner from then on, and that must not be reported as another
// entry.
TEST_F(PhysicsSystemTest, PickedCoinRidesAlongWithoutEnteringAgain) {
    GameObject& runner = Runner({0.0f, 0.0f, 0.0f});
    GameObject& bucket = scene.CreateGameObject("Bucket", &runner.transform());
    bucket.transform().SetLocalPosition({0.0f, 0.8f, -0.1f});
    // The pickup handler: retag, and hang the coin on the runner's back.
    runner.AddComponent<TriggerLog>(log, [&](Collider& other) {
        GameObject& coin = other.gameObject();
        // The tag changes on pickup, so a coin already carried would be ignored here. The log is
        // written before this handler, though, so a repeated entry would still show up in the
        // expected list.
        if (!coin.CompareTag("Coin")) return;
        coin.tag = "Un";
        coin.transform().SetParent(&bucket.transform(), false);
        // Set after the parent, so zero means the bucket's own origin; the distance check at the
        // end relies on it.
        coin.transform().SetLocalPosition(glm::vec3(0.0f));
    });
    for (int i = 0; i < 3; ++i) {
        GameObject& coin = Box("Coin" + std::to_string(i), {0.0f, 0.5f, 1.0f + i}, glm::vec3(0.3f), true);
        coin.tag = "Coin";
    }
    runner.GetComponent<Walker>()->velocity = {0.0f, 0.0f, 6.0f};
    // 90 frames at 0.1 units bring the runner to z = 9, well past the last coin at z = 3.
    Frames(90);
    EXPECT_THAT(log, ElementsAre("Runner<Coin0", "Runner<Coin1", "Runner<Coin2"));
    // The carried coins' triggers went along: the course behind is empty, the runner's back is not.
    EXPECT_EQ(HitBelow({0.0f, 5.0f, 1.0f}), ground);
    const glm::vec3 back = bucket.transform().position();
    for (int i = 0; i < 3; ++i) {
        const Transform* coin = bucket.transform().Find("Coin" + std::to_string(i));
        // ASSERT rather than EXPECT, because the next line dereferences the result.
        ASSERT_NE(coin, nullptr);
        EXPECT_NEAR(glm::distance(coin->position(), back), 0.0f, 1e-4f);
    }
}

// Both boxes fill the same space, so the runner enters them in the same frame and the handlers act
// while further entries are still waiting for delivery. Each box has two logs; the first one's
// reaction must keep the second from being called.
TEST_F(PhysicsSystemTest, HandlersMayDestroyOrDeactivateDuringDelivery) {
    GameObject& first = Box("First", {0.0f, 0.5f, 1.0f}, glm::vec3(0.5f), true);
    first.AddComponent<TriggerLog>(log, [&](Collider&) { scene.Destroy(first); });
    first.AddComponent<TriggerLog>(log);  // not reached: its object is on its way out
    GameObject& second = Box("Second", {0.0f, 0.5f, 1.0f}, glm::vec3(0.5f), true);
    second.AddComponent<TriggerLog>(log, [&](Collider&) { second.SetActive(false); });
    second.AddComponent<TriggerLog>(log);  // not reached: its object is inactive by now
    GameObject& runner = Runner({0.0f, 0.0f, 0.0f});
    runner.AddComponent<TriggerLog>(log);
    runner.GetComponent<Walker>()->velocity = {0.0f, 0.0f, 3.0f};
    // 40 frames at 0.05 units make 2 units, enough to reach the boxes around z = 1.
    Frames(40);
    // The runner still hears of both: the contacts happened.
    EXPECT_THAT(log, ElementsAre("First<Runner", "Runner<First", "Second<Runner", "Runner<Second"));
}

TEST_F(PhysicsSystemTest, RigidbodyFallsAndWritesItsPoseBack) {
    GameObject& crate = Box("Crate", {0.0f, 3.0f, 0.0f}, glm::vec3(0.5f));
    auto& body = crate.AddComponent<Rigidbody>();
    // The fall of 2.75 units takes about 0.75 s; the rest of the 2.5 s lets the crate settle. It
    // then lies with its centre at half its height, 0.25.
    Frames(150);
    EXPECT_NEAR(crate.transform().position().y, 0.25f, 0.02f);
    EXPECT_NEAR(body.velocity().y, 0.0f, 0.05f);
    EXPECT_EQ(HitBelow({0.0f, 5.0f, 0.0f}), &crate);
}

TEST_F(PhysicsSystemTest, BodyMadeBeforeItsColliderStillGetsTheShape) {
    // The backpack drop: a rigid body first, then its box.
    GameObject& pack = scene.CreateGameObject("Pack");
    pack.transform().SetPosition({1.0f, 2.0f, 0.0f});
    pack.AddComponent<Rigidbody>();
    // The body already exists at this point and has to take up the new box. Without a shape it
    // would fall through the ground instead of stopping at half of 0.44.
    pack.AddComponent<BoxCollider>().SetSize({0.33f, 0.44f, 0.2f});
    Frames(150);
    EXPECT_NEAR(pack.transform().position().y, 0.22f, 0.03f);
}

// Turns a trigger that has already lived through a frame into a solid box under a rigid body, the
// way a collected coin is dropped.
TEST_F(PhysicsSystemTest, DroppedCoinBecomesASolidFallingBody) {
    GameObject& coin = Box("Coin", {0.0f, 2.0f, 0.0f}, {0.3f, 0.05f, 0.3f}, true);
    Frames(1);
    auto* box = coin.GetComponent<BoxCollider>();
    box->SetCenter(glm::vec3(0.0f));
    // The negative height counts by its magnitude: the coin is expected to rest at 0.05 / 2 =
    // 0.025, as a box of positive size would.
    box->SetSize({0.3f, -0.05f, 0.3f});
    box->SetIsTrigger(false);
    coin.AddComponent<Rigidbody>();
    Frames(120);
    EXPECT_NEAR(coin.transform().position().y, 0.025f, 0.02f);
}

TEST_F(PhysicsSystemTest, KinematicBodyFollowsItsParentUntilLetGo) {
    GameObject& runner = scene.CreateGameObject("Runner");
    GameObject& bone = scene.CreateGameObject("Bone", &runner.transform());
    bone.transform().SetLocalPosition({0.0f, 1.0f, 0.0f});
    auto& capsule = bone.AddComponent<CapsuleCollider>();
    capsule.SetRadius(0.1f);
    capsule.SetHeight(0.6f);
    auto& body = bone.AddComponent<Rigidbody>();
    body.SetUseGravity(false);
    // While kinematic, the body takes its pose from the object, so moving the parent carries it
    // along: 30 frames of 0.1 units bring it to z = 3.
    body.SetIsKinematic(true);
    for (int i = 1; i <= 30; ++i) {
        runner.transform().SetPosition({0.0f, 0.0f, 0.1f * i});
        engine.StepFixed();
    }
    EXPECT_NEAR(bone.transform().position().z, 3.0f, 1e-4f);
    EXPECT_EQ(HitBelow({0.0f, 5.0f, 3.0f}), &bone) << "the world has it where the object is";

    body.SetUseGravity(true);
    body.SetIsKinematic(false);
    // Detaching keeps the world position, so the bone falls from where the runner left it; the z
    // check near 3 depends on that.
    bone.transform().SetParent(nullptr);
    Frames(120);
    // Standing on end, the capsule's centre is at half its height, 0.3; lying on its side, at its
    // radius, 0.1. The two bounds admit both outcomes but not a bone still hanging or sunk into
    // the ground.
    EXPECT_LT(bone.transform().position().y, 0.31f) << "down on the ground (standing, or fallen over)";
    EXPECT_GT(bone.transform().position().y, 0.05f);
    EXPECT_NEAR(bone.transform().position().z, 3.0f, 0.3f);
}

// The bones sit inside the runner's own capsule, at heights 0.3, 0.55 and 0.8. If the controller
// collided with them, it would fall short of 6 units or be pushed sideways.
TEST_F(PhysicsSystemTest, RunnerIsNotHeldUpByItsOwnBones) {
    GameObject& runner = Runner({0.0f, 0.0f, 0.0f});
    std::vector<Rigidbody*> bones;
    for (int i = 0; i < 3; ++i) {
        GameObject& bone = scene.CreateGameObject("Bone", &runner.transform());
        bone.transform().SetLocalPosition({0.1f * (i - 1), 0.3f + 0.25f * i, 0.0f});
        auto& capsule = bone.AddComponent<CapsuleCollider>();
        capsule.SetRadius(0.08f);
        capsule.SetHeight(0.4f);
        auto& body = bone.AddComponent<Rigidbody>();
        body.SetIsKinematic(true);
        body.SetUseGravity(false);
        bones.push_back(&body);
    }
    runner.GetComponent<Walker>()->velocity = {0.0f, 0.0f, 6.0f};
    Frames(60);
    EXPECT_NEAR(runner.transform().position().z, 6.0f, 0.02f);
    EXPECT_NEAR(runner.transform().position().x, 0.0f, 1e-4f);

    // Let go, the bones drop through the capsule without shoving the runner.
    runner.GetComponent<Walker>()->velocity = glm::vec3(0.0f);
    for (Rigidbody* bone : bones) {
        bone->SetUseGravity(true);
        bone->SetIsKinematic(false);
    }
    const glm::vec3 before = runner.transform().position();
    Frames(60);
    EXPECT_NEAR(glm::distance(runner.transform().position(), before), 0.0f, 1e-3f);
    // The bones are still children of the runner but now follow the simulation. A standing capsule
    // would have its centre at 0.2, a lying one at 0.08, so 0.3 means down.
    for (Rigidbody* bone : bones) EXPECT_LT(bone->transform().position().y, 0.3f);
}

TEST_F(PhysicsSystemTest, ConstraintsAndVelocityChange) {
    GameObject& crate = Box("Crate", {0.0f, 0.5f, 0.0f}, glm::vec3(0.5f));
    auto& body = crate.AddComponent<Rigidbody>();
    body.SetMass(20.0f);
    body.SetConstraints(RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezeRotation);
    body.AddForce({5.0f, 4.0f, 0.0f}, ForceMode::VelocityChange);
    // Read back before any frame has run: the force acts on the velocity at once, and the frozen x
    // axis drops its share of 5 immediately.
    EXPECT_FLOAT_EQ(body.velocity().x, 0.0f);
    EXPECT_FLOAT_EQ(body.velocity().y, 4.0f);
    body.AddForce({0.0f, 0.0f, 40.0f}, ForceMode::Impulse);
    // 40 / 20 = 2, whereas the velocity change above arrived as 4 despite the mass of 20.
    EXPECT_FLOAT_EQ(body.velocity().z, 2.0f) << "an impulse divides by the mass";
    Frames(30);
    EXPECT_EQ(crate.transform().position().x, 0.0f);
    EXPECT_GT(crate.transform().position().z, 0.5f);
}

TEST_F(PhysicsSystemTest, JointedBonesCollapseWhenTheRagdollIsLetGo) {
    GameObject& body = scene.CreateGameObject("Body");
    body.transform().SetPosition({0.0f, 0.0f, 5.0f});
    body.transform().SetEulerAngles({8.0f, 0.0f, 0.0f});
    std::vector<Rigidbody*> bones;
    GameObject* previous = nullptr;
    for (int i = 0; i < 3; ++i) {
        GameObject& bone = scene.CreateGameObject("Bone" + std::to_string(i), &body.transform());
        bone.transform().SetLocalPosition({0.0f, 0.3f + 0.6f * i, 0.0f});
        bone.AddComponent<BoxCollider>().SetSize({0.15f, 0.58f, 0.15f});
        auto& rigid = bone.AddComponent<Rigidbody>();
        rigid.SetIsKinematic(true);
        rigid.SetUseGravity(false);
        if (previous) {
            auto& joint = bone.AddComponent<Joint>();
            joint.connectedBody = previous->GetComponent<Rigidbody>();
            // Given in the bone's own space. The centres are 0.6 apart, so -0.3 is the midpoint
            // between this bone and the one below, in the middle of the 0.02 gap that boxes of
            // length 0.58 leave.
            joint.anchor = {0.0f, -0.3f, 0.0f};
            joint.swingSpan1 = joint.swingSpan2 = 1.2f;
        }
        bones.push_back(&rigid);
        previous = &bone;
    }
    Frames(30);
    // The top bone sits 1.5 up the body's axis, which leans by 8 degrees: 1.5 * cos 8 = 1.485. The
    // lean is also what lets gravity tip the chain over later.
    EXPECT_NEAR(previous->transform().position().y, 1.5f * std::cos(glm::radians(8.0f)), 1e-3f) << "held";
    for (Rigidbody* bone : bones) {
        bone->SetUseGravity(true);
        bone->SetIsKinematic(false);
    }
    Frames(240);
    EXPECT_LT(previous->transform().position().y, 0.4f) << "the top bone has come down";
    // Starts at 1 because the first bone has nothing to hang on and carries no Joint.
    for (int i = 1; i < 3; ++i) EXPECT_TRUE(bones[i]->gameObject().GetComponent<Joint>()->isConnected());
}

TEST_F(PhysicsSystemTest, DampingTakesItsShareOfTheSpeedEachSecond) {
    struct Case {
        float linear, angular;
    };
    for (const Case c : {Case{0.0f, 0.0f}, Case{0.5f, 0.2f}, Case{0.9f, 0.75f}}) {
        SCOPED_TRACE(c.linear);
        GameObject& ball = scene.CreateGameObject("Ball");
        ball.transform().SetPosition({0.0f, 10.0f, 0.0f});
        ball.AddComponent<SphereCollider>();
        auto& body = ball.AddComponent<Rigidbody>();
        body.SetUseGravity(false);
        // The value is the fraction of speed lost in one second, not an exponential rate: 0.5
        // takes 2 down to 1, while exp(-0.5) would leave 1.21. For the last case 0.9 leaves 0.2,
        // and the spin of 3 drops to 0.75.
        body.SetDamping(c.linear, c.angular);
        body.SetVelocity({0.0f, 0.0f, 2.0f});
        body.SetAngularVelocity({0.0f, 3.0f, 0.0f});
        Frames(60);
        EXPECT_NEAR(glm::length(body.velocity()), 2.0f * (1.0f - c.linear), 0.02f);
        EXPECT_NEAR(glm::length(body.angularVelocity()), 3.0f * (1.0f - c.angular), 0.03f);
        // The next case starts its ball at the same spot, so this one is cleared away first.
        scene.Destroy(ball);
        Frames(1);
    }
}

TEST_F(PhysicsSystemTest, BodiesFallenBelowTheKillPlaneAreDeactivated) {
    physics.killPlaneHeight = -5.0f;
    GameObject& lying = Box("Lying", {0.0f, 0.5f, 0.0f});
    lying.AddComponent<Rigidbody>();
    GameObject& off = Box("Off", {15.0f, 0.5f, 0.0f});  // beside the ground: nothing below
    auto& falling = off.AddComponent<Rigidbody>();
    GameObject& child = scene.CreateGameObject("Child", &off.transform());
    GameObject& high = Box("High", {0.0f, 30.0f, 5.0f});
    high.AddComponent<Rigidbody>();

    // The crate has fallen about 4.1 units from 0.5, to roughly -3.6, still above the plane at -5.
    Frames(55);  // 0.9 s: 4 units down
    EXPECT_TRUE(off.activeSelf()) << "not yet below the plane";
    // 7.7 units down means about -7.2, so the plane has been crossed in between.
    Frames(20);  // 1.25 s: 7.7 units down
    EXPECT_FALSE(off.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy()) << "the whole object goes";
    EXPECT_FALSE(falling.IsSleeping());
    // A deactivated body can still be asked for its state; it answers zero velocity and not
    // sleeping.
    EXPECT_EQ(falling.velocity(), glm::vec3(0.0f)) << "its body left the world";
    const float y = off.transform().position().y;
    Frames(10);
    EXPECT_EQ(off.transform().position().y, y) << "and nothing moves it any more";
    EXPECT_TRUE(lying.activeSelf());
    EXPECT_TRUE(high.activeSelf()) << "falling from high above the plane is no reason";
}

TEST_F(PhysicsSystemTest, NestedJointedBodiesFallAsleepOnceStill) {
    // A ragdoll's bones are children of each other: each bone's write-back moves the ones below it.
    physics.killPlaneHeight = -5.0f;
    std::vector<Rigidbody*> bones;
    Transform* parent = nullptr;
    for (int i = 0; i < 4; ++i) {
        GameObject& bone = scene.CreateGameObject("Bone" + std::to_string(i), parent);
        if (parent == nullptr)
            bone.transform().SetPosition({0.0f, 0.6f, 0.0f});
        else
            bone.transform().SetLocalPosition({0.0f, 0.0f, 0.32f});
        bone.AddComponent<BoxCollider>().SetSize({0.15f, 0.15f, 0.3f});
        auto& rigid = bone.AddComponent<Rigidbody>();
        if (!bones.empty()) {
            auto& joint = bone.AddComponent<Joint>();
            joint.connectedBody = bones.back();
            // Half of the 0.32 spacing, towards the parent bone: the midpoint of the gap between
            // the two boxes.
            joint.anchor = {0.0f, 0.0f, -0.16f};
            joint.swingSpan1 = joint.swingSpan2 = 0.8f;
        }
        bones.push_back(&rigid);
        parent = &bone.transform();
    }
    Frames(6 * 60);
    for (size_t i = 0; i < bones.size(); ++i) {
        SCOPED_TRACE(i);
        // Checked bone by bone: a parent's write-back also shifts its children's transforms, and
        // that must not keep waking their bodies.
        EXPECT_TRUE(bones[i]->IsSleeping());
        EXPECT_LT(bones[i]->transform().position().y, 0.2f) << "down on the ground";
    }
}

TEST_F(PhysicsSystemTest, ABodyRestingOnAStillCharacterFallsAsleep) {
    GameObject& runner = scene.CreateGameObject("Runner");
    // Has no Walker, so nothing calls Move and the capsule stands still with its crown at 1. The
    // board, 0.1 thick, therefore rests with its centre at 1.05.
    runner.AddComponent<CharacterController>().SetCenter({0.0f, 0.5f, 0.0f});
    // A board dropped square onto the capsule's crown stays balanced there.
    GameObject& board = Box("Board", {0.0f, 1.2f, 0.0f}, {1.0f, 0.1f, 1.0f});
    auto& body = board.AddComponent<Rigidbody>();
    Frames(4 * 60);
    EXPECT_NEAR(board.transform().position().y, 1.05f, 0.03f) << "on the capsule";
    EXPECT_TRUE(body.IsSleeping());

    // A character that moves again wakes what rests on it.
    runner.transform().SetPosition({0.0f, 0.02f, 0.0f});
    Frames(2);
    EXPECT_FALSE(body.IsSleeping());
}

TEST_F(PhysicsSystemTest, WithoutPhysicsQueriesFindNothing) {
    // The fixture's engine is still alive, and its ground would be hit by this ray after 5 units.
    // The miss shows that the query is answered for the newer engine, which has no physics.
    Engine bare;
    bare.scenes.CreateEmptyActive("Bare");
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({0.0f, 5.0f, 0.0f}, kDown, hit, 10.0f));
}

}  // namespace
}  // namespace hh
