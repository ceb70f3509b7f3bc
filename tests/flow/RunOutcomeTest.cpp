// The two run outcomes, each played frame by frame on a real engine: the outcome channel is raised with
// a delay, the announcer waits it out on game time, then the pop-up opens, the outcome sound plays and
// the game state changes. Both outcomes share every rule, so each test runs for both.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/Channel.h"
#include "core/GameStatesAsset.h"
#include "core/SoundDataAsset.h"
#include "flow/GameOverUI.h"
#include "flow/LevelCompleteUI.h"
#include "flow/RunOutcomeAnnouncer.h"
#include "flow/SoundsManager.h"
#include "platform/app/Engine.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"

namespace hh {
namespace {

// Everything that differs between the two outcomes sits in this struct and in Failure, under the
// same names. The fixture reads them through its Outcome parameter and the tests through
// TypeParam, so a member added to one struct and used there needs a twin in the other, or the
// typed suite no longer compiles.
struct Completion {
    using PopUp = LevelCompleteUI;
    static constexpr RunOutcome kOutcome = RunOutcome::LevelComplete;
    static constexpr GameState kEndState = GameState::LevelComplete;

    static void Wire(PopUp& ui, DelegateEventAsset* popUp, GameObject* dialogue) {
        ui.LevelCompletePopUpAppearedEvent = popUp;
        ui.Dialogue = dialogue;
    }
    // The outcome's own pop-up channel goes to its own trigger and the spare channel to the other
    // one. A manager that mixed up its two triggers would then play nothing here, and the play
    // count check would fail.
    static SoundsManager::Links SoundLinks(SoundDataAsset& s, DelegateEventAsset& popUp,
                                           DelegateEventAsset& other) {
        return {.soundDataAsset = s, .levelCompleteTriggerEvent = popUp, .gameOverTriggerEvent = other};
    }
    static const AudioClip* Cue(const SoundDataAsset& s) { return s.levelWinSound; }
};

// The mirror of Completion for a lost run: the same member names, with the game-over pop-up,
// state, trigger and cue behind them.
struct Failure {
    using PopUp = GameOverUI;
    static constexpr RunOutcome kOutcome = RunOutcome::GameOver;
    static constexpr GameState kEndState = GameState::GameOver;

    static void Wire(PopUp& ui, DelegateEventAsset* popUp, GameObject* dialogue) {
        ui.GameOverPopUpAppearedEvent = popUp;
        ui.Dialogue = dialogue;
    }
    static SoundsManager::Links SoundLinks(SoundDataAsset& s, DelegateEventAsset& popUp,
                                           DelegateEventAsset& other) {
        return {.soundDataAsset = s, .levelCompleteTriggerEvent = other, .gameOverTriggerEvent = popUp};
    }
    static const AudioClip* Cue(const SoundDataAsset& s) { return s.levelFailSound; }
};

// Listens on the pop-up channel and notes the game state each raise finds.
class StateAtPopUp : public Component {
  public:
    // Must be set before the first raise, since On() reads through it without a null check.
    GameStatesAsset* states = nullptr;
    // One entry for each raise, in order, so its size also counts the pop-up raises.
    std::vector<GameState> seen;
    void On() { seen.push_back(states->gamestate); }
};

// Raises the outcome channel from inside a frame's updates, as the runner and the home line do.
class RaiseInUpdate : public Component {
  public:
    DelegateWithTimeEventAsset* channel = nullptr;
    float delay = 0.0f;
    // One arming gives one raise: Update() clears the flag before it raises, and later frames do
    // nothing until a test sets it again.
    bool armed = false;
    void Update() override {
        if (!armed) return;
        armed = false;
        channel->Raise(delay);
    }
};

template <class Outcome>
class RunOutcomeTest : public ::testing::Test {
  protected:
    // Sets the assets first, then builds the components inside one batch, so that fields filled in
    // after AddComponent, such as the announcer's outcome, the pop-up's channel and the manager's
    // AS, are in place before the batch ends.
    void SetUp() override {
        sounds.levelWinSound = &winClip;
        sounds.levelFailSound = &failClip;
        states.SetGamePlayState();
        // Starts closed, so that an open dialogue in a test can be put down to the pop-up.
        dialogue.SetActive(false);

        scene.BeginBatch();
        announcer = &scene.CreateGameObject("Announcer")
                         .AddComponent<RunOutcomeAnnouncer>(RunOutcomeAnnouncer::Links{
                             .OutcomeEvent = outcome, .PopUpAppearedEvent = popUp, .GameStates = states});
        announcer->outcome = Outcome::kOutcome;
        popUpUi = &scene.CreateGameObject("PopUpUI").template AddComponent<typename Outcome::PopUp>();
        Outcome::Wire(*popUpUi, &popUp, &dialogue);
        GameObject& soundObject = scene.CreateGameObject("Sounds");
        soundsManager =
            &soundObject.AddComponent<SoundsManager>(Outcome::SoundLinks(sounds, popUp, otherPopUp));
        soundsManager->AS = &soundObject.AddComponent<AudioSource>();
        probe = &scene.CreateGameObject("Probe").AddComponent<StateAtPopUp>();
        probe->states = &states;
        scene.EndBatch();
        // Subscribed by hand, because StateAtPopUp never does so itself.
        popUp.Subscribe(probe, &StateAtPopUp::On);
        // One frame lets the components start before a test raises anything.
        engine.StepFixed();
    }

    // Turns seconds into a count of fixed frames, rounded to the nearest so that float error
    // cannot lose one: with a step of 1/60 s, 0.5 s gives 30 frames. It counts steps and not game
    // time, so it also runs to its end while the time scale is zero.
    void RunFor(float seconds) {
        const int frames = static_cast<int>(std::lround(seconds / engine.settings.fixedDeltaTime));
        for (int i = 0; i < frames; ++i) engine.StepFixed();
    }
    [[nodiscard]] bool Shown() const { return dialogue.activeSelf(); }
    // Looks up the manager's AS on each call, so a test that swaps the source gets the new one.
    [[nodiscard]] AudioSource& source() const { return *soundsManager->AS; }
    // Nothing of the outcome has happened yet.
    void ExpectNothingYet() {
        EXPECT_FALSE(Shown());
        EXPECT_EQ(states.gamestate, GameState::GamePlay);
        EXPECT_EQ(probe->seen.size(), 0u);
        EXPECT_EQ(source().playCount(), 0u);
    }
    // The pop-up is up, the state has changed and the outcome sound played, each exactly once.
    void ExpectAnnouncedOnce() {
        EXPECT_TRUE(Shown());
        EXPECT_EQ(states.gamestate, Outcome::kEndState);
        EXPECT_EQ(probe->seen, std::vector<GameState>{GameState::GamePlay})
            << "the state changes right after the pop-up raise, not before";
        // The count is a running total of the source, so this check holds only for a source that
        // has not played before.
        EXPECT_EQ(source().playCount(), 1u);
        EXPECT_EQ(source().clip, Outcome::Cue(sounds));
    }

    SoundDataAsset sounds;
    AudioClip winClip{"win", 1.0f};
    AudioClip failClip{"fail", 1.0f};
    GameStatesAsset states;
    DelegateWithTimeEventAsset outcome;
    DelegateEventAsset popUp;
    DelegateEventAsset otherPopUp;  // the other outcome's, never raised here

    // Declared after the assets and channels because members are destroyed in reverse order: the
    // engine goes first, while what its components point at still exists.
    Engine engine;
    // Both references are initialised from the members above them, so engine, scene and dialogue
    // must keep this order.
    Scene& scene = engine.scenes.CreateEmptyActive("T");
    GameObject& dialogue = scene.CreateGameObject("Dialogue");
    RunOutcomeAnnouncer* announcer = nullptr;
    typename Outcome::PopUp* popUpUi = nullptr;
    SoundsManager* soundsManager = nullptr;
    StateAtPopUp* probe = nullptr;
};

using Outcomes = ::testing::Types<Completion, Failure>;
// Each test below runs once with Completion and once with Failure as TypeParam. The fixture is a
// dependent base class there, which is why its members are reached through this->.
TYPED_TEST_SUITE(RunOutcomeTest, Outcomes);

TYPED_TEST(RunOutcomeTest, AZeroDelayAnnouncesOnTheNextFrameNeverWithinTheRaise) {
    auto& raiser = this->scene.CreateGameObject("Raiser").template AddComponent<RaiseInUpdate>();
    raiser.channel = &this->outcome;
    this->engine.StepFixed();  // the raiser starts

    this->outcome.Raise(0.0f);  // between frames
    this->ExpectNothingYet();
    this->engine.StepFixed();
    this->ExpectAnnouncedOnce();

    // Raised during a frame's updates, it waits for the frame after.
    this->states.SetGamePlayState();
    this->dialogue.SetActive(false);
    this->probe->seen.clear();
    raiser.armed = true;
    this->engine.StepFixed();
    EXPECT_FALSE(this->Shown());
    EXPECT_EQ(this->states.gamestate, GameState::GamePlay);
    this->engine.StepFixed();
    // ExpectAnnouncedOnce() would not fit here, as the play count carries over from the first
    // announcement.
    EXPECT_TRUE(this->Shown());
    EXPECT_EQ(this->states.gamestate, TypeParam::kEndState);
}

TYPED_TEST(RunOutcomeTest, TheDelayIsWaitedOutInGameTime) {
    for (const float delay : {0.5f, 5.0f}) {
        SCOPED_TRACE(delay);
        this->outcome.Raise(delay);
        // Stops one frame short: with a step of 1/60 s, a delay of 0.5 s runs 29 frames with
        // nothing shown, and the single step below is the 30th, which announces.
        this->RunFor(delay - 1.0f / 60.0f);
        this->ExpectNothingYet();
        this->engine.StepFixed();
        this->ExpectAnnouncedOnce();

        this->states.SetGamePlayState();
        this->dialogue.SetActive(false);
        this->probe->seen.clear();
        // The next pass needs a source whose play count is still zero.
        this->soundsManager->AS = &this->scene.CreateGameObject("Fresh").template AddComponent<AudioSource>();
    }
}

TYPED_TEST(RunOutcomeTest, AStoppedGameHoldsThePendingAnnouncement) {
    this->outcome.Raise(5.0f);
    this->RunFor(2.0f);
    Time::SetTimeScale(0.0f);
    // The frames go on but game time stands still, so the 3 s left of the delay are still left
    // afterwards.
    this->RunFor(20.0f);
    this->ExpectNothingYet();
    Time::SetTimeScale(1.0f);
    // 2.0 s before the stop and 2.9 s after it make 4.9 s, just short of the delay; the 0.2 s
    // below carries it past 5 s.
    this->RunFor(2.9f);
    this->ExpectNothingYet();
    this->RunFor(0.2f);
    this->ExpectAnnouncedOnce();
}

TYPED_TEST(RunOutcomeTest, ASecondRaiseReplacesThePendingAnnouncement) {
    this->outcome.Raise(5.0f);
    this->RunFor(3.0f);
    // Raised at 3 s, this one is due at 8 s, while the first would have come at 5 s. Nothing may
    // show at 7.9 s, and the announcement must be there at 8.1 s.
    this->outcome.Raise(5.0f);
    this->RunFor(4.9f);  // 7.9 s after the first raise
    this->ExpectNothingYet();
    this->RunFor(0.2f);
    this->ExpectAnnouncedOnce();
    // Long enough for a leftover announcement to show up as a second entry in the probe.
    this->RunFor(6.0f);
    EXPECT_EQ(this->probe->seen.size(), 1u);

    // A shorter second delay counts from the second raise, and the first one never comes.
    this->probe->seen.clear();
    this->outcome.Raise(5.0f);
    this->outcome.Raise(1.0f);
    this->RunFor(1.1f);
    EXPECT_EQ(this->probe->seen.size(), 1u);
    // Brings the total to 6.1 s, past the 5 s at which the replaced raise would have come.
    this->RunFor(5.0f);
    EXPECT_EQ(this->probe->seen.size(), 1u);
}

TYPED_TEST(RunOutcomeTest, WithoutAPopUpListenerTheStateStaysInGamePlay) {
    // An announcer of its own, on a pop-up channel nobody listens to.
    DelegateEventAsset silent;
    // The fixture's announcer would raise the pop-up channel that does have listeners, so it has
    // to go first.
    this->scene.Destroy(this->announcer->gameObject());
    auto& quiet =
        this->scene.CreateGameObject("QuietAnnouncer")
            .template AddComponent<RunOutcomeAnnouncer>(RunOutcomeAnnouncer::Links{
                .OutcomeEvent = this->outcome, .PopUpAppearedEvent = silent, .GameStates = this->states});
    quiet.outcome = TypeParam::kOutcome;
    this->engine.StepFixed();
    this->outcome.Raise(0.5f);
    // Twice the delay, so the announcement has come due and the unchanged state is not just a
    // matter of waiting.
    this->RunFor(1.0f);
    this->ExpectNothingYet();
    EXPECT_EQ(this->outcome.SubscriberCount(), 1u) << "only the quiet announcer hears the outcome";
}

TYPED_TEST(RunOutcomeTest, TheAnnouncementIgnoresTheStateItFinds) {
    // Any state other than GamePlay would do: the probe must find MainMenu at the raise, and the
    // end state must follow all the same.
    this->states.SetMainMenuState();
    this->outcome.Raise(0.0f);
    this->engine.StepFixed();
    EXPECT_TRUE(this->Shown());
    EXPECT_EQ(this->states.gamestate, TypeParam::kEndState);
    EXPECT_EQ(this->probe->seen, std::vector<GameState>{GameState::MainMenu});
}

TYPED_TEST(RunOutcomeTest, TheAnnouncerSubscribesOnceAndItsPendingAnnouncementDiesWithIt) {
    // Off and on again must leave one subscription, neither two nor none.
    this->announcer->gameObject().SetActive(false);
    this->announcer->gameObject().SetActive(true);
    EXPECT_EQ(this->outcome.SubscriberCount(), 1u);

    this->outcome.Raise(1.0f);
    this->scene.Destroy(this->announcer->gameObject());
    // The raise above is still pending when the announcer is destroyed; after this frame its
    // subscription must be gone, and the 2 s below run past the 1 s delay.
    this->engine.StepFixed();
    EXPECT_FALSE(this->outcome.HasSubscribers());
    this->RunFor(2.0f);
    this->ExpectNothingYet();
}

TYPED_TEST(RunOutcomeTest, ThePopUpOpensOnEveryRaiseAndStopsListeningWhenDestroyed) {
    // Raised directly, without the announcer, so the dialogue opens within the call and no frame
    // is needed.
    this->popUp.Raise();
    EXPECT_TRUE(this->Shown());
    this->popUp.Raise();
    EXPECT_TRUE(this->Shown()) << "a second raise leaves it up";

    // Closed by hand first; left open, it would hide whether the last raise still reached the
    // pop-up.
    this->dialogue.SetActive(false);
    this->scene.Destroy(this->popUpUi->gameObject());
    this->engine.StepFixed();
    this->popUp.Raise();
    EXPECT_FALSE(this->Shown());
}

TYPED_TEST(RunOutcomeTest, APopUpWithoutItsDialogueDoesNothing) {
    // Same channel, no dialogue: the raise still reaches the pop-up, which must cope with the
    // null. Shown() looks at the fixture's own dialogue, which must stay closed.
    TypeParam::Wire(*this->popUpUi, &this->popUp, nullptr);
    this->popUp.Raise();
    EXPECT_FALSE(this->Shown());
    // A dialogue that has gone with its object reads as unset too.
    GameObject& gone = this->scene.CreateGameObject("Gone");
    TypeParam::Wire(*this->popUpUi, &this->popUp, &gone);
    this->scene.Destroy(gone);
    this->engine.StepFixed();
    this->popUp.Raise();
    EXPECT_FALSE(this->Shown());
}

}  // namespace
}  // namespace hh
