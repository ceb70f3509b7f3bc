// The components that cannot work without their links take them when they are added: none of them
// can be made without its links, and each is made from them alone. Checked as the tests compile.

#include <type_traits>

#include "analytics/CustomAnalytics.h"
#include "currency/CurrencyAnimationSystem.h"
#include "currency/CurrencyManager.h"
#include "currency/CurrencyUIManager.h"
#include "flow/CharacterEnergyHandler.h"
#include "flow/DailyRun.h"
#include "flow/GameManager.h"
#include "flow/GamePlayUI.h"
#include "flow/PauseManager.h"
#include "flow/PlayerSelectionManager.h"
#include "flow/RunFeedback.h"
#include "flow/RunOutcomeAnnouncer.h"
#include "flow/RunOutcomeFigures.h"
#include "flow/SoundsManager.h"
#include "flow/TutorialManager.h"
#include "menu/AccessoryBoxUIInfo.h"
#include "menu/AccessoryDialogueManager.h"
#include "menu/BuyAndSellDialogueManager.h"
#include "menu/CharacterUpgradeStatsManager.h"
#include "menu/DailyTableUI.h"
#include "menu/MainMenuUI.h"
#include "menu/RedressRelay.h"
#include "menu/SettingsManager.h"
#include "menu/ShopBoxMark.h"
#include "menu/ShopWindow.h"
#include "persistence/CharacterDialogueManager.h"
#include "persistence/GameKeys.h"
#include "presentation/AffordableLook.h"
#include "presentation/BottleCountBadge.h"
#include "presentation/CameraFollow.h"
#include "presentation/CameraShake.h"
#include "presentation/CarouselSlide.h"
#include "presentation/CharacterNamePlate.h"
#include "presentation/FadeOutOnEvent.h"
#include "presentation/PlayButtonLook.h"
#include "presentation/PurchaseCelebration.h"
#include "presentation/UnaffordablePress.h"
#include "run/BottleInfo.h"
#include "run/CharacterAnimatorController.h"
#include "run/CharacterBody.h"
#include "run/CharacterBottleManager.h"
#include "run/CharacterCollectableHandler.h"
#include "run/CharacterDisplay.h"
#include "run/CharacterMovement.h"
#include "run/CharacterSlopeHandler.h"
#include "run/CharacterStamina.h"
#include "run/CoinInfo.h"
#include "run/GhostRun.h"
#include "run/HomeArrival.h"
#include "run/HurdleInfo.h"
#include "run/InputManager.h"
#include "run/PlayerCredentialsManager.h"
#include "run/PlayerCredentialsUIManager.h"
#include "run/PointOfNoReturnMarker.h"
#include "run/RagdollHandler.h"
#include "run/RunCameraFraming.h"
#include "run/SpeedBoastManager.h"
#include "track/LevelCompleteDetection.h"
#include "track/RandomTrackGeneration.h"
#include "track/TriggerBasedOnDelegateEvent.h"
#include "track/TutorialTrigger.h"

namespace hh {
namespace {

// Only carries a list of types to the checks below. It has no members, so creating one constructs
// none of the components.
template <class... T>
struct ComponentList {};

using LinkedComponents = ComponentList<
    CustomAnalytics, CurrencyAnimationSystem, CurrencyManager, CurrencyUIManager, CharacterEnergyHandler,
    DailyRun, GameManager, GamePlayUI, PlayerSelectionManager, RunFeedback, RunOutcomeAnnouncer,
    RunOutcomeFigures, SoundsManager, TutorialManager, CharacterCollectableHandler, CharacterMovement,
    CharacterSlopeHandler, CharacterStamina, GhostRun, HomeArrival, HurdleInfo, InputManager,
    PlayerCredentialsManager, PlayerCredentialsUIManager, PointOfNoReturnMarker, RunCameraFraming,
    SpeedBoastManager, LevelCompleteDetection, TutorialTrigger, CharacterDialogueManager, CameraShake,
    FadeOutOnEvent, AccessoryBoxUIInfo, AccessoryDialogueManager, BuyAndSellDialogueManager, DailyTableUI,
    MainMenuUI, RedressRelay, SettingsManager, ShopBoxMark, ShopWindow, AffordableLook, BottleCountBadge,
    CameraFollow, CarouselSlide, CharacterNamePlate, PlayButtonLook, PurchaseCelebration, UnaffordablePress,
    BottleInfo, CoinInfo, CharacterAnimatorController, CharacterDisplay, RagdollHandler, CharacterBody,
    CharacterBottleManager, RandomTrackGeneration, TriggerBasedOnDelegateEvent, PauseManager, GameKeys,
    CharacterUpgradeStatsManager>;

// The parameter is unnamed because its value does not matter; it is there so that the compiler can
// deduce T... from the list. The fold joins one answer per component with &&, so a single
// component that can be made without arguments turns the whole result false.
template <class... T>
constexpr bool NoneWithoutLinks(ComponentList<T...>) {
    // The trait is also false when a default constructor exists but is not accessible, so this
    // check alone does not show that a component can be made at all. The check below covers that
    // side.
    return (!std::is_default_constructible_v<T> && ...);
}
template <class... T>
constexpr bool EachFromItsLinks(ComponentList<T...>) {
    // Each listed type must have an accessible nested type called Links; without it the line fails
    // to compile instead of giving false. The trait asks for direct construction from one const
    // Links, so explicit constructors such as TutorialTrigger's pass, while one that needs a
    // second argument or a non-const Links does not.
    return (std::is_constructible_v<T, const typename T::Links&> && ...);
}

// Covers just the types named in LinkedComponents, so a new component with links has to be added
// there by hand, along with its header: the traits need the complete type.
static_assert(NoneWithoutLinks(LinkedComponents{}), "a component with links can be made without them");
// The message speaks for the list as a whole and does not name the component that broke the rule.
static_assert(EachFromItsLinks(LinkedComponents{}), "a component is no longer made from its links");

}  // namespace
}  // namespace hh
