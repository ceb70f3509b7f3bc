#include "run/BeltInfo.h"

#include "platform/scene/GameObject.h"

namespace hh {

void BeltInfo::SetStaminaBottle(GameObject* bottle) { Place(bottle, StaminaPositions, staminaBottleCount); }

void BeltInfo::SetBoastBottle(GameObject* bottle) { Place(bottle, BoastPositions, boastBottleCount); }

void BeltInfo::Place(GameObject* bottle, const std::vector<Ref<GameObject>>& slots, int32_t& next) {
    // A belt without slots of a kind carries no bottles of it; a missing slot places nothing.
    if (bottle == nullptr || slots.empty()) return;
    const auto last = static_cast<int32_t>(slots.size()) - 1;
    if (next < 0) next = 0;
    if (next > last) next = last;
    if (GameObject* slot = slots[static_cast<size_t>(next)].get()) {
        Transform& t = bottle->transform();
        t.SetParent(&slot->transform(), false);
        t.SetLocalPosition(glm::vec3(0.0f));
        t.SetLocalEulerAngles(glm::vec3(0.0f));
        t.SetLocalScale(glm::vec3(1.0f));
    }
    next += 1;
    if (next > last) next = last;
}

}  // namespace hh
