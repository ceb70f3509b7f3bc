#pragma once
// Drains the runner's stamina during a run, detects exhaustion, publishes the stamina and weight
// gauge values and keeps the load factor (the slow-down from carrying at or over capacity) current.
//
// Once stamina is gone the whole per-frame step stops: no more gauge values, and the load factor keeps
// its last value, until something clears OutOfStamina (a stamina bottle, or a new Reset).

#include <cstdint>

#include "core/ChannelTypes.h"
#include "platform/scene/Component.h"

namespace hh {

class GameStatesAsset;
class PlayerCredentialsAsset;

class CharacterStamina : public Component {
  public:
    // What it cannot work without, given when it is added.
    struct Links {
        PlayerCredentialsAsset& playerCredentialsAsset;
        DelegateWithTwoFloatsAsset& staminaEventAsset;          // (stamina, maximum)
        DelegateWithTwoFloatsAsset& weightFillImageEventAsset;  // (items carried, capacity)
        GameStatesAsset& gameState;
    };
    explicit CharacterStamina(const Links& links) : links(links) {}

    const Links links;

    // The speed multiplier for carrying `carried` items with capacity `capacity`: 1 below capacity,
    // 0.99 at it, then 0.1 less for each item over, down to 0.4 from six over on.
    [[nodiscard]] static float LoadSpeedFactor(int32_t carried, int32_t capacity);
    // The same from the weight gauge's values, which carry the two counts as floats.
    [[nodiscard]] static float GaugeLoadSpeedFactor(float carried, float capacity);

    void Start() override;
    void Update() override;
};

}  // namespace hh
