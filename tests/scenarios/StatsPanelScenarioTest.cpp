// The main menu's stats panel in the real gameplay scene over a real SQLite store, pressed through its
// real buttons by taps, keys and a controller: an upgrade that the wallet just covers leaves "0" and
// moves its row, one coin short changes nothing; a character paged to and bought swaps Buy for Play and
// lights up its upgrade buttons, dimmed until then;
// the rows show each stat's place in its range; the arrows walk the menu's buttons and Enter presses
// the one they picked (Play by default); and a kill right after an upgrade leaves the upgrade and its
// payment in the store together.

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "character/PlayerCredentialsAsset.h"
#include "character/PlayersContainerAsset.h"
#include "content/SharedAssets.h"
#include "core/AndroidToast.h"
#include "core/Assets.h"
#include "core/Channel.h"
#include "core/GameStatesAsset.h"
#include "game/Game.h"
#include "persistence/GameKeysAsset.h"
#include "platform/app/Engine.h"
#include "platform/device/Random.h"
#include "platform/device/RecordingToast.h"
#include "platform/input/InputEvent.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/prefs/SqlitePreferenceStore.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiLayout.h"
#include "presentation/UnaffordablePress.h"
#include "support/ChannelProbe.h"
#include "support/HeadlessGame.h"
#include "support/ScopedWallClock.h"
#include "support/TempFolder.h"

namespace hh {
namespace {

// One launch of the game on a data folder (see HeadlessGame), opened at the main menu of the gameplay
// scene, past the first-launch lesson.
class Menu : public testing::HeadlessGame {
  public:
    explicit Menu(const std::filesystem::path& folder) : HeadlessGame(folder) {
        ToMenu();
        analytics = &testing::ListenTo(scene(), GameChannels::Of(assets).CustomAnalyticsEvent);
    }

    PlayerCredentialsAsset& character(size_t index) {
        return *assets.single<PlayersContainerAsset>().players.at(index);
    }
    PlayerCredentialsAsset* shown() {
        return GameChannels::Of(assets).GetCurrentPlayerCredentialsEvent.Ask();
    }

    // The wallet as earlier runs left it, shown as the game shows a new balance.
    void SetWallet(const std::string& coins) {
        keys().SetCoins(coins);
        GameChannels::Of(assets).CallToUpdateCoinsEvent.Raise(0.0f, false);
        GameChannels::Of(assets).updatePlayerCredentials_UI_Event.Raise(shown());
        Step();
    }
    // The shown character's stats changed outside the menu; the panel redraws as on any change.
    void Redraw() {
        GameChannels::Of(assets).updatePlayerCredentials_UI_Event.Raise(shown());
        Step();
    }
    // Taps the named button: down, up (the click), and the frame on which the coin counter shows the
    // balance.
    bool Tap(const std::string& name) {
        if (!HeadlessGame::Tap(name)) return false;
        Step();
        return true;
    }
    void Key(hh::Key key) { PressKey(key); }
    void Pad(PadButton button) { PressPad(button); }
    [[nodiscard]] float Fill(const std::string& name) {
        GameObject* object = FindActive(name);
        const auto* image = object != nullptr ? object->GetComponent<Image>() : nullptr;
        return image != nullptr ? image->fillAmount : -1.0f;
    }
    // The look of the named button's image: its atlas sprite's name.
    [[nodiscard]] std::string Look(const std::string& name) {
        GameObject* object = FindActive(name);
        const auto* image = object != nullptr ? object->GetComponent<Image>() : nullptr;
        return image != nullptr && image->sprite != nullptr ? image->sprite->name : "<none>";
    }
    // The button the key focus frame is drawn on; "" while it is hidden.
    [[nodiscard]] std::string Framed() {
        GameObject* frame = FindActive("FocusFrame");
        if (frame == nullptr || frame->transform().parent() == nullptr) return "";
        return frame->transform().parent()->gameObject().name;
    }
    [[nodiscard]] std::vector<std::string> Events() const {
        std::vector<std::string> names;
        for (const auto& call : analytics->calls) names.push_back(std::get<0>(call));
        return names;
    }

    testing::ProbeOf<DelegateWithStringAsset>* analytics = nullptr;
};

// The store of a data folder read afresh, as the next launch would.
struct StoredState {
    explicit StoredState(const std::filesystem::path& folder) {
        std::string error;
        store = SqlitePreferenceStore::Open(folder / kPreferenceFileName, &error);
        EXPECT_NE(store, nullptr) << error;
        keys.SetStore(store.get());
    }
    std::unique_ptr<SqlitePreferenceStore> store;
    GameKeysAsset keys;
};

class StatsPanelScenario : public ::testing::Test {
  protected:
    void SetUp() override { Random::Shared().Seed(20240611); }

    testing::ScopedWallClock wallClock{638396640000000000};  // 1 Jan 2024
};

// The first character: speed 4 of 3..6, stamina 55 of 50..75, carry 46 of 0..70, jump 4.5 of
// 4.5..5.3; the first upgrades cost 15, 10, 5 and 5 coins.
struct RowCase {
    const char* row;
    const char* button;
    const char* percent;
    const char* price;
    const char* before;
    const char* after;
    const char* event;
    int32_t CharacterCredentialSaveData::*savedPrice;
    int32_t cost;  // the first upgrade's price
};
const std::vector<RowCase> kRows{
    // Speed 4 of 3..6: 33.3 %, cut to 33; 5 is 66.7 %.
    {"speed", "SpeedUpgradeButton", "SpeedStatsText", "SpeedUpgradePrice", "33%", "66%",
     "Upgrade_Buy_Speed_5 _Character_Id_1", &CharacterCredentialSaveData::SpeedUpgradePrice, 60},
    // Stamina 55 of 50..75: 20 %; 65 is 60 %.
    {"stamina", "StaminaUpgradeButton", "StaminaText", "StaminaUpgradePrice", "20%", "60%",
     "Upgrade_Buy_Stamina_65 _Character_Id_1", &CharacterCredentialSaveData::StaminaUpgradePrice, 10},
    // Carry 46 of 0..70, then 50.
    {"carry", "StrengthUpgradeButton", "StrengthText", "StrengthUpgradePrice", "65%", "71%",
     "Upgrade_Buy_CarryCapacity_50 _Character_Id_1",
     &CharacterCredentialSaveData::StrengthOfHoldingCoinUpgradePrice, 5},
    // 4.5 + 0.1 in single precision lands just below 4.6: 12.49998 % of the range, cut to 12.
    {"jump", "JumpUpgradeButton", "JumpSpeedText", "JumpUpgradePrice", "0%", "12%",
     "Upgrade_Buy_JumpSpeed_4.6 _Character_Id_1", &CharacterCredentialSaveData::JumpPrice, 5},
};

TEST_F(StatsPanelScenario, AnUpgradeTheWalletJustCoversLeavesZeroAndMovesOnlyItsRow) {
    for (const RowCase& c : kRows) {
        SCOPED_TRACE(c.row);
        testing::TempFolder folder;
        Menu menu(folder.Path());
        menu.SetWallet(std::to_string(c.cost));
        ASSERT_EQ(menu.Text(c.percent), c.before);
        ASSERT_EQ(menu.Text(c.price), std::to_string(c.cost));
        EXPECT_EQ(menu.Look(c.button), "UpgradeButton");
        std::vector<std::string> others;
        for (const RowCase& o : kRows) others.push_back(menu.Text(o.percent));

        ASSERT_TRUE(menu.Tap(c.button));
        EXPECT_EQ(menu.keys().GetCoins(), "0");
        // The counter counts down to the new sum over a little over half a second.
        EXPECT_NE(menu.Text("CoinText"), "0") << "counting, not jumping";
        const int counted = menu.StepUntil([&] { return menu.Text("CoinText") == "0"; }, 60);
        EXPECT_GT(counted, 20);
        EXPECT_LT(counted, 45);
        EXPECT_EQ(menu.Text(c.percent), c.after);
        EXPECT_EQ(menu.Text(c.price), std::to_string(c.cost + 10));
        EXPECT_EQ(menu.Look(c.button), "UpgradeButtonOff") << "the next one costs more than is left";
        EXPECT_EQ(menu.Events(), (std::vector<std::string>{c.event}));
        for (size_t i = 0; i < kRows.size(); ++i) {
            if (kRows[i].percent != c.percent) {
                EXPECT_EQ(menu.Text(kRows[i].percent), others[i]) << kRows[i].row;
            }
        }
        // Stored at once, with the payment.
        StoredState stored(folder.Path());
        EXPECT_EQ(stored.keys.GetCoins(), "0");
        const std::optional<CharacterCredentialSaveData> saved =
            stored.keys.GetCharacterCredentialSaveData(1);
        ASSERT_TRUE(saved.has_value());
        EXPECT_EQ((*saved).*c.savedPrice, c.cost + 10);
    }
}

TEST_F(StatsPanelScenario, AnUpgradeOneCoinShortChangesNothing) {
    testing::TempFolder folder;
    Menu menu(folder.Path());
    RecordingToast toasts;
    AndroidToast::SetToast(&toasts);
    const std::string recordBefore = menu.store->GetString("CharacterCredentialSaveData1", "");
    for (const RowCase& c : kRows) {
        SCOPED_TRACE(c.row);
        const std::string short1 = std::to_string(c.cost - 1);
        menu.SetWallet(short1);
        EXPECT_EQ(menu.Look(c.button), "UpgradeButtonOff");
        const GameObject* price = menu.FindActive(c.price);
        ASSERT_NE(price, nullptr);
        EXPECT_GT(price->GetComponent<Text>()->color.x, price->GetComponent<Text>()->color.y + 0.3f)
            << "the price the wallet does not cover is in red";
        ASSERT_TRUE(menu.Tap(c.button));
        EXPECT_EQ(menu.keys().GetCoins(), short1);
        EXPECT_EQ(menu.Text("CoinText"), short1);
        EXPECT_EQ(menu.Text(c.percent), c.before);
        EXPECT_EQ(menu.Text(c.price), std::to_string(c.cost));
        // The press answers: the button shakes, the refusal plays, a toast says what is missing.
        const auto* refusal = menu.FindActive(c.button)->GetComponent<UnaffordablePress>();
        ASSERT_NE(refusal, nullptr);
        EXPECT_EQ(refusal->refusals(), 1);
        EXPECT_TRUE(refusal->shaking());
        EXPECT_NE(menu.FindActive(c.button)->transform().localPosition().x, 0.0f);
        ASSERT_FALSE(toasts.Messages().empty());
        EXPECT_EQ(toasts.Messages().back(), "1 MORE COIN NEEDED");
        menu.Step(30);
        EXPECT_FALSE(refusal->shaking());
        EXPECT_EQ(menu.FindActive(c.button)->transform().localPosition().x, 0.0f) << "back in its place";
    }
    AndroidToast::SetToast(nullptr);
    EXPECT_TRUE(menu.Events().empty());
    EXPECT_EQ(menu.store->GetString("CharacterCredentialSaveData1", ""), recordBefore);
}

TEST_F(StatsPanelScenario, ACharacterPagedToAndBoughtSwapsBuyForPlay) {
    testing::TempFolder folder;
    Menu menu(folder.Path());
    ASSERT_TRUE(menu.Tap("NextButton"));
    ASSERT_EQ(menu.shown(), &menu.character(1));
    EXPECT_EQ(menu.FindActive("PlayButton"), nullptr);
    const int32_t price = menu.character(1).CharacterBuyPrice;
    GameObject* buy = menu.FindActive("CharacterBuyButton");
    ASSERT_NE(buy, nullptr);
    const auto* label = buy->GetComponentInChildren<hh::Text>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, "BUY $" + std::to_string(price));

    // One coin short: nothing.
    menu.SetWallet(std::to_string(price - 1));
    ASSERT_TRUE(menu.Tap("CharacterBuyButton"));
    EXPECT_EQ(menu.keys().GetCoins(), std::to_string(price - 1));
    EXPECT_FALSE(menu.keys().GetPlayerUnlock(2));
    EXPECT_NE(menu.FindActive("CharacterBuyButton"), nullptr);

    menu.SetWallet(std::to_string(price));
    ASSERT_TRUE(menu.Tap("CharacterBuyButton"));
    EXPECT_EQ(menu.keys().GetCoins(), "0");
    EXPECT_NE(menu.FindActive("UnlockedBanner"), nullptr) << "the purchase says what it bought";
    EXPECT_GT(menu.StepUntil([&] { return menu.Text("CoinText") == "0"; }, 60), 0) << "counted down";
    EXPECT_TRUE(menu.keys().GetPlayerUnlock(2));
    EXPECT_NE(menu.FindActive("PlayButton"), nullptr);
    EXPECT_EQ(menu.FindActive("CharacterBuyButton"), nullptr);
    EXPECT_EQ(menu.Events(), (std::vector<std::string>{"Buy_Character_Id_2"}));
    EXPECT_EQ(StoredState(folder.Path()).keys.GetCoins(), "0");
    EXPECT_TRUE(StoredState(folder.Path()).keys.GetPlayerUnlock(2));
    // The bought character plays at once.
    ASSERT_TRUE(menu.Tap("PlayButton"));
    EXPECT_TRUE(menu.assets.single<GameStatesAsset>().IsGamePlayState());
}

// A character not yet bought offers its BUY button: its "+" buttons look unavailable whatever the
// wallet holds, yet a press does what it always did (a wallet that covers the step buys it, one that
// does not is refused). Once the character is bought they light up.
TEST_F(StatsPanelScenario, ALockedCharactersUpgradeButtonsLookDimmedYetAnswerAsBefore) {
    testing::TempFolder folder;
    Menu menu(folder.Path());
    ASSERT_TRUE(menu.Tap("NextButton"));
    ASSERT_EQ(menu.shown(), &menu.character(1));
    ASSERT_FALSE(menu.keys().GetPlayerUnlock(2));
    const int32_t buyPrice = menu.character(1).CharacterBuyPrice;
    // Stamina: the second character's speed is capped by a single step.
    const int32_t step = menu.character(1).playerCredentials.StaminaUpgradePrice;
    const int32_t wallet = buyPrice + 1000;
    menu.SetWallet(std::to_string(wallet));
    for (const RowCase& c : kRows) EXPECT_EQ(menu.Look(c.button), "UpgradeButtonOff") << c.row;

    ASSERT_TRUE(menu.Tap("StaminaUpgradeButton"));
    EXPECT_EQ(menu.keys().GetCoins(), std::to_string(wallet - step)) << "the step is bought, as before";
    EXPECT_EQ(menu.Look("StaminaUpgradeButton"), "UpgradeButtonOff") << "still not owned";
    menu.SetWallet("0");
    ASSERT_TRUE(menu.Tap("JumpUpgradeButton"));
    EXPECT_EQ(menu.FindActive("JumpUpgradeButton")->GetComponent<UnaffordablePress>()->refusals(), 1);

    menu.SetWallet(std::to_string(buyPrice + 1000));
    ASSERT_TRUE(menu.Tap("CharacterBuyButton"));
    ASSERT_TRUE(menu.keys().GetPlayerUnlock(2));
    for (const RowCase& c : kRows) EXPECT_EQ(menu.Look(c.button), "UpgradeButton") << c.row;
}

// Each row shows its own stat: the first character's values set at a range's edges, within a hair of
// its top, and in an empty range.
TEST_F(StatsPanelScenario, EachRowShowsItsStatsPlaceInItsRange) {
    struct Case {
        const char* name;
        std::function<void(PlayerCredentialsAsset&)> set;
        const char* percent;
        const char* fill;
        const char* text;
        float amount;
    };
    const std::vector<Case> cases{
        {"speed at its lower bound", [](PlayerCredentialsAsset& p) { p.OriginalSpeed = p.MinMaxSpeed.x; },
         "SpeedStatsText", "SpeedFillImage", "0%", 0.0f},
        {"stamina a hair under the top",
         [](PlayerCredentialsAsset& p) {
             p.OriginalStamina = p.MinMaxStamina.x + 0.999f * (p.MinMaxStamina.y - p.MinMaxStamina.x);
         },
         "StaminaText", "StaminaFillImage", "99%", 0.999f},
        {"carry past its upper bound",
         [](PlayerCredentialsAsset& p) {
             p.OrginalStrengthOfHoldingCoins = static_cast<int32_t>(p.MinMaxStrengthOfHoldingCoins.y) + 6;
         },
         "StrengthText", "StrengthFillImage", "100%", 1.0f},
        {"jump in an empty range",
         [](PlayerCredentialsAsset& p) {
             p.MinMaxJumpSpeed = {4.0f, 4.0f};
         },
         "JumpSpeedText", "JumpFillImage", "0%", 0.0f},
    };
    testing::TempFolder folder;
    Menu menu(folder.Path());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.set(menu.character(0));
        menu.Redraw();
        EXPECT_EQ(menu.Text(c.percent), c.text);
        EXPECT_NEAR(menu.Fill(c.fill), c.amount, 1e-4f);
    }
}

// Jump 4.5 of 4.5..5.3 in steps of 0.1: the eighth step leaves only single-precision drift below the
// top and so reaches it; the row shows MAX, its button goes dim, and so it stays on the next launch.
TEST_F(StatsPanelScenario, ARowUpgradedToItsTopShowsMaxAndChargesNothingMore) {
    testing::TempFolder folder;
    const std::string left = std::to_string(2000 - (8 * 5 + 10 * 7 * 8 / 2));
    {
        Menu menu(folder.Path());
        menu.SetWallet("2000");
        int presses = 0;
        while (menu.Text("JumpUpgradeMax") == "<hidden>" && presses < 20) {
            ASSERT_EQ(menu.Text("JumpUpgradePrice"), std::to_string(5 + 10 * presses));
            ASSERT_TRUE(menu.Tap("JumpUpgradeButton"));
            ++presses;
        }
        EXPECT_EQ(presses, 8);
        EXPECT_EQ(menu.Text("JumpUpgradeMax"), "MAX");
        EXPECT_EQ(menu.Text("JumpUpgradePrice"), "<hidden>");
        EXPECT_EQ(menu.Text("JumpSpeedText"), "100%");
        EXPECT_EQ(menu.Text("SpeedUpgradeMax"), "<hidden>");
        EXPECT_EQ(menu.keys().GetCoins(), left);
        // The wallet covers the next price, but a capped row has nothing to sell.
        EXPECT_EQ(menu.Look("JumpUpgradeButton"), "UpgradeButtonOff");
        EXPECT_EQ(menu.Look("SpeedUpgradeButton"), "UpgradeButton");
        ASSERT_TRUE(menu.Tap("JumpUpgradeButton"));
        EXPECT_EQ(menu.keys().GetCoins(), left);
        EXPECT_EQ(menu.Events().size(), 8u);
        EXPECT_EQ(menu.Events().back(), "Upgrade_Buy_JumpSpeed_5.3 _Character_Id_1");
    }
    // The next launch: the row is capped from the first frame of the menu.
    Menu next(folder.Path());
    EXPECT_EQ(next.Text("JumpUpgradeMax"), "MAX");
    EXPECT_EQ(next.Text("JumpUpgradePrice"), "<hidden>");
    EXPECT_EQ(next.Text("JumpSpeedText"), "100%");
    EXPECT_EQ(next.Look("JumpUpgradeButton"), "UpgradeButtonOff");
    ASSERT_TRUE(next.Tap("JumpUpgradeButton"));
    EXPECT_EQ(next.keys().GetCoins(), left);
    EXPECT_TRUE(next.Events().empty());
}

TEST_F(StatsPanelScenario, TheArrowsPickAMenuButtonAndEnterPressesItPlayByDefault) {
    testing::TempFolder folder;
    {
        Menu menu(folder.Path());
        menu.SetWallet("5");  // the carry's first upgrade
        EXPECT_EQ(menu.Framed(), "") << "no frame before an arrow is pressed";
        menu.Key(Key::Up);  // from Play to the row above it
        EXPECT_EQ(menu.Framed(), "JumpUpgradeButton");
        menu.Key(Key::Up);
        menu.Key(Key::Up);
        EXPECT_EQ(menu.Framed(), "StaminaUpgradeButton");
        menu.Key(Key::Down);
        EXPECT_EQ(menu.Framed(), "StrengthUpgradeButton");
        menu.Key(Key::Enter);
        EXPECT_EQ(menu.keys().GetCoins(), "0");
        EXPECT_EQ(menu.Text("StrengthText"), "71%");
        EXPECT_EQ(menu.Events(), (std::vector<std::string>{"Upgrade_Buy_CarryCapacity_50 _Character_Id_1"}));
        // Left and Right still page the characters; the frame goes over to the buy button in Play's place.
        menu.Key(Key::Down);
        menu.Key(Key::Down);
        EXPECT_EQ(menu.Framed(), "PlayButton");
        menu.Key(Key::Right);
        EXPECT_EQ(menu.shown(), &menu.character(1));
        EXPECT_EQ(menu.Framed(), "CharacterBuyButton");
        menu.Key(Key::Left);
        EXPECT_EQ(menu.Framed(), "PlayButton");
        // The controller: D-pad up and down move, A presses.
        menu.Pad(PadButton::DPadDown);
        EXPECT_EQ(menu.Framed(), "ShopButton") << "the shop beside Play comes last";
        menu.Pad(PadButton::DPadDown);
        EXPECT_EQ(menu.Framed(), "SpeedUpgradeButton") << "round from the bottom to the top";
        menu.Pad(PadButton::DPadUp);
        menu.Pad(PadButton::DPadUp);
        EXPECT_EQ(menu.Framed(), "PlayButton");
        menu.Pad(PadButton::A);
        EXPECT_TRUE(menu.assets.single<GameStatesAsset>().IsGamePlayState());
    }
    // Without an arrow, Enter plays; pressed again while the menu is still up before the run, it
    // presses the Play it already pressed (now disabled), not a neighbour that would spend coins.
    Menu menu(folder.Path());
    menu.SetWallet("500");
    menu.Key(Key::Enter);
    EXPECT_TRUE(menu.assets.single<GameStatesAsset>().IsGamePlayState());
    ASSERT_NE(menu.FindActive("MainMenuDialogue"), nullptr);
    menu.Key(Key::Enter);
    menu.Key(Key::Enter);
    EXPECT_EQ(menu.keys().GetCoins(), "500");
    EXPECT_TRUE(menu.Events().empty());
}

// A kill -9 right after an upgrade, before the scene could store anything on its way out: the next
// launch finds the upgrade and its payment together.
TEST_F(StatsPanelScenario, AKillRightAfterAnUpgradeKeepsTheUpgradeAndItsPaymentTogether) {
    testing::TempFolder folder;
    {
        Menu first(folder.Path());  // the records of a first launch
    }
    EXPECT_EXIT(
        {
            Menu menu(folder.Path());
            menu.SetWallet("75");
            if (!menu.Tap("SpeedUpgradeButton") || menu.keys().GetCoins() != "15") _exit(3);
            raise(SIGKILL);
        },
        ::testing::KilledBySignal(SIGKILL), "");

    {
        StoredState stored(folder.Path());
        EXPECT_EQ(stored.keys.GetCoins(), "15");
        const std::optional<CharacterCredentialSaveData> record =
            stored.keys.GetCharacterCredentialSaveData(1);
        ASSERT_TRUE(record.has_value());
        EXPECT_EQ(record->OriginalSpeed, 5.0f);
        EXPECT_EQ(record->SpeedUpgradePrice, 70);
    }
    Menu reopened(folder.Path());
    EXPECT_EQ(reopened.Text("CoinText"), "15");
    EXPECT_EQ(reopened.Text("SpeedStatsText"), "66%");
    EXPECT_EQ(reopened.Text("SpeedUpgradePrice"), "70");
}

}  // namespace
}  // namespace hh
