#include "content/scenes/OutcomePopUps.h"

#include <string>

#include "content/SharedAssets.h"
#include "content/scenes/UiKit.h"
#include "core/Assets.h"
#include "core/Channel.h"
#include "core/GameStatesAsset.h"
#include "core/SoundDataAsset.h"
#include "flow/GameOverUI.h"
#include "flow/LevelCompleteUI.h"
#include "flow/RunOutcomeAnnouncer.h"
#include "flow/RunOutcomeFigures.h"
#include "flow/SoundsManager.h"
#include "persistence/GameKeysAsset.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/KeyboardShortcuts.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/tween/Ease.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "presentation/AssignMultipleScaleOnStart.h"
#include "run/InputManager.h"

namespace hh {

namespace {

constexpr glm::vec4 kCompletionHeader{0.09f, 0.50f, 0.20f, 1.0f};
constexpr glm::vec4 kFailureHeader{0.72f, 0.16f, 0.14f, 1.0f};
// The failure's card: header, the coins lost with a word of advice, and Retry.
constexpr float kLowCardHeight = 660.0f;
// The completion pop-up waits for the dance and the coins' flight into the counter.
constexpr float kCompletionEntranceDelay = 1.6f;

// Pointers into one built pop-up, owned by the scene. The card is kept as a Transform because the
// extra lines are parented to it after the shared layout is done.
struct PopUp {
    GameObject* root = nullptr;
    Transform* card = nullptr;
    Button* retry = nullptr;
};

// A dimmed screen with a card: a coloured header with the title and the card's body below it.
// `low` puts a shorter card at the bottom of the screen, under a lighter veil, leaving the view above it
// clear (the fallen runner of a failed run).
PopUp AddPopUp(Scene& scene, Transform& canvas, const std::string& name, const std::string& title,
               glm::vec4 header, SpriteId icon, float entranceDelay, bool low = false) {
    PopUp out;
    GameObject& root = UiStretched(scene, name, canvas);
    // Catches stray taps too.
    AddImage(root, SpriteId::WhiteSquare, {0.02f, 0.03f, 0.08f, low ? 0.2f : 0.45f});
    GameObject& card = low ? UiObject(scene, "Card", root.transform(), {0.5f, 0.0f}, {0.5f, 0.0f},
                                      {0.0f, 40.0f}, {920.0f, kLowCardHeight})
                           : UiObject(scene, "Card", root.transform(), {0.5f, 0.5f}, {0.5f, 0.5f},
                                      {0.0f, 60.0f}, {920.0f, 1060.0f});
    AddImage(card, SpriteId::RoundedPanel, Palette::kPanelSolid).raycastTarget = false;
    GameObject& band = UiObject(scene, "Header", card.transform(), {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -30.0f},
                                {840.0f, 170.0f});
    AddImage(band, SpriteId::Ribbon, header).raycastTarget = false;
    GameObject& titleObject = UiStretched(scene, "Title", band.transform(), 10.0f);
    // Clear of the icon that the low card carries on the header's left.
    if (low)
        static_cast<RectTransform&>(titleObject.transform())
            .Place({0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {60.0f, 0.0f}, {-160.0f, -20.0f});
    AddText(titleObject, title, 64.0f, Palette::kLabel, true);
    GameObject& iconObject = low ? UiObject(scene, "Icon", band.transform(), {0.0f, 0.5f}, {0.0f, 0.5f},
                                            {24.0f, 0.0f}, {110.0f, 110.0f})
                                 : UiObject(scene, "Icon", card.transform(), {0.5f, 1.0f}, {0.5f, 1.0f},
                                            {0.0f, -230.0f}, {170.0f, 170.0f});
    // On the red header the icon is drawn white, to stand out from it.
    const glm::vec4 iconColour =
        icon == SpriteId::Coin ? Palette::kGold : (low ? Palette::kLabel : Palette::kWarning);
    AddImage(iconObject, icon, iconColour).raycastTarget = false;

    out.retry =
        &AddLabelButton(scene, card.transform(), "RetryButton", {0.5f, 0.0f}, {0.0f, low ? 90.0f : 120.0f},
                        {560.0f, low ? 150.0f : 170.0f}, Palette::kPlay, "RETRY", low ? 76.0f : 84.0f);
    (void)AddKeyHint(scene, card.transform(), "KeyHint", {0.5f, 0.0f}, {0.0f, 16.0f}, 800.0f,
                     "Enter or Esc to go on");

    // The card grows in when the pop-up is shown.
    auto& entrance = root.AddComponent<AssignMultipleScaleOnStart>();
    entrance.ScaleStart = glm::vec3(0.0f);
    entrance.ScaleEnd = glm::vec3(1.0f);
    entrance.ObjToScale = {&card.transform()};
    entrance.speed = 0.25f;  // as quick as the panels' ease
    entrance.OnEnableBool = true;
    entrance.initialDelay = entranceDelay;
    entrance.SpeedType = Ease::OutBack;
    card.transform().SetLocalScale(glm::vec3(0.0f));

    out.root = &root;
    out.card = &card.transform();
    return out;
}

// Adds one centred line whose top edge is y units from the card's top, so y is negative. The box
// is 1.4 times the text size: the 40 unit label at -540 is 56 high and ends at -596, leaving 14
// before the wallet line at -610.
Text& AddLine(Scene& scene, Transform& card, const std::string& name, float y, const std::string& value,
              float size, glm::vec4 colour) {
    GameObject& object =
        UiObject(scene, name, card, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, y}, {820.0f, size * 1.4f});
    return AddText(object, value, size, colour, true);
}

}  // namespace

OutcomePopUpObjects BuildOutcomePopUps(Scene& scene, Assets& assets, InputManager& input) {
    GameChannels& channels = GameChannels::Of(assets);
    OutcomePopUpObjects out;
    auto& state = assets.single<GameStatesAsset>();
    auto* completionShown = &channels.LevelCompletePopUpAppearedEvent;
    auto* failureShown = &channels.GameOverPopUpAppearedEvent;

    GameObject& canvas = AddCanvas(scene, "PopUpCanvas", 4);

    PopUp completion = AddPopUp(scene, canvas.transform(), "LevelCompletePopUp", "HOME SAFE",
                                kCompletionHeader, SpriteId::Coin, kCompletionEntranceDelay);
    Text& banked = AddLine(scene, *completion.card, "Banked", -410.0f, "+0", 110.0f, Palette::kGold);
    AddLine(scene, *completion.card, "BankedLabel", -540.0f, "COINS BANKED", 40.0f, Palette::kSoftLabel);
    Text& wallet = AddLine(scene, *completion.card, "Wallet", -610.0f, "", 56.0f, Palette::kLabel);
    completion.root->SetActive(false);

    PopUp failure = AddPopUp(scene, canvas.transform(), "GameOverPopUp", "OUT OF STAMINA", kFailureHeader,
                             SpriteId::Stamina, 0.0f, /*low=*/true);
    Text& lost = AddLine(scene, *failure.card, "Lost", -235.0f, "", 80.0f, Palette::kLabel);
    AddLine(scene, *failure.card, "LostLabel", -355.0f, "Turn back sooner to bring them home", 38.0f,
            Palette::kSoftLabel);
    failure.root->SetActive(false);
    (void)AddUiCues(canvas, assets, {completion.retry, failure.retry});

    GameObject& logic = scene.CreateGameObject("RunOutcome");
    auto& levelComplete = logic.AddComponent<RunOutcomeAnnouncer>(
        RunOutcomeAnnouncer::Links{.OutcomeEvent = channels.LevelCompleteEvent,
                                   .PopUpAppearedEvent = *completionShown,
                                   .GameStates = state});
    levelComplete.outcome = RunOutcome::LevelComplete;
    auto& gameOver = logic.AddComponent<RunOutcomeAnnouncer>(RunOutcomeAnnouncer::Links{
        .OutcomeEvent = channels.GameOverEvent, .PopUpAppearedEvent = *failureShown, .GameStates = state});
    gameOver.outcome = RunOutcome::GameOver;
    auto& completionUi = logic.AddComponent<LevelCompleteUI>();
    completionUi.LevelCompletePopUpAppearedEvent = completionShown;
    completionUi.Dialogue = completion.root;
    auto& failureUi = logic.AddComponent<GameOverUI>();
    failureUi.GameOverPopUpAppearedEvent = failureShown;
    failureUi.Dialogue = failure.root;
    auto& sounds = logic.AddComponent<SoundsManager>(SoundsManager::Links{
        .soundDataAsset = assets.single<SoundDataAsset>(),
        .levelCompleteTriggerEvent = *completionShown,
        .gameOverTriggerEvent = *failureShown,
    });
    sounds.AS = &logic.AddComponent<AudioSource>();
    // The lose sound belongs to the collapse, 5 s before this pop-up: the run's feedback plays it there
    // (RunFeedback), so the pop-up does not play it a second time.
    sounds.playLoseSound = false;
    auto& figures = logic.AddComponent<RunOutcomeFigures>(RunOutcomeFigures::Links{
        .GameStartEvent = channels.GameStartEvent,
        .LevelCompletePopUpAppearedEvent = *completionShown,
        .GameOverPopUpAppearedEvent = *failureShown,
        .getMeCurrentSelectedPlayerEvent = channels.getMeCurrentSelectedPlayerEvent,
        .gameKeys = assets.single<GameKeysAsset>(),
    });
    figures.bankedText = &banked;
    figures.walletText = &wallet;
    figures.lostText = &lost;

    // Retry leaves the run through a fresh load of the gameplay scene.
    for (Button* retry : {completion.retry, failure.retry})
        retry->onClick.AddListener(input, &InputManager::ResetScene);

    auto& shortcuts = canvas.AddComponent<KeyboardShortcuts>();
    for (Button* retry : {completion.retry, failure.retry}) {
        shortcuts.Add(Key::Enter, *retry).padButton = PadButton::Start;
        shortcuts.Add(Key::Escape, *retry).padButton = PadButton::B;
    }

    out.completion = completion.root;
    out.failure = failure.root;
    out.completionRetry = completion.retry;
    out.failureRetry = failure.retry;
    return out;
}

}  // namespace hh
