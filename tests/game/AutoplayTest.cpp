// The bot played in-process on the real game: it must keep up with a course that grows under it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "character/AccessoryKind.h"
#include "character/AccessoryStatsAsset.h"
#include "character/ContainerAsset.h"
#include "character/PlayerCredentialsAsset.h"
#include "character/PlayersContainerAsset.h"
#include "character/UniqueIdentityAsset.h"
#include "core/GameStatesAsset.h"
#include "currency/CurrencyData.h"
#include "flow/TimeManager.h"
#include "game/Autoplay.h"
#include "platform/device/Random.h"
#include "platform/physics/CharacterController.h"
#include "run/HurdleInfo.h"
#include "support/FarRunBot.h"
#include "support/HeadlessGame.h"
#include "support/TempFolder.h"

namespace hh {
namespace {

// A take-off this close to a hurdle (along the course) counts as a jump at it.
constexpr float kJumpReach = 2.0f;

TEST(Autoplay, JumpsTheHurdlesOfSegmentsLaidAfterItFirstLooked) {
    Random::Shared().Seed(20240611);  // a course whose later segments carry hurdles within reach
    testing::TempFolder folder;
    testing::HeadlessGame game(folder.Path());
    game.ToMenu();
    testing::FarRunBot far(game);  // far out, into segments laid while it runs
    Autoplay& bot = far.bot;
    const GameStatesAsset& state = game.assets.single<GameStatesAsset>();

    std::set<const HurdleInfo*> laidAtStart;
    bool started = false;
    bool wasGrounded = true;
    int jumpsAtFirstHurdles = 0;
    int jumpsAtLaterHurdles = 0;
    constexpr int kMostFrames = 120 * testing::HeadlessGame::kFps;
    for (int frame = 0; frame < kMostFrames && bot.finishedRuns() == 0; ++frame) {
        (void)bot.BeforeFrame();
        game.Step();
        if (state.gamestate != GameState::GamePlay) continue;
        if (!started) {
            started = true;
            for (const HurdleInfo* h : game.scene().FindObjectsOfType<HurdleInfo>(true))
                laidAtStart.insert(h);
            ASSERT_FALSE(laidAtStart.empty()) << "the first segments carry hurdles";
        }
        GameObject* runner = game.Runner();
        const auto* controller = runner != nullptr ? runner->GetComponent<CharacterController>() : nullptr;
        if (controller == nullptr) continue;
        const bool grounded = controller->isGrounded();
        if (wasGrounded && !grounded) {
            const float z = runner->transform().position().z;
            for (const HurdleInfo* h : game.scene().FindObjectsOfType<HurdleInfo>()) {
                if (std::abs(h->transform().position().z - z) > kJumpReach) continue;
                ++(laidAtStart.count(h) != 0 ? jumpsAtFirstHurdles : jumpsAtLaterHurdles);
                break;
            }
        }
        wasGrounded = grounded;
    }
    ASSERT_EQ(bot.finishedRuns(), 1u) << "the run ended";
    EXPECT_GT(jumpsAtFirstHurdles, 0);
    EXPECT_GT(jumpsAtLaterHurdles, 0) << "hurdles laid during the run are jumped too";
}

// A menu where no run can ever start: the bot stops and says why rather than wait for ever, and
// while a refill is under way it waits.
TEST(Autoplay, StopsNamingTheCauseWhenNoRunCanStart) {
    testing::TempFolder folder;
    testing::HeadlessGame game(folder.Path());
    game.ToMenu();
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> sink(std::tmpfile(), &std::fclose);
    AutoplaySettings settings;
    settings.out = sink.get();
    for (auto* p : game.assets.single<PlayersContainerAsset>().players) p->playerCredentials.Energy = 0;
    // A refill under way, as its stored clock tells.
    game.keys().SetCharacterEnergyTimer(1, TimeManager::ConvertingCurrentTimeInString());
    Autoplay bot(*game.engine, game.assets, *game.input, *game.script, settings);
    const auto stepFor = [&](int frames) {
        for (int i = 0; i < frames && bot.BeforeFrame(); ++i) game.Step();
    };
    stepFor(5 * testing::HeadlessGame::kFps);
    EXPECT_EQ(bot.stuck(), "") << "a refill is under way: it waits";

    game.keys().DeleteCharacterEnergyTimer(1);
    stepFor(5 * testing::HeadlessGame::kFps);
    EXPECT_EQ(bot.stuck(),
              "no unlocked character has energy and none has a refill under way, so no run can start");
    EXPECT_FALSE(bot.BeforeFrame());

    Autoplay locked(*game.engine, game.assets, *game.input, *game.script, settings);
    game.keys().SetPlayerUnlock(1, 0);
    for (int i = 0; i < 5 * testing::HeadlessGame::kFps && locked.BeforeFrame(); ++i) game.Step();
    EXPECT_EQ(locked.stuck(), "no character is unlocked, so no run can start");
}

// The bot's settings for one run with shopping on, its lines going to a temporary file.
struct OneShoppingRun {
    OneShoppingRun() {
        settings.runs = 1;
        settings.shop = true;
        settings.out = sink.get();
    }
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> sink{std::tmpfile(), &std::fclose};
    AutoplaySettings settings;
};

// A shopper whose character has every upgrade maxed saves for the next character, pages to it, buys it
// through its button and plays it.
TEST(Autoplay, OnceEveryUpgradeIsMaxedTheShopperBuysTheNextCharacterAndPlaysIt) {
    Random::Shared().Seed(7);
    testing::TempFolder folder;
    testing::HeadlessGame game(folder.Path());
    game.ToMenu();
    PlayerCredentialsAsset& first = *game.assets.single<PlayersContainerAsset>().players.at(0);
    const PlayerCredentialsAsset& second = *game.assets.single<PlayersContainerAsset>().players.at(1);
    first.OriginalSpeed = first.MinMaxSpeed.y;
    first.OriginalStamina = first.MinMaxStamina.y;
    first.OrginalStrengthOfHoldingCoins =
        PlayerCredentialsAsset::WholeBound(first.MinMaxStrengthOfHoldingCoins.y);
    first.OriginalJumpSpeed = first.MinMaxJumpSpeed.y;
    first.DeriveUpgradeCaps();
    game.keys().SetCoins(std::to_string(second.CharacterBuyPrice + 5));
    ASSERT_FALSE(game.keys().GetPlayerUnlock(second.characterIdentity->Id));

    OneShoppingRun shopper;
    Autoplay bot(*game.engine, game.assets, *game.input, *game.script, shopper.settings);
    constexpr int kMostFrames = 150 * testing::HeadlessGame::kFps;
    for (int frame = 0; frame < kMostFrames && bot.finishedRuns() == 0; ++frame) {
        (void)bot.BeforeFrame();
        game.Step();
    }
    ASSERT_EQ(bot.finishedRuns(), 1u) << "the run ended";
    EXPECT_TRUE(game.keys().GetPlayerUnlock(second.characterIdentity->Id));
    const AutoplayRun& run = *bot.lastRun();
    EXPECT_EQ(run.bought,
              std::vector<std::string>{"Character" + std::to_string(second.characterIdentity->Id)});
    EXPECT_EQ(run.character, second.characterIdentity->Id) << "the new character runs";
}

// A shopper plays the character it bought last. While that one is out of energy with a refill under way
// it waits in the menu rather than play an older character in between (which would play the two in
// turns); once the refill is in it plays the new one, and with no refill of it under way it plays the old.
TEST(Autoplay, TheShopperWaitsForItsNewestCharactersRefillRatherThanPlayAnOlderOne) {
    struct Case {
        const char* name;
        bool refillUnderWay;
        int32_t plays;  // index of the character that runs
    };
    const Case cases[] = {
        {"refill under way", true, 1},
        {"no refill of the new one", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Random::Shared().Seed(7);
        testing::TempFolder folder;
        testing::HeadlessGame game(folder.Path());
        game.ToMenu();
        PlayerCredentialsAsset& first = *game.assets.single<PlayersContainerAsset>().players.at(0);
        PlayerCredentialsAsset& second = *game.assets.single<PlayersContainerAsset>().players.at(1);
        game.keys().SetPlayerUnlock(second.characterIdentity->Id, 1);
        second.playerCredentials.Energy = 0;
        if (c.refillUnderWay)
            game.keys().SetCharacterEnergyTimer(second.characterIdentity->Id,
                                                TimeManager::ConvertingCurrentTimeInString());
        const int32_t firstEnergy = first.playerCredentials.Energy;
        ASSERT_GT(firstEnergy, 0);

        OneShoppingRun shopper;
        Autoplay bot(*game.engine, game.assets, *game.input, *game.script, shopper.settings);
        const auto stepFor = [&](int frames) {
            for (int i = 0; i < frames && bot.finishedRuns() == 0; ++i) {
                (void)bot.BeforeFrame();
                game.Step();
            }
        };
        if (c.refillUnderWay) {
            stepFor(20 * testing::HeadlessGame::kFps);
            EXPECT_TRUE(game.assets.single<GameStatesAsset>().IsMainMenuState()) << "it waits";
            EXPECT_EQ(first.playerCredentials.Energy, firstEnergy) << "the older character is not played";
            EXPECT_EQ(bot.stuck(), "");
            second.playerCredentials.Energy = 1;  // the refill comes in
        }
        stepFor(150 * testing::HeadlessGame::kFps);
        ASSERT_EQ(bot.finishedRuns(), 1u) << "the run ended";
        const PlayerCredentialsAsset& played = c.plays == 0 ? first : second;
        EXPECT_EQ(bot.lastRun()->character, played.characterIdentity->Id);
    }
}

// A selling shopper that has worn the belt for three runs sells it back through the owned page and the
// SELL button before the fourth: the belt is no longer owned or worn, the refund is in the wallet, and
// the fourth run's line says so. It does not buy the belt again on that visit.
TEST(Autoplay, ASellingShopperSellsTheBeltBackAfterThreeRunsWithIt) {
    Random::Shared().Seed(5);
    testing::TempFolder folder;
    testing::HeadlessGame game(folder.Path());
    game.ToMenu();
    const AccessoryStatsAsset& belt =
        *game.assets.single<ContainerAsset>()[AccessoryKind::Belt].items.front();
    const int32_t id = belt.Id();
    game.keys().SetOwned(AccessoryKind::Belt, id, 1);
    game.keys().SetWorn(AccessoryKind::Belt, id);

    std::unique_ptr<std::FILE, int (*)(std::FILE*)> sink(std::tmpfile(), &std::fclose);
    AutoplaySettings settings;
    settings.shop = true;
    settings.sellAfter = 3;
    settings.out = sink.get();
    std::vector<AutoplayRun> runs;
    settings.record = &runs;
    Autoplay bot(*game.engine, game.assets, *game.input, *game.script, settings);
    std::optional<std::string> refunded;  // the wallet the frame the belt was sold, less the one before
    constexpr int kMostFrames = 4 * 150 * testing::HeadlessGame::kFps;
    for (int frame = 0; frame < kMostFrames && bot.finishedRuns() < 4; ++frame) {
        const std::string before = game.keys().GetCoins();
        const bool owned = game.keys().Owned(AccessoryKind::Belt, id);
        (void)bot.BeforeFrame();
        game.Step();
        if (owned && !game.keys().Owned(AccessoryKind::Belt, id)) {
            EXPECT_EQ(bot.finishedRuns(), 3u) << "sold after the third run";
            refunded = CurrencyData::SubtractCurrency(game.keys().GetCoins(), before.empty() ? "0" : before);
        }
    }
    ASSERT_EQ(runs.size(), 4u);
    for (size_t i = 0; i < 3; ++i) EXPECT_TRUE(runs[i].sold.empty()) << i;
    EXPECT_EQ(runs[3].sold, std::vector<std::string>{"Belt" + std::to_string(id)});
    EXPECT_TRUE(std::find(runs[3].bought.begin(), runs[3].bought.end(), runs[3].sold.front()) ==
                runs[3].bought.end())
        << "bought back on the visit it was sold";
    EXPECT_FALSE(game.keys().Owned(AccessoryKind::Belt, id));
    EXPECT_NE(game.keys().Worn(AccessoryKind::Belt), id) << "a sold belt is not worn";
    EXPECT_EQ(refunded, std::to_string(static_cast<int64_t>(belt.price))) << "the refund came with the sale";
}

}  // namespace
}  // namespace hh
