#pragma once
// Dresses the character with the equipped accessories, one model per kind on fixed anchors of the
// skeleton, fills the belt with bottles, and drops the backpack when the run fails.
//
// Dressing never destroys: a newly worn model is cloned onto its anchor after every model already
// there has been deactivated, so an anchor collects the models worn before, hidden. A kind with
// nothing equipped (-1) takes off the models this body put on for it, so that a sold item leaves the
// body at once; what the anchor held of its own stays. An unknown id leaves the anchor as it is.

#include <array>
#include <functional>
#include <initializer_list>
#include <vector>

#include "character/AccessoryKind.h"
#include "core/ChannelTypes.h"
#include "core/Subscription.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace hh {

class AccessoryStatsAsset;
class PlayerCredentialsAsset;
class SkinnedMeshRenderer;
struct Prefab;
class CharacterBottleManager;

class CharacterBody : public Component {
  public:
    static constexpr glm::vec3 kDroppedBackPackSize{0.33f, 0.44f, 0.2f};

    // What the body cannot work without, given when it is added.
    struct Links {
        DelegateWithTimeEventAsset& GameOverEvent;    // handled: the backpack falls off
        DelegateEventAsset& CharacterBodyResetEvent;  // handled: the accessories are put on again
    };
    explicit CharacterBody(const Links& links) : links(links) {}

    const Links links;
    Ref<GameObject> HatPosition;
    Ref<GameObject> BackPackPosition;  // falls off as a whole when the run fails
    PlayerCredentialsAsset* playerCredentialsAsset = nullptr;
    Ref<GameObject> RightShoePosition;
    Ref<GameObject> LeftShoePosition;
    Ref<GameObject> RightGlovePosition;
    Ref<GameObject> LeftGlovePosition;
    Ref<GameObject> BeltPosition;
    Ref<SkinnedMeshRenderer> skinMesh;
    Ref<GameObject> bodyParent;
    Ref<CharacterBottleManager> characterBottleManager;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    void WoreHat();
    void WoreBackPack();
    void WoreGlove();
    void WoreShoes();
    void WoreBelt();
    // Showing or hiding the body at the run start is not needed: the body is always shown.
    void TurnOffOnMeshes(bool value);

    // Takes the equipment from the key store and dresses the body with it.
    void ResetBodies();
    // The backpack anchor, with whatever it wears, becomes a loose physics object.
    void DropBackPack(float time);

  private:
    using OnWorn = std::function<void(const AccessoryStatsAsset&, const std::vector<GameObject*>&)>;
    // Puts the kind's equipped item on `anchors` (one anchor, or the right and the left one of a pair),
    // or takes the kind off when nothing is equipped; `onWorn` sees every match and its clones.
    void Dress(AccessoryKind kind, std::initializer_list<GameObject*> anchors, const OnWorn& onWorn = {});
    // Hides what is on `anchors` and puts `models` on them, remembering the clones as the kind's.
    std::vector<GameObject*> Wear(AccessoryKind kind, std::initializer_list<GameObject*> anchors,
                                  std::initializer_list<const Prefab*> models);
    // Hides the models this body last put on for the kind.
    void TakeOff(AccessoryKind kind);

    std::array<std::vector<Ref<GameObject>>, kAccessoryKinds.size()> worn_;

  private:
    Subscriptions subscriptions_;
};

}  // namespace hh
