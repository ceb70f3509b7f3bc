// The run HUD in the gameplay scene, played headless with scripted keys and taps: hidden until a run
// shows it, its buttons and their keys reach the game components they are bound to, its gauges keep up
// while hidden, and its layout leaves the top of the screen to the pause button and the coin counter.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "character/AccessoryKind.h"
#include "character/CharacterChannels.h"
#include "character/PlayerCredentialsAsset.h"
#include "character/PlayersContainerAsset.h"
#include "content/SharedAssets.h"
#include "content/scenes/GamePlayScene.h"
#include "content/scenes/RunHud.h"
#include "core/Assets.h"
#include "core/Channel.h"
#include "game/Game.h"
#include "persistence/GameKeysAsset.h"
#include "platform/device/Random.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiLayout.h"
#include "support/ChannelProbe.h"

namespace hh {
namespace {

// Builds the gameplay scene from the real content assets in an engine that advances only when a
// test steps it, with settings kept in memory. A test acts on the scene either through scripted
// input, which needs steps to take effect, or by raising a game channel directly. It then reads
// the result from channel probes, from a component, or from a layout built after the change. The
// shared `panel` is inactive when a test begins, so a test about drawn elements or working buttons
// has to activate it first.
class RunHudTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The shared generator is seeded before the scene is built, so that draws made by an
        // earlier test in the same process do not change this one.
        Random::Shared().Seed(7);
        std::string error;
        ASSERT_TRUE(PrepareGameAssets(assets, HH_CONTENT_DIR, error)) << error;
        // The store goes in before any key is set and before the scene is built, so both work with
        // the same in-memory settings.
        assets.single<GameKeysAsset>().SetStore(&store);
        // A belt of two stamina and two boost bottles, so that the run shows every bottle button.
        assets.single<GameKeysAsset>().SetWorn(AccessoryKind::Belt, 3);
        assets.single<GameKeysAsset>().SetTutorial(1);  // a returning player: no first-launch lesson
        PhysicsSystem::Install(engine);
        engine.scenes.Register("GamePlay", [this](Scene& s) { BuildGamePlayScene(s, assets); });
        ASSERT_TRUE(engine.scenes.LoadSceneNow("GamePlay"));
        scene = engine.scenes.active();
        GameObject* canvas = scene->Find("HUD");
        ASSERT_NE(canvas, nullptr);
        // Searched from the canvas, not by name in the scene: the scene's own lookup does not
        // return objects of a hidden panel, as the first test checks with the jump button.
        Transform* dialogue = canvas->transform().Find("GamePlayDialogue");
        ASSERT_NE(dialogue, nullptr);
        panel = &dialogue->gameObject();
        // Attached before the first step and not reset afterwards, so the counts in the tests are
        // totals since the scene was loaded.
        jumps = &testing::ListenTo(*scene, GameChannels::Of(assets).CharacterJumpEvent);
        Step();
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.StepFixed();
    }
    // Both the press and the release are queued before a frame runs. The jump test counts on three
    // frames being enough for both to arrive.
    void PressAndRelease(Key key) {
        script.PressKey(key);
        script.ReleaseKey(key);
        Step(3);
    }
    // Uses the input system's own screen size, so a rectangle from this layout can be tapped at
    // its coordinates. It is a snapshot: build another after changing the scene.
    [[nodiscard]] UiLayout Layout() const {
        UiLayout layout;
        layout.Build(*scene, input.ui().screenSize);
        return layout;
    }
    // Climbs from the graphic to the root, so the panel's own graphic counts as part of the HUD
    // too.
    [[nodiscard]] bool InHud(const UiElement& e) const {
        for (const Transform* t = &e.graphic->transform(); t != nullptr; t = t->parent()) {
            if (t == &panel->transform()) return true;
        }
        return false;
    }
    // The screen rectangle of the named HUD element.
    [[nodiscard]] const UiElement* ElementOf(const UiLayout& layout, const std::string& name) const {
        // An object the scene lookup does not return gives null here, just as one without a drawn
        // element does; the tests read null as "not drawn".
        const GameObject* object = scene->Find(name);
        for (const UiElement& e : layout.elements()) {
            // The pointer leads into `layout`, so callers keep the layout in a variable while they
            // use the element. A temporary layout will do only for a comparison with null.
            if (object != nullptr && &e.graphic->gameObject() == object) return &e;
        }
        return nullptr;
    }

    // Declaration order matters: members are destroyed in reverse, so the store outlives the
    // assets that point to it, and the assets outlive the engine whose scene was built from them.
    // `input` and `script` are initialised from the members before them.
    MemoryPreferenceStore store;
    Assets assets;
    Engine engine;
    InputSystem& input = engine.AddSystem<InputSystem>(engine);
    ScriptedInput& script = input.AddSource<ScriptedInput>();
    Scene* scene = nullptr;
    GameObject* panel = nullptr;
    testing::ProbeOf<DelegateWithTimeEventAsset>* jumps = nullptr;
};

TEST_F(RunHudTest, TheHudStartsHiddenAndItsJumpKeyAndButtonWorkOnceShown) {
    EXPECT_FALSE(panel->activeInHierarchy());
    EXPECT_EQ(scene->Find("JumpButton"), nullptr);
    const UiLayout hidden = Layout();
    for (const UiElement& e : hidden.elements())
        EXPECT_FALSE(InHud(e)) << e.graphic->gameObject().name << " of the HUD is drawn";
    PressAndRelease(Key::Space);
    EXPECT_EQ(jumps->count(), 0u) << "a hidden jump button ignores its key";

    panel->SetActive(true);  // as the run start will
    PressAndRelease(Key::Space);
    // Stops the test on a wrong count, because the next lines index both calls: 1 for the press,
    // then 0 for the release.
    ASSERT_EQ(jumps->count(), 2u) << "press and release";
    EXPECT_EQ(std::get<0>(jumps->calls[0]), 1.0f);
    EXPECT_EQ(std::get<0>(jumps->calls[1]), 0.0f);

    const UiLayout layout = Layout();
    const UiElement* jump = ElementOf(layout, "JumpButton");
    ASSERT_NE(jump, nullptr);
    script.Tap({jump->rect.x + jump->rect.width / 2, jump->rect.y + jump->rect.height / 2});
    Step(3);
    // The total includes the two raises from the key: 2 + 2 = 4.
    EXPECT_EQ(jumps->count(), 4u) << "a tap is a press too";
}

TEST_F(RunHudTest, EachBottleKeyPressesItsOwnButtonAndRaisesItsOwnBottleChannel) {
    PlayerCredentialsAsset* character = assets.single<PlayersContainerAsset>().players.front();
    // The character that answers as the current player is the one whose channels are probed below,
    // so a bottle key has to reach this character's channels.
    testing::AnswerTo(*scene, GameChannels::Of(assets).GetCurrentPlayerCredentialsEvent, character);
    struct Case {
        Key key;
        DelegateEventAsset CharacterChannels::*channel;
    };
    const Case cases[] = {
        {Key::Digit1, &CharacterChannels::playerStaminaDrinkBottleEvent},
        {Key::Digit2, &CharacterChannels::playerStaminaThrowBottleEvent},
        {Key::Digit3, &CharacterChannels::playerBoastDrinkBottleEvent},
        {Key::Digit4, &CharacterChannels::playerBoastThrowBottleEvent},
    };
    std::vector<testing::ProbeOf<DelegateEventAsset>*> probes;
    for (const Case& c : cases)
        probes.push_back(&testing::ListenTo(*scene, character->channels().*c.channel));
    panel->SetActive(true);
    for (size_t i = 0; i < std::size(cases); ++i) {
        PressAndRelease(cases[i].key);
        // Counts add up over the loop: after the second key (i = 1) the probes must read 1, 1, 0,
        // 0. A key that raises twice, or raises another bottle's channel, breaks the pattern.
        for (size_t j = 0; j < probes.size(); ++j)
            EXPECT_EQ(probes[j]->count(), j <= i ? 1u : 0u) << "after key " << i + 1 << ", channel " << j + 1;
    }
}

TEST_F(RunHudTest, TheGaugesFollowTheCharacterWhileThePanelIsHidden) {
    // 10 of 40 must fill a quarter, and 3 of 4 below three quarters. The panel is deliberately not
    // activated.
    GameChannels::Of(assets).staminaEventAsset.Raise(10.0f, 40.0f);
    GameChannels::Of(assets).weightEventAsset.Raise(3.0f, 4.0f);
    const Transform& top = panel->transform().Find("TopPanel")->transform();
    // Read from the component, since a hidden panel has no elements in the layout.
    EXPECT_FLOAT_EQ(top.Find("StaminaTrack/StaminaFill")->gameObject().GetComponent<Image>()->fillAmount,
                    0.25f);
    EXPECT_FLOAT_EQ(top.Find("WeightTrack/WeightFill")->gameObject().GetComponent<Image>()->fillAmount,
                    0.75f);
}

TEST_F(RunHudTest, ThePointOfNoReturnStandsOnTheStaminaGaugeWhereTheNeededStaminaIs) {
    panel->SetActive(true);
    EXPECT_EQ(ElementOf(Layout(), "PointOfNoReturn"), nullptr) << "no marker before a run gives one";
    // Two values show that the marker moves: it belongs a quarter of the way along the gauge for
    // 10 of 40 and three quarters for 30.
    for (const float needed : {10.0f, 30.0f}) {
        SCOPED_TRACE(needed);
        GameChannels::Of(assets).PointOfNoReturnEvent.Raise(needed, 40.0f);
        const UiLayout layout = Layout();
        const UiElement* marker = ElementOf(layout, "PointOfNoReturn");
        const UiElement* fill = ElementOf(layout, "StaminaFill");
        ASSERT_NE(marker, nullptr);
        ASSERT_NE(fill, nullptr);
        const float centre = marker->rect.x + marker->rect.width / 2;
        // The fill's rectangle stands for the whole range from 0 to 40. If it were 200 pixels
        // wide, the marker's centre would belong 50 and then 150 pixels from its left edge.
        EXPECT_NEAR(centre, fill->rect.x + fill->rect.width * needed / 40.0f, 1.0f);
        // Screen y grows downwards, so the marker has to start above the gauge and end below it.
        EXPECT_LT(marker->rect.y, fill->rect.y) << "it stands out of the gauge";
        EXPECT_GT(marker->rect.y + marker->rect.height, fill->rect.y + fill->rect.height);
    }
}

TEST_F(RunHudTest, AnOverloadedPileShowsTheSpeedLostOnTheWeightGauge) {
    panel->SetActive(true);
    auto& weight = GameChannels::Of(assets).weightEventAsset;
    weight.Raise(3.0f, 10.0f);
    EXPECT_EQ(ElementOf(Layout(), "WeightSlowDownLabel"), nullptr);
    // 12 on a limit of 10 is 2 over, a fifth of the limit, and the label is expected to report
    // 20%. The 3 raised before is within the limit and shows no label.
    weight.Raise(12.0f, 10.0f);
    const UiLayout layout = Layout();
    const UiElement* label = ElementOf(layout, "WeightSlowDownLabel");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(static_cast<const Text*>(label->graphic)->text, "SPEED -20%");
    const UiElement* track = ElementOf(layout, "WeightTrack");
    ASSERT_NE(track, nullptr);
    EXPECT_NEAR(label->rect.y + label->rect.height / 2, track->rect.y + track->rect.height / 2, 1.0f)
        << "on the gauge";
}

TEST_F(RunHudTest, TheGameplayHudKeepsTheTopOfTheScreenFree) {
    panel->SetActive(true);
    const UiLayout layout = Layout();
    ASSERT_FALSE(layout.elements().empty());
    // The top bar's height on this screen: the reference layout is scaled to fit.
    const auto& bar = static_cast<const RectTransform&>(panel->transform().Find("TopBar")->transform());
    const glm::vec2 screen = input.ui().screenSize;
    // The smaller ratio wins so that the whole reference layout fits: a 1280 x 720 screen would
    // give min(1.185, 0.375) = 0.375.
    const float scale = std::min(screen.x / 1080.0f, screen.y / 1920.0f);
    // `sizeDelta` is in reference units, hence the scale. The result serves as the bar's lower
    // edge, measured from the top of the screen.
    const float barBottom = bar.sizeDelta.y * scale;
    EXPECT_GT(barBottom, 60.0f * scale) << "room for a button";
    auto inBar = [&](const UiElement& e) {
        for (const Transform* t = &e.graphic->transform(); t != nullptr; t = t->parent()) {
            if (t == &bar) return true;
        }
        return false;
    };
    for (const UiElement& e : layout.elements()) {
        if (!InHud(e)) continue;  // the coin counter lives in the bar, on a canvas of its own
        if (inBar(e)) {
            // Half a pixel of slack here and below absorbs rounding in the scaled layout.
            EXPECT_LE(e.rect.y + e.rect.height, barBottom + 0.5f)
                << e.graphic->gameObject().name << " sticks out of the top bar";
            continue;
        }
        EXPECT_GE(e.rect.y, barBottom - 0.5f) << e.graphic->gameObject().name << " reaches into the top bar";
    }
    // What the bar is for: the pause button on its left.
    const UiElement* pause = ElementOf(layout, "PauseButton");
    // Also proves that the loop above had HUD elements to check, since this button is one of them.
    ASSERT_NE(pause, nullptr);
    EXPECT_TRUE(inBar(*pause));
    EXPECT_LT(pause->rect.x + pause->rect.width, screen.x / 4);
    const UiElement* gauges = ElementOf(layout, "TopPanel");
    ASSERT_NE(gauges, nullptr);
    // Only the upper edge is tested. With the loop above, the gauges must start between the bar's
    // lower edge and a quarter of the screen's height.
    EXPECT_LT(gauges->rect.y, screen.y / 4) << "the gauges stay at the top, below the bar";
}

}  // namespace
}  // namespace hh
