// The developer scene played headless, with scripted keys and taps as a player would press them.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "character/PlayerCredentialsAsset.h"
#include "character/PlayersContainerAsset.h"
#include "content/Game.h"
#include "content/SandboxScene.h"
#include "core/Assets.h"
#include "core/DelegateReturnIntegerAsset.h"
#include "persistence/GameKeysAsset.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInput.h"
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

class SandboxSceneTest : public ::testing::Test {
  protected:
    // The player's store goes in before the scene is built, because the sandbox puts its own in
    // place and gives this one back when it unloads. An ASSERT that fails here keeps the test body
    // from running, so the tests may use `character` and `runner` unchecked.
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(PrepareGameAssets(assets, HH_CONTENT_DIR, error)) << error;
        assets.single<GameKeysAsset>().SetStore(&playersStore);
        PhysicsSystem::Install(engine);
        engine.scenes.Register("Sandbox", [this](Scene& s) { BuildSandboxScene(s, assets); });
        ASSERT_TRUE(engine.scenes.LoadSceneNow("Sandbox"));
        character = assets.single<PlayersContainerAsset>().players.front();
        Scene& scene = *engine.scenes.active();
        // The runner is known by its movement component, not by name; with several matches the
        // last would win.
        for (const auto& object : scene.objects()) {
            if (object->GetComponent<CharacterMovement>() != nullptr) runner = object.get();
        }
        ASSERT_NE(runner, nullptr);
        Seconds(0.5f);  // the run gets going
    }

    // Counts 60 fixed steps to a second and drops any fraction: 0.5 gives 30 steps, 0.1 gives 6.
    // Scripted input takes effect only as these steps run.
    void Seconds(float s) {
        for (int i = 0; i < static_cast<int>(s * 60.0f); ++i) engine.StepFixed();
    }
    [[nodiscard]] GameObject* Find(const std::string& name) const {
        return engine.scenes.active()->Find(name);
    }
    // The centre of a HUD element in screen pixels, as a finger would aim at it.
    [[nodiscard]] glm::vec2 CentreOf(const std::string& name) const {
        // The layout is built anew on each call, so the position fits what the HUD shows at that
        // moment.
        UiLayout layout;
        layout.Build(*engine.scenes.active(), input.ui().screenSize);
        const GameObject* object = Find(name);
        for (const UiElement& e : layout.elements()) {
            if (object != nullptr && &e.graphic->gameObject() == object)
                return {e.rect.x + e.rect.width / 2, e.rect.y + e.rect.height / 2};
        }
        // ASSERT cannot be used in a function that returns a value, so the failure is recorded
        // here and the caller carries on.
        ADD_FAILURE() << name << " is not on screen";
        return {};
    }
    // The highest the runner's feet get over the next `s` seconds, above where they are now.
    float HighestRise(float s) {
        // The rise counts from the height at the call and is at least 0: from 1.0, heights of 1.2,
        // 1.5 and 1.1 give 0.5, while a runner going downhill gives 0.
        const float start = runner->transform().position().y;
        float best = 0.0f;
        for (int i = 0; i < static_cast<int>(s * 60.0f); ++i) {
            engine.StepFixed();
            best = std::max(best, runner->transform().position().y - start);
        }
        return best;
    }
    [[nodiscard]] int StaminaBottles() const {
        return character->ReturnRemainingStaminaBottleCountEvent->Ask();
    }

    MemoryPreferenceStore playersStore;  // the player's progress, which the sandbox must leave alone
    Assets assets;
    Engine engine;
    // Both references point into `engine`, so it must be declared before them, and `input` before
    // `script`. Members are destroyed in reverse order, so the engine goes before the assets and
    // the store.
    InputSystem& input = engine.AddSystem<InputSystem>(engine);
    ScriptedInput& script = input.AddSource<ScriptedInput>();
    PlayerCredentialsAsset* character = nullptr;
    GameObject* runner = nullptr;
};

TEST_F(SandboxSceneTest, TheRunnerRunsTheCourseAndTheHudFollowsIt) {
    const float z0 = runner->transform().position().z;
    Seconds(2.0f);
    EXPECT_GT(runner->transform().position().z - z0, 4.0f) << "about 3 units a second or more";
    const Image* stamina = Find("StaminaFill")->GetComponent<Image>();
    // Stamina must have begun to drain, yet after about 2.5 seconds of running, SetUp's half
    // second included, less than a fifth may be gone.
    EXPECT_LT(stamina->fillAmount, 1.0f);
    EXPECT_GT(stamina->fillAmount, 0.8f);
    EXPECT_NE(Find("Distance")->GetComponent<Text>()->text, "0M");
    EXPECT_EQ(StaminaBottles(), 2) << "the sandbox belt is worn";

    EXPECT_TRUE(playersStore.Keys().empty()) << "the player's store is never written";
    // Unloading comes last, since the scene's objects, `runner` and `stamina` among them, are not
    // to be used after it.
    engine.scenes.UnloadActive();
    EXPECT_EQ(assets.single<GameKeysAsset>().store(), &playersStore) << "and is back once the sandbox goes";
}

TEST_F(SandboxSceneTest, SpaceAndATapOnTheJumpButtonBothJump) {
    // Sets the baseline: running alone lifts the feet by less than 0.05, so the 0.15 asked for
    // below can only come from a jump.
    EXPECT_LT(HighestRise(0.5f), 0.05f) << "no jump unasked";
    script.PressKey(Key::Space);
    EXPECT_GT(HighestRise(0.6f), 0.15f);
    // The pause lets the first jump end, so that the tap is measured from the ground.
    script.ReleaseKey(Key::Space);
    Seconds(0.5f);

    script.Tap(CentreOf("JumpButton"));
    EXPECT_GT(HighestRise(0.6f), 0.15f);
}

TEST_F(SandboxSceneTest, TurningBackHidesTheTurnBackAndThrowButtons) {
    auto* movement = runner->GetComponent<CharacterMovement>();
    // Press and release both come before the next step, so a key press shorter than one step must
    // still register.
    script.PressKey(Key::Backspace);
    script.ReleaseKey(Key::Backspace);
    Seconds(0.1f);
    EXPECT_TRUE(movement->rotate);
    for (const char* hidden : {"TurnBackButton", "ThrowStaminaBottle", "ThrowBoastBottle"})
        EXPECT_EQ(Find(hidden), nullptr) << hidden;
    for (const char* shown : {"DrinkStaminaBottle", "DrinkBoastBottle", "JumpButton"})
        EXPECT_NE(Find(shown), nullptr) << shown;
}

// The belt starts with two bottles; the key takes one and the tap takes the other, which leaves
// the button with nothing to offer.
TEST_F(SandboxSceneTest, BottleButtonsDrinkByKeyAndByTap) {
    ASSERT_EQ(StaminaBottles(), 2);
    script.PressKey(Key::Digit1);
    script.ReleaseKey(Key::Digit1);
    Seconds(0.1f);
    EXPECT_EQ(StaminaBottles(), 1);
    script.Tap(CentreOf("DrinkStaminaBottle"));
    Seconds(0.1f);
    EXPECT_EQ(StaminaBottles(), 0);
    EXPECT_EQ(Find("DrinkStaminaBottle"), nullptr) << "the empty kind's button goes";
}

}  // namespace
}  // namespace hh
