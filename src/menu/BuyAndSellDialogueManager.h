#pragma once
// The one buy, sell and equip dialogue of the shop. A shop box asks it to open with its kind's id and
// its own object; the dialogue shows the item, and its buttons buy (and wear at once), sell back for the
// full price, or wear an owned item. After a buy or sell press the kind's list re-sorts, also when the
// wallet was short and nothing changed.
//
// Selling the item its kind's global selection names also clears that selection: otherwise the next
// derivation of the character's values would put the sold item back on, a bonus without ownership.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "character/AccessoryKind.h"
#include "core/ChannelTypes.h"
#include "core/Subscription.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace hh {

class AccessoryBoxUIInfo;
class AudioSource;
class BuyAndSellDialogueUIManager;
class Button;
class Text;
class ContainerAsset;
class GameKeysAsset;
class SoundDataAsset;

class BuyAndSellDialogueManager : public Component {
  public:
    // What the dialogue cannot work without, given when it is added.
    struct Links {
        DelegateEventIntegerAndObjectAsset& openBuyAndSellDialogueParentEvent;  // handled
        ContainerAsset& container;
        GameKeysAsset& gameKeys;
        DelegateWithFloatAndBoolAsset& CallToUpdateCoinsEvent;
        DelegateEventAsset& UpdatePlayerCredentialsTransitionHappenEvent;
        DelegateWithStringAsset& CustomAnalyticsEvent;
        SoundDataAsset& SoundData;
    };
    explicit BuyAndSellDialogueManager(const Links& links) : links(links) {}

    const Links links;
    Ref<GameObject> dialogue;  // shown and hidden as a whole
    Ref<BuyAndSellDialogueUIManager> buyAndSellDialogueUIManager;
    Ref<GameObject> CurrentSelectedObject;  // the box last opened for; kept after hiding
    int32_t CurrentSelectedId = -1;         // the kind id last opened with
    // Each kind's list re-sort, by kind.
    std::array<DelegateEventAsset*, kAccessoryKinds.size()> sortBuyAndSellBoxesEvents{};
    Ref<GameObject> EquipButton;  // shown only for owned items
    // On the item already worn the equip button says so and takes no press.
    Ref<Button> equipButtonControl;
    Ref<Text> equipLabel;
    Ref<AudioSource> AS;

    // Handler of the open request: `Id` is the kind's id, `obj` the box's object.
    void OpenBuyAndSellDialogue(int32_t Id, GameObject* obj);
    // Bound to the main button: sells an owned item, or buys one the wallet affords.
    void BuyAndSellButtonClick();
    // Bound to the equip button.
    void EquipedButtonClick();
    // The price a press of the main button would pay now: the shown item's, while it is not owned;
    // empty otherwise (a sale, or nothing shown).
    [[nodiscard]] std::string PriceOfPress() const;

    void OnEnable() override;

  private:
    // The kind of the box last opened for, when it is a box of the kind its id names.
    [[nodiscard]] std::optional<AccessoryKind> SelectedKind(const AccessoryBoxUIInfo* box) const;
    void CallCustomAnalyticsEvent(const std::string& message);
    void HideDialogue();

    Subscriptions subscriptions_;
};

}  // namespace hh
