/*
 * Redraws the menu panel from one character record, the stored coins and the unlock flags, at
 * start and on each update event. A redraw judges the four upgrade buttons first, then resets the
 * record and writes the texts, bars, energy and the Play or BUY button from it. For an owned
 * character it also raises the player-set event. The timer text and the energy animation arrive on
 * events of their own and touch only the energy widgets.
 */
#include "menu/MainMenuUI.h"

#include <cmath>
#include <string>

#include "character/PlayerCredentialsAsset.h"
#include "character/UniqueIdentityAsset.h"
#include "core/Channel.h"
#include "currency/CurrencyData.h"
#include "menu/ShopUIManager.h"
#include "persistence/GameKeysAsset.h"
#include "platform/math/MathUtil.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "presentation/PanelMotion.h"
#include "run/CharacterMovement.h"

namespace hh {

namespace {

// The percentage text of a stat: its place in the range, 0..100, cut to a whole number.
std::string Percent(float min, float max, float value) {
    // The cast drops the fraction rather than rounding: a value of 11.66 in a range of 5 to 15
    // gives 66.6 and reads "66%".
    const float p = InverseLerp(min, max, value) * 100.0f;
    return std::to_string(static_cast<int>(p)) + "%";
}

void SetText(const Ref<Text>& text, const std::string& value) {
    if (Text* t = text.get()) t->text = value;
}

void SetActive(const Ref<GameObject>& object, bool active) {
    if (GameObject* o = object.get()) o->SetActive(active);
}

// Both counts become floats before the division, so 30 of 40 gives 0.75 and not an integer 0.
float EnergyFraction(const PlayerCredentialsAsset& p) {
    return InverseLerp(0.0f, static_cast<float>(p.playerCredentials.totalEnergy),
                       static_cast<float>(p.playerCredentials.Energy));
}

}  // namespace

void MainMenuUI::Awake() { SetActive(MainMenuDialogue, true); }

void MainMenuUI::OnEnable() {
    // Lets the handlers be added at the first enabling only; a second set would run every redraw
    // twice.
    if (!subscriptions_.FirstTime()) return;
    subscriptions_.Add(&links.GameStartEvent, this, &MainMenuUI::ReadyUIForGameStart);
    subscriptions_.Add(&links.updatePlayerCredentials_UI_Event, this,
                       &MainMenuUI::UpdatePlayerCredentials_UI_Event);
    subscriptions_.Add(&links.EnergyTimer_UI_Event, this, &MainMenuUI::EnergyTimer_UI_);
    subscriptions_.Add(&links.EnergyFillBarWithAnimation_UI_Event, this,
                       &MainMenuUI::EnergyFillBarWithAnimation);
}

void MainMenuUI::Start() {
    // The first drawing, once every component of the scene is awake: the character the selection
    // starts on.
    if (links.GetCurrentPlayerCredentialsEvent.HasSubscribers())
        UpdatePlayerCredentials_UI_Event(links.GetCurrentPlayerCredentialsEvent.Ask());
}

// The record is changed here as well as drawn, through Reset(), so the order of the steps matters.
// `before` and `run` are references to the same member, not copies: the button checks see the
// values from before the reset only because they run ahead of it.
void MainMenuUI::UpdatePlayerCredentials_UI_Event(PlayerCredentialsAsset* playerCredentials) {
    if (playerCredentials == nullptr) return;
    PlayerCredentialsAsset& p = *playerCredentials;
    const std::string coins = links.gameKeys.GetCoins();
    const PlayerCredentialsClass& before = p.playerCredentials;
    // A character without an identity counts as not owned, and the test stops before its Id is
    // read. The panel then offers the BUY button.
    const bool owned =
        p.characterIdentity != nullptr && links.gameKeys.GetPlayerUnlock(p.characterIdentity->Id);
    UpgradeButtonAvailablityCheck(SpeedUpgrade, coins, std::to_string(before.SpeedUpgradePrice),
                                  before.SpeedUpgradeMax, owned);
    UpgradeButtonAvailablityCheck(StaminaUpgrade, coins, std::to_string(before.StaminaUpgradePrice),
                                  before.StaminaUpgradeMax, owned);
    UpgradeButtonAvailablityCheck(StrengthUpgrade, coins,
                                  std::to_string(before.StrengthOfHoldingCoinUpgradePrice),
                                  before.StrengthOfHoldingCoinUpgradeMax, owned);
    UpgradeButtonAvailablityCheck(JumpUpgrade, coins, std::to_string(before.JumpPrice), before.JumpUpgradeMax,
                                  owned);

    // Everything drawn below reads the record as this call leaves it; texts or bars moved above it
    // would show the earlier totals.
    p.Reset();
    const PlayerCredentialsClass& run = p.playerCredentials;
    const float strength = static_cast<float>(run.TotalStrengthOfHoldingCoins);
    SetText(SpeedStatsText, Percent(p.MinMaxSpeed.x, p.MinMaxSpeed.y, run.TotalSpeed));
    SetText(StaminaText, Percent(p.MinMaxStamina.x, p.MinMaxStamina.y, run.TotalStamina));
    SetText(StrengthText,
            Percent(p.MinMaxStrengthOfHoldingCoins.x, p.MinMaxStrengthOfHoldingCoins.y, strength));
    SetText(JumpSpeedText, Percent(p.MinMaxJumpSpeed.x, p.MinMaxJumpSpeed.y, run.TotalJumpSpeed));

    SetText(SpeedUpgradePrice, std::to_string(run.SpeedUpgradePrice));
    SetText(StaminaUpgradePrice, std::to_string(run.StaminaUpgradePrice));
    SetText(StrengthUpgradePrice, std::to_string(run.StrengthOfHoldingCoinUpgradePrice));
    SetText(JumpUpgradePrice, std::to_string(run.JumpPrice));

    // The price and the max marker are switched as opposites, so a row never shows both. The
    // text's whole object is hidden, not just its string.
    auto priceOrMax = [](const Ref<Text>& price, const Ref<GameObject>& max, bool capped) {
        if (Text* t = price.get()) t->gameObject().SetActive(!capped);
        SetActive(max, capped);
    };
    priceOrMax(SpeedUpgradePrice, SpeedUpgradeMax, run.SpeedUpgradeMax);
    priceOrMax(StaminaUpgradePrice, StaminaUpgradeMax, run.StaminaUpgradeMax);
    priceOrMax(StrengthUpgradePrice, StrengthUpgradeMax, run.StrengthOfHoldingCoinUpgradeMax);
    priceOrMax(JumpUpgradePrice, JumpUpgradeMax, run.JumpUpgradeMax);

    UpdateFillImage(SpeedFillImage.get(), p.MinMaxSpeed.x, p.MinMaxSpeed.y, run.TotalSpeed);
    UpdateFillImage(StaminaFillImage.get(), p.MinMaxStamina.x, p.MinMaxStamina.y, run.TotalStamina);
    UpdateFillImage(StrengthFillImage.get(), p.MinMaxStrengthOfHoldingCoins.x,
                    p.MinMaxStrengthOfHoldingCoins.y, strength);
    UpdateFillImage(JumpFillImage.get(), p.MinMaxJumpSpeed.x, p.MinMaxJumpSpeed.y, run.TotalJumpSpeed);

    updateEnergyText(&p);
    // Set directly, without a tween; only EnergyFillBarWithAnimation moves the bar gradually.
    if (Image* bar = EnergyFillBar.get()) bar->fillAmount = EnergyFraction(p);

    if (Button* play = PlayButton.get()) play->gameObject().SetActive(owned);
    if (Button* buy = CharacterBuyButton.get()) buy->gameObject().SetActive(!owned);
    if (owned) {
        // Raised on every redraw of an owned character, not only when the selection changes, so
        // its listeners must cope with repeats. A character still for sale is not announced.
        if (links.PlayerSetPlayerEvent.HasSubscribers()) links.PlayerSetPlayerEvent.Raise(&p, nullptr);
    } else {
        SetText(CharacterBuyPriceText, "BUY $" + std::to_string(p.CharacterBuyPrice));
        const bool affordable = CurrencyData::GreateNumberCheck(coins, std::to_string(p.CharacterBuyPrice));
        if (Button* buy = CharacterBuyButton.get()) {
            if (Graphic* look = buy->graphic()) look->color = affordable ? buyColour : buyShortColour;
        }
        if (Text* label = CharacterBuyPriceText.get())
            label->color = affordable ? buyLabelColour : buyShortLabelColour;
    }
}

void MainMenuUI::ReadyUIForGameStart() {
    // Slides away as the run starts, through the panel's motion when it has one.
    if (GameObject* menu = MainMenuDialogue.get()) PanelMotion::Show(*menu, false);
}

// The timer is shown only for an owned character whose energy is below its total: at 3 of 5 it
// appears, at 5 of 5 it is hidden. The text is written in both cases, but for a character not
// owned the old text stays, since its parent is hidden.
void MainMenuUI::EnergyTimer_UI_(const std::string& value) {
    if (!links.GetCurrentPlayerCredentialsEvent.HasSubscribers()) return;
    PlayerCredentialsAsset* p = links.GetCurrentPlayerCredentialsEvent.Ask();
    if (p == nullptr) return;
    if (p->characterIdentity == nullptr || !links.gameKeys.GetPlayerUnlock(p->characterIdentity->Id)) {
        SetActive(EnergyTimerParent, false);
        return;
    }
    SetText(EnergyTimerText, value);
    SetActive(EnergyTimerParent, p->playerCredentials.Energy < p->playerCredentials.totalEnergy);
}

// Takes the record from the movement component of the selected character's object, not from the
// character the menu asks for elsewhere. Without that object or component, neither the bar nor the
// text changes.
void MainMenuUI::EnergyFillBarWithAnimation(float speed) {
    GameObject* character = links.getMeCurrentSelectedPlayerEvent.Ask();
    if (character == nullptr) return;
    const auto* movement = character->GetComponent<CharacterMovement>();
    if (movement == nullptr) return;
    if (Image* bar = EnergyFillBar.get()) {
        (void)Tween::Pause(*bar);
        // The earlier tween is paused first so that two do not drive the same fill amount. The
        // count below changes at once while the bar is still moving.
        Tween::FillAmount(*bar, EnergyFraction(movement->links.playerCredentialsAsset), speed)
            .SetEase(Ease::Linear);
    }
    updateEnergyText(&movement->links.playerCredentialsAsset);
}

// The sprite and the price colour follow different tests. Owned, uncapped and too dear gives the
// unavailable sprite and the short colour. Capped, or affordable but not owned, gives the
// unavailable sprite with the normal price colour, because the wallet is not what stands in the
// way. Without a button image the price colour is left alone too.
void MainMenuUI::UpgradeButtonAvailablityCheck(const Upgrade& u, const std::string& coins,
                                               const std::string& v, bool capped, bool owned) {
    Image* image = u.imageBtn.get();
    if (image == nullptr) return;
    // A capped row has nothing left to sell, whatever the wallet holds; a character not yet bought is
    // offered by its BUY button, so its rows look unavailable too (a press still answers as it would).
    const bool affordable = CurrencyData::GreateNumberCheck(coins, v);
    const bool available = owned && !capped && affordable;
    ShopUIManager::AdjustSprite(image, available ? u.availableSprite : u.UnavailableSprite);
    if (Text* price = u.price.get()) price->color = capped || affordable ? u.priceColour : u.shortColour;
}

void MainMenuUI::UpdateFillImage(Image* i, float min, float max, float value) {
    if (i != nullptr) i->fillAmount = InverseLerp(min, max, value);
}

// Writes the count as energy over total, such as "3/5"; both the full redraw and the animation use
// it.
void MainMenuUI::updateEnergyText(const PlayerCredentialsAsset* playerCredentials) {
    if (playerCredentials == nullptr) return;
    SetText(EnergyText, std::to_string(playerCredentials->playerCredentials.Energy) + "/" +
                            std::to_string(playerCredentials->playerCredentials.totalEnergy));
}

}  // namespace hh
