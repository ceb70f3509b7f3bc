#include "run/CharacterBody.h"

#include <initializer_list>
#include <vector>

#include "character/BackpacksContainer.h"
#include "character/BeltContainer.h"
#include "character/ContainerAsset.h"
#include "character/GloveContainer.h"
#include "character/HatsContainer.h"
#include "character/PlayerCredentialsAsset.h"
#include "character/ShoesContainer.h"
#include "core/Channel.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/scene/Scene.h"
#include "run/BeltInfo.h"
#include "run/CharacterBottleManager.h"

namespace hh {

namespace {

template <class Stats>
bool Matches(const Stats* entry, UniqueIdentityAsset* Stats::*identity, int32_t equipped) {
    return entry != nullptr && entry->*identity != nullptr && (entry->*identity)->Id == equipped;
}

}  // namespace

std::vector<GameObject*> CharacterBody::Wear(Kind kind, std::initializer_list<GameObject*> anchors,
                                             std::initializer_list<const Prefab*> models) {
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
    worn_[kind].assign(clones.begin(), clones.end());
    return clones;
}

void CharacterBody::TakeOff(Kind kind) {
    for (const Ref<GameObject>& model : worn_[kind]) {
        if (GameObject* o = model.get()) o->SetActive(false);
    }
    worn_[kind].clear();
}

void CharacterBody::OnEnable() {
    subscriptions_.Add(CharacterBodyResetEvent, this, &CharacterBody::ResetBodies);
    subscriptions_.Add(GameOverEvent, this, &CharacterBody::DropBackPack);
}

void CharacterBody::OnDisable() { subscriptions_.Clear(); }

void CharacterBody::Start() {
    if (SkinnedMeshRenderer* skin = skinMesh.get(); skin != nullptr && playerCredentialsAsset != nullptr) {
        skin->SetSharedMaterial(playerCredentialsAsset->characterSkinMaterial);
    }
    ResetBodies();
}

void CharacterBody::ResetBodies() {
    if (playerCredentialsAsset != nullptr) playerCredentialsAsset->UpdateAccesories();
    TurnOffOnMeshes(false);
    WoreHat();
    WoreBackPack();
    WoreGlove();
    WoreShoes();
    WoreBelt();
}

void CharacterBody::TurnOffOnMeshes(bool /*value*/) {}

void CharacterBody::WoreHat() {
    if (playerCredentialsAsset == nullptr || playerCredentialsAsset->container == nullptr) return;
    const HatsContainer* hats = playerCredentialsAsset->container->hatsContainer;
    GameObject* anchor = HatPosition.get();
    if (hats == nullptr || anchor == nullptr) return;
    const int32_t equipped = playerCredentialsAsset->playerCredentials.HatIdentity;
    if (equipped == -1) {
        TakeOff(kHat);
        return;
    }
    for (const HatStatsAsset* hat : hats->Hats) {
        if (Matches(hat, &HatStatsAsset::HatIdentity, equipped)) Wear(kHat, {anchor}, {hat->HatObject});
    }
}

void CharacterBody::WoreBackPack() {
    if (playerCredentialsAsset == nullptr || playerCredentialsAsset->container == nullptr) return;
    const BackpacksContainer* packs = playerCredentialsAsset->container->backpacksContainer;
    GameObject* anchor = BackPackPosition.get();
    if (packs == nullptr || anchor == nullptr) return;
    const int32_t equipped = playerCredentialsAsset->playerCredentials.BackpackIdentity;
    if (equipped == -1) {
        TakeOff(kBackPack);
        return;
    }
    for (const BackpackStatsAsset* pack : packs->Backpacks) {
        if (Matches(pack, &BackpackStatsAsset::BackpackIdentity, equipped))
            Wear(kBackPack, {anchor}, {pack->BackPackObject});
    }
}

void CharacterBody::WoreGlove() {
    if (playerCredentialsAsset == nullptr || playerCredentialsAsset->container == nullptr) return;
    const GloveContainer* gloves = playerCredentialsAsset->container->gloveContainer;
    GameObject* right = RightGlovePosition.get();
    GameObject* left = LeftGlovePosition.get();
    if (gloves == nullptr || right == nullptr || left == nullptr) return;
    const int32_t equipped = playerCredentialsAsset->playerCredentials.GloveIdentity;
    if (equipped == -1) {
        TakeOff(kGlove);
        return;
    }
    for (const GloveStatsAsset* glove : gloves->Gloves) {
        if (Matches(glove, &GloveStatsAsset::GloveIdentity, equipped)) {
            Wear(kGlove, {right, left}, {glove->RightGloveObject, glove->LeftGloveObject});
        }
    }
}

void CharacterBody::WoreShoes() {
    if (playerCredentialsAsset == nullptr || playerCredentialsAsset->container == nullptr) return;
    const ShoesContainer* shoes = playerCredentialsAsset->container->shoesContainer;
    GameObject* right = RightShoePosition.get();
    GameObject* left = LeftShoePosition.get();
    if (shoes == nullptr || right == nullptr || left == nullptr) return;
    const int32_t equipped = playerCredentialsAsset->playerCredentials.ShoeIdentity;
    if (equipped == -1) {
        TakeOff(kShoe);
        return;
    }
    for (const ShoeStatsAsset* shoe : shoes->Shoes) {
        if (Matches(shoe, &ShoeStatsAsset::ShoeIdentity, equipped)) {
            Wear(kShoe, {right, left}, {shoe->RightShoeObject, shoe->LeftShoeObject});
        }
    }
}

void CharacterBody::WoreBelt() {
    if (playerCredentialsAsset == nullptr || playerCredentialsAsset->container == nullptr) return;
    const BeltContainer* belts = playerCredentialsAsset->container->beltContainer;
    GameObject* anchor = BeltPosition.get();
    if (belts == nullptr || anchor == nullptr) return;
    const int32_t equipped = playerCredentialsAsset->playerCredentials.BeltIdentity;
    if (equipped == -1) {
        TakeOff(kBelt);
        return;
    }
    for (const BeltStatsAsset* belt : belts->Belts) {
        if (!Matches(belt, &BeltStatsAsset::BeltIdentity, equipped)) continue;
        for (GameObject* clone : Wear(kBelt, {anchor}, {belt->BeltObject})) {
            auto* beltInfo = clone->GetComponent<BeltInfo>();
            if (beltInfo != nullptr && characterBottleManager) {
                characterBottleManager->createBottles(beltInfo, belt->totalStaminaBottles,
                                                      belt->totalBoastBottles);
            }
        }
    }
}

void CharacterBody::DropBackPack(float /*time*/) {
    GameObject* pack = BackPackPosition.get();
    // A second failure finds the anchor already loose; a second body would fight the first.
    if (pack == nullptr || pack->GetComponent<Rigidbody>() != nullptr) return;
    pack->AddComponent<Rigidbody>();
    pack->transform().SetParent(nullptr, true);
    pack->AddComponent<BoxCollider>().SetSize(kDroppedBackPackSize);
}

}  // namespace hh
