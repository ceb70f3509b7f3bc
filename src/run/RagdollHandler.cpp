#include "run/RagdollHandler.h"

#include "core/DelegateWithTimeEventAsset.h"
#include "platform/physics/Rigidbody.h"

namespace hh {

void RagdollHandler::Awake() {
    rigidID.clear();
    if (GameObject* root = parent.get()) {
        for (Rigidbody* body : root->GetComponentsInChildren<Rigidbody>(false)) rigidID.emplace_back(body);
    }
    for (const Ref<Rigidbody>& body : rigidID) {
        body->SetUseGravity(false);
        body->SetIsKinematic(true);
    }
}

void RagdollHandler::OnEnable() {
    if (GameOverEvent != nullptr) GameOverEvent->Subscribe(this, &RagdollHandler::playerDeath);
}

void RagdollHandler::OnDisable() {
    if (GameOverEvent != nullptr) GameOverEvent->Unsubscribe(this, &RagdollHandler::playerDeath);
}

void RagdollHandler::playerDeath(float /*value*/) {
    for (const Ref<Rigidbody>& ref : rigidID) {
        if (Rigidbody* body = ref.get()) {
            body->SetUseGravity(true);
            body->SetIsKinematic(false);
        }
    }
}

}  // namespace hh
