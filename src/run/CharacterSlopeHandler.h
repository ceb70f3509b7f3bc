#pragma once
// Classifies the ground under the runner as flat, uphill or downhill relative to its running
// direction and writes the slope multiplier into the character's live values.
//
// The angle measured is the signed angle from world down to the ground normal about the runner's right
// axis: 180 on flat ground, 180 minus the slope where the ground rises ahead, and the negative of that
// where it falls ahead. Downhill running also cancels a boost's speed multiplier, so a boost and a
// downhill stretch never multiply together. After the turn back uphill and downhill swap.

#include <glm/glm.hpp>

#include "core/ChannelTypes.h"
#include "core/Subscription.h"
#include "platform/physics/Physics.h"
#include "platform/scene/Component.h"

namespace hh {

class GameStatesAsset;
class LayerMaskAsset;
class PlayerCredentialsAsset;

class CharacterSlopeHandler : public Component {
  public:
    // What it cannot work without, given when it is added.
    struct Links {
        PlayerCredentialsAsset& playerCredentialsAsset;
        GameStatesAsset& gameState;
        LayerMaskAsset& layerMask;
        DelegateReturnBoolAsset& isSlopeDownword;     // answered with `downword`
        DelegateReturnBoolAsset& isSlopeUpwordEvent;  // answered with `upword`
        DelegateEventAsset& CharcterTurnBackEvent;    // handled
    };
    explicit CharacterSlopeHandler(const Links& links) : links(links) {}

    const Links links;
    Ref<GameObject> raycastPosition;
    glm::vec3 dwn{0.0f, -1.0f, 0.0f};
    RaycastHit hitFo;
    float angle = 0.0f;  // degrees
    bool downword = false;
    bool upword = false;
    bool rotate = false;

    // Length of the slope ray.
    static constexpr float kRayLength = 0.5f;
    static constexpr float kUphillFactor = 0.75f;
    // Degrees from level within which ground counts as flat.
    static constexpr float kLevelTolerance = 0.5f;

    [[nodiscard]] bool isSlopeDownloard() const { return downword; }
    [[nodiscard]] bool isSlopeUpword() const { return upword; }
    void RotateIt() { rotate = true; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    Subscriptions subscriptions_;
};

}  // namespace hh
