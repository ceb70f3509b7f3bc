#include "run/CharacterSlopeHandler.h"

#include <cmath>

#include "character/PlayerCredentialsAsset.h"
#include "core/Channel.h"
#include "core/GameStatesAsset.h"
#include "core/LayerMaskAsset.h"
#include "platform/math/MathUtil.h"
#include "platform/scene/GameObject.h"

namespace hh {

void CharacterSlopeHandler::OnEnable() {
    subscriptions_.Add(&links.isSlopeDownword, this, &CharacterSlopeHandler::isSlopeDownloard);
    subscriptions_.Add(&links.isSlopeUpwordEvent, this, &CharacterSlopeHandler::isSlopeUpword);
    subscriptions_.Add(&links.CharcterTurnBackEvent, this, &CharacterSlopeHandler::RotateIt);
}

void CharacterSlopeHandler::OnDisable() { subscriptions_.Clear(); }

void CharacterSlopeHandler::Update() {
    if (!links.gameState.IsGamePlayState()) return;
    downword = false;
    upword = false;

    dwn = glm::vec3(0.0f, -1.0f, 0.0f);
    const GameObject* origin = raycastPosition.get();
    const glm::vec3 from = origin != nullptr ? origin->transform().position() : transform().position();
    const LayerMask mask{links.layerMask.layerMask};
    // In the air: the multiplier keeps its last value.
    if (!Physics::Raycast(from, dwn, hitFo, kRayLength, mask)) return;

    angle = SignedAngle(dwn, hitFo.normal, transform().right());
    // Ray normals carry rounding noise: on level ground the noise alone would decide the sign of the
    // angle, and so between uphill and downhill. Ground this close to level is level.
    if (180.0f - std::fabs(angle) < kLevelTolerance) angle = 180.0f;

    enum class Slope { Flat, Rising, Falling };
    Slope slope = Slope::Flat;
    if (angle >= 90.0f && angle < 180.0f) {
        slope = Slope::Rising;
    } else if (angle < 0.0f) {
        slope = Slope::Falling;
    }
    // Running back, ground rising ahead of the runner's original direction falls ahead of it now.
    const bool uphill = rotate ? slope == Slope::Falling : slope == Slope::Rising;
    const bool downhill = rotate ? slope == Slope::Rising : slope == Slope::Falling;

    PlayerCredentialsClass& pc = links.playerCredentialsAsset.playerCredentials;
    if (uphill) {
        upword = true;
        pc.SpeedSlopeFactor = kUphillFactor;
    } else if (downhill) {
        downword = true;
        pc.SpeedSlopeFactor = pc.SpeedDoubleFactor;
        pc.SpeedController = 1.0f;
    } else {
        pc.SpeedSlopeFactor = 1.0f;
    }
}

}  // namespace hh
