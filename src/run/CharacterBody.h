#pragma once
// Dresses the character with the equipped accessories, one model per kind on fixed anchors of the
// skeleton, fills the belt with bottles, and drops the backpack when the run fails.
//
// Dressing never destroys: a newly worn model is cloned onto its anchor after every model already
// there has been deactivated, so an anchor collects the models worn before, hidden. A kind with
// nothing equipped (or an unknown id) leaves its anchor as it is.

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace hh {

class PlayerCredentialsAsset;
class SkinnedMeshRenderer;
class DelegateEventAsset;
class DelegateWithTimeEventAsset;
class CharacterBottleManager;

class CharacterBody : public Component {
  public:
    static constexpr glm::vec3 kDroppedBackPackSize{0.33f, 0.44f, 0.2f};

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
    DelegateWithTimeEventAsset* GameOverEvent = nullptr;
    DelegateEventAsset* CharacterBodyResetEvent = nullptr;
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
};

}  // namespace hh
