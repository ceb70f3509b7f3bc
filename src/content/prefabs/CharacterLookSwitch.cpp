/*
 * Compares the look wanted for the body's current character with the one last shown, at start and
 * in LateUpdate, and redresses the bones only when they differ. Reshaping starts from the stored
 * plain sizes, so repeated switches do not add up.
 */
#include "content/prefabs/CharacterLookSwitch.h"

#include "run/CharacterBody.h"

namespace hh {

void CharacterLookSwitch::Reshape(const BonePart& plain, const LookBone& look) {
    MeshRenderer* mesh = plain.mesh.get();
    if (mesh == nullptr) return;
    mesh->shape = look.shape.value_or(plain.shape);
    mesh->size = plain.size * look.scale;
    // Scaled about the bone's pivot, so that a bigger head still sits on the neck.
    mesh->offset = plain.offset * look.scale;
}

void CharacterLookSwitch::Show(const CharacterLook* look) {
    if (look == nullptr) return;
    shown_ = look;
    for (size_t b = 0; b < kHumanBoneCount; ++b) Reshape(bones[b], look->bones[b]);
    for (const Worn& worn : looks) {
        for (const Ref<GameObject>& part : worn.parts) {
            // Looks are matched by address, so lookOf has to return the very objects listed in
            // looks.
            if (GameObject* object = part.get()) object->SetActive(worn.look == look);
        }
    }
}

void CharacterLookSwitch::Follow() {
    const CharacterBody* owner = body.get();
    if (owner == nullptr || !lookOf) return;
    const CharacterLook* wanted = lookOf(owner->playerCredentialsAsset);
    if (wanted != shown_) Show(wanted);
}

void CharacterLookSwitch::Start() { Follow(); }

void CharacterLookSwitch::LateUpdate() { Follow(); }

}  // namespace hh
