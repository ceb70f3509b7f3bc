#pragma once
// Tag names given to scene objects.

#include <string_view>

namespace hh {

struct Tags {
    static constexpr std::string_view Un = "Un";  // a coin already picked up
    static constexpr std::string_view Coin = "Coin";
    static constexpr std::string_view Mud = "Mud";        // mud ground
    static constexpr std::string_view Player = "Player";  // the runner
    static constexpr std::string_view EnergyDrink = "EnergyDrink";
};

}  // namespace hh
