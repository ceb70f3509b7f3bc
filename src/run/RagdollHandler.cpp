#include "run/RagdollHandler.h"

#include "core/Channel.h"
#include "platform/physics/Rigidbody.h"

namespace hh {

namespace {
// The collapsed body settles instead of twitching at its joint limits: damping takes the energy out
// of the swinging limbs, and the thresholds let the whole body fall asleep once it barely moves. The
// solver kicks a limb resting at its limit now and then; the angular threshold lies above those kicks,
// which would otherwise restart the two seconds a body must be still before it sleeps.
constexpr float kLinearDamping = 0.2f;
constexpr float kAngularDamping = 0.6f;
constexpr float kLinearSleep = 0.5f;
constexpr float kAngularSleep = 3.0f;
}  // namespace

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
    subscriptions_.Add(&links.GameOverEvent, this, &RagdollHandler::playerDeath);
}

void RagdollHandler::OnDisable() { subscriptions_.Clear(); }

void RagdollHandler::playerDeath(float /*value*/) {
    for (const Ref<Rigidbody>& ref : rigidID) {
        if (Rigidbody* body = ref.get()) {
            body->SetDamping(kLinearDamping, kAngularDamping);
            body->SetSleepThresholds(kLinearSleep, kAngularSleep);
            body->SetUseGravity(true);
            body->SetIsKinematic(false);
        }
    }
}

}  // namespace hh
