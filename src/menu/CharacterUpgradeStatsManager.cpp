#include "menu/CharacterUpgradeStatsManager.h"

#include <utility>

#include "character/PlayerCredentialsAsset.h"
#include "character/UniqueIdentityAsset.h"
#include "core/Channel.h"
#include "core/NumberText.h"
#include "core/SoundDataAsset.h"
#include "currency/CurrencyData.h"
#include "persistence/GameKeysAsset.h"
#include "platform/audio/AudioSource.h"

namespace hh {

namespace {

// Adds a single-precision step; a sum at, past or within drift of the bound is set to the bound, so
// that no later charge buys only the drift. True when capped.
bool RaiseFloat(float& base, float step, float upper) {
    base += step;
    if (!PlayerCredentialsAsset::AtUpperBound(base, upper)) return false;
    base = upper;
    return true;
}

// Carry capacity is whole items: the sum is compared with the bound as a float, and a capped value
// is the bound truncated toward zero.
int32_t WholeBound(float upper) { return PlayerCredentialsAsset::WholeBound(upper); }
bool RaiseWhole(int32_t& base, int32_t step, float upper) {
    const int32_t sum = base + step;
    if (static_cast<float>(sum) < upper) {
        base = sum;
        return false;
    }
    base = WholeBound(upper);
    return true;
}

}  // namespace

struct CharacterUpgradeStatsManager::StatRow {
    int32_t PlayerCredentialsClass::*price;
    bool PlayerCredentialsClass::*cap;
    // True when one more step could only land on the bound again.
    bool (*AtBound)(const PlayerCredentialsAsset&);
    // Adds the step; true when it reached the bound.
    bool (*Raise)(PlayerCredentialsAsset&);
    const char* eventPrefix;
    // The number in the event name, read after the panel has re-derived the character.
    std::string (*EventValue)(const PlayerCredentialsAsset&);
};

void CharacterUpgradeStatsManager::BuySpeed() {
    static constexpr StatRow kRow{
        &PlayerCredentialsClass::SpeedUpgradePrice,
        &PlayerCredentialsClass::SpeedUpgradeMax,
        [](const PlayerCredentialsAsset& p) {
            return PlayerCredentialsAsset::AtUpperBound(p.OriginalSpeed, p.MinMaxSpeed.y);
        },
        [](PlayerCredentialsAsset& p) { return RaiseFloat(p.OriginalSpeed, kSpeedStep, p.MinMaxSpeed.y); },
        "Upgrade_Buy_Speed_",
        // The run's speed, so the equipped shoes' bonus is in it.
        [](const PlayerCredentialsAsset& p) { return NumberText::FloatText(p.playerCredentials.TotalSpeed); },
    };
    Upgrade(kRow);
}

void CharacterUpgradeStatsManager::BuyStamina() {
    static constexpr StatRow kRow{
        &PlayerCredentialsClass::StaminaUpgradePrice,
        &PlayerCredentialsClass::StaminaUpgradeMax,
        [](const PlayerCredentialsAsset& p) {
            return PlayerCredentialsAsset::AtUpperBound(p.OriginalStamina, p.MinMaxStamina.y);
        },
        [](PlayerCredentialsAsset& p) {
            return RaiseFloat(p.OriginalStamina, kStaminaStep, p.MinMaxStamina.y);
        },
        "Upgrade_Buy_Stamina_",
        [](const PlayerCredentialsAsset& p) { return NumberText::FloatText(p.OriginalStamina); },
    };
    Upgrade(kRow);
}

void CharacterUpgradeStatsManager::BuyStrengthOfCoins() {
    static constexpr StatRow kRow{
        &PlayerCredentialsClass::StrengthOfHoldingCoinUpgradePrice,
        &PlayerCredentialsClass::StrengthOfHoldingCoinUpgradeMax,
        [](const PlayerCredentialsAsset& p) {
            return p.OrginalStrengthOfHoldingCoins >= WholeBound(p.MinMaxStrengthOfHoldingCoins.y);
        },
        [](PlayerCredentialsAsset& p) {
            return RaiseWhole(p.OrginalStrengthOfHoldingCoins, kStrengthOfHoldingCoinsStep,
                              p.MinMaxStrengthOfHoldingCoins.y);
        },
        "Upgrade_Buy_CarryCapacity_",
        [](const PlayerCredentialsAsset& p) { return NumberText::IntText(p.OrginalStrengthOfHoldingCoins); },
    };
    Upgrade(kRow);
}

void CharacterUpgradeStatsManager::BuyJump() {
    static constexpr StatRow kRow{
        &PlayerCredentialsClass::JumpPrice,
        &PlayerCredentialsClass::JumpUpgradeMax,
        [](const PlayerCredentialsAsset& p) {
            return PlayerCredentialsAsset::AtUpperBound(p.OriginalJumpSpeed, p.MinMaxJumpSpeed.y);
        },
        [](PlayerCredentialsAsset& p) {
            return RaiseFloat(p.OriginalJumpSpeed, kJumpStep, p.MinMaxJumpSpeed.y);
        },
        "Upgrade_Buy_JumpSpeed_",
        [](const PlayerCredentialsAsset& p) { return NumberText::FloatText(p.OriginalJumpSpeed); },
    };
    Upgrade(kRow);
}

PlayerCredentialsAsset* CharacterUpgradeStatsManager::CurrentCharacter() const {
    if (!links.GetCurrentPlayerCredentialsEvent.HasSubscribers()) return nullptr;
    PlayerCredentialsAsset* p = links.GetCurrentPlayerCredentialsEvent.Ask();
    // Without an identity the character can be neither saved nor owned: charging would be for nothing.
    if (p == nullptr || p->characterIdentity == nullptr) return nullptr;
    return p;
}

void CharacterUpgradeStatsManager::Upgrade(const StatRow& row) {
    PlayerCredentialsAsset* p = CurrentCharacter();
    if (p == nullptr) return;
    PlayerCredentialsClass& pc = p->playerCredentials;
    if (pc.*row.cap) return;
    if (row.AtBound(*p)) {
        // Nothing left to buy; show the max marker the flag stands for.
        pc.*row.cap = true;
        RaiseIfAssigned(&links.updatePlayerCredentials_UI_Event, p);
        return;
    }

    const std::string wallet = links.gameKeys.GetCoins();
    const std::string price = NumberText::IntText(pc.*row.price);
    if (!CurrencyData::GreateNumberCheck(wallet, price)) return;

    // Put back should the store fail to keep the purchase: the character in memory matches the store.
    const PlayerCredentialsAsset before = *p;
    if (row.Raise(*p)) pc.*row.cap = true;
    pc.*row.price += kPriceStep;
    if (!Pay(*p, wallet, price)) {
        *p = before;
        RaiseIfAssigned(&links.updatePlayerCredentials_UI_Event, p);
        return;
    }

    CallCustomAnalyticsEvent(std::string(row.eventPrefix) + row.EventValue(*p) + " _Character_Id_" +
                             NumberText::IntText(p->characterIdentity->Id));
    links.SoundData.PlayUpgradeSound(AS.get());
}

void CharacterUpgradeStatsManager::BuyCharacter() {
    PlayerCredentialsAsset* p = CurrentCharacter();
    if (p == nullptr) return;
    const int32_t id = p->characterIdentity->Id;
    if (links.gameKeys.GetPlayerUnlock(id)) return;

    const std::string wallet = links.gameKeys.GetCoins();
    const std::string price = NumberText::IntText(p->CharacterBuyPrice);
    if (!CurrencyData::GreateNumberCheck(wallet, price)) return;

    if (!Pay(*p, wallet, price, [&] { links.gameKeys.SetPlayerUnlock(id, 1); })) return;

    CallCustomAnalyticsEvent("Buy_Character_Id_" + NumberText::IntText(id));
    links.SoundData.PlayBuySound(AS.get());
}

bool CharacterUpgradeStatsManager::Pay(PlayerCredentialsAsset& p, const std::string& wallet,
                                       const std::string& price, const std::function<void()>& alsoStore) {
    // What was bought and what it cost go in one commit: a kill can lose neither half alone.
    const bool kept = links.gameKeys.Batch([&] {
        if (alsoStore) alsoStore();
        RaiseIfAssigned(&links.SaveCharacterCredentialsEvent, &p);
        links.gameKeys.SetCoins(CurrencyData::SubtractCurrency(wallet, price));
    });
    if (!kept) return false;
    RaiseIfAssigned(&links.CallToUpdateCoinsEvent, 0.0f, false);
    // The panel re-derives the run values here; the speed event reads them afterwards.
    RaiseIfAssigned(&links.updatePlayerCredentials_UI_Event, &p);
    return true;
}

void CharacterUpgradeStatsManager::CallCustomAnalyticsEvent(const std::string& message) {
    RaiseIfAssigned(&links.CustomAnalyticsEvent, message);
}

}  // namespace hh
