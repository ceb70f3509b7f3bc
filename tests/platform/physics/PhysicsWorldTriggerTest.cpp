/*
 * Checks when PhysicsWorld reports that something has entered a trigger box. Character moves and
 * world steps both find overlaps, and CollectTriggerEntries hands over the entries gathered since
 * it was last called and empties the list. An entry is reported once when an overlap begins, not
 * while it lasts or when it ends, so a second entry needs the overlap to be lost first. The
 * fixture supplies a ground slab and a standing runner, and the tests tell objects apart by the
 * user numbers they give them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/physics/PhysicsTestWorld.h"
#include "platform/physics/PhysicsWorld.h"

namespace hh {
namespace {

using test::AddSlab;
using test::kFrame;
using test::RestingHeight;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Appears as otherUser in the entries the runner causes, and differs from the trigger and body
// numbers used below so that a mix-up would show.
constexpr uint64_t kRunner = 100;

// Each test gets a new world with a slab from z -5 to 30, its top at y 0, and the runner standing
// at the origin.
class PhysicsWorldTriggerTest : public ::testing::Test {
  protected:
    PhysicsWorldTriggerTest() {
        AddSlab(world, -5.0f, 30.0f, 0.0f, 1);
        CharacterDesc desc;
        desc.position = {0.0f, RestingHeight(0.0f), 0.0f};
        desc.user = kRunner;
        runner = world.AddCharacter(desc);
        // A short push downwards settles the runner on the slab before the test begins. No trigger
        // exists yet, so it cannot leave an entry behind.
        world.Move(runner, {0.0f, -0.1f, 0.0f});
    }

    // The default half extents make a cube one unit wide, so a trigger centred at z 3 spans 2.5 to
    // 3.5.
    ColliderId AddTrigger(glm::vec3 position, uint64_t user, glm::vec3 halfExtents = glm::vec3(0.5f),
                          int layer = 0) {
        BoxDesc box;
        box.position = position;
        box.halfExtents = halfExtents;
        box.isTrigger = true;
        box.user = user;
        box.layer = layer;
        return world.AddBox(box);
    }

    // Runs forward (dz per frame) for frames, with a step each frame, and gathers every entry.
    std::vector<TriggerEntry> RunFor(int frames, float dz) {
        std::vector<TriggerEntry> all;
        for (int i = 0; i < frames; ++i) {
            world.Move(runner, {0.0f, 0.0f, dz});
            // The fall is a move of its own, as in a real frame, and keeps the runner pressed to
            // the ground while it travels.
            world.Move(runner, {0.0f, -0.05f, 0.0f});
            world.Step(kFrame);
            // Collecting on each frame keeps repeats visible: a trigger that reported on every
            // frame of an overlap would add one entry per frame to the list.
            for (const TriggerEntry& entry : world.CollectTriggerEntries()) all.push_back(entry);
        }
        return all;
    }

    PhysicsWorld world;
    CharacterId runner;
};

TEST_F(PhysicsWorldTriggerTest, EnteredOnceWhileStayingAndAgainAfterLeaving) {
    AddTrigger({0.0f, 0.5f, 3.0f}, 7);
    EXPECT_THAT(RunFor(20, 0.1f), IsEmpty());  // z 2.0: capsule front at 2.25, trigger starts at 2.5
    // The runner goes from z 2.0 to 2.5, which takes its front from 2.25 to 2.75, past the
    // trigger's near face at 2.5.
    EXPECT_THAT(RunFor(5, 0.1f), ElementsAre(TriggerEntry{7, kRunner}));
    EXPECT_THAT(RunFor(10, 0.05f), IsEmpty()) << "staying inside is not a new entry";
    // The runner stood at z 3.0 and now ends at 5.0. Its back, at 4.75, is clear of the far face
    // at 3.5, so the overlap is over and the way back to 2.5 can count as a new entry.
    EXPECT_THAT(RunFor(20, 0.1f), IsEmpty()) << "leaving reports nothing";
    EXPECT_THAT(RunFor(25, -0.1f), ElementsAre(TriggerEntry{7, kRunner})) << "coming back is a new entry";
}

TEST_F(PhysicsWorldTriggerTest, EntryAndExitWithinOneFrameStillCounts) {
    // Only 0.1 deep, from z 1.95 to 2.05. The runner stops at z 2, 4 and 2 again, so the middle
    // stop is well outside it.
    AddTrigger({0.0f, 0.5f, 2.0f}, 7, {3.0f, 0.5f, 0.05f});
    world.Move(runner, {0.0f, 0.0f, 2.0f});   // into the thin trigger
    world.Move(runner, {0.0f, 0.0f, 2.0f});   // and out again
    world.Move(runner, {0.0f, 0.0f, -2.0f});  // and back in
    // Two entries without any Step in between: the moves record them by themselves, and leaving
    // and returning before a collect does not merge them into one.
    EXPECT_THAT(world.CollectTriggerEntries(),
                ElementsAre(TriggerEntry{7, kRunner}, TriggerEntry{7, kRunner}));
    // The first collect took the entries away, although the runner is still inside.
    EXPECT_THAT(world.CollectTriggerEntries(), IsEmpty());
}

TEST_F(PhysicsWorldTriggerTest, SeveralTriggersAndMoversReportInAStableOrder) {
    // Added out of order along the course; entered by one move.
    AddTrigger({0.0f, 0.5f, 1.0f}, 12);
    // Number 11 is added after 12 at the same place, so the expected order 12, 11 follows the
    // order of adding and not the user numbers.
    AddTrigger({0.0f, 0.5f, 1.0f}, 11);
    RigidBodyDesc body;
    body.pose.position = {2.0f, 0.5f, 1.0f};
    body.isKinematic = true;
    body.user = 200;
    const BodyId crate = world.AddRigidBody(body);
    // Spans x from 1.5 to 2.5, around the crate and out of reach of the runner at x 0, so its
    // entry must come from the crate.
    AddTrigger({2.0f, 0.5f, 1.0f}, 13);
    world.Move(runner, {0.0f, 0.0f, 1.0f});
    world.Step(kFrame);
    EXPECT_THAT(world.CollectTriggerEntries(),
                ElementsAre(TriggerEntry{12, kRunner}, TriggerEntry{11, kRunner}, TriggerEntry{13, 200}));
    world.SetBodyPose(crate, Pose{{2.0f, 0.5f, 10.0f}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f)});
    // This step is needed for the crate's absence to be noticed. Without it both pose changes
    // would fall between two steps, and the crate would seem never to have left.
    world.Step(kFrame);
    world.SetBodyPose(crate, Pose{{2.0f, 0.5f, 1.0f}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f)});
    world.Step(kFrame);
    // The runner has stayed inside 12 and 11 all along, so just the crate's return is new.
    EXPECT_THAT(world.CollectTriggerEntries(), ElementsAre(TriggerEntry{13, 200}));
}

TEST_F(PhysicsWorldTriggerTest, EachPartOfACharacterFindsTheTriggersItTouches) {
    // Two characters with two kinematic parts each, one part to either side; a trigger at every part,
    // and one between the parts that none of them touches.
    struct Figure {
        uint64_t owner;
        float z;
        uint64_t left, right;
    };
    // Trigger numbers are derived from these: a part's trigger is its user times 10, so 501 gives
    // 5010, and the one between the parts is the owner times 100, so 50 gives 5000.
    const Figure figures[] = {{50, 10.0f, 501, 502}, {60, 20.0f, 601, 602}};
    std::vector<BodyId> rightParts;
    for (const Figure& figure : figures) {
        CharacterDesc desc;
        desc.position = {0.0f, RestingHeight(0.0f), figure.z};
        desc.user = figure.owner;
        desc.owner = figure.owner;
        world.AddCharacter(desc);
        for (const auto& [x, user] : {std::pair{-2.0f, figure.left}, std::pair{2.0f, figure.right}}) {
            RigidBodyDesc part;
            part.shape = ShapeDesc::Box(glm::vec3(0.2f));
            part.pose.position = {x, 1.0f, figure.z};
            part.isKinematic = true;
            part.user = user;
            part.owner = figure.owner;
            const BodyId id = world.AddRigidBody(part);
            // Filled in the order of figures, so index 1 is the part with user 602.
            if (x > 0.0f) rightParts.push_back(id);
            AddTrigger({x, 1.0f, figure.z}, user * 10, glm::vec3(0.3f));
        }
        // Covers x from 1.0 to 1.4, while the right part covers 1.8 to 2.2 and the capsule stands
        // at x 0. One box drawn around the whole figure would wrongly include it.
        AddTrigger({1.2f, 1.0f, figure.z}, figure.owner * 100, glm::vec3(0.2f));
    }
    world.Step(kFrame);
    EXPECT_THAT(world.CollectTriggerEntries(), ElementsAre(TriggerEntry{5010, 501}, TriggerEntry{5020, 502},
                                                           TriggerEntry{6010, 601}, TriggerEntry{6020, 602}));

    // The right part of the second figure moves onto the trigger between its parts.
    world.SetBodyPose(rightParts[1], Pose{{1.2f, 1.0f, 20.0f}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f)});
    world.Step(kFrame);
    // The part now covers x from 1.0 to 1.4 and so touches trigger 6000. It has left 6020, which
    // reports nothing.
    EXPECT_THAT(world.CollectTriggerEntries(), ElementsAre(TriggerEntry{6000, 602}));
}

TEST_F(PhysicsWorldTriggerTest, TriggersOnStaticGeometryNeverReport) {
    AddTrigger({5.0f, 0.0f, 5.0f}, 7, {1.0f, 1.0f, 1.0f});  // sunk into the ground slab
    BoxDesc wall;
    // Centred on the trigger's top face, so the two boxes overlap.
    wall.position = {5.0f, 1.0f, 5.0f};
    world.AddBox(wall);
    for (int i = 0; i < 10; ++i) world.Step(kFrame);
    EXPECT_THAT(world.CollectTriggerEntries(), IsEmpty());
}

TEST_F(PhysicsWorldTriggerTest, FallingBodyEntersATrigger) {
    AddTrigger({5.0f, 0.5f, 5.0f}, 7, {1.0f, 0.5f, 1.0f});
    RigidBodyDesc body;
    body.shape = ShapeDesc::Box(glm::vec3(0.2f));
    body.pose.position = {5.0f, 3.0f, 5.0f};
    body.user = 300;
    world.AddRigidBody(body);
    std::vector<TriggerEntry> all;
    // 120 steps of a sixtieth are two seconds. The single expected entry means the body is not
    // reported again while it passes through.
    for (int i = 0; i < 120; ++i) {
        world.Step(kFrame);
        for (const TriggerEntry& entry : world.CollectTriggerEntries()) all.push_back(entry);
    }
    EXPECT_THAT(all, ElementsAre(TriggerEntry{7, 300}));
}

TEST_F(PhysicsWorldTriggerTest, TriggerPlacedOnAStandingCharacterIsFoundByTheStep) {
    const ColliderId trigger = AddTrigger({0.0f, 0.5f, 10.0f}, 7);
    world.Step(kFrame);
    EXPECT_THAT(world.CollectTriggerEntries(), IsEmpty());
    world.SetColliderPose(trigger, {0.0f, 0.5f, 0.0f}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    // The runner has not moved since the fixture was built, so the step itself must notice an
    // overlap that came about by moving the trigger.
    world.Step(kFrame);
    EXPECT_THAT(world.CollectTriggerEntries(), ElementsAre(TriggerEntry{7, kRunner}));
}

TEST_F(PhysicsWorldTriggerTest, DisablingOrRemovingForgetsTheOverlap) {
    const ColliderId trigger = AddTrigger({0.0f, 0.5f, 0.0f}, 7);
    world.Step(kFrame);
    EXPECT_THAT(world.CollectTriggerEntries(), ElementsAre(TriggerEntry{7, kRunner}));

    world.SetColliderEnabled(trigger, false);
    // The step while disabled must find nothing, and enabling then starts a new overlap although
    // neither the trigger nor the runner has moved.
    world.Step(kFrame);
    EXPECT_THAT(world.CollectTriggerEntries(), IsEmpty());
    world.SetColliderEnabled(trigger, true);
    world.Step(kFrame);
    EXPECT_THAT(world.CollectTriggerEntries(), ElementsAre(TriggerEntry{7, kRunner}));

    // The same from the other side: here the character is switched off and on while the trigger
    // stays.
    world.SetCharacterEnabled(runner, false);
    world.Step(kFrame);
    world.SetCharacterEnabled(runner, true);
    world.Step(kFrame);
    EXPECT_THAT(world.CollectTriggerEntries(), ElementsAre(TriggerEntry{7, kRunner}));

    world.RemoveCollider(trigger);
    // If the removed trigger's overlap were still remembered under a reused slot, the new trigger
    // would look already entered and number 8 would never be reported.
    AddTrigger({0.0f, 0.5f, 0.0f}, 8);  // may reuse the freed slot
    world.Step(kFrame);
    EXPECT_THAT(world.CollectTriggerEntries(), ElementsAre(TriggerEntry{8, kRunner}));
}

TEST_F(PhysicsWorldTriggerTest, LayerTableFiltersTriggers) {
    AddTrigger({0.0f, 0.5f, 0.0f}, 7, glm::vec3(0.5f), /*layer=*/5);
    world.SetLayersCollide(0, 5, false);
    world.Step(kFrame);
    EXPECT_THAT(world.CollectTriggerEntries(), IsEmpty());
    // Allowing the pair again counts as an entry at the next step, since the overlap was not
    // recorded while the layers were kept apart.
    world.SetLayersCollide(0, 5, true);
    world.Step(kFrame);
    EXPECT_THAT(world.CollectTriggerEntries(), ElementsAre(TriggerEntry{7, kRunner}));
}

}  // namespace
}  // namespace hh
