// Stat upgrades and the character purchase, on a small main menu over a real store file: the
// character records are kept by the real record manager, and a stand-in panel re-derives the
// character on every redraw as the stats panel does.

#include <gtest/gtest.h>
#include <signal.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "character/ContainerAsset.h"
#include "character/PlayerCredentialsAsset.h"
#include "character/PlayersContainerAsset.h"
#include "character/UniqueIdentityAsset.h"
#include "core/Channel.h"
#include "core/NumberText.h"
#include "core/SoundDataAsset.h"
#include "menu/CharacterUpgradeStatsManager.h"
#include "persistence/CharacterDialogueManager.h"
#include "persistence/GameKeysAsset.h"
#include "platform/audio/AudioSource.h"
#include "platform/prefs/SqlitePreferenceStore.h"
#include "platform/scene/Scene.h"
#include "support/ChannelProbe.h"
#include "support/TempFolder.h"

namespace hh {
namespace {

using testing::AnswerTo;
using testing::ListenTo;
using Log = std::vector<std::string>;
using Operation = void (CharacterUpgradeStatsManager::*)();

// Stands in for the stats panel: re-derives the character it is asked to draw, and notes the
// wallet it would draw with.
struct Panel : Component {
    // Read at the moment of each redraw, so a line in the log shows whether the payment had
    // already been made.
    GameKeysAsset* keys = nullptr;
    Log* log = nullptr;
    void Show(PlayerCredentialsAsset* p) {
        // The totals are derived again before anything else. The speed event is sent after this
        // redraw and reports the total, so it depends on this step.
        p->Reset();
        log->push_back("Panel wallet " + keys->GetCoins());
    }
};

// Listens to the save channel: notes the wallet as it stood when the record was written.
struct SaveWatch : Component {
    GameKeysAsset* keys = nullptr;
    Log* log = nullptr;
    // A purchase writes the record first, so this notes the wallet before payment: "Save wallet
    // 10" for a price of 10 and 10 coins.
    void Saved(PlayerCredentialsAsset*) { log->push_back("Save wallet " + keys->GetCoins()); }
};

// Listens to analytics: notes how many cues had started when the event arrived.
struct AnalyticsWatch : Component {
    AudioSource* source = nullptr;
    Log* log = nullptr;
    void Sent(const std::string& name) {
        // The count is taken when the event arrives. "cues 0" therefore means that the event went
        // out before the purchase sound started.
        log->push_back(name + " cues " + std::to_string(source->playCount()));
    }
};

// One launch of the game over a store file: the store, the character assets with their authored
// values (two characters, id 1 and id 2, plus shoes, a hat and a backpack of id 1), and the main menu
// with the purchase component, the record manager and the panel.
class Menu {
  public:
    // Everything is wired by the addresses of this object's own members, so a Menu has to stay
    // where it was built. The containers and characters are filled here, before Open makes the
    // components that use them.
    explicit Menu(const std::filesystem::path& file) : store(SqlitePreferenceStore::Open(file)) {
        keys.SetStore(store.get());
        keys.playersContainer = &players;
        // The same id serves three items without a clash, because each kind has its own container
        // and its own worn entry.
        for (UniqueIdentityAsset* id : {&shoeId, &hatId, &backpackId}) id->Id = 1;
        shoe.Identity = &shoeId;
        shoe.Speed = 2.0f;
        hat.Identity = &hatId;
        hat.Stamina = 15.0f;
        backpack.Identity = &backpackId;
        backpack.StrengthOfHoldingCoins = 6;
        shoes.items = {&shoe};
        hats.items = {&hat};
        backpacks.items = {&backpack};
        for (size_t i = 0; i < characters.size(); ++i) {
            // Ids start at 1 and the array at 0, so characters[1] is the character with id 2.
            ids[i].Id = static_cast<int32_t>(i) + 1;
            characters[i].characterIdentity = &ids[i];
            characters[i].GameKeys = &keys;
            characters[i].container = &container;
            characters[i].CharacterBuyPrice = 500;
            players.players.push_back(&characters[i]);
        }
        sounds.UpgradeSound = &upgradeClip;
        sounds.BuySound = &buyClip;
    }

    // Where the purchase component is wired: the menu's own provider and channels, or the ones a test
    // names in their place (a provider of its own; channels nobody hears and sounds with no clip).
    struct Wiring {
        // Null means the menu's own channel, current.
        DelegateReturnPlayerCredentialsAsset* provider = nullptr;
        // False swaps in the unheard channels and the sound set without clips, all together.
        bool heard = true;
    };

    // Opens the menu with `shown` as the character on show; its records are loaded or created.
    CharacterUpgradeStatsManager& Open(PlayerCredentialsAsset& shown) { return Open(shown, Wiring{}); }
    // Builds the scene, with the record manager made before the purchase component, and then
    // attaches the listeners. These subscribe after the batch has ended, so the log does not hold
    // what the components send while they come up.
    CharacterUpgradeStatsManager& Open(PlayerCredentialsAsset& shown, Wiring wiring) {
        scene = std::make_unique<Scene>("GamePlay");
        // The batch covers both managers and the assignment of AS, so the audio source is in place
        // by the time it ends.
        scene->BeginBatch();
        scene->CreateGameObject("CharacterDialogueManager")
            .AddComponent<CharacterDialogueManager>(CharacterDialogueManager::Links{
                .playerContainer = players, .gameKeys = keys, .SaveCharacterCredentialsEvent = saveEvent});
        GameObject& root = scene->CreateGameObject("CharacterUpgradeStatsManager");
        const bool heard = wiring.heard;
        auto& m = root.AddComponent<CharacterUpgradeStatsManager>(CharacterUpgradeStatsManager::Links{
            .GetCurrentPlayerCredentialsEvent = wiring.provider != nullptr ? *wiring.provider : current,
            .gameKeys = keys,
            .CallToUpdateCoinsEvent = heard ? coins : unheardCoins,
            .updatePlayerCredentials_UI_Event = heard ? update : unheardUpdate,
            .CustomAnalyticsEvent = heard ? analytics : unheardAnalytics,
            .SoundData = heard ? sounds : silent,
            .SaveCharacterCredentialsEvent = heard ? saveEvent : unheardSave,
        });
        source = &root.AddComponent<AudioSource>();
        m.AS = source;
        scene->EndBatch();

        // The answer is attached to current even when the wiring names another provider; the
        // component then asks a channel that this answer does not reach.
        AnswerTo(*scene, current, &shown);
        auto& watch = scene->CreateGameObject("SaveWatch").AddComponent<SaveWatch>();
        watch.keys = &keys;
        watch.log = &log;
        saveEvent.Subscribe(&watch, &SaveWatch::Saved);
        ListenTo(*scene, coins, "Coins", &log);
        auto& panel = scene->CreateGameObject("Panel").AddComponent<Panel>();
        panel.keys = &keys;
        panel.log = &log;
        update.Subscribe(&panel, &Panel::Show);
        auto& sent = scene->CreateGameObject("Analytics").AddComponent<AnalyticsWatch>();
        sent.source = source;
        sent.log = &log;
        analytics.Subscribe(&sent, &AnalyticsWatch::Sent);
        manager = &m;
        return m;
    }

    [[nodiscard]] uint64_t Cues() const { return source->playCount(); }
    // The analytics names sent so far, in order.
    [[nodiscard]] Log Events() const {
        Log names;
        const std::string tail = " cues ";
        for (const std::string& line : log) {
            const size_t at = line.rfind(tail);
            if (at != std::string::npos) names.push_back(line.substr(0, at));
        }
        return names;
    }
    // A record that is not stored comes back with default values, so a test that reads it fails on
    // the numbers and not on an empty optional.
    [[nodiscard]] CharacterCredentialSaveData Record(int32_t id) const {
        return keys.GetCharacterCredentialSaveData(id).value_or(CharacterCredentialSaveData{});
    }

    // The first member, so it is destroyed last, after the keys and the scene that write through
    // it.
    std::unique_ptr<SqlitePreferenceStore> store;
    GameKeysAsset keys;
    UniqueIdentityAsset shoeId, hatId, backpackId;
    AccessoryStatsAsset shoe;
    AccessoryStatsAsset hat;
    AccessoryStatsAsset backpack;
    ContainerAsset container;
    // These three are references into container, which must therefore be declared before them.
    AccessoryContainer& shoes = container[AccessoryKind::Shoe];
    AccessoryContainer& hats = container[AccessoryKind::Hat];
    AccessoryContainer& backpacks = container[AccessoryKind::Backpack];
    std::array<UniqueIdentityAsset, 2> ids;
    std::array<PlayerCredentialsAsset, 2> characters;
    PlayersContainerAsset players;
    AudioClip upgradeClip{"upgrade", 0.2f};
    AudioClip buyClip{"buy", 0.2f};
    SoundDataAsset sounds;
    DelegateReturnPlayerCredentialsAsset current;
    DelegateWithFloatAndBoolAsset coins;
    DelegateWithPlayerCredentialsAsset update;
    DelegateWithStringAsset analytics;
    DelegateWithPlayerCredentialsAsset saveEvent;
    // The first never gets a subscriber, and the second is given one that answers null.
    DelegateReturnPlayerCredentialsAsset unanswered, answersNone;  // for the guards
    // Separate channels with no listeners attached, so whatever is sent on them leaves no trace in
    // the log.
    DelegateWithFloatAndBoolAsset unheardCoins;
    DelegateWithPlayerCredentialsAsset unheardUpdate, unheardSave;
    DelegateWithStringAsset unheardAnalytics;
    SoundDataAsset silent;
    Log log;
    // Declared after the assets, channels, keys, store and log, so it is destroyed before them.
    // The end of the scene still stores every record and needs them alive.
    std::unique_ptr<Scene> scene;
    AudioSource* source = nullptr;
    CharacterUpgradeStatsManager* manager = nullptr;
};

// A character's stored and live state, compared whole so a test sees any change.
struct Snapshot {
    float speed, stamina, jump;
    int32_t capacity;
    // A copy, not a reference, so later presses do not alter the snapshot.
    PlayerCredentialsClass pc;
    std::string wallet;
    bool owned;
    // The stored text itself, so a change to any saved field shows up, also one that has no check
    // of its own.
    std::string record;
};
Snapshot Take(const Menu& menu, const PlayerCredentialsAsset& p) {
    // The id is found by the character's address and not through characterIdentity, which one test
    // sets to null before it takes its second snapshot. The character must be one of this menu's
    // two.
    const int32_t id = menu.ids[&p == &menu.characters[0] ? 0 : 1].Id;
    return {p.OriginalSpeed,
            p.OriginalStamina,
            p.OriginalJumpSpeed,
            p.OrginalStrengthOfHoldingCoins,
            p.playerCredentials,
            menu.keys.GetCoins(),
            menu.keys.GetPlayerUnlock(id),
            menu.store->GetString(GameKeysAsset::Key("CharacterCredentialSaveData", id))};
}
// Each field has its own check, so a failure names the field, and `what` adds the case it happened
// in.
void ExpectUnchanged(const Snapshot& before, const Snapshot& after, const std::string& what) {
    EXPECT_EQ(after.speed, before.speed) << what;
    EXPECT_EQ(after.stamina, before.stamina) << what;
    EXPECT_EQ(after.jump, before.jump) << what;
    EXPECT_EQ(after.capacity, before.capacity) << what;
    EXPECT_EQ(after.pc.SpeedUpgradePrice, before.pc.SpeedUpgradePrice) << what;
    EXPECT_EQ(after.pc.StaminaUpgradePrice, before.pc.StaminaUpgradePrice) << what;
    EXPECT_EQ(after.pc.StrengthOfHoldingCoinUpgradePrice, before.pc.StrengthOfHoldingCoinUpgradePrice)
        << what;
    EXPECT_EQ(after.pc.JumpPrice, before.pc.JumpPrice) << what;
    EXPECT_EQ(after.pc.SpeedUpgradeMax, before.pc.SpeedUpgradeMax) << what;
    EXPECT_EQ(after.pc.StaminaUpgradeMax, before.pc.StaminaUpgradeMax) << what;
    EXPECT_EQ(after.pc.StrengthOfHoldingCoinUpgradeMax, before.pc.StrengthOfHoldingCoinUpgradeMax) << what;
    EXPECT_EQ(after.pc.JumpUpgradeMax, before.pc.JumpUpgradeMax) << what;
    EXPECT_EQ(after.wallet, before.wallet) << what;
    EXPECT_EQ(after.owned, before.owned) << what;
    EXPECT_EQ(after.record, before.record) << what;
}

class CharacterUpgradeStatsManagerTest : public ::testing::Test {
  protected:
    // The path is the same for the whole test, so two Menus made one after the other act as two
    // launches over one store.
    std::filesystem::path File() const { return folder / "prefs.sqlite3"; }
    testing::TempFolder folder;
};

// One upgrade per row, from a new character (speed 4, stamina 40, capacity 10, jump 3.5, every
// price 10) with a wallet of exactly the price.
struct UpgradeCase {
    const char* name;
    // The button's operation as a member pointer, so one loop can press them all.
    Operation press;
    float PlayerCredentialsAsset::*floatBase;  // or none for carry capacity
    // Compared for exact equality, so it has to be the very float that the step produces.
    float raisedTo;
    // Points at the price this operation raises; the other three must stay as they were.
    int32_t PlayerCredentialsClass::*price;
    // The full name, with the space before "_Character" that the event really carries.
    std::string event;
};
const std::vector<UpgradeCase>& UpgradeCases() {
    // The steps are 1 for speed, 10 for stamina, 4 for capacity and 0.1 for jump. The jump result
    // is written as 3.5f + 0.1f so that it is rounded in the same way as the upgrade's own
    // addition, while the event shows it as 3.6.
    static const std::vector<UpgradeCase> cases = {
        {"speed", &CharacterUpgradeStatsManager::BuySpeed, &PlayerCredentialsAsset::OriginalSpeed, 5.0f,
         &PlayerCredentialsClass::SpeedUpgradePrice, "Upgrade_Buy_Speed_5 _Character_Id_1"},
        {"stamina", &CharacterUpgradeStatsManager::BuyStamina, &PlayerCredentialsAsset::OriginalStamina,
         50.0f, &PlayerCredentialsClass::StaminaUpgradePrice, "Upgrade_Buy_Stamina_50 _Character_Id_1"},
        {"capacity", &CharacterUpgradeStatsManager::BuyStrengthOfCoins, nullptr, 14.0f,
         &PlayerCredentialsClass::StrengthOfHoldingCoinUpgradePrice,
         "Upgrade_Buy_CarryCapacity_14 _Character_Id_1"},
        {"jump", &CharacterUpgradeStatsManager::BuyJump, &PlayerCredentialsAsset::OriginalJumpSpeed,
         3.5f + 0.1f, &PlayerCredentialsClass::JumpPrice, "Upgrade_Buy_JumpSpeed_3.6 _Character_Id_1"},
    };
    return cases;
}

TEST_F(CharacterUpgradeStatsManagerTest, AWalletEqualToThePriceBuysTheStepAndLeavesZero) {
    for (const UpgradeCase& c : UpgradeCases()) {
        // Every row gets a store of its own, since the expected numbers hold only for a character
        // that has not been upgraded before.
        testing::TempFolder own;
        Menu menu(own / "prefs.sqlite3");
        PlayerCredentialsAsset& p = menu.characters[0];
        CharacterUpgradeStatsManager& m = menu.Open(p);
        menu.keys.SetCoins("10");

        (m.*c.press)();

        const float base =
            c.floatBase != nullptr ? p.*c.floatBase : static_cast<float>(p.OrginalStrengthOfHoldingCoins);
        EXPECT_EQ(base, c.raisedTo) << c.name;
        // Each purchase raises the price of its stat by 10.
        EXPECT_EQ(p.playerCredentials.*c.price, 20) << c.name;
        EXPECT_EQ(menu.keys.GetCoins(), "0") << c.name;
        // The order matters. The record is written while the wallet still holds 10, the counter
        // and the panel follow once it has been paid, and the event comes before the sound.
        EXPECT_EQ(menu.log, (Log{"Save wallet 10", "Coins(0,false)", "Panel wallet 0", c.event + " cues 0"}))
            << c.name;
        EXPECT_EQ(menu.Cues(), 1u) << c.name;
        EXPECT_EQ(menu.source->clip, &menu.upgradeClip) << c.name;
        // The record already holds the raised stat and price.
        const CharacterCredentialSaveData record = menu.Record(1);
        // Three prices still at 10 and one at 20 make 50, so exactly one step was recorded.
        EXPECT_EQ(record.SpeedUpgradePrice + record.StaminaUpgradePrice +
                      record.StrengthOfHoldingCoinUpgradePrice + record.JumpPrice,
                  50)
            << c.name;
        EXPECT_EQ(record.OriginalSpeed, p.OriginalSpeed) << c.name;
        EXPECT_EQ(record.OriginalStamina, p.OriginalStamina) << c.name;
        EXPECT_EQ(record.OrginalStrengthOfHoldingCoins, p.OrginalStrengthOfHoldingCoins) << c.name;
        EXPECT_EQ(record.OriginalJumpSpeed, p.OriginalJumpSpeed) << c.name;
    }
}

TEST_F(CharacterUpgradeStatsManagerTest, OneCoinShortChangesNothingAndSaysNothing) {
    struct Case {
        const char* name;
        Operation press;
        // Left empty, the case removes the stored wallet altogether instead of setting one.
        std::string wallet;
    };
    const std::vector<Case> cases = {
        {"speed", &CharacterUpgradeStatsManager::BuySpeed, "9"},
        {"stamina", &CharacterUpgradeStatsManager::BuyStamina, "9"},
        {"capacity", &CharacterUpgradeStatsManager::BuyStrengthOfCoins, "9"},
        {"jump", &CharacterUpgradeStatsManager::BuyJump, "9"},
        {"character", &CharacterUpgradeStatsManager::BuyCharacter, "499"},
        {"no wallet at all", &CharacterUpgradeStatsManager::BuySpeed, ""},
    };
    // One menu serves all the cases, because none of them may change anything that the next one
    // relies on.
    Menu menu(File());
    PlayerCredentialsAsset& p = menu.characters[1];  // not owned, price 500
    CharacterUpgradeStatsManager& m = menu.Open(p);
    for (const Case& c : cases) {
        if (c.wallet.empty()) {
            // Removes the key itself: a missing wallet has to count as too little, not as a
            // failure.
            menu.store->DeleteKey("Coins");
        } else {
            menu.keys.SetCoins(c.wallet);
        }
        // Taken after the wallet is set, so that setting it does not count as a change.
        const Snapshot before = Take(menu, p);
        (m.*c.press)();
        ExpectUnchanged(before, Take(menu, p), c.name);
        EXPECT_TRUE(menu.log.empty()) << c.name;
        EXPECT_EQ(menu.Cues(), 0u) << c.name;
    }
}

TEST_F(CharacterUpgradeStatsManagerTest, TheStepThatReachesTheBoundCapsAtItExactlyAndStillCosts) {
    Menu menu(File());
    PlayerCredentialsAsset& p = menu.characters[0];
    p.OriginalSpeed = 9.0f;  // + 1 lands on the bound 10
    p.MinMaxSpeed = {3.0f, 10.0f};
    p.OriginalStamina = 145.0f;  // + 10 overshoots 150
    p.MinMaxStamina = {40.0f, 150.0f};
    p.OrginalStrengthOfHoldingCoins = 48;  // + 4 overshoots 50.7, which is kept as 50
    p.MinMaxStrengthOfHoldingCoins = {0.0f, 50.7f};
    // A price away from the starting 10, to show that the step charges the current price and then
    // adds 10.
    p.playerCredentials.SpeedUpgradePrice = 70;
    CharacterUpgradeStatsManager& m = menu.Open(p);
    menu.keys.SetCoins("1000");

    m.BuySpeed();
    m.BuyStamina();
    m.BuyStrengthOfCoins();

    const PlayerCredentialsClass& pc = p.playerCredentials;
    EXPECT_EQ(p.OriginalSpeed, 10.0f);
    EXPECT_TRUE(pc.SpeedUpgradeMax);
    // Only 5 of the step's 10 fit under the bound, yet the full price is charged. In the same way
    // capacity gains 2 of its 4.
    EXPECT_EQ(p.OriginalStamina, 150.0f);
    EXPECT_TRUE(pc.StaminaUpgradeMax);
    EXPECT_EQ(p.OrginalStrengthOfHoldingCoins, 50);
    EXPECT_TRUE(pc.StrengthOfHoldingCoinUpgradeMax);
    // Jump was not pressed, so reaching one bound does not mark another stat.
    EXPECT_FALSE(pc.JumpUpgradeMax);
    EXPECT_EQ(pc.SpeedUpgradePrice, 80);
    EXPECT_EQ(pc.StaminaUpgradePrice, 20);
    EXPECT_EQ(pc.StrengthOfHoldingCoinUpgradePrice, 20);
    EXPECT_EQ(menu.keys.GetCoins(), "910");  // 70 + 10 + 10
    EXPECT_EQ(menu.Events(),
              (Log{"Upgrade_Buy_Speed_10 _Character_Id_1", "Upgrade_Buy_Stamina_150 _Character_Id_1",
                   "Upgrade_Buy_CarryCapacity_50 _Character_Id_1"}));
}

// Fifteen single-precision steps of 0.1 drift just below the decimal sum (3.5 + 15 x 0.1 is 4.999999,
// 4.5 + 15 x 0.1 is 5.9999986): the fifteenth counts as reaching the bound, so a sixteenth charge
// never buys only the drift.
TEST_F(CharacterUpgradeStatsManagerTest, TheJumpStepThatLeavesOnlyDriftCapsAtTheBound) {
    struct Case {
        float from, to;
    };
    // Both ranges are 1.5 wide, which is fifteen steps of 0.1, but they drift by different
    // amounts.
    for (const Case c : {Case{3.5f, 5.0f}, Case{4.5f, 6.0f}}) {
        SCOPED_TRACE(c.from);
        testing::TempFolder folder;
        Menu menu(folder.Path() / "prefs.sqlite");
        PlayerCredentialsAsset& p = menu.characters[0];
        p.OriginalJumpSpeed = c.from;
        p.MinMaxJumpSpeed = {c.from, c.to};
        CharacterUpgradeStatsManager& m = menu.Open(p);
        menu.keys.SetCoins("100000");

        // After fourteen steps a full step of about 0.1 is still missing, which must not be taken
        // for drift.
        for (int i = 0; i < 14; ++i) m.BuyJump();
        EXPECT_FALSE(p.playerCredentials.JumpUpgradeMax);
        m.BuyJump();
        // Exact equality: the stat is set to the bound itself and does not stay a little below it.
        EXPECT_EQ(p.OriginalJumpSpeed, c.to);
        EXPECT_TRUE(p.playerCredentials.JumpUpgradeMax);
        ASSERT_EQ(menu.Events().size(), 15u);
        EXPECT_EQ(menu.Events().back(),
                  "Upgrade_Buy_JumpSpeed_" + NumberText::FloatText(c.to) + " _Character_Id_1");
        // It starts at 10 and rises by 10 with each of the fifteen steps.
        EXPECT_EQ(p.playerCredentials.JumpPrice, 160);
        EXPECT_EQ(menu.keys.GetCoins(), "98800");  // 10 + 20 + ... + 150 = 1200 spent
        EXPECT_EQ(menu.Record(1).OriginalJumpSpeed, c.to);

        // The sixteenth press is refused: no charge and no event.
        m.BuyJump();
        EXPECT_EQ(menu.keys.GetCoins(), "98800");
        EXPECT_EQ(menu.Events().size(), 15u);
    }
}

// The cap flags are not part of the save record: the next launch derives them from the stored values,
// and a value stored with the drift of an older build loads as its bound.
TEST_F(CharacterUpgradeStatsManagerTest, StoredValuesAtOrJustUnderTheirBoundsLoadCapped) {
    float drifted = 3.5f;
    // Adding 0.1f step by step reproduces the drift, whereas adding 1.5 at once would land on 5
    // exactly. The assertion after the loop makes sure that the value really is below the bound.
    for (int i = 0; i < 15; ++i) drifted += 0.1f;
    ASSERT_LT(drifted, 5.0f);
    {
        Menu first(File());
        PlayerCredentialsAsset& p = first.characters[0];
        (void)first.Open(p);
        // Set after Open and without a press, so no upgrade has marked these stats as capped.
        p.OriginalSpeed = 10.0f;
        p.OriginalStamina = 150.0f;
        p.OrginalStrengthOfHoldingCoins = 50;
        p.OriginalJumpSpeed = drifted;
        // It also has to happen before the record is read back two lines down.
        first.scene.reset();  // the scene's end stores every record
        ASSERT_EQ(first.Record(1).OriginalJumpSpeed, drifted);
    }
    // A new Menu begins with the authored values, so whatever differs from them was loaded from
    // the file. The inner scope has already closed the first store.
    Menu next(File());
    PlayerCredentialsAsset& p = next.characters[0];
    CharacterUpgradeStatsManager& m = next.Open(p);
    const PlayerCredentialsClass& pc = p.playerCredentials;
    EXPECT_TRUE(pc.SpeedUpgradeMax);
    EXPECT_TRUE(pc.StaminaUpgradeMax);
    EXPECT_TRUE(pc.StrengthOfHoldingCoinUpgradeMax);
    EXPECT_TRUE(pc.JumpUpgradeMax);
    // Loading puts the bound in place of the drifted value, besides setting the flag.
    EXPECT_EQ(p.OriginalJumpSpeed, 5.0f);
    // The other character was never upgraded.
    const PlayerCredentialsClass& other = next.characters[1].playerCredentials;
    EXPECT_FALSE(other.SpeedUpgradeMax || other.StaminaUpgradeMax || other.StrengthOfHoldingCoinUpgradeMax ||
                 other.JumpUpgradeMax);

    // Plenty of coins, so the flags alone can refuse the presses.
    next.keys.SetCoins("1000");
    for (Operation press :
         {&CharacterUpgradeStatsManager::BuySpeed, &CharacterUpgradeStatsManager::BuyStamina,
          &CharacterUpgradeStatsManager::BuyStrengthOfCoins, &CharacterUpgradeStatsManager::BuyJump})
        (m.*press)();
    EXPECT_EQ(next.keys.GetCoins(), "1000");
    // A stat already marked as capped does not even cause a redraw.
    EXPECT_TRUE(next.log.empty());
}

TEST_F(CharacterUpgradeStatsManagerTest, OnlyTheSpeedEventCarriesTheEquipmentBonus) {
    Menu menu(File());
    // The items are put on before Open, so the character already wears them when the first press
    // comes.
    menu.keys.SetWorn(AccessoryKind::Shoe, 1);      // speed + 2
    menu.keys.SetWorn(AccessoryKind::Hat, 1);       // stamina + 15
    menu.keys.SetWorn(AccessoryKind::Backpack, 1);  // capacity + 6
    PlayerCredentialsAsset& p = menu.characters[1];
    p.OriginalSpeed = 6.0f;
    CharacterUpgradeStatsManager& m = menu.Open(p);
    menu.keys.SetCoins("1000");

    m.BuySpeed();
    m.BuyStamina();
    m.BuyStrengthOfCoins();

    EXPECT_EQ(p.OriginalSpeed, 7.0f);
    // The base of 6 plus the step of 1 gives 7, and the shoes add 2.
    EXPECT_EQ(p.playerCredentials.TotalSpeed, 9.0f);
    // 40 from the start, 10 from the step and 15 from the hat.
    EXPECT_EQ(p.playerCredentials.TotalStamina, 65.0f);
    // Speed is reported as the total 9. Stamina is reported as 50 and not 65, and capacity as 14
    // and not 20, so those two leave the equipment out.
    EXPECT_EQ(menu.Events(),
              (Log{"Upgrade_Buy_Speed_9 _Character_Id_2", "Upgrade_Buy_Stamina_50 _Character_Id_2",
                   "Upgrade_Buy_CarryCapacity_14 _Character_Id_2"}));
}

TEST_F(CharacterUpgradeStatsManagerTest, BuyingTheCharacterOnShowOwnsItAndChargesItsPrice) {
    Menu menu(File());
    PlayerCredentialsAsset& p = menu.characters[1];
    p.CharacterBuyPrice = 12000;
    CharacterUpgradeStatsManager& m = menu.Open(p);
    // Exactly the price, which must be enough.
    menu.keys.SetCoins("12000");
    ASSERT_FALSE(menu.keys.GetPlayerUnlock(2));

    m.BuyCharacter();

    EXPECT_TRUE(menu.keys.GetPlayerUnlock(2));
    // Only the character on show is unlocked.
    EXPECT_FALSE(menu.keys.GetPlayerUnlock(1));
    EXPECT_EQ(menu.keys.GetCoins(), "0");
    // The same order as for an upgrade: the record is saved before the payment, and the event is
    // sent before the sound.
    EXPECT_EQ(menu.log,
              (Log{"Save wallet 12000", "Coins(0,false)", "Panel wallet 0", "Buy_Character_Id_2 cues 0"}));
    EXPECT_EQ(menu.Cues(), 1u);
    EXPECT_EQ(menu.source->clip, &menu.buyClip);
}

// The mends: a press that could buy nothing must not charge.
TEST_F(CharacterUpgradeStatsManagerTest, ACappedStatOrAnOwnedCharacterIsNotChargedAgain) {
    struct Case {
        const char* name;
        Operation press;
        bool PlayerCredentialsClass::*cap;  // set before the press; none for the character
    };
    const std::vector<Case> cases = {
        {"speed", &CharacterUpgradeStatsManager::BuySpeed, &PlayerCredentialsClass::SpeedUpgradeMax},
        {"stamina", &CharacterUpgradeStatsManager::BuyStamina, &PlayerCredentialsClass::StaminaUpgradeMax},
        {"capacity", &CharacterUpgradeStatsManager::BuyStrengthOfCoins,
         &PlayerCredentialsClass::StrengthOfHoldingCoinUpgradeMax},
        {"jump", &CharacterUpgradeStatsManager::BuyJump, &PlayerCredentialsClass::JumpUpgradeMax},
        {"owned character", &CharacterUpgradeStatsManager::BuyCharacter, nullptr},
    };
    Menu menu(File());
    PlayerCredentialsAsset& p = menu.characters[0];
    p.OriginalSpeed = 10.0f;
    p.OriginalStamina = 150.0f;
    p.OrginalStrengthOfHoldingCoins = 50;
    p.OriginalJumpSpeed = 5.0f;
    CharacterUpgradeStatsManager& m = menu.Open(p);
    // Character 1 becomes owned here, for the last case, where BuyCharacter must not charge again.
    menu.keys.SetPlayerUnlock(1, 1);
    menu.keys.SetCoins("1000");
    for (const Case& c : cases) {
        // The flag is set directly, so the case does not depend on how a press or a load would
        // have set it.
        if (c.cap != nullptr) p.playerCredentials.*c.cap = true;
        const Snapshot before = Take(menu, p);
        (m.*c.press)();
        ExpectUnchanged(before, Take(menu, p), c.name);
        // No redraw either: a flag that is already set leaves the panel nothing new to show.
        EXPECT_TRUE(menu.log.empty()) << c.name;
        EXPECT_EQ(menu.Cues(), 0u) << c.name;
    }
}

// A stat set to its bound while the menu is open (not by an upgrade) still reads uncapped.
TEST_F(CharacterUpgradeStatsManagerTest, AStatAlreadyAtItsBoundIsMarkedCappedWithoutACharge) {
    struct Case {
        const char* name;
        Operation press;
        bool PlayerCredentialsClass::*cap;
    };
    const std::vector<Case> cases = {
        {"speed", &CharacterUpgradeStatsManager::BuySpeed, &PlayerCredentialsClass::SpeedUpgradeMax},
        {"stamina", &CharacterUpgradeStatsManager::BuyStamina, &PlayerCredentialsClass::StaminaUpgradeMax},
        {"capacity", &CharacterUpgradeStatsManager::BuyStrengthOfCoins,
         &PlayerCredentialsClass::StrengthOfHoldingCoinUpgradeMax},
        {"jump", &CharacterUpgradeStatsManager::BuyJump, &PlayerCredentialsClass::JumpUpgradeMax},
    };
    Menu menu(File());
    PlayerCredentialsAsset& p = menu.characters[0];
    p.OriginalSpeed = 12.0f;  // above the bound 10: not lowered, not charged
    p.OriginalStamina = 150.0f;
    p.OrginalStrengthOfHoldingCoins = 50;
    p.MinMaxStrengthOfHoldingCoins = {0.0f, 50.7f};  // 50 is the most a whole count can reach
    // The bound that jump starts with, so no step is left to buy.
    p.OriginalJumpSpeed = 5.0f;
    CharacterUpgradeStatsManager& m = menu.Open(p);
    menu.keys.SetCoins("1000");
    for (const Case& c : cases) {
        // Each case leaves one redraw line, so the log is emptied before the next.
        menu.log.clear();
        Snapshot before = Take(menu, p);
        (m.*c.press)();
        EXPECT_TRUE(p.playerCredentials.*c.cap) << c.name;
        // The expected state is the old one with this one flag set; any other difference, such as
        // a price or the wallet, still fails.
        before.pc.*c.cap = true;
        ExpectUnchanged(before, Take(menu, p), c.name);
        EXPECT_EQ(menu.log, (Log{"Panel wallet 1000"})) << c.name;  // redrawn with the max marker
        EXPECT_EQ(menu.Cues(), 0u) << c.name;
    }
}

TEST_F(CharacterUpgradeStatsManagerTest, WithoutACurrentCharacterAPressDoesNothing) {
    struct Case {
        const char* name;
        // A pointer to a member of Menu, because each case builds a Menu of its own and has to
        // pick the channel from that one.
        DelegateReturnPlayerCredentialsAsset Menu::*provider;  // asked for the character on show
        bool identity;                                         // that character keeps its identity
    };
    const std::vector<Case> cases = {
        {"provider without subscriber", &Menu::unanswered, true},
        {"no character", &Menu::answersNone, true},
        {"no identity", &Menu::current, false},
    };
    // All five operations are tried in every case, as each has to check for a character itself or
    // through shared code.
    const std::vector<Operation> presses = {
        &CharacterUpgradeStatsManager::BuySpeed, &CharacterUpgradeStatsManager::BuyStamina,
        &CharacterUpgradeStatsManager::BuyStrengthOfCoins, &CharacterUpgradeStatsManager::BuyJump,
        &CharacterUpgradeStatsManager::BuyCharacter};
    for (const Case& c : cases) {
        testing::TempFolder own;
        Menu menu(own / "prefs.sqlite3");
        PlayerCredentialsAsset& p = menu.characters[1];
        menu.Open(p, {.provider = &(menu.*c.provider)});
        // Subscribed in every case, but only the "no character" case asks this channel.
        AnswerTo(*menu.scene, menu.answersNone, static_cast<PlayerCredentialsAsset*>(nullptr));
        menu.keys.SetCoins("1000");
        const Snapshot before = Take(menu, p);
        // Taken away after Open and after the snapshot, so the menu comes up with a complete
        // character and loses the identity only for the presses.
        if (!c.identity) p.characterIdentity = nullptr;
        // The same Menu takes all the presses, since none of them may have an effect.
        for (Operation press : presses) (menu.manager->*press)();
        ExpectUnchanged(before, Take(menu, p), c.name);
        EXPECT_TRUE(menu.log.empty()) << c.name;
        EXPECT_EQ(menu.Cues(), 0u) << c.name;
    }
}

TEST_F(CharacterUpgradeStatsManagerTest, UnheardRefreshAnalyticsOrSaveAndNoSoundSkipOnlyThatStep) {
    Menu menu(File());
    PlayerCredentialsAsset& p = menu.characters[1];
    // The component is wired to channels without listeners and to sounds without a clip, while the
    // character is still answered on current.
    CharacterUpgradeStatsManager& m = menu.Open(p, {.heard = false});
    // 500 for the character and 10 for the speed step.
    menu.keys.SetCoins("510");

    m.BuyCharacter();
    m.BuySpeed();

    // The purchase and its payment are written by the component through the keys, so they do not
    // depend on anyone listening.
    EXPECT_TRUE(menu.keys.GetPlayerUnlock(2));
    EXPECT_EQ(p.OriginalSpeed, 5.0f);
    EXPECT_EQ(menu.keys.GetCoins(), "0");
    // The menu's own listeners are attached to the usual channels and heard nothing, so the
    // component used the ones it was given.
    EXPECT_TRUE(menu.log.empty());
    EXPECT_EQ(menu.Cues(), 0u);
}

// A kill right after the presses, before any end-of-scene save: the store holds each change together
// with its payment.
TEST_F(CharacterUpgradeStatsManagerTest, AKillRightAfterThePurchasesKeepsChangesAndPaymentsTogether) {
    {
        // The block ends this Menu and closes its store before the child process opens the same
        // file.
        Menu first(File());
        first.Open(first.characters[1]);  // creates the records
        first.keys.SetCoins("530");
    }
    const std::filesystem::path file = File();
    // The statement runs in a child process, so this process's objects know nothing of the
    // purchases and only the file carries them over. SIGKILL cannot be caught: no destructor runs
    // in the child, and neither does the saving at the scene's end.
    EXPECT_EXIT(
        {
            Menu menu(file);
            CharacterUpgradeStatsManager& m = menu.Open(menu.characters[1]);
            m.BuyCharacter();
            m.BuySpeed();
            m.BuyStrengthOfCoins();
            m.BuySpeed();  // 500 + 10 + 10 coins; this one is 10 short
            raise(SIGKILL);
        },
        ::testing::KilledBySignal(SIGKILL), "");

    Menu reopened(file);
    // 530 less 500 for the character and 10 for each of two steps. The fourth press asked 20 and
    // was refused.
    EXPECT_EQ(reopened.keys.GetCoins(), "10");
    EXPECT_TRUE(reopened.keys.GetPlayerUnlock(2));
    const CharacterCredentialSaveData record = reopened.Record(2);
    // One step above the starting 4. A 6 here would mean that the refused press had been recorded
    // without its payment.
    EXPECT_EQ(record.OriginalSpeed, 5.0f);
    // The raised price is stored together with the raised stat, so the next launch cannot sell the
    // second step at the first one's price.
    EXPECT_EQ(record.SpeedUpgradePrice, 20);
    EXPECT_EQ(record.OrginalStrengthOfHoldingCoins, 14);
    EXPECT_EQ(record.StrengthOfHoldingCoinUpgradePrice, 20);
    // And the next launch loads them.
    reopened.Open(reopened.characters[1]);
    // The asset of a new Menu starts at speed 4, so the 5 can only have come from the stored
    // record.
    EXPECT_EQ(reopened.characters[1].OriginalSpeed, 5.0f);
    EXPECT_EQ(reopened.characters[1].playerCredentials.SpeedUpgradePrice, 20);
}

}  // namespace
}  // namespace hh
