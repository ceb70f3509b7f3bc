/*
 * Compares two values that arrive on separate channels, the stamina needed and the stamina left.
 * Each handler stores its value and calls CheckCrossing, so a crossing is noticed whichever of
 * them moved, but not before both have arrived once. Update separately recolours the fill from
 * IsLow, whether or not the alert is armed.
 */
#include "run/PointOfNoReturnMarker.h"

#include <cmath>

#include "core/Channel.h"
#include "core/SoundDataAsset.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "run/PlayerCredentialsUIManager.h"

namespace hh {

void PointOfNoReturnMarker::Awake() {
    if (RectTransform* m = marker.get()) m->gameObject().SetActive(false);
}

void PointOfNoReturnMarker::OnEnable() {
    // Once for the component's life: activating it again must not double the handlers.
    if (!subscriptions_.FirstTime()) return;
    subscriptions_.Add(&links.PointOfNoReturnEvent, this, &PointOfNoReturnMarker::PointOfNoReturn);
    subscriptions_.Add(&links.staminaFillImageEventAsset, this, &PointOfNoReturnMarker::Stamina);
}

void PointOfNoReturnMarker::PointOfNoReturn(float staminaNeeded, float TotalValue) {
    // Kept unclamped: a need of 12 on a gauge of 10 draws the mark at the end but is still
    // compared as 12.
    needed_ = staminaNeeded;
    haveMark_ = true;
    if (RectTransform* m = marker.get()) {
        // Beyond the gauge (more than full stamina needed) the mark stands at its end.
        const float at = PlayerCredentialsUIManager::GaugeFill(staminaNeeded, TotalValue);
        m->anchorMin.x = at;
        m->anchorMax.x = at;
        m->gameObject().SetActive(true);
    }
    CheckCrossing();
}

void PointOfNoReturnMarker::Stamina(float currentValue, float /*TotalValue*/) {
    stamina_ = currentValue;
    haveStamina_ = true;
    CheckCrossing();
}

void PointOfNoReturnMarker::Update() {
    Image* fill = staminaFill.get();
    if (fill == nullptr) return;
    if (!IsLow()) {
        fill->color = staminaColour;
        return;
    }
    // The sine is shifted into 0..1 as a mix weight, and two pulses a second make one full swing
    // every 0.5 s.
    const float wave = 0.5f + 0.5f * std::sin(Time::time() * kLowPulsesPerSecond * 6.2831853f);
    fill->color = glm::mix(lowStaminaColour, lowStaminaPulseColour, wave);
}

void PointOfNoReturnMarker::CheckCrossing() {
    if (!haveMark_ || !haveStamina_) return;
    // With the mark at 4, stamina of 4.6 arms the alert, 4.3 changes nothing and 4 sets it off if
    // armed. `armed_` starts false, so a run that begins below the mark stays silent.
    if (stamina_ > needed_ + kRearmMargin) {
        armed_ = true;
        return;
    }
    if (!armed_ || stamina_ > needed_) return;
    armed_ = false;
    ++crossings_;
    links.soundData.PlayHeartbeatSound(AS.get());
    if (RectTransform* m = marker.get()) {
        (void)Tween::Kill(*m);
        // A stopped pulse can leave the marker part-way grown, so it goes back to rest size before
        // the new one, whose two yoyo loops return to where they began.
        m->SetLocalScale(glm::vec3(1.0f));
        Tween::Scale(*m, kPulseScale, kPulseSeconds).SetEase(Ease::OutQuad).SetLoops(2, LoopType::Yoyo);
    }
}

}  // namespace hh
