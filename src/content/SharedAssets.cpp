#include "content/SharedAssets.h"

#include <initializer_list>
#include <string_view>

#include "content/GameLayers.h"
#include "core/Assets.h"
#include "core/Channel.h"
#include "core/FloatValueAsset.h"
#include "core/GameStatesAsset.h"
#include "core/LayerMaskAsset.h"
#include "core/SoundDataAsset.h"
#include "currency/Wallet.h"
#include "persistence/GameKeysAsset.h"
#include "track/DailyCourseAsset.h"

namespace hh {

namespace {
template <class T>
void Create(Assets& assets, std::initializer_list<std::string_view> names) {
    for (std::string_view name : names) (void)assets.get<T>(name);
}
}  // namespace

void CreateSharedAssets(Assets& assets) {
    // Channels of the run, of run start and end, and of coins, shop and tutorial. The seven channels
    // each character owns are created with the character (see ContentLoader).
    Create<DelegateEventAsset>(assets, {"JumpButtonEvent",
                                        "playerRunAnimationEvent",
                                        "PlayJumpAnimationEvent",
                                        "PlayRunAnimationEvent",
                                        "playerJumpAnimationEvent",
                                        "CharcterTurnBackEvent",
                                        "ActivateSpeedBoastEvent",
                                        "Pre_GameStartEvent",
                                        "GameStartEvent",
                                        "LevelCompletePopUpAppearedEvent",
                                        "GameOverPopUpAppearedEvent",
                                        "levelCompleteTriggerEvent",
                                        "gameOverTriggerEvent",
                                        "showGameCurrentEvent",
                                        "UpdatePlayerCredentialsTransitionHappenEvent",
                                        "sortHatBuyAndSellBoxesEvent",
                                        "sortBuyAndSellBoxesEvent",
                                        "sortGloveBuyAndSellBoxesEvent",
                                        "sortBackPackBuyAndSellBoxesEvent",
                                        "sortBeltBuyAndSellBoxesEvent",
                                        "CheckJumpTutorialEvent",
                                        "StopJumpTutorialEvent",
                                        "CheckTurnBackTutorialEvent",
                                        "StopTurnBackTutorialEvent",
                                        "TrackGenerationEvent",
                                        "SavePreviousTracksEvent"});
    Create<DelegateEventBoolAsset>(assets, {"GamePlayJumpUISettingEvent", "speedBoastParticleEffectEvent"});
    Create<DelegateWithIntegerAsset>(assets, {"DistanceDisplayUIEvent"});
    Create<DelegateWithTimeEventAsset>(assets, {"CharacterJumpEvent", "rotateCameraEvent", "GameOverEvent",
                                                "LevelCompleteEvent", "EnergyFillBarWithAnimation_UI_Event"});
    Create<DelegateWithFloatAndBoolAsset>(assets, {"CallToUpdateCoinsEvent"});
    // PointOfNoReturnEvent: (stamina needed to get home, stamina maximum), every moving frame.
    // HurdleHitEvent: (stamina lost, stamina left), when a hurdle hurts the runner.
    Create<DelegateWithTwoFloatsAsset>(
        assets, {"staminaEventAsset", "staminaFillImageEventAsset", "weightEventAsset",
                 "weightFillImageEventAsset", "PointOfNoReturnEvent", "HurdleHitEvent"});
    // WalletChangedEvent: the wallet's new amount, right after a run's pile was banked.
    Create<DelegateWithStringAsset>(
        assets, {"EnergyTimer_UI_Event", "UpdateCoinsUIEvent", "CustomAnalyticsEvent", "WalletChangedEvent"});
    // HomeLineCrossedEvent: the object that crossed the home line.
    Create<DelegateEventWithObjectAsset>(assets, {"SendCoinWithAnimationEvent", "HomeLineCrossedEvent"});
    Create<DelegateEventIntegerAndObjectAsset>(
        assets, {"openBuyAndSellDialogueParentEvent", "openGloveBuyAndSellDialogueParentEvent"});
    // SaveCharacterCredentialsEvent: raised with a character right after it changes, to store its
    // save record at once.
    Create<DelegateWithPlayerCredentialsAsset>(
        assets, {"updatePlayerCredentials_UI_Event", "SaveCharacterCredentialsEvent"});
    Create<DelegateWithPlayerCredentialsAndObjectAsset>(assets, {"PlayerSetPlayerEvent"});
    Create<DelegateReturnBoolAsset>(assets,
                                    {"isSlopeDownword", "isSlopeUpwordEvent", "IsSpeedBoastModeEvent"});
    Create<DelegateReturnIntegerAsset>(assets, {"PlayerHasEnergyEvent"});
    Create<DelegateReturnPlayerCredentialsAsset>(assets, {"GetCurrentPlayerCredentialsEvent"});
    Create<DelegateEventThatReturnObjectAsset>(assets, {"getMeCurrentSelectedPlayerEvent"});

    // Value holders.
    Create<FloatValueAsset>(assets, {"JumpValue"});
    Create<LayerMaskAsset>(assets, {"groundLayerMask", "layerMask"});
    // The runner's ground and slope rays start inside its own capsule: they see everything but it.
    for (std::string_view name : {"groundLayerMask", "layerMask"}) {
        assets.get<LayerMaskAsset>(name).layerMask = GameLayers::Ground().bits;
    }

    // The game state (fields `gameState` and `GameStates`) and the sound cues have one instance each.
    (void)assets.single<GameStatesAsset>();
    (void)assets.single<DailyCourseAsset>();
    (void)assets.single<SoundDataAsset>();
    auto& wallet = assets.single<Wallet>();
    wallet.gameKeys = &assets.single<GameKeysAsset>();
    wallet.WalletChangedEvent = &assets.channel<DelegateWithStringAsset>("WalletChangedEvent");
}

}  // namespace hh
