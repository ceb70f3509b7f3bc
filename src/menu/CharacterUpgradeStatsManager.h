#pragma once
// The main menu's purchases for the character on show: four stat upgrades and the character itself.
//
// An upgrade raises one base stat by a fixed step, stopping exactly at the upper bound of the
// character's range (which sets the stat's cap flag), and makes the next upgrade of that stat 10 coins
// dearer; it charges the price in force before the raise. A sum within single-precision drift of the
// bound counts as reaching it, so no charge buys only the drift. A purchase that the wallet
// does not cover, an upgrade of a capped stat and the purchase of an owned character do nothing at all.
//
// Every purchase goes: affordability test, the change, the character's save record written, the wallet
// written, coin counter refresh, panel redraw, analytics event, sound cue. The record is stored before
// the wallet so that a crash between the two writes can at worst leave an upgrade unpaid, never a
// payment without its upgrade.
//
// A stat already at its bound with its cap flag clear (the flags are derived when the records load, so
// only a value changed since can get here) is only marked capped and redrawn: nothing is charged.

#include <cstdint>
#include <functional>
#include <string>

#include "core/ChannelTypes.h"
#include "platform/scene/Component.h"

namespace hh {

class AudioSource;
class GameKeysAsset;
class PlayerCredentialsAsset;
class SoundDataAsset;

class CharacterUpgradeStatsManager : public Component {
  public:
    static constexpr float kSpeedStep = 1.0f;
    static constexpr float kStaminaStep = 10.0f;
    static constexpr int32_t kStrengthOfHoldingCoinsStep = 4;
    static constexpr float kJumpStep = 0.1f;
    static constexpr int32_t kPriceStep = 10;  // coins added to a stat's price by each upgrade

    // What the purchases cannot work without, given when it is added.
    struct Links {
        DelegateReturnPlayerCredentialsAsset& GetCurrentPlayerCredentialsEvent;  // asked
        GameKeysAsset& gameKeys;
        DelegateWithFloatAndBoolAsset& CallToUpdateCoinsEvent;
        DelegateWithPlayerCredentialsAsset& updatePlayerCredentials_UI_Event;
        DelegateWithStringAsset& CustomAnalyticsEvent;
        SoundDataAsset& SoundData;
        // Stores the changed character's save record at once (see CharacterDialogueManager).
        DelegateWithPlayerCredentialsAsset& SaveCharacterCredentialsEvent;
    };
    explicit CharacterUpgradeStatsManager(const Links& links) : links(links) {}

    const Links links;
    Ref<AudioSource> AS;

    // Bound to the four upgrade buttons of the stats panel.
    void BuySpeed();
    void BuyStamina();
    void BuyStrengthOfCoins();
    void BuyJump();
    // Bound to the buy button of a character that is not owned.
    void BuyCharacter();

  private:
    struct StatRow;  // what sets the four upgrades apart

    // The current character, or none when it cannot be bought for: no provider, no answer, no
    // identity or no key store.
    [[nodiscard]] PlayerCredentialsAsset* CurrentCharacter() const;
    void Upgrade(const StatRow& row);
    // Wallet written, coin counter and panel refreshed: the steps every purchase shares.
    // False, with nothing stored, when the store could not keep the purchase.
    bool Pay(PlayerCredentialsAsset& p, const std::string& wallet, const std::string& price,
             const std::function<void()>& alsoStore = {});
    void CallCustomAnalyticsEvent(const std::string& message);
};

}  // namespace hh
