#include "run/PlayerCredentialsUIManager.h"

#include <cmath>

#include "core/DelegateWithTwoFloatsAsset.h"
#include "platform/math/MathUtil.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Graphic.h"

namespace hh {

namespace {
void SetShown(const Ref<Image>& image, bool shown) {
    if (Image* i = image.get()) i->gameObject().SetActive(shown);
}
}  // namespace

float PlayerCredentialsUIManager::GaugeFill(float currentValue, float TotalValue) {
    if (TotalValue == 0.0f) return 0.0f;
    const float fill = currentValue / TotalValue;
    return std::isnan(fill) ? 0.0f : Clamp01(fill);
}

void PlayerCredentialsUIManager::OnEnable() {
    // Subscribed once for the component's life: a second activation must not add the handlers again.
    if (subscribed_) return;
    subscribed_ = true;
    if (staminaFillImageEventAsset != nullptr)
        staminaFillImageEventAsset->Subscribe(this, &PlayerCredentialsUIManager::StaminaFillImage);
    if (weightFillImageEventAsset != nullptr)
        weightFillImageEventAsset->Subscribe(this, &PlayerCredentialsUIManager::WeightFillImage);
}

void PlayerCredentialsUIManager::OnDestroy() {
    if (!subscribed_) return;
    subscribed_ = false;
    if (staminaFillImageEventAsset != nullptr)
        staminaFillImageEventAsset->Unsubscribe(this, &PlayerCredentialsUIManager::StaminaFillImage);
    if (weightFillImageEventAsset != nullptr)
        weightFillImageEventAsset->Unsubscribe(this, &PlayerCredentialsUIManager::WeightFillImage);
}

void PlayerCredentialsUIManager::StaminaFillImage(float currentValue, float TotalValue) {
    if (Image* image = staminaFillImage.get()) image->fillAmount = GaugeFill(currentValue, TotalValue);
}

void PlayerCredentialsUIManager::WeightFillImage(float currentValue, float TotalValue) {
    const float fill = GaugeFill(currentValue, TotalValue);
    if (Image* image = weightFillImage.get()) image->fillAmount = fill;
    const bool atCapacity = fill == 1.0f;
    SetShown(weigthAnimationImage, atCapacity);
    SetShown(weigttNormalImage, !atCapacity);
}

}  // namespace hh
