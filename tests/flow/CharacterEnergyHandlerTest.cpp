// One character's energy timer, played frame by frame on a real engine with a fake wall clock. The
// scene also holds the save-record manager, so every test can see what a crash would leave behind.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "character/PlayerCredentialsAsset.h"
#include "character/PlayersContainerAsset.h"
#include "character/UniqueIdentityAsset.h"
#include "core/Channel.h"
#include "core/GameStatesAsset.h"
#include "flow/CharacterEnergyHandler.h"
#include "flow/TimeManager.h"
#include "persistence/CharacterDialogueManager.h"
#include "persistence/GameKeysAsset.h"
#include "platform/app/Engine.h"
#include "platform/device/CivilTime.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/prefs/SqlitePreferenceStore.h"
#include "platform/scene/Scene.h"
#include "support/ChannelProbe.h"
#include "support/ScopedWallClock.h"
#include "support/TempFolder.h"

namespace hh {
namespace {

constexpr int32_t kId = 2;
// In ticks, the unit of the fake clock; dividing by kTicksPerSecond gives the whole seconds that
// stored clocks are made from.
const int64_t kLaunch = CivilToTicks({.year = 2024, .month = 3, .day = 14, .hour = 9, .minute = 30});

// Records the characters raised on a channel (the shared probes cannot print a character).
class CharacterLog : public Component {
  public:
    std::vector<PlayerCredentialsAsset*> calls;
    void On(PlayerCredentialsAsset* p) { calls.push_back(p); }
    [[nodiscard]] size_t count() const { return calls.size(); }
};

// The character, its channels and the key store as the gameplay scene sees them. The store is given
// by the test; the wall clock is declared first so that the engine's shutdown still reads it.
class EnergyWorld {
  public:
    explicit EnergyWorld(PreferenceStore& store) {
        keys.SetStore(&store);
        keys.playersContainer = &players;
        // The identity's number is the key under which the unlock flag, the timer and the record
        // of this character are stored.
        identity.Id = kId;
        character.characterIdentity = &identity;
        character.GameKeys = &keys;
        character.playerCredentials.totalEnergy = 3;
        character.playerCredentials.Energy = 3;
        players.players.push_back(&character);
        // A locked character is left alone by the handler, so the usual setup unlocks it.
        keys.SetPlayerUnlock(kId, 1);
        // With the tutorial done a run costs a unit; at 0 the run would be free.
        keys.SetTutorial(1);
        // A second character with another number, for tests where someone else is selected. It is
        // not in the container.
        other.Id = 5;
        otherCharacter.characterIdentity = &other;
        // The probe answers the question of who is selected. Tests change its answer field to
        // select another character or none.
        selected = &testing::AnswerTo(scene, GetCurrentPlayerCredentialsEvent, &character);
        texts = &testing::ListenTo(scene, EnergyTimer_UI_Event);
        redraws = &scene.CreateGameObject("Redraws").AddComponent<CharacterLog>();
        updatePlayerCredentials_UI_Event.Subscribe(redraws, &CharacterLog::On);
    }

    // Builds the record manager and the handler; their first frame is the next step.
    CharacterEnergyHandler& Open() {
        scene.BeginBatch();
        // This manager listens on the save channel and writes the record that RecordedEnergy
        // reads. Without it a spent or refilled unit would change in memory but leave no record to
        // check.
        scene.CreateGameObject("CharacterDialogueManager")
            .AddComponent<CharacterDialogueManager>(CharacterDialogueManager::Links{
                .playerContainer = players,
                .gameKeys = keys,
                .SaveCharacterCredentialsEvent = SaveCharacterCredentialsEvent});
        handler = &scene.CreateGameObject("EnergyHandler")
                       .AddComponent<CharacterEnergyHandler>(CharacterEnergyHandler::Links{
                           .playerCredentials = character,
                           .EnergyTimer_UI_Event = EnergyTimer_UI_Event,
                           .Pre_GameStartEvent = Pre_GameStartEvent,
                           .updatePlayerCredentials_UI_Event = updatePlayerCredentials_UI_Event,
                           .GetCurrentPlayerCredentialsEvent = GetCurrentPlayerCredentialsEvent,
                           .gameKeys = keys,
                           .gameState = gameState,
                           .SaveCharacterCredentialsEvent = SaveCharacterCredentialsEvent,
                       });
        scene.EndBatch();
        return *handler;
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.StepFixed();
    }
    // Moves game time and leaves the fake wall clock where it is. A test that needs both to agree
    // also advances the clock by the same number of seconds.
    void RunFor(double seconds) { Frames(static_cast<int>(std::lround(seconds * 60.0))); }
    // Steps until the energy reaches `energy`, at most `limit` frames; the frames it took.
    int FramesUntilEnergy(int32_t energy, int limit) {
        // Gives 0 when the energy is already there and `limit` when it is not reached in time.
        int frames = 0;
        while (live().Energy != energy && frames < limit) {
            engine.StepFixed();
            ++frames;
        }
        return frames;
    }
    void Play() { Pre_GameStartEvent.Raise(); }
    // The app goes to the background for `seconds` of wall-clock time and comes back.
    void AwayFor(int64_t seconds) {
        // The pause comes first because it stores the clock and the time left, from which the
        // absence is measured on return. No frame runs in between, so just wall-clock time passes.
        engine.SetApplicationPaused(true);
        wall.clock.AdvanceSeconds(seconds);
        engine.SetApplicationPaused(false);
        engine.SetApplicationFocused(true);
    }
    // A stored timer as a save would leave it: `left` seconds at the clock `secondsAgo` before now.
    void StoreTimer(float left, int64_t secondsAgo = 0) {
        // StoreTimer(10, 3600) describes a timer that had 10 s left an hour ago, and so ran out
        // 3590 s ago.
        const int64_t now = wall.clock.NowTicks() / kTicksPerSecond;
        keys.SetCharacterEnergyTimer(kId, TimeManager::ConvertingGivenTimeInString(now - secondsAgo));
        keys.SetCharacterEnergyTimeLeft(kId, left);
    }

    PlayerCredentialsClass& live() { return character.playerCredentials; }
    // Empty when no record exists, which keeps a missing record apart from one with zero energy.
    [[nodiscard]] std::optional<int32_t> RecordedEnergy() const {
        const auto record = keys.GetCharacterCredentialSaveData(kId);
        return record ? std::optional<int32_t>(record->Energy) : std::nullopt;
    }
    [[nodiscard]] bool TimerStored() const { return keys.HasKeyCharacterEnergyTimer(kId); }
    [[nodiscard]] std::string StoredClock() const { return keys.GetCharacterEnergyTimer(kId); }
    [[nodiscard]] float StoredTimeLeft() const { return keys.GetCharacterEnergyTimeLeft(kId); }
    // The current time in the same text form as a stored clock, so that equality means the clock
    // was written at this very second.
    [[nodiscard]] static std::string Now() { return TimeManager::ConvertingCurrentTimeInString(); }
    [[nodiscard]] std::string LastText() const {
        return texts->calls.empty() ? "<none>" : std::get<0>(texts->calls.back());
    }

    testing::ScopedWallClock wall{kLaunch};
    // The keys, assets and channels come before the engine, so they are destroyed after it and are
    // still there when components save and unsubscribe at shutdown.
    GameKeysAsset keys;
    PlayersContainerAsset players;
    UniqueIdentityAsset identity;
    PlayerCredentialsAsset character;
    UniqueIdentityAsset other;
    PlayerCredentialsAsset otherCharacter;
    GameStatesAsset gameState;
    DelegateWithStringAsset EnergyTimer_UI_Event;
    DelegateEventAsset Pre_GameStartEvent;
    DelegateWithPlayerCredentialsAsset updatePlayerCredentials_UI_Event;
    DelegateReturnPlayerCredentialsAsset GetCurrentPlayerCredentialsEvent;
    DelegateWithPlayerCredentialsAsset SaveCharacterCredentialsEvent;
    Engine engine;
    Scene& scene = engine.scenes.CreateEmptyActive("GamePlay");
    testing::ProbeOf<DelegateReturnPlayerCredentialsAsset>* selected = nullptr;
    testing::ProbeOf<DelegateWithStringAsset>* texts = nullptr;
    CharacterLog* redraws = nullptr;
    CharacterEnergyHandler* handler = nullptr;
};

class CharacterEnergyHandlerTest : public ::testing::Test {
  protected:
    // Declared before the world, and so destroyed after it: a save made while the world shuts down
    // still finds its store.
    MemoryPreferenceStore store;
    EnergyWorld world{store};
};

TEST_F(CharacterEnergyHandlerTest, ARunAtFullEnergySpendsOneAndTheTimerGivesItBack) {
    CharacterEnergyHandler& handler = world.Open();
    // The handler reads the stored timer in its first frame, so each test runs one before looking
    // at it.
    world.Frames(1);
    EXPECT_FALSE(handler.timer) << "nothing pending at launch";
    EXPECT_EQ(world.texts->count(), 0u);

    world.Play();
    EXPECT_EQ(world.live().Energy, 2);
    EXPECT_TRUE(handler.timer);
    EXPECT_EQ(handler.timeLeft, 360.0);
    EXPECT_EQ(world.StoredClock(), EnergyWorld::Now());
    EXPECT_EQ(world.StoredTimeLeft(), 360.0f);
    EXPECT_EQ(world.RecordedEnergy(), 2) << "the spent unit is stored at once";

    // Half a second short of a full period: 21570 of 21600 frames.
    constexpr int kAlmost = 359 * 60 + 30;
    world.Frames(kAlmost);
    EXPECT_EQ(world.live().Energy, 2);
    EXPECT_NE(world.LastText(), "");
    EXPECT_EQ(world.redraws->count(), 0u);

    // Steps singly from there to find the exact frame of the refill. One frame of tolerance covers
    // the rounding of the summed frame times.
    const int frames = kAlmost + world.FramesUntilEnergy(3, 120);
    EXPECT_NEAR(frames, 360 * 60, 1) << "a refill takes 360 s of game time";
    EXPECT_EQ(world.live().Energy, 3);
    EXPECT_FALSE(handler.timer);
    EXPECT_FALSE(world.TimerStored());
    EXPECT_EQ(world.LastText(), "") << "the text is empty in the frame of the refill";
    EXPECT_EQ(world.redraws->count(), 1u);
    EXPECT_EQ(world.redraws->calls.back(), &world.character);
    EXPECT_EQ(world.RecordedEnergy(), 3) << "the refilled unit is stored at once";

    // Had the idle timer kept raising its text, 600 frames would have shown it.
    const size_t raises = world.texts->count();
    world.RunFor(10);
    EXPECT_EQ(world.texts->count(), raises) << "an idle timer shows nothing";
    EXPECT_EQ(world.live().Energy, 3);
}

// Spending a unit while a refill is under way must not push that refill back, or frequent runs
// would keep it from ever arriving. The run therefore leaves both the countdown and its stored
// clock as they were.
TEST_F(CharacterEnergyHandlerTest, APendingTimerIsNotRestartedByARunAndItsExpiryStartsTheNext) {
    world.live().Energy = 1;
    world.StoreTimer(100.0f);
    const std::string pending = world.StoredClock();
    CharacterEnergyHandler& handler = world.Open();
    world.Frames(1);

    world.Play();
    // Away from the main menu the countdown goes on, but raises neither texts nor redraws. The
    // count is taken after the change of state.
    world.gameState.SetGamePlayState();
    const size_t shown = world.texts->count();
    EXPECT_EQ(world.live().Energy, 0);
    EXPECT_NEAR(handler.timeLeft, 100.0, 0.1) << "not restarted";
    EXPECT_EQ(world.StoredClock(), pending);
    EXPECT_EQ(world.StoredTimeLeft(), 100.0f);
    EXPECT_EQ(world.RecordedEnergy(), 0);

    // Moving the wall clock makes the new stored clock differ from the pending one. Otherwise the
    // check for a freshly stored clock would pass even if nothing had been written.
    world.wall.clock.AdvanceSeconds(100);
    world.RunFor(100.5);
    EXPECT_EQ(world.live().Energy, 1);
    EXPECT_TRUE(handler.timer);
    // The old timer ends after 100 s of the 100.5 s, so the new one has run for half a second. The
    // stored value is still the full 360, as it is written at the start of the period and not in
    // every frame.
    EXPECT_NEAR(handler.timeLeft, 360.0 - 0.5, 0.05) << "a new full timer started at the expiry";
    EXPECT_EQ(world.StoredClock(), EnergyWorld::Now());
    EXPECT_EQ(world.StoredTimeLeft(), 360.0f);
    EXPECT_EQ(world.RecordedEnergy(), 1);
    EXPECT_EQ(world.texts->count(), shown) << "outside the main menu the timer is not shown";
    EXPECT_EQ(world.redraws->count(), 0u);
}

TEST_F(CharacterEnergyHandlerTest, TimeInTheBackgroundCountsTowardsTheUnitUnderWay) {
    world.live().Energy = 2;
    world.StoreTimer(300.0f);
    CharacterEnergyHandler& handler = world.Open();
    world.Frames(1);
    // Set apart from the loaded 300 s, so that the value the pause stores can be told from the one
    // already there.
    handler.timeLeft = 200.0;

    world.engine.SetApplicationPaused(true);
    EXPECT_EQ(world.StoredClock(), EnergyWorld::Now());
    EXPECT_EQ(world.StoredTimeLeft(), 200.0f);

    world.wall.clock.AdvanceSeconds(50);
    world.engine.SetApplicationPaused(false);
    world.engine.SetApplicationFocused(true);
    // 200 s less the 50 s away, exact because no frame has run yet. The same 150 s are shown as
    // 00:02:30.
    EXPECT_EQ(handler.timeLeft, 150.0);
    Time::SetTimeScale(0.0f);  // hold the countdown to read the shown text
    world.Frames(1);
    EXPECT_EQ(world.LastText(), "00:02:30");
    EXPECT_EQ(world.live().Energy, 2);
}

// Every period that ended while the game was closed brings its unit, up to the total; what is left of
// the period under way carries into the timer, stored from now. A stored time left is never more than
// a period, whatever the store holds.
TEST_F(CharacterEnergyHandlerTest, AnAbsenceCreditsEveryPeriodThatEndedUpToTheTotal) {
    struct Case {
        const char* name;
        int32_t energy;
        float storedLeft;
        int64_t away;
        int32_t energyAfter;
        std::optional<float> leftAfter;  // nothing: the timer ended
    };
    // 13 minutes are 780 s: two periods of 360 bring two units, and 60 s of the third leave 300.
    // 19 minutes cover the three periods (1080 s) that fill the energy, so the timer ends. An
    // absence of exactly the time left earns the unit and starts a full period. The huge value is
    // cut to 360, so 361 s bring one unit and leave 359. A negative one counts as run out, and NaN
    // as a full period, of which 60 s have passed.
    const Case cases[] = {
        {"13 minutes at 0/3", 0, 360.0f, 13 * 60, 2, 300.0f},
        {"a year at 0/3", 0, 360.0f, int64_t{365} * 24 * 3600, 3, std::nullopt},
        {"19 minutes at 0/3", 0, 360.0f, 19 * 60, 3, std::nullopt},
        {"just short of the unit", 1, 100.0f, 99, 1, 1.0f},
        {"exactly the unit", 1, 100.0f, 100, 2, 360.0f},
        {"a time left far past a period", 0, 3e38f, 361, 1, 359.0f},
        {"a negative time left", 0, -50.0f, 0, 1, 360.0f},
        {"not a number", 0, std::numeric_limits<float>::quiet_NaN(), 60, 0, 300.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own store and world, so no timer or record carries over from the case
        // before.
        MemoryPreferenceStore fresh;
        EnergyWorld w(fresh);
        w.live().Energy = c.energy;
        w.StoreTimer(c.storedLeft, c.away);
        CharacterEnergyHandler& handler = w.Open();
        w.Frames(1);
        EXPECT_EQ(w.live().Energy, c.energyAfter);
        EXPECT_EQ(w.RecordedEnergy(), c.energyAfter) << "stored at once";
        if (c.leftAfter) {
            EXPECT_TRUE(handler.timer);
            EXPECT_EQ(w.StoredClock(), EnergyWorld::Now());
            EXPECT_NEAR(w.StoredTimeLeft(), *c.leftAfter, 0.02f);
            // The loading frame may also count down by its own 1/60 s, about 0.017, which the
            // tolerance lets through.
            EXPECT_NEAR(handler.timeLeft, *c.leftAfter, 0.02);
        } else {
            EXPECT_FALSE(handler.timer);
            EXPECT_FALSE(w.TimerStored());
            EXPECT_EQ(w.LastText(), "") << "the menu's timer shows nothing";
        }
    }
}

// A clock stored in local time by an earlier version (here 9 h east of UTC) is read once in local time
// and rewritten in UTC; after that a change of zone moves nothing.
TEST_F(CharacterEnergyHandlerTest, ALocalClockOfAnEarlierVersionIsReadOnceAndRewrittenInUtc) {
    world.wall.clock.localOffsetSeconds = 9 * 3600;
    world.live().Energy = 2;
    const int64_t now = world.wall.clock.NowTicks() / kTicksPerSecond;
    // What a clock 9 h ahead of UTC showed 100 s ago.
    world.keys.SetCharacterEnergyTimer(kId, TimeManager::ConvertingGivenTimeInString(now + 9 * 3600 - 100));
    world.keys.SetCharacterEnergyTimeLeft(kId, 200.0f);
    // The store must start without the UTC mark, since the mark decides how the stored clock is
    // read.
    ASSERT_FALSE(world.keys.EnergyClocksInUtc());
    CharacterEnergyHandler& handler = world.Open();
    world.Frames(1);
    EXPECT_TRUE(world.keys.EnergyClocksInUtc());
    // Read as UTC, the clock would lie 8 h 58 min 20 s in the future. Read as local time it is 100
    // s old and leaves 100 of the 200 s.
    EXPECT_NEAR(handler.timeLeft, 100.0, 0.02) << "100 s passed, not 9 h";
    EXPECT_EQ(world.live().Energy, 2);
    EXPECT_EQ(world.StoredClock(), EnergyWorld::Now());

    // The zone changes (+9 h to -12 h) while the game is away for 50 s: only the 50 s count.
    world.wall.clock.localOffsetSeconds = -12 * 3600;
    world.AwayFor(50);
    EXPECT_NEAR(handler.timeLeft, 50.0, 0.05);
    EXPECT_EQ(world.live().Energy, 2);
}

// Energy never shows above the authored total, and a character short of energy without a refill under
// way (a store left so by hand or by an older version) gets one at once.
TEST_F(CharacterEnergyHandlerTest, ALoadRepairsEnergyAboveTheTotalAndAMissingTimer) {
    // The surplus is cut to the total of 3 and recorded, and a full character needs no timer.
    world.live().Energy = 7;
    world.Open();
    world.Frames(1);
    EXPECT_EQ(world.live().Energy, 3);
    EXPECT_EQ(world.RecordedEnergy(), 3);
    EXPECT_FALSE(world.TimerStored());

    MemoryPreferenceStore fresh;
    EnergyWorld empty(fresh);
    // No energy and no stored timer: without the repair, nothing would be under way to bring a
    // unit back.
    empty.live().Energy = 0;
    CharacterEnergyHandler& handler = empty.Open();
    empty.Frames(1);
    ASSERT_TRUE(empty.TimerStored());
    EXPECT_TRUE(handler.timer);
    EXPECT_EQ(empty.StoredTimeLeft(), 360.0f);
    EXPECT_GT(empty.FramesUntilEnergy(1, 361 * 60), 359 * 60);
}

TEST_F(CharacterEnergyHandlerTest, ATimerThatRanOutWhileClosedFillsAtLaunchAndGoesIdle) {
    world.live().Energy = 2;
    // A day has passed on a timer with 10 s left, but with one unit missing just one is credited.
    world.StoreTimer(10.0f, 24 * 3600);
    CharacterEnergyHandler& handler = world.Open();
    world.Frames(1);
    EXPECT_EQ(world.live().Energy, 3);
    EXPECT_FALSE(handler.timer);
    EXPECT_FALSE(world.TimerStored());
    EXPECT_EQ(world.RecordedEnergy(), 3);
    EXPECT_EQ(world.LastText(), "");
    // Longer than a period, so a timer wrongly left running would have expired by now.
    world.RunFor(400);
    EXPECT_EQ(world.live().Energy, 3);

    // The stored time left outlives the timer; without a stored clock it starts nothing.
    const size_t shown = world.texts->count();
    world.AwayFor(600);
    world.RunFor(1);
    EXPECT_FALSE(handler.timer);
    EXPECT_EQ(world.texts->count(), shown);
    EXPECT_EQ(world.redraws->count(), 1u) << "the refill";
}

// The run takes no unit, yet a timer starts although the energy is full. Its expiry must therefore
// not lift the energy above the total, and must end the timer rather than start another.
TEST_F(CharacterEnergyHandlerTest, TheTutorialsRunIsFreeButStartsTheTimer) {
    world.keys.SetTutorial(0);
    CharacterEnergyHandler& handler = world.Open();
    world.Frames(1);
    world.Play();
    EXPECT_EQ(world.live().Energy, 3);
    EXPECT_TRUE(handler.timer);
    EXPECT_TRUE(world.TimerStored());
    EXPECT_EQ(world.RecordedEnergy(), 3);

    world.RunFor(360.5);
    EXPECT_EQ(world.live().Energy, 3) << "the expiry leaves energy at full";
    EXPECT_FALSE(handler.timer);
    EXPECT_FALSE(world.TimerStored());
}

TEST_F(CharacterEnergyHandlerTest, OnlyTheSelectedCharactersRunSpends) {
    CharacterEnergyHandler& handler = world.Open();
    world.Frames(1);

    // Every handler hears the start of a run, so it has to ask who is selected. Another character,
    // or none, must leave both energy and timer untouched.
    world.selected->answer = &world.otherCharacter;
    world.Play();
    world.selected->answer = nullptr;
    world.Play();
    EXPECT_EQ(world.live().Energy, 3);
    EXPECT_FALSE(handler.timer);
    EXPECT_FALSE(world.TimerStored());

    world.selected->answer = &world.character;
    world.Play();
    EXPECT_EQ(world.live().Energy, 2);
    // Three more runs with two units left: 2 goes to 1, then 0, and the last one finds nothing to
    // spend.
    world.Play();
    world.Play();
    world.Play();
    EXPECT_EQ(world.live().Energy, 0) << "energy never goes below zero";
    EXPECT_EQ(world.RecordedEnergy(), 0);
}

TEST_F(CharacterEnergyHandlerTest, ALockedCharacterNeverChanges) {
    world.keys.DeletePlayerUnlock(kId);
    world.live().Energy = 1;
    // For an unlocked character this timer would have run out long ago and brought a unit. Here it
    // must stay as stored through launch, a run, 400 s of play and an hour away.
    world.StoreTimer(10.0f, 3600);
    const std::string stored = world.StoredClock();
    CharacterEnergyHandler& handler = world.Open();
    world.Frames(1);
    world.Play();
    world.RunFor(400);
    world.AwayFor(3600);
    world.RunFor(1);

    EXPECT_EQ(world.live().Energy, 1);
    EXPECT_FALSE(handler.timer);
    EXPECT_EQ(world.StoredClock(), stored);
    EXPECT_EQ(world.StoredTimeLeft(), 10.0f);
    EXPECT_EQ(world.RecordedEnergy(), 1) << "its record was made at launch and never rewritten";
    EXPECT_EQ(world.texts->count(), 0u);
    EXPECT_EQ(world.redraws->count(), 0u);
}

TEST_F(CharacterEnergyHandlerTest, DeactivationSavesTheTimerAndReactivationStillSpendsOncePerRun) {
    CharacterEnergyHandler& handler = world.Open();
    world.Frames(1);
    world.Play();
    world.RunFor(60);
    // Keeps the wall clock in step with the 60 s played, and makes the clock saved on deactivation
    // differ from the one saved when the timer started.
    world.wall.clock.AdvanceSeconds(60);
    handler.gameObject().SetActive(false);
    EXPECT_EQ(world.StoredClock(), EnergyWorld::Now());
    EXPECT_NEAR(world.StoredTimeLeft(), 300.0f, 0.01f);

    handler.gameObject().SetActive(true);
    // One unit goes, from 2 to 1. A second subscription gained on reactivation would have taken
    // both.
    world.Play();
    EXPECT_EQ(world.live().Energy, 1);
}

TEST_F(CharacterEnergyHandlerTest, AHandlerClosedBeforeItsFirstFrameLeavesTheStoredTimerAlone) {
    world.live().Energy = 2;
    world.StoreTimer(200.0f);
    const std::string stored = world.StoredClock();
    CharacterEnergyHandler& handler = world.Open();
    // No frame has run, so the handler has not read the stored 200 s yet. Saving on pause or
    // deactivation now would replace them with a value that was not loaded.
    world.wall.clock.AdvanceSeconds(30);
    world.engine.SetApplicationPaused(true);
    handler.gameObject().SetActive(false);
    EXPECT_EQ(world.StoredClock(), stored);
    EXPECT_EQ(world.StoredTimeLeft(), 200.0f) << "not overwritten by a time left never read back";

    world.wall.clock.AdvanceSeconds(20);
    handler.gameObject().SetActive(true);
    world.Frames(1);
    // Both waits count, because the stored clock was left alone: 200 - 30 - 20 = 150.
    EXPECT_NEAR(handler.timeLeft, 150.0, 0.1);
}

TEST_F(CharacterEnergyHandlerTest, ADestroyedHandlerNoLongerSpendsAndItsSceneEndSavesTheTimer) {
    CharacterEnergyHandler& handler = world.Open();
    world.Frames(1);
    world.Play();
    world.RunFor(10);
    world.wall.clock.AdvanceSeconds(10);
    // Destruction saves the 350 s that are left after 10 s of play, together with the current
    // clock. The frame after it lets the destruction take effect.
    world.scene.Destroy(handler.gameObject());
    world.Frames(1);
    EXPECT_FALSE(world.Pre_GameStartEvent.HasSubscribers());
    EXPECT_EQ(world.StoredClock(), EnergyWorld::Now());
    EXPECT_NEAR(world.StoredTimeLeft(), 350.0f, 0.05f);
    // The subscription is gone, so the energy stays at the 2 left by the first run.
    world.Play();
    EXPECT_EQ(world.live().Energy, 2);
}

// A real store file, read through a second connection while the game still runs: what a crash at
// that moment would leave on disk.
class EnergyOnDiskTest : public ::testing::Test {
  protected:
    // Opens the file anew on each call and reads it through its own key asset, so values held just
    // in the running game's memory cannot show up here.
    [[nodiscard]] std::optional<int32_t> EnergyOnDisk() const {
        const auto other = SqlitePreferenceStore::Open(folder / "prefs.sqlite3");
        GameKeysAsset reader;
        reader.SetStore(other.get());
        const auto record = reader.GetCharacterCredentialSaveData(kId);
        return record ? std::optional<int32_t>(record->Energy) : std::nullopt;
    }
    [[nodiscard]] bool TimerOnDisk() const {
        const auto other = SqlitePreferenceStore::Open(folder / "prefs.sqlite3");
        GameKeysAsset reader;
        reader.SetStore(other.get());
        return reader.HasKeyCharacterEnergyTimer(kId);
    }

    // The order matters: the folder must exist before the store opens its file, and the world
    // needs the store. Destruction runs the other way, so the world ends first, then the store
    // closes, then the folder goes.
    testing::TempFolder folder;
    std::unique_ptr<SqlitePreferenceStore> store = SqlitePreferenceStore::Open(folder / "prefs.sqlite3");
    EnergyWorld world{*store};
};

TEST_F(EnergyOnDiskTest, ASpentAndARefilledUnitAreOnDiskAtOnce) {
    // One unit short with no stored timer, so the first frame already starts a refill. The run
    // below does not restart it, which puts the first expiry 360 s after launch.
    world.live().Energy = 2;
    world.Open();
    world.Frames(1);
    ASSERT_EQ(EnergyOnDisk(), 2);

    world.Play();
    EXPECT_EQ(EnergyOnDisk(), 1) << "a crash now must not hand the unit back";
    EXPECT_TRUE(TimerOnDisk());

    world.RunFor(360.5);
    EXPECT_EQ(world.live().Energy, 2);
    EXPECT_EQ(EnergyOnDisk(), 2) << "a crash now must not lose the refilled unit";
    EXPECT_TRUE(TimerOnDisk()) << "still short: the next timer is pending";

    // 721 s in all, past the second expiry at 720. That unit fills the energy, so the timer is
    // removed from the file as well.
    world.RunFor(360.5);
    EXPECT_EQ(EnergyOnDisk(), 3);
    EXPECT_FALSE(TimerOnDisk());
}

}  // namespace
}  // namespace hh
