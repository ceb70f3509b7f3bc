#pragma once
// The accessory catalogue: one container per kind, each with its items in shop order, the tile template
// its shop list clones and the id of the kind.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "character/AccessoryKind.h"
#include "character/AccessoryStatsAsset.h"
#include "character/UniqueIdentityAsset.h"
#include "platform/scene/Prefab.h"

namespace hh {

class PlayerCredentialsAsset;

class AccessoryContainer {
  public:
    const Prefab* boxUIInfoTemplate = nullptr;
    std::vector<AccessoryStatsAsset*> items;
    UniqueIdentityAsset* Type = nullptr;
};

class ContainerAsset {
  public:
    std::array<AccessoryContainer, kAccessoryKinds.size()> kinds;

    [[nodiscard]] AccessoryContainer& operator[](AccessoryKind kind) { return kinds[Index(kind)]; }
    [[nodiscard]] const AccessoryContainer& operator[](AccessoryKind kind) const {
        return kinds[Index(kind)];
    }

    // The first kind, in shop order, whose container's Type id is `typeId`.
    [[nodiscard]] std::optional<AccessoryKind> KindOfType(int32_t typeId) const;

    // Puts the bonuses of the worn accessories on the character's run values: a hat adds stamina (and
    // refills it), shoes speed, gloves mud speed and a backpack capacity (the load starts empty), every
    // matching item adding; a belt sets the bottle counts (the last match wins), or 0 without one.
    void ApplyWorn(PlayerCredentialsAsset& p) const;
};

}  // namespace hh
