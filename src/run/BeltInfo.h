#pragma once
// A belt's bottle slots. Bottles are placed into the slots of their kind in order; once the last slot
// of a kind is reached, every further bottle of that kind goes into it as well.

#include <cstdint>
#include <vector>

#include "platform/scene/Component.h"

namespace hh {

class BeltInfo : public Component {
  public:
    std::vector<Ref<GameObject>> StaminaPositions;
    std::vector<Ref<GameObject>> BoastPositions;
    int32_t staminaBottleCount = 0;  // next stamina slot to fill
    int32_t boastBottleCount = 0;    // next boost slot to fill

    void SetStaminaBottle(GameObject* bottle);
    void SetBoastBottle(GameObject* bottle);

  private:
    static void Place(GameObject* bottle, const std::vector<Ref<GameObject>>& slots, int32_t& next);
};

}  // namespace hh
