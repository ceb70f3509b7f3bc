#pragma once
// Draws the stamina and weight gauges. The weight gauge swaps its normal image for an animated
// warning image while the load is at or over capacity.
//
// While overloaded the weight gauge also shows how much the load slows the runner: a second fill over
// it, full at the load factor's floor, and a label with the speed lost ("SPEED -10%"). A hurdle hit
// flashes the part of the stamina gauge it took, fading out over `kLossFlashSeconds`.

#include "core/ChannelTypes.h"
#include "core/Subscription.h"
#include "platform/scene/Component.h"

namespace hh {

class Image;
class Text;

class PlayerCredentialsUIManager : public Component {
  public:
    // What it cannot work without, given when it is added.
    struct Links {
        DelegateWithTwoFloatsAsset& staminaFillImageEventAsset;  // handled
        DelegateWithTwoFloatsAsset& weightFillImageEventAsset;   // handled
        DelegateWithTwoFloatsAsset& HurdleHitEvent;              // handled: (stamina lost, stamina left)
    };
    explicit PlayerCredentialsUIManager(const Links& links) : links(links) {}

    const Links links;
    static constexpr float kLossFlashSeconds = 0.5f;

    Ref<Image> staminaFillImage;
    Ref<Image> weightFillImage;
    Ref<Image> weigttNormalImage;     // shown while the load is below capacity
    Ref<Image> weigthAnimationImage;  // shown while the load is at or over capacity
    Ref<Image> slowDownFillImage;     // over the weight fill; shown while overloaded
    Ref<Text> slowDownText;           // "SPEED -10%"; shown while overloaded
    Ref<Text> carriedCoinsText;       // the coins on the runner's back, as a whole number
    // A child of the stamina fill's rectangle, stretched over the lost part on a hurdle hit.
    Ref<Image> staminaLossFlash;

    // currentValue / TotalValue within 0..1; 0 when there is no total.
    [[nodiscard]] static float GaugeFill(float currentValue, float TotalValue);
    // The share of the load factor's whole range of slow-down that a load factor has reached: 0 for no
    // slow-down, 1 at the floor.
    [[nodiscard]] static float SlowDownFill(float loadFactor);

    void StaminaFillImage(float currentValue, float TotalValue);
    void WeightFillImage(float currentValue, float TotalValue);
    void HurdleHit(float staminaLost, float staminaLeft);

    void OnEnable() override;

  private:
    Subscriptions subscriptions_;
    float staminaTotal_ = 0.0f;  // the last maximum the stamina gauge was given
};

}  // namespace hh
