/*
 * Turns raised value pairs into fill amounts, labels and visibility, working only when a channel
 * raises. StaminaFillImage also stores its total, because HurdleHit places its flash on the same
 * scale and its own event carries no total. Each widget is looked up and tested on its own, so an
 * absent one drops its part of the display and leaves the rest working.
 */
#include "run/PlayerCredentialsUIManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "core/Channel.h"
#include "platform/math/MathUtil.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "run/CharacterStamina.h"

namespace hh {

namespace {
void SetShown(const Ref<Image>& image, bool shown) {
    if (Image* i = image.get()) i->gameObject().SetActive(shown);
}

// The load factor's floor, reached six items over capacity.
constexpr float kLoadFactorFloor = 0.4f;
}  // namespace

// The first test keeps a zero total out of the division, and the NaN test catches ratios such as
// infinity over infinity. 3 of 4 gives 0.75 and 5 of 4 is held at 1.
float PlayerCredentialsUIManager::GaugeFill(float currentValue, float TotalValue) {
    if (TotalValue == 0.0f) return 0.0f;
    const float fill = currentValue / TotalValue;
    return std::isnan(fill) ? 0.0f : Clamp01(fill);
}

// The range from no slow-down to the floor is 1 - 0.4 = 0.6 wide, so a factor of 0.7 gives 0.3 /
// 0.6 = 0.5, and a factor under the floor stays at 1.
float PlayerCredentialsUIManager::SlowDownFill(float loadFactor) {
    const float share = (1.0f - loadFactor) / (1.0f - kLoadFactorFloor);
    return std::isnan(share) ? 0.0f : Clamp01(share);
}

void PlayerCredentialsUIManager::OnEnable() {
    // Subscribed once for the component's life: a second activation must not add the handlers again.
    if (!subscriptions_.FirstTime()) return;
    subscriptions_.Add(&links.staminaFillImageEventAsset, this,
                       &PlayerCredentialsUIManager::StaminaFillImage);
    subscriptions_.Add(&links.weightFillImageEventAsset, this, &PlayerCredentialsUIManager::WeightFillImage);
    subscriptions_.Add(&links.HurdleHitEvent, this, &PlayerCredentialsUIManager::HurdleHit);
}

void PlayerCredentialsUIManager::StaminaFillImage(float currentValue, float TotalValue) {
    staminaTotal_ = TotalValue;
    if (Image* image = staminaFillImage.get()) image->fillAmount = GaugeFill(currentValue, TotalValue);
}

void PlayerCredentialsUIManager::WeightFillImage(float currentValue, float TotalValue) {
    const float fill = GaugeFill(currentValue, TotalValue);
    if (Image* image = weightFillImage.get()) image->fillAmount = fill;
    if (Text* carried = carriedCoinsText.get())
        carried->text = std::to_string(static_cast<int>(std::lround(std::max(0.0f, currentValue))));
    // Exact equality works here because the clamp gives exactly 1 for a ratio at or over 1.
    // Without a total the fill is 0 and the normal image is shown.
    const bool atCapacity = fill == 1.0f;
    SetShown(weigthAnimationImage, atCapacity);
    SetShown(weigttNormalImage, !atCapacity);

    const float factor = CharacterStamina::GaugeLoadSpeedFactor(currentValue, TotalValue);
    // The overlay and label follow the load factor, not `atCapacity`. A factor of 0.9 fills about
    // 0.17 of the overlay and reads "SPEED -10%".
    const bool slowed = factor < 1.0f;
    if (Image* image = slowDownFillImage.get()) {
        image->fillAmount = SlowDownFill(factor);
        image->gameObject().SetActive(slowed);
    }
    if (Text* text = slowDownText.get()) {
        text->text = fmt::format("SPEED -{}%", static_cast<int>(std::lround((1.0f - factor) * 100.0f)));
        text->gameObject().SetActive(slowed);
    }
}

void PlayerCredentialsUIManager::HurdleHit(float staminaLost, float staminaLeft) {
    Image* flash = staminaLossFlash.get();
    if (flash == nullptr || !(staminaLost > 0.0f)) return;
    auto* rect = dynamic_cast<RectTransform*>(&flash->transform());
    if (rect == nullptr) return;
    // The lost part runs from what is left up to what was there before the hit: with a total of
    // 10, 2 lost and 5 left, it spans 0.5 to 0.7. Before any stamina value has arrived the total
    // is 0 and both ends fall at 0.
    const float from = GaugeFill(staminaLeft, staminaTotal_);
    const float to = GaugeFill(staminaLeft + staminaLost, staminaTotal_);
    rect->anchorMin = {from, 0.0f};
    rect->anchorMax = {to, 1.0f};
    rect->sizeDelta = glm::vec2(0.0f);
    (void)Tween::Kill(*flash);
    // A second hit can come during the half-second fade, so the alpha restarts at full once the
    // old tween is stopped.
    flash->color.w = 1.0f;
    flash->gameObject().SetActive(true);
    // The fade ends long after this call returns, so the callback holds a Ref and looks the image
    // up again instead of trusting the raw pointer.
    Ref<Image> self(flash);
    Tween::Fade(*flash, 0.0f, kLossFlashSeconds).OnComplete([self] {
        if (Image* image = self.get()) image->gameObject().SetActive(false);
    });
}

}  // namespace hh
