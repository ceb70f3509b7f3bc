// The character carousel and the run start, on a small scene with three test characters: paging and
// the arrow looks at both ends, the energy check, the clone's placement, the channels of a run start
// in game time, and the provider channels.

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <string>
#include <vector>

#include "character/CharacterChannels.h"
#include "character/PlayerCredentialsAsset.h"
#include "character/PlayersContainerAsset.h"
#include "core/Channel.h"
#include "core/GameStatesAsset.h"
#include "core/SoundDataAsset.h"
#include "flow/PlayerSelectionManager.h"
#include "persistence/GameKeysAsset.h"
#include "platform/app/Engine.h"
#include "platform/audio/AudioSource.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/render/Camera.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "presentation/SmoothFollow.h"
#include "run/CharacterBody.h"
#include "run/CharacterBottleManager.h"
#include "run/CharacterDisplay.h"
#include "run/CharacterEventReferencesHandler.h"
#include "support/ChannelProbe.h"
#include "support/VecNear.h"
#include "track/CourseProfile.h"
#include "track/DailyCourseAsset.h"
#include "track/RandomTrackGeneration.h"
#include "track/TrackInfo.h"

namespace hh {
namespace {

using testing::VecNear;

using testing::ListenTo;
using Log = std::vector<std::string>;

// Drives the character carousel and the run start on real scene objects and records what comes
// out. Build lists the characters, wires the menu in one batch so that the manager wakes complete,
// and subscribes the panel and the log afterwards, so both hold only what was raised after waking.
// Tests then page with Next and Previous or start a run with CallGameStartEvent, and step frames
// for the delayed part. The pre-start, energy bar and start channels append to one log in the
// order they are raised. Build has to come before anything that uses the manager.
constexpr float kFrame = 1.0f / 60.0f;

// Stands in for the stats panel: the characters it was asked to show.
struct Panel : Component {
    // Show is subscribed to the update channel, so there is one entry for each raise, in order and
    // with repeats, and the length tells how many presses showed a character.
    std::vector<PlayerCredentialsAsset*> shown;
    void Show(PlayerCredentialsAsset* p) { shown.push_back(p); }
};

// Put on the test templates: where the object stood when its components woke.
struct WokeAt : Component {
    // A position no object here takes, so a component that never woke cannot pass for one that
    // woke in place.
    glm::vec3 position{-100.0f};
    void Awake() override { position = transform().position(); }
};

// The energy handler's stand-in: only its clones are counted here.
struct EnergyTimerMarker : Component {};

// The assets and channels stand above engine, so the engine and its scene are destroyed first,
// while the channels its components subscribed to still exist. The characters, prefabs and skins
// sit in fixed arrays because pointers to their elements are handed around.
class PlayerSelectionManagerTest : public ::testing::Test {
  protected:
    PlayerSelectionManagerTest() {
        keys.SetStore(&store);
        sounds.ClickSound = &click;
        for (size_t i = 0; i < chars.size(); ++i) {
            const std::string n = std::to_string(i);
            skins[i].name = "Skin" + n;
            runnerTemplates[i].name = "Runner" + n;
            // Runs for a clone, not here. It gives each runner the recorder of its waking place,
            // the component by which RunnerClones counts it, and a camera rig for SmoothFollow to
            // aim at.
            runnerTemplates[i].build = [](GameObject& root) {
                root.AddComponent<WokeAt>();
                auto& refs = root.AddComponent<CharacterEventReferencesHandler>();
                refs.camObject = root.CreateChild("CamRig");
            };
            handlerTemplates[i].name = "EnergyHandler" + n;
            handlerTemplates[i].build = [](GameObject& root) { root.AddComponent<EnergyTimerMarker>(); };
            chars[i].template_ = &runnerTemplates[i];
            chars[i].characterSkinMaterial = &skins[i];
            chars[i].characterEnergyHandlerTemplate = &handlerTemplates[i];
            chars[i].GameKeys = &keys;
        }
        segment.name = "Segment";
        segment.build = [](GameObject& root) {
            auto& info = root.AddComponent<TrackInfo>();
            info.connector = root.CreateChild("Connector");
            info.connector->transform().SetLocalPosition({0.0f, 0.0f, 10.0f});
        };
    }

    // The menu scene with the first `characters` characters; the manager wakes with it.
    PlayerSelectionManager& Build(size_t characters = 3) {
        // Takes 0 to 3 characters, the size of chars. A second call would append the same ones
        // again.
        for (size_t i = 0; i < characters; ++i) players.players.push_back(&chars[i]);
        // Nothing wakes until EndBatch. The manager's channels come with its constructor, but its
        // images, stage, camera and track generator are fields set further down, and it already
        // sets the arrows while waking.
        scene.BeginBatch();
        nextImage = &Arrow("NextArrow");
        previousImage = &Arrow("PreviousArrow");
        nextImage->sprite = &available;  // as authored

        menuModel = &scene.CreateGameObject("MainMenuModel");
        display = &menuModel->AddComponent<CharacterDisplay>(CharacterDisplay::Links{update});
        // The menu model's links are the first character's, as the menu's own model is built.
        CharacterChannels& first = chars[0].channels();
        body = &menuModel->AddComponent<CharacterBody>(CharacterBody::Links{
            .GameOverEvent = gameOver, .CharacterBodyResetEvent = first.CharacterBodyResetEvent});
        bottles =
            &menuModel->AddComponent<CharacterBottleManager>(CharacterBottleManager::LinksOf(first, sounds));
        menuMesh = &menuModel->CreateChild("Mesh").AddComponent<SkinnedMeshRenderer>();

        stage = &scene.CreateGameObject("Stage");
        // Moved, turned and scaled so that each part of the runner's placement shows. The child
        // lies 1 unit off locally, which the scale makes 2 in the world, so a runner put at the
        // child instead of its parent would miss the expected place by 2.
        stage->transform().SetPosition({3.0f, 0.5f, 5.0f});
        stage->transform().SetEulerAngles({0.0f, 90.0f, 0.0f});
        stage->transform().SetLocalScale(glm::vec3(2.0f));
        GameObject& start = stage->CreateChild("CharacterStartingPosition");
        start.transform().SetLocalPosition({1.0f, 0.0f, 0.0f});

        GameObject& camera = scene.CreateGameObject("RunCamera");
        cam = &camera.AddComponent<Camera>();
        follow = &camera.AddComponent<SmoothFollow>();
        tooltip = &scene.CreateGameObject("ToolTipEnergyNotAvailable");
        tooltip->SetActive(false);
        canvas = &scene.CreateGameObject("CurrencyCanvas").AddComponent<Canvas>();
        playButton = &scene.CreateGameObject("Play").AddComponent<Button>();

        GameObject& course = scene.CreateGameObject("Course");
        tracksParent = &course.CreateChild("TracksParent");
        auto& track = course.AddComponent<RandomTrackGeneration>(RandomTrackGeneration::Links{
            .TrackGenerationEvent = generateTrack,
            .CharcterTurnBackEvent = turnBack,
            .dailyCourse = daily,
            .courseProfile = profile,
        });
        track.tracks.push_back(TrackStruck{{&segment}, {}, {}});
        track.TracksParent = *tracksParent;

        GameObject& root = scene.CreateGameObject("PlayerSelection");
        auto& m = root.AddComponent<PlayerSelectionManager>(PlayerSelectionManager::Links{
            .getMeCurrentSelectedPlayerEvent = selectedObject,
            .GameStartEvent = gameStart,
            .Pre_GameStartEvent = preGameStart,
            .PlayerHasEnergyEvent = hasEnergy,
            .GetCurrentPlayerCredentialsEvent = current,
            .PlayerSetPlayerEvent = setPlayer,
            .PlayersContainer = players,
            .updatePlayerCredentials_UI_Event = update,
            .EnergyFillBarWithAnimation_UI_Event = energyBar,
            .gameKeys = keys,
            .soundData = sounds,
            .gameState = state,
        });
        m.NextArrowImage = nextImage;
        m.ArrowAvailableSprite = &available;
        m.ArrowUnAvailableSprite = &unavailable;
        m.PreviousArrowImage = previousImage;
        m.MainMenuPlayerFbxObject = *menuModel;
        m.currentPlayerCredentials = characters > 0 ? &chars[0] : nullptr;
        m.simpleCharacterFbx = menuMesh;
        m.CharacterStartingPosition = start;
        m.smoothFollow = follow;
        m.ToolTipEnergyNotAvailable = *tooltip;
        m.CurrencyCanvas = canvas;
        m.cam = cam;
        m.randomTrackGeneration = &track;
        m.AS = &root.AddComponent<AudioSource>();
        scene.EndBatch();
        manager = &m;

        panel = &scene.CreateGameObject("Panel").AddComponent<Panel>();
        update.Subscribe(panel, &Panel::Show);
        ListenTo(scene, preGameStart, "Pre", &log);
        ListenTo(scene, energyBar, "EnergyBar", &log);
        ListenTo(scene, gameStart, "GameStart", &log);
        return m;
    }

    Image& Arrow(const std::string& name) {
        GameObject& arrow = scene.CreateGameObjectWith<RectTransform>(name);
        return arrow.AddComponent<Image>();
    }
    // Compares sprite addresses, so an arrow whose sprite was never set counts as unavailable. The
    // next arrow is authored as available, so finding it otherwise means the manager changed it.
    [[nodiscard]] bool NextAvailable() const { return nextImage->sprite == &available; }
    [[nodiscard]] bool PreviousAvailable() const { return previousImage->sprite == &available; }
    [[nodiscard]] uint64_t Clicks() const { return manager->AS->playCount(); }
    [[nodiscard]] size_t RunnerClones() const {
        return scene.FindObjectsOfType<CharacterEventReferencesHandler>(true).size();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.StepFixed();
    }
    // Frames stepped until `log` ends with `entry`; -1 when it has not after `maxFrames`.
    int FramesUntilLogged(const std::string& entry, int maxFrames = 600) {
        // Looks only at the last entry after each step: one followed by another within the same
        // frame is missed, and one that was already last before the call is reported as 1. The
        // default limit of 600 frames is 10 s.
        for (int i = 1; i <= maxFrames; ++i) {
            engine.StepFixed();
            if (!log.empty() && log.back() == entry) return i;
        }
        return -1;
    }

    MemoryPreferenceStore store;
    GameKeysAsset keys;
    AudioClip click{"click", 0.1f};
    SoundDataAsset sounds;
    GameStatesAsset state;
    Sprite available{"ArrowOn", {90.0f, 120.0f}};
    Sprite unavailable{"ArrowOff", {60.0f, 80.0f}};
    std::array<Material, 3> skins;
    std::array<Prefab, 3> runnerTemplates;
    std::array<Prefab, 3> handlerTemplates;
    Prefab segment;
    std::array<PlayerCredentialsAsset, 3> chars;
    PlayersContainerAsset players;
    DelegateEventThatReturnObjectAsset selectedObject;
    DelegateEventAsset gameStart, preGameStart;
    DelegateReturnIntegerAsset hasEnergy;
    DelegateReturnPlayerCredentialsAsset current;
    DelegateWithPlayerCredentialsAndObjectAsset setPlayer;
    DelegateWithPlayerCredentialsAsset update;
    DelegateWithTimeEventAsset energyBar;
    DelegateWithTimeEventAsset gameOver;
    DelegateEventAsset generateTrack, turnBack;
    DailyCourseAsset daily;
    CourseProfile profile;
    Log log;

    Engine engine;
    Scene& scene = engine.scenes.CreateEmptyActive("MainMenu");
    Image* nextImage = nullptr;
    Image* previousImage = nullptr;
    GameObject* menuModel = nullptr;
    CharacterDisplay* display = nullptr;
    CharacterBody* body = nullptr;
    CharacterBottleManager* bottles = nullptr;
    SkinnedMeshRenderer* menuMesh = nullptr;
    GameObject* stage = nullptr;
    Camera* cam = nullptr;
    SmoothFollow* follow = nullptr;
    GameObject* tooltip = nullptr;
    Canvas* canvas = nullptr;
    Button* playButton = nullptr;
    GameObject* tracksParent = nullptr;
    PlayerSelectionManager* manager = nullptr;
    Panel* panel = nullptr;
};

// The clones are there right after Build, with no frame stepped, so they are made while the
// manager wakes. The gap at character 1 must not end the loop: handlers 0 and 2 follow in list
// order, as root objects at the origin.
TEST_F(PlayerSelectionManagerTest, CreationClonesOneEnergyHandlerPerCharacterInListOrder) {
    chars[1].characterEnergyHandlerTemplate = nullptr;  // a character without one is passed over
    Build();
    std::vector<std::string> handlers;
    for (EnergyTimerMarker* m : scene.FindObjectsOfType<EnergyTimerMarker>(true)) {
        handlers.push_back(m->gameObject().name);
        EXPECT_EQ(m->transform().parent(), nullptr);
        EXPECT_TRUE(VecNear(m->transform().position(), glm::vec3(0.0f)));
    }
    EXPECT_EQ(handlers, (std::vector<std::string>{"EnergyHandler0", "EnergyHandler2"}));
}

// Over the six presses index goes 1, 2, 2, 1, 0, 0. An arrow changes on arrival at an end, not on
// the first press that cannot move, and the two presses that stay put still show a character and
// click.
TEST_F(PlayerSelectionManagerTest, PagingStopsAtBothEndsAndTheEndArrowTurnsUnavailableOnArrival) {
    // Only the source value is set; TotalSpeed has to be derived from it when this character is
    // shown.
    chars[2].OriginalSpeed = 6.5f;
    Build();
    EXPECT_FALSE(PreviousAvailable());
    EXPECT_TRUE(NextAvailable());

    manager->Next();
    EXPECT_EQ(manager->index, 1);
    EXPECT_TRUE(PreviousAvailable());
    EXPECT_TRUE(NextAvailable());

    manager->Next();
    EXPECT_EQ(manager->index, 2);
    EXPECT_FALSE(NextAvailable()) << "the last character leads nowhere further";
    EXPECT_TRUE(PreviousAvailable());
    EXPECT_EQ(dynamic_cast<RectTransform&>(nextImage->transform()).sizeDelta, unavailable.nativeSize)
        << "the arrow takes the size of its new sprite";
    EXPECT_EQ(menuMesh->sharedMaterial(), &skins[2]);
    EXPECT_EQ(manager->currentPlayerCredentials, &chars[2]);
    EXPECT_FLOAT_EQ(chars[2].playerCredentials.TotalSpeed, 6.5f) << "the shown character is derived";
    EXPECT_EQ(panel->shown, (std::vector<PlayerCredentialsAsset*>{&chars[1], &chars[2]}));
    EXPECT_EQ(Clicks(), 2u);

    // A press beyond the end stays, and still shows the character and clicks.
    manager->Next();
    EXPECT_EQ(manager->index, 2);
    EXPECT_FALSE(NextAvailable());
    EXPECT_EQ(panel->shown.back(), &chars[2]);
    EXPECT_EQ(panel->shown.size(), 3u);
    EXPECT_EQ(Clicks(), 3u);

    manager->Previous();
    EXPECT_TRUE(NextAvailable());
    EXPECT_TRUE(PreviousAvailable());
    manager->Previous();
    EXPECT_EQ(manager->index, 0);
    EXPECT_FALSE(PreviousAvailable()) << "the first character leads nowhere further back";
    EXPECT_TRUE(NextAvailable());
    EXPECT_EQ(dynamic_cast<RectTransform&>(previousImage->transform()).sizeDelta, unavailable.nativeSize);

    manager->Previous();
    EXPECT_EQ(manager->index, 0);
    EXPECT_FALSE(PreviousAvailable());
    EXPECT_EQ(panel->shown.back(), &chars[0]);
    EXPECT_EQ(panel->shown.size(), 6u);
    EXPECT_EQ(Clicks(), 6u);
    EXPECT_EQ(menuMesh->sharedMaterial(), &skins[0]);
}

// One character is both first and last. The presses leave index at 0 but still show that character
// and click, twice in all.
TEST_F(PlayerSelectionManagerTest, WithOneCharacterBothArrowsAreUnavailableFromTheStart) {
    Build(1);
    EXPECT_FALSE(PreviousAvailable());
    EXPECT_FALSE(NextAvailable());
    manager->Next();
    manager->Previous();
    EXPECT_EQ(manager->index, 0);
    EXPECT_FALSE(PreviousAvailable());
    EXPECT_FALSE(NextAvailable());
    EXPECT_EQ(panel->shown, (std::vector<PlayerCredentialsAsset*>{&chars[0], &chars[0]}));
    EXPECT_EQ(Clicks(), 2u);
}

// An empty list differs from a list of one: there is nobody to show, so a press neither raises the
// update channel nor clicks, and index must not drop to -1.
TEST_F(PlayerSelectionManagerTest, WithNoCharacterPagingDoesNothing) {
    Build(0);
    manager->Next();
    manager->Previous();
    EXPECT_EQ(manager->index, 0);
    EXPECT_FALSE(NextAvailable());
    EXPECT_TRUE(panel->shown.empty());
    EXPECT_EQ(Clicks(), 0u);
}

// The manager redirects display, then body, then bottles, and stops at the first one the menu
// model lacks. With the body gone, the display moves on to chars[2] while the bottle manager keeps
// chars[1].
TEST_F(PlayerSelectionManagerTest, TheMenuModelIsPointedAtTheShownCharacterUpToTheFirstMissingComponent) {
    Build();
    manager->Next();
    EXPECT_EQ(display->playerCredentialsAsset, &chars[1]);
    EXPECT_EQ(body->playerCredentialsAsset, &chars[1]);
    EXPECT_EQ(bottles->playerCredentials, &chars[1]);

    // Without a body the bottle manager is not reached.
    scene.Destroy(*body);
    // Lets the destruction take effect before the next page looks for the component. The body
    // pointer is stale from here on and must not be read again.
    Frames(1);
    manager->Next();
    EXPECT_EQ(display->playerCredentialsAsset, &chars[2]);
    EXPECT_EQ(bottles->playerCredentials, &chars[1]);
}

// The clone takes position and rotation from the stage, the parent of CharacterStartingPosition,
// but keeps a scale of 1 where the stage has 2, and ends as a root object.
TEST_F(PlayerSelectionManagerTest, ARunStartsWithTheSelectedCharacterPlacedAtTheStartingPositionsParent) {
    Build();
    manager->Next();
    // Changed after Next has already derived this character, so a TotalStamina of 77 can only come
    // from another derivation at the run start.
    chars[1].OriginalStamina = 77.0f;
    const size_t before = RunnerClones();

    manager->CallGameStartEvent(playButton);

    ASSERT_EQ(RunnerClones(), before + 1);
    GameObject* runner = manager->currentSelectedPlayer.get();
    ASSERT_NE(runner, nullptr);
    EXPECT_EQ(runner->name, "Runner1");
    EXPECT_EQ(runner->transform().parent(), nullptr) << "detached after placing";
    EXPECT_TRUE(VecNear(runner->transform().position(), stage->transform().position()));
    // A quaternion and its negative describe the same turn, so the absolute dot product of the two
    // is compared with 1.
    EXPECT_NEAR(std::fabs(glm::dot(runner->transform().rotation(), stage->transform().rotation())), 1.0f,
                1e-5f);
    EXPECT_TRUE(VecNear(runner->transform().localScale(), glm::vec3(1.0f)));
    {
        SCOPED_TRACE("its components wake where the run begins");
        // The position has to be set before Awake runs. A runner moved only afterwards would end
        // in the right place, but its components would have read the wrong one.
        EXPECT_TRUE(VecNear(runner->GetComponent<WokeAt>()->position, stage->transform().position()));
    }
    EXPECT_EQ(follow->targetPosition.get(),
              runner->GetComponent<CharacterEventReferencesHandler>()->camObject.get());
    EXPECT_EQ(selectedObject.Ask(), runner);
    EXPECT_FLOAT_EQ(chars[1].playerCredentials.TotalStamina, 77.0f) << "derived for the run";
    EXPECT_EQ(manager->btnReferance.get(), playButton);
    EXPECT_FALSE(manager->ready);
    EXPECT_EQ(manager->energyCount, 3);
}

// The start has two parts. Within the call the manager raises the pre-start and the energy bar,
// locks the button and switches the state; after the delay it moves the canvas to the camera,
// counts the run and raises GameStart.
TEST_F(PlayerSelectionManagerTest, ARunStartRaisesPreStartAtOnceAndStartsAfterPointSixSecondsOfGameTime) {
    Build();
    manager->CallGameStartEvent(playButton);

    EXPECT_EQ(log, (Log{"Pre", "EnergyBar(0.4)"}));
    EXPECT_TRUE(state.IsGamePlayState()) << "gameplay while the menu is still shown";
    EXPECT_FALSE(playButton->interactable);
    EXPECT_TRUE(tracksParent->activeSelf()) << "the course is shown";
    EXPECT_FALSE(tooltip->activeSelf());
    EXPECT_EQ(canvas->renderMode, CanvasRenderMode::ScreenSpaceOverlay);
    EXPECT_EQ(keys.GetStartGamePlayCount(), 0);

    // A time scale of 0 holds the start.
    Time::SetTimeScale(0.0f);
    Frames(60);
    EXPECT_EQ(log.size(), 2u);
    Time::SetTimeScale(1.0f);

    const int frames = FramesUntilLogged("GameStart");
    ASSERT_GT(frames, 0);
    // At 1/60 s a frame, 0.6 s takes 36 frames, and the bounds also accept 37. The frames held at
    // scale 0 are left out, and 1e-4 absorbs float rounding.
    const float waited = static_cast<float>(frames) * kFrame;
    EXPECT_GE(waited, PlayerSelectionManager::kGameStartDelay - 1e-4f);
    EXPECT_LE(waited, PlayerSelectionManager::kGameStartDelay + kFrame + 1e-4f);
    EXPECT_EQ(canvas->renderMode, CanvasRenderMode::ScreenSpaceCamera);
    EXPECT_EQ(canvas->worldCamera.get(), cam);
    EXPECT_FLOAT_EQ(canvas->planeDistance, 10.0f);
    EXPECT_EQ(keys.GetStartGamePlayCount(), 1);

    // Two more seconds, in which a delay that repeated itself would log a second GameStart.
    Frames(120);
    EXPECT_EQ(log, (Log{"Pre", "EnergyBar(0.4)", "GameStart"}));
    EXPECT_EQ(keys.GetStartGamePlayCount(), 1) << "one more run started, exactly once";
}

TEST_F(PlayerSelectionManagerTest, ThePlayCountStopsAtTheTopOfItsRange) {
    Build();
    // One more would overflow the signed 32-bit count, so the run still starts but the count stays
    // where it is.
    keys.SetStartGamePlayCount(std::numeric_limits<int32_t>::max());
    manager->CallGameStartEvent(playButton);
    ASSERT_GT(FramesUntilLogged("GameStart"), 0);
    EXPECT_EQ(keys.GetStartGamePlayCount(), std::numeric_limits<int32_t>::max());
}

// Energy has to be above 0, and a negative value counts as none. The call stops before cloning,
// though energyCount still takes the value that was read.
TEST_F(PlayerSelectionManagerTest, ACharacterWithoutEnergyOnlyShowsTheTooltip) {
    Build();
    for (int energy : {0, -1}) {
        SCOPED_TRACE(energy);
        chars[0].playerCredentials.Energy = energy;
        const size_t objects = scene.objects().size();

        manager->CallGameStartEvent(playButton);
        EXPECT_TRUE(tooltip->activeSelf());
        EXPECT_EQ(manager->energyCount, energy);
        EXPECT_EQ(scene.objects().size(), objects) << "nothing cloned";
        EXPECT_EQ(manager->currentSelectedPlayer.get(), nullptr);
        EXPECT_TRUE(playButton->interactable);
        EXPECT_TRUE(state.IsMainMenuState());
        EXPECT_FALSE(tracksParent->activeSelf());

        // Longer than the start delay, so a run scheduled in spite of the missing energy would be
        // in the log by now.
        Frames(60);
        EXPECT_TRUE(log.empty()) << "no channel raised";
        EXPECT_EQ(keys.GetStartGamePlayCount(), 0);
        EXPECT_EQ(canvas->renderMode, CanvasRenderMode::ScreenSpaceOverlay);
        tooltip->SetActive(false);
    }
}

// No character is not the same as one without energy: here not even the tooltip appears. The
// selection has to be checked before its energy is read, which would go through a null pointer.
TEST_F(PlayerSelectionManagerTest, WithoutASelectedCharacterPlayDoesNothing) {
    Build();
    manager->currentPlayerCredentials = nullptr;  // the provider answers no character
    const size_t objects = scene.objects().size();

    manager->CallGameStartEvent(playButton);
    Frames(60);
    EXPECT_EQ(scene.objects().size(), objects) << "nothing cloned";
    EXPECT_TRUE(log.empty()) << "no channel raised";
    EXPECT_FALSE(tooltip->activeSelf());
    EXPECT_TRUE(playButton->interactable);
    EXPECT_TRUE(state.IsMainMenuState());
    EXPECT_EQ(keys.GetStartGamePlayCount(), 0);
}

TEST_F(PlayerSelectionManagerTest, ProviderChannelsAnswerAndStaySubscribedOnceThroughDeactivation) {
    Build();
    EXPECT_EQ(current.Ask(), &chars[0]);
    EXPECT_EQ(selectedObject.Ask(), nullptr) << "no run yet";
    manager->Next();
    EXPECT_EQ(current.Ask(), &chars[1]);

    const struct {
        int energy;
        int answer;
    } energies[] = {{3, 1}, {1, 1}, {0, 0}, {-2, 0}};
    // The answer is 1 or 0, not the amount: 3 and 1 both give 1, while 0 and -2 give 0. Energy is
    // read at each call, so changing the asset is enough.
    for (const auto& e : energies) {
        chars[1].playerCredentials.Energy = e.energy;
        EXPECT_EQ(hasEnergy.Ask(), e.answer) << "energy " << e.energy;
    }

    GameObject& other = scene.CreateGameObject("Other");
    // The channel has a subscriber, but raising it changes neither the character nor the object;
    // the direct call below is what sets the object.
    setPlayer.Raise(&chars[2], &other);
    EXPECT_EQ(manager->currentPlayerCredentials, &chars[1]) << "setting a player takes no action";
    EXPECT_EQ(manager->currentSelectedPlayer.get(), nullptr);
    manager->SetCurrentSelectedPlayer(&other);
    EXPECT_EQ(selectedObject.Ask(), &other);

    // Hidden with the menu, it still answers; shown again, it does not answer twice.
    manager->gameObject().SetActive(false);
    EXPECT_EQ(current.Ask(), &chars[1]);
    manager->gameObject().SetActive(true);
    EXPECT_EQ(current.SubscriberCount(), 1u);
    EXPECT_EQ(selectedObject.SubscriberCount(), 1u);
    EXPECT_EQ(hasEnergy.SubscriberCount(), 1u);
    EXPECT_EQ(setPlayer.SubscriberCount(), 1u);
}

}  // namespace
}  // namespace hh
