// Cost of one runner frame against courses of different sizes. The runner covers the same few
// segments in the middle of the course whatever its length, so any difference between the sizes is
// the cost of colliders it never comes near.

#include <benchmark/benchmark.h>

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "platform/physics/PhysicsWorld.h"

namespace hh {
namespace {

// Lays a course of box colliders, then times a character crossing it, with two downward rays, a
// move and a world step in each iteration. The builder fills the world first and returns how many
// segments it began, from which the benchmark picks a stretch near the middle for the character to
// lap. Slabs and ramps carry the ground layer that the rays are masked to, while coins and hurdles
// are triggers, counted as entries.
constexpr float kDt = 1.0f / 60.0f;
constexpr float kSegmentLength = 12.0f;
constexpr int kGroundLayer = 8;
constexpr int kRunnerLayer = 9;

class CourseBuilder {
  public:
    CourseBuilder(PhysicsWorld& world, int boxes) : world_(world), left_(boxes) {}

    // Flat ground, a 15 degree ramp up, a raised stretch, a ramp down and flat ground again, with
    // coins along it and a hurdle: nine boxes a segment.
    int Build() {
        int segments = 0;
        // The budget can run out inside a segment, which still counts: 100 boxes make 11 full
        // segments and a twelfth with one slab, so 12 is returned.
        for (float z = 0.0f; left_ > 0; z += kSegmentLength, ++segments) {
            const float angle = glm::radians(15.0f);
            const float rise = 2.0f * std::tan(angle);
            Slab(z, z + 3.0f, 0.0f);
            Ramp(z + 3.0f, 0.0f, angle, 2.0f);
            Slab(z + 5.0f, z + 7.0f, rise);
            Ramp(z + 7.0f, rise, -angle, 2.0f);
            Slab(z + 9.0f, z + 12.0f, 0.0f);
            Trigger({0.0f, 0.5f, z + 1.0f}, glm::vec3(0.25f));
            Trigger({0.0f, rise + 0.5f, z + 6.0f}, glm::vec3(0.25f));
            Trigger({0.0f, 0.5f, z + 10.5f}, glm::vec3(0.25f));
            Trigger({0.0f, 0.25f, z + 2.0f}, {1.0f, 0.25f, 0.1f});
        }
        world_.OptimizeStatic();
        return segments;
    }

  private:
    // Goes negative once the budget is spent, so the segment's remaining pieces are skipped and no
    // box beyond the requested number is added.
    bool Take() { return left_-- > 0; }

    void Slab(float z0, float z1, float top) {
        if (!Take()) return;
        BoxDesc box;
        box.halfExtents = {2.0f, 0.25f, (z1 - z0) * 0.5f};
        box.position = {0.0f, top - 0.25f, (z0 + z1) * 0.5f};
        box.layer = kGroundLayer;
        box.user = ++user_;
        world_.AddBox(box);
    }

    void Ramp(float z0, float y0, float angle, float run) {
        if (!Take()) return;
        const float length = run / std::cos(angle);
        // A positive turn about x tips +z downwards, so the angle is negated to make a positive
        // one climb.
        const glm::quat rotation = glm::angleAxis(-angle, glm::vec3(1.0f, 0.0f, 0.0f));
        BoxDesc box;
        box.halfExtents = {2.0f, 0.25f, length * 0.5f};
        box.rotation = rotation;
        // Puts the near edge of the top face at height y0 and depth z0: from there the centre lies
        // half the thickness down and half the length along, both turned with the ramp.
        box.position = glm::vec3(0.0f, y0, z0) + rotation * glm::vec3(0.0f, -0.25f, length * 0.5f);
        box.layer = kGroundLayer;
        box.user = ++user_;
        world_.AddBox(box);
    }

    void Trigger(glm::vec3 position, glm::vec3 halfExtents) {
        if (!Take()) return;
        BoxDesc box;
        box.position = position;
        box.halfExtents = halfExtents;
        box.isTrigger = true;
        box.user = ++user_;
        world_.AddBox(box);
    }

    PhysicsWorld& world_;
    int left_;
    uint64_t user_ = 0;
};

void BM_RunnerFrame(benchmark::State& state) {
    PhysicsWorld world;
    const int segments = CourseBuilder(world, static_cast<int>(state.range(0))).Build();
    // For 12 segments this gives 4 * 12 + 0.5 = 48.5 and an end of 95.5, so a lap begins and
    // finishes on flat ground, half a unit inside the segment borders.
    const float start = std::floor(segments / 2.0f - 2.0f) * kSegmentLength + 0.5f;
    const float end = start + 4.0f * kSegmentLength - 1.0f;

    CharacterDesc desc;
    desc.position = {0.0f, 0.6f, start};
    desc.layer = kRunnerLayer;
    desc.user = 1000000;
    const CharacterId runner = world.AddCharacter(desc);
    const LayerMask ground = LayerMask::Of(kGroundLayer);

    float fallSpeed = 0.0f;
    int64_t entries = 0;
    int64_t grounded = 0;
    for (auto _ : state) {
        const glm::vec3 rayOrigin = world.GetCharacterPosition(runner) + glm::vec3(0.0f, -0.3f, 0.0f);
        benchmark::DoNotOptimize(world.Raycast(rayOrigin, {0.0f, -1.0f, 0.0f}, 0.4f, ground));
        benchmark::DoNotOptimize(world.Raycast(rayOrigin, {0.0f, -1.0f, 0.05f}, 0.4f, ground));
        // The constant -1 keeps a downward part in the move while grounded; in the air the speed
        // drops by about 0.41 each frame.
        fallSpeed = world.IsGrounded(runner) ? -1.0f : fallSpeed - 2.5f * 9.81f * kDt;
        const MoveResult move = world.Move(runner, glm::vec3(0.0f, fallSpeed, 6.0f) * kDt);
        grounded += move.isGrounded ? 1 : 0;
        world.Step(kDt);
        entries += static_cast<int64_t>(world.CollectTriggerEntries().size());
        // The jump back is timed too, but at 0.1 units a frame a lap of 47 units takes about 470
        // frames.
        if (world.GetCharacterPosition(runner).z > end)
            world.SetCharacterPosition(runner, {0.0f, 0.6f, start});
    }
    state.counters["boxes"] = static_cast<double>(world.ColliderCount());
    state.counters["entries/frame"] =
        benchmark::Counter(static_cast<double>(entries) / static_cast<double>(state.iterations()));
    state.counters["grounded"] =
        benchmark::Counter(static_cast<double>(grounded) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_RunnerFrame)->Arg(100)->Arg(5000);

}  // namespace
}  // namespace hh
