/*
 * Drives PhysicsWorld directly, without an engine, scene or components. A test fills in a
 * descriptor, gets an id back from the world, advances time in steps of kFrame, and reads poses
 * and velocities through that id. The fixture supplies a slab with its top at y = 0, so a settled
 * body's expected height follows from its half extents, and the heights expected during a fall
 * follow from 9.81 / 2 * t * t.
 */
#include <gtest/gtest.h>

#include "platform/physics/PhysicsTestWorld.h"
#include "platform/physics/PhysicsWorld.h"

namespace hh {
namespace {

using test::AddSlab;
using test::kFrame;

class PhysicsWorldBodyTest : public ::testing::Test {
  protected:
    // Spans 10 units to each side in x and z. Its user value 1 is what a ray reports when it
    // reaches the ground.
    PhysicsWorldBodyTest() { AddSlab(world, -10.0f, 10.0f, 0.0f, 1, 0.5f, 10.0f); }

    // Takes half extents, not sizes: the default is a cube of side 0.5 that comes to rest with its
    // centre at 0.25.
    BodyId AddBox(glm::vec3 position, glm::vec3 halfExtents = glm::vec3(0.25f), float mass = 1.0f) {
        RigidBodyDesc desc;
        desc.shape = ShapeDesc::Box(halfExtents);
        desc.pose.position = position;
        desc.mass = mass;
        return world.AddRigidBody(desc);
    }

    void Simulate(float seconds) {
        // Adding 0.5 rounds to the nearest step count. 0.3 s is meant to be 18 steps, but the
        // float quotient may come out just below 18, and the cast alone would then drop a step.
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) world.Step(kFrame);
    }

    PhysicsWorld world;
};

TEST_F(PhysicsWorldBodyTest, BoxFallsUnderGravityAndRestsOnTheGround) {
    const BodyId box = AddBox({0.0f, 3.0f, 0.0f});
    Simulate(0.5f);
    // Free fall for half a second: 9.81 / 2 * 0.25 = 1.23 units.
    EXPECT_NEAR(world.GetBodyPose(box).position.y, 3.0f - 1.226f, 0.05f);
    EXPECT_NEAR(world.GetVelocity(box).y, -4.9f, 0.1f);
    Simulate(3.0f);
    EXPECT_NEAR(world.GetBodyPose(box).position.y, 0.25f, 0.02f);
    EXPECT_NEAR(glm::length(world.GetVelocity(box)), 0.0f, 0.05f);
    EXPECT_NEAR(world.GetBodyPose(box).position.x, 0.0f, 1e-3f);
}

TEST_F(PhysicsWorldBodyTest, StepRunsWholeFixedStepsOfTheAccumulatedTime) {
    const BodyId box = AddBox({0.0f, 5.0f, 0.0f});
    world.Step(kFrame * 0.5f);
    // Exact equality: not even a partial move is made until the held time adds up to a whole step.
    EXPECT_EQ(world.GetBodyPose(box).position.y, 5.0f) << "half a step is held over";
    world.Step(kFrame * 0.5f);
    EXPECT_LT(world.GetBodyPose(box).position.y, 5.0f);
    // A long hitch runs at most the allowed number of steps.
    const float before = world.GetVelocity(box).y;
    world.Step(10.0f);
    // In free fall one step adds 9.81 / 60 = 0.1635 of downward speed, so dividing the gain by
    // that counts the steps run. Ten seconds would be 600 steps without the limit.
    const float steps = (before - world.GetVelocity(box).y) / (9.81f * kFrame);
    EXPECT_NEAR(steps, static_cast<float>(world.Settings().maxSubSteps), 0.01f);
}

TEST_F(PhysicsWorldBodyTest, FastFallingBoxDoesNotPassThroughThinGround) {
    // A world of its own, because the fixture's slab is 0.5 thick and has its top at the same
    // height; it would stop the box too.
    PhysicsWorld thin;
    AddSlab(thin, -5.0f, 5.0f, 0.0f, 1, /*thickness=*/0.02f);
    RigidBodyDesc desc;
    desc.shape = ShapeDesc::Box(glm::vec3(0.1f));
    desc.pose.position = {0.0f, 5.0f, 0.0f};
    const BodyId box = thin.AddRigidBody(desc);
    // At 60 units per second the box moves a whole unit in a step, while box and slab together
    // measure 0.22. Testing for overlap just at the end of a step could miss the slab entirely.
    thin.SetVelocity(box, {0.0f, -60.0f, 0.0f});
    for (int i = 0; i < 120; ++i) thin.Step(kFrame);
    EXPECT_GT(thin.GetBodyPose(box).position.y, 0.0f);
}

TEST_F(PhysicsWorldBodyTest, FrozenAxisKeepsItsPosition) {
    RigidBodyDesc desc;
    desc.shape = ShapeDesc::Box(glm::vec3(0.25f));
    desc.pose.position = {1.0f, 0.25f, 0.0f};
    desc.freezePosition = {true, false, false};
    const BodyId box = world.AddRigidBody(desc);
    world.AddVelocityChange(box, {4.0f, 2.0f, 3.0f});
    // The frozen axis discards its part of the change at once, before any step, while the z part
    // goes on to slide the box.
    EXPECT_EQ(world.GetVelocity(box).x, 0.0f);
    Simulate(1.0f);
    const glm::vec3 position = world.GetBodyPose(box).position;
    EXPECT_FLOAT_EQ(position.x, 1.0f);
    EXPECT_GT(position.z, 0.5f);
    // Freezing can be switched off again.
    world.SetFreeze(box, glm::bvec3(false), glm::bvec3(false));
    world.AddVelocityChange(box, {4.0f, 0.0f, 0.0f});
    Simulate(0.2f);
    // At 4 units per second, 0.2 s gives at most 0.8 units; friction takes some, so just 0.2 is
    // asked for.
    EXPECT_GT(world.GetBodyPose(box).position.x, 1.2f);
}

TEST_F(PhysicsWorldBodyTest, VelocityChangeIgnoresMass) {
    for (float mass : {0.1f, 1.0f, 80.0f}) {
        RigidBodyDesc desc;
        desc.shape = ShapeDesc::Sphere(0.2f);
        // The mass doubles as the z position, which keeps the balls of the earlier rounds, still
        // in the world, out of the way.
        desc.pose.position = {0.0f, 5.0f, mass};
        desc.mass = mass;
        desc.useGravity = false;
        const BodyId ball = world.AddRigidBody(desc);
        world.AddVelocityChange(ball, {0.0f, 5.0f, 0.0f});
        // Successive changes add up rather than replace each other: the y speed of 5 is still
        // there afterwards.
        world.AddVelocityChange(ball, {1.0f, 0.0f, 0.0f});
        const glm::vec3 velocity = world.GetVelocity(ball);
        EXPECT_FLOAT_EQ(velocity.x, 1.0f) << mass;
        EXPECT_FLOAT_EQ(velocity.y, 5.0f) << mass;
        world.Step(kFrame);
        EXPECT_NEAR(world.GetVelocity(ball).y, 5.0f, 1e-4f) << "no gravity: the speed holds";
        EXPECT_NEAR(world.GetBodyPose(ball).position.y, 5.0f + 5.0f * kFrame, 1e-4f);
    }
}

TEST_F(PhysicsWorldBodyTest, KinematicBodyHoldsUntilMadeDynamic) {
    RigidBodyDesc desc;
    desc.shape = ShapeDesc::Capsule(0.1f, 0.5f);
    desc.pose.position = {0.0f, 2.0f, 0.0f};
    desc.isKinematic = true;
    desc.useGravity = false;
    const BodyId bone = world.AddRigidBody(desc);
    world.AddVelocityChange(bone, {0.0f, 10.0f, 0.0f});  // no effect on a kinematic body
    Simulate(1.0f);
    EXPECT_EQ(world.GetBodyPose(bone).position.y, 2.0f);

    world.SetUseGravity(bone, true);
    Simulate(0.5f);
    EXPECT_EQ(world.GetBodyPose(bone).position.y, 2.0f) << "still kinematic";

    world.SetKinematic(bone, false);
    EXPECT_FALSE(world.IsKinematic(bone));
    Simulate(0.3f);
    // Free fall for 0.3 s is about 0.44 units, to 1.56. Had the earlier upward change of 10 been
    // stored and released now, the bone would be rising instead.
    EXPECT_LT(world.GetBodyPose(bone).position.y, 1.7f);
    Simulate(2.0f);
    EXPECT_LT(world.GetBodyPose(bone).position.y, 0.3f);
    EXPECT_GT(world.GetBodyPose(bone).position.y, 0.05f);
}

TEST_F(PhysicsWorldBodyTest, DynamicBodyWithoutGravityFloats) {
    const BodyId box = AddBox({0.0f, 2.0f, 0.0f});
    world.SetUseGravity(box, false);
    Simulate(1.0f);
    EXPECT_NEAR(world.GetBodyPose(box).position.y, 2.0f, 1e-4f);
}

// The shape's centre is half a unit above the body's origin. The pose going in and coming out is
// the origin's, while rays and contacts meet the shifted box: centre at 2.5, top at 2.75.
TEST_F(PhysicsWorldBodyTest, PoseIsTheOwnersPoseWithTheShapeOffsetApplied) {
    RigidBodyDesc desc;
    desc.shape = ShapeDesc::Box(glm::vec3(0.25f), {0.0f, 0.5f, 0.0f});
    desc.pose.position = {0.0f, 2.0f, 0.0f};
    desc.isKinematic = true;
    const BodyId body = world.AddRigidBody(desc);
    EXPECT_NEAR(world.GetBodyPose(body).position.y, 2.0f, 1e-5f);
    // The box itself is half a unit above the owner's position.
    const auto hit = world.Raycast({0.0f, 5.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 10.0f);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.y, 2.75f, 1e-3f);
    world.SetKinematic(body, false);
    Simulate(3.0f);
    // Resting on the ground: the box bottom at 0, so the owner half a unit lower than the box centre.
    EXPECT_NEAR(world.GetBodyPose(body).position.y, 0.25f - 0.5f, 0.02f);
}

TEST_F(PhysicsWorldBodyTest, BodyWithoutShapeGetsOneLater) {
    RigidBodyDesc desc;
    desc.shape.kind = ShapeKind::None;
    desc.pose.position = {0.0f, 1.0f, 0.0f};
    const BodyId pack = world.AddRigidBody(desc);
    // The body was made with no shape, and this call comes before the first step. The half height
    // of 0.22 is then the height at which it comes to rest.
    world.SetBodyShape(pack, ShapeDesc::Box({0.165f, 0.22f, 0.1f}));
    Simulate(2.0f);
    EXPECT_NEAR(world.GetBodyPose(pack).position.y, 0.22f, 0.03f);
}

// Two bones standing on end, jointed where they meet, let go from a slight lean: the chain must fold
// down onto the ground and stay joined.
TEST_F(PhysicsWorldBodyTest, JointedChainCollapsesWhenBonesTurnDynamic) {
    const glm::quat lean = glm::angleAxis(glm::radians(8.0f), glm::vec3(1.0f, 0.0f, 0.0f));
    const glm::vec3 up = lean * glm::vec3(0.0f, 1.0f, 0.0f);
    RigidBodyDesc bone;
    bone.shape = ShapeDesc::Box({0.08f, 0.4f, 0.08f});
    bone.pose.rotation = lean;
    bone.isKinematic = true;
    bone.useGravity = false;
    bone.pose.position = up * 0.41f;
    const BodyId lower = world.AddRigidBody(bone);
    bone.pose.position = up * 1.22f;
    const BodyId upper = world.AddRigidBody(bone);
    // Along the lean the lower bone reaches from 0.01 to 0.81 and the upper from 0.82 to 1.62, so
    // 0.815 is the middle of the gap, 0.405 from both centres. The closing check uses that 0.405
    // to find the joint's point on either bone.
    const glm::vec3 anchor = up * 0.815f;
    JointDesc joint;
    joint.bodyA = lower;
    joint.bodyB = upper;
    joint.anchor = anchor;
    joint.axis = up;
    joint.swingSpan1 = joint.swingSpan2 = 1.2f;
    ASSERT_TRUE(world.IsValid(world.AddJoint(joint)));

    Simulate(1.0f);
    EXPECT_NEAR(world.GetBodyPose(upper).position.y, 1.22f * up.y, 1e-4f) << "kinematic bones hold the pose";

    for (BodyId id : {lower, upper}) {
        world.SetUseGravity(id, true);
        world.SetKinematic(id, false);
    }
    Simulate(4.0f);
    const Pose a = world.GetBodyPose(lower);
    const Pose b = world.GetBodyPose(upper);
    EXPECT_LT(b.position.y, 0.35f) << "the upper bone has come down";
    EXPECT_GT(b.position.y, 0.0f);
    EXPECT_GT(a.position.y, 0.0f);
    // The joint held: both bones' ends still meet.
    const glm::vec3 endA = a.position + a.rotation * glm::vec3(0.0f, 0.405f, 0.0f);
    const glm::vec3 endB = b.position + b.rotation * glm::vec3(0.0f, -0.405f, 0.0f);
    EXPECT_LT(glm::length(endA - endB), 0.03f);
}

TEST_F(PhysicsWorldBodyTest, HingeTurnsOnlyAboutItsAxis) {
    RigidBodyDesc desc;
    desc.shape = ShapeDesc::Box({0.05f, 0.05f, 0.5f});
    desc.pose.position = {0.0f, 3.0f, 0.5f};
    const BodyId door = world.AddRigidBody(desc);
    JointDesc hinge;
    hinge.kind = JointKind::Hinge;
    // Only one body is named, so the door hangs from a fixed point in the world, at the end of its
    // half length of 0.5.
    hinge.bodyA = door;
    hinge.anchor = {0.0f, 3.0f, 0.0f};
    hinge.axis = {1.0f, 0.0f, 0.0f};
    // Radians, nearly half a turn each way. The final check needs a drop of more than 0.2 on an
    // arm of 0.5, a turn of about 24 degrees, which limits of 3 degrees would not allow.
    hinge.lowerAngle = -3.0f;
    hinge.upperAngle = 3.0f;
    world.AddJoint(hinge);
    Simulate(2.0f);
    const Pose pose = world.GetBodyPose(door);
    // Swung down about x from the fixed anchor: x unchanged, the far end below the anchor.
    EXPECT_NEAR(pose.position.x, 0.0f, 0.01f);
    EXPECT_NEAR(glm::distance(pose.position, glm::vec3(0.0f, 3.0f, 0.0f)), 0.5f, 0.02f);
    EXPECT_LT(pose.position.y, 2.8f);
}

TEST_F(PhysicsWorldBodyTest, RemovingABodyRemovesItsJoints) {
    const BodyId a = AddBox({0.0f, 2.0f, 0.0f});
    const BodyId b = AddBox({0.0f, 2.6f, 0.0f});
    JointDesc desc;
    desc.bodyA = a;
    desc.bodyB = b;
    desc.anchor = {0.0f, 2.3f, 0.0f};
    const JointId joint = world.AddJoint(desc);
    // The joint goes with the body, so both ids turn invalid and the other box falls freely: 1.75
    // units in about 0.6 s.
    world.RemoveRigidBody(b);
    EXPECT_FALSE(world.IsValid(b));
    EXPECT_FALSE(world.IsValid(joint));
    Simulate(1.0f);
    EXPECT_NEAR(world.GetBodyPose(a).position.y, 0.25f, 0.02f);
}

TEST_F(PhysicsWorldBodyTest, DisabledBodyStopsAndResumes) {
    const BodyId box = AddBox({0.0f, 3.0f, 0.0f});
    world.SetBodyEnabled(box, false);
    Simulate(1.0f);
    EXPECT_EQ(world.GetBodyPose(box).position.y, 3.0f);
    // The disabled box hangs right in the ray's path, yet the hit reports the slab's user value.
    EXPECT_EQ(world.Raycast({0.0f, 5.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 10.0f)->user, 1u) << "rays pass it by";
    world.SetBodyEnabled(box, true);
    Simulate(3.0f);
    EXPECT_NEAR(world.GetBodyPose(box).position.y, 0.25f, 0.02f);
}

TEST_F(PhysicsWorldBodyTest, CharacterBlocksBodiesWithoutBeingPushed) {
    CharacterDesc desc;
    desc.position = {0.0f, test::RestingHeight(0.0f), 0.0f};
    const CharacterId runner = world.AddCharacter(desc);
    const BodyId box = AddBox({0.0f, 2.0f, 0.0f}, glm::vec3(0.2f));
    Simulate(0.6f);
    // Unhindered, the box would fall 1.77 units in 0.6 s and be at 0.23.
    EXPECT_GT(world.GetBodyPose(box).position.y, 1.0f) << "the box lands on the capsule's top";
    EXPECT_EQ(world.GetCharacterPosition(runner), desc.position);
}

TEST_F(PhysicsWorldBodyTest, ACharactersOwnBodiesPassThroughItsCapsule) {
    CharacterDesc desc;
    desc.position = {0.0f, test::RestingHeight(0.0f), 0.0f};
    // Bodies carrying the same owner value are let through by this capsule. The second box below
    // has owner 0, starts higher in the same column and is stopped.
    desc.owner = 5;
    world.AddCharacter(desc);
    RigidBodyDesc part;
    part.shape = ShapeDesc::Box(glm::vec3(0.1f));
    part.pose.position = {0.0f, 2.0f, 0.0f};
    part.owner = 5;
    const BodyId own = world.AddRigidBody(part);
    part.pose.position = {0.0f, 3.5f, 0.0f};
    part.owner = 0;
    const BodyId foreign = world.AddRigidBody(part);
    Simulate(1.0f);
    EXPECT_NEAR(world.GetBodyPose(own).position.y, 0.1f, 0.05f) << "fell through to the ground";
    EXPECT_GT(world.GetBodyPose(foreign).position.y, 1.0f) << "landed on the capsule";
}

}  // namespace
}  // namespace hh
