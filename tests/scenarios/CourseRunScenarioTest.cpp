// A whole run on the authored course, headless, through the real gameplay scene: the runner starts on
// the start platform in the gameplay state, runs out while the course extends itself batch by batch
// ahead of it, picks up coins and breaks hurdles, turns back, and banks its pile at the home line.
// The wallet in the key store (a real SQLite file) grows by exactly the pile size, and only then.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "character/PlayerCredentialsAsset.h"
#include "character/PlayersContainerAsset.h"
#include "content/SharedAssets.h"
#include "content/models/SandboxScenery.h"
#include "core/Assets.h"
#include "core/Channel.h"
#include "core/GameStatesAsset.h"
#include "core/Tags.h"
#include "currency/CurrencyData.h"
#include "game/Game.h"
#include "persistence/GameKeysAsset.h"
#include "platform/app/Engine.h"
#include "platform/device/Random.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/prefs/SqlitePreferenceStore.h"
#include "platform/scene/Scene.h"
#include "run/CharacterCollectableHandler.h"
#include "run/HomeArrival.h"
#include "run/HurdleInfo.h"
#include "support/ChannelProbe.h"
#include "support/TempFolder.h"
#include "track/CourseProfile.h"
#include "track/LevelCompleteDetection.h"
#include "track/RandomTrackGeneration.h"
#include "track/TrackInfo.h"

namespace hh {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class CourseRunScenario : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        store = SqlitePreferenceStore::Open(folder / kPreferenceFileName, &error);
        ASSERT_NE(store, nullptr) << error;
        ASSERT_TRUE(PrepareGameAssets(assets, HH_CONTENT_DIR, error)) << error;
        assets.single<GameKeysAsset>().SetStore(store.get());
        assets.single<GameKeysAsset>().SetTutorial(1);  // a returning player: no first-launch lesson
        Random::Shared().Seed(20240611);

        PhysicsSystem::Install(engine);
        RegisterScenes(engine, assets);
        ASSERT_TRUE(engine.scenes.LoadSceneNow("GamePlay"));
        scene = engine.scenes.active();
        generator = scene->FindObjectOfType<RandomTrackGeneration>(true);
        homeLine = scene->FindObjectOfType<LevelCompleteDetection>(true);
        ASSERT_NE(generator, nullptr);
        ASSERT_NE(homeLine, nullptr);
        // Stand-in for the run outcome: a completed run leaves the gameplay state.
        completed = &testing::ListenTo(*scene, GameChannels::Of(assets).LevelCompleteEvent);
        gameOver = &testing::ListenTo(*scene, GameChannels::Of(assets).GameOverEvent);
    }

    // As the run start does: the character's runner at the start place, the course shown, gameplay.
    void StartRun() {
        character = assets.single<PlayersContainerAsset>().players.front();
        // A well upgraded character, so that the run goes far enough without jumping over hurdles and
        // with a heavy pile.
        character->OriginalStamina = character->MinMaxStamina.y;
        character->OrginalStrengthOfHoldingCoins =
            static_cast<int32_t>(character->MinMaxStrengthOfHoldingCoins.y);
        character->OriginalSpeed = 6.0f;
        GameObject* place = scene->Find("CharacterStartingPosition");
        ASSERT_NE(place, nullptr);
        // The menu's stage, where the runner is placed, leaves when a run is accepted.
        if (GameObject* stage = scene->Find("MainMenuStage")) stage->SetActive(false);
        runner = &scene->Instantiate(*character->template_);
        runner->transform().SetPosition(place->transform().parent()->position());
        pile = runner->GetComponent<CharacterCollectableHandler>();
        ASSERT_NE(pile, nullptr);
        generator->turnOnTrackParent();
        assets.single<GameStatesAsset>().SetGamePlayState();
    }

    // As the turn-back button does (the run's state turning to returning included).
    void TurnBack() {
        GameChannels::Of(assets).CharcterTurnBackEvent.Raise();
        assets.single<GameStatesAsset>().returning = true;
    }
    [[nodiscard]] bool ArrivedHome() const { return pile->gameObject().GetComponent<HomeArrival>()->arrived; }

    void Step() {
        engine.StepFixed();
        // The run outcome ends gameplay when the run completes.
        if (completed->count() > 0) assets.single<GameStatesAsset>().SetLevelCompleteState();
    }

    [[nodiscard]] std::string Wallet() { return assets.single<GameKeysAsset>().GetCoins(); }
    [[nodiscard]] float RunnerZ() const { return runner->transform().position().z; }
    [[nodiscard]] float CourseEndZ() const {
        return generator->trackList.back()->connector->transform().position().z;
    }

    testing::TempFolder folder;
    std::unique_ptr<SqlitePreferenceStore> store;
    Assets assets;
    Engine engine;
    Scene* scene = nullptr;
    RandomTrackGeneration* generator = nullptr;
    LevelCompleteDetection* homeLine = nullptr;
    testing::ProbeOf<DelegateWithTimeEventAsset>* completed = nullptr;
    testing::ProbeOf<DelegateWithTimeEventAsset>* gameOver = nullptr;
    PlayerCredentialsAsset* character = nullptr;
    GameObject* runner = nullptr;
    CharacterCollectableHandler* pile = nullptr;
};

TEST_F(CourseRunScenario, OutWithTheGrowingCourseHomeOverTheSameSegmentsAndThePileIsBanked) {
    ASSERT_EQ(generator->trackList.size(), 4u) << "the first batch is built with the scene";
    EXPECT_FALSE(generator->TracksParent->activeSelf());
    assets.single<GameKeysAsset>().SetCoins("1234");  // savings from earlier runs
    const std::string before = Wallet();
    StartRun();
    ASSERT_LT(RunnerZ(), homeLine->transform().position().z) << "the runner starts behind the home line";

    // Out until the course has been extended twice, the second time some 60 units out.
    size_t segments = generator->trackList.size();
    int extensions = 0;
    int frames = 0;
    while (generator->trackList.size() < 12) {
        Step();
        ASSERT_LT(++frames, 60 * 90) << "the runner got stuck at z " << RunnerZ();
        ASSERT_EQ(gameOver->count(), 0u) << "ran out of stamina on the way out at z " << RunnerZ();
        if (generator->trackList.size() != segments) {
            ASSERT_EQ(generator->trackList.size(), segments + 4) << "one batch at a time";
            segments = generator->trackList.size();
            ++extensions;
            // The creation trigger fired at the end of the batch before last's second segment: the
            // new batch starts two segments ahead of the runner.
            EXPECT_GT(CourseEndZ() - RunnerZ(), 40.0f);
        }
        ASSERT_GT(CourseEndZ() - RunnerZ(), 15.0f) << "the course stays ahead of the runner";
        ASSERT_EQ(Wallet(), before) << "nothing is banked on the way out, home line included";
    }
    EXPECT_EQ(extensions, 2);
    EXPECT_FALSE(ArrivedHome());
    const int carried = pile->GetCollectablesLength();
    EXPECT_GT(carried, 10) << "coins were picked up along the way";
    for (const Ref<GameObject>& coin : pile->collectables) EXPECT_TRUE(coin->CompareTag(Tags::Un));
    int broken = 0;
    for (HurdleInfo* h : scene->FindObjectsOfType<HurdleInfo>(true)) broken += h->done ? 1 : 0;
    EXPECT_GT(broken, 3) << "hurdles stood in the way";

    // Home over the same segments; the course does not change.
    TurnBack();
    EXPECT_TRUE(generator->FinishLineObject->activeSelf());
    const size_t built = generator->trackList.size();
    frames = 0;
    while (completed->count() == 0) {
        Step();
        ASSERT_LT(++frames, 60 * 90) << "the runner did not get home, at z " << RunnerZ();
        ASSERT_EQ(gameOver->count(), 0u) << "ran out of stamina on the way home at z " << RunnerZ();
    }
    EXPECT_EQ(generator->trackList.size(), built);
    EXPECT_EQ(completed->count(), 1u);
    EXPECT_EQ(std::get<0>(completed->calls.front()), 0.0f);
    EXPECT_TRUE(ArrivedHome());
    // Coins on the way home were taken too; every one of them is banked.
    EXPECT_GE(pile->GetCollectablesLength(), carried);
    const std::string expected =
        CurrencyData::AddCurrency(before, std::to_string(pile->GetCollectablesLength()));
    EXPECT_EQ(Wallet(), expected);
    EXPECT_EQ(store->GetString("Coins", ""), expected) << "written through to the store";

    // The runner settles at height 0 and the line never fires again.
    for (int i = 0; i < 60; ++i) Step();
    EXPECT_NEAR(runner->transform().position().y, 0.0f, 0.05f);
    EXPECT_EQ(Wallet(), expected);
    EXPECT_EQ(completed->count(), 1u);
}

// The meadow around the course is solid ground: course ground below its surface would be buried, its
// coins and hurdles under the grass the runner runs on. Over many courses, however they lean, no
// segment's ground and no hurdle goes below it.
TEST_F(CourseRunScenario, NoGroundAndNoHurdleOfAnyCourseSinksBelowTheMeadow) {
    const float meadow = SandboxScenerySettings{}.top;
    int leans = 0;
    std::string first;
    for (uint32_t seed = 1; seed <= 30; ++seed) {
        Random::Shared().Seed(seed);
        ASSERT_TRUE(engine.scenes.LoadSceneNow("GamePlay"));
        Scene* course = engine.scenes.active();
        auto* g = course->FindObjectOfType<RandomTrackGeneration>(true);
        ASSERT_NE(g, nullptr);
        for (int batch = 0; batch < 6; ++batch) g->CreateTracks();
        const std::string& lean = assets.single<CourseProfile>().lean;
        if (seed == 1) first = lean;
        if (lean != first) ++leans;
        for (const Ref<TrackInfo>& t : g->trackList) {
            const float lowest = t->transform().position().y + LowestPoint(t->ground);
            EXPECT_GE(lowest, meadow - 1e-3f) << "seed " << seed << ", " << t->gameObject().name << " at z "
                                              << t->transform().position().z << " (" << lean << ")";
        }
        for (const HurdleInfo* h : course->FindObjectsOfType<HurdleInfo>(true))
            EXPECT_GE(h->transform().position().y, meadow - 1e-3f) << "seed " << seed;
    }
    EXPECT_GT(leans, 0) << "the courses drew more than one lean";
}

}  // namespace
}  // namespace hh
