// The motor asks the broadphase once per move and tests only what it found there; that must move the
// capsule exactly as asking the whole world for every sweep and push does. Two identical worlds of
// scattered boxes (steps, walls, slopes, a large block to be pushed out of), one capsule in each, the
// same moves: the positions and results agree bit for bit.

#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

#include "platform/physics/bullet/CharacterMotor.h"

namespace hh {
namespace {

struct Scene {
    explicit Scene(uint32_t seed)
        : dispatcher(&configuration), world(&dispatcher, &broadphase, &configuration) {
        std::mt19937 random(seed);
        std::uniform_real_distribution<float> unit(0.0f, 1.0f);
        const auto add = [&](btVector3 halfExtents, btVector3 at, btQuaternion rotation) {
            shapes.push_back(std::make_unique<btBoxShape>(halfExtents));
            objects.push_back(std::make_unique<btCollisionObject>());
            btCollisionObject& box = *objects.back();
            box.setCollisionShape(shapes.back().get());
            box.setWorldTransform(btTransform(rotation, at));
            world.addCollisionObject(&box, 1, -1);
        };
        add({20.0f, 0.25f, 40.0f}, {0.0f, -0.25f, 30.0f}, btQuaternion::getIdentity());  // the ground
        add({1.5f, 1.5f, 1.5f}, {0.0f, 1.2f, 1.0f}, btQuaternion::getIdentity());        // a block to leave
        for (int i = 0; i < 60; ++i) {
            const btVector3 half(0.2f + unit(random), 0.05f + 0.4f * unit(random), 0.2f + unit(random));
            const btVector3 at(-6.0f + 12.0f * unit(random), half.y() * unit(random),
                               3.0f + 50.0f * unit(random));
            const btQuaternion tilt(btVector3(1.0f, 0.0f, 0.0f), 0.6f * (unit(random) - 0.5f));
            add(half, at, i % 3 == 0 ? tilt : btQuaternion::getIdentity());
        }
        capsuleShape =
            std::make_unique<btCapsuleShape>(settings.radius, settings.height - 2.0f * settings.radius);
        capsule.setCollisionShape(capsuleShape.get());
        capsule.setCollisionFlags(capsule.getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        capsule.setWorldTransform(btTransform(btMatrix3x3::getIdentity(), centre));
        world.addCollisionObject(&capsule, 2, 1);
        world.updateAabbs();
    }

    MoveResult Move(const btVector3& displacement, CharacterMotor::Queries queries) {
        CharacterMotor motor(world, capsule, settings, 1u, queries);
        last = motor.Move(centre, displacement, last.isGrounded);
        capsule.setWorldTransform(btTransform(btMatrix3x3::getIdentity(), centre));
        world.updateSingleAabb(&capsule);
        return last;
    }

    CharacterControllerSettings settings{};
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btCollisionWorld world;
    std::vector<std::unique_ptr<btBoxShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    std::unique_ptr<btCapsuleShape> capsuleShape;
    btCollisionObject capsule;
    btVector3 centre{0.0f, 1.0f, 1.0f};  // inside the block: the first moves push it out
    MoveResult last{};
};

TEST(CharacterMotorQueries, GatheringOnceMovesExactlyAsAskingTheWholeWorld) {
    for (const uint32_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        Scene gathered(seed);
        Scene whole(seed);
        std::mt19937 random(seed * 7919u);
        std::uniform_real_distribution<float> unit(0.0f, 1.0f);
        float fall = 0.0f;
        int grounded = 0;
        int sideHits = 0;
        for (int frame = 0; frame < 1500; ++frame) {
            // A runner's frame: a horizontal move that wanders and sometimes jumps ahead, then gravity.
            const float speed = frame % 200 < 20 ? 40.0f : 8.0f;
            const btVector3 side((unit(random) - 0.5f) * 0.1f, 0.0f,
                                 speed / 60.0f * (frame % 500 < 400 ? 1 : -1));
            if (gathered.last.isGrounded && unit(random) < 0.02f) fall = 9.0f;
            fall -= 2.5f * 9.81f / 60.0f;
            const btVector3 down(0.0f, fall / 60.0f, 0.0f);
            for (const btVector3& move : {side, down}) {
                const MoveResult a = gathered.Move(move, CharacterMotor::Queries::GatheredOnce);
                const MoveResult b = whole.Move(move, CharacterMotor::Queries::WholeWorld);
                ASSERT_EQ(a.isGrounded, b.isGrounded) << "frame " << frame;
                ASSERT_EQ(a.flags, b.flags) << "frame " << frame;
                ASSERT_EQ(gathered.centre.x(), whole.centre.x()) << "frame " << frame;
                ASSERT_EQ(gathered.centre.y(), whole.centre.y()) << "frame " << frame;
                ASSERT_EQ(gathered.centre.z(), whole.centre.z()) << "frame " << frame;
                sideHits += HasFlag(a.flags, CollisionFlags::Sides) ? 1 : 0;
            }
            if (gathered.last.isGrounded) {
                ++grounded;
                fall = std::max(fall, -2.0f);
            }
        }
        EXPECT_GT(grounded, 150) << "the capsule ran on the ground";
        EXPECT_GT(sideHits, 10) << "and met things on its way";
    }
}

}  // namespace
}  // namespace hh
