// The main menu panel on a small scene: the stat rows' percentages, bars, prices and max markers, the
// button looks by the wallet, the energy row and its timer line, Play or the buy button, and hiding the
// menu when a run starts.

#include <gtest/gtest.h>

#include <string>

#include "character/PlayerCredentialsAsset.h"
#include "character/UniqueIdentityAsset.h"
#include "content/prefabs/RunnerTemplate.h"
#include "core/Assets.h"
#include "core/Channel.h"
#include "menu/MainMenuUI.h"
#include "persistence/GameKeysAsset.h"
#include "platform/app/Engine.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "run/CharacterMovement.h"
#include "support/ChannelProbe.h"

namespace hh {
namespace {

using testing::AnswerTo;

// The characters announced as owned.
struct OwnedLog : Component {
    // Each announcement is appended, so a test can check both that nothing was announced and how
    // often something was.
    std::vector<PlayerCredentialsAsset*> calls;
    // The object that comes with the character is ignored; the tests look at the character side
    // alone.
    void Record(PlayerCredentialsAsset* p, GameObject*) { calls.push_back(p); }
};

// Wires a real MainMenuUI to channels the fixture owns and to a preference store kept in memory. A
// test sets the store or the character, calls Build once, then raises a channel and reads the
// widgets. The character has id 2 and counts as not owned until a test calls SetPlayerUnlock(2,
// 1).
class MainMenuUITest : public ::testing::Test {
  protected:
    // The character is set up so that each row lands on a different case: middle, top, bottom and
    // just under the top. The four upgrade prices differ as well, so a wallet of 35 or 40 splits
    // the rows, and a price written into the wrong row would show.
    MainMenuUITest() {
        keys.SetStore(&store);
        identity.Id = 2;
        character.characterIdentity = &identity;
        character.GameKeys = &keys;
        character.MinMaxSpeed = {3.0f, 8.0f};
        character.MinMaxStamina = {40.0f, 120.0f};
        character.MinMaxStrengthOfHoldingCoins = {0.0f, 40.0f};
        character.MinMaxJumpSpeed = {3.5f, 4.5f};
        // (5.5 - 3) / (8 - 3) = 0.5, so the range's lower bound has to be subtracted first; 5.5 /
        // 8 would give 68%.
        character.OriginalSpeed = 5.5f;               // half way: 50%
        character.OriginalStamina = 120.0f;           // at the top: 100%
        character.OrginalStrengthOfHoldingCoins = 0;  // at the bottom: 0%
        // (4.499 - 3.5) / (4.5 - 3.5) = 0.999. The text cuts the fraction off instead of rounding,
        // so a row reads 100% only once the top is really reached.
        character.OriginalJumpSpeed = 4.499f;         // 99.9%: 99%
        character.CharacterBuyPrice = 12000;
        character.playerCredentials.SpeedUpgradePrice = 30;
        character.playerCredentials.StaminaUpgradePrice = 50;
        character.playerCredentials.StrengthOfHoldingCoinUpgradePrice = 10;
        character.playerCredentials.JumpPrice = 40;
        // Stamina is the one capped row, which lets a single draw show a marker beside rows that
        // still show prices.
        character.playerCredentials.StaminaUpgradeMax = true;
        // One short of full, so the energy bar is partly filled and the timer line has a reason to
        // show.
        character.playerCredentials.totalEnergy = 3;
        character.playerCredentials.Energy = 2;
    }

    // Makes the panel and all its widgets inside one batch, so the component does not wake on half
    // its references. Call it once per test, and before anything that reads panel or dialogue,
    // which are null until then. Store values a test needs at creation must be set beforehand.
    MainMenuUI& Build() {
        scene.BeginBatch();
        dialogue = &scene.CreateGameObjectWith<RectTransform>("MainMenuDialogue");
        // The links are references to the fixture's own channels, so raising one of those members
        // in a test reaches this panel directly.
        auto& ui = dialogue->AddComponent<MainMenuUI>(MainMenuUI::Links{
            .GameStartEvent = gameStart,
            .updatePlayerCredentials_UI_Event = update,
            .EnergyTimer_UI_Event = timer,
            .EnergyFillBarWithAnimation_UI_Event = energyBar,
            .getMeCurrentSelectedPlayerEvent = currentObject,
            .GetCurrentPlayerCredentialsEvent = current,
            .PlayerSetPlayerEvent = setPlayer,
            .gameKeys = keys,
        });
        // The panel sits on the very object it hides, which is why the last test can watch
        // dialogue itself.
        ui.MainMenuDialogue = *dialogue;
        ui.PlayButton = &Child("Play").AddComponent<Button>();
        ui.CharacterBuyButton = &Child("Buy").AddComponent<Button>();
        ui.CharacterBuyPriceText = &Text_("BuyLabel");
        Row(ui.SpeedStatsText, ui.SpeedFillImage, ui.SpeedUpgradePrice, ui.SpeedUpgradeMax, ui.SpeedUpgrade,
            "Speed");
        Row(ui.StaminaText, ui.StaminaFillImage, ui.StaminaUpgradePrice, ui.StaminaUpgradeMax,
            ui.StaminaUpgrade, "Stamina");
        Row(ui.StrengthText, ui.StrengthFillImage, ui.StrengthUpgradePrice, ui.StrengthUpgradeMax,
            ui.StrengthUpgrade, "Strength");
        Row(ui.JumpSpeedText, ui.JumpFillImage, ui.JumpUpgradePrice, ui.JumpUpgradeMax, ui.JumpUpgrade,
            "Jump");
        ui.EnergyText = &Text_("Energy");
        ui.EnergyFillBar = &Child("EnergyBar").AddComponent<Image>();
        ui.EnergyTimerText = &Text_("Timer");
        ui.EnergyTimerParent = Child("TimerParent");
        // Everything above must be assigned by now, since closing the batch lets the new component
        // run.
        scene.EndBatch();
        panel = &ui;
        return ui;
    }

    GameObject& Child(const std::string& name) { return scene.CreateGameObjectWith<RectTransform>(name); }
    Text& Text_(const std::string& name) { return Child(name).AddComponent<Text>(); }
    // Takes the panel's fields by reference and fills them in place, so one helper serves all four
    // rows. A swapped argument still compiles when the types match, as with the text and the
    // price, so keep the order the same in each call.
    void Row(Ref<Text>& text, Ref<Image>& fill, Ref<Text>& price, Ref<GameObject>& max,
             MainMenuUI::Upgrade& upgrade, const std::string& name) {
        text = &Text_(name + "Text");
        fill = &Child(name + "Fill").AddComponent<Image>();
        price = &Text_(name + "Price");
        max = Child(name + "Max");
        upgrade.imageBtn = &Child(name + "Button").AddComponent<Image>();
        // All rows share the same two sprites, so comparing a button's sprite with the address of
        // on or off is enough to tell its look.
        upgrade.availableSprite = &on;
        upgrade.UnavailableSprite = &off;
    }

    // Redraws through the update channel, as the game would ask for it. The character travels with
    // the event, so this works without a Provider.
    void Draw() { update.Raise(&character); }
    // The selection's provider channels, answered by a stand-in.
    struct Provider : Component {
        // Null until a test sets it, so a test can answer one of the two channels with something
        // and leave the other answering null.
        PlayerCredentialsAsset* character = nullptr;
        GameObject* object = nullptr;
        PlayerCredentialsAsset* Character() { return character; }
        GameObject* Object() { return object; }
    };
    // Made on first use and subscribed just once, however often a test comes back to change an
    // answer. Tests that never call it leave both channels without a subscriber.
    Provider& ProviderObject() {
        if (provider_ == nullptr) {
            provider_ = &scene.CreateGameObject("Provider").AddComponent<Provider>();
            current.Subscribe(provider_, &Provider::Character);
            currentObject.Subscribe(provider_, &Provider::Object);
        }
        return *provider_;
    }
    // Changes what the subscribed method returns from now on. It may be called before Build, which
    // matters when the panel asks for its character while being created.
    void Answer(PlayerCredentialsAsset* p) { ProviderObject().character = p; }
    Provider* provider_ = nullptr;

    MemoryPreferenceStore store;
    GameKeysAsset keys;
    UniqueIdentityAsset identity;
    PlayerCredentialsAsset character;
    // The two sizes differ from each other, so a button that changes its sprite without taking the
    // new size is noticed.
    Sprite on{"On", {200.0f, 90.0f}};
    Sprite off{"Off", {150.0f, 70.0f}};
    DelegateEventAsset gameStart;
    DelegateWithPlayerCredentialsAsset update;
    DelegateWithStringAsset timer;
    DelegateWithTimeEventAsset energyBar;
    DelegateEventThatReturnObjectAsset currentObject;
    DelegateReturnPlayerCredentialsAsset current;
    DelegateWithPlayerCredentialsAndObjectAsset setPlayer;
    Assets assets;  // the runner's shared assets

    // Declared after the store, the assets and the channels on purpose: members are destroyed in
    // reverse order, so the engine and its components go first, while everything they refer to
    // still exists.
    Engine engine;
    // A reference into the engine, so it must stay below it; initialising it earlier would use an
    // engine that is not yet constructed.
    Scene& scene = engine.scenes.CreateEmptyActive("MainMenu");
    GameObject* dialogue = nullptr;
    MainMenuUI* panel = nullptr;
};

// The text and the bar come from the same fraction but are treated differently: the text is cut to
// a whole percentage, the bar keeps the full value.
TEST_F(MainMenuUITest, RowsShowTheDerivedTotalsAsWholePercentagesAndUnroundedBars) {
    keys.SetPlayerUnlock(2, 1);
    Build();
    Draw();
    struct Case {
        const char* row;
        Ref<Text> text;
        Ref<Image> fill;
        const char* percent;
        float fraction;
    };
    // Built after Build and Draw, because the entries copy the panel's references and panel is
    // null before that.
    const Case cases[] = {
        {"speed", panel->SpeedStatsText, panel->SpeedFillImage, "50%", 0.5f},
        {"stamina at the top", panel->StaminaText, panel->StaminaFillImage, "100%", 1.0f},
        {"strength at the bottom", panel->StrengthText, panel->StrengthFillImage, "0%", 0.0f},
        {"jump at 99.9%", panel->JumpSpeedText, panel->JumpFillImage, "99%", 0.999f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        EXPECT_EQ(c.text->text, c.percent);
        // The tolerance is tight enough to tell 0.999 from 0.99, so a bar fed from the already cut
        // percentage would fail on the jump row.
        EXPECT_NEAR(c.fill->fillAmount, c.fraction, 1e-3f);
    }
}

// Covers the two ends where the plain formula breaks down. Speed gives (9.5 - 3) / 5 = 1.3, which
// has to be held at 1, and the jump range has no width, so the formula would divide by zero.
TEST_F(MainMenuUITest, ATotalBeyondTheRangeShowsAFullRowAndAnEmptyRangeShowsNothing) {
    keys.SetPlayerUnlock(2, 1);
    character.OriginalSpeed = 9.5f;            // above the cap (an accessory's bonus would do the same)
    character.MinMaxJumpSpeed = {4.0f, 4.0f};  // bounds equal
    Build();
    Draw();
    EXPECT_EQ(panel->SpeedStatsText->text, "100%");
    EXPECT_FLOAT_EQ(panel->SpeedFillImage->fillAmount, 1.0f);
    // The jump value 4.499 lies above both bounds, yet an empty range counts as no progress and
    // not as a full row.
    EXPECT_EQ(panel->JumpSpeedText->text, "0%");
    EXPECT_FLOAT_EQ(panel->JumpFillImage->fillAmount, 0.0f);
}

TEST_F(MainMenuUITest, PricesOrMaxMarkersAndButtonLooksFollowTheWalletAlone) {
    keys.SetPlayerUnlock(2, 1);
    // Chosen to sit between the prices: above 30, equal to 40 and below 50, so one draw covers
    // enough, exactly enough and too little.
    keys.SetCoins("40");
    Build();
    Draw();
    EXPECT_EQ(panel->SpeedUpgradePrice->text, "30");
    // Price and marker exclude each other; both are checked, since showing one does not prove that
    // the other was hidden.
    EXPECT_TRUE(panel->SpeedUpgradePrice->gameObject().activeSelf());
    EXPECT_FALSE(panel->SpeedUpgradeMax->activeSelf());
    // The capped row shows its marker, not its price, but its button still follows the wallet.
    EXPECT_FALSE(panel->StaminaUpgradePrice->gameObject().activeSelf());
    EXPECT_TRUE(panel->StaminaUpgradeMax->activeSelf());
    EXPECT_EQ(panel->SpeedUpgrade.imageBtn->sprite, &on);     // 40 covers 30
    EXPECT_EQ(panel->StaminaUpgrade.imageBtn->sprite, &off);  // 40 does not cover 50
    // The comparison is "at least", not "more than": a wallet that holds just the price can still
    // buy.
    EXPECT_EQ(panel->JumpUpgrade.imageBtn->sprite, &on);      // 40 covers 40 exactly
    // The look's native size comes with it.
    EXPECT_EQ(panel->SpeedUpgrade.imageBtn->gameObject().GetComponent<RectTransform>()->sizeDelta,
              on.nativeSize);
}

TEST_F(MainMenuUITest, AnEmptyWalletMakesEveryButtonLookUnavailable) {
    keys.SetPlayerUnlock(2, 1);
    // Removes the key altogether instead of storing 0, so this also covers a player whose coins
    // were never written.
    store.DeleteKey("Coins");
    Build();
    Draw();
    // Includes strength, whose price of 10 is the lowest, so a missing balance must count as less
    // than 10.
    for (const MainMenuUI::Upgrade* u :
         {&panel->SpeedUpgrade, &panel->StaminaUpgrade, &panel->StrengthUpgrade, &panel->JumpUpgrade}) {
        EXPECT_EQ(u->imageBtn->sprite, &off);
    }
}

// A character not yet owned is sold by its BUY button: its rows' buttons look unavailable whatever the
// wallet holds; bought, they follow the wallet again.
TEST_F(MainMenuUITest, ACharacterNotYetOwnedShowsEveryUpgradeButtonDimmed) {
    // Speed and jump have their own columns because a wallet of 35 separates them: it covers 30
    // but not 40.
    struct Case {
        const char* what;
        bool owned;
        const char* coins;
        const Sprite* speed;  // 30, not capped
        const Sprite* jump;   // 40, not capped
    };
    const Case cases[] = {
        {"not owned, a wallet that covers every price", false, "100000", &off, &off},
        {"not owned, a wallet covering only the speed step", false, "35", &off, &off},
        {"not owned, an empty wallet", false, "0", &off, &off},
        {"owned, a wallet covering only the speed step", true, "35", &on, &off},
        {"owned, a wallet that covers every price", true, "100000", &on, &on},
    };
    // One panel is redrawn for all cases, so the fourth case also proves that buttons dimmed by
    // the first three light up again once the character is owned.
    Build();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Ownership and coins are both read anew on a draw; nothing else tells the panel that they
        // changed.
        keys.SetPlayerUnlock(2, c.owned ? 1 : 0);
        keys.SetCoins(c.coins);
        Draw();
        EXPECT_EQ(panel->SpeedUpgrade.imageBtn->sprite, c.speed);
        EXPECT_EQ(panel->JumpUpgrade.imageBtn->sprite, c.jump);
        // In the last case 100000 covers the price of 50 and the character is owned, yet the look
        // stays off, so here the cap decides.
        EXPECT_EQ(panel->StaminaUpgrade.imageBtn->sprite, &off) << "capped";
        // Strength costs 10, which both owned wallets cover, so its look depends on ownership
        // alone in this table.
        EXPECT_EQ(panel->StrengthUpgrade.imageBtn->sprite, c.owned ? &on : &off);
    }
}

TEST_F(MainMenuUITest, EnergyTextAndBarAndPlayOrBuyByOwnership) {
    Build();
    auto& announced = scene.CreateGameObject("Owned").AddComponent<OwnedLog>();
    // Subscribed after Build and before the first draw, so the log holds just what the two draws
    // below announce.
    setPlayer.Subscribe(&announced, &OwnedLog::Record);
    Draw();
    EXPECT_EQ(panel->EnergyText->text, "2/3");
    // The bar takes the fraction 2 / 3 itself, not a value rounded to match the text.
    EXPECT_NEAR(panel->EnergyFillBar->fillAmount, 2.0f / 3.0f, 1e-5f);
    // Not owned: the buy button with the plain price.
    EXPECT_FALSE(panel->PlayButton->gameObject().activeSelf());
    EXPECT_TRUE(panel->CharacterBuyButton->gameObject().activeSelf());
    EXPECT_EQ(panel->CharacterBuyPriceText->text, "BUY $12000");
    // Drawing a character that is merely being looked at must not announce it as the chosen one.
    EXPECT_TRUE(announced.calls.empty());

    keys.SetPlayerUnlock(2, 1);
    Draw();
    EXPECT_TRUE(panel->PlayButton->gameObject().activeSelf());
    EXPECT_FALSE(panel->CharacterBuyButton->gameObject().activeSelf());
    // Exactly one announcement for the one draw made while owned; a second would mean the draw
    // announces twice.
    EXPECT_EQ(announced.calls.size(), 1u);
}

TEST_F(MainMenuUITest, TheTimerLineShowsOnlyForAnOwnedCharacterShortOfEnergy) {
    // The timer event carries nothing but text, so the panel has to ask the selection channel
    // whose energy it is about. Without this answer it would have no character to judge.
    Answer(&character);
    Build();
    // Energy is 2 of 3 here, so missing ownership is the one thing keeping the line hidden.
    timer.Raise("00:05:59");
    EXPECT_FALSE(panel->EnergyTimerParent->activeSelf()) << "not owned";

    keys.SetPlayerUnlock(2, 1);
    // No redraw in between: ownership is looked up when the timer ticks, and the line appears with
    // that same tick.
    timer.Raise("00:05:58");
    EXPECT_TRUE(panel->EnergyTimerParent->activeSelf());
    EXPECT_EQ(panel->EnergyTimerText->text, "00:05:58");

    // Equal to totalEnergy, so there is nothing left to wait for. The line was visible a moment
    // ago, which makes this a check that a tick also hides it.
    character.playerCredentials.Energy = 3;  // full: hidden whatever the text
    timer.Raise("00:05:57");
    EXPECT_FALSE(panel->EnergyTimerParent->activeSelf());
}

// Draw is never called here. The character is answered before Build and one step is run, so the
// text can come only from the panel's own first draw.
TEST_F(MainMenuUITest, CreationDrawsTheCurrentCharacter) {
    keys.SetPlayerUnlock(2, 1);
    Answer(&character);
    Build();
    engine.StepFixed();
    EXPECT_EQ(panel->EnergyText->text, "2/3");
}

// Follows the menu into a run: the energy is spent, the text and the bar react at different
// speeds, and then the start event takes the panel away.
TEST_F(MainMenuUITest, RunStartHidesTheMenuAndTheSpentEnergyAnimatesIntoTheBar) {
    keys.SetPlayerUnlock(2, 1);
    Build();
    Draw();
    GameObject& runner = scene.CreateGameObject("Runner");
    runner.AddComponent<CharacterMovement>(RunnerMovementLinks(assets, character));
    // Only the object channel gets an answer; the character channel returns null in this test.
    ProviderObject().object = &runner;
    engine.StepFixed();

    // The spent energy is written before the event is raised, because the event carries a time and
    // not the new amount.
    character.playerCredentials.Energy = 1;
    energyBar.Raise(0.4f);
    EXPECT_EQ(panel->EnergyText->text, "1/3") << "the text changes at once";
    EXPECT_NEAR(panel->EnergyFillBar->fillAmount, 2.0f / 3.0f, 1e-5f) << "the bar moves over time";
    // Enough steps for the animation to finish, so the bar is compared with its end value of 1 / 3
    // and not with a point on the way.
    for (int i = 0; i < 30; ++i) engine.StepFixed();
    EXPECT_NEAR(panel->EnergyFillBar->fillAmount, 1.0f / 3.0f, 1e-4f);

    gameStart.Raise();
    EXPECT_FALSE(dialogue->activeSelf());
}

}  // namespace
}  // namespace hh
