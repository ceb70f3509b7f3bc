#pragma once
// The main menu's panel for the character on show: its four upgradable stats as percentages and fill
// bars with the next upgrade's price (or a max marker), each upgrade button's look by the wallet (dimmed
// on a character not yet owned), the energy count, bar and refill timer, and Play for an owned character or a
// buy button with its price. It redraws on every character update, hides the menu when a run starts and
// animates the energy bar when energy is spent.
//
// Rows the scene leaves out (no text, image or object assigned) are skipped.

#include <glm/glm.hpp>
#include <string>

#include "core/ChannelTypes.h"
#include "core/Subscription.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace hh {

class Button;
class GameKeysAsset;
class Image;
class PlayerCredentialsAsset;
class Text;
struct Sprite;

class MainMenuUI : public Component {
  public:
    // One upgrade button's looks.
    struct Upgrade {
        Ref<Image> imageBtn;
        const Sprite* availableSprite = nullptr;
        const Sprite* UnavailableSprite = nullptr;
        // The price next to the button, drawn in `priceColour`, or in `shortColour` while the wallet
        // does not cover it.
        Ref<Text> price;
        glm::vec4 priceColour{1.0f};
        glm::vec4 shortColour{1.0f, 0.45f, 0.42f, 1.0f};
    };
    // The character's buy button, in its colour while affordable and in the short look (a dark button
    // with its label in red) while not.
    glm::vec4 buyColour{0.30f, 0.78f, 0.38f, 1.0f};
    glm::vec4 buyShortColour{0.22f, 0.25f, 0.33f, 1.0f};
    glm::vec4 buyLabelColour{1.0f};
    glm::vec4 buyShortLabelColour{1.0f, 0.7f, 0.66f, 1.0f};

    // What the panel cannot work without, given when it is added.
    struct Links {
        DelegateEventAsset& GameStartEvent;                                    // handled
        DelegateWithPlayerCredentialsAsset& updatePlayerCredentials_UI_Event;  // handled
        DelegateWithStringAsset& EnergyTimer_UI_Event;                         // handled
        DelegateWithTimeEventAsset& EnergyFillBarWithAnimation_UI_Event;       // handled
        DelegateEventThatReturnObjectAsset& getMeCurrentSelectedPlayerEvent;
        DelegateReturnPlayerCredentialsAsset& GetCurrentPlayerCredentialsEvent;
        DelegateWithPlayerCredentialsAndObjectAsset& PlayerSetPlayerEvent;
        GameKeysAsset& gameKeys;
    };
    explicit MainMenuUI(const Links& links) : links(links) {}

    const Links links;
    Ref<GameObject> MainMenuDialogue;
    Ref<Button> PlayButton;
    Ref<Button> CharacterBuyButton;
    Ref<Text> CharacterBuyPriceText;
    Ref<Text> SpeedStatsText;
    Ref<Image> SpeedFillImage;
    Ref<Text> SpeedUpgradePrice;
    Ref<GameObject> SpeedUpgradeMax;
    Upgrade SpeedUpgrade;
    Ref<Text> StaminaText;
    Ref<Image> StaminaFillImage;
    Ref<Text> StaminaUpgradePrice;
    Ref<GameObject> StaminaUpgradeMax;
    Upgrade StaminaUpgrade;
    Ref<Text> StrengthText;
    Ref<Image> StrengthFillImage;
    Ref<Text> StrengthUpgradePrice;
    Ref<GameObject> StrengthUpgradeMax;
    Upgrade StrengthUpgrade;
    Ref<Text> MudSpeedText;  // never written here
    Ref<Text> JumpSpeedText;
    Ref<Image> JumpFillImage;
    Ref<Text> JumpUpgradePrice;
    Ref<GameObject> JumpUpgradeMax;
    Upgrade JumpUpgrade;
    Ref<Text> EnergyText;
    Ref<Image> EnergyFillBar;
    Ref<Text> EnergyTimerText;
    Ref<GameObject> EnergyTimerParent;

    // The full redraw for `playerCredentials` (nothing for none).
    void UpdatePlayerCredentials_UI_Event(PlayerCredentialsAsset* playerCredentials);
    void ReadyUIForGameStart();
    void EnergyTimer_UI_(const std::string& value);
    // `speed`: the bar animation's duration in seconds.
    void EnergyFillBarWithAnimation(float speed);
    // Wired to the turn-back control: the runner is on its way home.

    void Awake() override;
    void OnEnable() override;
    void Start() override;

  private:
    void UpgradeButtonAvailablityCheck(const Upgrade& u, const std::string& coins, const std::string& v,
                                       bool capped, bool owned);
    static void UpdateFillImage(Image* i, float min, float max, float value);
    void updateEnergyText(const PlayerCredentialsAsset* playerCredentials);

    Subscriptions subscriptions_;
};

}  // namespace hh
