/*
 * Looks up the equipped id of each accessory kind and shows the matching model. ResetBodies
 * refreshes the ids and then runs one Wore method per kind; each goes through Dress, which finds
 * the item in the container and has Wear clone its model, or has TakeOff hide the old one. `worn_`
 * remembers the clones of each kind, which lets TakeOff spare models that belong to the anchor
 * itself. This happens at Start and again at each reset event while the component is enabled.
 */
#include "run/CharacterBody.h"

#include <initializer_list>
#include <vector>

#include "character/AccessoryKindInfo.h"
#include "character/ContainerAsset.h"
#include "character/PlayerCredentialsAsset.h"
#include "core/Channel.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/scene/Scene.h"
#include "run/BeltInfo.h"
#include "run/CharacterBottleManager.h"

namespace hh {

// The two lists run in step, so `models` must be at least as long as `anchors`. A null model
// leaves its anchor bare, and the result is then shorter than the list of anchors.
std::vector<GameObject*> CharacterBody::Wear(AccessoryKind kind, std::initializer_list<GameObject*> anchors,
                                             std::initializer_list<const Prefab*> models) {
    // Hiding comes first, as it would otherwise switch off the new clones too.
    for (GameObject* anchor : anchors) {
        for (Transform* child : anchor->transform().children()) child->gameObject().SetActive(false);
    }
    std::vector<GameObject*> clones;
    auto model = models.begin();
    for (GameObject* anchor : anchors) {
        const Prefab* prefab = *model++;
        if (prefab == nullptr) continue;
        clones.push_back(&anchor->scene().InstantiateOnAnchor(*prefab, anchor->transform()));
    }
    // Everything worn before is hidden now; only the new clones can still be taken off.
    worn_[Index(kind)].assign(clones.begin(), clones.end());
    return clones;
}

void CharacterBody::TakeOff(AccessoryKind kind) {
    for (const Ref<GameObject>& model : worn_[Index(kind)]) {
        if (GameObject* o = model.get()) o->SetActive(false);
    }
    worn_[Index(kind)].clear();
}

void CharacterBody::Dress(AccessoryKind kind, std::initializer_list<GameObject*> anchors,
                          const OnWorn& onWorn) {
    if (playerCredentialsAsset == nullptr || playerCredentialsAsset->container == nullptr) return;
    // One missing anchor cancels the whole kind, so a pair with a single anchor is left as it is.
    for (GameObject* anchor : anchors) {
        if (anchor == nullptr) return;
    }
    const int32_t equipped = WornItem(playerCredentialsAsset->playerCredentials, kind);
    if (equipped == -1) {
        TakeOff(kind);
        return;
    }
    const bool pair = anchors.size() > 1;
    // The search goes on after a match: if two items share the id, both are worn in turn and the
    // later one stays visible.
    for (const AccessoryStatsAsset* item : (*playerCredentialsAsset->container)[kind].items) {
        if (item == nullptr || item->Identity == nullptr || item->Identity->Id != equipped) continue;
        const std::vector<GameObject*> clones = pair ? Wear(kind, anchors, {item->Object, item->LeftObject})
                                                     : Wear(kind, anchors, {item->Object});
        if (onWorn) onWorn(*item, clones);
    }
}

void CharacterBody::OnEnable() {
    subscriptions_.Add(&links.CharacterBodyResetEvent, this, &CharacterBody::ResetBodies);
    subscriptions_.Add(&links.GameOverEvent, this, &CharacterBody::DropBackPack);
}

void CharacterBody::OnDisable() { subscriptions_.Clear(); }

void CharacterBody::Start() {
    if (SkinnedMeshRenderer* skin = skinMesh.get(); skin != nullptr && playerCredentialsAsset != nullptr) {
        skin->SetSharedMaterial(playerCredentialsAsset->characterSkinMaterial);
    }
    ResetBodies();
}

void CharacterBody::ResetBodies() {
    // Must come before the Wore calls, since Dress reads the equipped ids that this refreshes.
    if (playerCredentialsAsset != nullptr) playerCredentialsAsset->UpdateAccesories();
    TurnOffOnMeshes(false);
    WoreHat();
    WoreBackPack();
    WoreGlove();
    WoreShoes();
    WoreBelt();
}

void CharacterBody::TurnOffOnMeshes(bool /*value*/) {}

void CharacterBody::WoreHat() { Dress(AccessoryKind::Hat, {HatPosition.get()}); }

void CharacterBody::WoreBackPack() { Dress(AccessoryKind::Backpack, {BackPackPosition.get()}); }

void CharacterBody::WoreGlove() {
    Dress(AccessoryKind::Glove, {RightGlovePosition.get(), LeftGlovePosition.get()});
}

void CharacterBody::WoreShoes() {
    Dress(AccessoryKind::Shoe, {RightShoePosition.get(), LeftShoePosition.get()});
}

void CharacterBody::WoreBelt() {
    Dress(AccessoryKind::Belt, {BeltPosition.get()},
          [this](const AccessoryStatsAsset& belt, const std::vector<GameObject*>& clones) {
              // Each dressing clones the belt and fills it anew, so a reset also brings back the
              // full number of bottles.
              for (GameObject* clone : clones) {
                  auto* beltInfo = clone->GetComponent<BeltInfo>();
                  if (beltInfo != nullptr && characterBottleManager) {
                      characterBottleManager->createBottles(beltInfo, belt.totalStaminaBottles,
                                                            belt.totalBoastBottles);
                  }
              }
          });
}

void CharacterBody::DropBackPack(float /*time*/) {
    GameObject* pack = BackPackPosition.get();
    // A second failure finds the anchor already loose; a second body would fight the first.
    if (pack == nullptr || pack->GetComponent<Rigidbody>() != nullptr) return;
    pack->AddComponent<Rigidbody>();
    // Off the skeleton, the pack is moved by physics and no longer by the bones.
    pack->transform().SetParent(nullptr, true);
    pack->AddComponent<BoxCollider>().SetSize(kDroppedBackPackSize);
}

}  // namespace hh
