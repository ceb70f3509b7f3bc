/*
 * Answers run events with vibration and sound; only the weight handler keeps state between raises.
 */
#include "flow/RunFeedback.h"

#include "core/Channel.h"
#include "core/My_Vibration.h"
#include "core/SoundDataAsset.h"
#include "platform/audio/AudioSource.h"
#include "run/CharacterStamina.h"

namespace hh {

void RunFeedback::OnEnable() {
    // Once for the component's life: activating it again must not double the handlers.
    if (!subscriptions_.FirstTime()) return;
    subscriptions_.Add(&links.HurdleHitEvent, this, &RunFeedback::HurdleHit);
    subscriptions_.Add(&links.weightFillImageEventAsset, this, &RunFeedback::Weight);
    subscriptions_.Add(&links.GameOverEvent, this, &RunFeedback::Collapse);
}

void RunFeedback::HurdleHit(float /*staminaLost*/, float /*staminaLeft*/) {
    My_Vibration::Vibrate_It(kHurdleHitPulse);
    links.soundData.PlayHurdleHitSound(AS.get());
}

// Plays on the change into overload, not on each report: a run of normal, over, over, normal, over
// sounds twice.
void RunFeedback::Weight(float carried, float capacity) {
    // Uses the stamina component's own speed factor, so the sound follows the same threshold as
    // that slowdown.
    const bool overloaded = CharacterStamina::GaugeLoadSpeedFactor(carried, capacity) < 1.0f;
    if (overloaded && !overloaded_) links.soundData.PlayOverloadSound(AS.get());
    // Stored on each report, so shedding weight arms the sound again.
    overloaded_ = overloaded;
}

void RunFeedback::Collapse(float /*time*/) {
    My_Vibration::Vibrate_It(kCollapsePulse);
    links.soundData.PlayLevelFailSound(AS.get());
}

}  // namespace hh
