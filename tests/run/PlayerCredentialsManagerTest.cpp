// The HUD's gauge relay, bottle buttons and display refresh.

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "character/CharacterChannels.h"
#include "character/PlayerCredentialsAsset.h"
#include "core/Channel.h"
#include "platform/app/Engine.h"
#include "platform/scene/Scene.h"
#include "run/PlayerCredentialsManager.h"
#include "support/ChannelProbe.h"

namespace hh {
namespace {

using testing::AnswerTo;
using testing::ListenTo;
using Log = std::vector<std::string>;

// Tests the component that stands between a character's channels and the HUD. Gauge values come in
// on staminaIn and weightIn and have to leave unchanged on staminaOut and weightOut. A bottle
// button asks the current channel for the character, raises that character's own drink or throw
// channel, then asks how many bottles remain and hides the pressed object when the answer is 0.
// The transition event switches the display parent off and on again. Raises and questions go into
// one log, which is how their order is checked.
class PlayerCredentialsManagerTest : public ::testing::Test {
  protected:
    PlayerCredentialsManagerTest() {
        scene.BeginBatch();
        manager = &scene.CreateGameObject("HUD").AddComponent<PlayerCredentialsManager>(
            PlayerCredentialsManager::Links{
                .staminaEventAsset = staminaIn,
                .weightEventAsset = weightIn,
                .staminaFillImageEventAsset = staminaOut,
                .weightFillImageEventAsset = weightOut,
                .UpdatePlayerCredentialsTransitionHappenEvent = transition,
                .GetCurrentPlayerCredentialsEvent = current,
            });
        scene.EndBatch();
    }

    PlayerCredentialsAsset character;
    // The references below point into this character's own channels, so character has to be
    // declared first, and it has to be the answer to the current question before a button can
    // reach these probes.
    CharacterChannels& own = character.channels();
    DelegateEventAsset& staminaDrink = own.playerStaminaDrinkBottleEvent;
    DelegateEventAsset& staminaThrow = own.playerStaminaThrowBottleEvent;
    DelegateEventAsset& boastDrink = own.playerBoastDrinkBottleEvent;
    DelegateEventAsset& boastThrow = own.playerBoastThrowBottleEvent;
    DelegateReturnIntegerAsset& staminaLeft = own.ReturnRemainingStaminaBottleCountEvent;
    DelegateReturnIntegerAsset& boastLeft = own.ReturnRemainingBoastBottleCountEvent;
    DelegateEventAsset transition;
    DelegateWithTwoFloatsAsset staminaIn, weightIn, staminaOut, weightOut;
    DelegateReturnPlayerCredentialsAsset current;
    Log log;
    // Declared after the channels so that it is destroyed before them, as the scene's probes are
    // still subscribed to them.
    Engine engine;
    Scene& scene = engine.scenes.CreateEmptyActive("T");
    PlayerCredentialsManager* manager = nullptr;
};

TEST_F(PlayerCredentialsManagerTest, RelaysBothGaugesUnchanged) {
    auto& stamina = ListenTo(scene, staminaOut);
    auto& weight = ListenTo(scene, weightOut);
    // The four numbers all differ, so swapped arguments or crossed gauges would be noticed.
    staminaIn.Raise(12.5f, 40.0f);
    weightIn.Raise(3.0f, 10.0f);
    ASSERT_EQ(stamina.count(), 1u);
    EXPECT_EQ(stamina.calls[0], std::make_tuple(12.5f, 40.0f));
    ASSERT_EQ(weight.count(), 1u);
    EXPECT_EQ(weight.calls[0], std::make_tuple(3.0f, 10.0f));
}

TEST_F(PlayerCredentialsManagerTest, EachBottleButtonRaisesItsChannelAndHidesItselfWhenNoneIsLeft) {
    using Press = void (*)(PlayerCredentialsManager&, GameObject*);
    // Drinking and throwing the same kind of bottle share one count, so four buttons raise four
    // channels but ask only two questions.
    const struct {
        Press press;
        const char* raised;
        const char* asked;
    } buttons[] = {
        {[](PlayerCredentialsManager& m, GameObject* b) { m.drinkStaminaBottle(b); }, "StaminaDrink",
         "StaminaLeft"},
        {[](PlayerCredentialsManager& m, GameObject* b) { m.ThrowStaminaBottle(b); }, "StaminaThrow",
         "StaminaLeft"},
        {[](PlayerCredentialsManager& m, GameObject* b) { m.drinkBoastBottle(b); }, "BoastDrink",
         "BoastLeft"},
        {[](PlayerCredentialsManager& m, GameObject* b) { m.ThrowBoastBottle(b); }, "BoastThrow",
         "BoastLeft"},
    };
    AnswerTo(scene, current, &character);
    ListenTo(scene, staminaDrink, "StaminaDrink", &log);
    ListenTo(scene, staminaThrow, "StaminaThrow", &log);
    ListenTo(scene, boastDrink, "BoastDrink", &log);
    ListenTo(scene, boastThrow, "BoastThrow", &log);
    auto& staminaCount = AnswerTo(scene, staminaLeft, 1, "StaminaLeft", &log);
    auto& boastCount = AnswerTo(scene, boastLeft, 1, "BoastLeft", &log);

    for (const auto& button : buttons) {
        SCOPED_TRACE(button.raised);
        GameObject& btn = scene.CreateGameObject(std::string(button.raised) + "Button");
        GameObject& other = scene.CreateGameObject("Other");
        // Both counts are set alike, so hiding alone would not tell which one was asked; the log
        // below does.
        staminaCount.answer = boastCount.answer = 1;
        log.clear();
        button.press(*manager, &btn);
        // The order matters because a count asked before the raise could not yet include this
        // press, and the button would stay visible after the last bottle.
        EXPECT_EQ(log, (Log{button.raised, button.asked})) << "raise first, then ask the count";
        EXPECT_TRUE(btn.activeSelf()) << "bottles are left";

        staminaCount.answer = boastCount.answer = 0;
        button.press(*manager, &btn);
        EXPECT_FALSE(btn.activeSelf()) << "the last bottle of its kind is gone";
        EXPECT_TRUE(other.activeSelf()) << "only the pressed button hides";
    }
}

TEST_F(PlayerCredentialsManagerTest, WithoutACurrentCharacterOrACountTheButtonsChangeNothing) {
    ListenTo(scene, staminaDrink, "StaminaDrink", &log);
    GameObject& btn = scene.CreateGameObject("Button");

    manager->drinkStaminaBottle(&btn);
    EXPECT_TRUE(log.empty()) << "nobody answers for the current character";

    // An answer of null is a separate case from having nobody to answer, and both must end before
    // anything is raised.
    auto& answer = AnswerTo(scene, current, static_cast<PlayerCredentialsAsset*>(nullptr));
    manager->drinkStaminaBottle(&btn);
    EXPECT_TRUE(log.empty()) << "the answer is no character";

    answer.answer = &character;
    manager->drinkStaminaBottle(&btn);
    EXPECT_EQ(log, (Log{"StaminaDrink"}));
    EXPECT_TRUE(btn.activeSelf()) << "nobody keeps count: no answer is not an answer of 0";
    // A press without a button object still raises the drink, hence two entries in the log.
    manager->drinkStaminaBottle(nullptr);
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(PlayerCredentialsManagerTest, TheTransitionRunsTheDisplaysActivationAgain) {
    // Records its own activation, so the test sees the switching itself and not just the state
    // left at the end.
    struct Display : Component {
        Log* log = nullptr;
        void OnEnable() override { log->push_back("OnEnable"); }
        void OnDisable() override { log->push_back("OnDisable"); }
    };
    GameObject& parent = scene.CreateGameObject("Display");
    // The batch holds OnEnable back until EndBatch. OnEnable writes through the log pointer, which
    // is null until the line that adds the component has set it.
    scene.BeginBatch();
    parent.CreateChild("Model").AddComponent<Display>().log = &log;
    scene.EndBatch();
    manager->playerDisplayFbxParent = &parent;
    // The first activation has already logged an OnEnable, which must not be mistaken for the one
    // from the transition.
    log.clear();

    transition.Raise();
    // The parent is what gets switched, and the component on its child must follow: first off,
    // then on, with the parent left active.
    EXPECT_EQ(log, (Log{"OnDisable", "OnEnable"}));
    EXPECT_TRUE(parent.activeSelf());
}

}  // namespace
}  // namespace hh
