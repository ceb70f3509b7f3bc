/*
 * Moves a capsule character through a physics world of slabs, ramps, boxes and walls, and checks
 * where it ends up and which contacts the moves report. A test builds its course, spawns the
 * character, usually settles it on the ground, and then runs frames or makes single moves. The
 * fixture keeps the world, the current character and its fall speed between calls, so the
 * character must exist before Settle or Run. Expected stopping places come from the obstacle's
 * face less the capsule's size and a gap of 0.02.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/physics/PhysicsTestWorld.h"
#include "platform/physics/PhysicsWorld.h"

namespace hh {
namespace {

using test::AddRamp;
using test::AddSlab;
using test::kFrame;
using test::RestingHeight;

// 24.525 units per second squared, so a frame of 1/60 s adds about 0.409 to the downward speed.
constexpr float kGravity = 2.5f * 9.81f;

// A capsule on a course, driven the way the runner is: each frame one horizontal move, then a
// separate vertical move whose downward speed keeps growing under gravity, even on the ground.
class CharacterMotorTest : public ::testing::Test {
  protected:
    // Stores the id in the fixture, where Settle and RunFrame find it. A second call would
    // redirect those helpers to the new character and leave the first in the world.
    CharacterId Spawn(glm::vec3 position, const CharacterControllerSettings& settings = {}) {
        CharacterDesc desc;
        desc.position = position;
        desc.settings = settings;
        id = world.AddCharacter(desc);
        return id;
    }

    // Settles the capsule on what is below it.
    void Settle() {
        // Five moves reach at most 1 unit down. They bypass fallSpeed, so settling doesn't change
        // the gravity carried into the frames that follow.
        for (int i = 0; i < 5; ++i) world.Move(id, {0.0f, -0.2f, 0.0f});
    }

    // Keeps the two moves' results apart, so a test can tell contact met while walking from
    // contact met while falling. The positions span both moves.
    struct Frame {
        glm::vec3 before, after;
        MoveResult horizontal, vertical;
    };

    // velocity.y is ignored, since height comes from fallSpeed. Gravity is added before the
    // vertical move, so even the first frame presses down, by about 0.409 / 60 = 0.0068.
    Frame RunFrame(glm::vec3 velocity) {
        Frame frame;
        frame.before = world.GetCharacterPosition(id);
        frame.horizontal = world.Move(id, glm::vec3(velocity.x, 0.0f, velocity.z) * kFrame);
        fallSpeed -= kGravity * kFrame;
        frame.vertical = world.Move(id, {0.0f, fallSpeed * kFrame, 0.0f});
        frame.after = world.GetCharacterPosition(id);
        return frame;
    }

    // Frames follow on from the state the last call left, position and fall speed included, so a
    // test can call this several times to continue one run.
    std::vector<Frame> Run(glm::vec3 velocity, int frames) {
        std::vector<Frame> out;
        for (int i = 0; i < frames; ++i) out.push_back(RunFrame(velocity));
        return out;
    }

    PhysicsWorld world;
    CharacterId id;
    // Negative while falling. Landing does not reset it, so a test that wants a fresh start must
    // set it to 0 itself.
    float fallSpeed = 0.0f;
};

TEST_F(CharacterMotorTest, StaysGroundedOnFlatGroundAndMovesTheFullDisplacement) {
    // Many short boxes: the capsule crosses a seam every unit.
    for (int i = -2; i < 20; ++i) AddSlab(world, static_cast<float>(i), static_cast<float>(i + 1), 0.0f);
    Spawn({0.0f, 0.6f, 0.0f});
    Settle();
    ASSERT_TRUE(world.IsGrounded(id));
    const float height = world.GetCharacterPosition(id).y;
    EXPECT_NEAR(height, RestingHeight(0.0f), 2e-3f);

    // 0.025 in x and 0.1 in z a frame, so 120 frames cover 12 units in z and cross about a dozen
    // seams.
    const glm::vec3 velocity{1.5f, 0.0f, 6.0f};
    for (const Frame& frame : Run(velocity, 120)) {
        EXPECT_TRUE(frame.horizontal.isGrounded);
        EXPECT_TRUE(frame.vertical.isGrounded);
        EXPECT_NEAR(frame.after.x - frame.before.x, velocity.x * kFrame, 1e-4f);
        EXPECT_NEAR(frame.after.z - frame.before.z, velocity.z * kFrame, 1e-4f);
        EXPECT_NEAR(frame.after.y, height, 2e-3f);
        // Catching on the edge between two level boxes would show up here as a side contact.
        EXPECT_FALSE(HasFlag(frame.horizontal.flags, CollisionFlags::Sides));
    }
}

TEST_F(CharacterMotorTest, CombinedMovesStayGroundedAndKeepFullSpeed) {
    AddSlab(world, -5.0f, 50.0f, 0.0f);
    Spawn({0.0f, RestingHeight(0.0f), 0.0f});
    Settle();
    for (int i = 0; i < 60; ++i) {
        const glm::vec3 before = world.GetCharacterPosition(id);
        // Down 0.05 and forward 0.1 in a single move: the part stopped by the ground must not
        // shorten the forward part.
        const MoveResult result = world.Move(id, glm::vec3(0.0f, -3.0f, 6.0f) * kFrame);
        const glm::vec3 after = world.GetCharacterPosition(id);
        EXPECT_TRUE(result.isGrounded);
        EXPECT_TRUE(HasFlag(result.flags, CollisionFlags::Below));
        EXPECT_NEAR(after.z - before.z, 6.0f * kFrame, 1e-4f);
        EXPECT_NEAR(after.y, RestingHeight(0.0f), 2e-3f);
    }
}

TEST_F(CharacterMotorTest, TinyDownwardMoveOnGroundStaysGrounded) {
    AddSlab(world, -5.0f, 5.0f, 0.0f);
    Spawn({0.0f, 0.6f, 0.0f});
    Settle();
    EXPECT_TRUE(world.Move(id, {0.0f, -1e-4f, 0.0f}).isGrounded);
    EXPECT_TRUE(world.Move(id, {0.0f, -1e-4f, 0.0f}).isGrounded);
    EXPECT_NEAR(world.GetCharacterPosition(id).y, RestingHeight(0.0f), 2e-3f);
    // Moving up or standing still is not ground contact.
    EXPECT_FALSE(world.Move(id, {0.0f, 0.05f, 0.0f}).isGrounded);
    EXPECT_FALSE(world.Move(id, {0.0f, 0.0f, 0.0f}).isGrounded);
}

struct RampCase {
    float degrees;
    bool uphill;
};

// Joins the fixture's world and helpers with a test parameter, so each ramp runs in a world of its
// own.
class CharacterRampTest : public CharacterMotorTest, public ::testing::WithParamInterface<RampCase> {};

// Flat ground, a ramp over 3 units, and a flat platform at the ramp's far height.
TEST_P(CharacterRampTest, RidesTheRampSmoothlyAndEndsAtTheRightHeight) {
    const RampCase ramp = GetParam();
    // The height gained over 3 units of z; at 25 degrees it is 3 * 0.4663 = 1.399. The lower end
    // is at height 0 in both directions.
    const float rise = 3.0f * std::tan(glm::radians(ramp.degrees));
    const float startY = ramp.uphill ? 0.0f : rise;
    const float endY = ramp.uphill ? rise : 0.0f;
    AddSlab(world, -5.0f, 0.0f, startY);
    AddRamp(world, 0.0f, startY, ramp.uphill ? ramp.degrees : -ramp.degrees, 3.0f);
    AddSlab(world, 3.0f, 10.0f, endY);
    Spawn({0.0f, RestingHeight(startY), -2.0f});
    Settle();

    const float speed = 6.0f;
    const std::vector<Frame> frames = Run({0.0f, 0.0f, speed}, 90);  // 9 units: well onto the platform
    for (size_t i = 0; i < frames.size(); ++i) {
        const Frame& frame = frames[i];
        SCOPED_TRACE(testing::Message() << "frame " << i << " z " << frame.before.z);
        EXPECT_TRUE(frame.horizontal.isGrounded) << "a walking move follows the ground";
        EXPECT_TRUE(frame.vertical.isGrounded);
        EXPECT_NEAR(frame.after.z - frame.before.z, speed * kFrame, 1e-3f) << "no holdup at the seams";
        EXPECT_NEAR(frame.after.x, 0.0f, 1e-4f);
        // Height changes steadily one way, never by more than the slope allows.
        const float climb = frame.after.y - frame.before.y;
        // The climb one frame allows plus a small margin: at 25 degrees 0.1 * 0.4663 + 0.002 =
        // 0.0486. A larger change would be a hop or a snap.
        const float most = speed * kFrame * std::tan(glm::radians(ramp.degrees)) + 2e-3f;
        if (ramp.uphill) {
            EXPECT_GE(climb, -1e-3f);
            EXPECT_LE(climb, most);
        } else {
            EXPECT_LE(climb, 1e-3f);
            EXPECT_GE(climb, -most);
        }
    }
    const glm::vec3 end = world.GetCharacterPosition(id);
    // -2 + 90 * 0.1 = 7, which is on the platform between 3 and 10.
    EXPECT_NEAR(end.z, -2.0f + 90 * speed * kFrame, 0.01f);
    EXPECT_NEAR(end.y, RestingHeight(endY), 3e-3f);
}

INSTANTIATE_TEST_SUITE_P(Slopes, CharacterRampTest,
                         ::testing::Values(RampCase{10.0f, true}, RampCase{20.0f, true},
                                           RampCase{25.0f, true}, RampCase{10.0f, false},
                                           RampCase{20.0f, false}, RampCase{25.0f, false}),
                         [](const auto& info) {
                             // Gives names such as Up25 and Down10. GoogleTest needs them unique
                             // and made of letters, digits and underscores.
                             return std::string(info.param.uphill ? "Up" : "Down") +
                                    std::to_string(static_cast<int>(info.param.degrees));
                         });

TEST_F(CharacterMotorTest, SlopeSteeperThanTheLimitBlocksLikeAWall) {
    AddSlab(world, -5.0f, 10.0f, 0.0f);
    AddRamp(world, 0.0f, 0.0f, 55.0f, 2.0f);
    Spawn({0.0f, RestingHeight(0.0f), -1.0f});
    Settle();
    // The foot of the ramp is just 1 unit ahead, about ten frames, so the rest of the 120 frames
    // push against the slope while the fall speed goes on growing.
    std::vector<Frame> frames = Run({0.0f, 0.0f, 6.0f}, 120);
    const glm::vec3 end = world.GetCharacterPosition(id);
    EXPECT_LT(end.z, 0.0f);
    EXPECT_NEAR(end.y, RestingHeight(0.0f), 0.02f);
    EXPECT_TRUE(HasFlag(frames.back().horizontal.flags, CollisionFlags::Sides));
    // Held still against it, without creeping up or jittering.
    for (size_t i = 60; i < frames.size(); ++i) EXPECT_NEAR(frames[i].after.z, end.z, 1e-3f);
}

TEST_F(CharacterMotorTest, WallBlocksAndDiagonalMoveSlidesAlongIt) {
    AddSlab(world, -5.0f, 10.0f, 0.0f, 1, 0.5f, 10.0f);
    BoxDesc wall;
    wall.position = {0.0f, 1.0f, 2.0f};
    wall.halfExtents = {10.0f, 1.0f, 0.25f};  // face at z = 1.75
    world.AddBox(wall);
    Spawn({0.0f, RestingHeight(0.0f), 0.0f});
    Settle();

    // The wall's face less the capsule's radius and the gap: 1.75 - 0.25 - 0.02 = 1.48.
    const float stopZ = 1.75f - 0.25f - 0.02f;
    // Enough for 4 units, so the capsule is already pressed against the wall when the diagonal run
    // begins.
    Run({0.0f, 0.0f, 6.0f}, 40);
    EXPECT_NEAR(world.GetCharacterPosition(id).z, stopZ, 0.01f);

    const glm::vec3 velocity{3.0f, 0.0f, 3.0f};
    for (const Frame& frame : Run(velocity, 30)) {
        EXPECT_TRUE(HasFlag(frame.horizontal.flags, CollisionFlags::Sides));
        // The wall takes away the z part alone; x keeps its full 0.05 a frame.
        EXPECT_NEAR(frame.after.x - frame.before.x, velocity.x * kFrame, 2e-3f);
        EXPECT_NEAR(frame.after.z, stopZ, 0.01f);
        EXPECT_TRUE(frame.vertical.isGrounded);
    }
}

struct StepCase {
    float height;
    bool climbs;
};

class CharacterStepTest : public CharacterMotorTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(CharacterStepTest, StepsOntoLowBoxesOnly) {
    const StepCase step = GetParam();
    AddSlab(world, -5.0f, 10.0f, 0.0f);
    BoxDesc box;
    // Half the height as both extent and centre puts the box on the slab with its top at
    // step.height: for 0.28 the centre is at 0.14.
    box.halfExtents = {3.0f, step.height * 0.5f, 1.0f};
    box.position = {0.0f, step.height * 0.5f, 2.0f};  // from z = 1 to 3
    world.AddBox(box);
    Spawn({0.0f, RestingHeight(0.0f), 0.0f});
    Settle();
    // A slow walk meets the edge in moves of 0.0167 and a fast one in moves of 0.1; whether the
    // step is climbed must not depend on that.
    for (float speed : {1.0f, 6.0f}) {
        SCOPED_TRACE(testing::Message() << "speed " << speed);
        world.SetCharacterPosition(id, {0.0f, RestingHeight(0.0f), 0.0f});
        // Without this the second pass would start with the downward speed built up over the
        // first.
        fallSpeed = 0.0f;
        Settle();
        // 108 frames at speed 1 and 18 at speed 6. Rounding matters, since a quotient just under
        // 18 would be cut to 17 and stop short of 1.8.
        Run({0.0f, 0.0f, speed}, static_cast<int>(std::lround(1.8f / (speed * kFrame))));  // 1.8 units on
        const glm::vec3 end = world.GetCharacterPosition(id);
        if (step.climbs) {
            EXPECT_NEAR(end.z, 1.8f, 0.01f);
            EXPECT_NEAR(end.y, RestingHeight(step.height), 3e-3f);
        } else {
            // Stopped before the box's face at z = 1, at 0.73.
            EXPECT_NEAR(end.z, 1.0f - 0.25f - 0.02f, 0.01f);
            EXPECT_NEAR(end.y, RestingHeight(0.0f), 3e-3f);
        }
        EXPECT_TRUE(world.IsGrounded(id));
    }
}

// 0.28 is climbed and 0.35 is not, so the default step limit has to lie between them.
INSTANTIATE_TEST_SUITE_P(Heights, CharacterStepTest,
                         ::testing::Values(StepCase{0.1f, true}, StepCase{0.2f, true}, StepCase{0.28f, true},
                                           StepCase{0.35f, false}, StepCase{0.6f, false}),
                         [](const auto& info) {
                             // Adding 0.5 rounds instead of cutting off, so a product just under
                             // 35 still gives Height35.
                             return "Height" +
                                    std::to_string(static_cast<int>(info.param.height * 100.0f + 0.5f));
                         });

TEST_F(CharacterMotorTest, AirborneCapsuleDoesNotStepUp) {
    AddSlab(world, -5.0f, 10.0f, 0.0f);
    BoxDesc box;
    // The box is 0.2 high, which a grounded capsule climbs in the step test, so hovering is what
    // makes the difference here.
    box.halfExtents = {3.0f, 0.1f, 1.0f};
    box.position = {0.0f, 0.1f, 2.0f};
    world.AddBox(box);
    Spawn({0.0f, RestingHeight(0.0f) + 0.01f, 0.5f});  // hovering a little, so not grounded
    const MoveResult result = world.Move(id, {0.0f, 0.0f, 1.0f});
    EXPECT_FALSE(result.isGrounded);
    EXPECT_TRUE(HasFlag(result.flags, CollisionFlags::Sides));
    EXPECT_LT(world.GetCharacterPosition(id).z, 1.0f);
}

TEST_F(CharacterMotorTest, FastFallDoesNotTunnelThroughThinGround) {
    // The slab is thinner than the 0.833 covered by one falling move, so looking at the end
    // positions alone could miss it; the whole path has to be tested.
    AddSlab(world, -5.0f, 5.0f, 0.0f, 1, /*thickness=*/0.02f);
    Spawn({0.0f, 10.0f, 0.0f});
    bool grounded = false;
    for (int i = 0; i < 30 && !grounded; ++i)
        grounded = world.Move(id, {0.0f, -50.0f * kFrame, 0.0f}).isGrounded;
    EXPECT_TRUE(grounded);
    EXPECT_NEAR(world.GetCharacterPosition(id).y, RestingHeight(0.0f), 2e-3f);
    // A whole long fall in one move lands too.
    world.SetCharacterPosition(id, {0.0f, 500.0f, 0.0f});
    EXPECT_TRUE(world.Move(id, {0.0f, -1000.0f, 0.0f}).isGrounded);
    EXPECT_NEAR(world.GetCharacterPosition(id).y, RestingHeight(0.0f), 2e-3f);
}

TEST_F(CharacterMotorTest, LongTimeOnGroundThenWalkingOffAnEdgeFalls) {
    AddSlab(world, -5.0f, 2.0f, 0.0f);
    AddSlab(world, 2.0f, 20.0f, -3.0f);
    Spawn({0.0f, RestingHeight(0.0f), 0.0f});
    // 600 frames bring the fall speed to about 245, or some 4.1 units a frame.
    Run({0.0f, 0.0f, 0.0f}, 600);  // ten seconds standing: the downward speed has grown large
    ASSERT_TRUE(world.IsGrounded(id));
    EXPECT_NEAR(world.GetCharacterPosition(id).y, RestingHeight(0.0f), 2e-3f);
    bool leftGround = false;
    for (int i = 0; i < 40; ++i) {
        // 40 frames go 4 units, past the edge at z = 2 and well onto the lower slab.
        const Frame frame = RunFrame({0.0f, 0.0f, 6.0f});
        if (!frame.vertical.isGrounded) leftGround = true;
    }
    EXPECT_TRUE(world.IsGrounded(id));
    EXPECT_NEAR(world.GetCharacterPosition(id).y, RestingHeight(-3.0f), 2e-3f);
    // At that speed the 3 unit drop can fit into one vertical move, which already ends grounded,
    // so no airborne frame need be seen. A height below 0 proves the fall just as well.
    EXPECT_TRUE(leftGround || world.GetCharacterPosition(id).y < 0.0f);
}

TEST_F(CharacterMotorTest, JumpLeavesTheGroundAndHeadHitsCeiling) {
    AddSlab(world, -5.0f, 5.0f, 0.0f);
    BoxDesc ceiling;
    ceiling.position = {0.0f, 2.0f, 0.0f};
    ceiling.halfExtents = {3.0f, 0.25f, 3.0f};  // underside at 1.75
    world.AddBox(ceiling);
    Spawn({0.0f, RestingHeight(0.0f), 0.0f});
    Settle();
    // Lifts the head to about 1.52, still under the ceiling at 1.75, so no contact from above is
    // reported.
    const MoveResult up = world.Move(id, {0.0f, 0.5f, 0.0f});
    EXPECT_FALSE(up.isGrounded);
    EXPECT_FALSE(HasFlag(up.flags, CollisionFlags::Above));
    const MoveResult bump = world.Move(id, {0.0f, 1.0f, 0.0f});
    EXPECT_TRUE(HasFlag(bump.flags, CollisionFlags::Above));
    // The centre stops below the underside by half the capsule's height and the gap: 1.75 - 0.5 -
    // 0.02 = 1.23.
    EXPECT_NEAR(world.GetCharacterPosition(id).y, 1.75f - 0.5f - 0.02f, 0.01f);
    // The next sideways move does not step or snap: the capsule is in the air.
    const MoveResult side = world.Move(id, {0.0f, 0.0f, 0.1f});
    EXPECT_FALSE(side.isGrounded);
    EXPECT_NEAR(world.GetCharacterPosition(id).y, 1.75f - 0.5f - 0.02f, 0.01f);
}

TEST_F(CharacterMotorTest, TeleportIntoGroundIsPushedOutOnTheNextMove) {
    AddSlab(world, -5.0f, 5.0f, 0.0f);
    Spawn({0.0f, 0.3f, 0.0f});  // bottom 0.2 below the surface
    // The downward move is tiny, so the rise of about 0.2 comes from resolving the overlap and not
    // from the move itself.
    const MoveResult result = world.Move(id, {0.0f, -0.01f, 0.0f});
    EXPECT_TRUE(result.isGrounded);
    EXPECT_NEAR(world.GetCharacterPosition(id).y, RestingHeight(0.0f), 0.02f);
}

TEST_F(CharacterMotorTest, IgnoresTriggersAndLayersOutsideItsMask) {
    AddSlab(world, -5.0f, 10.0f, 0.0f);
    BoxDesc trigger;
    trigger.position = {0.0f, 0.5f, 2.0f};
    trigger.isTrigger = true;
    world.AddBox(trigger);
    BoxDesc ghostWall;
    ghostWall.position = {0.0f, 1.0f, 4.0f};
    ghostWall.halfExtents = {3.0f, 1.0f, 0.25f};
    ghostWall.layer = 9;
    world.AddBox(ghostWall);
    CharacterControllerSettings settings;
    // Leaves out the ghost wall's layer. The trigger needs no such exception, as it doesn't block
    // in any case.
    settings.collisionMask = LayerMask::All().Without(9);
    Spawn({0.0f, RestingHeight(0.0f), 0.0f}, settings);
    Settle();
    Run({0.0f, 0.0f, 6.0f}, 60);
    // 60 frames of 0.1 carry the capsule through both the trigger and the wall.
    EXPECT_NEAR(world.GetCharacterPosition(id).z, 6.0f, 0.01f);

    // The layer table can take a layer away from characters as well.
    world.SetCharacterPosition(id, {0.0f, RestingHeight(0.0f), 0.0f});
    CharacterControllerSettings everything;
    // Brings back the default mask, so that the layer table alone decides in the runs below.
    world.SetCharacterSettings(id, everything);
    world.SetLayersCollide(0, 9, false);
    Run({0.0f, 0.0f, 6.0f}, 60);
    EXPECT_NEAR(world.GetCharacterPosition(id).z, 6.0f, 0.01f);
    world.SetLayersCollide(0, 9, true);
    world.SetCharacterPosition(id, {0.0f, RestingHeight(0.0f), 0.0f});
    Run({0.0f, 0.0f, 6.0f}, 60);
    // With the layers colliding again the wall stops the capsule: its face is at 4 - 0.25 = 3.75,
    // less 0.25 + 0.02, giving 3.48.
    EXPECT_NEAR(world.GetCharacterPosition(id).z, 3.75f - 0.27f, 0.01f);
}

TEST_F(CharacterMotorTest, OwnPartsNeitherBlockNorGetInTheWay) {
    AddSlab(world, -5.0f, 20.0f, 0.0f);
    CharacterDesc desc;
    desc.position = {0.0f, RestingHeight(0.0f), 0.0f};
    // The same owner value on the character and the bone marks them as belonging together.
    desc.owner = 77;
    // Spawn has no way to pass an owner, so the character is added directly; id must still be set
    // for Run to move it.
    id = world.AddCharacter(desc);
    // A bone inside the capsule, and a crate ahead: both kinematic, only the crate is foreign.
    RigidBodyDesc bone;
    bone.shape = ShapeDesc::Capsule(0.1f, 0.6f);
    bone.pose.position = desc.position;
    bone.isKinematic = true;
    bone.owner = 77;
    world.AddRigidBody(bone);
    // Copied from the bone to stay kinematic, then given its own shape, place and owner 0, so the
    // crate is foreign to the character.
    RigidBodyDesc crate = bone;
    crate.shape = ShapeDesc::Box(glm::vec3(0.5f));
    crate.pose.position = {0.0f, 0.5f, 3.0f};
    crate.owner = 0;
    world.AddRigidBody(crate);

    // Ten frames cover 1 unit, from inside the bone to clear of it, so any push from the overlap
    // would show.
    for (const Frame& frame : Run({0.0f, 0.0f, 6.0f}, 10)) {
        EXPECT_NEAR(frame.after.z - frame.before.z, 0.1f, 1e-4f) << "the bone is not in the way";
        EXPECT_NEAR(frame.after.x, 0.0f, 1e-4f) << "nor does it push the capsule aside";
    }
    Run({0.0f, 0.0f, 6.0f}, 30);
    // In all 40 frames would go 4 units, but the crate's near face at 3 - 0.5 = 2.5 holds the
    // centre at 2.23.
    EXPECT_NEAR(world.GetCharacterPosition(id).z, 2.5f - 0.25f - 0.02f, 0.01f) << "the crate is";
}

}  // namespace
}  // namespace hh
