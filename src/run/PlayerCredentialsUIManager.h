#pragma once
// Draws the stamina and weight gauges. The weight gauge swaps its normal image for an animated
// warning image while the load is at or over capacity.

#include "platform/scene/Component.h"

namespace hh {

class DelegateWithTwoFloatsAsset;
class Image;

class PlayerCredentialsUIManager : public Component {
  public:
    Ref<Image> staminaFillImage;
    Ref<Image> weightFillImage;
    Ref<Image> weigttNormalImage;     // shown while the load is below capacity
    Ref<Image> weigthAnimationImage;  // shown while the load is at or over capacity
    DelegateWithTwoFloatsAsset* staminaFillImageEventAsset = nullptr;  // handled
    DelegateWithTwoFloatsAsset* weightFillImageEventAsset = nullptr;   // handled

    // currentValue / TotalValue within 0..1; 0 when there is no total.
    [[nodiscard]] static float GaugeFill(float currentValue, float TotalValue);

    void StaminaFillImage(float currentValue, float TotalValue);
    void WeightFillImage(float currentValue, float TotalValue);

    void OnEnable() override;
    void OnDestroy() override;

  private:
    bool subscribed_ = false;
};

}  // namespace hh
