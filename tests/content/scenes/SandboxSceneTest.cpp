// The developer scene played headless, with scripted keys and taps as a player would press them.

#include <gtest/gtest.h>

#include <string>

#include "character/CharacterChannels.h"
#include "character/PlayerCredentialsAsset.h"
#include "character/PlayersContainerAsset.h"
#include "content/scenes/SandboxScene.h"
#include "core/Assets.h"
#include "core/Channel.h"
#include "game/Game.h"
#include "persistence/GameKeysAsset.h"
#include "platform/device/Random.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiLayout.h"
#include "run/CharacterMovement.h"
#include "run/CharacterStamina.h"

namespace hh {
namespace {

// Each test gets its own engine, assets and in-memory store, loads the sandbox scene and lets it
// run for half a second before the body starts. Input goes in through the scripted source, the
// engine is stepped by hand, and results are read back from the runner's components, the HUD
// objects and the character's channels. Nothing moves between steps, so a test must step after a
// key or tap before it checks the effect.
class SandboxSceneTest : public ::testing::Test {
  protected:
    // The order matters: the seed comes before the course is built, and the store is set before
    // the scene loads, since the scene puts another store in its place while it is up.
    void SetUp() override {
        Random::Shared().Seed(7);  // one course for every run of the test
        std::string error;
        ASSERT_TRUE(PrepareGameAssets(assets, HH_CONTENT_DIR, error)) << error;
        assets.single<GameKeysAsset>().SetStore(&playersStore);
        PhysicsSystem::Install(engine);
        engine.scenes.Register("Sandbox", [this](Scene& s) { BuildSandboxScene(s, assets); });
        ASSERT_TRUE(engine.scenes.LoadSceneNow("Sandbox"));
        character = assets.single<PlayersContainerAsset>().players.front();
        Scene& scene = *engine.scenes.active();
        for (const auto& object : scene.objects()) {
            if (object->GetComponent<CharacterMovement>() != nullptr) runner = object.get();
        }
        // A fatal failure here keeps the test bodies, which use the runner unchecked, from
        // running.
        ASSERT_NE(runner, nullptr);
        Seconds(0.5f);  // the run gets going
    }

    // Counts whole steps at 60 a second and drops any fraction: 0.5 gives 30 steps.
    void Seconds(float s) {
        for (int i = 0; i < static_cast<int>(s * 60.0f); ++i) engine.StepFixed();
    }
    [[nodiscard]] GameObject* Find(const std::string& name) const {
        return engine.scenes.active()->Find(name);
    }
    // The centre of a HUD element in screen pixels, as a finger would aim at it.
    [[nodiscard]] glm::vec2 CentreOf(const std::string& name) const {
        UiLayout layout;
        // Laid out afresh on each call, so the point fits the HUD as it stands now. An element
        // that is absent fails the test without stopping it.
        layout.Build(*engine.scenes.active(), input.ui().screenSize);
        const GameObject* object = Find(name);
        for (const UiElement& e : layout.elements()) {
            if (object != nullptr && &e.graphic->gameObject() == object)
                return {e.rect.x + e.rect.width / 2, e.rect.y + e.rect.height / 2};
        }
        ADD_FAILURE() << name << " is not on screen";
        return {};
    }
    // Frames of the next `s` seconds in which the runner is off the ground.
    int AirborneFrames(float s) {
        // This steps the engine itself, so the counted time has also passed for the scene.
        const auto* controller = runner->GetComponent<CharacterController>();
        int airborne = 0;
        for (int i = 0; i < static_cast<int>(s * 60.0f); ++i) {
            engine.StepFixed();
            if (!controller->isGrounded()) ++airborne;
        }
        return airborne;
    }
    [[nodiscard]] int StaminaBottles() const {
        return character->channels().ReturnRemainingStaminaBottleCountEvent.Ask();
    }

    // Members are destroyed in reverse order, so the engine and its scene go before the assets the
    // scene builder refers to, and the assets before the store they point at.
    MemoryPreferenceStore playersStore;  // the player's progress, which the sandbox must leave alone
    Assets assets;
    Engine engine;
    InputSystem& input = engine.AddSystem<InputSystem>(engine);
    ScriptedInput& script = input.AddSource<ScriptedInput>();
    PlayerCredentialsAsset* character = nullptr;
    // Borrowed from the active scene, so not to be used once that is unloaded.
    GameObject* runner = nullptr;
};

TEST_F(SandboxSceneTest, TheRunnerRunsTheCourseAndTheHudFollowsIt) {
    const float z0 = runner->transform().position().z;
    Seconds(2.0f);
    EXPECT_GT(runner->transform().position().z - z0, 4.0f) << "about 3 units a second or more";
    const Image* stamina = Find("StaminaFill")->GetComponent<Image>();
    // Some stamina must be spent by now, but less than a fifth of the bar.
    EXPECT_LT(stamina->fillAmount, 1.0f);
    EXPECT_GT(stamina->fillAmount, 0.8f);
    EXPECT_NE(Find("Distance")->GetComponent<Text>()->text, "0M");
    EXPECT_EQ(StaminaBottles(), 2) << "the sandbox belt is worn";

    EXPECT_TRUE(playersStore.Keys().empty()) << "the player's store is never written";
    engine.scenes.UnloadActive();
    EXPECT_EQ(assets.single<GameKeysAsset>().store(), &playersStore) << "and is back once the sandbox goes";
}

TEST_F(SandboxSceneTest, SpaceAndATapOnTheJumpButtonBothJump) {
    EXPECT_EQ(AirborneFrames(0.5f), 0) << "no jump unasked";
    script.PressKey(Key::Space);
    // A hop at the base jump speed lasts about 0.3 s.
    EXPECT_GT(AirborneFrames(0.6f), 10);
    // The release and the wait let the first jump end, so the next count belongs to the tap alone.
    // About 0.3 s in the air is some 18 of the 36 frames, well over the 10 asked for.
    script.ReleaseKey(Key::Space);
    Seconds(0.5f);

    script.Tap(CentreOf("JumpButton"));
    EXPECT_GT(AirborneFrames(0.6f), 10);
}

TEST_F(SandboxSceneTest, TurningBackHidesTheTurnBackAndThrowButtonsAndTheWayHomeBanksTheCoins) {
    auto* movement = runner->GetComponent<CharacterMovement>();
    Seconds(2.5f);  // out along the course, taking coins
    script.PressKey(Key::Backspace);
    script.ReleaseKey(Key::Backspace);
    Seconds(0.1f);
    EXPECT_TRUE(movement->rotate);
    for (const char* hidden : {"TurnBackButton", "ThrowStaminaBottle", "ThrowBoastBottle"})
        EXPECT_EQ(Find(hidden), nullptr) << hidden;
    for (const char* shown : {"DrinkStaminaBottle", "DrinkBoastBottle", "JumpButton"})
        EXPECT_NE(Find(shown), nullptr) << shown;

    // Home again over the home line: the pile goes into the (scratch) wallet.
    auto& keys = assets.single<GameKeysAsset>();
    // With coins already in the wallet the loop below would stop at once and prove nothing.
    ASSERT_EQ(keys.GetCoins(), "0");
    // Stops at the first banked coins, or gives up after 900 steps.
    for (int i = 0; i < 15 * 60 && keys.GetCoins() == "0"; ++i) engine.StepFixed();
    EXPECT_NE(keys.GetCoins(), "0");
    EXPECT_TRUE(playersStore.Keys().empty());
}

TEST_F(SandboxSceneTest, BottleButtonsDrinkByKeyAndByTap) {
    ASSERT_EQ(StaminaBottles(), 2);
    script.PressKey(Key::Digit1);
    script.ReleaseKey(Key::Digit1);
    Seconds(0.1f);
    EXPECT_EQ(StaminaBottles(), 1);
    // One bottle is left, so the button is still there to aim at; this tap takes the count from 1
    // to 0.
    script.Tap(CentreOf("DrinkStaminaBottle"));
    Seconds(0.1f);
    EXPECT_EQ(StaminaBottles(), 0);
    EXPECT_EQ(Find("DrinkStaminaBottle"), nullptr) << "the empty kind's button goes";
}

}  // namespace
}  // namespace hh
