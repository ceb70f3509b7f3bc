#pragma once
// The characters' own looks: each reshapes the shared jointed body (how thick, broad and big each
// bone's visible part is, and whether head and torso are round or square) and adds the parts that make
// its silhouette (hair, ears, a tail, a visor, an antenna). Only what is seen changes: the bones, their
// places, their colliders and the accessory anchors are the same for every look, so the run plays the
// same whoever runs it.
//
// Parts coloured `Skin` follow the character's skin material; the others keep the look's own colours.
// A look is found by the model name the characters file gives each character.

#include <array>
#include <glm/glm.hpp>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/render/MeshRenderer.h"

namespace hh {

enum class LookColour { Skin, Hair, Accent, Dark, Light };

// How a bone's visible part differs from the plain body: its size scaled, its shape replaced.
struct LookBone {
    glm::vec3 scale{1.0f};
    std::optional<PrimitiveShape> shape;
};

// An extra part on a bone (or on an earlier part, `under` counting from 0), placed and turned there.
struct LookPart {
    HumanBone bone;
    const char* name;
    PrimitiveShape shape;
    glm::vec3 position;
    glm::vec3 euler;
    glm::vec3 size;
    LookColour colour;
    int under = -1;
};

struct CharacterLook {
    std::string_view model;
    std::array<LookBone, kHumanBoneCount> bones{};
    glm::vec4 hair{0.3f, 0.2f, 0.1f, 1.0f};
    glm::vec4 accent{0.8f, 0.2f, 0.2f, 1.0f};
    glm::vec4 light{0.98f, 0.95f, 0.88f, 1.0f};
    std::vector<LookPart> parts;

    [[nodiscard]] glm::vec4 Colour(LookColour role, const glm::vec4& skin) const;
};

class CharacterLooks {
  public:
    CharacterLooks() = delete;

    // The look of that model name, or null.
    [[nodiscard]] static const CharacterLook* Find(std::string_view model);
    // The look of a character whose file names none: the first in the catalogue.
    [[nodiscard]] static const CharacterLook& Default();
    // The model names, in catalogue order (for messages).
    [[nodiscard]] static std::vector<std::string_view> Names();
};

}  // namespace hh
