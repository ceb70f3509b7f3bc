#include "run/CharacterStamina.h"

#include <array>
#include <limits>

#include "character/PlayerCredentialsAsset.h"
#include "core/Channel.h"
#include "core/GameStatesAsset.h"
#include "platform/time/Time.h"

namespace hh {

float CharacterStamina::LoadSpeedFactor(int32_t carried, int32_t capacity) {
    // Index: items over capacity, 0 meaning exactly at capacity.
    static constexpr std::array<float, 6> kOverCapacity{0.99f, 0.9f, 0.8f, 0.7f, 0.6f, 0.5f};
    if (carried < capacity) return 1.0f;
    // In 64 bits: a capacity near the int32 limits must not overflow the difference.
    const int64_t over = static_cast<int64_t>(carried) - static_cast<int64_t>(capacity);
    if (over < static_cast<int64_t>(kOverCapacity.size())) return kOverCapacity[static_cast<size_t>(over)];
    return 0.4f;
}

namespace {
// A whole count carried as a float, back as an int32; clamped, since a float holds counts beyond it.
int32_t Count(float value) {
    constexpr float kLowest = -2147483648.0f;
    constexpr float kHighest = 2147483520.0f;  // the largest float below 2^31
    if (!(value > kLowest)) return std::numeric_limits<int32_t>::min();
    if (value >= kHighest) return static_cast<int32_t>(kHighest);
    return static_cast<int32_t>(value);
}
}  // namespace

float CharacterStamina::GaugeLoadSpeedFactor(float carried, float capacity) {
    return LoadSpeedFactor(Count(carried), Count(capacity));
}

void CharacterStamina::Start() {
    // The run begins with full stamina and freshly derived maxima.
    links.playerCredentialsAsset.Reset();
}

void CharacterStamina::Update() {
    if (!links.gameState.IsGamePlayState()) return;
    PlayerCredentialsClass& pc = links.playerCredentialsAsset.playerCredentials;
    if (pc.OutOfStamina) return;

    pc.Stamina -= Time::deltaTime() * pc.StaminaController;
    if (pc.Stamina <= 0.0f) {
        pc.Stamina = 0.0f;
        pc.OutOfStamina = true;
    }
    links.staminaEventAsset.Raise(pc.Stamina, pc.TotalStamina);
    links.weightFillImageEventAsset.Raise(static_cast<float>(pc.StrengthOfHoldingCoins),
                                          static_cast<float>(pc.TotalStrengthOfHoldingCoins));
    links.playerCredentialsAsset.SpeedFactor =
        LoadSpeedFactor(pc.StrengthOfHoldingCoins, pc.TotalStrengthOfHoldingCoins);
}

}  // namespace hh
