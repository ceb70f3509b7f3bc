// The seeded developer scene played headless twice in one process with the same scripted presses (jumps
// at fixed frames, a turn back at a fixed frame) must go the same way frame for frame: the runner's
// place and speed, its stamina, the pile, the segments placed and the wallet are sampled along the run
// and folded into one hash. Everything the run depends on (the course, the hurdles, the physics, the
// timers) must come from the seed and the script, not from what an earlier run left behind.

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "character/PlayerCredentialsAsset.h"
#include "character/PlayersContainerAsset.h"
#include "content/scenes/SandboxScene.h"
#include "core/Assets.h"
#include "game/Game.h"
#include "persistence/GameKeysAsset.h"
#include "platform/app/Engine.h"
#include "platform/device/Random.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "run/CharacterCollectableHandler.h"
#include "run/CharacterMovement.h"
#include "track/RandomTrackGeneration.h"

namespace hh {
namespace {

constexpr uint32_t kSeed = 7;
constexpr uint32_t kOtherSeed = 20240611;
constexpr uint64_t kFrames = 1500;
constexpr uint64_t kSampleEvery = 30;
// Space held for a short hop at each of these frames, and Backspace (turn back) at kTurnBackFrame.
constexpr uint64_t kJumpFrames[] = {90, 200, 330, 470, 900, 1100};
constexpr uint64_t kJumpHold = 10;
constexpr uint64_t kTurnBackFrame = 480;

// What the run looks like at one frame.
struct Sample {
    uint64_t frame = 0;
    glm::vec3 position{0.0f};
    float speed = 0.0f;
    float stamina = 0.0f;
    int32_t pile = 0;
    int32_t segments = 0;
    std::string wallet;

    bool operator==(const Sample&) const = default;
};

std::string Describe(const Sample& s) {
    return "frame " + std::to_string(s.frame) + ": position (" + std::to_string(s.position.x) + ", " +
           std::to_string(s.position.y) + ", " + std::to_string(s.position.z) + "), speed " +
           std::to_string(s.speed) + ", stamina " + std::to_string(s.stamina) + ", pile " +
           std::to_string(s.pile) + ", segments " + std::to_string(s.segments) + ", wallet " + s.wallet;
}

// FNV-1a over the exact bits of every sample: two runs hash the same only if they agree to the last bit.
class StateHash {
  public:
    void Add(const Sample& s) {
        Bytes(s.frame);
        for (int i = 0; i < 3; ++i) Bytes(std::bit_cast<uint32_t>(s.position[i]));
        Bytes(std::bit_cast<uint32_t>(s.speed));
        Bytes(std::bit_cast<uint32_t>(s.stamina));
        Bytes(s.pile);
        Bytes(s.segments);
        for (char c : s.wallet) Byte(static_cast<uint8_t>(c));
        Byte(0);
    }
    [[nodiscard]] uint64_t value() const { return hash_; }

  private:
    template <class T>
    void Bytes(T v) {
        const auto bits = static_cast<uint64_t>(v);
        for (size_t i = 0; i < sizeof(T); ++i) Byte(static_cast<uint8_t>(bits >> (8 * i)));
    }
    void Byte(uint8_t b) {
        hash_ ^= b;
        hash_ *= 0x100000001b3ull;
    }
    uint64_t hash_ = 0xcbf29ce484222325ull;
};

struct RunRecord {
    std::vector<Sample> samples;
    uint64_t hash = 0;
    int airborneFrames = 0;
    bool turnedBack = false;
};

// One whole sandbox run from a fresh start-up: new registry, engine and store, the shared generator
// seeded with `seed`, the script queued before the first frame.
RunRecord PlaySandbox(uint32_t seed) {
    RunRecord record;
    std::string error;
    MemoryPreferenceStore store;
    Assets assets;
    if (!PrepareGameAssets(assets, HH_CONTENT_DIR, error)) {
        ADD_FAILURE() << error;
        return record;
    }
    assets.single<GameKeysAsset>().SetStore(&store);
    Random::Shared().Seed(seed);

    Engine engine;
    auto& input = engine.AddSystem<InputSystem>(engine);
    auto& script = input.AddSource<ScriptedInput>();
    PhysicsSystem::Install(engine);
    engine.scenes.Register("Sandbox", [&assets](Scene& s) { BuildSandboxScene(s, assets); });
    if (!engine.scenes.LoadSceneNow("Sandbox")) {
        ADD_FAILURE() << "the sandbox did not load";
        return record;
    }
    Scene& scene = *engine.scenes.active();
    auto* movement = scene.FindObjectOfType<CharacterMovement>(true);
    auto* generator = scene.FindObjectOfType<RandomTrackGeneration>(true);
    if (movement == nullptr || generator == nullptr) {
        ADD_FAILURE() << "the sandbox has no runner or no course";
        return record;
    }
    GameObject& runner = movement->gameObject();
    const auto* pile = runner.GetComponent<CharacterCollectableHandler>();
    const auto* controller = runner.GetComponent<CharacterController>();
    const PlayerCredentialsAsset* character = assets.single<PlayersContainerAsset>().players.front();
    const GameKeysAsset& keys = assets.single<GameKeysAsset>();

    const uint64_t first = engine.clock.frameCount + 1;
    for (uint64_t at : kJumpFrames) {
        script.At(first + at, InputEvent::KeyEvent(Key::Space, true));
        script.At(first + at + kJumpHold, InputEvent::KeyEvent(Key::Space, false));
    }
    script.At(first + kTurnBackFrame, InputEvent::KeyEvent(Key::Backspace, true));
    script.At(first + kTurnBackFrame + 1, InputEvent::KeyEvent(Key::Backspace, false));

    StateHash hash;
    for (uint64_t frame = 1; frame <= kFrames; ++frame) {
        engine.StepFixed();
        if (!controller->isGrounded()) ++record.airborneFrames;
        if (frame % kSampleEvery != 0 && frame != kFrames) continue;
        Sample s;
        s.frame = frame;
        s.position = runner.transform().position();
        s.speed = movement->_currentSpeed;
        s.stamina = character->playerCredentials.Stamina;
        s.pile = pile->GetCollectablesLength();
        s.segments = static_cast<int32_t>(generator->trackList.size());
        s.wallet = keys.GetCoins();
        hash.Add(s);
        record.samples.push_back(std::move(s));
    }
    record.hash = hash.value();
    record.turnedBack = movement->rotate;
    return record;
}

// The first sample where two runs part, for the failure message.
std::string FirstDifference(const RunRecord& a, const RunRecord& b) {
    for (size_t i = 0; i < a.samples.size() && i < b.samples.size(); ++i) {
        if (!(a.samples[i] == b.samples[i]))
            return "first run " + Describe(a.samples[i]) + "\nsecond run " + Describe(b.samples[i]);
    }
    return "the runs have " + std::to_string(a.samples.size()) + " and " + std::to_string(b.samples.size()) +
           " samples";
}

TEST(DeterminismTest, TheSeededSandboxPlayedTwiceWithTheSameScriptHashesTheSame) {
    const RunRecord first = PlaySandbox(kSeed);
    ASSERT_FALSE(first.samples.empty());
    // The script must have played a real run, or agreeing would prove nothing.
    const Sample& end = first.samples.back();
    EXPECT_GT(first.airborneFrames, 0) << "the runner jumped";
    EXPECT_TRUE(first.turnedBack);
    EXPECT_GT(first.samples.front().segments, 0);
    EXPECT_GT(end.segments, first.samples.front().segments) << "the course extended itself";
    EXPECT_NE(end.wallet, "0") << "the runner came home and banked its pile";

    const RunRecord second = PlaySandbox(kSeed);
    EXPECT_EQ(second.hash, first.hash) << FirstDifference(first, second);
}

TEST(DeterminismTest, ADifferentSeedGivesADifferentRunAndHash) {
    const RunRecord seeded = PlaySandbox(kSeed);
    const RunRecord other = PlaySandbox(kOtherSeed);
    ASSERT_FALSE(seeded.samples.empty());
    ASSERT_FALSE(other.samples.empty());
    EXPECT_NE(other.hash, seeded.hash);
    EXPECT_NE(other.samples, seeded.samples);
}

}  // namespace
}  // namespace hh
