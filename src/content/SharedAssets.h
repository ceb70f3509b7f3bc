#pragma once
// The shared channels and value holders every scene wires its components to: one struct, owned by the
// asset registry (`GameChannels::Of(assets)`), whose field names are the channel names, so a builder
// writes `channels.GameOverEvent` and a misspelt name does not compile. The channels each character
// owns come with the character (character/CharacterChannels.h).

#include "core/Channel.h"
#include "core/FloatValueAsset.h"
#include "core/LayerMaskAsset.h"

namespace hh {

class Assets;

struct GameChannels {
    DelegateEventAsset JumpButtonEvent;
    DelegateEventAsset playerRunAnimationEvent;
    DelegateEventAsset PlayJumpAnimationEvent;
    DelegateEventAsset CharcterTurnBackEvent;
    DelegateEventAsset ActivateSpeedBoastEvent;
    DelegateEventAsset Pre_GameStartEvent;
    DelegateEventAsset GameStartEvent;
    DelegateEventAsset LevelCompletePopUpAppearedEvent;
    DelegateEventAsset GameOverPopUpAppearedEvent;
    DelegateEventAsset showGameCurrentEvent;
    DelegateEventAsset UpdatePlayerCredentialsTransitionHappenEvent;
    DelegateEventAsset sortHatBuyAndSellBoxesEvent;
    DelegateEventAsset sortBuyAndSellBoxesEvent;
    DelegateEventAsset sortGloveBuyAndSellBoxesEvent;
    DelegateEventAsset sortBackPackBuyAndSellBoxesEvent;
    DelegateEventAsset sortBeltBuyAndSellBoxesEvent;
    DelegateEventAsset CheckJumpTutorialEvent;
    DelegateEventAsset StopJumpTutorialEvent;
    DelegateEventAsset CheckTurnBackTutorialEvent;
    DelegateEventAsset StopTurnBackTutorialEvent;
    DelegateEventAsset TrackGenerationEvent;
    DelegateEventBoolAsset GamePlayJumpUISettingEvent;
    DelegateEventBoolAsset speedBoastParticleEffectEvent;
    DelegateWithIntegerAsset DistanceDisplayUIEvent;
    DelegateWithTimeEventAsset CharacterJumpEvent;
    DelegateWithTimeEventAsset rotateCameraEvent;
    DelegateWithTimeEventAsset GameOverEvent;
    DelegateWithTimeEventAsset LevelCompleteEvent;
    DelegateWithTimeEventAsset EnergyFillBarWithAnimation_UI_Event;
    DelegateWithFloatAndBoolAsset CallToUpdateCoinsEvent;
    DelegateWithTwoFloatsAsset staminaEventAsset;
    DelegateWithTwoFloatsAsset staminaFillImageEventAsset;
    DelegateWithTwoFloatsAsset weightEventAsset;
    DelegateWithTwoFloatsAsset weightFillImageEventAsset;
    // (stamina needed to get home, stamina maximum), every moving frame.
    DelegateWithTwoFloatsAsset PointOfNoReturnEvent;
    // (stamina lost, stamina left), when a hurdle hurts the runner.
    DelegateWithTwoFloatsAsset HurdleHitEvent;
    DelegateWithStringAsset EnergyTimer_UI_Event;
    DelegateWithStringAsset UpdateCoinsUIEvent;
    DelegateWithStringAsset CustomAnalyticsEvent;
    // The wallet's new amount, right after a run's pile was banked.
    DelegateWithStringAsset WalletChangedEvent;
    DelegateEventWithObjectAsset SendCoinWithAnimationEvent;
    // The object that crossed the home line.
    DelegateEventWithObjectAsset HomeLineCrossedEvent;
    DelegateEventIntegerAndObjectAsset openBuyAndSellDialogueParentEvent;
    DelegateWithPlayerCredentialsAsset updatePlayerCredentials_UI_Event;
    // Raised with a character right after it changes, to store its save record at once.
    DelegateWithPlayerCredentialsAsset SaveCharacterCredentialsEvent;
    DelegateWithPlayerCredentialsAndObjectAsset PlayerSetPlayerEvent;
    DelegateReturnBoolAsset isSlopeDownword;
    DelegateReturnBoolAsset isSlopeUpwordEvent;
    DelegateReturnBoolAsset IsSpeedBoastModeEvent;
    DelegateReturnIntegerAsset PlayerHasEnergyEvent;
    DelegateReturnPlayerCredentialsAsset GetCurrentPlayerCredentialsEvent;
    DelegateEventThatReturnObjectAsset getMeCurrentSelectedPlayerEvent;

    // Value holders. The runner's ground and slope rays start inside its own capsule: both masks see
    // everything but it.
    FloatValueAsset JumpValue;
    LayerMaskAsset groundLayerMask;
    LayerMaskAsset layerMask;

    // The registry's one catalogue, made by CreateSharedAssets.
    static GameChannels& Of(Assets& assets);
};

// Where the registry's named assets are declared, as its error names it (from the repository root).
inline constexpr const char* kSharedAssetsFile = "src/content/SharedAssets.cpp";

// Makes the catalogue and the registry's single assets, with their start-up values.
void CreateSharedAssets(Assets& assets);

}  // namespace hh
