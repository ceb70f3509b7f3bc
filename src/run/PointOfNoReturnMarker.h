#pragma once
// The point of no return on the stamina gauge: a marker at the stamina the runner needs to get home
// from where it is (PointOfNoReturnEvent), moving as the run goes. When the stamina falls to it, a
// heartbeat plays and the marker pulses, once per crossing: it arms again only once stamina stands
// clearly above the mark (by `kRearmMargin`, a bottle drunk, say), so that values meeting frame by
// frame do not beat twice.
//
// The marker is a child of the stamina fill's rectangle; it stays hidden until the first mark arrives.
//
// While stamina stands below the mark the stamina fill turns to the low colour and pulses towards a
// lighter red, so that a glance says "too far to get home"; above it the fill has its normal colour.

#include <glm/glm.hpp>

#include "core/ChannelTypes.h"
#include "core/Subscription.h"
#include "platform/scene/Component.h"

namespace hh {

class AudioSource;
class Image;
class RectTransform;
class SoundDataAsset;

class PointOfNoReturnMarker : public Component {
  public:
    // What it cannot work without, given when it is added.
    struct Links {
        DelegateWithTwoFloatsAsset& PointOfNoReturnEvent;        // handled: (needed, maximum)
        DelegateWithTwoFloatsAsset& staminaFillImageEventAsset;  // handled: (stamina, maximum)
        SoundDataAsset& soundData;
    };
    explicit PointOfNoReturnMarker(const Links& links) : links(links) {}

    const Links links;
    static constexpr float kRearmMargin = 0.5f;  // stamina units above the mark
    static constexpr float kPulseScale = 1.7f;
    static constexpr float kPulseSeconds = 0.15f;  // from rest to full size; the pulse goes out and back

    Ref<RectTransform> marker;
    Ref<AudioSource> AS;
    static constexpr float kLowPulsesPerSecond = 2.0f;
    Ref<Image> staminaFill;  // recoloured while stamina is below the mark
    glm::vec4 staminaColour{0.36f, 0.86f, 0.42f, 1.0f};
    glm::vec4 lowStaminaColour{0.86f, 0.16f, 0.16f, 1.0f};
    glm::vec4 lowStaminaPulseColour{1.0f, 0.52f, 0.48f, 1.0f};

    void PointOfNoReturn(float staminaNeeded, float TotalValue);
    void Stamina(float currentValue, float TotalValue);

    // The stamina needed to get home, as last given.
    [[nodiscard]] float staminaNeeded() const { return needed_; }
    // How many times stamina has crossed the mark.
    [[nodiscard]] int crossings() const { return crossings_; }
    // Stamina is below the mark: the way home is already too long for it.
    [[nodiscard]] bool IsLow() const { return haveMark_ && haveStamina_ && stamina_ < needed_; }

    void Awake() override;
    void OnEnable() override;
    void Update() override;

  private:
    void CheckCrossing();

    Subscriptions subscriptions_;
    bool haveMark_ = false;
    bool haveStamina_ = false;
    bool armed_ = false;
    float needed_ = 0.0f;
    float stamina_ = 0.0f;
    int crossings_ = 0;
};

}  // namespace hh
