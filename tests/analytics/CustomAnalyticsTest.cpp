// The analytics reports of one scene life, on a recording client: one start and one finish at most,
// the wallet in the finish label, custom event names passed through as they come, and nothing at all
// without a client or after the component is gone.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analytics/CustomAnalytics.h"
#include "core/Channel.h"
#include "persistence/GameKeysAsset.h"
#include "platform/analytics/RecordingAnalyticsClient.h"
#include "platform/app/Engine.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/scene/Scene.h"

namespace hh {
namespace {

using Op = AnalyticsOperation;
using Calls = std::vector<AnalyticsCall>;

AnalyticsCall Started() { return {Op::GameStarted, "GameStart"}; }
// The last field is expected to be 0 whatever time the channel carried: the tests raise 3.0 and
// 5.0, and neither may show up here. The label is passed in whole, "Coins" prefix included.
AnalyticsCall Finished(bool completed, std::string label) {
    return {Op::GameFinished, std::move(label), completed, 0.0f};
}
AnalyticsCall Custom(std::string name) { return {Op::CustomEvent, std::move(name)}; }

class CustomAnalyticsTest : public ::testing::Test {
  protected:
    // The client is set on the class, not on one component, so it would outlast the test if the
    // destructor did not take it back.
    CustomAnalyticsTest() {
        keys.SetStore(&store);
        CustomAnalytics::SetClient(&client);
    }
    // This body runs before the members are destroyed, so the class lets go of the client while
    // that object still exists.
    ~CustomAnalyticsTest() override { CustomAnalytics::SetClient(nullptr); }

    CustomAnalytics& Add() {
        scene.BeginBatch();
        auto& analytics =
            scene.CreateGameObject("Analytics")
                .AddComponent<CustomAnalytics>(CustomAnalytics::Links{.GameStartEvent = gameStart,
                                                                      .LevelCompleteEvent = levelComplete,
                                                                      .GameOverEvent = gameOver,
                                                                      .CustomAnalyticsEvent = custom,
                                                                      .gameKeys = keys});
        scene.EndBatch();
        return analytics;
    }
    // Raises both endings, completion first, so a component that has not finished yet reports
    // Finished(true) and drops the game over.
    void RaiseAll() {
        gameStart.Raise();
        custom.Raise("Buy_Hat_Id_1");
        levelComplete.Raise(0.0f);
        gameOver.Raise(5.0f);
    }

    MemoryPreferenceStore store;
    GameKeysAsset keys;
    RecordingAnalyticsClient client;
    DelegateEventAsset gameStart;
    DelegateWithTimeEventAsset levelComplete, gameOver;
    DelegateWithStringAsset custom;
    // Declared after the channels, keys and client, so it is destroyed before them, while the
    // things its components were linked to still exist.
    Engine engine;
    Scene& scene = engine.scenes.CreateEmptyActive("GamePlay");
};

// Five raises per life must leave two reports: the second start, the other ending and the repeated
// completion add nothing. Running both orders shows that the first ending wins, not a preferred
// one.
TEST_F(CustomAnalyticsTest, ALifeSendsOneStartAndOnlyTheFirstFinish) {
    struct Case {
        const char* order;
        bool completeFirst;
        Calls expected;
    };
    const Case cases[] = {
        {"completed, then over", true, {Started(), Finished(true, "Coins1250")}},
        {"over, then completed", false, {Started(), Finished(false, "Coins1250")}},
    };
    keys.SetCoins("1250");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.order);
        client.Clear();
        CustomAnalytics& analytics = Add();
        gameStart.Raise();
        gameStart.Raise();
        (c.completeFirst ? levelComplete : gameOver).Raise(3.0f);
        (c.completeFirst ? gameOver : levelComplete).Raise(3.0f);
        levelComplete.Raise(0.0f);
        EXPECT_EQ(client.Calls(), c.expected);
        scene.Destroy(analytics.gameObject());
        engine.StepFixed();
    }
}

TEST_F(CustomAnalyticsTest, TheFinishLabelIsCoinsFollowedByTheWalletText) {
    struct Case {
        const char* wallet;  // null: no "Coins" key at all
        const char* label;
    };
    // The wallet is text and must stay text: the last value has 30 digits, more than a 64-bit
    // integer can hold, so a detour through a number would change the label.
    const Case cases[] = {
        {nullptr, "Coins"},
        {"0", "Coins0"},
        {"123456789012345678901234567890", "Coins123456789012345678901234567890"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Clears the wallet of the case before, so the null case holds wherever it stands in the
        // table.
        store.DeleteAll();
        if (c.wallet != nullptr) keys.SetCoins(c.wallet);
        client.Clear();
        CustomAnalytics& analytics = Add();
        // No start was raised in this life; a finish is reported all the same.
        gameOver.Raise(5.0f);
        EXPECT_EQ(client.Calls(), (Calls{Finished(false, c.label)}));
        scene.Destroy(analytics.gameObject());
        engine.StepFixed();
    }
}

TEST_F(CustomAnalyticsTest, CustomEventNamesArePassedThroughUnchangedAndInOrder) {
    Add();
    // Far longer than a usual event name, so that any shortening on the way would show.
    const std::string longName(5000, 'x');
    custom.Raise("Upgrade_Buy_Stamina_60 _Character_Id_1");
    gameStart.Raise();
    custom.Raise("Buy_Hat_Id_3");
    custom.Raise("Buy_Hat_Id_3");  // every name, as often as it comes
    custom.Raise("");
    custom.Raise(longName);
    levelComplete.Raise(0.0f);
    // Comes after the finish: the end of a run closes the start and finish reports, not the custom
    // ones.
    custom.Raise("Sell_Hat_Id_3");
    EXPECT_EQ(client.Calls(), (Calls{Custom("Upgrade_Buy_Stamina_60 _Character_Id_1"), Started(),
                                     Custom("Buy_Hat_Id_3"), Custom("Buy_Hat_Id_3"), Custom(""),
                                     Custom(longName), Finished(true, "Coins"), Custom("Sell_Hat_Id_3")}));
}

TEST_F(CustomAnalyticsTest, ANewSceneLifeReportsItsOwnRun) {
    CustomAnalytics& first = Add();
    RaiseAll();
    // The step after Destroy lets the removal take effect before the channels are raised again; a
    // component still listening would add a second custom event to the calls below.
    scene.Destroy(first.gameObject());
    engine.StepFixed();
    RaiseAll();  // nobody is listening any more
    EXPECT_EQ(client.Calls(), (Calls{Started(), Custom("Buy_Hat_Id_1"), Finished(true, "Coins")}));

    client.Clear();
    // A fresh component reports a start and a finish again, so the memory of what was sent belongs
    // to the component and not to the class.
    Add();
    RaiseAll();
    EXPECT_EQ(client.Calls(), (Calls{Started(), Custom("Buy_Hat_Id_1"), Finished(true, "Coins")}));
}

// One raise must give one report; a subscription added again on reactivation without the old one
// being dropped would give two.
TEST_F(CustomAnalyticsTest, ReactivationDoesNotDoubleTheReports) {
    CustomAnalytics& analytics = Add();
    analytics.gameObject().SetActive(false);
    analytics.gameObject().SetActive(true);
    custom.Raise("Buy_Belt_Id_2");
    EXPECT_EQ(client.Calls(), (Calls{Custom("Buy_Belt_Id_2")}));
}

TEST_F(CustomAnalyticsTest, WithoutAClientNothingIsSentNorKeptForLater) {
    CustomAnalytics::SetClient(nullptr);
    // Added while there is no client, yet its custom event reaches the client set afterwards, so
    // the client is looked up when a report is sent and not kept from the start.
    Add();
    RaiseAll();
    CustomAnalytics::SetClient(&client);
    EXPECT_TRUE(client.Calls().empty());
    RaiseAll();
    // The run was already reported (to nobody); only custom events still go out.
    EXPECT_EQ(client.Calls(), (Calls{Custom("Buy_Hat_Id_1")}));
}

}  // namespace
}  // namespace hh
