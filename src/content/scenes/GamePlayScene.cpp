#include "content/scenes/GamePlayScene.h"

#include "character/PlayersContainerAsset.h"
#include "content/prefabs/RunTemplates.h"
#include "content/scenes/CourseBuilder.h"
#include "content/scenes/RunHud.h"
#include "core/Assets.h"
#include "core/DelegateEventAsset.h"
#include "core/DelegateEventBoolAsset.h"
#include "core/DelegateReturnBoolAsset.h"
#include "core/DelegateReturnPlayerCredentialsAsset.h"
#include "core/DelegateWithPlayerCredentialsAsset.h"
#include "core/DelegateWithTimeEventAsset.h"
#include "core/FloatValueAsset.h"
#include "core/SoundDataAsset.h"
#include "persistence/CharacterDialogueManager.h"
#include "persistence/GameKeys.h"
#include "persistence/GameKeysAsset.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "run/InputManager.h"
#include "run/SpeedBoastManager.h"

namespace hh {

namespace {
// Room above the run HUD's gauges for the pause button and the coin counter.
constexpr float kTopBarHeight = 160.0f;
}  // namespace

InputManager& AddInputManager(Scene& scene, Assets& assets) {
    auto& input = scene.CreateGameObject("InputManager").AddComponent<InputManager>();
    input.CharacterJumpEvent = &assets.channel<DelegateWithTimeEventAsset>("CharacterJumpEvent");
    input.JumpValue = &assets.get<FloatValueAsset>("JumpValue");
    input.PlayRunAnimationEvent = &assets.channel<DelegateEventAsset>("PlayRunAnimationEvent");
    input.PlayJumpAnimationEvent = &assets.channel<DelegateEventAsset>("PlayJumpAnimationEvent");
    input.JumpButtonEvent = &assets.channel<DelegateEventAsset>("JumpButtonEvent");
    input.CheckJumpTutorialEvent = &assets.channel<DelegateEventAsset>("CheckJumpTutorialEvent");
    input.StopJumpTutorialEvent = &assets.channel<DelegateEventAsset>("StopJumpTutorialEvent");
    return input;
}

SpeedBoastManager& AddSpeedBoastManager(Scene& scene, Assets& assets,
                                        DelegateReturnPlayerCredentialsAsset* currentCharacter) {
    GameObject& boostObject = scene.CreateGameObject("SpeedBoastManager");
    auto& boost = boostObject.AddComponent<SpeedBoastManager>();
    boost.GetCurrentPlayerCredentialsEvent = currentCharacter;
    boost.CharacterJumpEvent = &assets.channel<DelegateWithTimeEventAsset>("CharacterJumpEvent");
    boost.ActivateSpeedBoastEvent = &assets.channel<DelegateEventAsset>("ActivateSpeedBoastEvent");
    boost.speedBoastParticleEffectEvent =
        &assets.channel<DelegateEventBoolAsset>("speedBoastParticleEffectEvent");
    boost.IsSpeedBoastModeEvent = &assets.channel<DelegateReturnBoolAsset>("IsSpeedBoastModeEvent");
    boost.AS = &boostObject.AddComponent<AudioSource>();
    boost.soundData = &assets.single<SoundDataAsset>();
    return boost;
}

void BuildGamePlayScene(Scene& scene, Assets& assets) {
    // The key store is seeded before the save records are read, so that on a fresh store the records
    // are created from characters already reset to their authored state.
    auto& gameKeys = scene.CreateGameObject("GameKeys").AddComponent<GameKeys>();
    gameKeys.gameKeysAsset = &assets.single<GameKeysAsset>();

    auto& dialogue =
        scene.CreateGameObject("CharacterDialogueManager").AddComponent<CharacterDialogueManager>();
    dialogue.playerContainer = &assets.single<PlayersContainerAsset>();
    dialogue.gameKeys = &assets.single<GameKeysAsset>();
    dialogue.SaveCharacterCredentialsEvent =
        &assets.channel<DelegateWithPlayerCredentialsAsset>("SaveCharacterCredentialsEvent");

    auto& input = AddInputManager(scene, assets);
    (void)AddSpeedBoastManager(
        scene, assets,
        &assets.channel<DelegateReturnPlayerCredentialsAsset>("GetCurrentPlayerCredentialsEvent"));

    // The course builds its first segments, hidden, as the scene wakes.
    (void)BuildCourse(scene, assets, assets.single<RunTemplates>().hurdles);

    // The run HUD, hidden until a run starts. The turn-back button is wired by what runs the turn back.
    const RunHud hud = BuildRunHud(scene, assets, {.topBarHeight = kTopBarHeight});
    hud.JumpButton.onPressed.AddListener(input, &InputManager::ButtonPressDown);
    hud.JumpButton.onReleased.AddListener(input, &InputManager::ButtonPressUp);
    hud.gamePlayDialogue.SetActive(false);
}

}  // namespace hh
