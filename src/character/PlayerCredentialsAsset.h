#pragma once
// One playable character: its authored base values (Initial…), its upgraded base values (Original…,
// saved per character), its prices and ranges, its own channels, and the live run values it owns.
//
// Reset derives the run values from the Original… values plus the bonuses of the accessories that are
// equipped now; the selections are global, so every character sees the same equipment.

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>

#include "character/PlayerCredentialsClass.h"
#include "platform/render/Material.h"
#include "platform/scene/Prefab.h"

namespace hh {

class UniqueIdentityAsset;
class ContainerAsset;
class WornAccessories;
struct CharacterChannels;

class PlayerCredentialsAsset {
  public:
    PlayerCredentialsAsset();

    const Prefab* template_ = nullptr;  // the character model; `template` is a keyword in C++
    const Material* characterSkinMaterial = nullptr;
    float InitialSpeed = 4.0f;
    float InitialStamina = 40.0f;
    int32_t InitialStrengthOfHoldingCoins = 10;
    float InitialMudSpeed = 1.0f;
    float InitialJumpSpeed = 3.5f;
    float OriginalSpeed = 4.0f;
    float OriginalStamina = 40.0f;
    int32_t OrginalStrengthOfHoldingCoins = 10;
    float OriginalMudSpeed = 1.0f;
    float OriginalJumpSpeed = 3.5f;
    int32_t TotalStaminaBottles = 0;
    int32_t TotalBoastBottles = 0;
    float SpeedFactor = 1.0f;
    PlayerCredentialsClass playerCredentials;
    UniqueIdentityAsset* characterIdentity = nullptr;
    glm::vec2 MinMaxSpeed{3.0f, 10.0f};  // (min, max)
    glm::vec2 MinMaxStamina{40.0f, 150.0f};
    glm::vec2 MinMaxStrengthOfHoldingCoins{0.0f, 50.0f};
    glm::vec2 MinMaxJumpSpeed{3.5f, 5.0f};
    int32_t CharacterBuyPrice = 10;
    int32_t InitialSpeedUpgradePrice = 10;
    int32_t InitialStaminaUpgradePrice = 10;
    int32_t InitialStrengthOfHoldingCoinUpgradePrice = 10;
    int32_t InitialJumpUpgradePrice = 10;
    const Prefab* characterEnergyHandlerTemplate = nullptr;
    ContainerAsset* container = nullptr;
    WornAccessories* GameKeys = nullptr;  // the key store's selection

    // The character's own channels (character/CharacterChannels.h). A copy of the character shares
    // them, so a copy taken to put the values back leaves every subscription in place.
    [[nodiscard]] CharacterChannels& channels() const { return *channels_; }

    // Derives the run's maxima and live values from the Original… values and the equipped accessories.
    void Reset();
    // Copies the five global accessory selections of the key store into playerCredentials.
    void UpdateAccesories();
    // Back to the authored state: no accessories, full energy, base values and first prices, no bottles.
    void ResetEveryThing();
    // True when a belt is equipped.
    [[nodiscard]] bool isBeltUnlock() const;
    // Sets each upgrade's cap flag from its base value and upper bound; a value within tolerance under
    // its bound is set to the bound first.
    void DeriveUpgradeCaps();

    // True when `value` is at `upper` or so close under it that only single-precision drift is left:
    // 4.5 + 15 × 0.1 is 5.9999986 in floats, and a step that bought the last 0.0000014 buys nothing.
    [[nodiscard]] static bool AtUpperBound(float value, float upper);
    // The whole-number bound of carry capacity: the upper bound truncated toward zero.
    [[nodiscard]] static int32_t WholeBound(float upper) { return static_cast<int32_t>(upper); }

  private:
    std::shared_ptr<CharacterChannels> channels_;
};

}  // namespace hh
