#pragma once
// The looks of the accessories: template recipes built from primitive shapes, sized for a character
// about one unit tall, found by the model name the content file gives each item.
//
// Every recipe is built around its anchor's origin (a hat sits on the top of the head, a backpack
// hangs behind the back, shoes and gloves wrap the foot and the hand, a belt rings the waist). Shoes
// and gloves come as a right and a left recipe of one name, mirrored. A belt's recipe carries its
// bottle slots, children named "StaminaSlot<n>" and "BoastSlot<n>" from 0, and the BeltInfo that fills
// them.
//
// Every model also has a shop picture, the atlas sprite named after it.

#include <optional>
#include <string_view>
#include <vector>

#include "character/AccessoryKind.h"
#include "content/art/SpriteId.h"
#include "platform/scene/Prefab.h"
#include "platform/ui/Sprite.h"

namespace hh {

class BeltInfo;
class GameObject;

enum class AccessoryPart { Hat, Backpack, RightShoe, LeftShoe, RightGlove, LeftGlove, Belt };

class AccessoryModels {
  public:
    AccessoryModels() = delete;

    // The recipe of `model` for that part, or nothing when no model of that name exists.
    [[nodiscard]] static std::optional<Prefab> Make(AccessoryPart part, std::string_view model);
    // The shop picture of `model` (the atlas sprite of the same name, in the model's colours), or null
    // when no model of that name exists for the part.
    [[nodiscard]] static const Sprite* Picture(AccessoryPart part, std::string_view model);
    // The model names known for a part, in catalogue order (for messages).
    [[nodiscard]] static std::vector<std::string_view> Names(AccessoryPart part);

    // The part an item of `kind` is worn as; of a pair (shoes, gloves) the right one, or with `left` the
    // left one. A single piece has no left part.
    [[nodiscard]] static std::optional<AccessoryPart> PartOf(AccessoryKind kind, bool left = false);
    // The kind's icon: its shop tab, and the picture of an item without a model.
    [[nodiscard]] static SpriteId Icon(AccessoryKind kind);

    static constexpr int kBeltStaminaSlots = 3;
    static constexpr int kBeltBoastSlots = 2;
};

// Gives a belt model its BeltInfo: the slots are its children "StaminaSlot0", "StaminaSlot1", ... and
// "BoastSlot0", ..., in that order, each scaled to the size bottles are shown at on a belt.
BeltInfo& AttachBeltInfo(GameObject& belt);

}  // namespace hh
