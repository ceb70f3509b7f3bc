/*
 * Casts rays into small hand-built physics worlds and checks the user value, point, normal and
 * distance that come back. Every test fills a PhysicsWorld of its own and calls Raycast without
 * running a simulation step first, so colliders that were just added, moved, disabled or removed
 * must already count in the next cast. Where several colliders lie on the ray, their user values
 * differ and tell which one was hit.
 */
#include <gtest/gtest.h>

#include "platform/physics/PhysicsTestWorld.h"
#include "platform/physics/PhysicsWorld.h"

namespace hh {
namespace {

using test::AddRamp;
using test::AddSlab;

constexpr glm::vec3 kDown{0.0f, -1.0f, 0.0f};

TEST(PhysicsWorldRaycast, HitReportsUserPointNormalAndDistance) {
    PhysicsWorld world;
    AddSlab(world, -5.0f, 5.0f, 0.0f, 42);
    const auto hit = world.Raycast({1.0f, 2.0f, 0.5f}, kDown, 10.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->user, 42u);
    EXPECT_NEAR(hit->distance, 2.0f, 1e-3f);
    EXPECT_NEAR(hit->point.x, 1.0f, 1e-3f);
    EXPECT_NEAR(hit->point.y, 0.0f, 1e-3f);
    EXPECT_NEAR(hit->point.z, 0.5f, 1e-3f);
    EXPECT_NEAR(hit->normal.y, 1.0f, 1e-4f);
}

TEST(PhysicsWorldRaycast, MissesWhenTooShortOrPointingAway) {
    PhysicsWorld world;
    AddSlab(world, -5.0f, 5.0f, 0.0f);
    // The surface is 2.0 below the origin, so a reach of 1.9 stops 0.1 short. The next two miss by
    // looking up and by starting at z 20, beyond the slab's span of -5 to 5.
    EXPECT_FALSE(world.Raycast({0.0f, 2.0f, 0.0f}, kDown, 1.9f));
    EXPECT_FALSE(world.Raycast({0.0f, 2.0f, 0.0f}, -kDown, 100.0f));
    EXPECT_FALSE(world.Raycast({0.0f, 2.0f, 20.0f}, kDown, 100.0f));
    // Direction length does not matter.
    EXPECT_TRUE(world.Raycast({0.0f, 2.0f, 0.0f}, kDown * 7.0f, 2.1f));
}

TEST(PhysicsWorldRaycast, LayerMaskSelectsWhatCanBeHitAndNearestWins) {
    PhysicsWorld world;
    AddSlab(world, -5.0f, 5.0f, 1.0f, /*user=*/10, 0.2f, 3.0f, /*layer=*/4);  // upper
    AddSlab(world, -5.0f, 5.0f, 0.0f, /*user=*/20, 0.2f, 3.0f, /*layer=*/7);  // lower
    const glm::vec3 origin{0.0f, 3.0f, 0.0f};

    // From y 3 the upper slab is 2.0 away and the lower one 3.0; the nearer is returned when no
    // mask is given.
    EXPECT_EQ(world.Raycast(origin, kDown, 10.0f)->user, 10u);
    EXPECT_EQ(world.Raycast(origin, kDown, 10.0f, LayerMask::Of(7))->user, 20u);
    EXPECT_EQ(world.Raycast(origin, kDown, 10.0f, LayerMask::All().Without(4))->user, 20u);
    EXPECT_EQ(world.Raycast(origin, kDown, 10.0f, LayerMask::Of(4) | LayerMask::Of(7))->user, 10u);
    EXPECT_FALSE(world.Raycast(origin, kDown, 10.0f, LayerMask::Of(5)));
    EXPECT_FALSE(world.Raycast(origin, kDown, 10.0f, LayerMask::None()));
}

TEST(PhysicsWorldRaycast, NormalOnRampIsTheRampsSurfaceNormal) {
    PhysicsWorld world;
    AddRamp(world, 0.0f, 0.0f, 20.0f, 4.0f, 7);
    const auto hit = world.Raycast({0.0f, 5.0f, 2.0f}, kDown, 10.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->user, 7u);
    const float angle = glm::radians(20.0f);
    // The ramp starts at height 0 at z 0 and climbs 20 degrees towards +z, so at z 2 its surface
    // is at 2 * tan(20) = 0.728. Because it climbs that way, its normal leans back towards -z:
    // about (0, 0.940, -0.342).
    EXPECT_NEAR(hit->point.y, 2.0f * std::tan(angle), 2e-3f);
    EXPECT_NEAR(hit->normal.x, 0.0f, 1e-3f);
    EXPECT_NEAR(hit->normal.y, std::cos(angle), 1e-3f);
    EXPECT_NEAR(hit->normal.z, -std::sin(angle), 1e-3f);
}

TEST(PhysicsWorldRaycast, IgnoresTriggersDisabledAndRemovedColliders) {
    PhysicsWorld world;
    AddSlab(world, -5.0f, 5.0f, 0.0f, 1);
    BoxDesc trigger;
    trigger.position = {0.0f, 1.0f, 0.0f};
    trigger.isTrigger = true;
    trigger.user = 2;
    world.AddBox(trigger);
    const ColliderId disabled = AddSlab(world, -5.0f, 5.0f, 2.0f, 3, 0.2f);
    const ColliderId removed = AddSlab(world, -5.0f, 5.0f, 3.0f, 4, 0.2f);
    world.SetColliderEnabled(disabled, false);
    world.RemoveCollider(removed);
    EXPECT_FALSE(world.IsValid(removed));

    const auto hit = world.Raycast({0.0f, 5.0f, 0.0f}, kDown, 10.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->user, 1u);

    // A disabled collider keeps its id and can return, unlike the removed one. Its top at y 2 is
    // then the nearest surface, at distance 3 instead of the ground's 5.
    world.SetColliderEnabled(disabled, true);
    EXPECT_EQ(world.Raycast({0.0f, 5.0f, 0.0f}, kDown, 10.0f)->user, 3u);
}

TEST(PhysicsWorldRaycast, DoesNotHitAShapeItStartsInside) {
    PhysicsWorld world;
    AddSlab(world, -5.0f, 5.0f, 0.0f, 1);
    BoxDesc around;
    around.position = {0.0f, 2.0f, 0.0f};
    around.user = 2;
    world.AddBox(around);
    // The ray starts at the centre of the second box and leaves through its underside, yet neither
    // counts as a hit; the slab below is reported.
    const auto hit = world.Raycast({0.0f, 2.0f, 0.0f}, kDown, 10.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->user, 1u);
}

TEST(PhysicsWorldRaycast, HitsMovedCollidersAndRigidBodiesAndCharacters) {
    PhysicsWorld world;
    const ColliderId box = AddSlab(world, -1.0f, 1.0f, 0.0f, 1);
    world.SetColliderPose(box, {0.0f, -0.25f, 10.0f}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_FALSE(world.Raycast({0.0f, 5.0f, 0.0f}, kDown, 10.0f));
    EXPECT_EQ(world.Raycast({0.0f, 5.0f, 10.0f}, kDown, 10.0f)->user, 1u);

    RigidBodyDesc body;
    body.pose.position = {5.0f, 1.0f, 0.0f};
    body.isKinematic = true;
    body.user = 2;
    world.AddRigidBody(body);
    EXPECT_EQ(world.Raycast({5.0f, 5.0f, 0.0f}, kDown, 10.0f)->user, 2u);

    CharacterDesc character;
    character.position = {-5.0f, 1.0f, 0.0f};
    character.user = 3;
    world.AddCharacter(character);
    const auto hit = world.Raycast({-5.0f, 5.0f, 0.0f}, kDown, 10.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->user, 3u);
    EXPECT_NEAR(hit->point.y, 1.5f, 1e-3f);
}

TEST(PhysicsWorldRaycast, FindsBoxesAlongALongCourseAfterOptimising) {
    PhysicsWorld world;
    for (int i = 0; i < 3000; ++i)
        AddSlab(world, i * 2.0f, i * 2.0f + 2.0f, 0.0f, static_cast<uint64_t>(i + 1));
    world.OptimizeStatic();
    for (int i : {0, 1, 1499, 2999}) {
        // Slab i covers z 2i to 2i + 2 and carries user i + 1, so the ray goes through its middle:
        // for i = 1499 that is z 2999 and user 1500.
        const auto hit = world.Raycast({0.0f, 1.0f, i * 2.0f + 1.0f}, kDown, 2.0f);
        ASSERT_TRUE(hit) << i;
        EXPECT_EQ(hit->user, static_cast<uint64_t>(i + 1));
    }
}

}  // namespace
}  // namespace hh
