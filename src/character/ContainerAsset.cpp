/*
 * Finds the kind a type id belongs to, and turns a character's worn ids into run values. ApplyWorn
 * goes through the kinds in shop order and matches each worn id against that kind's own items. It
 * adds to the totals it finds, so the caller must first set them to their base values; a second
 * call on the same totals would add the bonuses twice.
 */
#include "character/ContainerAsset.h"

#include "character/AccessoryKindInfo.h"
#include "character/PlayerCredentialsAsset.h"

namespace hh {

std::optional<AccessoryKind> ContainerAsset::KindOfType(int32_t typeId) const {
    for (AccessoryKind kind : kAccessoryKinds) {
        const UniqueIdentityAsset* type = (*this)[kind].Type;
        if (type != nullptr && type->Id == typeId) return kind;
    }
    return std::nullopt;
}

void ContainerAsset::ApplyWorn(PlayerCredentialsAsset& p) const {
    PlayerCredentialsClass& pc = p.playerCredentials;
    // A character without a matching belt carries no bottles: counts left from an earlier belt would
    // still weigh on the load.
    int32_t staminaBottles = 0;
    int32_t boastBottles = 0;
    for (AccessoryKind kind : kAccessoryKinds) {
        const int32_t worn = WornItem(pc, kind);
        for (const AccessoryStatsAsset* item : (*this)[kind].items) {
            // An item without an identity is skipped outright: its Id() would give -1, the same
            // value as a worn id of none.
            if (item == nullptr || item->Identity == nullptr || item->Identity->Id != worn) continue;
            switch (kind) {
                case AccessoryKind::Hat:
                    pc.TotalStamina += item->Stamina;
                    pc.Stamina = pc.TotalStamina;
                    break;
                case AccessoryKind::Shoe:
                    pc.TotalSpeed += item->Speed;
                    pc.Speed = pc.TotalSpeed;
                    break;
                case AccessoryKind::Glove:
                    pc.TotalMudSpeed += item->MudSpeed;
                    pc.MudSpeed = pc.TotalMudSpeed;
                    break;
                case AccessoryKind::Backpack:
                    pc.TotalStrengthOfHoldingCoins += item->StrengthOfHoldingCoins;
                    // Only a matching backpack empties the load here, so whatever the character
                    // carries has to be added after this call.
                    pc.StrengthOfHoldingCoins = 0;
                    break;
                case AccessoryKind::Belt:
                    boastBottles = item->totalBoastBottles;
                    staminaBottles = item->totalStaminaBottles;
                    break;
            }
        }
    }
    p.TotalBoastBottles = boastBottles;
    p.TotalStaminaBottles = staminaBottles;
}

}  // namespace hh
