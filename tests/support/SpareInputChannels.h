#pragma once
// Channels for an input manager whose raises a test does not watch. Declare it before the engine, so
// that it outlives the scene.

#include "core/Channel.h"
#include "core/FloatValueAsset.h"
#include "run/InputManager.h"

namespace hh::testing {

struct SpareInputChannels {
    DelegateWithTimeEventAsset CharacterJumpEvent;
    FloatValueAsset JumpValue;
    DelegateEventAsset PlayJumpAnimationEvent;
    DelegateEventAsset JumpButtonEvent;
    DelegateEventAsset StopJumpTutorialEvent;

    [[nodiscard]] InputManager::Links Links() {
        return {.CharacterJumpEvent = CharacterJumpEvent,
                .JumpValue = JumpValue,
                .PlayJumpAnimationEvent = PlayJumpAnimationEvent,
                .JumpButtonEvent = JumpButtonEvent,
                .StopJumpTutorialEvent = StopJumpTutorialEvent};
    }
};

}  // namespace hh::testing
